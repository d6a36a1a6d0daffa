// How the schedule editor offers its season grid and Shift Dates without knowing their windows.
#pragma once

#include "grid/schedule_editing.h"

class QAction;
class QWidget;

// "Season Grid" (GridAction, Ctrl+G): added to the window and to its list's context menu; the
// grid window is made the first time and kept.
QAction* AddGridAction(QWidget* window, const ScheduleEditing& editing);
