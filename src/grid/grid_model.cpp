/*
 * Answers a table view's questions about text, colours, tooltips and drag marks from a grid built
 * out of the editor's rows. A signal from the list only marks the grid stale and queues one
 * rebuild; Refresh then compares old and new, and either resets the model or announces the cells
 * that differ. Changes of marks, selection and drag take the same way: gather (team, column)
 * pairs, store the new state, then pass the pairs to EmitCells. That order matters, because a view
 * that hears of a change may read data() at once.
 */
#include "grid/grid_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTimer>

#include <algorithm>
#include <iterator>

#include "formats/calendar_date.h"
#include "report/problem_marks.h"
#include "report/season_source.h"
#include "widgets/qt_text.h"

namespace {

const QColor kHome(0xcf, 0xe2, 0xff);
const QColor kAway(0xff, 0xe6, 0xbf);
const QColor kWeekend(0xee, 0xee, 0xee);
const QColor kOffDay(0xd6, 0xd6, 0xd6);
// The date header's faces are drawn a little lighter than the colour they are given: a darker
// one for each, so that a weekend stands out there as it does in the cells.
const QColor kWeekendDate(0xdd, 0xdd, 0xdd);
const QColor kOffDayDate(0xc2, 0xc2, 0xc2);

}  // namespace

GridModel::GridModel(ScheduleEditing editing, QObject* parent) : QAbstractTableModel(parent), editing_(std::move(editing)) {
    // A change of the list comes as a few signals (rows out, rows in, rows rewritten): the grid
    // is built once, when they are over.
    WatchRows(editing_.model, this, [this] { Changed(); });
    if (editing_.marks) {
        // The marks are worked out when a view first asks for them, and then announced.
        connect(editing_.marks, &QAbstractItemModel::dataChanged, this, [this] {
            // Put off to the event loop, so Problems() is not asked from inside the marks' own
            // signal; with this as the context, the call is dropped if the model is gone by then.
            QTimer::singleShot(0, this, [this] { MarksChanged(); });
        });
    }
    grid_ = slatewick::SeasonGrid(editing_.rows());
    // Changed() does nothing while this is true, so left at its initial true no later change of
    // the list would queue a rebuild.
    stale_ = false;
}

// The first signal of a burst sets stale_ and queues the rebuild; the rest return at once. The
// flag is tested again when the timer fires, since Refresh() is public and may have done the work
// meanwhile.
void GridModel::Changed() {
    if (stale_) return;
    stale_ = true;
    QTimer::singleShot(0, this, [this] {
        if (stale_) Refresh();
    });
}

// Skipped while the grid is stale: the old grid's cells no longer match the rows, and the coming
// Refresh() fetches the problems itself. The cells are worked out before problemOfRow_ is
// overwritten, as both the old and the new marks are needed.
void GridModel::MarksChanged() {
    if (stale_ || !editing_.marks) return;
    std::vector<int32_t> marks = slatewick::ProblemOfRow(editing_.marks->Problems(), editing_.rows().size());
    if (marks == problemOfRow_) return;
    std::vector<std::pair<size_t, size_t>> cells = slatewick::CellsOfMarkChanges(grid_, problemOfRow_, marks);
    problemOfRow_ = std::move(marks);
    EmitCells(std::move(cells));
}

void GridModel::Refresh() {
    slatewick::SeasonGrid fresh(editing_.rows());
    std::vector<int32_t> problems;
    if (editing_.marks) problems = slatewick::ProblemOfRow(editing_.marks->Problems(), editing_.rows().size());
    // The shape is the number of teams and of dates, the first date, and the teams in their order.
    // One team's name differing in one row is enough for a reset, because rows and columns then no
    // longer mean the same.
    bool sameShape = fresh.TeamCount() == grid_.TeamCount() && fresh.DayCount() == grid_.DayCount() &&
                     fresh.Index().FirstDay() == grid_.Index().FirstDay();
    for (size_t t = 0; sameShape && t < fresh.TeamCount(); ++t) sameShape = fresh.Index().Team(t) == grid_.Index().Team(t);
    if (!sameShape) {
        beginResetModel();
        grid_ = std::move(fresh);
        problemOfRow_ = std::move(problems);
        selection_.Follow(grid_.Index());
        // A reset makes the view read everything again, so the selection counts as shown without
        // announcing its differences.
        shownSelection_ = selection_.Cells();
        stale_ = false;
        endResetModel();
        emit Refreshed();
        return;
    }

    // The same teams and dates: only the cells that look different are drawn again, and a
    // column whose date became a day off of the whole league, or stopped being one.
    std::vector<std::pair<size_t, size_t>> changed = slatewick::ChangedCells(grid_, problemOfRow_, fresh, problems);
    // Gathered while grid_ still holds the old days off, and announced below once the new grid is
    // in place.
    std::vector<int> offDayColumns;
    for (size_t c = 0; c < fresh.DayCount(); ++c) {
        if (fresh.LeagueOffDay(c) != grid_.LeagueOffDay(c)) offDayColumns.push_back(static_cast<int>(c));
    }
    grid_ = std::move(fresh);
    problemOfRow_ = std::move(problems);
    selection_.Follow(grid_.Index());
    stale_ = false;
    // Must come after the new grid is stored and the selection has followed it: days are turned
    // into columns through grid_.
    AddSelectionChanges(&changed);
    EmitCells(std::move(changed));
    for (const int c : offDayColumns) {
        emit dataChanged(index(0, c), index(rowCount() - 1, c));
        emit headerDataChanged(Qt::Horizontal, c, c);
    }
    emit Refreshed();
}

