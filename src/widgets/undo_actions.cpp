/*
 * Gives an editor window its Undo and Redo actions and the helpers that keep its labels and
 * prompts in step with the list's history. AddUndoActions builds both actions disabled and routes
 * their keys past the text fields; EnableUndoActions later switches them on or off. ReadListLabels
 * and ShowListLabels are a pair that must convert alike, as what one reads the other puts back.
 */
#include "widgets/undo_actions.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "widgets/prompts.h"
#include "widgets/qt_text.h"

namespace {

bool IsUndoOrRedo(const QKeyEvent* key) {
    // Ctrl+Y is tested separately because the platform's own Redo bindings need not include it.
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

// Text fields keep Ctrl+Z for their own typing; in an editor it undoes a change of the list.
class LeaveUndoToTheWindow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends ShortcutOverride to the focused widget first, and a field that accepts it gets
        // the key as typing. Ignoring the event and returning true hides it from the field, so the
        // window's shortcut fires.
        if (event->type() == QEvent::ShortcutOverride && IsUndoOrRedo(static_cast<QKeyEvent*>(event))) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

UndoActions AddUndoActions(QWidget* window, QAbstractItemView* list) {
    UndoActions actions;
    actions.undo = new QAction(QStringLiteral("Undo"), window);
    actions.undo->setObjectName(QStringLiteral("UndoAction"));
    actions.undo->setShortcut(QKeySequence::Undo);
    actions.redo = new QAction(QStringLiteral("Redo"), window);
    actions.redo->setObjectName(QStringLiteral("RedoAction"));
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(QKeyCombination(Qt::ControlModifier, Qt::Key_Y));
    // Each extra key is added only if the platform does not already bind it, so no sequence stands
    // twice in the list.
    if (!redoKeys.contains(ctrlY)) redoKeys << ctrlY;
    const QKeySequence ctrlShiftZ(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    if (!redoKeys.contains(ctrlShiftZ)) redoKeys << ctrlShiftZ;
    actions.redo->setShortcuts(redoKeys);
    for (QAction* action : {actions.undo, actions.redo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        // The window needs the action for its shortcut, the list for its context menu, which
        // ActionsContextMenu fills from the widget's own actions.
        window->addAction(action);
        list->addAction(action);
    }
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* filter = new LeaveUndoToTheWindow(window);
    // Only fields that exist at this call get the filter, so the window's controls must be built
    // first; a field added later keeps Ctrl+Z for itself.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) edit->installEventFilter(filter);
    for (QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>()) box->installEventFilter(filter);
    return actions;
}

slatewick::ListLabels ReadListLabels(const QLineEdit* fileName, const QWidget* window) {
    // The field holds a path text and goes through PathFromQ to keep odd bytes; the caption is
    // ordinary text and goes as UTF-8.
    return {PathFromQ(fileName->text()), window->windowTitle().toStdString()};
}

void ShowListLabels(const slatewick::ListLabels& labels, QLineEdit* fileName, QWidget* window) {
    fileName->setText(PathToQ(labels.fileName));  // a file name: its bytes, as Load gave them
    window->setWindowTitle(QString::fromStdString(labels.caption));
}

void EnableUndoActions(const UndoActions& actions, bool canUndo, bool canRedo) {
    actions.undo->setEnabled(canUndo);
    actions.redo->setEnabled(canRedo);
}

bool AskToReplaceUnwritten(QWidget* window, bool unwritten, const QString& notice, const QString& question) {
    // No box appears when nothing is unwritten. The two texts are joined as they are, so any space
    // between them must come from the caller.
    return !unwritten || Prompts::AskWarning(window, notice + question);
}

bool MayRenameDuringModify(QWidget* window, const slatewick::ModifyState& modify) {
    if (modify.stage == 0) return true;
    Prompts::ShowMessage(window, QStringLiteral("A Modify is under way: press Modify to finish it first. Nothing was "
                                                "changed."));
    return false;
}
