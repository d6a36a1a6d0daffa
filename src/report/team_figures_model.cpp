#include "report/team_figures_model.h"

#include <QFont>

#include "report/figure_tables.h"
#include "widgets/qt_text.h"

using slatewick::TeamFigures;

TeamFiguresModel::TeamFiguresModel(QObject* parent, Titles titles) : QAbstractTableModel(parent), titles_(titles) {}

void TeamFiguresModel::Set(std::vector<TeamFigures> teams) {
    beginResetModel();
    rows_ = std::move(teams);
    rows_.push_back(slatewick::TotalFigures(rows_, slatewick::kTotalsLabel));
    endResetModel();
}

int TeamFiguresModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TeamFiguresModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(slatewick::TeamFigureColumns().size());
}

QVariant TeamFiguresModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const TeamFigures& t = rows_[static_cast<size_t>(index.row())];
    const size_t c = static_cast<size_t>(index.column());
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
    const slatewick::FigureColumn& column = slatewick::TeamFigureColumns()[static_cast<size_t>(section)];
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
    if (model->IsTotal(left.row())) return descending;
    if (model->IsTotal(right.row())) return !descending;
    return QSortFilterProxyModel::lessThan(left, right);
}