// Sorting brings a row's neighbours together and lets unique drop cells gathered twice. For
// example (2,5), (2,6), (2,6), (2,9) become two signals: row 2 columns 5 to 6, and row 2 column 9.
void GridModel::EmitCells(std::vector<std::pair<size_t, size_t>> cells) {
    if (cells.empty() || rowCount() == 0 || columnCount() == 0) return;
    const auto teams = static_cast<size_t>(rowCount()), days = static_cast<size_t>(columnCount());
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    for (size_t i = 0; i < cells.size();) {
        size_t j = i + 1;
        while (j < cells.size() && cells[j].first == cells[i].first && cells[j].second == cells[j - 1].second + 1) ++j;
        const auto [team, first] = cells[i];
        const size_t last = cells[j - 1].second;
        // Cells outside the present grid are not announced: a run that starts past the last date
        // is dropped, one that reaches past it is cut there.
        if (team < teams && first < days) {
            emit dataChanged(index(static_cast<int>(team), static_cast<int>(first)),
                             index(static_cast<int>(team), static_cast<int>(std::min(last, days - 1))));
        }
        i = j;
    }
}

// A selection key holds the team in its upper 32 bits and the day in its lower 32, cast back
// through int32_t to keep its sign. Team 3 on day 100 with shifts -7 and 7 gives that team's cells
// of days 93 and 107; a day without a column is left out.
void GridModel::AddShifted(const std::vector<int>& shifts, std::vector<std::pair<size_t, size_t>>* cells) const {
    for (const uint64_t key : selection_.Cells()) {
        const auto team = static_cast<size_t>(key >> 32);
        const auto day = static_cast<int32_t>(static_cast<uint32_t>(key));
        for (const int shift : shifts) {
            if (const std::optional<size_t> column = grid_.ColumnOfDay(day + shift)) cells->emplace_back(team, *column);
        }
    }
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.TeamCount());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.DayCount());
}

// Looks back from the cell instead of moving the selection: with days 100 to 102 selected and a
// shift of 3, day 104 asks for day 101 and is covered, while day 102 asks for day 99 and is not.
bool GridModel::InSelectionAt(size_t team, int32_t day, int shift) const {
    return selection_.Covers(team, day - shift);
}

