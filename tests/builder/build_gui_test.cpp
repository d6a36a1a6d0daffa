// The season builder's window driven as a user drives it: opened from the main window, a series
// file loaded through the file picker, a season built, stopped, written and read back.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include "app/home_form.h"
#include "widgets/qt_text.h"
#include "app/windows.h"
#include "builder/build_form.h"
#include "dialogs/load_form.h"
#include "convert/series_grouping.h"
#include "formats/calendar_date.h"
#include "formats/files.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "formats/team_name.h"
#include "formats/text.h"
#include "support/gui_test_support.h"
#include "formats/retrosheet.h"

namespace {

// Every pair of the teams plays `games` at each park.
QByteArray League(const QStringList& teams, int games) {
    // Pairs are ordered, so n teams give n * (n - 1) lines: four teams at 3 games come to 12 lines
    // and 36 games, eight teams at 7 games to 56 lines and 392 games. The totals expected in the
    // tests rest on this.
    QByteArray text;
    for (const QString& v : teams) {
        for (const QString& h : teams) {
            if (v != h) text += "/v:" + v.toLatin1() + ".dat /h:" + h.toLatin1() + ".dat /n:" + QByteArray::number(games) + " \r\n";
        }
    }
    return text;
}

// The series of the 2019 season, as a series file.
QByteArray Series2019() {
    std::string text, error;
    slatewick::RetrosheetImport season;
    // The import runs only if the file was read. qFatal ends the whole run, because this helper
    // returns a value and a failing QVERIFY can only leave a void function.
    if (!slatewick::ReadWholeFile(SLATEWICK_RETROSHEET_DIR "/2019SKED.TXT", &text, &error) ||
        !slatewick::ImportRetrosheetText(text, {}, &season, &error)) {
        qFatal("2019SKED.TXT: %s", error.c_str());
    }
    // The rows go through the bytes of a schedule file because SeriesTextFromSchedule is fed a
    // schedule as file text, not as rows.
    return QByteArray::fromStdString(slatewick::SeriesTextFromSchedule(slatewick::BuildScheduleBytes(season.rows)));
}

// Loads the series file and types the calendar.
void Prepare(const QString& file, const QString& first, const QString& last, const QString& off) {
    // The picker's answer is arranged before the click, because the click opens the picker and
    // does not come back until it is closed. In the other order the test would hang in the open
    // picker.
    PickInLoadForm(file);
    QTest::mouseClick(BuildForm->LoadButton, Qt::LeftButton);
    // setText replaces whatever the field held, so Prepare can be called again in the same window.
    // An empty string for the days off clears those of an earlier call.
    BuildForm->FirstDate->setText(first);
    BuildForm->LastDate->setText(last);
    BuildForm->DaysOff->setText(off);
}

}  // namespace

