// The season grid ("Season Grid - NAME"): a second view of the schedule editor's list, a row for
// each team and a column for each date. Series are picked, moved and swapped here with the
// season's rules kept; each change is a command of the editor's own history, so the editor's
// list, its problem marks and an open report follow at once, and Ctrl+Z in either window takes
// it back.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "formats/parks.h"
#include "grid/schedule_editing.h"

class GridModel;
class GridView;
class QAction;
class QLabel;

namespace slatewick {
struct SeasonChange;
}

class GridForm : public QWidget {
    Q_OBJECT

public:
    GridForm(ScheduleEditing editing, QWidget* parent);

    // Shows the window over the editor's list as it stands.
    void Open();

    GridView* View = nullptr;      // "GridView"
    GridModel* Model = nullptr;
    QLabel* Status = nullptr;      // "GridStatus": what a change did, or why it was refused
    QAction* MoveEarlier = nullptr;      // Alt+Left
    QAction* MoveLater = nullptr;        // Alt+Right
    QAction* MoveWeekEarlier = nullptr;  // Alt+Shift+Left
    QAction* MoveWeekLater = nullptr;    // Alt+Shift+Right
    QAction* Swap = nullptr;             // "SwapAction", Ctrl+W
    QAction* ShiftDates = nullptr;       // "ShiftAction"
    QAction* ZoomIn = nullptr;
    QAction* ZoomOut = nullptr;
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;

    // The selected series moved some days; refused with the reason in the status line.
    bool MoveSelection(int days);
    bool SwapSelection();
    // A click on a team's cell of a column, Shift+click with add; a click on a team's name.
    void ClickCell(int team, int column, bool add);
    void SelectTeam(int team);

private:
    bool Apply(slatewick::SeasonChange change, const std::string& done, int movedDays, bool swapped);
    void ShowStatus(const QString& text, bool refused);
    void UpdateCaption();
    void DragStarted();
    void DragMoved(int days);
    void Dropped(int days);

    ScheduleEditing editing_;
    std::optional<slatewick::ParksTable> parks_;
    std::vector<int> allowed_;  // the moves a drag may end in
};
