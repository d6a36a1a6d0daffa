/*
 * Shows the season report of a game list in tabs and keeps it in step with the list while it is
 * open. Refresh is the centre: it reads the source, analyses the rows, adds travel findings and
 * hands the results to the models, the map and the summary. Changes of the list reach it through
 * RowsChanged and a timer, while Open calls it directly. The calendar charts are drawn only when
 * needed, with chartStale_ recording that they lag behind. Saving works on whatever tab is shown,
 * building the content in memory before a file is written.
 */
#include "report/report_form.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "formats/csv.h"
#include "formats/files.h"
#include "report/figure_tables.h"
#include "report/head_to_head_model.h"
#include "report/problem_list_model.h"
#include "report/season_chart.h"
#include "report/team_figures_model.h"
#include "report/print_action.h"
#include "report/travel_figures.h"
#include "report/travel_map.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "widgets/save_choice.h"

namespace {

// The common settings of the three tables: read-only, with one whole row selected at a time. A
// table that needs something else changes it after this call.
QTableView* MakeTable(QWidget* parent, const QString& name) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->setWordWrap(false);
    return view;
}

// The view takes ownership of the chart, so the chart needs no parent of its own.
QChartView* MakeChartView(QWidget* parent, const QString& name, const QString& title) {
    auto* chart = new QChart();
    chart->setTitle(title);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing, false);
    return view;
}

}  // namespace

ReportForm::ReportForm(SeasonSource source, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      source_(std::move(source)) {
    setObjectName(QStringLiteral("ReportForm"));
    // The report does not block the window it belongs to, so the list can be edited while the
    // report follows.
    setModal(false);
    resize(1180, 800);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));

    teams_ = new TeamFiguresModel(this);
    sortedTeams_ = new TotalsLastProxy(teams_, this);
    TeamTable = MakeTable(this, QStringLiteral("TeamTable"));
    // The table shows the sorted proxy, not teams_ itself. A row number taken from the view must
    // go through mapToSource before teams_ is asked about it.
    TeamTable->setModel(sortedTeams_);
    TeamTable->setSortingEnabled(true);
    TeamTable->sortByColumn(0, Qt::AscendingOrder);
    TeamTable->verticalHeader()->hide();
    TeamTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Tabs->addTab(TeamTable, QStringLiteral("Teams"));

    pairs_ = new HeadToHeadModel(this);
    HeadToHead = MakeTable(this, QStringLiteral("HeadToHead"));
    HeadToHead->setModel(pairs_);
    // Here a cell is a pairing of its own, so single cells are selected instead of the rows
    // MakeTable sets.
    HeadToHead->setSelectionBehavior(QAbstractItemView::SelectItems);
    HeadToHead->horizontalHeader()->setDefaultSectionSize(36);
    HeadToHead->horizontalHeader()->setMinimumSectionSize(20);
    Tabs->addTab(HeadToHead, QStringLiteral("Head to head"));

    problems_ = new ProblemListModel(this);
    ProblemList = MakeTable(this, QStringLiteral("ProblemList"));
    ProblemList->setModel(problems_);
    ProblemList->verticalHeader()->hide();
    ProblemList->horizontalHeader()->setStretchLastSection(true);
    ProblemList->setToolTip(QStringLiteral("Double-click a problem to select its game in the list"));
    connect(ProblemList, &QTableView::doubleClicked, this, &ReportForm::ProblemDoubleClicked);
    // This must stay the third tab: Refresh writes the number of problems into the title of tab 2,
    // counted from 0.
    Tabs->addTab(ProblemList, QStringLiteral("Problems"));

    SeasonChart = new QWidget(this);
    SeasonChart->setObjectName(QStringLiteral("SeasonChart"));
    SeasonChart->setAutoFillBackground(true);
    SeasonChart->setBackgroundRole(QPalette::Base);
    GamesChart = MakeChartView(SeasonChart, QStringLiteral("GamesChart"), QStringLiteral("Games per date"));
    StripChart = MakeChartView(SeasonChart, QStringLiteral("StripChart"),
                               QStringLiteral("Each team's dates: home, away, off day"));
    auto* chartLayout = new QVBoxLayout(SeasonChart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->setSpacing(0);
    // The stretch factors share the height 1 to 3: of 600 pixels the games chart gets about 150
    // and the strips 450.
    chartLayout->addWidget(GamesChart, 1);
    chartLayout->addWidget(StripChart, 3);
    Tabs->addTab(SeasonChart, QStringLiteral("Calendar"));
    Map = new TravelMap(this);
    Tabs->addTab(Map, QStringLiteral("Map"));
    // A click on a team's row draws its route.
    connect(TeamTable, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Sorting moves the rows, so the clicked row is mapped back to the model's own before its
        // team is read. A row without a team name leaves the map as it is.
        const QString team = teams_->Team(sortedTeams_->mapToSource(index).row());
        if (!team.isEmpty()) Map->Choose(team);
    });
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    SaveTableButton = new QPushButton(QStringLiteral("Save Table As CSV..."), this);
    SaveTableButton->setObjectName(QStringLiteral("SaveTableButton"));
    SaveChartButton = new QPushButton(QStringLiteral("Save Chart..."), this);
    SaveChartButton->setObjectName(QStringLiteral("SaveChartButton"));
    SaveChartButton->setToolTip(QStringLiteral("Save the calendar or the map as a PNG picture or an SVG drawing"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // In a dialog Qt makes push buttons automatic defaults, and Enter could then press one of
    // them, such as Close.
    for (QPushButton* b : {SaveTableButton, SaveChartButton, CloseButton}) b->setAutoDefault(false);
    connect(SaveTableButton, &QPushButton::clicked, this, &ReportForm::SaveTableClick);
    connect(SaveChartButton, &QPushButton::clicked, this, &ReportForm::SaveChartClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Summary, 1);
    buttons->addWidget(SaveTableButton);
    buttons->addWidget(SaveChartButton);
    // The report gets print actions of its own from the same source, so Ctrl+P works in this
    // window too. No list is passed, so no context menu changes.
    const PrintActions print = AddPrintActions(this, source_);
    buttons->addWidget(ActionButton(print.print, this));
    buttons->addWidget(ActionButton(print.pdf, this));
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs, 1);
    layout->addLayout(buttons);

    // Only one of the save buttons fits a tab: the table button for the first three, the chart
    // button for the calendar and the map. Changing to the calendar is also the moment when charts
    // left stale by a refresh are drawn.
    auto tabChanged = [this](int) {
        const bool chart = Tabs->currentWidget() == SeasonChart || Tabs->currentWidget() == Map;
        SaveTableButton->setEnabled(!chart);
        SaveChartButton->setEnabled(chart);
        if (Tabs->currentWidget() == SeasonChart && chartStale_) FillChart();
    };
    connect(Tabs, &QTabWidget::currentChanged, this, tabChanged);
    // The first tab became current before the signal was connected, so the buttons are set once by
    // hand.
    tabChanged(0);

    // A change is followed once the event loop is free again, and after a pause as long as the
    // last report took, so a long list being loaded row by row is not analysed at every record.
    refresh_ = new QTimer(this);
    refresh_->setSingleShot(true);
    connect(refresh_, &QTimer::timeout, this, &ReportForm::Refresh);
    // Without a list or its model there is nothing to watch, and the report then changes only
    // through Open.
    if (source_.list && source_.list->model()) WatchRows(source_.list->model(), this, [this] { RowsChanged(); });
}

