/*
 * Runs the window that builds a season from a series file, a calendar and a table of wishes. The
 * fields are gathered into a BuildRequest, a SeasonBuilder checks it, and a worker thread then
 * searches while this thread shows the progress. Reports and the result come back through the
 * event loop, and the window ends a search early by setting stop_. building_ is set before the
 * search starts and cleared when its result is taken; the commands that change the input do
 * nothing in between. games_ and written_ tell whether a season on screen would be lost, which
 * decides when the user is asked.
 */
#include "builder/build_form.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <tuple>

#include "widgets/form_parts.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "widgets/row_list_model.h"
#include "widgets/save_choice.h"
#include "builder/season_calendar.h"
#include "dialogs/load_form.h"
#include "editing/write_rules.h"
#include "formats/calendar_date.h"
#include "formats/files.h"
#include "formats/parks.h"
#include "formats/roster.h"
#include "formats/text.h"
#include "report/season_analysis.h"
#include "report/team_figures_model.h"

TBuildForm* BuildForm = nullptr;

namespace {

// StartBuild adds its note on stopping to this title, and FinishBuild puts the plain title back.
const QString kCaption = QStringLiteral("Build A Season");
constexpr int kFormWidth = 720;
constexpr int kStatusTop = 294;     // the status line's top; what lies under it moves with its height
constexpr int kResultsHeight = 426;  // the games, the figures, the checks and the file name under it

// The mask takes digits only and shows '_' for each position still open; the slashes are always
// there. DateText relies on that '_' to find the open positions.
QLineEdit* MakeDateField(QWidget* parent, const char* name, QRect geometry) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    field->setInputMask(QStringLiteral("99/99/99;_"));
    return field;
}

