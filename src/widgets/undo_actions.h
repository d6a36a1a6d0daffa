// Undo and Redo for an editor window: two QActions ("UndoAction", "RedoAction") that answer
// Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y while the window is active, whatever control has the focus,
// and that stand in the list's context menu. The history itself is the editing core's; the
// window connects the actions' triggered() to its own undo and redo, which step through the
// history with StepListHistory below.
#pragma once

#include <QString>

#include "editing/edit_list.h"

class QAbstractItemView;
class QAction;
class QLineEdit;
class QWidget;

struct UndoActions {
    QAction* undo = nullptr;
    QAction* redo = nullptr;
};

UndoActions AddUndoActions(QWidget* window, QAbstractItemView* list);

// What an editor shows of its list's history: the file-name field and the caption, which Load
// and "All" change with the list (the labels), and Undo and Redo enabled as the history allows.
slatewick::ListLabels ReadListLabels(const QLineEdit* fileName, const QWidget* window);
void ShowListLabels(const slatewick::ListLabels& labels, QLineEdit* fileName, QWidget* window);
void EnableUndoActions(const UndoActions& actions, bool canUndo, bool canRedo);

// One step back (or forward) through the history: the history is given the labels shown now
// and the window shows those it gives back.
template <typename Row>
void StepListHistory(slatewick::EditList<Row>* edits, bool forward, QLineEdit* fileName, QWidget* window) {
    const slatewick::ListLabels shown = ReadListLabels(fileName, window);
    const slatewick::UndoStep step = forward ? edits->Redo(shown) : edits->Undo(shown);
    if (step.labels) ShowListLabels(*step.labels, fileName, window);
}

// While a Modify is pending its second press puts the loaded fields back over the row or date
// they came from, names and all: a rename in between would be undone there without a word. A
// rename waits for the Modify and says so; true when it may go on.
bool MayRenameDuringModify(QWidget* window, const slatewick::ModifyState& modify);

// Asks before unwritten changes give way to another list (`notice` says what holds them); true
// to go on. An emptied list cannot be written, so it is not asked about: the file on disk still
// holds what was removed.
bool AskToReplaceUnwritten(QWidget* window, bool unwritten, const QString& notice, const QString& question);
template <typename Row>
bool MayReplaceUnwritten(const slatewick::EditList<Row>& edits, QWidget* window, const QString& notice,
                         const QString& question) {
    return AskToReplaceUnwritten(window, edits.HasUnwrittenChanges() && !edits.Rows().empty(), notice, question);
}
