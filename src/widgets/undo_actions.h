// Undo and Redo for an editor window: two QActions ("UndoAction", "RedoAction") that answer
// Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y while the window is active, whatever control has the focus,
// and that stand in the list's context menu. The history itself is the editing core's; the
// window connects the actions' triggered() to its own undo and redo.
#pragma once

class QAbstractItemView;
class QAction;
class QWidget;

struct UndoActions {
    QAction* undo = nullptr;
    QAction* redo = nullptr;
};

UndoActions AddUndoActions(QWidget* window, QAbstractItemView* list);
