#include "builder/build_form.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeView>
#include <QtConcurrent/QtConcurrentRun>

#include "widgets/form_parts.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "widgets/row_list_model.h"
#include "builder/season_calendar.h"
#include "dialogs/load_form.h"
#include "editing/write_rules.h"
#include "formats/files.h"
#include "formats/parks.h"
#include "formats/roster.h"
#include "report/season_analysis.h"
#include "report/team_figures_model.h"

TBuildForm* BuildForm = nullptr;

namespace {

const QString kCaption = QStringLiteral("Build A Season");

QLineEdit* MakeDateField(QWidget* parent, const char* name, QRect geometry) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    field->setInputMask(QStringLiteral("99/99/99;_"));
    return field;
}

// The date field's text with a blank for every position not typed.
std::string DateText(const QLineEdit* field) {
    return FromQ(field->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')));
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, QRect geometry, int low, int high, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setGeometry(geometry);
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

std::vector<ListColumn<slatewick::ScheduleGame>> GameColumns() {
    return {
        {"Date", false, [](const slatewick::ScheduleGame& g) { return std::string(g.date); }},
        {"Visitor", false, [](const slatewick::ScheduleGame& g) { return std::string(g.visitor); }},
        {"Home", false, [](const slatewick::ScheduleGame& g) { return std::string(g.home); }},
    };
}

}  // namespace

TBuildForm::TBuildForm(QWidget* parent) : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("BuildForm"));
    setWindowTitle(kCaption);
    setFixedSize(720, 540);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    setFont(small);

    LoadButton = ::MakeButton(this, "LoadButton", QStringLiteral("Load .SER"), {8, 8, 75, 25});
    SeriesLabel = MakeLabel(this, "SeriesLabel", QString(), {92, 14});
    SeriesLabel->resize(400, SeriesLabel->height());
    ParksLabel = MakeLabel(this, "ParksLabel", QString(), {500, 14});
    ParksLabel->resize(212, ParksLabel->height());

    MakeLabel(this, "FirstDateLabel", QStringLiteral("First Date"), {8, 44});
    FirstDate = MakeDateField(this, "FirstDate", {8, 60, 70, 21});
    MakeLabel(this, "LastDateLabel", QStringLiteral("Last Date"), {88, 44});
    LastDate = MakeDateField(this, "LastDate", {88, 60, 70, 21});
    MakeLabel(this, "DaysOffLabel", QStringLiteral("Days Off (dates and ranges, comma-separated)"), {168, 44});
    DaysOff = new QLineEdit(this);
    DaysOff->setObjectName(QStringLiteral("DaysOff"));
    DaysOff->setGeometry(168, 60, 330, 21);
    DaysOff->setPlaceholderText(QStringLiteral("07/08/19-07/11/19, 08/12/19"));
    MakeLabel(this, "SeedLabel", QStringLiteral("Seed"), {508, 44});
    SeedSpin = MakeSpin(this, "SeedSpin", {508, 60, 80, 21}, 0, static_cast<int>(slatewick::kMostSeed), 1);
    MakeLabel(this, "StreakLabel", QStringLiteral("Most Days In A Row"), {598, 44});
    StreakSpin = MakeSpin(this, "StreakSpin", {598, 60, 114, 21}, 1, 999, slatewick::kDefaultMaxStreak);

    MakeButton = ::MakeButton(this, "MakeButton", QStringLiteral("Build"),
                              QStringLiteral("Build a season; press again or Escape to stop and keep the best so far"),
                              {8, 92, 75, 25});
    BuildProgress = MakeProgressBar(this, "BuildProgress", {92, 100, 620, 8});
    BuildStatus = MakeLabel(this, "BuildStatus", QString(), {8, 124});
    BuildStatus->setGeometry(8, 124, 704, 30);
    BuildStatus->setWordWrap(true);
    BuildStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    gameList_ = new RowListModel<slatewick::ScheduleGame>(&games_, GameColumns(), this);
    figures_ = new TeamFiguresModel(this, TeamFiguresModel::Titles::Short);
    MakeLabel(this, "ResultLabel", QStringLiteral("Games"), {8, 160});
    ResultList = MakeReportList(this, "ResultList", gameList_, {8, 176, 262, 320}, {70, 85, 85});
    MakeLabel(this, "FigureLabel", QStringLiteral("Figures Of Each Team"), {280, 160});
    FigureTable = new QTableView(this);
    FigureTable->setObjectName(QStringLiteral("FigureTable"));
    FigureTable->setGeometry(280, 176, 432, 320);
    FigureTable->setModel(figures_);
    FigureTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FigureTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FigureTable->verticalHeader()->hide();
    FigureTable->verticalHeader()->setDefaultSectionSize(18);
    FigureTable->horizontalHeader()->setDefaultSectionSize(58);

    MakeLabel(this, "FileNameLabel", QStringLiteral("Filename - 8 chars max NO ext"), {8, 510});
    FileName = new QLineEdit(this);
    FileName->setObjectName(QStringLiteral("FileName"));
    FileName->setGeometry(200, 506, 121, 21);
    FileName->setMaxLength(8);
    WriteButton = ::MakeButton(this, "WriteButton", QStringLiteral("Write To File"), {330, 504, 90, 25});

    connect(LoadButton, &QPushButton::clicked, this, &TBuildForm::LoadButtonClick);
    connect(MakeButton, &QPushButton::clicked, this, &TBuildForm::MakeButtonClick);
    connect(WriteButton, &QPushButton::clicked, this, &TBuildForm::WriteButtonClick);
    connect(&watcher_, &QFutureWatcher<slatewick::BuildResult>::finished, this, &TBuildForm::FinishBuild);
}

