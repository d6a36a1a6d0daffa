/*
 * Turns the list of pairings into a square Qt table with one row and one column more than there
 * are teams. Set adds up the totals once; a view's questions then go through data and headerData,
 * which take their numbers from Games and their names from Name. The analysis is only borrowed by
 * pointer, so a changed analysis has to be handed to Set again. Until the first Set the table has
 * no rows or columns, which keeps a view from reaching Games or Name without an analysis.
 */
#include "report/head_to_head_model.h"

#include <QFont>

#include "report/figure_tables.h"
#include "widgets/qt_text.h"

namespace {

QString GamesText(size_t games) {
    return games == 1 ? QStringLiteral("1 game") : QStringLiteral("%1 games").arg(games);
}

}  // namespace

// The visitor and home of a pair index the totals directly, so both must be below the team count.
// With 3 games of team 0 at team 1 and 2 the other way round, away_ becomes 3, 2, home_ becomes 2,
// 3 and all_ is 5.
void HeadToHeadModel::Set(const slatewick::SeasonAnalysis& a) {
    beginResetModel();
    analysis_ = &a;
    const size_t n = a.teams.size();
    away_.assign(n, 0);
    home_.assign(n, 0);
    all_ = 0;
    for (const slatewick::PairGames& p : a.pairs) {
        away_[p.visitor] += p.games;
        home_[p.home] += p.games;
        all_ += p.games;
    }
    endResetModel();
}

int HeadToHeadModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !analysis_ ? 0 : static_cast<int>(analysis_->teams.size()) + 1;
}

int HeadToHeadModel::columnCount(const QModelIndex& parent) const { return rowCount(parent); }

size_t HeadToHeadModel::Games(int row, int column) const {
    const int n = static_cast<int>(analysis_->teams.size());
    // The corner must be tested first: with row and column both n, either test below would read
    // one past the end of its totals.
    if (row == n && column == n) return all_;
    if (row == n) return home_[static_cast<size_t>(column)];
    if (column == n) return away_[static_cast<size_t>(row)];
    return analysis_->GamesBetween(static_cast<size_t>(row), static_cast<size_t>(column));
}

QString HeadToHeadModel::Name(int i) const {
    return i == static_cast<int>(analysis_->teams.size()) ? QString::fromLatin1(slatewick::kTotalsLabel)
                                                          : ToQ(analysis_->teams[static_cast<size_t>(i)].team);
}

QVariant HeadToHeadModel::data(const QModelIndex& index, int role) const {
    // The check compares with rowCount and columnCount, so it also refuses any index before the
    // first Set, and analysis_ can be used below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const int n = static_cast<int>(analysis_->teams.size());
    const int r = index.row(), c = index.column();
    const size_t games = Games(r, c);
    switch (role) {
        case Qt::DisplayRole:
            // A team playing itself is a problem, but its games count in the totals: shown, so
            // that a row adds up to its total.
            return games == 0 && r < n && c < n ? QString() : QString::number(games);
        case Qt::ToolTipRole:
            if (r == n && c == n) return QStringLiteral("All teams: %1").arg(GamesText(games));
            if (r == n) return QStringLiteral("At %1: %2").arg(Name(c), GamesText(games));
            if (c == n) return QStringLiteral("%1 away: %2").arg(Name(r), GamesText(games));
            return QStringLiteral("%1 at %2: %3").arg(Name(r), Name(c), GamesText(games));
        case Qt::TextAlignmentRole: return Qt::AlignCenter;
        case Qt::FontRole:
            if (r == n || c == n) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default: return {};
    }
}

QVariant HeadToHeadModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The table is square, so rowCount bounds the sections of both headers.
    if (analysis_ == nullptr || section < 0 || section >= rowCount()) return {};
    if (role == Qt::DisplayRole) return Name(section);
    if (role == Qt::ToolTipRole) {
        return orientation == Qt::Vertical ? QStringLiteral("Visitor: %1").arg(Name(section))
                                           : QStringLiteral("Home: %1").arg(Name(section));
    }
    return {};
}
