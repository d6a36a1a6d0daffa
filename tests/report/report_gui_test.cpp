// The season report opened from the schedule editor and from the converter: its tables against
// the analysis, following edits of the editor's list, a problem double-clicked to its row, the
// problem marks of the editor's list, and the tables and chart saved.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QAbstractItemModelTester>
#include <memory>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QToolButton>
#include <QtTest>

#include "widgets/qt_text.h"
#include "app/windows.h"
#include "convert/convert_form.h"
#include "dialogs/load_form.h"
#include "formats/schedule_file.h"
#include "support/gui_test_support.h"
#include "report/head_to_head_model.h"
#include "report/problem_list_model.h"
#include "report/problem_marks.h"
#include "report/report_form.h"
#include "report/team_figures_model.h"
#include "report/figure_tables.h"
#include "report/travel_map.h"
#include "schedule/schedule_form.h"

using slatewick::ScheduleGame;

namespace {

const QStringList kTeams = {"LIONS.dat", "BEARS.dat", "CUBS.dat", "REDS.dat"};

// LIONS at BEARS twice, then a home stand of the LIONS; CUBS and REDS meet on both first dates.
const std::vector<ScheduleGame> kSeason = {
    {"04/01/19", "LIONS   ", "BEARS   ", "", ""}, {"04/01/19", "CUBS    ", "REDS    ", "", ""},
    {"04/02/19", "LIONS   ", "BEARS   ", "", ""}, {"04/02/19", "REDS    ", "CUBS    ", "", ""},
    {"04/04/19", "BEARS   ", "LIONS   ", "", ""}, {"04/05/19", "CUBS    ", "LIONS   ", "", ""},
};

ReportForm* Report(QWidget* window) {
    return window->findChild<ReportForm*>(QStringLiteral("ReportForm"), Qt::FindDirectChildrenOnly);
}

QAction* ReportActionOf(QAbstractItemView* list) {
    for (QAction* a : list->actions()) {
        if (a->objectName() == QStringLiteral("ReportAction")) return a;
    }
    return nullptr;
}

// A table as the user reads it: one "cell|cell|..." text per row.
QStringList Texts(const QAbstractItemModel* model) {
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

// The team table the analysis of these rows gives, totals last.
QStringList Expected(const std::vector<ScheduleGame>& rows) {
    const slatewick::SeasonAnalysis a = slatewick::AnalyzeSeason(rows);
    std::vector<slatewick::TeamFigures> teams = a.teams;
    teams.push_back(slatewick::TotalFigures(a.teams, "Total"));
    QStringList out;
    for (const auto& t : teams) {
        QStringList cells;
        for (size_t c = 0; c < slatewick::TeamFigureColumns().size(); ++c) cells << ToQ(slatewick::FigureText(t, c));
        out << cells.join('|');
    }
    return out;
}

// Opens the editor and loads the rows from spring.sch, as a user would.
void OpenEditorWith(const LeagueFolder& league, const std::vector<ScheduleGame>& rows) {
    league.Write(QStringLiteral("spring.sch"), QByteArray::fromStdString(slatewick::BuildScheduleBytes(rows)));
    SchForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(SchForm));
    SchForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(SchForm));
    PickInLoadForm(QStringLiteral("spring.sch"));
    QTest::mouseClick(SchForm->SpeedButton1, Qt::LeftButton);
    QCOMPARE(SchForm->Records->Rows().size(), rows.size());
    SchForm->activateWindow();  // back from the picker
    QVERIFY(QTest::qWaitForWindowActive(SchForm));
}

void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// Adds one game on a date through slot 1 and Add, as a user would.
void AddGame(const QString& dateDigits, const QString& visitor, const QString& home) {
    SchForm->MaskEdit1->clear();
    SchForm->MaskEdit1->setCursorPosition(0);
    QTest::keyClicks(SchForm->MaskEdit1, dateDigits);
    TSchForm::Slot& s = SchForm->Slots[0];
    s.visitor->setCurrentIndex(s.visitor->findText(visitor));
    s.home->setCurrentIndex(s.home->findText(home));
    Click(SchForm->Button4);
    Click(SchForm->Slots[0].label);
}

