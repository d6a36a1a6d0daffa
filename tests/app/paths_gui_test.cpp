// Paths byte for byte: a folder or file whose name is not UTF-8 goes from the file system through
// the main window, the settings file, the folder chooser and the file picker and back unchanged;
// only what is shown of it may differ.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/home_form.h"
#include "widgets/qt_text.h"
#include "app/windows.h"
#include "builder/build_form.h"
#include "convert/convert_form.h"
#include "dialogs/load_form.h"
#include "formats/files.h"
#include "formats/ini_file.h"
#include "formats/roster.h"
#include "formats/schedule_file.h"
#include "report/report_form.h"
#include "support/gui_test_support.h"
#include "schedule/schedule_form.h"
#include "series/series_form.h"

namespace {

std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string IniTeams(const std::string& folder) {
    return slatewick::IniFile(folder + "/Slatewick.ini").ReadString("Directories", "Teams", "");
}

// A folder named in Latin-1 inside the test's league folder, made the working directory; removed
// with everything in it at the end (Qt's own clean-up cannot name what is inside).
class Latin1Folder {
public:
    Latin1Folder(const LeagueFolder& inside, const std::string& name)
        : league(inside), path(Bytes(league.path()) + "/" + name) {
        ok = ::mkdir(path.c_str(), 0700) == 0 && ::chdir(path.c_str()) == 0;
    }
    ~Latin1Folder() {
        [[maybe_unused]] const int back = ::chdir(Bytes(league.path()).c_str());
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const LeagueFolder& league;
    std::string path;
    bool ok = false;
};

// The schedule editor opened on spring.sch, one game of LIONS at BEARS, written into the folder.
void OpenOneGameIn(const Latin1Folder& folder) {
    std::string error;
    QVERIFY(slatewick::WriteScheduleFile(folder.path + "/spring.sch",
                                         {{"04/01/19", "LIONS   ", "BEARS   ", "", ""}}, &error));
    CreateWindows();
    SchForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(SchForm));
    PickInLoadForm(QStringLiteral("spring.sch"));
    QTest::mouseClick(SchForm->SpeedButton1, Qt::LeftButton);
    QCOMPARE(SchForm->Records->Rows().size(), size_t(1));
}

}  // namespace

class PathsTest : public QObject, WindowTestSetUp {
    Q_OBJECT

private slots:
    // The windows are made by each test, in the folder it starts in.
    void init() { StartWindows({}, false); }
    void cleanup() { EndWindows(); }

    void pathTextsKeepEveryByte() {
        const std::vector<std::string> cases = {
            "/plain/ascii", "/caf\xC3\xA9", "/caf\xE9", "\xC0\xAF overlong", "\xED\xA0\x80 surrogate",
            "cut \xE2\x82", "\xF5\xFF\xFE", "\xF0\x9F\x8E\xB2 four bytes", std::string("zero\0byte", 9),
        };
        for (const std::string& bytes : cases) QCOMPARE(PathFromQ(PathToQ(bytes)), bytes);
        std::mt19937 rng(3);
        for (int round = 0; round < 2000; ++round) {
            std::string bytes(rng() % 12, '\0');
            for (char& c : bytes) c = static_cast<char>(rng());
            QCOMPARE(PathFromQ(PathToQ(bytes)), bytes);
        }

        // Shown: UTF-8 as its characters, other bytes as Latin-1, control bytes as U+FFFD.
        struct Shown {
            std::string bytes;
            QString text;
        };
        const Shown shown[] = {
            {"/caf\xC3\xA9", QStringLiteral("/caf\u00E9")},
            {"/caf\xE9", QStringLiteral("/caf\u00E9")},
            {"/a\x85z", QStringLiteral("/a\uFFFDz")},
        };
        for (const Shown& s : shown) QCOMPARE(PathForDisplay(s.bytes), s.text);
    }

