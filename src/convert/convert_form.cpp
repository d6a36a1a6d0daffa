#include "convert/convert_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "widgets/form_parts.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "widgets/schedule_loading.h"
#include "editing/write_rules.h"
#include "formats/team_name.h"
#include "dialogs/load_form.h"
#include "formats/files.h"
#include "formats/roster.h"
#include "formats/series_file.h"
#include "report/report_action.h"

TForm3* Form3 = nullptr;

namespace {

// The game list shows the date and the two teams; the marks stay in the rows but are not shown.
std::vector<ListColumn<slatewick::ScheduleGame>> GameColumns() {
    return {
        {"Date", false, [](const slatewick::ScheduleGame& g) { return std::string(g.date); }},
        {"Visitor", false, [](const slatewick::ScheduleGame& g) { return std::string(g.visitor); }},
        {"Home", false, [](const slatewick::ScheduleGame& g) { return std::string(g.home); }},
        {"VM", false, [](const slatewick::ScheduleGame& g) { return std::string(g.vm); }},
        {"HM", false, [](const slatewick::ScheduleGame& g) { return std::string(g.hm); }},
    };
}

// The series list: visiting team, home team and the games text ("/n:3"), centred.
std::vector<ListColumn<slatewick::SeriesCount>> SeriesColumns() {
    return {
        {"Visitor", false, [](const slatewick::SeriesCount& s) { return s.visitor; }},
        {"Home", false, [](const slatewick::SeriesCount& s) { return s.home; }},
        {"Games", true, [](const slatewick::SeriesCount& s) { return slatewick::SeriesGamesText(s.games); }},
    };
}

}  // namespace

namespace {

const QString kCaption = QStringLiteral("Convert .SCH to .SER");
const QString kConversionProgress = QStringLiteral("Conversion Progress:");


}  // namespace

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(kCaption);
    setFixedSize(546, 441);
    // The places of the controls are laid out for a small, narrow dialog font; a wider one
    // pushes the file-name caption past the window's edge and the byte count into the name.
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    setFont(small);

    Button1 = MakeButton(this, "Button1", QStringLiteral("Load .SCH"), {8, 16, 75, 25});
    Button3 = MakeButton(this, "Button3", QStringLiteral("Convert"), {152, 16, 75, 25});
    Button4 = MakeButton(this, "Button4", QStringLiteral("Write To File"), {296, 16, 75, 25});

    Label7 = MakeLabel(this, "Label7", QStringLiteral("Filename - 8 chars max NO ext"), {392, 8});
    FitCaption(Label7, width() - Label7->x() - 4);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(392, 24, 121, 21);
    Edit1->setMaxLength(8);

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Progress:"), {8, 56});
    Label1->resize(190, Label1->height());  // room for the byte count of a load
    Label6 = MakeLabel(this, "Label6", QString(), {200, 56});
    Label6->resize(73, Label1->height());
    ProgressBar1 = MakeProgressBar(this, "ProgressBar1", {8, 72, 265, 8});

    Label5 = MakeLabel(this, "Label5", kConversionProgress, {296, 56});
    Label5->resize(241, Label5->height());  // room for the percentages of a write
    ProgressBar2 = MakeProgressBar(this, "ProgressBar2", {296, 72, 241, 8});

    games_ = new ConverterGameModel(&gameRows_, GameColumns(), this);
    series_ = new ConvertedSeriesModel(&seriesRows_, SeriesColumns(), this);
    Label2 = MakeLabel(this, "Label2", QStringLiteral(".SCH File"), {8, 88});
    ListView1 = MakeReportList(this, "ListView1", games_, {8, 108, 265, 325}, {70, 85, 85});
    Label4 = MakeLabel(this, "Label4", QStringLiteral(".SER File"), {296, 88});
    ListView3 = MakeReportList(this, "ListView3", series_, {296, 108, 241, 325}, {85, 85, 45});
    AddReportAction(this, {ListView1, [this]() -> const std::vector<slatewick::ScheduleGame>& { return games_->Rows(); },
                           [this] { return Label6->text(); },
                           [this] { return slatewick::ScanTeamRoster(teamsFolder_); }, [this] { return teamsFolder_; }});

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm3::Button4Click);
}

const std::vector<slatewick::ScheduleGame>& TForm3::GameRows() const { return gameRows_; }
const std::vector<slatewick::SeriesCount>& TForm3::SeriesRows() const { return seriesRows_; }

void TForm3::SetGames(std::vector<slatewick::ScheduleGame> rows) {
    games_->BeginReset();
    gameRows_ = std::move(rows);
    games_->EndReset();
}

void TForm3::SetSeries(std::vector<slatewick::SeriesCount> rows) {
    series_->BeginReset();
    seriesRows_ = std::move(rows);
    series_->EndReset();
}

// The lists' models read rows this window holds: the views go first, while the rows still stand.
TForm3::~TForm3() {
    delete ListView1;
    delete ListView3;
}

void TForm3::SetTeamsFolder(const std::string& folder) { teamsFolder_ = folder; }

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from the task bar is not a new showing: it keeps its lists.
    if (!event->spontaneous()) FormShow();
}

void TForm3::FormShow() {
    SetGames({});
    SetSeries({});
    Edit1->clear();
    Label6->clear();
    ProgressBar1->setValue(0);
    ProgressBar2->setValue(0);
}

