// Each team's season figures as a table model, the totals of all teams in a last row: the report's
// Teams tab and the builder's figures of a built season show the same rows through it. With the
// season's travel, its columns follow the figures'.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

#include "report/season_analysis.h"
#include "report/travel.h"

class TeamFiguresModel : public QAbstractTableModel {
public:
    // The report's headers are the columns' titles; a narrow table takes their short titles.
    enum class Titles { Full, Short };
    // What a sort compares: numbers as numbers, teams in the core's order of names.
    static constexpr int kSortRole = Qt::UserRole + 1;

    explicit TeamFiguresModel(QObject* parent, Titles titles = Titles::Full);

    // The teams in the season analysis's order (by name, letter case ignored); the totals row
    // follows them. The travel, when given, is of the same teams in the same order.
    void Set(std::vector<slatewick::TeamFigures> teams, const slatewick::SeasonTravel* travel = nullptr);
    // The team of a row, or "" for the totals row.
    QString Team(int row) const;
    // No rows at all, not even the totals: a table with no season behind it.
    void Clear();
    bool IsTotal(int row) const { return row == static_cast<int>(rows_.size()) - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Horizontal headers: the title, and the CSV key as Qt::UserRole.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Titles titles_;
    std::vector<slatewick::TeamFigures> rows_;
    std::vector<std::optional<slatewick::TravelFigures>> travel_;  // empty: no travel columns
};

// Sorts a TeamFiguresModel by any column, the totals row always last.
class TotalsLastProxy : public QSortFilterProxyModel {
public:
    explicit TotalsLastProxy(TeamFiguresModel* source, QObject* parent);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