TBuildForm::~TBuildForm() { StopBuild(); }

void TBuildForm::SetTeamsFolder(const std::string& folder) {
    teamsFolder_ = folder;
    ShowParks();
}

// The team data folder's parks table, when it is there: travel is counted with it.
void TBuildForm::ShowParks() {
    const bool there = slatewick::PathExists(slatewick::JoinPath(teamsFolder_, slatewick::kParksFileName));
    ParksLabel->setText(there ? QStringLiteral("Parks: ") + QString::fromLatin1(slatewick::kParksFileName)
                              : QStringLiteral("no parks: travel not counted"));
}

const std::vector<slatewick::ScheduleGame>& TBuildForm::ResultRows() const { return games_; }

void TBuildForm::ShowSeason(std::vector<slatewick::ScheduleGame> games, std::vector<slatewick::TeamFigures> figures,
                            const slatewick::SeasonTravel* travel) {
    gameList_->BeginReset();
    games_ = std::move(games);
    gameList_->EndReset();
    written_ = games_.empty();
    if (figures.empty()) {
        figures_->Clear();
    } else {
        figures_->Set(std::move(figures), travel);
    }
}

void TBuildForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from the task bar is not a new showing: it keeps its season.
    if (!event->spontaneous()) FormShow();
}

// A new showing keeps the calendar and the series file, which are often built from again, and
// starts with no season.
void TBuildForm::FormShow() {
    if (Building()) return;
    ShowSeason({}, {});
    BuildProgress->setValue(0);
    BuildStatus->clear();
    if (lines_.empty()) SeriesLabel->setText(QStringLiteral("No series file loaded."));
    ShowParks();
}

// Escape stops a running search and keeps its best season; it never closes the window.
void TBuildForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Building()) stop_ = true;
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closing stops the search rather than leaving it running behind a hidden window.
// A season built and not written is lost with the window: closing asks first.
void TBuildForm::closeEvent(QCloseEvent* event) {
    if (Building()) stop_ = true;
    if (!Building() && !games_.empty() && !written_ &&
        !Prompts::AskWarning(this, QStringLiteral("The season built has not been written to a file. Close and lose it?"))) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TBuildForm::SetCommandsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{LoadButton, FirstDate, LastDate, DaysOff, SeedSpin, StreakSpin,
                                                      WriteButton, FileName}) {
        w->setEnabled(enabled);
    }
}

