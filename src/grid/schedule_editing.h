// What the schedule editor lends the windows that change its list as a season (the grid and
// Shift Dates): the list, its rows and problem marks, and a way to do a change as one command of
// the editor's own history, so that its Undo and Redo take it back from either window.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "editing/row_splice.h"
#include "formats/schedule_file.h"

class QAbstractItemModel;
class QAbstractItemView;
class QAction;
class ProblemMarksModel;

struct ScheduleEditing {
    QPointer<QAbstractItemView> list;  // the editor's list: its context menu offers the actions
    QPointer<QAbstractItemModel> model;  // the list's rows, watched for every change
    QPointer<ProblemMarksModel> marks;
    std::function<const std::vector<slatewick::ScheduleGame>&()> rows;
    // Does the splices as one undoable command; when the editor takes no change now (a load or
    // a Modify is under way), does nothing and says why.
    std::function<QString(std::vector<slatewick::RowSplice<slatewick::ScheduleGame>>)> apply;
    QPointer<QAction> undo;
    QPointer<QAction> redo;
    std::function<QString()> name;          // the schedule's name as shown
    std::function<std::string()> folder;    // the team data folder, byte for byte
};