// The date field's text with a blank for every position not typed.
std::string DateText(const QLineEdit* field) {
    // displayText keeps the open positions, where text() would drop them and shift the digits. A
    // field with only the month typed, "07/__/__", comes out as "07/  /  ", still eight
    // characters.
    return FromQ(field->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')));
}

// The range is set before the value, because a new spin box runs from 0 to 99 and would cut a
// larger value to 99.
QSpinBox* MakeSpin(QWidget* parent, const char* name, QRect geometry, int low, int high, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setGeometry(geometry);
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

// The columns read the rows of games_ directly through the list model, and their order is matched
// by the three widths given to ResultList.
std::vector<ListColumn<slatewick::ScheduleGame>> GameColumns() {
    return {
        {"Date", false, [](const slatewick::ScheduleGame& g) { return std::string(g.date); }},
        {"Visitor", false, [](const slatewick::ScheduleGame& g) { return std::string(g.visitor); }},
        {"Home", false, [](const slatewick::ScheduleGame& g) { return std::string(g.home); }},
    };
}

}  // namespace

// Builds the controls from top to bottom, then connects them, and sizes the window last.
TBuildForm::TBuildForm(QWidget* parent) : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("BuildForm"));
    setWindowTitle(kCaption);
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    setFont(small);

    // The leading :: is needed because the class has a member named MakeButton, the Build button,
    // which hides the helper function of that name.
    OpenLeagueButton = ::MakeButton(this, "OpenLeagueButton", QStringLiteral("Open League"),
                                    QStringLiteral("Fill the window from a league file"), {8, 8, 85, 25});
    SaveLeagueButton = ::MakeButton(this, "SaveLeagueButton", QStringLiteral("Save League"),
                                    QStringLiteral("Write the window's settings and wishes to a league file"), {98, 8, 85, 25});
    LoadButton = ::MakeButton(this, "LoadButton", QStringLiteral("Load .SER"), {188, 8, 75, 25});
    SeriesLabel = MakeLabel(this, "SeriesLabel", QString(), {272, 14});
    // MakeLabel sizes a label to its text, which is still empty here, and a later setText does not
    // widen it. The label is therefore given its room now: from 272 to 502, short of ParksLabel at
    // 510.
    SeriesLabel->resize(230, SeriesLabel->height());
    ParksLabel = MakeLabel(this, "ParksLabel", QString(), {510, 14});
    ParksLabel->resize(202, ParksLabel->height());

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

    MakeLabel(this, "WishLabel", QStringLiteral("Wishes (dates and ranges as for Days Off; a fixed series is VISITOR@HOME)"),
              {8, 92});
    WishTable = new QTableWidget(0, 4, this);
    WishTable->setObjectName(QStringLiteral("WishTable"));
    WishTable->setGeometry(8, 108, 480, 110);
    WishTable->setHorizontalHeaderLabels({QStringLiteral("Wish"), QStringLiteral("Team"), QStringLiteral("Dates"),
                                          QStringLiteral("Games")});
    WishTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    WishTable->setSelectionMode(QAbstractItemView::SingleSelection);
    WishTable->verticalHeader()->hide();
    WishTable->verticalHeader()->setDefaultSectionSize(20);
    // The widths add up to 460 of the table's 480 pixels, which leaves 20 for the frame and a
    // scroll bar.
    for (const auto& [column, width] : {std::pair{0, 122}, std::pair{1, 100}, std::pair{2, 190}, std::pair{3, 48}}) {
        WishTable->setColumnWidth(column, width);
    }
    AddWishButton = ::MakeButton(this, "AddWishButton", QStringLiteral("Add Wish"), {496, 108, 80, 25});
    RemoveWishButton = ::MakeButton(this, "RemoveWishButton", QStringLiteral("Remove Wish"), {496, 138, 80, 25});
    MakeLabel(this, "WeekendLabel", QStringLiteral("Weekend Balance"), {588, 92});
    // The starting values of this box and of the doubleheader box come from a default
    // LeagueWishes, so an untouched window asks for the same as a league file's defaults.
    WeekendSpin = MakeSpin(this, "WeekendSpin", {588, 108, 124, 21}, 0, 999, slatewick::LeagueWishes{}.weekendBalance);
    WeekendSpin->setToolTip(QStringLiteral("Home and away games on Fridays to Sundays differ by at most this many for every team"));
    MakeLabel(this, "DoubleheaderLabel", QStringLiteral("Doubleheaders A Team"), {588, 136});
    DoubleheaderSpin = MakeSpin(this, "DoubleheaderSpin", {588, 152, 124, 21}, 0, 999, slatewick::LeagueWishes{}.doubleheaders);

    KeepBox = new QCheckBox(QStringLiteral("Keep the games of"), this);
    KeepBox->setObjectName(QStringLiteral("KeepBox"));
    KeepBox->setGeometry(8, 228, 132, 21);
    KeepButton = ::MakeButton(this, "KeepButton", QStringLiteral("Schedule..."),
                              QStringLiteral("Pick the schedule whose first part is kept"), {142, 226, 75, 25});
    KeepLabel = MakeLabel(this, "KeepLabel", QStringLiteral("no schedule picked"), {224, 232});
    KeepLabel->resize(140, KeepLabel->height());
    MakeLabel(this, "KeepDateLabel", QStringLiteral("up to and including"), {370, 232});
    KeepDate = MakeDateField(this, "KeepDate", {490, 228, 70, 21});
    MakeLabel(this, "KeepNote", QStringLiteral("and build the rest after it"), {568, 232});

    MakeButton = ::MakeButton(this, "MakeButton", QStringLiteral("Build"),
                              QStringLiteral("Build a season; press again or Escape to stop and keep the best so far"),
                              {8, 262, 75, 25});
    BuildProgress = MakeProgressBar(this, "BuildProgress", {92, 270, 620, 8});
    BuildStatus = MakeLabel(this, "BuildStatus", QString(), {8, kStatusTop});
    BuildStatus->setWordWrap(true);
    BuildStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Everything under the status line, moved down as the status needs more lines.
    results_ = new QWidget(this);
    results_->setObjectName(QStringLiteral("BuildResults"));
    // Places of the controls below are counted from the top of results_, not of the window, so
    // SetStatus can move them all by moving one widget.
    QWidget* const below = results_;

    // The model holds a pointer to games_ rather than a copy. Any change to games_ has to be made
    // between BeginReset and EndReset, as ShowSeason does, or the view would go on using rows that
    // are gone.
    gameList_ = new RowListModel<slatewick::ScheduleGame>(&games_, GameColumns(), this);
    figures_ = new TeamFiguresModel(this, TeamFiguresModel::Titles::Short);
    MakeLabel(below, "ResultLabel", QStringLiteral("Games"), {8, 0});
    ResultList = MakeReportList(below, "ResultList", gameList_, {8, 16, 262, 200}, {70, 85, 85});
    MakeLabel(below, "FigureLabel", QStringLiteral("Figures Of Each Team"), {280, 0});
    FigureTable = new QTableView(below);
    FigureTable->setObjectName(QStringLiteral("FigureTable"));
    FigureTable->setGeometry(280, 16, 432, 200);
    FigureTable->setModel(figures_);
    FigureTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FigureTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FigureTable->verticalHeader()->hide();
    FigureTable->verticalHeader()->setDefaultSectionSize(18);
    FigureTable->horizontalHeader()->setDefaultSectionSize(58);

    MakeLabel(below, "CheckLabel", QStringLiteral("Aims And Wishes Of The Season Built"), {8, 224});
    CheckTable = new QTableWidget(0, 2, below);
    CheckTable->setObjectName(QStringLiteral("CheckTable"));
    CheckTable->setGeometry(8, 240, 704, 140);
    CheckTable->setHorizontalHeaderLabels({QStringLiteral("Met"), QStringLiteral("Aim or wish")});
    CheckTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    CheckTable->verticalHeader()->hide();
    CheckTable->verticalHeader()->setDefaultSectionSize(18);
    CheckTable->setColumnWidth(0, 50);
    CheckTable->horizontalHeader()->setStretchLastSection(true);

    MakeLabel(below, "FileNameLabel", QStringLiteral("Filename - 8 chars max NO ext"), {8, 396});
    FileName = new QLineEdit(below);
    FileName->setObjectName(QStringLiteral("FileName"));
    FileName->setGeometry(200, 392, 121, 21);
    // The limit matches the caption above and the length of the name that LoadSeries suggests.
    FileName->setMaxLength(8);
    WriteButton = ::MakeButton(below, "WriteButton", QStringLiteral("Write To File"), {330, 390, 90, 25});

    connect(OpenLeagueButton, &QPushButton::clicked, this, &TBuildForm::OpenLeagueButtonClick);
    connect(SaveLeagueButton, &QPushButton::clicked, this, &TBuildForm::SaveLeagueButtonClick);
    connect(AddWishButton, &QPushButton::clicked, this, &TBuildForm::AddWishButtonClick);
    connect(RemoveWishButton, &QPushButton::clicked, this, &TBuildForm::RemoveWishButtonClick);
    connect(KeepButton, &QPushButton::clicked, this, &TBuildForm::KeepButtonClick);
    connect(LoadButton, &QPushButton::clicked, this, &TBuildForm::LoadButtonClick);
    connect(MakeButton, &QPushButton::clicked, this, &TBuildForm::MakeButtonClick);
    connect(WriteButton, &QPushButton::clicked, this, &TBuildForm::WriteButtonClick);
    // Connected here, long before StartBuild hands over a future, so that even a search that ends
    // at once has its finished signal heard.
    connect(&watcher_, &QFutureWatcher<slatewick::BuildResult>::finished, this, &TBuildForm::FinishBuild);
    // Needs both BuildStatus and results_, so it comes after they are made. It also gives the
    // window its first size.
    SetStatus(QString());
}