// A report of these rows alone, as a window without a list would give them.
struct RowsReport {
    explicit RowsReport(std::vector<ScheduleGame> games) : rows(std::move(games)) {
        SeasonSource source;
        source.rows = [this]() -> const std::vector<ScheduleGame>& { return rows; };
        form = std::make_unique<ReportForm>(source, nullptr);
        form->Refresh();
    }
    std::vector<ScheduleGame> rows;
    std::unique_ptr<ReportForm> form;
};

// The date labels under the calendar's games per date.
QStringList DateLabels(ReportForm* report) {
    report->Tabs->setCurrentWidget(report->SeasonChart);
    const QList<QAbstractAxis*> axes = report->GamesChart->chart()->axes(Qt::Horizontal);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
    return axis ? axis->categoriesLabels() : QStringList{QStringLiteral("(not a labelled date axis)")};
}

bool Marked(int row) {
    const QModelIndex index = SchForm->ListView1->model()->index(row, 0);
    return index.data(Qt::BackgroundRole).isValid() && index.data(Qt::DecorationRole).isValid();
}

}  // namespace

class ReportTest : public QObject, WindowTestSetUp {
    Q_OBJECT

private slots:
    // Each test starts with the program's windows over a league of the four teams.
    void init() { StartWindows(kTeams); }
    void cleanup() { EndWindows(); }

