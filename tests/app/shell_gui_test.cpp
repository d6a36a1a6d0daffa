// The main window, the settings it keeps, the About box and the file picker, driven as a user
// would drive them.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "widgets/form_parts.h"
#include "app/home_form.h"
#include "app/windows.h"
#include "builder/build_form.h"
#include "dialogs/about_form.h"
#include "convert/convert_form.h"
#include "dialogs/load_form.h"
#include "schedule/schedule_form.h"
#include "series/series_form.h"
#include "support/gui_test_support.h"

namespace {

QString ConfigFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }

// A path as the file system holds it.
std::string Bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The picker over the team data folder, as the schedule editor opens it.
bool Pick(const QString& caption, const QString& pattern) {
    return LoadForm->Pick(SchForm, SchForm->TeamsFolder(), caption, pattern);
}

}  // namespace

class ShellTest : public QObject, WindowTestSetUp {
    Q_OBJECT

private slots:
    // The user's configuration folder is a test folder of Qt's, emptied around each test.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The windows are made by each test, once it has prepared the start folder.
    void init() {
        QDir(ConfigFolder()).removeRecursively();
        StartWindows({}, false);
    }
    void cleanup() {
        EndWindows();
        QDir(ConfigFolder()).removeRecursively();
    }

    void firstStartCreatesSettingsAndShowsTheFolder() {
        CreateWindows();
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Slatewick"));
        QCOMPARE(Form1->Label2->text(), league->path());
        QCOMPARE(Form1->Label2->toolTip(), league->path());
        QCOMPARE(Form1->HomeDir, Bytes(league->path()));
        QCOMPARE(league->Read("Slatewick.ini"),
                 ("[Directories]\nHome=" + league->path() + "\nTeams=" + league->path() + "\n").toLocal8Bit());
        QVERIFY(prompts->shown.empty());
    }