// The search uses stop_ and calls back through this, so the members must not be destroyed before
// it has ended.
TBuildForm::~TBuildForm() { StopBuild(); }

// The status line takes the lines its text needs, three at least, so that the window keeps its
// size while a search's figures come and go; what lies under it moves down and the window grows.
void TBuildForm::SetStatus(const QString& text) {
    BuildStatus->setText(text);
    // Eight pixels are left free on each side: 720 - 16 = 704, the width of the check table too.
    const int width = kFormWidth - 16;
    const int height = std::max(3 * BuildStatus->fontMetrics().lineSpacing(), BuildStatus->heightForWidth(width));
    BuildStatus->setGeometry(8, kStatusTop, width, height);
    // With a line spacing of 14 pixels and a short text, the height is 3 * 14 = 42, so the results
    // start at 294 + 42 + 6 = 342 and the window is 342 + 426 = 768 pixels high. A text of five
    // lines moves both down by 28.
    const int top = kStatusTop + height + 6;
    results_->setGeometry(0, top, kFormWidth, kResultsHeight);
    setFixedSize(kFormWidth, top + kResultsHeight);
}

// Called once when the windows are created and again whenever the user chooses another folder. The
// series file and the kept schedule are held as full paths, so they stay as picked; the parks
// table may change, since its default place is in this folder.
void TBuildForm::SetTeamsFolder(const std::string& folder) {
    teamsFolder_ = folder;
    ShowParks();
}

// The parks table travel is counted with: a league file's, or else the team data folder's.
std::string TBuildForm::ParksPath() const {
    return parksPath_.empty() ? slatewick::JoinPath(teamsFolder_, slatewick::kParksFileName) : parksPath_;
}

// Looks only at whether the table exists. Its contents are read in StartBuild, so a table with
// errors is still named here and is refused when a build is asked for.
void TBuildForm::ShowParks() {
    const std::string path = ParksPath();
    const bool there = slatewick::PathExists(path);
    // The part after the last slash is the file name. Without a slash rfind gives npos, and npos +
    // 1 wraps to 0, so the whole path is shown.
    ParksLabel->setText(there ? QStringLiteral("Parks: ") + PathForDisplay(path.substr(path.rfind('/') + 1))
                              : QStringLiteral("no parks: travel not counted"));
}

// The order must follow the values of WishKind: AddWish uses the kind as the index in the box, and
// TableWishes reads the index back as the kind. Moving an entry here alone would turn one wish
// into another.
QStringList TBuildForm::WishKinds() {
    return {QStringLiteral("Park closed"), QStringLiteral("Team away"), QStringLiteral("Fixed series"),
            QStringLiteral("Everyone plays")};
}

