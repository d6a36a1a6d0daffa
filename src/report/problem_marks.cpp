#include "report/problem_marks.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QStyle>

#include "widgets/qt_text.h"
#include "report/season_source.h"

ProblemMarksModel::ProblemMarksModel(RowsFunction rows, QObject* parent)
    : QIdentityProxyModel(parent), rows_(std::move(rows)) {}

void ProblemMarksModel::SetRoster(std::vector<std::string> names, const std::string& folder) {
    roster_ = std::move(names);
    folder_ = folder;
    RowsChanged();
}

void ProblemMarksModel::setSourceModel(QAbstractItemModel* source) {
    if (sourceModel() != nullptr) disconnect(sourceModel(), nullptr, this, nullptr);
    QIdentityProxyModel::setSourceModel(source);
    WatchRows(source, this, [this] { RowsChanged(); });
    stale_ = true;
}

QColor ProblemMarksModel::MarkColor() { return QColor(255, 214, 204); }

void ProblemMarksModel::RowsChanged() {
    // One edit can come as several signals (rows replaced, added and removed); the marks are
    // worked out once for all of them, at the latest when a view asks for one.
    stale_ = true;
    if (announce_) return;
    announce_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            announce_ = false;
            if (stale_) Refresh();
            // Any row's mark may have changed (a clash names a row far from the edit, and every
            // record number after an insertion moves); a view repaints only what it shows.
            if (rowCount() > 0) {
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                                 {Qt::BackgroundRole, Qt::DecorationRole, Qt::ToolTipRole});
            }
        },
        Qt::QueuedConnection);
}

void ProblemMarksModel::Refresh() const {
    stale_ = false;
    const std::vector<slatewick::ScheduleGame>& rows = rows_();
    slatewick::AnalysisOptions options;
    options.figures = false;
    // Without any team data file every team would be marked: no roster, no roster check.
    if (!roster_.empty()) {
        options.roster = &roster_;
        options.folder = folder_;
    }
    problems_ = slatewick::AnalyzeSeason(rows, options);
    problemOfRow_ = slatewick::ProblemOfRow(problems_, rows.size());
}

const slatewick::SeasonAnalysis& ProblemMarksModel::Problems() const {
    if (stale_) Refresh();
    return problems_;
}

QString ProblemMarksModel::RowProblems(int row) const {
    if (stale_) Refresh();
    QStringList texts;
    for (const slatewick::SeasonProblem& p : problems_.problems) {
        if (p.note) continue;
        for (const size_t r : p.rows) {
            if (r != static_cast<size_t>(row)) continue;
            const QString place = p.game > 0 ? QStringLiteral("record %1, game %2").arg(p.record).arg(p.game)
                                             : QStringLiteral("record %1").arg(p.record);
            texts << place + QStringLiteral(": ") + PathForDisplay(p.text);
            break;
        }
    }
    return texts.join(QLatin1Char('\n'));
}

QVariant ProblemMarksModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool mark = role == Qt::BackgroundRole || role == Qt::ToolTipRole ||
                      (role == Qt::DecorationRole && index.column() == 0);
    if (!mark) return QIdentityProxyModel::data(index, role);
    if (stale_) Refresh();
    const size_t row = static_cast<size_t>(index.row());
    if (row >= problemOfRow_.size() || problemOfRow_[row] < 0) return QIdentityProxyModel::data(index, role);
    switch (role) {
        case Qt::BackgroundRole: return QBrush(MarkColor());
        case Qt::DecorationRole: return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        default: return RowProblems(index.row());
    }
}
