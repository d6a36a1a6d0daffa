// The converter driven as a user would drive it: Load .SCH through the file picker, Convert,
// Write To File, and the series file read back.
#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "app/home_form.h"
#include "widgets/qt_text.h"
#include "app/windows.h"
#include "convert/convert_form.h"
#include "convert/series_grouping.h"
#include "dialogs/load_form.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "support/gui_test_support.h"
#include "support/schedule_bytes.h"

namespace {

using slatewick::ScheduleGame;

// A small season with every way a game can count: plain games of one pairing on dates months
// apart, a double game (HM mark), a triple (both marks), and a field with a home team but no
// visitor, which is no game at all.
QByteArray SmallSeason() {
    std::string bytes = slatewick::BuildScheduleBytes({
        {"04/01/01", "LIONS", "BEARS", "Y", ""},
        {"04/01/01", "EAGLES", "HAWKS", "", ""},
        {"04/01/01", "", "BEARS", "", ""},
        {"04/02/01", "LIONS", "BEARS", "", "Y"},
        {"04/02/01", "HAWKS", "EAGLES", "", ""},
        {"05/05/01", "BEARS", "LIONS", "", ""},
        {"08/10/01", "LIONS", "BEARS", "", ""},
    });
    // A game's marks are 12 bytes, two fields of 6, and adding 6 reaches the second, the home
    // mark. Record 1 is the first date after the header and game 1 its second game, EAGLES at
    // HAWKS. The replacement must be exactly 6 bytes long, as its trailing blanks make it, or all
    // the offsets behind it would shift.
    bytes.replace(test_support::MarksAt(1, 1) + 6, 6, "/n:2  ");
    // Both fields of HAWKS at EAGLES on the second date are overwritten at once. Two marks of 2
    // make a triple, not four games, as the three expected rows and the /n:3 below show.
    bytes.replace(test_support::MarksAt(2, 1), 12, "/n:2  /n:2  ");
    return QByteArray::fromStdString(bytes);
}

// Takes hidden columns too, so a game row has five cells, the last two being the marks, although
// the window shows only three columns.
QStringList Row(QTableView* view, int row) {
    QStringList cells;
    const QAbstractItemModel* model = view->model();
    for (int c = 0; c < model->columnCount(); ++c) cells << model->index(row, c).data().toString();
    return cells;
}

// Returns copied text rather than model indexes, so a result stays valid after the list is
// rebuilt.
QList<QStringList> Rows(QTableView* view) {
    QList<QStringList> rows;
    for (int r = 0; r < view->model()->rowCount(); ++r) rows << Row(view, r);
    return rows;
}

// The pick is arranged before the click because the click opens the picker. Callers check the
// window right after this returns, so they count on the load having ended by then, finished,
// stopped or refused.
void Load(const QString& name) {
    PickInLoadForm(name);
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
}

}  // namespace