// Adds one row at the end. The kind is a combo box set as a cell widget, so it has to be read
// through cellWidget; the other three cells are ordinary text items.
void TBuildForm::AddWish(WishKind kind, const QString& team, const QString& dates, const QString& games) {
    const int row = WishTable->rowCount();
    WishTable->insertRow(row);
    auto* kinds = new QComboBox(WishTable);
    kinds->setObjectName(QStringLiteral("WishKind"));
    kinds->addItems(WishKinds());
    kinds->setCurrentIndex(kind);
    WishTable->setCellWidget(row, 0, kinds);
    WishTable->setItem(row, 1, new QTableWidgetItem(team));
    WishTable->setItem(row, 2, new QTableWidgetItem(dates));
    WishTable->setItem(row, 3, new QTableWidgetItem(games));
}

void TBuildForm::AddWishButtonClick() {
    // The button is disabled during a search, and the check keeps the same rule for a direct call
    // of the slot.
    if (Building()) return;
    AddWish(ParkClosed);
    const int row = WishTable->rowCount() - 1;
    WishTable->setCurrentCell(row, 1);
    // Opens the team cell for typing at once, since a new row starts as a park wish and that needs
    // a team.
    WishTable->editItem(WishTable->item(row, 1));
}

void TBuildForm::RemoveWishButtonClick() {
    if (Building()) return;
    const int row = WishTable->currentRow();
    // currentRow is -1 when no cell is current, and then nothing is removed.
    if (row >= 0) WishTable->removeRow(row);
}

// Reads the table row by row and stops at the first row with a problem. The caller then gets no
// wishes at all, only the text in error, so a build or a league file never rests on half a table.
std::optional<slatewick::LeagueWishes> TBuildForm::TableWishes(QString* error) const {
    slatewick::LeagueWishes wishes;
    wishes.weekendBalance = WeekendSpin->value();
    wishes.doubleheaders = DoubleheaderSpin->value();
    for (int row = 0; row < WishTable->rowCount(); ++row) {
        const auto* kinds = qobject_cast<const QComboBox*>(WishTable->cellWidget(row, 0));
        const int kind = kinds ? kinds->currentIndex() : ParkClosed;
        auto cell = [this, row](int column) {
            const QTableWidgetItem* item = WishTable->item(row, column);
            // A cell may have no item, and then it counts as empty. Blanks around the text are cut
            // off, so a cell of blanks is empty too.
            return item ? FromQ(item->text().trimmed()) : std::string();
        };
        std::string problem;
        // A cell the kind has no use for is refused rather than dropped without a word.
        if (kind == EveryonePlays && !cell(1).empty()) {
            problem = "every team plays on these dates: leave the team blank, not '" + cell(1) + "'";
        } else if (kind != Fixed && !cell(3).empty()) {
            // The team rule for "Everyone plays" is tested first, so a row of that kind with both
            // a team and a number of games reports the team.
            problem = "only a fixed series has a number of games: leave the games blank, not '" + cell(3) + "'";
        } else if (kind == ParkClosed || kind == TeamAway) {
            // Both kinds have the same form, a team and its dates; the flag tells the reader which
            // of them it is, and the same test picks the list that the wish joins.
            auto wish = slatewick::ReadTeamDates(cell(1), cell(2), kind == ParkClosed, &problem);
            if (wish) (kind == ParkClosed ? wishes.parkClosed : wishes.teamAway).push_back(std::move(*wish));
        } else if (kind == Fixed) {
            // The team cell holds the pair and the date cell its date, so the cells are passed in
            // the order 1, 3, 2.
            auto wish = slatewick::ReadFixedSeries(cell(1), cell(3), cell(2), &problem);
            if (wish) wishes.fixedSeries.push_back(*wish);
        } else {
            const auto dates = slatewick::ParseDaysOff(cell(2), &problem, slatewick::kEveryonePlaysDates);
            // An empty list of dates parses without a problem, as it must for Days Off, but a wish
            // without a date says nothing and is refused.
            if (dates && dates->empty()) problem = "name a date or a range";
            // Dates of several such rows are gathered into one list; the rows themselves are not
            // remembered.
            if (dates) wishes.everyonePlays.insert(wishes.everyonePlays.end(), dates->begin(), dates->end());
        }
        // Rows are counted from 1 for the reader: a problem in the first row begins "Wish 1 (Park
        // closed): ".
        if (!problem.empty()) {
            *error = QStringLiteral("Wish %1 (%2): ").arg(row + 1).arg(WishKinds().value(kind)) + ToQ(problem) +
                     QStringLiteral(".");
            return std::nullopt;
        }
    }
    return wishes;
}