    // Started in a Latin-1 folder: the settings file is written there, the label shows the name,
    // Change then Cancel keeps the folder's bytes, and the folder chooser's answer is matched
    // back to them.
    void aFolderNamedInLatin1IsKeptByteForByte() {
        Latin1Folder folder(*league, "caf\xE9");
        QVERIFY(folder.ok);
        CreateWindows();

        QVERIFY2(prompts->shown.empty(), qPrintable(prompts->Texts().join('\n')));
        QCOMPARE(Form1->TeamsDir, folder.path);
        QCOMPARE(Form1->HomeDir, folder.path);
        QCOMPARE(IniTeams(folder.path), folder.path);
        QVERIFY(Form1->Label2->text().endsWith(QStringLiteral("/caf\u00E9")));
        QCOMPARE(Form1->Label2->toolTip(), Form1->Label2->text());

        prompts->folders.push_back(std::nullopt);
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QCOMPARE(IniTeams(folder.path), folder.path);

        // Another folder, then back through the chooser, which names the odd byte U+FFFD.
        prompts->folders.push_back(QStringLiteral("/elsewhere"));
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QCOMPARE(SchForm->TeamsFolder(), std::string("/elsewhere"));
        prompts->folders.push_back(QString::fromUtf8(QByteArray::fromStdString(folder.path)));
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QCOMPARE(Form1->TeamsDir, folder.path);
        QCOMPARE(IniTeams(folder.path), folder.path);
        for (const std::string& shared : {SchForm->TeamsFolder(), Form5->TeamsFolder(), Form3->TeamsFolder(),
                                          BuildForm->TeamsFolder()}) {
            QCOMPARE(shared, folder.path);
        }
        QVERIFY(prompts->shown.back().kind != Prompts::Kind::Error);
    }

    // The season report saves into the Latin-1 folder the file chooser names with U+FFFD.
    void reportSavesIntoALatin1Folder() {
        Latin1Folder folder(*league, "caf\xE9");
        QVERIFY(folder.ok);
        std::string error;
        OpenOneGameIn(folder);
        if (QTest::currentTestFailed()) return;
        SchForm->ReportAction->trigger();
        auto* report = SchForm->findChild<ReportForm*>();
        QVERIFY(report != nullptr);

        const QString chosen = QString::fromUtf8(QByteArray::fromStdString(folder.path));
        prompts->files = {chosen + QStringLiteral("/teams.csv")};
        QTest::mouseClick(report->SaveTableButton, Qt::LeftButton);
        QVERIFY2(prompts->shown.back().kind == Prompts::Kind::SaveFile, qPrintable(prompts->Texts().join('\n')));
        std::string csv;
        QVERIFY2(slatewick::ReadWholeFile(folder.path + "/teams.csv", &csv, &error), error.c_str());
        QVERIFY(csv.rfind("team,", 0) == 0);
    }

