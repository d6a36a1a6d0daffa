// How a window with a game list offers its season report, without knowing the report window.
#pragma once

#include "report/season_source.h"

class QAction;
class QWidget;

// The "Season Report" action (Ctrl+R) of a window with a game list: added to the window, so the
// shortcut works anywhere in it, and to the list's context menu. The report window is made the
// first time and kept.
QAction* AddReportAction(QWidget* window, SeasonSource source);
