#include "report/report_form.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QAreaSeries>
#include <QBuffer>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "formats/csv.h"
#include "formats/files.h"

using slatewick::SeasonAnalysis;
using slatewick::TeamFigures;

namespace {

// A sort role that compares numbers as numbers and names with letter case ignored.
constexpr int kSortRole = Qt::UserRole + 1;

const QString kTotal = QStringLiteral("Total");

QString GamesText(size_t games) {
    return games == 1 ? QStringLiteral("1 game") : QStringLiteral("%1 games").arg(games);
}

// A problem's text as the table holds it. It may join a team name with a folder's path, so it is
// shown the way paths are: UTF-8 as its characters, any other byte as its Latin-1 character.
std::string ProblemText(const slatewick::SeasonProblem& p) { return (p.note ? "note: " : "") + p.text; }

}  // namespace

// ---- Teams --------------------------------------------------------------------------------------

class TeamFiguresModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Set(const SeasonAnalysis& a) {
        beginResetModel();
        rows_ = a.teams;
        rows_.push_back(slatewick::TotalFigures(a.teams, FromQ(kTotal)));
        endResetModel();
    }
    bool IsTotal(int row) const { return row == static_cast<int>(rows_.size()) - 1; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(slatewick::TeamFigureColumns().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const TeamFigures& t = rows_[static_cast<size_t>(index.row())];
        const size_t c = static_cast<size_t>(index.column());
        switch (role) {
            case Qt::DisplayRole: return ToQ(slatewick::FigureText(t, c));
            case kSortRole:
                if (c == 0) return ToQ(t.team).toUpper();
                return static_cast<qlonglong>(slatewick::FigureValue(t, c));
            case Qt::TextAlignmentRole:
                return c == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
            case Qt::FontRole:
                if (IsTotal(index.row())) {
                    QFont bold;
                    bold.setBold(true);
                    return bold;
                }
                return {};
            default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
        const slatewick::FigureColumn& column = slatewick::TeamFigureColumns()[static_cast<size_t>(section)];
        if (role == Qt::DisplayRole) return QString::fromLatin1(column.title);
        if (role == Qt::UserRole) return QString::fromLatin1(column.key);
        return {};
    }

private:
    std::vector<TeamFigures> rows_;
};

// Sorts by any column, the totals row always last.
class TotalsLastProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        auto* model = static_cast<const TeamFiguresModel*>(sourceModel());
        const bool descending = sortOrder() == Qt::DescendingOrder;
        if (model->IsTotal(left.row())) return descending;
        if (model->IsTotal(right.row())) return !descending;
        return QSortFilterProxyModel::lessThan(left, right);
    }
};

// ---- Head to head ---------------------------------------------------------------------------------

class HeadToHeadModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Set(const SeasonAnalysis& a) {
        beginResetModel();
        analysis_ = &a;
        const size_t n = a.teams.size();
        away_.assign(n, 0);
        home_.assign(n, 0);
        all_ = 0;
        for (const slatewick::PairGames& p : a.pairs) {
            away_[p.visitor] += p.games;
            home_[p.home] += p.games;
            all_ += p.games;
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !analysis_ ? 0 : static_cast<int>(analysis_->teams.size()) + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return rowCount(parent); }

    // Games of the row's visitor at the column's home team; the last row and column are totals.
    size_t Games(int row, int column) const {
        const int n = static_cast<int>(analysis_->teams.size());
        if (row == n && column == n) return all_;
        if (row == n) return home_[static_cast<size_t>(column)];
        if (column == n) return away_[static_cast<size_t>(row)];
        return analysis_->GamesBetween(static_cast<size_t>(row), static_cast<size_t>(column));
    }
    QString Name(int i) const {
        return i == static_cast<int>(analysis_->teams.size()) ? kTotal : ToQ(analysis_->teams[static_cast<size_t>(i)].team);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const int n = static_cast<int>(analysis_->teams.size());
        const int r = index.row(), c = index.column();
        const size_t games = Games(r, c);
        switch (role) {
            case Qt::DisplayRole:
                if (r == c && r < n) return QStringLiteral("-");
                return games == 0 && r < n && c < n ? QString() : QString::number(games);
            case Qt::ToolTipRole:
                if (r == n && c == n) return QStringLiteral("All teams: %1").arg(GamesText(games));
                if (r == n) return QStringLiteral("At %1: %2").arg(Name(c), GamesText(games));
                if (c == n) return QStringLiteral("%1 away: %2").arg(Name(r), GamesText(games));
                return QStringLiteral("%1 at %2: %3").arg(Name(r), Name(c), GamesText(games));
            case Qt::TextAlignmentRole: return Qt::AlignCenter;
            case Qt::FontRole:
                if (r == n || c == n) {
                    QFont bold;
                    bold.setBold(true);
                    return bold;
                }
                return {};
            default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::DisplayRole && analysis_ != nullptr) return Name(section);
        if (role == Qt::ToolTipRole && analysis_ != nullptr) {
            return orientation == Qt::Vertical ? QStringLiteral("Visitor: %1").arg(Name(section))
                                               : QStringLiteral("Home: %1").arg(Name(section));
        }
        return {};
    }

private:
    const SeasonAnalysis* analysis_ = nullptr;
    std::vector<size_t> away_, home_;
    size_t all_ = 0;
};

