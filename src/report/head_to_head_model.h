// The games of every pairing as a square table: visitors down, home teams across, the totals of
// each team's games away and at home in a last column and row.
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "report/season_analysis.h"

class HeadToHeadModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The analysis stays the caller's and must outlive the model's use of it.
    void Set(const slatewick::SeasonAnalysis& a);

    // Games of the row's visitor at the column's home team; the last row and column are totals.
    size_t Games(int row, int column) const;
    // The team of a row or column, or the totals' label.
    QString Name(int i) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const slatewick::SeasonAnalysis* analysis_ = nullptr;
    std::vector<size_t> away_, home_;
    size_t all_ = 0;
};