// The list of problems is empty without a marks model and until marks first arrive, hence the
// bounds test; a negative entry means no problem.
bool GridModel::IsProblem(uint32_t row) const { return row < problemOfRow_.size() && problemOfRow_[row] >= 0; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const auto team = static_cast<size_t>(index.row());
    const auto column = static_cast<size_t>(index.column());
    const int32_t day = grid_.DayOfColumn(column);
    switch (role) {
    case Qt::DisplayRole:
        return ToQ(grid_.Cell(team, column).text);
    case HomeRole: {
        const slatewick::GridCell cell = grid_.Cell(team, column);
        return cell.games == 0 ? 0 : cell.home ? 1 : -1;
    }
    case Qt::FontRole: {
        // Home games in bold: told apart without their colour too, as the @ of an away game is.
        if (!grid_.Cell(team, column).home) return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::BackgroundRole: {
        const slatewick::GridCell cell = grid_.Cell(team, column);
        if (cell.games > 0) {
            // One marked game among the cell's rows is enough, and its colour wins over home and
            // away. In an empty cell a league day off wins over a weekend.
            for (const uint32_t row : grid_.CellRows(team, column)) {
                if (IsProblem(row)) return QBrush(ProblemMarksModel::MarkColor());
            }
            return QBrush(cell.home ? kHome : kAway);
        }
        if (grid_.LeagueOffDay(column)) return QBrush(kOffDay);
        if (grid_.Weekend(column)) return QBrush(kWeekend);
        return {};
    }
    case Qt::DecorationRole:
    case Qt::ToolTipRole: {
        if (grid_.Cell(team, column).games == 0) {
            if (role == Qt::DecorationRole) return {};
            return ToQ(slatewick::CalendarDateText(day)) +
                   (grid_.LeagueOffDay(column) ? QStringLiteral(": a day off of the whole league") : QString());
        }
        // The first marked row speaks for the cell. The grid's row numbers are used as the marks
        // model's rows, so both must count the same list. With no marked row the tooltip falls
        // back to the series' text.
        for (const uint32_t row : grid_.CellRows(team, column)) {
            if (!IsProblem(row) || !editing_.marks) continue;
            // Marked as the editor's list marks the row: the same icon and the same problem text.
            return editing_.marks->data(editing_.marks->index(static_cast<int>(row), 0), role);
        }
        if (role == Qt::DecorationRole) return {};
        const std::optional<slatewick::SeasonSeries> series = slatewick::SeriesAt(grid_.Index(), team, day);
        return series ? QString::fromStdString(slatewick::SeriesText(grid_.Index(), *series)) : QVariant();
    }
    case SelectedRole:
        return selection_.Covers(team, day);
    case PlaceRole:
        if (!dragging_) return false;
        for (const int shift : allowed_) {
            if (InSelectionAt(team, day, shift)) return true;
        }
        return false;
    case TargetRole:
        if (!dragging_ || current_ == 0 || !InSelectionAt(team, day, current_)) return 0;
        // The binary search relies on ShowPlaces having sorted allowed_. A shift of 0 never gets
        // here, so a drag over its own column shows neither colour.
        return std::binary_search(allowed_.begin(), allowed_.end(), current_) ? 1 : -1;
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0) return {};
    if (orientation == Qt::Vertical) {
        if (static_cast<size_t>(section) >= grid_.TeamCount()) return {};
        if (role == Qt::DisplayRole) return ToQ(grid_.Index().Team(static_cast<size_t>(section)));
        if (role == Qt::ToolTipRole) return QStringLiteral("Click to select the team's whole season");
        return {};
    }
    if (static_cast<size_t>(section) >= grid_.DayCount()) return {};
    const auto column = static_cast<size_t>(section);
    if (role == Qt::DisplayRole) return ToQ(grid_.ColumnTitle(column));
    if (role == Qt::ToolTipRole) return ToQ(slatewick::CalendarDateText(grid_.DayOfColumn(column)));
    if (role == Qt::BackgroundRole) {
        if (grid_.LeagueOffDay(column)) return QBrush(kOffDayDate);
        if (grid_.Weekend(column)) return QBrush(kWeekendDate);
    }
    return {};
}

void GridModel::SelectionChanged() {
    std::vector<std::pair<size_t, size_t>> cells;
    AddSelectionChanges(&cells);
    EmitCells(std::move(cells));
}

// The symmetric difference needs both key lists sorted. If the view last heard of A and B and now
// B and C are selected, A and C are redrawn and B is left alone. Storing the new list makes a
// second call without a change announce nothing.
void GridModel::AddSelectionChanges(std::vector<std::pair<size_t, size_t>>* cells) {
    // The cells that came into the selection or left it.
    const std::vector<uint64_t>& now = selection_.Cells();
    std::vector<uint64_t> differ;
    std::set_symmetric_difference(shownSelection_.begin(), shownSelection_.end(), now.begin(), now.end(),
                                  std::back_inserter(differ));
    shownSelection_ = now;
    for (const uint64_t key : differ) {
        const auto day = static_cast<int32_t>(static_cast<uint32_t>(key));
        if (const std::optional<size_t> column = grid_.ColumnOfDay(day)) cells->emplace_back(key >> 32, *column);
    }
}

void GridModel::ShowPlaces(std::vector<int> allowed, int current) {
    // Sorted before the comparison, so the same moves in another order do not count as new ones,
    // and for the search in data().
    std::sort(allowed.begin(), allowed.end());
    std::vector<std::pair<size_t, size_t>> cells;
    if (!dragging_ || allowed != allowed_) {
        dragging_ = true;
        allowed_ = std::move(allowed);
        current_ = current;
        AddShifted(allowed_, &cells);
        AddShifted({current_}, &cells);
    } else if (current != current_) {
        // Only where the series would go has moved.
        AddShifted({current_, current}, &cells);
        current_ = current;
    }
    EmitCells(std::move(cells));
}

// The cells are gathered while allowed_ and current_ still hold the drag, and announced after both
// are cleared, so the view reads them without marks. They are reckoned from the selection as it
// stands, so it should not have moved since the places were shown.
void GridModel::HidePlaces() {
    if (!dragging_) return;
    std::vector<std::pair<size_t, size_t>> cells;
    AddShifted(allowed_, &cells);
    AddShifted({current_}, &cells);
    dragging_ = false;
    allowed_.clear();
    current_ = 0;
    EmitCells(std::move(cells));
}