// ---- Problems ---------------------------------------------------------------------------------

class ProblemListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Set(const SeasonAnalysis& a) {
        beginResetModel();
        analysis_ = &a;
        endResetModel();
    }
    const slatewick::SeasonProblem& Problem(int row) const { return analysis_->problems[static_cast<size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !analysis_ ? 0 : static_cast<int>(analysis_->problems.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const slatewick::SeasonProblem& p = Problem(index.row());
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            switch (index.column()) {
                case 0: return p.record > 0 ? QString::number(p.record) : QString();
                case 1: return ToQ(p.date);
                case 2: return p.game > 0 ? QString::number(p.game) : QString();
                default: return PathForDisplay(ProblemText(p));
            }
        }
        if (role == Qt::TextAlignmentRole) {
            return index.column() == 0 || index.column() == 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                              : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char* const kTitles[] = {"Record", "Date", "Game", "Problem"};
        return section >= 0 && section < 4 ? QString::fromLatin1(kTitles[section]) : QVariant();
    }

private:
    const SeasonAnalysis* analysis_ = nullptr;
};

// ---- The window -------------------------------------------------------------------------------

namespace {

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

// Days as the date axes take them: local midnight, which is where the axes put a date's label.
double g_localOffsetMs = 0;
double DayToMsecs(int32_t day) { return static_cast<double>(day) * 86400000.0 - g_localOffsetMs; }

const QColor kHomeColor(46, 125, 50);
const QColor kAwayColor(33, 102, 172);
const QColor kOffColor(200, 200, 200);

}  // namespace

ReportForm::ReportForm(SeasonSource source, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      source_(std::move(source)) {
    setObjectName(QStringLiteral("ReportForm"));
    setModal(false);
    resize(1180, 800);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));

    teams_ = new TeamFiguresModel(this);
    sortedTeams_ = new TotalsLastProxy(this);
    sortedTeams_->setSourceModel(teams_);
    sortedTeams_->setSortRole(kSortRole);
    TeamTable = MakeTable(this, QStringLiteral("TeamTable"));
    TeamTable->setModel(sortedTeams_);
    TeamTable->setSortingEnabled(true);
    TeamTable->sortByColumn(0, Qt::AscendingOrder);
    TeamTable->verticalHeader()->hide();
    TeamTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Tabs->addTab(TeamTable, QStringLiteral("Teams"));

    pairs_ = new HeadToHeadModel(this);
    HeadToHead = MakeTable(this, QStringLiteral("HeadToHead"));
    HeadToHead->setModel(pairs_);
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
    chartLayout->addWidget(GamesChart, 1);
    chartLayout->addWidget(StripChart, 3);
    Tabs->addTab(SeasonChart, QStringLiteral("Calendar"));
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    SaveTableButton = new QPushButton(QStringLiteral("Save Table As CSV..."), this);
    SaveTableButton->setObjectName(QStringLiteral("SaveTableButton"));
    SaveChartButton = new QPushButton(QStringLiteral("Save Chart..."), this);
    SaveChartButton->setObjectName(QStringLiteral("SaveChartButton"));
    SaveChartButton->setToolTip(QStringLiteral("Save the calendar as a PNG picture or an SVG drawing"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    for (QPushButton* b : {SaveTableButton, SaveChartButton, CloseButton}) b->setAutoDefault(false);
    connect(SaveTableButton, &QPushButton::clicked, this, &ReportForm::SaveTableClick);
    connect(SaveChartButton, &QPushButton::clicked, this, &ReportForm::SaveChartClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Summary, 1);
    buttons->addWidget(SaveTableButton);
    buttons->addWidget(SaveChartButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs, 1);
    layout->addLayout(buttons);

    auto tabChanged = [this](int) {
        const bool chart = Tabs->currentWidget() == SeasonChart;
        SaveTableButton->setEnabled(!chart);
        SaveChartButton->setEnabled(chart);
        if (chart && chartStale_) FillChart();
    };
    connect(Tabs, &QTabWidget::currentChanged, this, tabChanged);
    tabChanged(0);

    // A change is followed once the event loop is free again, and after a pause as long as the
    // last report took, so a long list being loaded row by row is not analysed at every record.
    refresh_ = new QTimer(this);
    refresh_->setSingleShot(true);
    connect(refresh_, &QTimer::timeout, this, &ReportForm::Refresh);
    if (source_.list && source_.list->model()) WatchRows(source_.list->model(), this, [this] { RowsChanged(); });
}

ReportForm::~ReportForm() = default;

void ReportForm::Open() {
    Refresh();
    show();
    raise();
    activateWindow();
}

void ReportForm::RowsChanged() {
    if (!isVisible() || refresh_->isActive()) return;
    refresh_->start(std::min(lastRefreshMs_, 1000));
}

void ReportForm::Refresh() {
    QElapsedTimer clock;
    clock.start();
    refresh_->stop();
    const QString name = source_.name ? source_.name() : QString();
    setWindowTitle(QStringLiteral("Season Report - %1").arg(name.isEmpty() ? QStringLiteral("(no name)") : name));

    static const std::vector<slatewick::ScheduleGame> kNone;
    const std::vector<slatewick::ScheduleGame>& rows = source_.rows ? source_.rows() : kNone;
    std::vector<std::string> roster;
    if (source_.roster) roster = source_.roster();
    const std::string folder = source_.folder ? source_.folder() : std::string();
    slatewick::AnalysisOptions options;
    if (!roster.empty()) {
        options.roster = &roster;
        options.folder = folder;
    }
    analysis_ = slatewick::AnalyzeSeason(rows, options);

    teams_->Set(analysis_);
    pairs_->Set(analysis_);
    if (analysis_.teams.size() <= 60) HeadToHead->resizeColumnsToContents();
    problems_->Set(analysis_);
    const QString summary = QStringLiteral("%1 games on %2 dates, %3 teams: %4 problems, %5 notes")
                                .arg(analysis_.games)
                                .arg(analysis_.dateTexts)
                                .arg(analysis_.teams.size())
                                .arg(analysis_.problemCount)
                                .arg(analysis_.noteCount);
    Summary->setText(summary);
    Tabs->setTabText(2, analysis_.problemCount > 0 ? QStringLiteral("Problems (%1)").arg(analysis_.problemCount)
                                                   : QStringLiteral("Problems"));
    chartStale_ = true;
    if (Tabs->currentWidget() == SeasonChart) FillChart();
    lastRefreshMs_ = static_cast<int>(clock.elapsed());
}

void ReportForm::FillChart() {
    chartStale_ = false;
    const SeasonAnalysis& a = analysis_;
    int32_t first = 0, last = 0;
    if (!a.dates.empty()) {
        first = a.dates.front().day;
        last = a.dates.back().day;
    }
    g_localOffsetMs = QDateTime(QDate(1970, 1, 1).addDays(first), QTime(0, 0)).offsetFromUtc() * 1000.0;
    const double from = DayToMsecs(first), to = DayToMsecs(last + 1);

    auto makeDateAxis = [&](QChart* chart) {
        auto* x = new QDateTimeAxis();
        x->setFormat(QStringLiteral("MM/dd/yy"));
        x->setTickCount(9);
        x->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(from)),
                    QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(to)));
        chart->addAxis(x, Qt::AlignBottom);
        return x;
    };
    auto clear = [](QChart* chart) {
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
    };

    // Games per date as steps: a date is a day wide, a day without games stands at zero.
    QChart* games = GamesChart->chart();
    clear(games);
    auto* upper = new QLineSeries();
    size_t most = 0;
    for (size_t i = 0; i < a.dates.size(); ++i) {
        const slatewick::DateGames& d = a.dates[i];
        if (i > 0 && a.dates[i - 1].day != d.day - 1) {
            upper->append(DayToMsecs(a.dates[i - 1].day + 1), 0);
            upper->append(DayToMsecs(d.day), 0);
        }
        upper->append(DayToMsecs(d.day), static_cast<double>(d.games));
        upper->append(DayToMsecs(d.day + 1), static_cast<double>(d.games));
        most = std::max(most, d.games);
    }
    auto* lower = new QLineSeries();
    lower->append(from, 0);
    lower->append(to, 0);
    auto* area = new QAreaSeries(upper, lower);
    upper->setParent(area);  // an area series does not own its lines
    lower->setParent(area);
    area->setName(QStringLiteral("Games"));
    area->setColor(QColor(120, 144, 156));
    area->setBorderColor(QColor(69, 90, 100));
    games->addSeries(area);
    games->legend()->hide();
    QDateTimeAxis* gx = makeDateAxis(games);
    auto* gy = new QValueAxis();
    gy->setRange(0, static_cast<double>(std::max<size_t>(most, 1)));
    gy->setLabelFormat(QStringLiteral("%d"));
    gy->setTickCount(3);
    games->addAxis(gy, Qt::AlignLeft);
    area->attachAxis(gx);
    area->attachAxis(gy);

    // One strip per team, the first team on top: a run of home dates, away dates or off days is
    // one step of the strip's outline, so the strips cost as much as the runs, not the dates.
    QChart* strips = StripChart->chart();
    clear(strips);
    const int teams = static_cast<int>(a.teams.size());
    auto* sx = makeDateAxis(strips);
    // A bar category axis puts category i at the value i, the middle of strip i.
    auto* sy = new QBarCategoryAxis();
    sy->setGridLineVisible(false);
    sy->setTruncateLabels(false);
    QFont small = sy->labelsFont();
    small.setPixelSize(teams > 40 ? 7 : 9);
    sy->setLabelsFont(small);
    // Categories go upwards: the last team's strip is the lowest.
    QStringList labels;
    for (int t = teams - 1; t >= 0; --t) labels << ToQ(a.teams[static_cast<size_t>(t)].team);
    sy->append(labels);
    strips->addAxis(sy, Qt::AlignLeft);
    enum Kind { kHome, kAway, kOff };
    const QColor colors[3] = {kHomeColor, kAwayColor, kOffColor};
    const QString names[3] = {QStringLiteral("Home"), QStringLiteral("Away"), QStringLiteral("Off day")};
    for (int t = 0; t < teams; ++t) {
        const std::vector<slatewick::TeamDay>& days = a.calendar[static_cast<size_t>(t)];
        if (days.empty()) continue;
        const double base = teams - 1 - t - 0.38, top = teams - 1 - t + 0.38;
        QLineSeries* outline[3];
        for (QLineSeries*& s : outline) s = new QLineSeries();
        auto run = [&](int kind, int32_t start, int32_t end) {
            for (int k = 0; k < 3; ++k) {
                const double y = k == kind ? top : base;
                outline[k]->append(DayToMsecs(start), y);
                outline[k]->append(DayToMsecs(end), y);
            }
        };
        int kind = -1;
        int32_t start = days.front().day, next = start;
        for (const slatewick::TeamDay& d : days) {
            const int k = d.home > 0 ? kHome : kAway;
            if (d.day != next) {  // off days before this date
                run(kind, start, next);
                kind = kOff;
                start = next;
            }
            if (k != kind) {
                if (kind >= 0) run(kind, start, d.day);
                kind = k;
                start = d.day;
            }
            next = d.day + 1;
        }
        run(kind, start, next);
        for (int k = 0; k < 3; ++k) {
            auto* floor = new QLineSeries();
            floor->append(DayToMsecs(days.front().day), base);
            floor->append(DayToMsecs(next), base);
            auto* strip = new QAreaSeries(outline[k], floor);
            outline[k]->setParent(strip);
            floor->setParent(strip);
            strip->setName(names[k]);
            strip->setColor(colors[k]);
            strip->setBorderColor(colors[k]);
            strips->addSeries(strip);
            strip->attachAxis(sx);
            strip->attachAxis(sy);
        }
    }
    // One legend entry for each kind of day.
    const QList<QLegendMarker*> markers = strips->legend()->markers();
    for (int m = 0; m < markers.size(); ++m) markers[m]->setVisible(m < 3);
    strips->legend()->setAlignment(Qt::AlignTop);
    // The two plots share their left edge, so a date stands at one place in both: the games per
    // date take as much more margin as the team names are wider than its numbers.
    int namesWidth = 0;
    const QFontMetrics nameMetrics(small);
    for (const QString& label : labels) namesWidth = std::max(namesWidth, nameMetrics.horizontalAdvance(label));
    const int numbersWidth = QFontMetrics(gy->labelsFont()).horizontalAdvance(QString::number(std::max<size_t>(most, 1)));
    games->setMargins(QMargins(4 + std::max(0, namesWidth - numbersWidth), 4, 4, 4));
    StripChart->setMinimumHeight(std::min(teams, 60) * 15 + 110);
}