ReportForm::~ReportForm() = default;

// Changes are ignored while the window is hidden, so the report is worked out anew before it is
// shown. If it is already open, this refreshes it and brings it to the front.
void ReportForm::Open() {
    Refresh();
    show();
    raise();
    activateWindow();
}

// A hidden report waits for Open, and a timer already running will cover this change as well. The
// timer is not started over, so a steady stream of changes cannot put the refresh off for ever.
// After a report that took 300 ms the wait is 300 ms; after one of 4000 ms it is held to 1000.
void ReportForm::RowsChanged() {
    if (!isVisible() || refresh_->isActive()) return;
    refresh_->start(std::min(lastRefreshMs_, 1000));
}

void ReportForm::Refresh() {
    QElapsedTimer clock;
    clock.start();
    // This run covers any change still waiting, so a pending timer would only repeat the work.
    refresh_->stop();
    const QString name = source_.name ? source_.name() : QString();
    setWindowTitle(QStringLiteral("Season Report - %1").arg(name.isEmpty() ? QStringLiteral("(no name)") : name));

    // The list is static because rows may refer to it, and a reference needs something that lives
    // on.
    static const std::vector<slatewick::ScheduleGame> kNone;
    const std::vector<slatewick::ScheduleGame>& rows = source_.rows ? source_.rows() : kNone;
    std::vector<std::string> roster;
    if (source_.roster) roster = source_.roster();
    const std::string folder = source_.folder ? source_.folder() : std::string();
    slatewick::AnalysisOptions options;
    // An empty roster is left out of the options instead of being passed, so that teams are not
    // held to a list without names. The options point at the local roster, which must outlive the
    // analysis call.
    if (!roster.empty()) {
        options.roster = &roster;
        options.folder = folder;
    }
    analysis_ = slatewick::AnalyzeSeason(rows, options);

    // Travel where the team data folder has its parks table; its findings come before the games'.
    parks_ = slatewick::ParksOfFolder(folder);
    // The travel of the last run must go first, or a folder that no longer has a parks table would
    // keep showing old distances.
    travel_.reset();
    if (!parks_.path.empty()) {
        travel_ = slatewick::TravelOfSeason(rows, parks_.read.table);
        std::vector<slatewick::SeasonProblem> findings = slatewick::TravelFindings(parks_, *travel_);
        // The counts are kept beside the list, so they are raised by hand for each finding added:
        // two problems and a note raise problemCount by 2 and noteCount by 1. The summary and the
        // tab title below rely on this.
        for (const slatewick::SeasonProblem& f : findings) ++(f.note ? analysis_.noteCount : analysis_.problemCount);
        analysis_.problems.insert(analysis_.problems.begin(), std::make_move_iterator(findings.begin()),
                                  std::make_move_iterator(findings.end()));
    }
    // The names are taken in the order of analysis_.teams, the order the tables use as well.
    std::vector<std::string> names;
    names.reserve(analysis_.teams.size());
    for (const slatewick::TeamFigures& t : analysis_.teams) names.push_back(t.team);
    Map->Set(&rows, parks_.path.empty() ? nullptr : &parks_.read.table, names);

    // From here on the views are told of the new results. This comes after the travel findings are
    // in, so that the problem list and its count agree.
    teams_->Set(analysis_.teams, travel_ ? &*travel_ : nullptr);
    pairs_->Set(analysis_);
    // Fitting the columns means measuring cells, and their number grows with the square of the
    // teams: 60 teams already make 61 by 61, or 3721 cells. Above that the columns keep the widths
    // they have.
    if (analysis_.teams.size() <= 60) HeadToHead->resizeColumnsToContents();
    problems_->Set(analysis_);
    std::string summary = slatewick::SeasonSummary(analysis_.games, analysis_.dateTexts, analysis_.teams.size(),
                                                   analysis_.problemCount, analysis_.noteCount);
    if (travel_) summary += "; " + slatewick::LeagueTravelText(*travel_);
    Summary->setText(ToQ(summary));
    Tabs->setTabText(2, analysis_.problemCount > 0 ? QStringLiteral("Problems (%1)").arg(analysis_.problemCount)
                                                   : QStringLiteral("Problems"));
    // The charts are marked stale in any case but drawn now only if they are on screen; otherwise
    // the change to their tab, or saving them, draws them.
    chartStale_ = true;
    if (Tabs->currentWidget() == SeasonChart) FillChart();
    // The time covers the analysis and the filling of the views, and it sets the pause RowsChanged
    // leaves before the next run.
    lastRefreshMs_ = static_cast<int>(clock.elapsed());
}

