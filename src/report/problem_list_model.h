// The problems and notes of a season, one a row: record, date, game and the text.
#pragma once

#include <QAbstractTableModel>

#include <string>

#include "report/season_analysis.h"

class ProblemListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The analysis stays the caller's and must outlive the model's use of it.
    void Set(const slatewick::SeasonAnalysis& a);
    const slatewick::SeasonProblem& Problem(int row) const { return analysis_->problems[static_cast<size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const slatewick::SeasonAnalysis* analysis_ = nullptr;
};

// A problem's text as the table holds it: notes begin "note: ". The exact bytes, for saving.
std::string ProblemText(const slatewick::SeasonProblem& p);