void ReportForm::ProblemDoubleClicked(const QModelIndex& index) {
    if (!index.isValid()) return;
    const slatewick::SeasonProblem& p = problems_->Problem(index.row());
    QAbstractItemView* list = source_.list;
    if (p.rows.empty() || list == nullptr || list->model() == nullptr) return;
    const int row = static_cast<int>(p.rows.front());
    if (row >= list->model()->rowCount()) return;
    const QModelIndex at = list->model()->index(row, 0);
    list->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(at, QAbstractItemView::PositionAtCenter);
    list->window()->raise();
    list->window()->activateWindow();
    list->setFocus();
}

std::string ReportForm::TableCsv() const {
    std::string csv;
    std::vector<std::string> cells;
    auto record = [&csv, &cells] {
        slatewick::AppendCsvRecord(&csv, std::vector<std::string_view>(cells.begin(), cells.end()));
        cells.clear();
    };
    const QWidget* shown = Tabs->currentWidget();
    if (shown == HeadToHead) {
        const int n = pairs_->rowCount();
        cells.push_back("visitor");
        for (int c = 0; c < n; ++c) cells.push_back(FromQ(pairs_->Name(c)));
        record();
        for (int r = 0; r < n; ++r) {
            cells.push_back(FromQ(pairs_->Name(r)));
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
        const std::vector<slatewick::FigureColumn>& columns = slatewick::TeamFigureColumns();
        for (const slatewick::FigureColumn& c : columns) cells.push_back(c.key);
        record();
        for (int r = 0; r < sortedTeams_->rowCount(); ++r) {
            for (size_t c = 0; c < columns.size(); ++c) {
                cells.push_back(FromQ(sortedTeams_->index(r, static_cast<int>(c)).data().toString()));
            }
            record();
        }
    }
    return csv;
}

bool ReportForm::SaveTable(const QString& path) {
    std::string error;
    if (!slatewick::WriteFileAtomically(ExactChosenPath(path), TableCsv(), &error)) {
        Prompts::ShowError(this, PathToQ(error));
        return false;
    }
    return true;
}

bool ReportForm::SaveChart(const QString& path) {
    if (chartStale_) FillChart();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(SeasonChart->size());
        svg.setViewBox(SeasonChart->rect());
        svg.setTitle(windowTitle());
        QPainter painter(&svg);
        SeasonChart->render(&painter);
    } else {
        SeasonChart->grab().save(&buffer, "PNG");
    }
    std::string error;
    if (!slatewick::WriteFileAtomically(ExactChosenPath(path), std::string_view(buffer.data().constData(),
                                                                          static_cast<size_t>(buffer.size())),
                                        &error)) {
        Prompts::ShowError(this, PathToQ(error));
        return false;
    }
    return true;
}

void ReportForm::SaveTableClick() {
    const auto path = Prompts::ChooseSaveFile(this, QStringLiteral("Save Table As CSV"),
                                              QStringLiteral("CSV files (*.csv)"));
    if (path) SaveTable(*path);
}

void ReportForm::SaveChartClick() {
    const auto path = Prompts::ChooseSaveFile(this, QStringLiteral("Save Chart"),
                                              QStringLiteral("PNG pictures (*.png);;SVG drawings (*.svg)"));
    if (path) SaveChart(*path);
}