// Qt Test runs the private slots one after another as separate tests. They share the global
// windows Form1, Form3 and LoadForm, so a test first sets up its league folder and prompt script,
// then calls CreateWindows, and must not rely on anything an earlier test left in a window.
class ConvertTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test, also when a failed QVERIFY has returned from it early,
    // so the next test can create its windows anew.
    void cleanup() { DestroyWindows(); }

    void mainWindowOpensTheConverterAfreshAndEscapeDoesNotCloseIt() {
        LeagueFolder league({"LIONS.dat"});
        PromptScript prompts;
        CreateWindows();
        Form1->show();
        QVERIFY(Form1->Button5->isEnabled());
        QCOMPARE(Form3->objectName(), QStringLiteral("Form3"));
        for (const char* name : {"Button1", "Button3", "Button4", "Label7", "Edit1", "Label1", "Label6",
                                 "ProgressBar1", "Label5", "ProgressBar2", "Label2", "ListView1", "Label4",
                                 "ListView3"}) {
            QVERIFY2(Form3->findChild<QWidget*>(QLatin1String(name)) != nullptr, name);
        }
        // What an earlier showing left behind, except the lists.
        Form3->Edit1->setText(QStringLiteral("OLD"));
        Form3->Label6->setText(QStringLiteral("OLD"));
        Form3->Label1->setText(QStringLiteral("Loading - 1 of 2 bytes read"));
        Form3->ProgressBar1->setValue(5000);
        Form3->ProgressBar2->setValue(5000);

        // The starting values are ones the checks below reject, such as false and -1, so the test
        // fails if the callback never runs.
        bool visible = false, stillVisibleAfterEscape = false;
        QString title, edit, label6, label1;
        int bar1 = -1, bar2 = -1;
        QSize size;
        QStringList gameHeaders, seriesHeaders;
        // Has to be set up before the click on Button5, which does not come back until the
        // converter is closed. The callback only collects values: a QVERIFY in here would return
        // from the lambda alone and let the test go on.
        WhenModal([&](QWidget*) {
            visible = Form3->isVisible();
            title = Form3->windowTitle();
            size = Form3->size();
            edit = Form3->Edit1->text();
            label6 = Form3->Label6->text();
            label1 = Form3->Label1->text();
            bar1 = Form3->ProgressBar1->value();
            bar2 = Form3->ProgressBar2->value();
            for (QTableView* view : {Form3->ListView1, Form3->ListView3}) {
                QStringList& headers = view == Form3->ListView1 ? gameHeaders : seriesHeaders;
                for (int c = 0; c < view->model()->columnCount(); ++c) {
                    // The models carry columns the user does not see, such as the marks; only the
                    // visible headings are compared.
                    if (!view->isColumnHidden(c)) headers << view->model()->headerData(c, Qt::Horizontal).toString();
                }
            }
            Form3->Edit1->setFocus();
            // Escape is sent once to the edit field that has the focus and once to the form
            // itself. No load is running, so neither may close the window.
            QTest::keyClick(Form3->Edit1, Qt::Key_Escape);
            QTest::keyClick(Form3, Qt::Key_Escape);
            stillVisibleAfterEscape = Form3->isVisible();
            // Ends the modal showing; without it the click below would never return.
            Form3->close();
        }, Form3);
        QTest::mouseClick(Form1->Button5, Qt::LeftButton);

        QVERIFY(visible);
        QVERIFY(stillVisibleAfterEscape);
        QCOMPARE(title, QStringLiteral("Convert .SCH to .SER"));
        QCOMPARE(size, QSize(546, 441));
        QCOMPARE(edit, QString());
        QCOMPARE(label6, QString());
        QCOMPARE(label1, QStringLiteral("Loading - 1 of 2 bytes read"));  // show leaves the captions alone
        QCOMPARE(bar1, 0);
        QCOMPARE(bar2, 0);
        QCOMPARE(gameHeaders, QStringList({"Date", "Visitor", "Home"}));
        QCOMPARE(seriesHeaders, QStringList({"Visitor", "Home", "Games"}));
        QVERIFY(!Form3->isVisible());
        QVERIFY(prompts.shown.empty());
    }

    void loadConvertAndWriteASeason() {
        LeagueFolder league({"LIONS.dat", "BEARS.dat", "EAGLES.dat", "HAWKS.dat"});
        const QByteArray season = SmallSeason();
        league.Write("SEASON2019.sch", season);
        PromptScript prompts;
        CreateWindows();
        Form3->show();

        Load(QStringLiteral("SEASON2019.sch"));
        QCOMPARE(LoadForm->windowTitle(), QStringLiteral("Load Schedule File for Editing"));
        // A loaded name is cut to 8 characters, so SEASON2019 becomes SEASON20 in both places.
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("SEASON20"));
        QCOMPARE(Form3->Label6->text(), QStringLiteral("SEASON20"));
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Convert .SCH to .SER"));
        QCOMPARE(Form3->Label1->text(), QStringLiteral("Progress:"));
        // The bars run to 10000, that is in hundredths of a percent.
        QCOMPARE(Form3->ProgressBar1->value(), 10000);
        QVERIFY(Form3->Button1->isEnabled() && Form3->Button3->isEnabled() && Form3->Button4->isEnabled());
        // A game counted n times is listed n times: the double gives two equal rows and the triple
        // three. A Y mark adds no row, the field without a visitor gives none, and names keep
        // their padding to 8 characters. That makes 9 rows.
        const QList<QStringList> games = {
            {"04/01/01", "LIONS   ", "BEARS   ", "Y", ""},
            {"04/01/01", "EAGLES  ", "HAWKS   ", "", "2"},
            {"04/01/01", "EAGLES  ", "HAWKS   ", "", "2"},
            {"04/02/01", "LIONS   ", "BEARS   ", "", "Y"},
            {"04/02/01", "HAWKS   ", "EAGLES  ", "2", "2"},
            {"04/02/01", "HAWKS   ", "EAGLES  ", "2", "2"},
            {"04/02/01", "HAWKS   ", "EAGLES  ", "2", "2"},
            {"05/05/01", "BEARS   ", "LIONS   ", "", ""},
            {"08/10/01", "LIONS   ", "BEARS   ", "", ""},
        };
        QCOMPARE(Rows(Form3->ListView1), games);
        QVERIFY(Rows(Form3->ListView3).isEmpty());

        // Series are sorted by visitor, and the order of the teams matters: BEARS at LIONS is
        // apart from LIONS at BEARS. The latter gathers its games of April 1, April 2 and August
        // 10 into one series of 3. The counts 1 + 2 + 3 + 3 add up to the 9 rows of the game list.
        const QList<QStringList> series = {
            {"BEARS   ", "LIONS   ", "/n:1"},
            {"EAGLES  ", "HAWKS   ", "/n:2"},
            {"HAWKS   ", "EAGLES  ", "/n:3"},
            {"LIONS   ", "BEARS   ", "/n:3"},
        };
        QList<int> convertBar;
        // The connection is kept so that it can be cut before the writing is recorded by another
        // handler on the same bar.
        auto recordBar = connect(Form3->ProgressBar2, &QProgressBar::valueChanged, [&](int v) { convertBar << v; });
        QTest::mouseClick(Form3->Button3, Qt::LeftButton);
        QCOMPARE(Rows(Form3->ListView3), series);
        // Four series make steps of 10000 / 4, with the bar moved after each one, so it ends full.
        QCOMPARE(convertBar, QList<int>({2500, 5000, 7500, 10000}));
        QTest::mouseClick(Form3->Button3, Qt::LeftButton);  // a second press rebuilds, never doubles
        QCOMPARE(Rows(Form3->ListView3), series);
        QCOMPARE(Rows(Form3->ListView1), games);
        disconnect(recordBar);

        // Write: each row's percentage is on the label when the bar moves.
        QList<QPair<int, QString>> progress;
        // The handler runs inside the call that moves the bar, so it sees the label as it stands
        // at that moment. A label set after the bar would be recorded one step behind.
        connect(Form3->ProgressBar2, &QProgressBar::valueChanged,
                [&](int v) { progress.append({v, Form3->Label5->text()}); });
        Form3->Edit1->setText(QStringLiteral("CONVERT"));
        QTest::mouseClick(Form3->Button4, Qt::LeftButton);
        const QString creating = QStringLiteral("Creation Progress:  Creating CONVERT.ser - ");
        // While writing, the bar tells what was done before the row at hand, so four rows give 0
        // to 7500 and never 10000. The first 0 is recorded only because Convert left the bar at
        // 10000: valueChanged is silent when the value stays the same.
        QCOMPARE(progress, (QList<QPair<int, QString>>{{0, creating + "0% Complete"},
                                                       {2500, creating + "25% Complete"},
                                                       {5000, creating + "50% Complete"},
                                                       {7500, creating + "75% Complete"}}));
        QCOMPARE(Form3->Label5->text(), QStringLiteral("Conversion Progress:"));
        QVERIFY(prompts.shown.empty());

        // A name beyond Latin-1 is shown as typed, and names the file written.
        progress.clear();
        Form3->Edit1->setText(QStringLiteral("Ωmega"));
        QTest::mouseClick(Form3->Button4, Qt::LeftButton);
        // first() needs at least one recorded move. The write before left the bar at 7500, so
        // going back to 0 gives one.
        QCOMPARE(progress.first().second, QStringLiteral("Creation Progress:  Creating Ωmega.ser - 0% Complete"));
        QVERIFY(QFile::exists(QDir(league.path()).filePath(QStringLiteral("Ωmega.ser"))));

        const QByteArray written = league.Read("CONVERT.ser");
        // Names are padded so that the columns line up: the /v: and /h: parts take 16 characters
        // each, and a blank stands before the line end.
        QCOMPARE(written, QByteArray("/v:BEARS.dat    /h:LIONS.dat    /n:1 \r\n"
                                     "/v:EAGLES.dat   /h:HAWKS.dat    /n:2 \r\n"
                                     "/v:HAWKS.dat    /h:EAGLES.dat   /n:3 \r\n"
                                     "/v:LIONS.dat    /h:BEARS.dat    /n:3 \r\n"));
        // The window writes exactly what the data layer's whole road makes of the same file.
        QCOMPARE(written.toStdString(), slatewick::SeriesTextFromSchedule(season.toStdString()));
        std::vector<slatewick::SeriesEntry> back;
        std::string error;
        QVERIFY(slatewick::ReadSeriesFile(PathFromQ(league.File("CONVERT.ser")), &back, &error));
        QCOMPARE(back.size(), size_t(4));
        // Reading back drops the padding and the .dat ending, and the count returns as text.
        QCOMPARE(back[3], (slatewick::SeriesEntry{"LIONS", "BEARS", "3", "", "", ""}));
        QCOMPARE(back[1], (slatewick::SeriesEntry{"EAGLES", "HAWKS", "2", "", "", ""}));

        // A later load empties the series list and its progress, so Write To File cannot write the
        // earlier schedule's series under the new name; after Convert, writing again under the
        // same name replaces the file with the series now listed.
        league.Write("ONE.sch", QByteArray::fromStdString(slatewick::BuildScheduleBytes({{"06/01/01", "OWLS", "CUBS", "", ""}})));
        Load(QStringLiteral("ONE.sch"));
        QCOMPARE(Rows(Form3->ListView1), QList<QStringList>({{"06/01/01", "OWLS    ", "CUBS    ", "", ""}}));
        QVERIFY(Rows(Form3->ListView3).isEmpty());
        QCOMPARE(Form3->ProgressBar2->value(), 0);
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("ONE"));
        // The name field now says ONE but the series list is empty, so this press must create no
        // file.
        QTest::mouseClick(Form3->Button4, Qt::LeftButton);
        QVERIFY(!QFile::exists(league.File("ONE.ser")));
        QTest::mouseClick(Form3->Button3, Qt::LeftButton);
        Form3->Edit1->setText(QStringLiteral("CONVERT"));
        // The name has to be typed again, because the load put ONE into the field.
        QTest::mouseClick(Form3->Button4, Qt::LeftButton);
        QCOMPARE(league.Read("CONVERT.ser"), QByteArray("/v:OWLS.dat     /h:CUBS.dat     /n:1 \r\n"));
        QCOMPARE(Form3->ProgressBar2->value(), 0);  // a single series leaves the bar at 0
        // Filtering by the name would also reveal a backup or temporary file left beside the
        // result.
        QCOMPARE(QDir(league.path()).entryList(QDir::Files).filter(QStringLiteral("CONVERT")),
                 QStringList({"CONVERT.ser"}));
    }

    void writeNeedsANameThatStaysInTheFolderAndSeriesToWrite() {
        LeagueFolder league;
        league.Write("ONE.sch", QByteArray::fromStdString(slatewick::BuildScheduleBytes({{"06/01/01", "OWLS", "CUBS", "", ""}})));
        PromptScript prompts;
        CreateWindows();
        Form3->show();

        // Before Convert there is nothing to write, and nothing is said.
        Load(QStringLiteral("ONE.sch"));
        QTest::mouseClick(Form3->Button4, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(league.File("ONE.ser")));
        QCOMPARE(Form3->Label5->text(), QStringLiteral("Conversion Progress:"));
        QVERIFY(prompts.shown.empty());

        // Series must be listed before the names are tried. With an empty list Write To File stays
        // silent, and the refusals below would not be reached.
        QTest::mouseClick(Form3->Button3, Qt::LeftButton);
        // One empty name, the two dot names, and a name with each kind of separator. The backslash
        // is refused as well, although some systems allow it within a file name.
        for (const QString& name : {QString(), QStringLiteral(".."), QStringLiteral("."), QStringLiteral("a/b"),
                                    QStringLiteral("..\\x")}) {
            // Cleared on each pass so that the count of one belongs to the name being tried.
            prompts.shown.clear();
            Form3->Edit1->setText(name);
            QTest::mouseClick(Form3->Button4, Qt::LeftButton);
            QCOMPARE(prompts.shown.size(), size_t(1));
            QCOMPARE(prompts.shown[0].kind, Prompts::Kind::Plain);
            if (name.isEmpty()) {
                QCOMPARE(prompts.shown[0].text, QStringLiteral("You need to input a file name to save to file."));
            }
            QCOMPARE(Form3->Label5->text(), QStringLiteral("Conversion Progress:"));
        }
        // No refused name may leave a file behind, not even an empty one.
        QCOMPARE(QDir(league.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 QStringList({"ONE.sch", "Slatewick.ini"}));
        QVERIFY(!QFileInfo::exists(league.path() + "/../b.ser"));

        // A target the file system refuses: the error box names the path and the reason, and the
        // label ends as the editors' captions do, not at a percentage that never moves on.
        QDir(league.path()).mkdir(QStringLiteral("BUSY.ser"));
        prompts.shown.clear();
        Form3->Edit1->setText(QStringLiteral("BUSY"));
        QTest::mouseClick(Form3->Button4, Qt::LeftButton);
        QCOMPARE(prompts.shown.size(), size_t(1));
        QCOMPARE(prompts.shown[0].kind, Prompts::Kind::Error);
        QCOMPARE(prompts.shown[0].text, league.File("BUSY.ser") + QStringLiteral(": Is a directory"));
        QCOMPARE(Form3->Label5->text(), QStringLiteral("Creation Progress:  Creating BUSY.ser - failed."));
        // The failed write must not have removed or replaced what stood at the path.
        QVERIFY(QFileInfo(league.File("BUSY.ser")).isDir());
    }

    void loadShowsTheByteCountAndEscapeStopsItAtOnce() {
        LeagueFolder league;
        // Header and two date records: 1290 bytes.
        league.Write("TWO.sch", QByteArray::fromStdString(slatewick::BuildScheduleBytes(
                                    {{"04/01/01", "LIONS", "BEARS", "", ""}, {"04/02/01", "BEARS", "LIONS", "", ""}})));
        std::vector<ScheduleGame> many;
        for (int d = 0; d < 200; ++d) {
            // The day runs from 10 to 29 and the year goes up after every 20 dates, from 05/10/10
            // to 05/29/19, which gives 200 different valid dates. At 15 games each they fill 200
            // records; with the header that is 201 records of 430 bytes, the 86430 in the captions
            // below.
            const std::string date = "05/" + std::to_string(10 + d % 20) + "/" + std::to_string(10 + d / 20);
            for (int g = 0; g < 15; ++g) many.push_back({date, "LIONS", "BEARS", "", ""});
        }
        league.Write("LONGSEASON.sch", QByteArray::fromStdString(slatewick::BuildScheduleBytes(many)));
        PromptScript prompts;
        CreateWindows();
        Form3->show();

        // What the window shows after each record, while the load lets events through.
        struct Seen {
            QString label1;
            int bar = 0;
            bool commandsEnabled = true;
            QString title;
        };
        QList<Seen> seen;
        // One handler serves all the loads of this test; what it does at the first record is
        // swapped between them, and an empty function means do nothing.
        std::function<void()> onFirstRecord;
        connect(Form3->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
            // Skips the reset to 0 and any move made outside a running load, so `seen` gets one
            // entry per record read.
            if (v == 0 || Form3->Loading != 1) return;
            // True if even one of the three buttons is still enabled, so the check for false below
            // covers them all.
            const bool enabled = Form3->Button1->isEnabled() || Form3->Button3->isEnabled() || Form3->Button4->isEnabled();
            seen.append({Form3->Label1->text(), v, enabled, Form3->windowTitle()});
            if (seen.size() == 1 && onFirstRecord) onFirstRecord();
        });

        Load(QStringLiteral("TWO.sch"));
        QCOMPARE(seen.size(), 3);  // the header is a record too
        QCOMPARE(seen[0].label1, QStringLiteral("Loading - 430 of 1290 bytes read"));
        // One record of three is 10000 / 3, rounded down to 3333; the last record reaches 10000
        // exactly.
        QCOMPARE(seen[0].bar, 3333);
        QCOMPARE(seen[1].label1, QStringLiteral("Loading - 860 of 1290 bytes read"));
        QCOMPARE(seen[1].bar, 6666);
        QCOMPARE(seen[2].label1, QStringLiteral("Loading - 1290 of 1290 bytes read"));
        QCOMPARE(seen[2].bar, 10000);
        QVERIFY(!seen[0].commandsEnabled);
        QCOMPARE(seen[0].title, QStringLiteral("Loading TWO.sch...Press ESC to Cancel"));
        QCOMPARE(Form3->GameRows().size(), size_t(2));
        QCOMPARE(Form3->Label1->text(), QStringLiteral("Progress:"));

        // Escape with the focus in the list: the load stops after the record it is on (the header).
        QTest::mouseClick(Form3->Button3, Qt::LeftButton);
        seen.clear();
        onFirstRecord = [] {
            // This runs in the middle of the load. The key goes to the list and not to the form,
            // so the form has to catch Escape while a child has the focus.
            Form3->ListView1->setFocus();
            QTest::keyClick(Form3->ListView1, Qt::Key_Escape);
        };
        Load(QStringLiteral("LONGSEASON.sch"));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].label1, QStringLiteral("Loading - 430 of 86430 bytes read"));
        QVERIFY(Form3->GameRows().empty());
        QCOMPARE(Form3->ListView1->model()->rowCount(), 0);
        // A stopped load leaves no name to write under, while Label6 already shows the name of the
        // file that was picked.
        QCOMPARE(Form3->Edit1->text(), QString());
        QCOMPARE(Form3->Label6->text(), QStringLiteral("LONGSEAS"));
        // The caption stays at the point where the load stopped instead of going back to
        // Progress:, as it does after a finished load.
        QCOMPARE(Form3->Label1->text(), QStringLiteral("Loading - 430 of 86430 bytes read"));
        // 430 of 86430 bytes is 49.75 of 10000, rounded down.
        QCOMPARE(Form3->ProgressBar1->value(), 49);
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Convert .SCH to .SER"));
        // Both flags must be back at 0 after a stop, and the buttons enabled, or the window would
        // still count as loading.
        QCOMPARE(Form3->Loading, 0);
        QCOMPARE(Form3->CancelLoading, 0);
        QVERIFY(Form3->Button1->isEnabled() && Form3->Button3->isEnabled() && Form3->Button4->isEnabled());
        QVERIFY(Form3->SeriesRows().empty());  // a load empties the series list as it starts
        QVERIFY(Form3->isVisible());

        // Unstopped, the whole file loads.
        onFirstRecord = nullptr;
        seen.clear();
        Form3->ProgressBar1->setValue(0);  // so that the first record moves the bar again
        Load(QStringLiteral("LONGSEASON.sch"));
        // The header and 200 dates. A record moves the bar by nearly 50, so no two records give
        // the same value and none goes unrecorded.
        QCOMPARE(seen.size(), 201);
        QCOMPARE(Form3->GameRows().size(), size_t(3000));
        QCOMPARE(Form3->ListView1->model()->rowCount(), 3000);
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("LONGSEAS"));

        // Closing the window stops a running load too.
        seen.clear();
        // Closes the window from inside the running load, so the load goes on unwinding after the
        // window is hidden. It must still stop after the header, drop its rows and clear its flag.
        onFirstRecord = [] { Form3->close(); };
        Load(QStringLiteral("LONGSEASON.sch"));
        QCOMPARE(seen.size(), 1);
        QVERIFY(!Form3->isVisible());
        QVERIFY(Form3->GameRows().empty());
        QCOMPARE(Form3->Loading, 0);
        QVERIFY(prompts.shown.empty());
    }

    void cancelledOrUnreadableLoads() {
        LeagueFolder league;
        // A folder with the .sch ending can be picked by name like a schedule but cannot be read
        // as a file.
        QDir(league.path()).mkdir(QStringLiteral("folder.sch"));
        league.Write("ONE.sch", QByteArray::fromStdString(slatewick::BuildScheduleBytes({{"06/01/01", "OWLS", "CUBS", "", ""}})));
        PromptScript prompts;
        CreateWindows();
        Form3->show();
        // Gives the cancelled pick a list and a name to leave alone.
        Load(QStringLiteral("ONE.sch"));

        // Cancel in the picker: only the end of the load runs; the list and the name stay.
        Form3->Label1->setText(QStringLiteral("stale"));
        // Set up ahead of the click on Button1, which opens the picker and waits there; Button2 is
        // the picker's way out without a choice.
        WhenModal([](QWidget*) { QTest::mouseClick(LoadForm->Button2, Qt::LeftButton); }, LoadForm);
        QTest::mouseClick(Form3->Button1, Qt::LeftButton);
        QCOMPARE(Form3->GameRows().size(), size_t(1));
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("ONE"));
        QCOMPARE(Form3->Label1->text(), QStringLiteral("Progress:"));
        QVERIFY(prompts.shown.empty());

        // An entry that cannot be read: the reason is shown, the list is empty, the name stays.
        Load(QStringLiteral("folder.sch"));
        // Unlike a cancelled pick, a failed read has already replaced the earlier list and name
        // when the error is shown.
        QVERIFY(Form3->GameRows().empty());
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("folder"));
        QCOMPARE(Form3->Label6->text(), QStringLiteral("folder"));
        QCOMPARE(prompts.shown.size(), size_t(1));
        QCOMPARE(prompts.shown[0].kind, Prompts::Kind::Error);
        QCOMPARE(prompts.shown[0].text, league.File("folder.sch") + QStringLiteral(": Is a directory"));
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Convert .SCH to .SER"));

        // Convert on an empty game list: an empty series list, the bar at its end.
        QTest::mouseClick(Form3->Button3, Qt::LeftButton);
        QCOMPARE(Form3->ListView3->model()->rowCount(), 0);
        // The bar has to reach its end even though there is no series to step through.
        QCOMPARE(Form3->ProgressBar2->value(), 10000);
    }
};

// Supplies main, which creates the application object and runs the slots. The .moc file is
// included after it because a Q_OBJECT class defined in a .cpp file needs its generated code
// compiled here; without it the program does not link.
QTEST_MAIN(ConvertTest)
#include "convert_gui_test.moc"
