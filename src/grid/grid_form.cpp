/*
 * Shows the season as a grid in its own window and turns clicks, keys and drags into schedule
 * changes. The rows stay with the editor: the form reads them through editing_.rows and hands
 * changes back through editing_.apply, while Model holds the grid and the selection. A move or
 * swap is worked out first; Apply then shows the refusal, or commits it, refreshes the model and
 * reports the figures. The rows can change outside the grid, so a stale model is refreshed before
 * a click, move, swap or drag start uses it.
 */
#include "grid/grid_form.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

#include "editing/season_moves.h"
#include "formats/files.h"
#include "grid/grid_model.h"
#include "grid/grid_view.h"
#include "grid/season_grid.h"
#include "grid/shift_dialog.h"

namespace {

// The action is owned by the window and must also be added to it: a shortcut works only through a
// widget that carries the action.
QAction* MakeAction(QWidget* window, const char* name, const QString& text, const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

// The series must come from this same grid, since both the text and the game count are looked up
// in it. Two series of 3 and 1 games read "... (3 games) and ... (1 game)".
QString SelectionText(const slatewick::SeasonGrid& grid, const std::vector<slatewick::SeasonSeries>& series) {
    QStringList parts;
    for (const slatewick::SeasonSeries& s : series) {
        const size_t games = slatewick::GamesOf(grid, s);
        parts << QStringLiteral("%1 (%2 %3)")
                     .arg(QString::fromStdString(slatewick::SeriesText(grid.Index(), s)))
                     .arg(games)
                     .arg(games == 1 ? QStringLiteral("game") : QStringLiteral("games"));
    }
    return parts.join(QStringLiteral(" and "));
}

}  // namespace

// Qt::Window makes this a separate window although it has a parent, which still owns and deletes
// it. The editing argument is moved from here, so the body must use editing_.
GridForm::GridForm(ScheduleEditing editing, QWidget* parent) : QWidget(parent, Qt::Window), editing_(std::move(editing)) {
    setObjectName(QStringLiteral("GridForm"));
    resize(1000, 560);

    Model = new GridModel(editing_, this);
    View = new GridView(this);
    View->setModel(Model);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("GridStatus"));
    Status->setTextFormat(Qt::PlainText);
    Status->setWordWrap(true);
    // Keeps room for two lines of text, so the grid above does not change height when a message
    // wraps from one line to two.
    Status->setMinimumHeight(2 * Status->fontMetrics().height() + 6);
    Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Status->setText(QStringLiteral("Click a game (or press Space on it) to select its series, Shift+click (Shift+Space) a "
                                   "second; drag it or press Alt+Left/Right (a day) or Alt+Shift+Left/Right (a week); "
                                   "Ctrl+W swaps two series."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(View, 1);
    layout->addWidget(Status);

    MoveEarlier = MakeAction(this, "MoveEarlierAction", QStringLiteral("Move One Day Earlier"), {QKeySequence(Qt::ALT | Qt::Key_Left)});
    MoveLater = MakeAction(this, "MoveLaterAction", QStringLiteral("Move One Day Later"), {QKeySequence(Qt::ALT | Qt::Key_Right)});
    MoveWeekEarlier = MakeAction(this, "MoveWeekEarlierAction", QStringLiteral("Move One Week Earlier"),
                                 {QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Left)});
    MoveWeekLater = MakeAction(this, "MoveWeekLaterAction", QStringLiteral("Move One Week Later"),
                               {QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Right)});
    Swap = MakeAction(this, "SwapAction", QStringLiteral("Swap Two Series"), {QKeySequence(Qt::CTRL | Qt::Key_W)});
    // The second key is for keyboards where plus needs Shift: Ctrl with the equals key then zooms
    // in as well.
    ZoomIn = MakeAction(this, "ZoomInAction", QStringLiteral("Zoom In"),
                        {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOut = MakeAction(this, "ZoomOutAction", QStringLiteral("Zoom Out"), {QKeySequence(QKeySequence::ZoomOut)});
    UndoAction = MakeAction(this, "UndoAction", QStringLiteral("Undo"), {QKeySequence(QKeySequence::Undo)});
    RedoAction = MakeAction(this, "RedoAction", QStringLiteral("Redo"), {QKeySequence(QKeySequence::Redo)});
    // Shift Dates changes the rows outside Apply, so the grid has to catch up here before the
    // result is shown.
    ShiftDates = AddShiftAction(this, editing_, nullptr, [this](const QString& done) {
        if (Model->Stale()) Model->Refresh();
        ShowStatus(done, false);
    });

    connect(MoveEarlier, &QAction::triggered, this, [this] { MoveSelection(-1); });
    connect(MoveLater, &QAction::triggered, this, [this] { MoveSelection(1); });
    connect(MoveWeekEarlier, &QAction::triggered, this, [this] { MoveSelection(-7); });
    connect(MoveWeekLater, &QAction::triggered, this, [this] { MoveSelection(7); });
    connect(Swap, &QAction::triggered, this, [this] { SwapSelection(); });
    connect(ZoomIn, &QAction::triggered, this, [this] { View->Zoom(1); });
    connect(ZoomOut, &QAction::triggered, this, [this] { View->Zoom(-1); });
    // Undo and Redo are the editor's: the grid only asks for them and follows.
    const auto mirror = [](QAction* mine, QAction* theirs) {
        // Without an editor action there is nothing to forward to, so the grid's own one stays
        // disabled for good.
        if (theirs == nullptr) {
            mine->setEnabled(false);
            return;
        }
        mine->setShortcuts(theirs->shortcuts());  // the editor's keys, whatever the platform's are
        mine->setEnabled(theirs->isEnabled());
        // Only the enabled state is followed from here on; the shortcuts were copied once. Naming
        // mine as the context ends the connection when the grid's action is destroyed, so the
        // lambda never touches a dead one.
        connect(theirs, &QAction::changed, mine, [mine, theirs] { mine->setEnabled(theirs->isEnabled()); });
    };
    mirror(UndoAction, editing_.undo);
    mirror(RedoAction, editing_.redo);
    // The editor's action does the work on the rows; the grid only rereads them afterwards if they
    // changed.
    connect(UndoAction, &QAction::triggered, this, [this] {
        if (editing_.undo) editing_.undo->trigger();
        if (Model->Stale()) Model->Refresh();
    });
    connect(RedoAction, &QAction::triggered, this, [this] {
        if (editing_.redo) editing_.redo->trigger();
        if (Model->Stale()) Model->Refresh();
    });

    // With this policy the view's own actions form its context menu, so the order of the list
    // below is the order of the menu.
    View->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction* a : {MoveEarlier, MoveLater, MoveWeekEarlier, MoveWeekLater, Swap, ShiftDates, UndoAction, RedoAction,
                       ZoomIn, ZoomOut}) {
        View->addAction(a);
    }

    connect(View, &GridView::CellClicked, this, &GridForm::ClickCell);
    connect(View->verticalHeader(), &QHeaderView::sectionClicked, this, &GridForm::SelectTeam);
    // The signal's number is dropped because DragStarted works from the whole selection.
    connect(View, &GridView::DragStarted, this, [this](int) { DragStarted(); });
    connect(View, &GridView::DragMoved, this, &GridForm::DragMoved);
    connect(View, &GridView::Dropped, this, &GridForm::Dropped);
    connect(Model, &GridModel::Refreshed, this, &GridForm::UpdateCaption);
    // The model's signal was connected only just above, so the first caption is set by hand.
    UpdateCaption();
}

// Runs each time the grid is asked for, also when the window already exists, so rows and parks
// table are brought up to date on every opening.
void GridForm::Open() {
    if (Model->Stale()) Model->Refresh();
    // Travel is shown when the team data folder has a parks table.
    parks_.reset();
    if (editing_.folder) {
        std::string error;
        slatewick::ParksRead read =
            slatewick::ReadParksFile(slatewick::JoinPath(editing_.folder(), slatewick::kParksFileName), &error);
        // An unreadable table and an empty one are treated alike: parks_ stays empty, no message
        // is shown, and Apply passes a null table on.
        if (error.empty() && !read.table.parks.empty()) parks_ = std::move(read.table);
    }
    UpdateCaption();
    show();
    raise();
    activateWindow();
}

void GridForm::UpdateCaption() {
    // The name callback may be unset; that and an empty name both lead to the same placeholder.
    QString name = editing_.name ? editing_.name() : QString();
    if (name.isEmpty()) name = QStringLiteral("(new schedule)");
    setWindowTitle(QStringLiteral("Season Grid - ") + name);
}

void GridForm::ShowStatus(const QString& text, bool refused) {
    Status->setText(text);
    // The empty style sheet takes the red of an earlier refusal away again.
    Status->setStyleSheet(refused ? QStringLiteral("color: #a00000;") : QString());
}

// The refresh comes before the range checks because it can change the number of teams and days; a
// cell that no longer exists is then ignored.
void GridForm::ClickCell(int team, int column, bool add) {
    if (Model->Stale()) Model->Refresh();
    const slatewick::SeasonGrid& grid = Model->Grid();
    if (team < 0 || column < 0 || static_cast<size_t>(team) >= grid.TeamCount() ||
        static_cast<size_t>(column) >= grid.DayCount()) {
        return;
    }
    // The selection works in days, not columns, so the column is translated first.
    Model->Selection().Click(grid.Index(), static_cast<size_t>(team), grid.DayOfColumn(static_cast<size_t>(column)), add);
    Model->SelectionChanged();
    ShowStatus(Model->Selection().Empty() ? QString() : SelectionText(grid, Model->Selection().Series()), false);
}

// Selects every series of the team whose row header was clicked. The row number is checked only
// after the refresh, as in ClickCell.
void GridForm::SelectTeam(int team) {
    if (Model->Stale()) Model->Refresh();
    const slatewick::SeasonGrid& grid = Model->Grid();
    if (team < 0 || static_cast<size_t>(team) >= grid.TeamCount()) return;
    Model->Selection().SelectTeam(grid.Index(), static_cast<size_t>(team));
    Model->SelectionChanged();
    ShowStatus(QStringLiteral("%1: the whole season, %2 series")
                   .arg(QString::fromStdString(grid.Index().Team(static_cast<size_t>(team))))
                   .arg(Model->Selection().Size()),
               false);
}

// Negative days move earlier, so -7 is a week back. Gives true only when the editor took the
// change.
bool GridForm::MoveSelection(int days) {
    if (Model->Stale()) Model->Refresh();
    const std::vector<slatewick::SeasonSeries> series = Model->Selection().Series();
    slatewick::SeasonChange change = slatewick::MoveSeries(editing_.rows(), Model->Grid().Index(), series, days);
    // The sentence is built before Apply, which refreshes the model: afterwards the index would no
    // longer be the one these series were taken from.
    const std::string done = "Moved " + SelectionText(Model->Grid(), series).toStdString() + " " +
                             slatewick::MoveText(days) + ".";
    return Apply(std::move(change), done, days, false);
}

bool GridForm::SwapSelection() {
    if (Model->Stale()) Model->Refresh();
    const std::vector<slatewick::SeasonSeries> series = Model->Selection().Series();
    // Exactly two are needed, as series[0] and series[1] are read below; one, none or three end
    // here with a hint.
    if (series.size() != 2) {
        ShowStatus(QStringLiteral("Select two series to swap: click one, then Shift+click the other."), true);
        return false;
    }
    const slatewick::SeasonIndex& index = Model->Grid().Index();
    slatewick::SeasonChange change = slatewick::SwapSeries(editing_.rows(), index, series[0], series[1]);
    // Made while index still describes the rows before the swap; the reference must not be used
    // after Apply has refreshed the model.
    const std::string done = "Swapped " + slatewick::SeriesText(index, series[0]) + " and " +
                             slatewick::SeriesText(index, series[1]) + ".";
    return Apply(std::move(change), done, 0, true);
}

// The shared last step of moves and swaps. The change can be refused twice, by its own rules and
// then by the editor, and either way the selection and the model are left as they were.
bool GridForm::Apply(slatewick::SeasonChange change, const std::string& done, int movedDays, bool swapped) {
    if (change.Refused()) {
        ShowStatus(QString::fromStdString(change.refusal), true);
        return false;
    }
    // Teams and old rows are taken before the change goes in: the figures compare before with
    // after, so the rows must be a copy here, not a reference.
    const std::vector<std::string> teams = slatewick::TeamsOf(Model->Grid().Index(), Model->Selection().Series());
    const std::vector<slatewick::ScheduleGame> before = editing_.rows();
    if (const QString refused = editing_.apply(std::move(change.splices)); !refused.isEmpty()) {
        ShowStatus(refused, true);
        return false;
    }
    // The selection is told only once the editor has accepted, so that it follows the series to
    // their new place; movedDays has no meaning for a swap, which passes 0.
    if (swapped) {
        Model->Selection().Swapping();
    } else {
        Model->Selection().Moving(movedDays);
    }
    Model->Refresh();
    // The rows are fetched again, since this side of the comparison needs them as they are after
    // the change.
    const std::string figures = slatewick::ChangedFigures(before, editing_.rows(), teams, parks_ ? &*parks_ : nullptr);
    ShowStatus(QString::fromStdString(done + " " + figures + "."), false);
    return true;
}

void GridForm::DragStarted() {
    if (Model->Stale()) Model->Refresh();
    // Worked out once per drag and kept for DragMoved, which would otherwise repeat the search at
    // each step of the pointer.
    allowed_ = slatewick::AllowedMoves(Model->Grid().Index(), editing_.rows(), Model->Selection().Series());
    Model->ShowPlaces(allowed_, 0);
    ShowStatus(allowed_.empty() ? QStringLiteral("The selection has no other place to go.")
                                : QStringLiteral("The dashed frames show where the selection may go."),
               allowed_.empty());
}

void GridForm::DragMoved(int days) {
    Model->ShowPlaces(allowed_, days);
    if (days == 0) {
        ShowStatus(QStringLiteral("Let go here and nothing moves."), false);
        return;
    }
    // The offset is checked by itself rather than looked up in allowed_, because the check also
    // gives the reason to show when the place is forbidden.
    const std::string refusal =
        slatewick::CheckMoveSeries(Model->Grid().Index(), editing_.rows(), Model->Selection().Series(), days);
    ShowStatus(refusal.empty() ? QStringLiteral("Drop to move it %1.").arg(QString::fromStdString(slatewick::MoveText(days)))
                               : QString::fromStdString(refusal),
               !refusal.empty());
}

// The frames and the kept moves go first in either case: they describe the rows before the move
// and would be out of date after it.
void GridForm::Dropped(int days) {
    Model->HidePlaces();
    allowed_.clear();
    if (days != 0) {
        // No check against allowed_ is needed: MoveSelection works the move out afresh, and a
        // forbidden one ends in Apply with its refusal shown.
        MoveSelection(days);
    } else {
        ShowStatus(QStringLiteral("Nothing moved."), false);
    }
}
