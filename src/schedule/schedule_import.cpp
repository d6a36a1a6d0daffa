// The schedule editor's import of a Retrosheet season and its printing: the actions, kept out of
// the window's own file.
#include <QAction>
#include <QLineEdit>
#include <QTableView>

#include "formats/files.h"
#include "formats/retrosheet.h"
#include "formats/roster.h"
#include "editing/list_commands.h"
#include "report/print_action.h"
#include "schedule/schedule_form.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"

using slatewick::ScheduleGame;

void TSchForm::AddImportAndPrintActions() {
    ImportAction = new QAction(QStringLiteral("Import Retrosheet Schedule..."), this);
    ImportAction->setObjectName(QStringLiteral("ImportAction"));
    ImportAction->setToolTip(QStringLiteral("Make the list from a Retrosheet season schedule file"));
    ImportAction->setShortcutContext(Qt::WindowShortcut);
    addAction(ImportAction);
    ListView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    ListView1->addAction(ImportAction);
    connect(ImportAction, &QAction::triggered, this, &TSchForm::ImportClick);
    const PrintActions print =
        AddPrintActions(this,
                        {ListView1, [this]() -> const std::vector<ScheduleGame>& { return Records->Rows(); },
                         [this] { return PathForDisplay(Edit1->text()); }, [this] { return roster_; },
                         [this] { return teamsFolder_; }},
                        ListView1);
    PrintAction = print.print;
    PdfAction = print.pdf;
}

// The season's games replace the list as a Load does: asked first over unwritten changes, and
// undone in one step. The file name becomes the import's (up to 8 characters), to be written
// as a schedule of the team data folder.
void TSchForm::ImportClick() {
    if (Loading != 0) return;
    if (!MayReplaceUnwritten(QStringLiteral("Import a schedule without writing them?"))) return;
    const auto chosen = Prompts::ChooseOpenFile(
        this, QStringLiteral("Import Retrosheet Schedule"),
        QStringLiteral("Retrosheet schedules (*.txt *.TXT *.csv *.CSV);;All files (*)"));
    if (!chosen) return;
    const std::string path = ExactChosenPath(*chosen);
    std::string text, error;
    // A file only: a device or a named pipe would hold the window without end.
    if (!slatewick::ReadWholeFile(path, &text, &error, slatewick::ReadLimits{slatewick::kMostInputBytes, true})) {
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    const std::string name = slatewick::ShortBaseName(path.substr(path.rfind('/') + 1));
    slatewick::RetrosheetImport season;
    if (!slatewick::ImportRetrosheetText(text, {}, &season, &error)) {
        Prompts::ShowError(this, PathToQ(path) + QStringLiteral(": ") + ToQ(error) + QStringLiteral("\nThe list is as it was."));
        return;
    }
    if (const auto overfull = slatewick::FindOverfullDate(season.rows)) {
        Prompts::ShowError(this, PathToQ(path) + QStringLiteral(": ") + ToQ(slatewick::OverfullDateMessage(*overfull)) +
                                     QStringLiteral("\nThe list is as it was."));
        return;
    }
    // Said once the list stands, and counted before the rows go to it.
    QString account = ToQ(slatewick::RetrosheetSummary(season));
    const slatewick::ListLabels before = Labels();
    Edit1->setText(PathToQ(name.substr(0, 8)));
    const slatewick::ListLabels after = Labels();
    Do({{slatewick::ReplaceAllRows(edits_.Rows(), std::move(season.rows))}, after}, before);
    ModifyStage = 0;

    // What came in, and the notice that goes with Retrosheet's data wherever it is used.
    for (const std::string& note : season.notes) account += QStringLiteral("\n\n") + ToQ(note);
    const std::vector<std::string> missing = slatewick::TeamsWithoutDataFile(edits_.Rows(), roster_);
    if (!missing.empty()) {
        QString list;
        for (const std::string& team : missing) list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + ToQ(team);
        account += QStringLiteral("\n\nNo team data file in the team data folder for: ") + list + QStringLiteral(".");
    }
    account += QStringLiteral("\n\n") + QString::fromLatin1(slatewick::kRetrosheetNotice);
    Prompts::ShowMessage(this, account);
}