void ReportForm::FillChart() {
    chartStale_ = false;
    FillSeasonChart(GamesChart, StripChart, analysis_);
}

// Goes to the first of the rows the problem concerns; a problem tied to no row does nothing. The
// row numbers are those of the analysed rows, so the list's model must show the games in that same
// order.
void ReportForm::ProblemDoubleClicked(const QModelIndex& index) {
    if (!index.isValid()) return;
    const slatewick::SeasonProblem& p = problems_->Problem(index.row());
    QAbstractItemView* list = source_.list;
    if (p.rows.empty() || list == nullptr || list->model() == nullptr) return;
    const int row = static_cast<int>(p.rows.front());
    // The list may have become shorter since the last refresh, which can lag behind by its pause,
    // so the row is checked against the model as it is now.
    if (row >= list->model()->rowCount()) return;
    const QModelIndex at = list->model()->index(row, 0);
    list->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(at, QAbstractItemView::PositionAtCenter);
    // The list is in another window than the report, so that window has to come forward before the
    // list can usefully take the focus.
    list->window()->raise();
    list->window()->activateWindow();
    list->setFocus();
}

// Writes the table of the current tab, with the names of its columns as the first record. The
// calendar and the map have no table of their own, so with either of them shown the team figures
// are written.
std::string ReportForm::TableCsv() const {
    std::string csv;
    std::vector<std::string> cells;
    // The record is made of views into cells, so the cells may be cleared only after it has been
    // appended. Clearing them here lets each row start empty.
    auto record = [&csv, &cells] {
        slatewick::AppendCsvRecord(&csv, std::vector<std::string_view>(cells.begin(), cells.end()));
        cells.clear();
    };
    const QWidget* shown = Tabs->currentWidget();
    if (shown == HeadToHead) {
        // The count includes the totals, so 4 teams give n = 5 and the file has 6 records of 6
        // cells, the first of each being a heading or a name.
        const int n = pairs_->rowCount();
        cells.push_back("visitor");
        for (int c = 0; c < n; ++c) cells.push_back(FromQ(pairs_->Name(c)));
        record();
        for (int r = 0; r < n; ++r) {
            cells.push_back(FromQ(pairs_->Name(r)));
            // The numbers come from Games and not from the cells shown, so a pairing without games
            // is written as 0 where the screen leaves a blank.
            for (int c = 0; c < n; ++c) cells.push_back(std::to_string(pairs_->Games(r, c)));
            record();
        }
    } else if (shown == ProblemList) {
        cells = {"record", "date", "game", "problem"};
        record();
        for (int r = 0; r < problems_->rowCount(); ++r) {
            for (int c = 0; c < 3; ++c) cells.push_back(FromQ(problems_->index(r, c).data().toString()));
            cells.push_back(ProblemText(problems_->Problem(r)));  // the exact bytes, not how they are shown
            record();
        }
    } else {
        // The columns the command line's check writes, in the order the table shows.
        const int columns = sortedTeams_->columnCount();
        // The header is asked of teams_ under a role of its own, while the cells come from the
        // sorted proxy. Both must therefore keep the same order of columns.
        for (int c = 0; c < columns; ++c) cells.push_back(FromQ(teams_->headerData(c, Qt::Horizontal, Qt::UserRole).toString()));
        record();
        for (int r = 0; r < sortedTeams_->rowCount(); ++r) {
            for (int c = 0; c < columns; ++c) cells.push_back(FromQ(sortedTeams_->index(r, c).data().toString()));
            record();
        }
    }
    return csv;
}