    void openedFromTheEditorItShowsTheAnalysisOfTheList() {
        OpenEditorWith(*league, kSeason);
        QVERIFY(ReportActionOf(SchForm->ListView1) != nullptr);
        QCOMPARE(SchForm->ListView1->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(Report(SchForm) == nullptr);

        QTest::keyClick(SchForm->ListView1, Qt::Key_R, Qt::ControlModifier);
        ReportForm* report = Report(SchForm);
        QVERIFY(report != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QCOMPARE(report->windowTitle(), QStringLiteral("Season Report - spring"));
        QCOMPARE(report->Tabs->count(), 5);
        for (const char* name : {"TeamTable", "HeadToHead", "ProblemList", "SeasonChart"}) {
            QVERIFY2(report->findChild<QWidget*>(QLatin1String(name)) != nullptr, name);
        }

        // Teams: the analysis' figures, totals last; sorted by a column the totals stay last.
        QCOMPARE(Texts(report->TeamTable->model()), Expected(kSeason));
        report->TeamTable->sortByColumn(1, Qt::DescendingOrder);  // games
        const QStringList byGames = Texts(report->TeamTable->model());
        QVERIFY(byGames.first().startsWith(QStringLiteral("LIONS|4|")));
        QVERIFY(byGames.last().startsWith(QStringLiteral("Total|12|6|6|04/01/19|04/05/19")));
        report->TeamTable->sortByColumn(1, Qt::AscendingOrder);
        QVERIFY(Texts(report->TeamTable->model()).last().startsWith(QStringLiteral("Total|")));

        // Head to head: visitors down, home teams across, totals, and the tooltip.
        const QAbstractItemModel* pairs = report->HeadToHead->model();
        QCOMPARE(pairs->headerData(0, Qt::Vertical).toString(), QStringLiteral("BEARS"));
        QCOMPARE(pairs->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Total"));
        const QModelIndex lionsAtBears = pairs->index(2, 0);
        QCOMPARE(lionsAtBears.data().toString(), QStringLiteral("2"));
        QCOMPARE(lionsAtBears.data(Qt::ToolTipRole).toString(), QStringLiteral("LIONS at BEARS: 2 games"));
        QCOMPARE(pairs->index(0, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("BEARS at LIONS: 1 game"));
        QCOMPARE(pairs->index(4, 2).data().toString(), QStringLiteral("2"));  // games at LIONS
        QCOMPARE(pairs->index(2, 4).data().toString(), QStringLiteral("2"));  // LIONS away
        QCOMPARE(pairs->index(4, 4).data().toString(), QStringLiteral("6"));

        QCOMPARE(report->ProblemList->model()->rowCount(), 0);
        QVERIFY(!Marked(0));
    }

    void theReportAndTheMarksFollowEveryEditAndAProblemLeadsToItsRow() {
        OpenEditorWith(*league, kSeason);
        SchForm->ReportAction->trigger();
        ReportForm* report = Report(SchForm);
        QVERIFY(report != nullptr);

        // BEARS also play CUBS on 04/04, where they are at LIONS already.
        AddGame(QStringLiteral("040419"), QStringLiteral("BEARS"), QStringLiteral("CUBS"));
        std::vector<ScheduleGame> rows = SchForm->Records->Rows();
        QCOMPARE(rows.size(), kSeason.size() + 1);
        QTRY_COMPARE(Texts(report->TeamTable->model()), Expected(rows));
        const QAbstractItemModel* problems = report->ProblemList->model();
        QCOMPARE(problems->rowCount(), 2);  // the date stands twice; BEARS play twice
        QCOMPARE(Texts(problems), (QStringList{"6|04/04/19||the date already stands in record 4",
                                               "6|04/04/19|1|BEARS also plays LIONS on this date (record 4, game 1)"}));
        QCOMPARE(report->Tabs->tabText(2), QStringLiteral("Problems (2)"));

        // The marks: the new row and the row it clashes with; the rest unmarked.
        QTRY_VERIFY(Marked(6));
        QVERIFY(Marked(4));
        QVERIFY(!Marked(0) && !Marked(5));
        const QString tip = SchForm->ListView1->model()->index(6, 2).data(Qt::ToolTipRole).toString();
        QCOMPARE(tip, QStringLiteral("record 6: the date already stands in record 4\n"
                                     "record 6, game 1: BEARS also plays LIONS on this date (record 4, game 1)"));
        QCOMPARE(SchForm->ListView1->model()->index(6, 1).data().toString(), QStringLiteral("BEARS"));

        // Double-clicking the clash selects its row in the editor's list.
        SchForm->ListView1->clearSelection();
        const QRect cell = report->ProblemList->visualRect(problems->index(1, 3));
        QTest::mouseClick(report->ProblemList->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(report->ProblemList->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(SchForm->SelectedRow(), 6);

        // Removing the game ends both problems and the marks.
        Click(SchForm->Button9);  // Remove Game
        QCOMPARE(SchForm->Records->Rows().size(), kSeason.size());
        QTRY_COMPARE(report->ProblemList->model()->rowCount(), 0);
        QCOMPARE(Texts(report->TeamTable->model()), Expected(kSeason));
        QTRY_VERIFY(!Marked(4));

        // Undo brings the game back, and the problems with it; the caption follows the name field.
        SchForm->Edit1->setText(QStringLiteral("AUTUMN"));
        SchForm->UndoClick();
        QCOMPARE(SchForm->Records->Rows().size(), kSeason.size() + 1);
        QTRY_COMPARE(report->ProblemList->model()->rowCount(), 2);
        QTRY_VERIFY(Marked(4) && Marked(6));
        QCOMPARE(report->windowTitle(), QStringLiteral("Season Report - AUTUMN"));
    }

    void openedFromTheConverterItShowsTheGameList() {
        league->Write(QStringLiteral("spring.sch"), QByteArray::fromStdString(slatewick::BuildScheduleBytes(kSeason)));
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        PickInLoadForm(QStringLiteral("spring.sch"));
        QTest::mouseClick(Form3->Button1, Qt::LeftButton);
        QCOMPARE(Form3->GameRows().size(), kSeason.size());

        QAction* action = ReportActionOf(Form3->ListView1);
        QVERIFY(action != nullptr);
        QCOMPARE(Form3->ListView1->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        action->trigger();
        ReportForm* report = Report(Form3);
        QVERIFY(report != nullptr);
        QCOMPARE(report->windowTitle(), QStringLiteral("Season Report - spring"));
        QCOMPARE(Texts(report->TeamTable->model()), Expected(kSeason));
        QCOMPARE(report->HeadToHead->model()->index(2, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("LIONS at BEARS: 2 games"));

        // A second load is followed.
        std::vector<ScheduleGame> fewer(kSeason.begin(), kSeason.begin() + 2);
        league->Write(QStringLiteral("short.sch"), QByteArray::fromStdString(slatewick::BuildScheduleBytes(fewer)));
        PickInLoadForm(QStringLiteral("short.sch"));
        QTest::mouseClick(Form3->Button1, Qt::LeftButton);
        QTRY_COMPARE(Texts(report->TeamTable->model()), Expected(fewer));
    }

    // Team names are bytes: a sort by name folds a-z only and compares the rest as bytes, in the
    // report as in the analysis and every list of the program ("\xC9" before "\xE1").
    void theTeamsSortByNameAsTheAnalysisOrdersThem() {
        const std::vector<ScheduleGame> rows = {
            {"04/01/19", "\xE1X      ", "zulu    ", "", ""},
            {"04/02/19", "\xC9Y      ", "ALPHA   ", "", ""},
        };
        SeasonSource source;
        source.rows = [&rows]() -> const std::vector<ScheduleGame>& { return rows; };
        ReportForm report(source, nullptr);
        report.Refresh();
        const QAbstractItemModel* teams = report.TeamTable->model();
        QStringList names;
        for (int r = 0; r < teams->rowCount(); ++r) names << teams->index(r, 0).data().toString();
        const QStringList inOrder = {"ALPHA", "zulu", QString::fromLatin1("\xC9Y"), QString::fromLatin1("\xE1X"), "Total"};
        QCOMPARE(names, inOrder);
        report.TeamTable->sortByColumn(0, Qt::DescendingOrder);
        report.TeamTable->sortByColumn(0, Qt::AscendingOrder);
        names.clear();
        for (int r = 0; r < teams->rowCount(); ++r) names << teams->index(r, 0).data().toString();
        QCOMPARE(names, inOrder);
    }

    // The report's models keep Qt's model contract through every reset, from empty to a league->
    void theModelsKeepTheirContract() {
        TeamFiguresModel teams(nullptr);
        TotalsLastProxy sorted(&teams, nullptr);
        HeadToHeadModel pairs;
        ProblemListModel problems;
        QAbstractItemModelTester t1(&teams, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t3(&pairs, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t4(&problems, QAbstractItemModelTester::FailureReportingMode::QtTest);
        std::vector<ScheduleGame> clash = kSeason;
        clash.push_back({"04/04/19", "BEARS   ", "CUBS    ", "", ""});
        // The models point at the analyses, which outlive them here.
        const std::vector<slatewick::SeasonAnalysis> analyses = {
            slatewick::AnalyzeSeason(kSeason), slatewick::AnalyzeSeason(clash), slatewick::AnalyzeSeason({})};
        for (const slatewick::SeasonAnalysis& a : analyses) {
            teams.Set(a.teams);
            sorted.sort(1, Qt::DescendingOrder);
            pairs.Set(a);
            problems.Set(a);
            QCOMPARE(teams.rowCount(), static_cast<int>(a.teams.size()) + 1);
            QCOMPARE(pairs.rowCount(), static_cast<int>(a.teams.size()) + 1);
            QCOMPARE(problems.rowCount(), static_cast<int>(a.problems.size()));
            QCOMPARE(sorted.index(sorted.rowCount() - 1, 0).data().toString(), QStringLiteral("Total"));
        }
        QCOMPARE(problems.rowCount(), 1);  // "no games"
    }

    // The converter's report holds the list to the team data folder as the editor's does.
    void theConverterReportsTeamsWithoutTeamDataFilesAsTheEditorDoes() {
        std::vector<ScheduleGame> rows = kSeason;
        rows.push_back({"04/06/19", "OWLS    ", "LIONS   ", "", ""});
        league->Write(QStringLiteral("spring.sch"), QByteArray::fromStdString(slatewick::BuildScheduleBytes(rows)));
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        PickInLoadForm(QStringLiteral("spring.sch"));
        QTest::mouseClick(Form3->Button1, Qt::LeftButton);
        QCOMPARE(Form3->GameRows().size(), rows.size());
        ReportActionOf(Form3->ListView1)->trigger();
        ReportForm* fromConverter = Report(Form3);
        QVERIFY(fromConverter != nullptr);
        OpenEditorWith(*league, rows);
        SchForm->ReportAction->trigger();
        ReportForm* fromEditor = Report(SchForm);
        QVERIFY(fromEditor != nullptr);
        const QStringList problems = Texts(fromEditor->ProblemList->model());
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(QStringLiteral("OWLS has no team data file in ")), qPrintable(problems.first()));
        QCOMPARE(Texts(fromConverter->ProblemList->model()), problems);
    }

    // A team playing itself shows its games in its own cell, so each row and column adds up.
    void headToHeadRowsAndColumnsAddUp() {
        std::vector<ScheduleGame> rows = kSeason;
        rows.push_back({"04/06/19", "LIONS   ", "LIONS   ", "", ""});
        RowsReport report(rows);
        const QAbstractItemModel* pairs = report.form->HeadToHead->model();
        const int n = pairs->rowCount() - 1;
        QCOMPARE(pairs->index(2, 2).data().toString(), QStringLiteral("1"));  // LIONS at LIONS
        for (int i = 0; i <= n; ++i) {
            int across = 0, down = 0;
            for (int k = 0; k < n; ++k) {
                across += pairs->index(i, k).data().toInt();
                down += pairs->index(k, i).data().toInt();
            }
            QCOMPARE(across, pairs->index(i, n).data().toInt());
            QCOMPARE(down, pairs->index(n, i).data().toInt());
        }
    }

    void theSummaryCountsOneInTheSingular() {
        RowsReport report({{"04/01/19", "LIONS   ", "BEARS   ", "", ""},
                           {"04/01/19", "LIONS   ", "BEARS   ", "", ""},
                           {"04/01/19", "OWLS    ", "OWLS    ", "", ""}});
        QCOMPARE(report.form->Summary->text(), QStringLiteral("3 games on 1 date, 3 teams: 1 problem, 1 note"));
    }

    // The date axis labels real dates only: every date of a short season once, the last one
    // last, and none for a list without games.
    void theCalendarLabelsItsDatesOnce() {
        RowsReport empty({});
        QCOMPARE(DateLabels(empty.form.get()), QStringList());
        RowsReport five({{"04/01/19", "LIONS   ", "BEARS   ", "", ""}, {"04/05/19", "LIONS   ", "BEARS   ", "", ""}});
        QCOMPARE(DateLabels(five.form.get()),
                 (QStringList{"04/01/19", "04/02/19", "04/03/19", "04/04/19", "04/05/19"}));
        std::vector<ScheduleGame> season;
        for (int day = 1; day <= 30; ++day) {
            season.push_back({QStringLiteral("04/%1/19").arg(day, 2, 10, QLatin1Char('0')).toStdString(), "LIONS   ",
                              "BEARS   ", "", ""});
        }
        RowsReport month(season);
        QCOMPARE(DateLabels(month.form.get()),
                 (QStringList{"04/01/19", "04/05/19", "04/09/19", "04/13/19", "04/17/19", "04/21/19", "04/25/19", "04/29/19"}));
    }

    // With parks.csv in the team data folder: travel beside each team's figures (empty, with a
    // note, for a team whose parks are not all known), the Map tab with the chosen team's route,
    // chosen by a click on its row too, saved as a picture, and following every edit.
    void travelAndTheMapFollowTheParksOfTheTeamFolder() {
        // On the equator: BEARS 10 degrees (1,111.95 km) east of the LIONS, CUBS 40; no park for REDS.
        league->Write(QStringLiteral("parks.csv"), "team,latitude,longitude\nLIONS,0,0\nBEARS,0,10\nCUBS,0,40\n");
        OpenEditorWith(*league, kSeason);
        SchForm->ReportAction->trigger();
        ReportForm* report = Report(SchForm);
        QVERIFY(report != nullptr);
        QCOMPARE(report->Tabs->count(), 5);
        QCOMPARE(report->Tabs->tabText(4), QStringLiteral("Map"));
        auto* map = report->findChild<TravelMap*>(QStringLiteral("TravelMap"));
        QVERIFY(map != nullptr);
        QCOMPARE(report->Tabs->widget(4), map);
        QVERIFY(map->findChild<QComboBox*>(QStringLiteral("MapTeam")) == map->MapTeam);

        // Teams: the travel columns, the league's total empty since REDS have no park.
        const QAbstractItemModel* teams = report->TeamTable->model();
        const int km = static_cast<int>(slatewick::TeamFigureColumns().size());
        QCOMPARE(teams->columnCount(), km + 4);
        QCOMPARE(teams->headerData(km, Qt::Horizontal, Qt::UserRole).toString(), QStringLiteral("travel_km"));
        auto row = [teams](const QString& team) {
            for (int r = 0; r < teams->rowCount(); ++r) {
                if (teams->index(r, 0).data().toString() == team) return r;
            }
            return -1;
        };
        QCOMPARE(teams->index(row("LIONS"), km).data().toString(), QStringLiteral("2224"));
        QCOMPARE(teams->index(row("LIONS"), km + 3).data().toString(), QStringLiteral("1112"));
        for (const char* none : {"REDS", "CUBS", "Total"}) QCOMPARE(teams->index(row(QLatin1String(none)), km).data().toString(), QString());
        const QStringList problems = Texts(report->ProblemList->model());
        QVERIFY2(problems.contains(QStringLiteral("|||note: REDS has no park: its travel is not counted")),
                 qPrintable(problems.join('\n')));
        QVERIFY(report->Summary->text().contains(QStringLiteral("travel not counted for every team")));

        // The Teams table saved is what the check writes for the same season and parks.
        slatewick::ParksTable parks;
        parks.parks = {{"LIONS", 0, 0}, {"BEARS", 0, 10}, {"CUBS", 0, 40}};
        const slatewick::SeasonTravel travel = slatewick::TravelOfSeason(kSeason, parks);
        QCOMPARE(report->TableCsv(), slatewick::FigureTablesCsv(slatewick::AnalyzeSeason(kSeason).teams, &travel));

        // A click on a team's row chooses it on the map.
        const QRect bears = report->TeamTable->visualRect(report->TeamTable->model()->index(row("BEARS"), 2));
        QTest::mouseClick(report->TeamTable->viewport(), Qt::LeftButton, {}, bears.center());
        QCOMPARE(map->MapTeam->currentText(), QStringLiteral("BEARS"));
        QCOMPARE(map->RouteSummary->text(),
                 QStringLiteral("BEARS: 2,224 km (1,382 miles), 1 road trip, no long hops, longest move 1,112 km"));

        // An edit: BEARS go on from the LIONS (04/04) to the CUBS on the next day, 40 degrees
        // (4,448 km) away: a long hop.
        AddGame(QStringLiteral("040519"), QStringLiteral("BEARS"), QStringLiteral("CUBS"));
        QTRY_COMPARE(map->RouteSummary->text(),
                     QStringLiteral("BEARS: 8,896 km (5,527 miles), 1 road trip, 1 long hop, longest move 4,448 km"));
        map->Choose(QStringLiteral("REDS"));
        QCOMPARE(map->RouteSummary->text(), QStringLiteral("REDS has no park: its travel is not counted."));
        map->Choose(QStringLiteral("BEARS"));

        // Save Chart on the Map tab saves the map.
        report->Tabs->setCurrentWidget(map);
        QVERIFY(report->SaveChartButton->isEnabled());
        QVERIFY(!report->SaveTableButton->isEnabled());
        prompts->files = {league->File(QStringLiteral("route.png")), league->File(QStringLiteral("route.svg"))};
        Click(report->SaveChartButton);
        Click(report->SaveChartButton);
        const QImage picture = QImage::fromData(league->Read(QStringLiteral("route.png")), "PNG");
        QCOMPARE(picture.size(), map->Canvas->size());
        const QByteArray svg = league->Read(QStringLiteral("route.svg"));
        QVERIFY(svg.contains("<svg"));
        QVERIFY(svg.contains("LIONS") && svg.contains("long hop"));
        QVERIFY(!svg.contains("Games per date"));
    }

    void tablesSaveAsCsvAndTheChartAsPngOrSvg() {
        OpenEditorWith(*league, kSeason);
        SchForm->ReportAction->trigger();
        ReportForm* report = Report(SchForm);
        QVERIFY(report != nullptr);

        prompts->files = {league->File(QStringLiteral("teams.csv")), std::nullopt};
        Click(report->SaveTableButton);
        const QByteArray teams = league->Read(QStringLiteral("teams.csv"));
        QVERIFY(teams.startsWith("team,games,home,away,first,last,off_days,"));
        QVERIFY(teams.contains("\r\nLIONS,4,2,2,04/01/19,04/05/19,1,2,0,"));
        QVERIFY(teams.endsWith("\r\n"));
        Click(report->SaveTableButton);  // cancelled: nothing more written
        QCOMPARE(QDir(league->path()).entryList({QStringLiteral("*.csv")}).size(), 1);

        report->Tabs->setCurrentWidget(report->HeadToHead);
        prompts->files = {league->File(QStringLiteral("pairs.csv"))};
        Click(report->SaveTableButton);
        QCOMPARE(league->Read(QStringLiteral("pairs.csv")).split('\n').at(3), QByteArray("LIONS,2,0,0,0,2\r"));

        report->Tabs->setCurrentWidget(report->SeasonChart);
        QVERIFY(!report->SaveTableButton->isEnabled());
        prompts->files = {league->File(QStringLiteral("season.png")), league->File(QStringLiteral("season.svg"))};
        Click(report->SaveChartButton);
        Click(report->SaveChartButton);
        QVERIFY(league->Read(QStringLiteral("season.png")).startsWith("\x89PNG"));
        const QByteArray svg = league->Read(QStringLiteral("season.svg"));
        QVERIFY(svg.contains("<svg"));
        QVERIFY(svg.contains("Games per date"));

        // A name without an extension gets the chosen kind's (the first offered here); a name
        // asking for a kind not offered is refused and nothing is written.
        prompts->files = {league->File(QStringLiteral("chart")), league->File(QStringLiteral("chart.jpg")),
                         league->File(QStringLiteral("drawing.SVG"))};
        Click(report->SaveChartButton);
        QVERIFY(league->Read(QStringLiteral("chart.png")).startsWith("\x89PNG"));
        QVERIFY(!QFile::exists(league->File(QStringLiteral("chart"))));
        Click(report->SaveChartButton);
        QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Error);
        QCOMPARE(prompts->shown.back().text,
                 QStringLiteral("chart.jpg: cannot be saved as .jpg; choose a name ending in .png or .svg"));
        QVERIFY(!QFile::exists(league->File(QStringLiteral("chart.jpg"))));
        Click(report->SaveChartButton);
        QVERIFY(league->Read(QStringLiteral("drawing.SVG")).contains("<svg"));
        report->Tabs->setCurrentWidget(report->TeamTable);
        prompts->files = {league->File(QStringLiteral("figures"))};
        Click(report->SaveTableButton);
        QVERIFY(league->Read(QStringLiteral("figures.csv")).startsWith("team,"));
        report->Tabs->setCurrentWidget(report->SeasonChart);

        // A file that cannot be written says why and leaves nothing behind.
        prompts->files = {league->File(QStringLiteral("missing/season.png"))};
        Click(report->SaveChartButton);
        QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Error);
        QVERIFY(prompts->shown.back().text.contains(QStringLiteral("missing")));
    }
};

QTEST_MAIN(ReportTest)
#include "report_gui_test.moc"