// Replaces the whole table, row by row in the order of the kinds. The texts are written in the
// form TableWishes reads, so wishes shown here can be read back.
void TBuildForm::ShowWishes(const slatewick::LeagueWishes& wishes) {
    WishTable->setRowCount(0);
    for (const slatewick::TeamDates& w : wishes.parkClosed) {
        AddWish(ParkClosed, ToQ(w.team), ToQ(slatewick::DatesText(w.dates)));
    }
    for (const slatewick::TeamDates& w : wishes.teamAway) AddWish(TeamAway, ToQ(w.team), ToQ(slatewick::DatesText(w.dates)));
    for (const slatewick::FixedSeries& f : wishes.fixedSeries) {
        // A series of 3 games of EAST at WEST becomes the cells "EAST@WEST", its date and "3".
        AddWish(Fixed, ToQ(f.visitor + "@" + f.home), ToQ(slatewick::CalendarDateText(f.date)), QString::number(f.games));
    }
    // All these dates share one row, so two rows typed separately come back as one after a league
    // file is saved and opened.
    if (!wishes.everyonePlays.empty()) AddWish(EveryonePlays, QString(), ToQ(slatewick::DatesText(wishes.everyonePlays)));
    WeekendSpin->setValue(wishes.weekendBalance);
    DoubleheaderSpin->setValue(wishes.doubleheaders);
}

void TBuildForm::ShowChecks(const std::vector<slatewick::WishCheck>& checks) {
    CheckTable->setRowCount(0);
    for (const slatewick::WishCheck& c : checks) {
        const int row = CheckTable->rowCount();
        CheckTable->insertRow(row);
        CheckTable->setItem(row, 0, new QTableWidgetItem(c.met ? QStringLiteral("yes") : QStringLiteral("no")));
        // The detail is added only where the aim was missed. The tool tip repeats the line,
        // because a long one may be cut off at the table's edge.
        auto* text = new QTableWidgetItem(ToQ(c.met ? c.wish : c.wish + ": " + c.detail));
        text->setToolTip(text->text());
        CheckTable->setItem(row, 1, text);
    }
}