namespace {

const std::vector<slatewick::FileKind>& TableKinds() {
    static const std::vector<slatewick::FileKind> kinds = {{"CSV files", "csv"}};
    return kinds;
}

// The order matters: SaveChartClick takes kind 1, the second entry, as SVG and anything else as
// PNG.
const std::vector<slatewick::FileKind>& ChartKinds() {
    static const std::vector<slatewick::FileKind> kinds = {{"PNG pictures", "png"}, {"SVG drawings", "svg"}};
    return kinds;
}

}  // namespace

// The result is false only after the user has been told of the error, so a caller need not report
// it again.
bool ReportForm::SaveTable(const std::string& path) {
    std::string error;
    if (!slatewick::WriteFileAtomically(path, TableCsv(), &error)) {
        Prompts::ShowError(this, PathToQ(error));
        return false;
    }
    return true;
}

bool ReportForm::SaveChart(const std::string& path, ChartFormat format) {
    // For any tab but the map this is the calendar, so it can be saved without being on screen;
    // its charts may then still be stale and are drawn first.
    QWidget* shown = ShownChart();
    if (shown == SeasonChart && chartStale_) FillChart();
    // The picture is made in memory first, so that the file is written in one step and a failure
    // does not leave half a picture.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (format == ChartFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(shown->size());
        svg.setViewBox(shown->rect());
        svg.setTitle(windowTitle());
        // The painter is declared after the generator and so ends before it. The drawing is
        // complete in the buffer only when the painter has ended, which is why both live in this
        // block and the buffer is read after it.
        QPainter painter(&svg);
        shown->render(&painter);
    } else {
        // The picture has the pixels of the screen: with a device pixel ratio of 2 it is twice as
        // wide and high as the widget's size says.
        shown->grab().save(&buffer, "PNG");
    }
    std::string error;
    if (!slatewick::WriteFileAtomically(path, std::string_view(buffer.data().constData(), static_cast<size_t>(buffer.size())),
                                        &error)) {
        Prompts::ShowError(this, PathToQ(error));
        return false;
    }
    return true;
}

// For the map only its canvas is taken, not the whole tab around it.
QWidget* ReportForm::ShownChart() const { return Tabs->currentWidget() == Map ? Map->Canvas : SeasonChart; }

void ReportForm::SaveTableClick() {
    const auto choice = ChooseSaveTarget(this, QStringLiteral("Save Table As CSV"), TableKinds());
    if (choice) SaveTable(choice->path);
}

void ReportForm::SaveChartClick() {
    const auto choice = ChooseSaveTarget(this, QStringLiteral("Save Chart"), ChartKinds());
    // An empty choice means that the dialog was cancelled, and nothing is written.
    if (choice) SaveChart(choice->path, choice->kind == 1 ? ChartFormat::Svg : ChartFormat::Png);
}
