/*
 * Gives a window the action that opens its season report. The first trigger creates the report
 * form as a child of the window, and later ones find it again and reopen it, so a window has one
 * report at a time.
 */
#include "report/report_action.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "report/report_form.h"
#include "widgets/form_parts.h"

QAction* AddReportAction(QWidget* window, SeasonSource source) {
    auto* action = new QAction(QStringLiteral("Season Report"), window);
    action->setObjectName(QStringLiteral("ReportAction"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(QStringLiteral("Show the season report of the list (Ctrl+R)"));
    window->addAction(action);
    if (QAbstractItemView* list = source.list) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(action);
    }
    QObject::connect(action, &QAction::triggered, window, [window, source = std::move(source)] {
        // The form is found by its object name, which must stay the one ReportForm gives itself,
        // or each trigger would make another form. Only direct children count, so the report of a
        // nested window is not taken for this one.
        auto* form = window->findChild<ReportForm*>(QStringLiteral("ReportForm"), Qt::FindDirectChildrenOnly);
        if (form == nullptr) {
            form = new ReportForm(source, window);
            CloseWithOwner(form, window);
        }
        form->Open();
    });
    return action;
}