// A league file fills the window: the series file it names (beside it), the calendar, the
// settings and the wishes. A file that cannot be read, or names a series file that cannot be,
// changes nothing.
void TBuildForm::OpenLeagueButtonClick() {
    if (Building()) return;
    const auto chosen = Prompts::ChooseOpenFile(this, QStringLiteral("Open League File"),
                                                QStringLiteral("League files (*.toml);;All files (*)"));
    if (!chosen) return;
    const std::string path = ExactChosenPath(*chosen);
    std::string error;
    const auto league = slatewick::ReadLeagueFile(path, &error);
    if (!league) {
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    std::optional<std::string> series, parks;
    // A league that names no series file leaves series unset, and the list already loaded stays.
    // The assignment inside the test runs only for a name that is not empty.
    if (!league->series.empty() && !(series = slatewick::LeaguePath(path, league->series, &error))) {
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    if (!league->parks.empty() && !(parks = slatewick::LeaguePath(path, league->parks, &error))) {
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    // LoadSeries is the first step that changes the window and the last that can fail, so it comes
    // after both paths are resolved. Everything below it just fills in values.
    if (series && !LoadSeries(*series, PathForDisplay(league->series))) return;
    // A league without a parks table clears the path of an earlier league, and ParksPath falls
    // back to the team data folder.
    parksPath_ = parks.value_or(std::string());
    // Kept whole as the starting point for SaveLeagueButtonClick, which overwrites the fields that
    // the window shows.
    league_ = *league;
    // A date, seed, streak or time limit that the file does not give leaves the window's value
    // alone. Days off and wishes are always replaced, if need be by none.
    if (league->firstDate) FirstDate->setText(ToQ(slatewick::CalendarDateText(*league->firstDate)));
    if (league->lastDate) LastDate->setText(ToQ(slatewick::CalendarDateText(*league->lastDate)));
    DaysOff->setText(ToQ(slatewick::DatesText(league->daysOff)));
    // The limit is applied to the 64-bit number before the cast: a seed of 5000000000 would not
    // fit an int and becomes kMostSeed instead.
    if (league->seed) SeedSpin->setValue(static_cast<int>(std::min<uint64_t>(*league->seed, slatewick::kMostSeed)));
    if (league->maxStreak) StreakSpin->setValue(*league->maxStreak);
    if (league->timeLimit) TimeLimit = *league->timeLimit;
    ShowWishes(league->wishes);
    ShowParks();
}

// The window's settings and wishes as a league file; the files it names relative to its folder.
void TBuildForm::SaveLeagueButtonClick() {
    if (Building()) return;
    QString problem;
    // Wishes, days off and dates are all checked before the file dialog opens, so nobody picks a
    // name for settings that are then refused.
    const auto wishes = TableWishes(&problem);
    if (!wishes) {
        Prompts::ShowMessage(this, problem);
        return;
    }
    std::string error;
    const auto off = slatewick::ParseDaysOff(FromQ(DaysOff->text()), &error);
    if (!off) {
        Prompts::ShowMessage(this, QStringLiteral("Days Off: ") + ToQ(error) + QStringLiteral("."));
        return;
    }
    // A date left blank is not given; one typed that is no date is said, not left out unseen.
    std::optional<int32_t> first, last;
    // The tuples hold pointers to first and last, so writing through day fills those variables.
    for (auto [field, day, name] : {std::tuple{FirstDate, &first, "First Date"}, std::tuple{LastDate, &last, "Last Date"}}) {
        const std::string text = DateText(field);
        // A field left alone holds blanks and slashes without a digit and is skipped. One with a
        // single digit typed goes on to the check and must be a full date.
        if (text.find_first_of("0123456789") == std::string::npos) continue;
        *day = slatewick::CalendarDay(text);
        if (!*day) {
            Prompts::ShowMessage(this, QString::fromLatin1(name) + QStringLiteral(": ") + ToQ(slatewick::NotADate(text)) +
                                           QStringLiteral("."));
            return;
        }
    }
    // Equal dates pass: a season of one day is a valid calendar here. The test needs both dates,
    // since either may be left blank.
    if (first && last && *last < *first) {
        Prompts::ShowMessage(this, QStringLiteral("Last Date: %1 comes before the First Date, %2.")
                                       .arg(ToQ(slatewick::CalendarDateText(*last)), ToQ(slatewick::CalendarDateText(*first))));
        return;
    }
    const auto choice = ChooseSaveTarget(this, QStringLiteral("Save League File"), {{"League files", "toml"}});
    if (!choice) return;
    const std::string& path = choice->path;
    slatewick::League league = league_;
    // The path is worked out from the chosen league file, so it can be done only after the dialog
    // has returned.
    league.series = seriesPath_.empty() ? std::string() : slatewick::PathInLeague(path, seriesPath_);
    league.parks = parksPath_.empty() ? std::string() : slatewick::PathInLeague(path, parksPath_);
    league.firstDate = first;
    league.lastDate = last;
    league.daysOff = *off;
    league.seed = static_cast<uint64_t>(SeedSpin->value());
    league.maxStreak = StreakSpin->value();
    league.timeLimit = TimeLimit;
    league.wishes = *wishes;
    if (!slatewick::WriteLeagueFile(path, league, &error)) {
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    // Taken over only after the write succeeded; a failed one leaves the earlier league as the
    // base for the next save.
    league_ = league;
}

// The schedule whose first part is kept, picked in the team data folder.
void TBuildForm::KeepButtonClick() {
    if (Building()) return;
    // When nothing is picked, the earlier choice and the state of the Keep box stay as they are.
    if (!LoadForm->Pick(this, teamsFolder_, QStringLiteral("Schedule To Keep"), QStringLiteral("*.sch"))) return;
    keepPath_ = slatewick::JoinPath(teamsFolder_, LoadForm->SelectedFile);
    KeepLabel->setText(PathForDisplay(LoadForm->SelectedFile));
    // Picking a schedule shows that it is wanted, so the box is ticked for the user. StartBuild
    // ignores the path while the box is clear.
    KeepBox->setChecked(true);
}

const std::vector<slatewick::ScheduleGame>& TBuildForm::ResultRows() const { return games_; }

void TBuildForm::ShowSeason(std::vector<slatewick::ScheduleGame> games, std::vector<slatewick::TeamFigures> figures,
                            const slatewick::SeasonTravel* travel) {
    // The swap of the rows stands between the two reset calls because the model reads games_
    // itself.
    gameList_->BeginReset();
    games_ = std::move(games);
    gameList_->EndReset();
    // A new season starts as not written. An empty one counts as written, so that clearing the
    // table never leads to a question about losing it.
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
    // Closing asks a search to stop but does not wait for it, so the window can be shown again
    // while it is still ending. FinishBuild then fills the window.
    if (Building()) return;
    ShowSeason({}, {});
    ShowChecks({});
    BuildProgress->setValue(0);
    SetStatus(QString());
    // A loaded list keeps its label, as its lines are still there to build from.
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
    // No question is asked while a search runs: StartBuild cleared the last season before starting
    // it, so no finished one is on screen.
    if (!Building() && !games_.empty() && !written_ &&
        !Prompts::AskWarning(this, QStringLiteral("The season built has not been written to a file. Close and lose it?"))) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TBuildForm::SetCommandsEnabled(bool enabled) {
    // The Build button is left out on purpose, because it serves as the Stop button while the
    // others are disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{
             OpenLeagueButton, SaveLeagueButton, LoadButton, FirstDate, LastDate, DaysOff, SeedSpin, StreakSpin, WishTable,
             AddWishButton, RemoveWishButton, WeekendSpin, DoubleheaderSpin, KeepBox, KeepButton, KeepDate, WriteButton,
             FileName}) {
        w->setEnabled(enabled);
    }
}

void TBuildForm::LoadButtonClick() {
    if (Building()) return;
    if (!LoadForm->Pick(this, teamsFolder_, QStringLiteral("Load Series File to Build From"), QStringLiteral("*.ser"))) {
        return;
    }
    const std::string file = LoadForm->SelectedFile;
    LoadSeries(slatewick::JoinPath(teamsFolder_, file), PathForDisplay(file));
}

// Shared by Load .SER and Open League. The file is read into a local list first, so a file that
// cannot be read or holds no lines leaves the earlier series, its path and its label in place.
bool TBuildForm::LoadSeries(const std::string& path, const QString& shown) {
    std::vector<slatewick::SeriesEntry> lines;
    std::string error;
    if (!slatewick::ReadSeriesFile(path, &lines, &error)) {
        Prompts::ShowError(this, PathToQ(error));
        return false;
    }
    if (lines.empty()) {
        Prompts::ShowMessage(this, shown + QStringLiteral(" holds no series to build a season from."));
        return false;
    }
    lines_ = std::move(lines);
    seriesPath_ = path;
    // Suggests a name for the season: the last four bytes, the extension, are cut off and at most
    // eight are kept. "season2019.ser" gives "season20", and "east.ser" gives "east".
    FileName->setText(PathToQ(slatewick::ShortBaseName(path.substr(path.rfind('/') + 1))));
    SeriesLabel->setText(shown + QStringLiteral(": ") + QString::number(lines_.size()) +
                         (lines_.size() == 1 ? QStringLiteral(" line") : QStringLiteral(" lines")));
    return true;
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
    // Cleared before the message opens, so no older season is seen behind the reason for the
    // refusal.
    ShowSeason({}, {});
    ShowChecks({});
    BuildProgress->setValue(0);
    SetStatus(QString());
    Prompts::ShowMessage(this, text);
}

void TBuildForm::StartBuild() {
    // Asked first, since every way on from here, a refusal included, may clear the season on
    // screen. The missing series file just below is the exception and leaves the window as it is.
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
    // The two dates go on as typed, open positions as blanks; whatever the builder finds wrong
    // with the request comes back in its list of problems.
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
    QString problem;
    const auto wishes = TableWishes(&problem);
    if (!wishes) {
        Refuse(problem);
        return;
    }
    request.wishes = *wishes;
    // With the box clear, keepUntil and kept stay empty, which is how the choice of heading
    // further down knows that no games are kept.
    if (KeepBox->isChecked()) {
        if (keepPath_.empty()) {
            Refuse(QStringLiteral("Pick the schedule to keep, or clear Keep."));
            return;
        }
        request.keepUntil = DateText(KeepDate);
        // Checked before the schedule is read, so a mistyped date is reported rather than a
        // problem with the file.
        if (!slatewick::CalendarDay(request.keepUntil)) {
            Refuse(QStringLiteral("Keep up to: ") + ToQ(slatewick::NotADate(request.keepUntil)) + QStringLiteral("."));
            return;
        }
        if (!slatewick::ReadKeptSchedule(keepPath_, &request.kept, &error)) {
            Refuse(PathToQ(error));
            return;
        }
    }
    // Looks again, because the table may have been added or removed since the label was last set.
    ShowParks();
    const std::string parksPath = ParksPath();
    if (slatewick::PathExists(parksPath)) {
        slatewick::ParksRead parks = slatewick::ReadParksFile(parksPath, &error);
        // error tells of the file as a whole, parks.errors of single problems inside it. Either
        // stops the build, since a season built with half a table would have wrong travel figures;
        // no table at all is allowed and leaves travel out.
        if (!error.empty() || !parks.errors.empty()) {
            QString text = QStringLiteral("The parks table cannot be read, so travel cannot be counted:\n");
            if (!error.empty()) text += QStringLiteral("\n") + PathToQ(error);
            for (const std::string& e : parks.errors) {
                text += QStringLiteral("\n") + PathForDisplay(parksPath.substr(parksPath.rfind('/') + 1)) +
                        QStringLiteral(": ") + ToQ(e);
            }
            if (parks.unsaid > 0) text += QStringLiteral("\n") + ToQ(slatewick::UnsaidProblemsText(parks.unsaid));
            Refuse(text);
            return;
        }
        request.parks = std::move(parks.table);
    }
    request.maxStreak = StreakSpin->value();
    // The builder is made and questioned on this thread, before any search. It is shared because
    // the worker still needs it after this method has returned.
    auto builder = std::make_shared<slatewick::SeasonBuilder>(request);
    if (!builder->problems().empty()) {
        // The heading names what to change: the series list when the wishes were not the cause,
        // the wishes alone when no games are kept, and otherwise the wishes together with the kept
        // games.
        QString text = !builder->wishesRefused()     ? QStringLiteral("This series list cannot be scheduled in this calendar:\n")
                       : request.keepUntil.empty() ? QStringLiteral("These wishes cannot be met in this calendar:\n")
                                                   : QStringLiteral("These wishes and the kept games cannot be met in this calendar:\n");
        for (const std::string& p : builder->problems()) text += QStringLiteral("\n") + ToQ(p);
        Refuse(text);
        return;
    }

    // The old season leaves the screen only now that the search is sure to start.
    ShowSeason({}, {});
    ShowChecks({});
    BuildProgress->setValue(0);
    SetStatus(QStringLiteral("Placing the series..."));
    SetCommandsEnabled(false);
    MakeButton->setText(QStringLiteral("Stop"));
    setWindowTitle(kCaption + QStringLiteral(" - Building...Press ESC to Stop"));
    // Cleared before the worker starts; left set by an earlier stop, it would end the new search
    // at once.
    stop_ = false;
    // Set before the future is handed over, so that progress and Escape find a running search from
    // the first moment.
    building_ = true;

    const slatewick::BuildLimits limits = slatewick::StandardLimits(TimeLimit);
    // The window outlives the search (its destructor waits for it), so the reports may name it.
    watcher_.setFuture(QtConcurrent::run([this, builder, limits, request]() {
        return slatewick::RunBuild(*builder, request, limits, &stop_, [this](const slatewick::BuildProgressView& p) {
            // The report arrives on the worker's thread, where widgets must not be touched. The
            // call is queued to the window's thread, and p is copied because the reference may not
            // last until then.
            QMetaObject::invokeMethod(this, [this, p]() { ShowProgress(p); }, Qt::QueuedConnection);
        });
    }));
}

void TBuildForm::ShowProgress(const slatewick::BuildProgressView& p) {
    // A report still queued when the search ended may arrive after FinishBuild; dropping it keeps
    // the final status on screen.
    if (!Building()) return;
    // After 5 of 20 seconds the bar stands at 5 / 20 * 10000 = 2500. Time beyond the limit is held
    // at 10000, and a limit of zero shows an empty bar instead of dividing by it.
    BuildProgress->setValue(TimeLimit > 0 ? static_cast<int>(std::min(1.0, p.seconds / TimeLimit) * 10000) : 0);
    if (!p.valid) {
        SetStatus(QStringLiteral("Placing the series... no season keeps every rule yet."));
    } else if (!p.figures.empty()) {
        SetStatus(QStringLiteral("Best so far: ") + ToQ(p.figures) + QStringLiteral("."));
    }
}

// Waits for the search, which a stop ends within milliseconds.
void TBuildForm::StopBuild() {
    // Without a running search there is nothing to wait for, and the destructor may call this at
    // any time.
    if (!building_) return;
    stop_ = true;
    watcher_.waitForFinished();
}

void TBuildForm::FinishBuild() {
    // Runs on the window's thread once the worker is done, whether it ended by itself or was
    // stopped. building_ is cleared first, so the commands work again from here on.
    building_ = false;
    // result() gives a copy, so its lists can be moved out below without harm to the future.
    slatewick::BuildResult result = watcher_.result();
    SetCommandsEnabled(true);
    MakeButton->setText(QStringLiteral("Build"));
    setWindowTitle(kCaption);
    // A stopped search leaves the bar where the stop found it.
    if (!result.stopped) BuildProgress->setValue(10000);
    // Without a season to keep, the tables stay empty as StartBuild left them, and the input is
    // untouched for another try.
    if (!result.keep) {
        SetStatus(ToQ(result.refusal) + QStringLiteral("; build again to search longer."));
    } else {
        std::vector<slatewick::TeamFigures> rows = std::move(result.teams);
        // The verdict first, where a reader starts; the figures with travel follow on further lines.
        SetStatus(ToQ(result.verdict) + QStringLiteral(". ") +
                             ToQ(slatewick::CountText(static_cast<long long>(result.gameCount), "game", "games")) +
                             QStringLiteral(": ") + ToQ(result.figures) +
                             (result.travelFigures.empty() ? QString() : QStringLiteral("; ") + ToQ(result.travelFigures)) +
                             QStringLiteral("."));
        // The checks and figures come from the same result as the games, so the three tables
        // always describe one season.
        ShowChecks(result.checks);
        // With travel counted, the table shows each team's travel beside its other figures.
        ShowSeason(std::move(result.games), std::move(rows), result.travelFigures.empty() ? nullptr : &result.travel);
    }
    // Sent last, when the window already shows the outcome, so a listener can read it at once.
    emit BuildFinished();
}

void TBuildForm::WriteButtonClick() {
    if (Building()) return;
    const QString name = FileName->text();
    // The name is checked before the season, so a refused name is reported even when nothing has
    // been built.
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
    // Only an existing file leads to the question; answering no leaves the file and the season as
    // they were.
    if (slatewick::PathExists(path) &&
        !Prompts::AskWarning(this, name + QStringLiteral(".sch already exists. Replace it?"))) {
        return;
    }
    std::string error;
    if (!slatewick::WriteScheduleFile(path, games_, &error)) {
        // written_ stays false after a failed write, so closing the window or building again still
        // asks about the season.
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    written_ = true;
    SetStatus(QStringLiteral("Written to ") + name + QStringLiteral(".sch; the schedule editor can load it."));
}
