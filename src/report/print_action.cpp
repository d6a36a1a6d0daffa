/*
 * Connects the print and PDF actions of a window to the page documents made from its game list.
 * Both handlers first call ChooseSchedulePages, which asks for the season or one team and returns
 * a finished document, or nothing when there is nothing to go on with. The document then goes to a
 * print preview or, after a second question for the file, to the PDF writer. The rows and the name
 * are asked of the source at each click, so the pages follow the list as it is then.
 */
#include "report/print_action.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>

#include "formats/pdf_file.h"
#include "report/schedule_pages.h"
#include "widgets/page_painter.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "widgets/save_choice.h"

namespace {

// The name the pages carry: the schedule's file name, or what a new list is.
std::string ScheduleFileName(const SeasonSource& source) {
    // Both a source without a name function and an empty name count as a new list; a name such as
    // "spring" gives "spring.sch".
    const QString name = source.name ? source.name() : QString();
    return name.isEmpty() ? std::string("New schedule") : FromQ(name) + ".sch";
}

void PrintClick(QWidget* window, const SeasonSource& source) {
    const std::optional<slatewick::PageDocument> pages = ChooseSchedulePages(window, source);
    if (!pages) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, window);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("Print ") + ToQ(pages->title));
    // The preview asks for its pages again whenever the paper or the orientation changes, so one
    // request may follow another. The document is captured by reference, which holds because exec
    // does not return before the preview is closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&pages, window](QPrinter* p) {
        if (!PrintPages(p, *pages)) Prompts::ShowError(window, QStringLiteral("The printer could not be started."));
    });
    preview.exec();
}

// The file is asked for only once the pages are settled, so cancelling either dialog leaves the
// disk untouched.
void PdfClick(QWidget* window, const SeasonSource& source) {
    const std::optional<slatewick::PageDocument> pages = ChooseSchedulePages(window, source);
    if (!pages) return;
    const auto choice = ChooseSaveTarget(window, QStringLiteral("Save As PDF"), {{"PDF files", "pdf"}});
    if (!choice) return;
    std::string error;
    if (!slatewick::WritePdfFile(choice->path, *pages, &error)) Prompts::ShowError(window, PathToQ(error));
}

}  // namespace

std::optional<slatewick::PageDocument> ChooseSchedulePages(QWidget* parent, const SeasonSource& source) {
    const std::vector<slatewick::ScheduleGame>& rows = source.rows();
    if (rows.empty()) {
        Prompts::ShowMessage(parent, QStringLiteral("The list has no games to print."));
        return std::nullopt;
    }
    const std::vector<std::string> teams = slatewick::ScheduleTeams(rows);
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrintChoice"));
    dialog.setWindowTitle(QStringLiteral("Print Schedule"));
    auto* what = new QComboBox(&dialog);
    what->setObjectName(QStringLiteral("PrintWhat"));
    what->addItem(QStringLiteral("The season by date"));
    // The teams are added in the order of the teams vector, because the choice is turned back into
    // a team by its position alone.
    for (const std::string& team : teams) what->addItem(QStringLiteral("Pocket schedule of ") + ToQ(team));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(QStringLiteral("Pages:"), what);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const std::string fileName = ScheduleFileName(source);
    const int index = what->currentIndex();
    // Entry 0 is the whole season, so the teams begin at entry 1: entry 3 is teams[2]. An index of
    // -1, no choice, also gives the season.
    if (index <= 0) return slatewick::SeasonByDatePages(rows, fileName);
    const std::string& team = teams[static_cast<size_t>(index - 1)];
    // An empty text means that the pocket schedule can be made; otherwise the text is the reason,
    // shown with a full stop added.
    if (const std::string problem = slatewick::PocketScheduleProblem(rows, team); !problem.empty()) {
        Prompts::ShowMessage(parent, ToQ(problem) + QStringLiteral("."));
        return std::nullopt;
    }
    return slatewick::PocketSchedulePages(rows, team, fileName);
}

PrintActions AddPrintActions(QWidget* window, SeasonSource source, QAbstractItemView* menuList) {
    PrintActions actions;
    actions.print = new QAction(QStringLiteral("Print..."), window);
    actions.print->setObjectName(QStringLiteral("PrintAction"));
    actions.print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    actions.print->setToolTip(QStringLiteral("Print the season by date or a team's pocket schedule (Ctrl+P)"));
    actions.pdf = new QAction(QStringLiteral("Save As PDF..."), window);
    actions.pdf->setObjectName(QStringLiteral("PdfAction"));
    actions.pdf->setToolTip(QStringLiteral("Save the season by date or a team's pocket schedule as a PDF file"));
    for (QAction* action : {actions.print, actions.pdf}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only for an action that belongs to a widget, so both are added to the
        // window even when there is no list. The list's menu policy makes Qt build its context
        // menu from the actions added to it.
        window->addAction(action);
        if (menuList) {
            menuList->setContextMenuPolicy(Qt::ActionsContextMenu);
            menuList->addAction(action);
        }
    }
    // Each handler keeps its own copy of the source, since the actions live on after this function
    // returns.
    QObject::connect(actions.print, &QAction::triggered, window, [window, source] { PrintClick(window, source); });
    QObject::connect(actions.pdf, &QAction::triggered, window, [window, source] { PdfClick(window, source); });
    return actions;
}

// Clicking triggers the action, so button, menu and shortcut all run the same handler. The text
// and tooltip are copied once, and a later change of the action does not reach the button. The
// object name is derived: "PrintAction" gives "PrintActionButton".
QPushButton* ActionButton(QAction* action, QWidget* parent) {
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    button->setToolTip(action->toolTip());
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}
