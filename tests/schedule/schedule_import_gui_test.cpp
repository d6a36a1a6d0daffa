// The schedule editor's Retrosheet import, and printing and PDF from the editor and the report:
// driven through the window's actions, the files written read back.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <deque>

#include "app/windows.h"
#include "formats/files.h"
#include "formats/pdf_file.h"
#include "formats/retrosheet.h"
#include "formats/schedule_file.h"
#include "report/report_form.h"
#include "report/schedule_pages.h"
#include "schedule/schedule_form.h"
#include "support/gui_test_support.h"
#include "widgets/page_painter.h"

namespace {

const QString kRetrosheet = QStringLiteral(SLATEWICK_RETROSHEET_DIR);

// Answers the program's prompts: files to open and to write from queues, questions from a
// queue (Cancel when empty); records what was shown.
struct Answers {
    Answers() {
        Prompts::SetResponderForTesting([this](Prompts::Kind kind, const QString& text) -> std::optional<QString> {
            shown.push_back({kind, text});
            if (kind == Prompts::Kind::OpenFile || kind == Prompts::Kind::SaveFile) {
                if (files.empty()) return std::nullopt;
                const QString file = files.front();
                files.pop_front();
                return file;
            }
            if (kind == Prompts::Kind::Warning) {
                const bool ok = !questions.empty() && questions.front();
                if (!questions.empty()) questions.pop_front();
                return ok ? std::optional<QString>(QString()) : std::nullopt;
            }
            return QString();
        });
    }
    ~Answers() { Prompts::SetResponderForTesting({}); }
    std::vector<std::pair<Prompts::Kind, QString>> shown;
    std::deque<QString> files;
    std::deque<bool> questions;
};

std::vector<slatewick::ScheduleGame> Rows() { return SchForm->Records->Rows(); }

QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

void Open() {
    SchForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(SchForm));
}

// Chooses the pages in the print choice as soon as it is up: 0 the season, n the n-th team.
void ChoosePages(int index) {
    WhenModal([index](QWidget* w) {
        QCOMPARE(w->objectName(), QStringLiteral("PrintChoice"));
        auto* what = w->findChild<QComboBox*>(QStringLiteral("PrintWhat"));
        what->setCurrentIndex(index);
        static_cast<QDialog*>(w)->accept();
    });
}

}  // namespace

class ScheduleImportTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { DestroyWindows(); }

    void importReplacesTheListAsALoadDoes() {
        LeagueFolder league({"ANA.dat", "OAK.dat", "SEA.dat"});
        Answers answers;
        CreateWindows();
        Open();
        auto* import = SchForm->findChild<QAction*>(QStringLiteral("ImportAction"));
        QVERIFY(import);
        QCOMPARE(import->text(), QStringLiteral("Import Retrosheet Schedule..."));
        QVERIFY(SchForm->ListView1->actions().contains(import));

        // An empty list: nothing to ask about; the file is chosen in any folder.
        answers.files = {kRetrosheet + "/2019SKED.TXT"};
        import->trigger();
        QCOMPARE(answers.shown.front().first, Prompts::Kind::OpenFile);
        QCOMPARE(Rows().size(), size_t(2430));
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("2019SKED"));
        const QString account = answers.shown.back().second;
        QCOMPARE(answers.shown.back().first, Prompts::Kind::Plain);
        QVERIFY2(account.startsWith("2430 games on 185 dates."), qPrintable(account));
        QVERIFY2(account.contains("No team data file in the team data folder for: ARI, LAN, ATL,") &&
                     !account.contains("SEA") && !account.contains("ANA,"),
                 qPrintable(account));
        QVERIFY(account.endsWith(QString::fromLatin1(slatewick::kRetrosheetNotice)));

        // Written, it is the sample league's season byte for byte.
        QTest::mouseClick(SchForm->Button2, Qt::LeftButton);
        QByteArray sample;
        {
            QFile f(QStringLiteral(SLATEWICK_EXAMPLES "/league/2019.sch"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            sample = f.readAll();
        }
        QVERIFY(league.Read("2019SKED.sch") == sample);

        // Over unwritten changes: asked, and Cancel keeps the list.
        SchForm->Undo.undo->trigger();  // the import is undone in one step
        QCOMPARE(Rows().size(), size_t(0));
        QCOMPARE(SchForm->Edit1->text(), QString());
        SchForm->Undo.redo->trigger();
        QCOMPARE(Rows().size(), size_t(2430));
        SchForm->Edit1->setText(QStringLiteral("mine"));
        answers.shown.clear();
        SchForm->ListView1->selectRow(0);
        SchForm->Button3->click();  // Remove Date: the first date goes, unwritten
        const size_t edited = Rows().size();
        QVERIFY(edited < 2430);
        answers.files = {kRetrosheet + "/1961SKED.TXT"};
        answers.questions = {false};
        import->trigger();
        QCOMPARE(Rows().size(), edited);
        QCOMPARE(answers.shown.size(), size_t(1));
        QCOMPARE(answers.shown[0].first, Prompts::Kind::Warning);
        QCOMPARE(answers.files.size(), size_t(1));  // no file was asked for

        answers.questions = {true};
        import->trigger();
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("1961SKED"));
        size_t games = 0;
        for (const slatewick::ScheduleGame& row : Rows()) games += slatewick::GamesOfRow(row);
        QCOMPARE(games, size_t(1426));
        QVERIFY(answers.shown.back().second.contains("1961, outside 1969 to 2068"));

        // One undo gives back the edited list and its name.
        SchForm->Undo.undo->trigger();
        QCOMPARE(Rows().size(), edited);
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("mine"));
    }

    void aBadFileChangesNothingAndSaysWhy() {
        LeagueFolder league;
        league.Write("bad.txt", "20190401,0,Mon,AAA,AL,1,BBB,AL,1,d,,\n20190401,0,Mon,CCC,AL,1,CCC,AL,1,d,,\n");
        Answers answers;
        CreateWindows();
        Open();
        // A device never ends: refused at once rather than read without end.
        answers.files = {league.File("bad.txt"), league.File("missing.txt"), QStringLiteral("/dev/zero")};
        auto* import = SchForm->findChild<QAction*>(QStringLiteral("ImportAction"));
        import->trigger();
        import->trigger();
        import->trigger();
        QCOMPARE(Rows().size(), size_t(0));
        QCOMPARE(SchForm->Edit1->text(), QString());
        QCOMPARE(answers.shown.size(), size_t(6));
        QCOMPARE(answers.shown[5].first, Prompts::Kind::Error);
        QCOMPARE(answers.shown[5].second, QStringLiteral("/dev/zero: is a device, not a file"));
        QCOMPARE(answers.shown[1].first, Prompts::Kind::Error);
        QCOMPARE(answers.shown[1].second, league.File("bad.txt") + ": line 2: the team \"CCC\" plays itself\nThe list is as it was.");
        QCOMPARE(answers.shown[3].first, Prompts::Kind::Error);
        QVERIFY2(answers.shown[3].second.contains("missing.txt"), qPrintable(answers.shown[3].second));
        QVERIFY(!SchForm->Undo.undo->isEnabled());
    }

    // A pocket schedule of more months than its page holds is said, and no PDF is written.
    void aPocketScheduleOfTooManyMonthsIsSaid() {
        LeagueFolder league;
        league.Write("span.txt", "19700101,0,Thu,AAA,AL,1,BBB,AL,1,d,,\n20681231,0,Mon,BBB,AL,2,AAA,AL,2,d,,\n");
        Answers answers;
        CreateWindows();
        Open();
        answers.files = {league.File("span.txt")};
        SchForm->findChild<QAction*>(QStringLiteral("ImportAction"))->trigger();
        QCOMPARE(Rows().size(), size_t(2));
        answers.files = {league.File("span.pdf")};
        answers.shown.clear();
        ChoosePages(1);  // AAA
        SchForm->findChild<QAction*>(QStringLiteral("PdfAction"))->trigger();
        QVERIFY(!QFile::exists(league.File("span.pdf")));
        QVERIFY(!answers.shown.empty());
        QCOMPARE(answers.shown.back().second,
                 QStringLiteral("AAA's games run from 01/01/70 to 12/31/68, over 1188 months; a pocket schedule's page "
                                "holds at most 24 months of calendars."));
    }

    // The PDF of the editor and of the report: the pages the command line writes, byte for byte;
    // Print shows them in a preview.
    void printAndPdfFromTheEditorAndTheReport() {
        LeagueFolder league;
        Answers answers;
        CreateWindows();
        Open();
        answers.files = {kRetrosheet + "/2019SKED.TXT"};
        SchForm->findChild<QAction*>(QStringLiteral("ImportAction"))->trigger();
        const std::vector<slatewick::ScheduleGame> rows = Rows();
        const std::vector<std::string> teams = slatewick::ScheduleTeams(rows);
        const int nya = static_cast<int>(std::find(teams.begin(), teams.end(), "NYA") - teams.begin()) + 1;

        auto* pdf = SchForm->findChild<QAction*>(QStringLiteral("PdfAction"));
        QVERIFY(pdf);
        QCOMPARE(pdf->text(), QStringLiteral("Save As PDF..."));
        answers.files = {league.File("yankees")};
        ChoosePages(nya);
        pdf->trigger();
        QVERIFY(league.Read("yankees.pdf") == Bytes(slatewick::PdfBytes(slatewick::PocketSchedulePages(rows, "NYA", "2019SKED.sch"))));

        auto* print = SchForm->findChild<QAction*>(QStringLiteral("PrintAction"));
        QVERIFY(print);
        QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        const slatewick::PageDocument season = slatewick::SeasonByDatePages(rows, "2019SKED.sch");
        int previewPages = -1;
        WhenModal([&](QWidget* w) {
            QCOMPARE(w->objectName(), QStringLiteral("PrintChoice"));
            static_cast<QDialog*>(w)->accept();
            WhenModal([&](QWidget* preview) {
                QCOMPARE(preview->objectName(), QStringLiteral("PrintPreview"));
                previewPages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
                static_cast<QDialog*>(preview)->reject();
            });
        });
        print->trigger();
        QCOMPARE(previewPages, static_cast<int>(season.pages.size()));

        // Cancelling the choice writes nothing.
        answers.files = {league.File("never.pdf")};
        WhenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        pdf->trigger();
        QVERIFY(!QFile::exists(league.File("never.pdf")));
        answers.files.clear();

        // The report has them too, for the same list.
        SchForm->ReportAction->trigger();
        auto* report = SchForm->findChild<ReportForm*>(QStringLiteral("ReportForm"));
        QVERIFY(report);
        auto* reportPdf = report->findChild<QAction*>(QStringLiteral("PdfAction"));
        QVERIFY(reportPdf);
        QVERIFY(report->findChild<QAction*>(QStringLiteral("PrintAction")));
        answers.files = {league.File("season.PDF")};
        ChoosePages(0);
        reportPdf->trigger();
        QVERIFY(league.Read("season.PDF") == Bytes(slatewick::PdfBytes(season)));
    }

    // Painted pages put the page's shapes where the page says: a home day's gray box, an away
    // day left white, at any scale.
    void paintedPagesMatchTheLayout() {
        const std::vector<slatewick::ScheduleGame> rows = {{"04/01/19", "LIONS", "BEARS", "", ""},
                                                           {"04/02/19", "BEARS", "LIONS", "", ""}};
        const slatewick::PageDocument doc = slatewick::PocketSchedulePages(rows, "LIONS", "s.sch");
        QImage image(306, 396, QImage::Format_RGB32);  // half a point a pixel
        image.fill(Qt::red);
        {
            QPainter painter(&image);
            PaintPage(&painter, doc.pages[0], doc, QRectF(0, 0, 306, 396));
        }
        int gray = 0, white = 0;
        for (const slatewick::PageBox& box : doc.pages[0].boxes) {
            if (box.lineWidth <= 0) continue;
            // Just inside the cell's lower left corner, clear of its text.
            const QColor c = image.pixelColor(static_cast<int>((box.x + 3) / 2), static_cast<int>((box.y + box.h - 3) / 2));
            if (box.fill >= 0) {
                QVERIFY2(c.red() < 230 && c.red() > 150 && c.red() == c.blue(), qPrintable(c.name()));
                ++gray;
            } else {
                QCOMPARE(c, QColor(Qt::white));
                ++white;
            }
        }
        QCOMPARE(gray, 1);  // 04/02/19, at home against the bears
        QCOMPARE(white, 29);
    }
};

QTEST_MAIN(ScheduleImportTest)
#include "schedule_import_gui_test.moc"
