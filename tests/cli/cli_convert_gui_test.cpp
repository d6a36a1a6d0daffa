// The command line's convert and the converter window, given the same schedule, write the same
// series file byte for byte.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <sstream>

#include "widgets/qt_text.h"
#include "app/windows.h"
#include "cli/cli.h"
#include "convert/convert_form.h"
#include "dialogs/load_form.h"
#include "formats/files.h"
#include "formats/schedule_file.h"
#include "support/gui_test_support.h"
#include "support/schedule_bytes.h"

namespace {

// What the window writes for the schedule, through the picker, Convert and Write To File.
QByteArray WindowSeries(const LeagueFolder& league, const QString& schedule) {
    PickInLoadForm(schedule);
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QTest::mouseClick(Form3->Button3, Qt::LeftButton);
    // The name is typed without an extension, yet the file is read back as WINDOW.ser: the window
    // adds .ser itself. The name has to be set before the click on Button4, which writes the file.
    Form3->Edit1->setText(QStringLiteral("WINDOW"));
    QTest::mouseClick(Form3->Button4, Qt::LeftButton);
    return league.Read(QStringLiteral("WINDOW.ser"));
}

// Writes under another name than WindowSeries, so neither result can stand in for the other in the
// shared folder. The tool's text output is caught and dropped; the status and the bytes of the
// file go back.
QByteArray CliSeries(const LeagueFolder& league, const QString& schedule, int* status) {
    const std::string out = PathFromQ(league.File(QStringLiteral("CLI.ser")));
    std::istringstream in;
    std::ostringstream cout, cerr;
    *status = slatewick::RunCli({"convert", PathFromQ(league.File(schedule)), "-o", out}, in, cout, cerr);
    return league.Read(QStringLiteral("CLI.ser"));
}

// Double and triple games, names that differ only in letter case, an inner blank and a comma.
QByteArray AwkwardSeason() {
    std::string bytes = slatewick::BuildScheduleBytes({
        {"04/01/19", "LIONS", "BEARS", "Y", ""},
        {"04/01/19", "lions", "BEARS", "", "Y"},
        {"04/01/19", "ST LOUIS", "A,B", "", ""},
        {"04/02/19", "Lions", "bears", "", ""},
        {"04/02/19", "BEARS", "LIONS", "", ""},
        {"04/03/19", "LIONS", "BEARS", "", ""},
    });
    // Each replacement is as long as the bytes it covers, 12 for two mark fields and 6 for one, so
    // nothing after it moves and the later offset still fits.
    bytes.replace(test_support::MarksAt(1, 1), 12, "/n:2  /n:2  ");
    bytes.replace(test_support::MarksAt(2, 0) + 6, 6, "/n:2  ");
    return QByteArray::fromStdString(bytes);
}

}  // namespace

class CliConvertTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each test function, also after a failed one, so no window outlives
    // its test.
    void cleanup() { DestroyWindows(); }

    void commandLineAndWindowWriteTheSameSeriesFile() {
        LeagueFolder league({"LIONS.dat", "BEARS.dat"});
        std::string sample;
        std::string error;
        QVERIFY2(slatewick::ReadWholeFile(SLATEWICK_EXAMPLES "/league/2019.sch", &sample, &error), error.c_str());
        league.Write(QStringLiteral("2019.sch"), QByteArray::fromStdString(sample));
        league.Write(QStringLiteral("AWKWARD.sch"), AwkwardSeason());
        PromptScript prompts;
        CreateWindows();
        Form3->show();

        // The second round overwrites the WINDOW.ser and CLI.ser of the first.
        for (const QString& schedule : {QStringLiteral("2019.sch"), QStringLiteral("AWKWARD.sch")}) {
            const QByteArray window = WindowSeries(league, schedule);
            int status = -1;
            const QByteArray cli = CliSeries(league, schedule, &status);
            QCOMPARE(status, slatewick::kExitClean);
            // Two empty results would compare equal, so an empty one from the window is ruled out
            // before the comparison.
            QVERIFY(!window.isEmpty());
            QCOMPARE(cli, window);
        }
        QVERIFY(prompts.shown.empty());
    }
};

QTEST_MAIN(CliConvertTest)
#include "cli_convert_gui_test.moc"
