/*
 * Adds the action that opens the season grid to a window and, when there is one, to its list; the
 * grid window is built on the first trigger and found again on later ones.
 */
#include "grid/grid_action.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "grid/grid_form.h"
#include "widgets/form_parts.h"

QAction* AddGridAction(QWidget* window, const ScheduleEditing& editing) {
    auto* action = new QAction(QStringLiteral("Season Grid"), window);
    action->setObjectName(QStringLiteral("GridAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(QStringLiteral("Show the season as a grid of teams and dates, to move and swap series (Ctrl+G)"));
    window->addAction(action);
    if (QAbstractItemView* list = editing.list) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(action);
    }
    QObject::connect(action, &QAction::triggered, window, [window, editing] {
        // The lookup goes by object name among direct children, so GridForm must keep that name
        // and this parent, or each trigger would build another form.
        auto* form = window->findChild<GridForm*>(QStringLiteral("GridForm"), Qt::FindDirectChildrenOnly);
        if (form == nullptr) {
            form = new GridForm(editing, window);
            CloseWithOwner(form, window);
        }
        form->Open();
    });
    return action;
}