// Escape stops a running load at once and otherwise does nothing: it never closes the window.
void TForm3::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Loading == 1) CancelLoading = 1;
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing the window stops a running load rather than letting it go on behind a hidden window.
void TForm3::closeEvent(QCloseEvent* event) {
    if (Loading == 1) CancelLoading = 1;
    QDialog::closeEvent(event);
}

void TForm3::SetCommandsEnabled(bool enabled) {
    Button1->setEnabled(enabled);
    Button3->setEnabled(enabled);
    Button4->setEnabled(enabled);
}

void TForm3::Button1Click() {
    if (Loading == 1) return;
    CancelLoading = 0;
    Loading = 0;
    if (!LoadForm->Pick(this, teamsFolder_, QStringLiteral("Load Schedule File for Editing"), QStringLiteral("*.sch"))) {
        FinishLoading();
        return;
    }
    const std::string file = LoadForm->SelectedFile;
    setWindowTitle(QStringLiteral("Loading ") + PathForDisplay(file) + QStringLiteral("...Press ESC to Cancel"));
    Loading = 1;
    SetCommandsEnabled(false);
    SetGames({});
    // The series of the schedule shown before are not this schedule's: Write To File must not
    // write them under the new name.
    SetSeries({});
    ProgressBar2->setValue(0);
    Label5->setText(kConversionProgress);
    QCoreApplication::processEvents();

    Edit1->setText(PathToQ(slatewick::ShortBaseName(file)));
    Label6->setText(PathForDisplay(slatewick::ShortBaseName(file)));
    if (CancelLoading == 1) {
        StopLoading();
        return;
    }

    // The games gather out of sight and go into the list whole at the end: a list that took them
    // a few at a time would lay out all of its rows again each time.
    std::vector<slatewick::ScheduleGame> loaded;
    const std::string path = slatewick::JoinPath(teamsFolder_, file);
    const slatewick::ScheduleReadResult result = LoadScheduleShowingProgress(
        path, slatewick::GameRule::Converter, &loaded, Label1, ProgressBar1, [this] { return CancelLoading == 0; });
    if (result.stopped) {
        StopLoading();
        return;
    }
    SetGames(std::move(loaded));
    FinishLoading();
    // Silence would leave an empty game list under the name of a file that may hold a season.
    if (!result.opened) Prompts::ShowError(this, PathToQ(result.error));
}

void TForm3::FinishLoading() {
    CancelLoading = 0;
    Loading = 0;
    Label1->setText(QStringLiteral("Progress:"));
    setWindowTitle(kCaption);
    SetCommandsEnabled(true);
}

// A stop keeps the last byte count, the base name and the bar where they were.
void TForm3::StopLoading() {
    Edit1->clear();
    SetGames({});
    setWindowTitle(kCaption);
    CancelLoading = 0;
    Loading = 0;
    SetCommandsEnabled(true);
}

// Counted pair by pair with the same tally as the command line's convert, so both give the same
// series for the same schedule.
void TForm3::Button3Click() {
    SetSeries({});
    ProgressBar2->setValue(2500);
    slatewick::SeriesTally tally;
    for (const slatewick::ScheduleGame& game : gameRows_) tally.Add(game);
    ProgressBar2->setValue(5000);
    std::vector<slatewick::SeriesCount> series = tally.Series();
    ProgressBar2->setValue(7500);
    SetSeries(std::move(series));
    ProgressBar2->setValue(10000);
}

void TForm3::Button4Click() {
    const QString name = Edit1->text();
    const slatewick::WriteTarget target =
        slatewick::CheckWriteTarget(teamsFolder_, PathFromQ(name), ".ser");
    if (!target.refusal.empty()) {
        Prompts::ShowMessage(this, ToQ(target.refusal));
        Label5->setText(kConversionProgress);
        return;
    }
    if (seriesRows_.empty()) {
        Label5->setText(kConversionProgress);
        return;
    }
    // A name a series line cannot carry would read back as another team: nothing is written.
    if (const std::string problem = slatewick::SeriesTeamsProblem(seriesRows_); !problem.empty()) {
        Prompts::ShowMessage(this, ToQ(problem));
        Label5->setText(kConversionProgress);
        return;
    }

    const std::string fileName = PathFromQ(name) + ".ser";  // as CheckWriteTarget names it
    const QString creating = QStringLiteral("Creation Progress:  ");
    int shownPercent = -1;
    const std::vector<std::string> lines = slatewick::ConverterLines(seriesRows_, [&](size_t i, size_t n) {
        const int percent = slatewick::WriteProgressPercent(i, n);
        if (percent != shownPercent) {
            Label5->setText(creating + PathForDisplay(slatewick::WriteProgressText(fileName, i, n)));
            shownPercent = percent;
        }
        ProgressBar2->setValue(static_cast<int>(i * 10000 / n));
    });

    std::string error;
    if (!slatewick::WriteSeriesLines(target.path, lines, &error)) {
        // The label ends as the editors' captions do, not at a percentage that never moves on.
        Label5->setText(creating + PathForDisplay(slatewick::WriteFailedText(fileName)));
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    Label5->setText(QStringLiteral("Conversion Progress:  ") + PathForDisplay(slatewick::WriteDoneText(fileName)));
    Label5->setText(kConversionProgress);
}
