#include "grid/grid_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTimer>

#include <algorithm>

#include "formats/calendar_date.h"
#include "report/problem_marks.h"
#include "report/season_source.h"
#include "widgets/qt_text.h"

namespace {

const QColor kHome(0xcf, 0xe2, 0xff);
const QColor kAway(0xff, 0xe6, 0xbf);
const QColor kWeekend(0xee, 0xee, 0xee);
const QColor kOffDay(0xd6, 0xd6, 0xd6);

}  // namespace

GridModel::GridModel(ScheduleEditing editing, QObject* parent) : QAbstractTableModel(parent), editing_(std::move(editing)) {
    // A change of the list comes as a few signals (rows out, rows in, rows rewritten): the grid
    // is built once, when they are over.
    WatchRows(editing_.model, this, [this] { Changed(); });
    if (editing_.marks) {
        // The marks are worked out when a view first asks for them, and then announced.
        connect(editing_.marks, &QAbstractItemModel::dataChanged, this, [this] {
            QTimer::singleShot(0, this, [this] { MarksChanged(); });
        });
    }
    grid_ = slatewick::SeasonGrid(editing_.rows());
    stale_ = false;
}

void GridModel::Changed() {
    if (stale_) return;
    stale_ = true;
    QTimer::singleShot(0, this, [this] {
        if (stale_) Refresh();
    });
}

void GridModel::MarksChanged() {
    if (stale_ || !editing_.marks) return;
    std::vector<int32_t> marks = slatewick::ProblemOfRow(editing_.marks->Problems(), editing_.rows().size());
    if (marks == problemOfRow_) return;
    problemOfRow_ = std::move(marks);
    SelectionChanged();
}

void GridModel::Refresh() {
    const int teams = rowCount(), days = columnCount();
    slatewick::SeasonGrid fresh(editing_.rows());
    const bool sameShape = fresh.TeamCount() == grid_.TeamCount() && fresh.DayCount() == grid_.DayCount() &&
                           (!fresh.Index().FirstDay() || fresh.Index().FirstDay() == grid_.Index().FirstDay());
    if (!sameShape) beginResetModel();
    grid_ = std::move(fresh);
    problemOfRow_.clear();
    if (editing_.marks) problemOfRow_ = slatewick::ProblemOfRow(editing_.marks->Problems(), editing_.rows().size());
    selection_.Follow(grid_.Index());
    stale_ = false;
    if (sameShape) {
        if (teams > 0 && days > 0) emit dataChanged(index(0, 0), index(teams - 1, days - 1));
        if (teams > 0) emit headerDataChanged(Qt::Vertical, 0, teams - 1);
    } else {
        endResetModel();
    }
    emit Refreshed();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.TeamCount());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.DayCount());
}

bool GridModel::InSelectionAt(size_t team, int32_t day, int shift) const {
    return selection_.Covers(team, day - shift);
}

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
        if (grid_.LeagueOffDay(column)) return QBrush(kOffDay);
        if (grid_.Weekend(column)) return QBrush(kWeekend);
    }
    return {};
}

void GridModel::SelectionChanged() {
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::ShowPlaces(std::vector<int> allowed, int current) {
    dragging_ = true;
    allowed_ = std::move(allowed);
    std::sort(allowed_.begin(), allowed_.end());
    current_ = current;
    SelectionChanged();
}

void GridModel::HidePlaces() {
    if (!dragging_) return;
    dragging_ = false;
    allowed_.clear();
    current_ = 0;
    SelectionChanged();
}
