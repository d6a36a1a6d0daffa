// The problem marks of a game list: every row a problem concerns gets a background and a warning
// icon in its first column, and the problem as its tooltip. An identity proxy over the list's own
// model, so the list's columns and texts stay as they are; the marks follow every change of the
// rows. Doubleheaders are notes, not problems, and are not marked.
#pragma once

#include <QIdentityProxyModel>

#include <functional>
#include <string>
#include <vector>

#include "report/season_analysis.h"

class ProblemMarksModel : public QIdentityProxyModel {
    Q_OBJECT

public:
    // Gives the rows behind the source model. It is called while the views ask for data, so it
    // must not reach into a window that may be half destroyed: capture the model, not the window.
    using RowsFunction = std::function<const std::vector<slatewick::ScheduleGame>&()>;

    explicit ProblemMarksModel(RowsFunction rows, QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    // The team names of the team data folder to hold the teams to (none: no such check), and
    // the folder as the problem names it.
    void SetRoster(std::vector<std::string> names, const std::string& folder);
    QVariant data(const QModelIndex& index, int role) const override;

    // The problems as the marks show them, worked out afresh if the rows changed.
    const slatewick::SeasonAnalysis& Problems() const;
    // The problem texts of a row, "" when it has none.
    QString RowProblems(int row) const;

    // The marks' background.
    static QColor MarkColor();

private:
    void RowsChanged();
    void Refresh() const;

    RowsFunction rows_;
    std::vector<std::string> roster_;
    std::string folder_;
    mutable bool stale_ = true;
    mutable bool announce_ = false;  // the marks changed and views have not been told
    mutable slatewick::SeasonAnalysis problems_;
    mutable std::vector<int32_t> problemOfRow_;
};