// Each test makes its league folder, then the prompt script, then the windows, and arms WhenModal
// before it clicks Build Season, since that click blocks until the builder is closed. The callback
// does the user's work inside that click and has to close BuildForm itself. Results are mostly
// copied to locals and checked after the click returns: a failing QCOMPARE inside the callback
// would only leave the callback, with the window still open and the test going on.
class BuildTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's model checks on every list and table these tests show.
    void initTestCase() { CheckEveryShownModel(); }
    // Runs after failed and skipped tests too, so the next CreateWindows starts with no windows
    // left over. The test's own league folder and prompts are already destroyed by then, and after
    // the skipped screenshot test there are no windows at all.
    void cleanup() { DestroyWindows(); }

    void mainWindowOpensTheBuilderAndEscapeDoesNotCloseIt() {
        LeagueFolder league({"LIONS.dat"});
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        QCOMPARE(Form1->BuildButton->text(), QStringLiteral("Build Season"));
        QCOMPARE(Form1->BuildButton->x(), Form1->Button5->x());
        // y plus height is the first pixel row below Button5, and the comparison asks for more
        // than that, so at least one free row stays between the two. With Button5 at y 100 and 25
        // high, BuildButton has to start at 126 or lower.
        QVERIFY(Form1->BuildButton->y() > Form1->Button5->y() + Form1->Button5->height());
        QVERIFY(Form1->rect().contains(Form1->BuildButton->geometry()));
        bool visible = false, stillVisible = false;
        QString title;
        QStringList missing;
        WhenModal([&](QWidget*) {
            visible = BuildForm->isVisible();
            title = BuildForm->windowTitle();
            for (const char* name : {"LoadButton", "FirstDate", "LastDate", "DaysOff", "SeedSpin", "MakeButton",
                                     "BuildProgress", "ResultList", "FigureTable", "FileName", "WriteButton"}) {
                // Widgets are looked up by object name, and the names not found are gathered, so
                // one failure lists them all instead of stopping at the first.
                if (!BuildForm->findChild<QWidget*>(QLatin1String(name))) missing << QLatin1String(name);
            }
            // No build is running here, so Escape has nothing to stop. Visibility is read before
            // close(), which would hide the window anyway and make the check worthless.
            QTest::keyClick(BuildForm, Qt::Key_Escape);
            stillVisible = BuildForm->isVisible();
            BuildForm->close();
        }, BuildForm);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        QVERIFY(visible);
        QCOMPARE(title, QStringLiteral("Build A Season"));
        QCOMPARE(missing, QStringList());
        QVERIFY(stillVisible);
        QCOMPARE(BuildForm->objectName(), QStringLiteral("BuildForm"));
    }

    void buildsASeasonWritesItAndAsksBeforeReplacing() {
        LeagueFolder league({"LIONS.dat", "BEARS.dat", "EAGLES.dat", "HAWKS.dat"});
        league.Write(QStringLiteral("FOUR.ser"), League({"LIONS", "BEARS", "EAGLES", "HAWKS"}, 3));
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        // The spy has to exist before Build is pressed, since it counts only signals sent after it
        // was made.
        QSignalSpy finished(BuildForm, &TBuildForm::BuildFinished);
        // Four teams cannot meet every aim (too few opponents to keep from meeting one twice
        // running), so the search runs to its limit.
        BuildForm->TimeLimit = 3;
        bool done = false;
        QString fileName, status;
        int figureRows = 0;
        std::vector<slatewick::ScheduleGame> built;
        WhenModal([&](QWidget*) {
            Prepare(QStringLiteral("FOUR.ser"), QStringLiteral("06/01/20"), QStringLiteral("07/31/20"),
                    QStringLiteral("06/15/20-06/18/20, 07/04/20"));
            // Read before anything is typed into the field: loading FOUR.ser alone has to fill in
            // the name without its extension.
            fileName = BuildForm->FileName->text();
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            // QSignalSpy::wait returns true only for a signal that comes after the call. A build
            // that had already ended would be waited for in vain for 60 seconds, so the count is
            // looked at first.
            done = finished.count() > 0 || finished.wait(60000);
            status = BuildForm->BuildStatus->text();
            figureRows = BuildForm->FigureTable->model()->rowCount();
            built = BuildForm->ResultRows();
            QTest::mouseClick(BuildForm->WriteButton, Qt::LeftButton);
            // Set only now because the first Write finds no FOUR.sch and asks nothing. The answer
            // therefore meets the question of the second press.
            prompts.answers = {false};
            QTest::mouseClick(BuildForm->WriteButton, Qt::LeftButton);  // asks, and Cancel keeps the file
            // A name that would lead out of the team data folder is refused by the editors' rule.
            BuildForm->FileName->setText(QStringLiteral("../FOUR"));
            QTest::mouseClick(BuildForm->WriteButton, Qt::LeftButton);
            // Closes without a question, although a write was cancelled and another refused: the
            // first Write has already stored this season. The list of prompts expected below has
            // no entry for closing.
            BuildForm->close();
        }, BuildForm);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        QVERIFY(done);
        QCOMPARE(fileName, QStringLiteral("FOUR"));
        QVERIFY2(status.contains(QStringLiteral(". 36 games: ")), qPrintable(status));
        QCOMPARE(figureRows, 5);  // four teams and the league
        QCOMPARE(built.size(), size_t{36});
        for (const auto& g : built) {
            const std::string date(g.date);
            // Dates are compared as text. In mm/dd/yy this gives calendar order only within one
            // year, which holds here as the whole calendar lies in 2020: 06/14/20 sorts before
            // 06/15/20, but 01/01/21 would sort before 12/31/20.
            QVERIFY2(date != "07/04/20" && (date < "06/15/20" || date > "06/18/20"), date.c_str());
        }
        QCOMPARE(prompts.Texts(), QStringList({QStringLiteral("FOUR.sch already exists. Replace it?"),
                                               QString::fromLatin1(slatewick::kNotAPlainFileName)}));
        QVERIFY(!QFile::exists(league.path() + QStringLiteral("/../FOUR.sch")));
        // What the schedule editor reads from the file is the season built.
        std::vector<slatewick::ScheduleGame> read;
        QVERIFY(slatewick::ReadScheduleFile(PathFromQ(league.File(QStringLiteral("FOUR.sch"))),
                                            slatewick::GameRule::Editor, &read).opened);
        // Equal sizes have to be settled first, since the loop indexes built by the positions of
        // read. The rows are compared in place, so the file must also keep the order of the games.
        QCOMPARE(read.size(), built.size());
        for (size_t i = 0; i < read.size(); ++i) {
            // Trailing blanks of the name read from the file are cut, so that padding in the file
            // does not count as a difference.
            QCOMPARE(std::string(slatewick::TrimTrailingBlanks(read[i].visitor)), std::string(built[i].visitor));
            QCOMPARE(std::string(read[i].date), std::string(built[i].date));
        }
    }

    // Both rows run the same body, one stopping the search by the key and one by the button, each
    // with fresh windows because cleanup runs between them.
    void escapeOrASecondPressStopsAndKeepsTheBestSoFar_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("second press") << false;
    }

    void escapeOrASecondPressStopsAndKeepsTheBestSoFar() {
        QFETCH(bool, escape);
        const QStringList teams = {"ACES", "BEARS", "COMETS", "DUKES", "EAGLES", "FOXES", "GIANTS", "HAWKS"};
        LeagueFolder league;
        league.Write(QStringLiteral("EIGHT.ser"), League(teams, 7));
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        QSignalSpy finished(BuildForm, &TBuildForm::BuildFinished);
        bool stoppedInTime = false, buildingAfterStop = true;
        int barAfterStop = 0;
        size_t games = 0;
        QString makeCaption;
        WhenModal([&](QWidget*) {
            Prepare(QStringLiteral("EIGHT.ser"), QStringLiteral("04/01/21"), QStringLiteral("09/30/21"), QString());
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            // The click returns while the search is still running, so the caption read here is the
            // one shown during a build. The same button serves as Build and Stop, and the check
            // after the window closes expects Build again.
            makeCaption = BuildForm->MakeButton->text();
            // Once a season keeping every rule is there, stop.
            QTRY_VERIFY_WITH_TIMEOUT(BuildForm->BuildStatus->text().startsWith(QStringLiteral("Best so far")) ||
                                         finished.count() > 0, 60000);
            if (!BuildForm->Building()) {
                // Every aim met before the stop could be asked for: nothing left to stop.
            } else if (escape) {
                QTest::keyClick(BuildForm, Qt::Key_Escape);
            } else {
                QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            }
            // Still building at this point means that the stop was asked of a running search,
            // which has yet to wind down. If the search ended by itself with every aim met, the
            // bar may stand at its end, so its value is not taken and barAfterStop keeps its 0,
            // which passes the check.
            const bool stopAsked = BuildForm->Building();
            stoppedInTime = finished.count() > 0 || finished.wait(10000);
            buildingAfterStop = BuildForm->Building();
            // Read only after the finish was waited for. All 392 games have to be there, since a
            // stopped search hands over its best whole season and not a part of one.
            games = BuildForm->ResultRows().size();
            // A stopped search leaves the bar short of its end, where the stop found it.
            if (stopAsked) barAfterStop = BuildForm->BuildProgress->value();
            prompts.answers = {true};  // close, losing the season not written
            BuildForm->close();
        }, BuildForm);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        QCOMPARE(makeCaption, QStringLiteral("Stop"));
        QVERIFY(stoppedInTime);
        QVERIFY(!buildingAfterStop);
        QCOMPARE(games, size_t{8 * 7 * 7});  // 56 pairs, 7 games each
        QVERIFY2(barAfterStop < 10000, qPrintable(QString::number(barAfterStop)));
        QCOMPARE(BuildForm->MakeButton->text(), QStringLiteral("Build"));
    }

    // With SLATEWICK_SCREENSHOTS naming a folder: the window after building 2019, for the README.
    void screenshotOfTheBuilderAfter2019() {
        // Skipping comes before the folder and the windows are made, so an ordinary run does not
        // pay for building a whole season.
        const QString folder = qEnvironmentVariable("SLATEWICK_SCREENSHOTS");
        if (folder.isEmpty()) QSKIP("SLATEWICK_SCREENSHOTS not set");
        LeagueFolder league;
        league.Write(QStringLiteral("2019.ser"), Series2019());
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        QSignalSpy finished(BuildForm, &TBuildForm::BuildFinished);
        bool done = false;
        WhenModal([&](QWidget*) {
            Prepare(QStringLiteral("2019.ser"), QStringLiteral("03/28/19"), QStringLiteral("09/29/19"),
                    QStringLiteral("07/08/19-07/11/19"));
            // The wishes fill their columns differently: Everyone plays has no team, Park closed
            // names one team and a range of dates, and a fixed series is written visitor@home with
            // its first date and its number of games. The last one asks for BOS at NYA, 3 games
            // from 09/20/19.
            BuildForm->AddWish(TBuildForm::EveryonePlays, QString(), QStringLiteral("03/28/19"));
            BuildForm->AddWish(TBuildForm::ParkClosed, QStringLiteral("TBA"), QStringLiteral("05/06/19-05/09/19"));
            BuildForm->AddWish(TBuildForm::Fixed, QStringLiteral("BOS@NYA"), QStringLiteral("09/20/19"), QStringLiteral("3"));
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            done = finished.wait(120000);
            // Brings the first games of the season into view before the window is drawn into the
            // picture.
            BuildForm->ResultList->scrollToTop();
            BuildForm->grab().save(folder + QStringLiteral("/season_builder.png"));
            // The season was never written to a file, so closing asks, and this answer lets it go.
            prompts.answers = {true};
            BuildForm->close();
        }, BuildForm, 150000);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        QVERIFY(done);
    }

    // What the window leaves on screen and on disk: an empty series file is not taken, a refused
    // build clears the season before it, a name of blanks is no name, a season not written is
    // not lost without a question, and the seed goes as far as the tool's.
    void keepsNothingStaleAndLosesNothingUnasked() {
        LeagueFolder league({"LIONS.dat", "BEARS.dat", "EAGLES.dat", "HAWKS.dat"});
        league.Write(QStringLiteral("EMPTY.ser"), "");
        league.Write(QStringLiteral("FOUR.ser"), League({"LIONS", "BEARS", "EAGLES", "HAWKS"}, 3));
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        QSignalSpy finished(BuildForm, &TBuildForm::BuildFinished);
        BuildForm->TimeLimit = 2;
        QString labelAfterEmpty, statusAfterRefusal;
        // The locals start at values the checks would refuse, here 1 where 0 is expected, so a
        // callback that never got this far cannot pass as a cleared window.
        size_t gamesBuilt = 0, gamesAfterRefusal = 1;
        int figuresAfterRefusal = 1, seedMost = 0;
        bool openAfterCancel = false, closedAfterOk = false;
        WhenModal([&](QWidget*) {
            seedMost = BuildForm->SeedSpin->maximum();
            PickInLoadForm(QStringLiteral("EMPTY.ser"));
            QTest::mouseClick(BuildForm->LoadButton, Qt::LeftButton);
            labelAfterEmpty = BuildForm->SeriesLabel->text();
            Prepare(QStringLiteral("FOUR.ser"), QStringLiteral("06/01/20"), QStringLiteral("07/31/20"), QString());
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            if (finished.count() == 0) finished.wait(60000);
            gamesBuilt = BuildForm->ResultRows().size();
            // A single blank has to be treated like an empty name: the message is expected, and
            // the last check of the test makes sure that no file called blank plus .sch was made.
            BuildForm->FileName->setText(QStringLiteral(" "));
            QTest::mouseClick(BuildForm->WriteButton, Qt::LeftButton);
            BuildForm->DaysOff->setText(QStringLiteral("13/40/20"));
            // The question about the unwritten season comes before the dates are read, so the
            // answer has to be ready even though this build is refused. Having agreed to lose the
            // season, the user finds rows, figures and status empty after the refusal of month 13.
            prompts.answers = {true};  // build another, losing the season not written
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            gamesAfterRefusal = BuildForm->ResultRows().size();
            figuresAfterRefusal = BuildForm->FigureTable->model()->rowCount();
            statusAfterRefusal = BuildForm->BuildStatus->text();
            BuildForm->DaysOff->clear();
            // Asks nothing this time: the refused build has already cleared the first season, so
            // none is left to lose. That is why the question about building another appears once
            // in the list of prompts.
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            // The spy still holds the signal of the first build, so only a count of two shows that
            // this one has ended.
            if (finished.count() < 2) finished.wait(60000);
            // The earlier answer was used up by the question about building another. A question
            // that finds no answer left counts as cancelled.
            BuildForm->close();  // asks, and Cancel keeps the window
            openAfterCancel = BuildForm->isVisible();
            prompts.answers = {true};
            BuildForm->close();
            closedAfterOk = !BuildForm->isVisible();
        }, BuildForm);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        // The largest value of a signed 32-bit int, and so the most a QSpinBox can hold.
        QCOMPARE(seedMost, 2147483647);
        QCOMPARE(labelAfterEmpty, QStringLiteral("No series file loaded."));
        QCOMPARE(gamesBuilt, size_t{36});
        QCOMPARE(gamesAfterRefusal, size_t{0});
        QCOMPARE(figuresAfterRefusal, 0);
        QCOMPARE(statusAfterRefusal, QString());
        QVERIFY(openAfterCancel);
        QVERIFY(closedAfterOk);
        QCOMPARE(prompts.Texts(),
                 QStringList({QStringLiteral("EMPTY.ser holds no series to build a season from."),
                              QStringLiteral("You need to input a file name to save to file."),
                              QStringLiteral("The season built has not been written to a file. Build another and lose it?"),
                              QStringLiteral("Days Off: \"13/40/20\" is not a date in mm/dd/yy."),
                              QStringLiteral("The season built has not been written to a file. Close and lose it?"),
                              QStringLiteral("The season built has not been written to a file. Close and lose it?")}));
        QVERIFY(!QFile::exists(league.File(QStringLiteral(" .sch"))));
    }

    // The team data folder's parks table: named in ParksLabel, travel counted and shown.
    void countsTravelWithTheFoldersParks() {
        LeagueFolder league;
        league.Write(QStringLiteral("FOUR.ser"), League({"LIONS", "BEARS", "EAGLES", "HAWKS"}, 3));
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        QSignalSpy finished(BuildForm, &TBuildForm::BuildFinished);
        BuildForm->TimeLimit = 2;
        QString before, after, status;
        int figureColumns = 0;
        WhenModal([&](QWidget*) {
            // Taken while the folder has no parks.csv. The file is written with the window already
            // open, and the label has to name it once the series is loaded and Build is pressed,
            // without the window being opened again.
            before = BuildForm->ParksLabel->text();
            league.Write(QStringLiteral("parks.csv"), "team,latitude,longitude\nLIONS,42.35,-71.10\nBEARS,41.95,-87.66\n"
                                                      "EAGLES,47.59,-122.33\nHAWKS,25.78,-80.22\n");
            Prepare(QStringLiteral("FOUR.ser"), QStringLiteral("06/01/20"), QStringLiteral("07/31/20"), QString());
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            after = BuildForm->ParksLabel->text();
            if (finished.count() == 0) finished.wait(60000);
            status = BuildForm->BuildStatus->text();
            figureColumns = BuildForm->FigureTable->model()->columnCount();
            prompts.answers = {true};
            BuildForm->close();
        }, BuildForm);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        QCOMPARE(before, QStringLiteral("no parks: travel not counted"));
        QCOMPARE(after, QStringLiteral("Parks: parks.csv"));
        // Without an s at the end, the text matches both one long hop and several, as the count
        // depends on the season found.
        QVERIFY2(status.contains(QStringLiteral("; travel ")) && status.contains(QStringLiteral(" long hop")), qPrintable(status));
        // The verdict comes first, where the long figures with travel cannot push it out of sight.
        QVERIFY2(status.startsWith(QStringLiteral("Every aim met")) || status.startsWith(QStringLiteral("Not every aim")) ||
                     status.startsWith(QStringLiteral("Stopped")),
                 qPrintable(status));
        // TeamFigureColumns gives the columns shown without travel, so the table has to have more
        // than that. The exact number is left open.
        QVERIFY(figureColumns > static_cast<int>(slatewick::TeamFigureColumns().size()));  // the travel columns too
    }

    // With travel counted every figure is said, on as many lines as that takes: the status line's
    // text fits it, the widgets under it stay clear of it and the window holds them all.
    void theFiguresWithTravelFitTheStatusLine() {
        QFile parks(QStringLiteral(SLATEWICK_EXAMPLES "/league/parks.csv"));
        QVERIFY(parks.open(QIODevice::ReadOnly));
        LeagueFolder league;
        league.Write(QStringLiteral("2019.ser"), Series2019());
        league.Write(QStringLiteral("parks.csv"), parks.readAll());
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        QSignalSpy finished(BuildForm, &TBuildForm::BuildFinished);
        BuildForm->TimeLimit = 3;
        QStringList faults;
        QString status;
        // Gathers faults instead of failing on the spot, because it runs inside the modal callback
        // and twice, before and after the build. The word passed in tells which look found a
        // fault.
        auto look = [&faults](const char* when) {
            const QLabel* label = BuildForm->BuildStatus;
            const auto* under = BuildForm->findChild<QWidget*>(QStringLiteral("ResultLabel"));
            const auto* last = BuildForm->WriteButton;
            const QString at = QLatin1String(when) + QStringLiteral(": ");
            // heightForWidth gives the height the wrapped text needs at the label's present width.
            // A text needing 48 px in a label 32 px high is reported, since its last lines would
            // be cut off.
            if (label->heightForWidth(label->width()) > label->height()) {
                faults << at + QStringLiteral("the text needs %1 px, the label has %2")
                                   .arg(label->heightForWidth(label->width()))
                                   .arg(label->height());
            }
            // bottom() is the last pixel row inside the label, so the heading may start on the
            // very next one: for a label at y 100 and 32 high, bottom is 131 and 132 is the first
            // y allowed. mapTo turns the heading's position into window coordinates, whatever
            // widget it sits in.
            if (under->mapTo(BuildForm, QPoint(0, 0)).y() <= label->geometry().bottom()) {
                faults << at + QStringLiteral("the games' heading overlaps the status line");
            }
            // The button's whole rectangle has to lie in the window, not just its corner, so a
            // button cut off at the lower edge is caught as well.
            if (!BuildForm->rect().contains(QRect(last->mapTo(BuildForm, QPoint(0, 0)), last->size()))) {
                faults << at + QStringLiteral("the Write button is out of the window");
            }
        };
        WhenModal([&](QWidget*) {
            Prepare(QStringLiteral("2019.ser"), QStringLiteral("03/28/19"), QStringLiteral("09/29/19"),
                    QStringLiteral("07/08/19-07/11/19"));
            look("before the build");
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            if (finished.count() == 0) finished.wait(120000);
            status = BuildForm->BuildStatus->text();
            look("after the build");
            prompts.answers = {true};
            BuildForm->close();
        }, BuildForm, 150000);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        // Asks for the full stop after the hops too, so the figures have to be said up to the end
        // of their sentence.
        QVERIFY2(status.contains(QStringLiteral("; travel ")) && status.contains(QStringLiteral(" long hops.")),
                 qPrintable(status));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void explainsWhatCannotBeScheduled_data() {
        QTest::addColumn<QByteArray>("series");
        QTest::addColumn<int>("streak");
        QTest::addColumn<QString>("message");
        // Both ends of the calendar count, so 06/01/20 to 06/10/20 has 10 dates, one too few for
        // 11 games at one game a day. Each team short of dates gets its own line. The limit of 20
        // days in a row is wider than the calendar and so plays no part in this row.
        QTest::newRow("more games than dates") << QByteArray("/v:LIONS.dat /h:BEARS.dat /n:11 \r\n") << 20
                                               << QStringLiteral("LIONS has 11 games, the calendar has 10 dates.\n"
                                                                 "BEARS has 11 games, the calendar has 10 dates.");
        // A limit of game days in a row below a series' length: said at once, never searched for.
        QTest::newRow("series longer than the days in a row allowed")
            << League({"LIONS", "BEARS", "EAGLES", "HAWKS"}, 3) << 1
            << QStringLiteral("A series of 3 games (LIONS at BEARS) takes 3 days in a row, more than the 1 game day "
                              "in a row allowed.");
    }

    void explainsWhatCannotBeScheduled() {
        QFETCH(QByteArray, series);
        QFETCH(int, streak);
        QFETCH(QString, message);
        LeagueFolder league;
        league.Write(QStringLiteral("LONG.ser"), series);
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        bool building = true;
        size_t games = 1;
        WhenModal([&](QWidget*) {
            Prepare(QStringLiteral("LONG.ser"), QStringLiteral("06/01/20"), QStringLiteral("06/10/20"), QString());
            BuildForm->StreakSpin->setValue(streak);
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            // Read straight after the click, with no wait for BuildFinished: the refusal has to
            // come within the click itself, before a search is started. Both locals begin with
            // values that fail the checks.
            building = BuildForm->Building();
            games = BuildForm->ResultRows().size();
            BuildForm->close();
        }, BuildForm);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        QVERIFY(!building);
        QCOMPARE(games, size_t{0});
        QCOMPARE(prompts.Texts(),
                 QStringList{QStringLiteral("This series list cannot be scheduled in this calendar:\n\n") + message});
    }

    // The wish table: rows added with their kind chosen from the list, edited and removed; the
    // window's settings and wishes saved to a league file and opened again, the series file
    // named beside it.
    void wishesAreSavedToALeagueFileAndOpenedAgain() {
        LeagueFolder league({"LIONS.dat", "BEARS.dat"});
        league.Write(QStringLiteral("FOUR.ser"), League({"LIONS", "BEARS", "EAGLES", "HAWKS"}, 3));
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        QStringList kinds;
        int rowsAfterRemove = 0, rowsOpened = 0;
        QString firstOpened, lastOpened, wishOpened, seriesOpened;
        int weekendOpened = 0, rowsAfterBad = 0;
        QString firstAfterBad;
        WhenModal([&](QWidget*) {
            Prepare(QStringLiteral("FOUR.ser"), QStringLiteral("06/01/20"), QStringLiteral("07/31/20"),
                    QStringLiteral("07/04/20"));
            // Adds a row as a user would: the button appends it, so it is the last one, with the
            // list of kinds in column 0 and team, dates and games in columns 1 to 3. The kind
            // serves directly as the index in that list, so the enum and the list must keep the
            // same order.
            auto setRow = [](int kind, const QString& team, const QString& dates, const QString& games) {
                QTest::mouseClick(BuildForm->AddWishButton, Qt::LeftButton);
                const int row = BuildForm->WishTable->rowCount() - 1;
                auto* list = qobject_cast<QComboBox*>(BuildForm->WishTable->cellWidget(row, 0));
                if (!list) return;
                list->setCurrentIndex(kind);
                BuildForm->WishTable->item(row, 1)->setText(team);
                BuildForm->WishTable->item(row, 2)->setText(dates);
                BuildForm->WishTable->item(row, 3)->setText(games);
            };
            auto* first = BuildForm->findChild<QComboBox*>(QStringLiteral("WishKind"));
            setRow(TBuildForm::TeamAway, QStringLiteral("LIONS"), QStringLiteral("06/10/20-06/11/20"), QString());
            first = qobject_cast<QComboBox*>(BuildForm->WishTable->cellWidget(0, 0));
            for (int i = 0; first && i < first->count(); ++i) kinds << first->itemText(i);
            setRow(TBuildForm::Fixed, QStringLiteral("LIONS@BEARS"), QStringLiteral("06/05/20"), QStringLiteral("3"));
            setRow(TBuildForm::EveryonePlays, QString(), QStringLiteral("06/01/20"), QString());
            // Remove works on the current row, so the third row, Everyone plays, is made current
            // first. Two wishes stay, and the saved file must have no everyone-plays entry.
            BuildForm->WishTable->setCurrentCell(2, 1);
            QTest::mouseClick(BuildForm->RemoveWishButton, Qt::LeftButton);
            rowsAfterRemove = BuildForm->WishTable->rowCount();
            BuildForm->WeekendSpin->setValue(4);
            prompts.files = {league.File(QStringLiteral("my.toml"))};
            QTest::mouseClick(BuildForm->SaveLeagueButton, Qt::LeftButton);

            // Changed in the window, then opened again from the file.
            BuildForm->WishTable->setRowCount(0);
            BuildForm->FirstDate->setText(QStringLiteral("01/01/21"));
            BuildForm->WeekendSpin->setValue(0);
            prompts.files = {league.File(QStringLiteral("my.toml"))};
            QTest::mouseClick(BuildForm->OpenLeagueButton, Qt::LeftButton);
            rowsOpened = BuildForm->WishTable->rowCount();
            firstOpened = BuildForm->FirstDate->text();
            lastOpened = BuildForm->LastDate->text();
            weekendOpened = BuildForm->WeekendSpin->value();
            if (rowsOpened > 1) wishOpened = BuildForm->WishTable->item(1, 1)->text();
            seriesOpened = BuildForm->SeriesLabel->text();
            // A league file that cannot be read changes nothing, and says where it is wrong.
            league.Write(QStringLiteral("bad.toml"), "first_date = \"01/01/21\"\nsed = 2\n");
            // The first line of bad.toml is valid and carries another first date, and only the
            // second line is wrong. As 06/01/20 must still be shown afterwards, the file has to be
            // read to its end before anything goes into the window. In the message, 2:1 is the
            // line and the column of the unknown key.
            prompts.files = {league.File(QStringLiteral("bad.toml"))};
            QTest::mouseClick(BuildForm->OpenLeagueButton, Qt::LeftButton);
            rowsAfterBad = BuildForm->WishTable->rowCount();
            firstAfterBad = BuildForm->FirstDate->text();
            BuildForm->close();
        }, BuildForm);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        QCOMPARE(kinds, TBuildForm::WishKinds());
        QCOMPARE(kinds, QStringList({QStringLiteral("Park closed"), QStringLiteral("Team away"),
                                     QStringLiteral("Fixed series"), QStringLiteral("Everyone plays")}));
        QCOMPARE(rowsAfterRemove, 2);
        std::string error;
        // The file is also read apart from the window, so a mistake made alike in saving and in
        // opening cannot hide itself.
        const auto saved = slatewick::ReadLeagueFile(PathFromQ(league.File(QStringLiteral("my.toml"))), &error);
        QVERIFY2(saved, error.c_str());
        QCOMPARE(saved->series, std::string("FOUR.ser"));
        QCOMPARE(slatewick::CalendarDateText(saved->firstDate.value_or(0)), std::string("06/01/20"));
        QCOMPARE(slatewick::DatesText(saved->daysOff), std::string("07/04/20"));
        QCOMPARE(saved->wishes.weekendBalance, 4);
        QCOMPARE(saved->wishes.teamAway.size(), size_t{1});
        QCOMPARE(slatewick::DatesText(saved->wishes.teamAway[0].dates), std::string("06/10/20-06/11/20"));
        QCOMPARE(saved->wishes.fixedSeries.size(), size_t{1});
        // In LIONS@BEARS the visitor stands before the sign and the home team after it.
        QCOMPARE(saved->wishes.fixedSeries[0].home, std::string("BEARS"));
        QVERIFY(saved->wishes.everyonePlays.empty());
        QCOMPARE(rowsOpened, 2);
        QCOMPARE(firstOpened, QStringLiteral("06/01/20"));
        QCOMPARE(lastOpened, QStringLiteral("07/31/20"));
        QCOMPARE(weekendOpened, 4);
        QCOMPARE(wishOpened, QStringLiteral("LIONS@BEARS"));
        QVERIFY2(seriesOpened.startsWith(QStringLiteral("FOUR.ser: ")), qPrintable(seriesOpened));
        QCOMPARE(rowsAfterBad, 2);
        QCOMPARE(firstAfterBad, QStringLiteral("06/01/20"));
        QCOMPARE(prompts.Texts(), QStringList({QStringLiteral("Save League File"), QStringLiteral("Open League File"),
                                               QStringLiteral("Open League File"),
                                               league.File(QStringLiteral("bad.toml")) +
                                                   QStringLiteral(":2:1: unknown key \"sed\"")}));
    }

    // A date typed that is no date, or a last date before the first, is said before the league
    // file is chosen, and nothing is written; a date left blank is left out of the file.
    void saveLeagueSaysWhichDateIsNoDate() {
        LeagueFolder league;
        league.Write(QStringLiteral("FOUR.ser"), League({"LIONS", "BEARS", "EAGLES", "HAWKS"}, 3));
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        WhenModal([&](QWidget*) {
            // The four cases are a day February does not have, a date with a digit not filled in,
            // two good dates in the wrong order, and a blank last date. Only the last pair gets as
            // far as the file chooser, so its caption appears once among the prompts.
            for (const auto& [first, last] : {std::pair{"02/30/20", "07/31/20"}, std::pair{"06/01/20", "07/3_/20"},
                                              std::pair{"06/01/20", "05/31/20"}, std::pair{"06/01/20", ""}}) {
                Prepare(QStringLiteral("FOUR.ser"), QString::fromLatin1(first), QString::fromLatin1(last), QString());
                // Assigned afresh on each turn, not appended, so a file name left unused by a
                // refused save does not pile up for the next one.
                prompts.files = {league.File(QStringLiteral("my.toml"))};
                QTest::mouseClick(BuildForm->SaveLeagueButton, Qt::LeftButton);
            }
            BuildForm->close();
        }, BuildForm);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        // The date typed as 07/3_/20 is quoted with a blank in place of the underscore, which is
        // how the field gives back a digit not filled in.
        QCOMPARE(prompts.Texts(), QStringList({QStringLiteral("First Date: \"02/30/20\" is not a date in mm/dd/yy."),
                                               QStringLiteral("Last Date: \"07/3 /20\" is not a date in mm/dd/yy."),
                                               QStringLiteral("Last Date: 05/31/20 comes before the First Date, 06/01/20."),
                                               QStringLiteral("Save League File")}));
        std::string error;
        const auto saved = slatewick::ReadLeagueFile(PathFromQ(league.File(QStringLiteral("my.toml"))), &error);
        QVERIFY2(saved, error.c_str());
        QCOMPARE(saved->firstDate, slatewick::CalendarDay("06/01/20"));
        // A blank date has to be absent after reading, not stored as some default day.
        QVERIFY(!saved->lastDate);
    }

    // A wish row that cannot be read (a cell its kind has no use for filled in too), and a wish
    // the league cannot keep, are refused before any search, by row and in the league's words.
    void refusesAWishBeforeTheSearch() {
        LeagueFolder league;
        league.Write(QStringLiteral("FOUR.ser"), League({"LIONS", "BEARS", "EAGLES", "HAWKS"}, 3));
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        bool building = true;
        WhenModal([&](QWidget*) {
            Prepare(QStringLiteral("FOUR.ser"), QStringLiteral("06/01/20"), QStringLiteral("07/31/20"), QString());
            BuildForm->AddWish(TBuildForm::TeamAway, QString(), QStringLiteral("06/10/20"));
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            // The table is emptied before the next wish is added, so every row complained about is
            // the first one and each message of this kind begins with Wish 1.
            BuildForm->WishTable->setRowCount(0);
            // A team typed on an everyone-plays row, games on a row that has none.
            BuildForm->AddWish(TBuildForm::EveryonePlays, QStringLiteral("LIONS"), QStringLiteral("06/01/20"));
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            BuildForm->WishTable->setRowCount(0);
            BuildForm->AddWish(TBuildForm::ParkClosed, QStringLiteral("LIONS"), QStringLiteral("06/10/20"),
                               QStringLiteral("3"));
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            BuildForm->WishTable->setRowCount(0);
            // This row reads well, unlike the three before it, and is refused only when held
            // against the league: the list makes series of 3 games, so 4 games of LIONS at BEARS
            // match none of them. The message therefore names no row.
            BuildForm->AddWish(TBuildForm::Fixed, QStringLiteral("LIONS@BEARS"), QStringLiteral("06/05/20"),
                               QStringLiteral("4"));
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            building = BuildForm->Building();
            BuildForm->close();
        }, BuildForm);
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        QVERIFY(!building);
        QCOMPARE(prompts.Texts(),
                 QStringList({QStringLiteral("Wish 1 (Team away): the team is blank."),
                              QStringLiteral("Wish 1 (Everyone plays): every team plays on these dates: leave the "
                                             "team blank, not 'LIONS'."),
                              QStringLiteral("Wish 1 (Park closed): only a fixed series has a number of games: leave "
                                             "the games blank, not '3'."),
                              QStringLiteral("These wishes cannot be met in this calendar:\n\nLIONS at BEARS, 4 "
                                             "games from 06/05/20: not one of the series the list makes; LIONS at BEARS "
                                             "is played in series of 3 games.")}));
    }

    // Keep and rebuild: the games of a schedule picked in the folder stand up to the keep date,
    // the rest is built after it, and each aim and wish is shown met or not.
    void keepsAScheduleUpToADateAndShowsEachWish() {
        LeagueFolder league;
        league.Write(QStringLiteral("FOUR.ser"), League({"LIONS", "BEARS", "EAGLES", "HAWKS"}, 3));
        // Three games fall on or before the keep date used below, 06/02/20, and the fourth on
        // 06/20/20 lies after it and is not held to its place. Of the 36 games in the series list
        // 3 stand and 33 are built, and the kept part cuts through series that still have games to
        // come.
        const std::vector<slatewick::ScheduleGame> kept = {{"06/01/20", "LIONS", "BEARS", "", ""},
                                                           {"06/01/20", "EAGLES", "HAWKS", "", ""},
                                                           {"06/02/20", "LIONS", "BEARS", "", ""},
                                                           {"06/20/20", "HAWKS", "LIONS", "", ""}};
        league.Write(QStringLiteral("KEPT.sch"), QByteArray::fromStdString(slatewick::BuildScheduleBytes(kept)));
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        QSignalSpy finished(BuildForm, &TBuildForm::BuildFinished);
        BuildForm->TimeLimit = 3;
        bool done = false, boxChecked = false;
        QString keepLabel;
        std::vector<slatewick::ScheduleGame> built;
        QStringList checks;
        WhenModal([&](QWidget*) {
            Prepare(QStringLiteral("FOUR.ser"), QStringLiteral("06/01/20"), QStringLiteral("07/31/20"), QString());
            PickInLoadForm(QStringLiteral("KEPT.sch"));
            QTest::mouseClick(BuildForm->KeepButton, Qt::LeftButton);
            keepLabel = BuildForm->KeepLabel->text();
            // The box is never clicked here: choosing a schedule has to tick it.
            boxChecked = BuildForm->KeepBox->isChecked();
            BuildForm->KeepDate->setText(QStringLiteral("06/02/20"));
            BuildForm->AddWish(TBuildForm::TeamAway, QStringLiteral("LIONS"), QStringLiteral("06/10/20"));
            QTest::mouseClick(BuildForm->MakeButton, Qt::LeftButton);
            done = finished.count() > 0 || finished.wait(60000);
            built = BuildForm->ResultRows();
            for (int row = 0; row < BuildForm->CheckTable->rowCount(); ++row) {
                checks << BuildForm->CheckTable->item(row, 0)->text() + QStringLiteral(" ") +
                              BuildForm->CheckTable->item(row, 1)->text();
            }
            BuildForm->close();
        }, BuildForm);
        // Set outside the callback but before the click that runs it. Nothing in the callback asks
        // a question before close(), so the answer is still there for it.
        prompts.answers = {true};  // close without writing
        QTest::mouseClick(Form1->BuildButton, Qt::LeftButton);
        QVERIFY(done);
        QCOMPARE(keepLabel, QStringLiteral("KEPT.sch"));
        QVERIFY(boxChecked);
        QCOMPARE(built.size(), size_t{36});
        // The kept games have to come first and in their own order, with the homes BEARS, HAWKS,
        // BEARS.
        for (size_t i = 0; i < 3; ++i) QCOMPARE(std::string(slatewick::TrimTrailingBlanks(built[i].home)), std::string(kept[i].home));
        bool lionsAway = true;
        for (size_t i = 3; i < built.size(); ++i) {
            QVERIFY2(std::string(built[i].date) > "06/02/20", std::string(built[i].date).c_str());
            // Away means that the team has no game at all on that day, so LIONS counts as visitor
            // and as home. The search may end at its limit with the wish unmet. The test accepts
            // either outcome and asks only that the table says the same as the games do.
            if (std::string(built[i].date) == "06/10/20" &&
                (slatewick::SameTeam(built[i].visitor, "LIONS") || slatewick::SameTeam(built[i].home, "LIONS"))) {
                lionsAway = false;
            }
        }
        QVERIFY2(checks.contains(lionsAway ? QStringLiteral("yes LIONS away on 06/10/20")
                                           : QStringLiteral("no LIONS away on 06/10/20: LIONS plays on 06/10/20")),
                 qPrintable(checks.join(QLatin1Char('\n'))));
        QVERIFY2(checks.contains(QStringLiteral("yes no doubleheaders")), qPrintable(checks.join(QLatin1Char('\n'))));
        // The aims of how the games spread, counted after the keep date.
        for (const QString& aim : {QStringLiteral(" no semi-repeaters or repeaters: "),
                                   QStringLiteral(" every team's games spread over the calendar: ")}) {
            // The aim's text starts with the blank after yes or no, so the row is found whether
            // the aim was met or not. Exactly one row may match.
            const QStringList rows = checks.filter(aim);
            QVERIFY2(rows.size() == 1 && rows[0].contains(QStringLiteral(" after 06/02/20")),
                     qPrintable(checks.join(QLatin1Char('\n'))));
        }
    }
};

// Supplies main with a QApplication. Including the .moc file after it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(BuildTest)
#include "build_gui_test.moc"
