/*
 * Shows the problems of a borrowed season analysis as a flat, read-only table of four columns. Set
 * resets the views, after which rowCount and data read straight from the analysis, so it must be
 * set again once its problems change. ProblemText builds the wording for the last column and also
 * serves callers that need the text unconverted.
 */
#include "report/problem_list_model.h"

#include "widgets/qt_text.h"

std::string ProblemText(const slatewick::SeasonProblem& p) { return (p.note ? "note: " : "") + p.text; }

void ProblemListModel::Set(const slatewick::SeasonAnalysis& a) {
    beginResetModel();
    analysis_ = &a;
    endResetModel();
}

int ProblemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !analysis_ ? 0 : static_cast<int>(analysis_->problems.size());
}

// The columns exist even before Set, so that the header can be shown over an empty table.
int ProblemListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant ProblemListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const slatewick::SeasonProblem& p = Problem(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
            // Records and games count from 1 here; 0 means that the problem has none, and the cell
            // stays blank.
            case 0: return p.record > 0 ? QString::number(p.record) : QString();
            case 1: return ToQ(p.date);
            case 2: return p.game > 0 ? QString::number(p.game) : QString();
            // It may join a team name with a folder's path, so it is shown the way paths are:
            // UTF-8 as its characters, any other byte as its Latin-1 character.
            default: return PathForDisplay(ProblemText(p));
        }
    }
    if (role == Qt::TextAlignmentRole) {
        return index.column() == 0 || index.column() == 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant ProblemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kTitles[] = {"Record", "Date", "Game", "Problem"};
    return section >= 0 && section < 4 ? QString::fromLatin1(kTitles[section]) : QVariant();
}