    void changeSavesTheChosenFolderAndCancelStillRewritesIt() {
        league->Write("Slatewick.ini", "[Directories]\r\nHome=/stale\r\nTeams=/league\r\n[Mine]\r\nk=v\r\n");
        CreateWindows();
        QCOMPARE(Form1->Label2->text(), QStringLiteral("/league"));
        QCOMPARE(league->Read("Slatewick.ini"),
                 ("[Directories]\r\nHome=" + league->path() + "\r\nTeams=/league\r\n[Mine]\r\nk=v\r\n").toLocal8Bit());

        prompts->folders.push_back(QStringLiteral("/new/teams"));
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QCOMPARE(prompts->shown.back().text, QStringLiteral("Select Your .DAT Folder:"));
        QCOMPARE(Form1->Label2->text(), QStringLiteral("/new/teams"));
        QCOMPARE(Form1->Label2->toolTip(), QStringLiteral("/new/teams"));
        QVERIFY(league->Read("Slatewick.ini").contains("Teams=/new/teams\r\n"));
        // Every window that works in the folder follows the choice.
        for (const std::string& folder : {SchForm->TeamsFolder(), Form5->TeamsFolder(), Form3->TeamsFolder(),
                                          BuildForm->TeamsFolder()}) {
            QCOMPARE(folder, std::string("/new/teams"));
        }

        // Cancelled: the unchanged folder is written again (here over a hand edit).
        league->Write("Slatewick.ini", "[Directories]\nTeams=/edited\n");
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QCOMPARE(league->Read("Slatewick.ini"), QByteArray("[Directories]\nTeams=/new/teams\n"));

        // A folder name with a line break cannot be stored: refused, the old folder stays.
        prompts->folders.push_back(QStringLiteral("/bad\nname"));
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QCOMPARE(Form1->Label2->text(), QStringLiteral("/new/teams"));
        QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Plain);
    }

    void unwritableStartFolderKeepsTheSettingsInTheConfigFolder() {
        QDir(league->path()).mkdir(QStringLiteral("Slatewick.ini"));  // a folder where the file should be
        CreateWindows();
        QVERIFY2(prompts->shown.empty(), qPrintable(prompts->Texts().join('\n')));
        QCOMPARE(Form1->Label2->text(), league->path());
        QCOMPARE(Form1->HomeDir, Bytes(ConfigFolder()));
        QFile settings(ConfigFolder() + QStringLiteral("/Slatewick.ini"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(settings.readAll(),
                 ("[Directories]\nHome=" + ConfigFolder() + "\nTeams=" + league->path() + "\n").toLocal8Bit());
        settings.close();

        // "Change" saves there too.
        prompts->folders.push_back(QStringLiteral("/new/teams"));
        QTest::mouseClick(Form1->Button3, Qt::LeftButton);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("Teams=/new/teams\n"));
        QVERIFY(prompts->shown.back().kind != Prompts::Kind::Error);
    }

    void failedSettingsWriteIsShownAndStartUpGoesOn() {
        // Neither the start folder nor the configuration folder can take the file.
        QDir(league->path()).mkdir(QStringLiteral("Slatewick.ini"));
        QDir().mkpath(ConfigFolder() + QStringLiteral("/Slatewick.ini"));
        CreateWindows();
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Error);
        QVERIFY2(prompts->shown[0].text.startsWith("Unable to write to " + ConfigFolder() + "/Slatewick.ini"),
                 qPrintable(prompts->shown[0].text));
        QCOMPARE(Form1->Label2->text(), league->path());
    }

    void captionsFitTheirPlaces() {
        CreateWindows();
        struct Case {
            QLabel* caption;
            int limit;  // the left edge of the next control, or the window's right edge
        };
        const Case cases[] = {
            {Form1->Label1, Form1->Button3->x()},
            {SchForm->Label4, SchForm->Edit1->x()},
            {Form3->Label7, Form3->width()},
        };
        for (const Case& c : cases) {
            const int textRight = c.caption->x() + c.caption->fontMetrics().horizontalAdvance(c.caption->text());
            QVERIFY2(textRight <= c.limit - 3, qPrintable(QStringLiteral("%1 \"%2\" runs to %3, not clear of %4")
                                                         .arg(c.caption->objectName(), c.caption->text())
                                                         .arg(textRight)
                                                         .arg(c.limit)));
            QVERIFY2(c.caption->font().pixelSize() >= 8, qPrintable(c.caption->objectName()));
        }
        QVERIFY(Form1->Label1->font().underline());
    }

    void longFolderPathLosesItsMiddleButNotItsEnds() {
        const QFontMetrics metrics(Form1 ? Form1->font() : QApplication::font());
        const int width = 281;
        // Short: one line, whole.
        QCOMPARE(FolderPathLines(QStringLiteral("/home/user/league"), metrics, width, 4),
                 QStringList{QStringLiteral("/home/user/league")});
        // Long, one folder name longer than a line: broken at separators where it can be, every
        // line within the width, the start and the end kept.
        QString path = QStringLiteral("/srv");
        for (int i = 0; i < 12; ++i) path += QStringLiteral("/season-files-of-league-%1").arg(i);
        path += QStringLiteral("/") + QString(60, QLatin1Char('x')) + QStringLiteral("/TEAMS");
        const QStringList all = FolderPathLines(path, metrics, width, 100);
        QVERIFY(all.size() > 4);
        QCOMPARE(all.join(QString()), path);
        QVERIFY(all[0].endsWith(QLatin1Char('/')));
        const QStringList shown = FolderPathLines(path, metrics, width, 4);
        QCOMPARE(shown.size(), 4);
        for (const QString& line : shown) QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
        QCOMPARE(shown.mid(0, 3), all.mid(0, 3));
        QVERIFY(shown[3].startsWith(QChar(0x2026)));
        QVERIFY(shown[3].endsWith(QStringLiteral("xxx/TEAMS")));

        // In the main window the label's text and hint stay the whole path.
        league->Write("Slatewick.ini", ("[Directories]\nTeams=" + path + "\n").toLocal8Bit());
        CreateWindows();
        QCOMPARE(Form1->Label2->text(), path);
        QCOMPARE(Form1->Label2->toolTip(), path);
        QCOMPARE(Form1->TeamsDir, Bytes(path));
        QCOMPARE(SchForm->TeamsFolder(), Bytes(path));
    }

    void aboutBoxClosesOnAClickAnywhere() {
        CreateWindows();
        Form1->show();
        QCOMPARE(Form2->windowTitle(), QStringLiteral("About Slatewick"));
        QCOMPARE(Form2->Label2->text(), QStringLiteral("Version " SLATEWICK_VERSION));
        // The picture is drawn from the icon built into the program: a ball on a slate.
        const QImage picture = Form2->Image1->pixmap().toImage();
        QCOMPARE(picture.size(), QSize(32, 32));
        QCOMPARE(picture.pixelColor(16, 16), QColor(0xf7, 0xf4, 0xec));
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(Form2->Label3->text(), QStringLiteral("Build:  January 23, 2001"));
        for (QWidget* target : {static_cast<QWidget*>(Form2->Label2), static_cast<QWidget*>(Form2->Image1),
                                static_cast<QWidget*>(Form2)}) {
            bool wasVisible = false;
            WhenModal([&](QWidget* modal) {
                wasVisible = modal == Form2 && Form2->isVisible();
                QTest::mouseClick(target, Qt::LeftButton, {}, target == Form2 ? QPoint(280, 110) : QPoint(2, 2));
            });
            QTest::mouseClick(Form1->Button4, Qt::LeftButton);
            QVERIFY(wasVisible);
            QVERIFY(!Form2->isVisible());
        }
    }

    void pickerListsMatchesAndChoosesOnlyASelectedEntry() {
        for (const char* name : {"LIONS.dat", "one.sch", "TWO.SCH", "three.ser"}) league->Write(name, {});
        QDir(league->path()).mkdir(QStringLiteral("sub.sch"));
        CreateWindows();
        Form1->show();

        QStringList listed;
        bool okEnabledAtFirst = true;
        bool okEnabledAfterSelect = false;
        QString folderLine;
        WhenModal([&](QWidget*) {
            folderLine = LoadForm->Label2->text();
            for (int i = 0; i < LoadForm->ListBox1->count(); ++i) listed << LoadForm->ListBox1->item(i)->text();
            okEnabledAtFirst = LoadForm->Button1->isEnabled();
            LoadForm->ListBox1->setCurrentRow(listed.indexOf("TWO.SCH"));
            okEnabledAfterSelect = LoadForm->Button1->isEnabled();
            QTest::mouseClick(LoadForm->Button1, Qt::LeftButton);
        }, LoadForm);
        QVERIFY(Pick(QStringLiteral("Load Schedule File for Editing"), QStringLiteral("*.sch")));
        QCOMPARE(LoadForm->windowTitle(), QStringLiteral("Load Schedule File for Editing"));
        QCOMPARE(folderLine, league->path() + "/");
        listed.sort();
        QCOMPARE(listed, QStringList({"TWO.SCH", "one.sch", "sub.sch"}));
        QVERIFY(!okEnabledAtFirst);
        QVERIFY(okEnabledAfterSelect);
        QCOMPARE(LoadForm->SelectedFile, std::string("TWO.SCH"));

        // Cancel keeps the earlier choice but reports nothing chosen.
        WhenModal([](QWidget*) { QTest::mouseClick(LoadForm->Button2, Qt::LeftButton); }, LoadForm);
        QVERIFY(!Pick(QStringLiteral("Load Series File for Editing"), QStringLiteral("*.ser")));
        QCOMPARE(LoadForm->SelectedFile, std::string("TWO.SCH"));

        // Double-click chooses.
        WhenModal([](QWidget*) {
            QListWidgetItem* item = LoadForm->ListBox1->item(0);
            const QRect r = LoadForm->ListBox1->visualItemRect(item);
            // A real double-click: the first click presses the item, the second is the double one.
            QTest::mouseClick(LoadForm->ListBox1->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(LoadForm->ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        }, LoadForm);
        QVERIFY(Pick(QStringLiteral("Load Series File for Editing"), QStringLiteral("*.ser")));
        QCOMPARE(LoadForm->SelectedFile, std::string("three.ser"));
    }

    void pickerOnAnEmptyFolderOffersNothing() {
        CreateWindows();
        int count = -1;
        bool okEnabled = true;
        WhenModal([&](QWidget*) {
            count = LoadForm->ListBox1->count();
            okEnabled = LoadForm->Button1->isEnabled();
            LoadForm->close();
        }, LoadForm);
        QVERIFY(!Pick(QStringLiteral("x"), QStringLiteral("*.sch")));
        QCOMPARE(count, 0);
        QVERIFY(!okEnabled);
    }
};

QTEST_MAIN(ShellTest)
#include "shell_gui_test.moc"
