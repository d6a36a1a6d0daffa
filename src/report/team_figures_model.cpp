/*
 * Presents season figures as table rows, with a totals row worked out here and kept last in rows_.
 * Set and Clear swap the contents inside a model reset; data then reads the season columns from
 * rows_ and the columns after them from travel_. travel_ is either empty, which takes the travel
 * columns away, or has one entry per row, totals included, so both vectors share the row index.
 * The proxy compares the values under kSortRole and holds the totals at the bottom in both
 * directions.
 */
#include "report/team_figures_model.h"

#include <QFont>

#include "report/figure_tables.h"
#include "report/travel_figures.h"
#include "widgets/qt_text.h"

using slatewick::TeamFigures;

TeamFiguresModel::TeamFiguresModel(QObject* parent, Titles titles) : QAbstractTableModel(parent), titles_(titles) {}

void TeamFiguresModel::Set(std::vector<TeamFigures> teams, const slatewick::SeasonTravel* travel) {
    beginResetModel();
    rows_ = std::move(teams);
    travel_.clear();
    // The sizes are compared before the totals row joins rows_; travel for another number of teams
    // is dropped, leaving the season figures alone. The league entry pairs with the totals row: 30
    // teams give 31 entries in each vector.
    if (travel != nullptr && travel->teams.size() == rows_.size()) {
        for (const slatewick::TeamTravel& t : travel->teams) travel_.push_back(t.figures);
        travel_.push_back(travel->league);
    }
    rows_.push_back(slatewick::TotalFigures(rows_, slatewick::kTotalsLabel));
    endResetModel();
}

QString TeamFiguresModel::Team(int row) const {
    // The last row is the totals, so of 3 rows only 0 and 1 name a team; an empty table names
    // none.
    return row >= 0 && row + 1 < static_cast<int>(rows_.size()) ? ToQ(rows_[static_cast<size_t>(row)].team) : QString();
}

void TeamFiguresModel::Clear() {
    beginResetModel();
    rows_.clear();
    travel_.clear();
    endResetModel();
}

int TeamFiguresModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TeamFiguresModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(slatewick::TeamFigureColumns().size() + (travel_.empty() ? 0 : slatewick::TravelColumns().size()));
}

QVariant TeamFiguresModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const TeamFigures& t = rows_[static_cast<size_t>(index.row())];
    const size_t c = static_cast<size_t>(index.column());
    const size_t figures = slatewick::TeamFigureColumns().size();
    if (c >= figures) {
        // Columns this far right exist only while travel_ is filled, which is what makes the row
        // index valid here.
        const std::optional<slatewick::TravelFigures>& moves = travel_[static_cast<size_t>(index.row())];
        switch (role) {
            case Qt::DisplayRole: return ToQ(slatewick::TravelText(moves, c - figures));
            case kSortRole: return slatewick::TravelValue(moves, c - figures);
            case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            // Column 0 is a season figure, so this call ends in the second switch and gives the
            // totals row's travel cells the same bold.
            case Qt::FontRole: return data(index.siblingAtColumn(0), role);
            case Qt::ToolTipRole:
                return moves ? QVariant() : QStringLiteral("No travel: a park of this team's season is not known");
            default: return {};
        }
    }
    switch (role) {
        case Qt::DisplayRole: return ToQ(slatewick::FigureText(t, c));
        case kSortRole:
            // The rows stand in the core's order of names, so a team sorts by its row.
            if (c == 0) return index.row();
            return static_cast<qlonglong>(slatewick::FigureValue(t, c));
        case Qt::TextAlignmentRole:
            return c == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            if (IsTotal(index.row())) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default: return {};
    }
}

QVariant TeamFiguresModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const size_t figures = slatewick::TeamFigureColumns().size();
    const size_t at = static_cast<size_t>(section);
    const slatewick::FigureColumn& column =
        at < figures ? slatewick::TeamFigureColumns()[at] : slatewick::TravelColumns()[at - figures];
    if (role == Qt::DisplayRole) return QString::fromLatin1(titles_ == Titles::Full ? column.title : column.shortTitle);
    if (role == Qt::UserRole) return QString::fromLatin1(column.key);
    return {};
}

TotalsLastProxy::TotalsLastProxy(TeamFiguresModel* source, QObject* parent) : QSortFilterProxyModel(parent) {
    setSourceModel(source);
    setSortRole(TeamFiguresModel::kSortRole);
}

bool TotalsLastProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    auto* model = static_cast<const TeamFiguresModel*>(sourceModel());
    const bool descending = sortOrder() == Qt::DescendingOrder;
    // Qt sorts descending by asking lessThan with the sides swapped, so the totals row has to be
    // the smallest then and the largest when ascending to land last both ways.
    if (model->IsTotal(left.row())) return descending;
    if (model->IsTotal(right.row())) return !descending;
    return QSortFilterProxyModel::lessThan(left, right);
}