void TBuildForm::LoadButtonClick() {
    if (Building()) return;
    if (!LoadForm->Pick(this, teamsFolder_, QStringLiteral("Load Series File to Build From"), QStringLiteral("*.ser"))) {
        return;
    }
    const std::string file = LoadForm->SelectedFile;
    const std::string path = slatewick::JoinPath(teamsFolder_, file);
    std::vector<slatewick::SeriesEntry> lines;
    std::string error;
    if (!slatewick::ReadSeriesFile(path, &lines, &error)) {
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    if (lines.empty()) {
        Prompts::ShowMessage(this, PathForDisplay(file) + QStringLiteral(" holds no series to build a season from."));
        return;
    }
    lines_ = std::move(lines);
    FileName->setText(PathToQ(slatewick::ShortBaseName(file)));
    SeriesLabel->setText(PathForDisplay(file) + QStringLiteral(": ") + QString::number(lines_.size()) +
                         (lines_.size() == 1 ? QStringLiteral(" line") : QStringLiteral(" lines")));
}

void TBuildForm::MakeButtonClick() {
    if (Building()) {
        stop_ = true;  // the second press: stop and keep the best so far
        return;
    }
    StartBuild();
}

// What a refused build leaves on screen: its reason, and no season of an earlier build beside it.
void TBuildForm::Refuse(const QString& text) {
    ShowSeason({}, {});
    BuildProgress->setValue(0);
    BuildStatus->clear();
    Prompts::ShowMessage(this, text);
}

void TBuildForm::StartBuild() {
    if (!games_.empty() && !written_ &&
        !Prompts::AskWarning(this, QStringLiteral("The season built has not been written to a file. Build another and lose it?"))) {
        return;
    }
    if (lines_.empty()) {
        Prompts::ShowMessage(this, QStringLiteral("Load a series file to build a season from."));
        return;
    }
    slatewick::BuildRequest request;
    request.lines = lines_;
    request.firstDate = DateText(FirstDate);
    request.lastDate = DateText(LastDate);
    std::string error;
    const auto off = slatewick::ParseDaysOff(FromQ(DaysOff->text()), &error);
    if (!off) {
        Refuse(QStringLiteral("Days Off: ") + ToQ(error) + QStringLiteral("."));
        return;
    }
    request.daysOff = *off;
    request.seed = static_cast<uint64_t>(SeedSpin->value());
    ShowParks();
    const std::string parksPath = slatewick::JoinPath(teamsFolder_, slatewick::kParksFileName);
    if (slatewick::PathExists(parksPath)) {
        slatewick::ParksRead parks = slatewick::ReadParksFile(parksPath, &error);
        if (!error.empty() || !parks.errors.empty()) {
            QString text = QStringLiteral("The parks table cannot be read, so travel cannot be counted:\n");
            if (!error.empty()) text += QStringLiteral("\n") + PathToQ(error);
            for (size_t i = 0; i < parks.errors.size() && i < slatewick::kMostProblemsSaid; ++i) {
                text += QStringLiteral("\n") + QString::fromLatin1(slatewick::kParksFileName) + QStringLiteral(": ") +
                        ToQ(parks.errors[i]);
            }
            Refuse(text);
            return;
        }
        request.parks = std::move(parks.table);
    }
    request.maxStreak = StreakSpin->value();
    auto builder = std::make_shared<slatewick::SeasonBuilder>(request);
    if (!builder->problems().empty()) {
        QString text = QStringLiteral("This series list cannot be scheduled in this calendar:\n");
        for (const std::string& p : builder->problems()) text += QStringLiteral("\n") + ToQ(p);
        Refuse(text);
        return;
    }

    ShowSeason({}, {});
    BuildProgress->setValue(0);
    BuildStatus->setText(QStringLiteral("Placing the series..."));
    SetCommandsEnabled(false);
    MakeButton->setText(QStringLiteral("Stop"));
    setWindowTitle(kCaption + QStringLiteral(" - Building...Press ESC to Stop"));
    stop_ = false;
    building_ = true;

    const slatewick::BuildLimits limits = slatewick::StandardLimits(TimeLimit);
    // The window outlives the search (its destructor waits for it), so the reports may name it.
    watcher_.setFuture(QtConcurrent::run([this, builder, limits, request]() {
        return slatewick::RunBuild(*builder, request, limits, &stop_, [this](const slatewick::BuildProgressView& p) {
            QMetaObject::invokeMethod(this, [this, p]() { ShowProgress(p); }, Qt::QueuedConnection);
        });
    }));
}

void TBuildForm::ShowProgress(const slatewick::BuildProgressView& p) {
    if (!Building()) return;
    BuildProgress->setValue(TimeLimit > 0 ? static_cast<int>(std::min(1.0, p.seconds / TimeLimit) * 10000) : 0);
    if (!p.valid) {
        BuildStatus->setText(QStringLiteral("Placing the series... no season keeps every rule yet."));
    } else if (!p.figures.empty()) {
        BuildStatus->setText(QStringLiteral("Best so far: ") + ToQ(p.figures) + QStringLiteral("."));
    }
}

// Waits for the search, which a stop ends within milliseconds.
void TBuildForm::StopBuild() {
    if (!building_) return;
    stop_ = true;
    watcher_.waitForFinished();
}

void TBuildForm::FinishBuild() {
    building_ = false;
    slatewick::BuildResult result = watcher_.result();
    SetCommandsEnabled(true);
    MakeButton->setText(QStringLiteral("Build"));
    setWindowTitle(kCaption);
    // A stopped search leaves the bar where the stop found it.
    if (!result.stopped) BuildProgress->setValue(10000);
    if (!result.keep) {
        BuildStatus->setText(ToQ(result.refusal) + QStringLiteral("; build again to search longer."));
    } else {
        std::vector<slatewick::TeamFigures> rows = std::move(result.teams);
        BuildStatus->setText(QString::number(result.games.size()) + QStringLiteral(" games: ") + ToQ(result.figures) +
                             (result.travelFigures.empty() ? QString() : QStringLiteral("; ") + ToQ(result.travelFigures)) +
                             QStringLiteral(". ") + ToQ(result.verdict) + QStringLiteral("."));
        // With travel counted, the table shows each team's travel beside its other figures.
        ShowSeason(std::move(result.games), std::move(rows), result.travelFigures.empty() ? nullptr : &result.travel);
    }
    emit BuildFinished();
}

void TBuildForm::WriteButtonClick() {
    if (Building()) return;
    const QString name = FileName->text();
    const slatewick::WriteTarget target = slatewick::CheckWriteTarget(teamsFolder_, PathFromQ(name), ".sch");
    if (!target.refusal.empty()) {
        Prompts::ShowMessage(this, ToQ(target.refusal));
        return;
    }
    if (games_.empty()) {
        Prompts::ShowMessage(this, QStringLiteral("Build a season first: there is nothing to write."));
        return;
    }
    const std::string& path = target.path;
    if (slatewick::PathExists(path) &&
        !Prompts::AskWarning(this, name + QStringLiteral(".sch already exists. Replace it?"))) {
        return;
    }
    std::string error;
    if (!slatewick::WriteScheduleFile(path, games_, &error)) {
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    written_ = true;
    BuildStatus->setText(QStringLiteral("Written to ") + name + QStringLiteral(".sch; the schedule editor can load it."));
}