    // A problem that names the team data folder names it as the main window shows it, whether
    // the folder's name is UTF-8 or Latin-1.
    void problemsNameTheFolderAsItIsShown_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9");
        QTest::newRow("Latin-1") << QByteArray("caf\xE9");
    }
    void problemsNameTheFolderAsItIsShown() {
        QFETCH(QByteArray, name);
        Latin1Folder folder(*league, name.toStdString());
        QVERIFY(folder.ok);
        std::string error;
        QVERIFY(slatewick::WriteFileAtomically(folder.path + "/LIONS.dat", "", &error));
        OpenOneGameIn(folder);
        if (QTest::currentTestFailed()) return;

        const QString expected = QStringLiteral("BEARS has no team data file in ") + PathForDisplay(folder.path);
        QVERIFY(expected.endsWith(QStringLiteral("/caf\u00E9")));
        QTRY_VERIFY2(SchForm->ListView1->model()->index(0, 2).data(Qt::ToolTipRole).toString().endsWith(expected),
                     qPrintable(SchForm->ListView1->model()->index(0, 2).data(Qt::ToolTipRole).toString()));
        SchForm->ReportAction->trigger();
        auto* report = SchForm->findChild<ReportForm*>();
        QVERIFY(report != nullptr);
        QCOMPARE(report->ProblemList->model()->index(0, 3).data().toString(), expected);

        // Saved as a table, the problem keeps the folder's own bytes.
        report->Tabs->setCurrentWidget(report->ProblemList);
        prompts->files = {folder.league.path() + QStringLiteral("/problems.csv")};
        QTest::mouseClick(report->SaveTableButton, Qt::LeftButton);
        std::string csv;
        QVERIFY2(slatewick::ReadWholeFile(Bytes(folder.league.path()) + "/problems.csv", &csv, &error), error.c_str());
        QVERIFY2(csv.find("BEARS has no team data file in " + folder.path) != std::string::npos, csv.c_str());
    }

    // Files named in Latin-1 in that folder are listed by their shown names and opened by their
    // bytes, in each window that loads one.
    void filesNamedInLatin1Load_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<int>("rows");
        const QByteArray schedule("sa\xEFson.sch"), series("s\xE9rie.ser");
        const QString scheduleShown = QStringLiteral("sa\u00EFson.sch"), seriesShown = QStringLiteral("s\u00E9rie.ser");
        QTest::newRow("schedule editor") << QStringLiteral("SchForm") << schedule << scheduleShown << 2;
        QTest::newRow("series editor") << QStringLiteral("Form5") << series << seriesShown << 1;
        QTest::newRow("converter") << QStringLiteral("Form3") << schedule << scheduleShown << 2;
        QTest::newRow("season builder") << QStringLiteral("BuildForm") << series << seriesShown << 1;
    }
    void filesNamedInLatin1Load() {
        QFETCH(QString, window);
        QFETCH(QByteArray, file);
        QFETCH(QString, listed);
        QFETCH(int, rows);
        Latin1Folder folder(*league, "caf\xE9");
        QVERIFY(folder.ok);
        std::string error;
        const std::vector<slatewick::ScheduleGame> games = {{"04/01/19", "LIONS   ", "BEARS   ", "", ""},
                                                            {"04/02/19", "BEARS   ", "LIONS   ", "", ""}};
        QVERIFY(slatewick::WriteScheduleFile(folder.path + "/sa\xEFson.sch", games, &error));
        QVERIFY(slatewick::WriteFileAtomically(folder.path + "/s\xE9rie.ser", "/v:LIONS.dat /h:BEARS.dat /n:3 \r\n",
                                               &error));
        CreateWindows();

        struct Window {
            QDialog* dialog;
            QAbstractButton* load;
            std::function<size_t()> rows;
            std::function<QString()> name;  // the name field a write takes
        };
        const Window windows[] = {
            {SchForm, SchForm->SpeedButton1, [] { return SchForm->Records->Rows().size(); },
             [] { return SchForm->Edit1->text(); }},
            {Form5, Form5->SpeedButton1, [] { return Form5->Edits().Rows().size(); }, [] { return Form5->Edit1->text(); }},
            {Form3, Form3->Button1, [] { return Form3->GameRows().size(); }, [] { return Form3->Edit1->text(); }},
            {BuildForm, BuildForm->LoadButton, [] { return BuildForm->SeriesLines().size(); },
             [] { return BuildForm->FileName->text(); }},
        };
        const Window* w = nullptr;
        for (const Window& candidate : windows) {
            if (candidate.dialog->objectName() == window) w = &candidate;
        }
        QVERIFY(w != nullptr);
        w->dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->dialog));
        QString folderLine;
        PickInLoadForm(listed, [&] { folderLine = LoadForm->Label2->text(); });
        QTest::mouseClick(w->load, Qt::LeftButton);

        QVERIFY2(prompts->shown.empty(), qPrintable(prompts->Texts().join('\n')));
        QVERIFY2(folderLine.endsWith(QStringLiteral("/caf\u00E9/")), qPrintable(folderLine));
        QCOMPARE(LoadForm->SelectedFile, file.toStdString());
        QCOMPARE(w->rows(), size_t(rows));
        // The name field keeps the file's own bytes, so a write goes back beside it.
        QCOMPARE(PathFromQ(w->name()), slatewick::ShortBaseName(file.toStdString()));
        w->dialog->hide();
    }
};

QTEST_MAIN(PathsTest)
#include "paths_gui_test.moc"
