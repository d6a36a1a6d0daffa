// The schedule editor driven through its real buttons: building a schedule date by date, writing
// it, loading it back, editing dates in place, and closing.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <QTableView>
#include <QtTest>

#include "app/home_form.h"
#include "app/windows.h"
#include "dialogs/load_form.h"
#include "dialogs/rename_form.h"
#include "support/gui_test_support.h"
#include "support/schedule_bytes.h"
#include "schedule/schedule_form.h"

namespace {

const QStringList kTeams = {"LIONS.dat", "BEARS.dat", "EAGLES.dat", "HAWKSXYZ.dat", "OWLS.dat"};

// The schedule file's bytes (support/schedule_bytes.h), as the window's files are compared.
QByteArray Header() { return QByteArray::fromStdString(test_support::ScheduleHeader()); }
QByteArray Field(const QByteArray& visitor, const QByteArray& home, bool vm = false, bool hm = false) {
    return QByteArray::fromStdString(test_support::MarkedGameField(visitor.toStdString(), home.toStdString(), vm, hm));
}
QByteArray Record(const QByteArray& date, const QList<QByteArray>& fields) {
    std::vector<std::string> parts;
    for (const QByteArray& field : fields) parts.push_back(field.toStdString());
    return QByteArray::fromStdString(test_support::DateRecord(date.toStdString(), parts));
}

// The record list as the user sees it, one "date|visitor|home|VM|HM" text per row.
QStringList Shown() {
    QStringList rows;
    const QAbstractItemModel* model = SchForm->ListView1->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << model->index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

void TypeDate(const QString& digits) {
    SchForm->MaskEdit1->clear();
    SchForm->MaskEdit1->setCursorPosition(0);
    QTest::keyClicks(SchForm->MaskEdit1, digits);
}

void Choose(QComboBox* chooser, const QString& team) { chooser->setCurrentIndex(chooser->findText(team)); }

void FillSlot(int slot, const QString& visitor, const QString& home, bool vm = false, bool hm = false) {
    TSchForm::Slot& s = SchForm->Slots[static_cast<size_t>(slot - 1)];
    Choose(s.visitor, visitor);
    Choose(s.home, home);
    s.vm->setChecked(vm);
    s.hm->setChecked(hm);
}

// A slot as "visitor|home|VM|HM" with the flags as 1 or 0.
QString SlotText(int slot) {
    const TSchForm::Slot& s = SchForm->Slots[static_cast<size_t>(slot - 1)];
    return QStringLiteral("%1|%2|%3|%4")
        .arg(s.visitor->currentText(), s.home->currentText())
        .arg(s.vm->isChecked() ? 1 : 0)
        .arg(s.hm->isChecked() ? 1 : 0);
}

QPoint RowCentre(int row) {
    const QModelIndex index = SchForm->ListView1->model()->index(row, 0);
    SchForm->ListView1->scrollTo(index);
    return SchForm->ListView1->visualRect(index).center();
}

void SelectRow(int row) { QTest::mouseClick(SchForm->ListView1->viewport(), Qt::LeftButton, {}, RowCentre(row)); }

void DoubleClickRow(int row) {
    const QPoint at = RowCentre(row);
    QTest::mouseClick(SchForm->ListView1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(SchForm->ListView1->viewport(), Qt::LeftButton, {}, at);
}

void Open() {
    SchForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(SchForm));
}

// Chooses the file in the file picker as a user would; the load then runs to its end.
void LoadFile(const QString& name) {
    PickInLoadForm(name);
    Click(SchForm->SpeedButton1);
}

// Adds one game on a date through the slots (slot 1 only), leaving the slots cleared.
void AddGame(const QString& dateDigits, const QString& visitor, const QString& home) {
    TypeDate(dateDigits);
    FillSlot(1, visitor, home);
    Click(SchForm->Button4);
    Click(SchForm->Slots[0].label);
}

}  // namespace

class ScheduleTest : public QObject, WindowTestSetUp {
    Q_OBJECT

private slots:
    // Each test starts with the program's windows over a league of the five teams.
    void init() { StartWindows(kTeams); }
    void cleanup() { EndWindows(); }

    void renameTeamReachesEveryGameAndSurvivesWriteAndLoad() {
        league->Write("season.sch", Header() +
                                       Record("04/01/19", {Field("LIONS", "BEARS", true), Field("EAGLES", "OWLS")}) +
                                       Record("04/02/19", {Field("BEARS", "LIONS", false, true), Field("lions", "OWLS")}));
        Open();
        LoadFile(QStringLiteral("season.sch"));
        const QStringList loaded = Shown();

        // Cancel, the close box and an empty "To" change nothing.
        WhenModal([](QWidget*) { QTest::mouseClick(Form4->Button2, Qt::LeftButton); }, Form4);
        Click(SchForm->Button10);
        WhenModal([](QWidget*) { Form4->close(); }, Form4);
        Click(SchForm->Button10);
        WhenModal([](QWidget*) { QTest::mouseClick(Form4->Button1, Qt::LeftButton); }, Form4);
        Click(SchForm->Button10);
        QCOMPARE(Shown(), loaded);
        QCOMPARE(prompts->shown.size(), size_t(1));  // the refusal of the empty name

        QStringList offered;
        WhenModal([&](QWidget*) {
            for (int i = 0; i < Form4->ComboBox1->count(); ++i) offered << Form4->ComboBox1->itemText(i);
            Form4->ComboBox1->setCurrentText(QStringLiteral("LIONS"));
            QTest::keyClicks(Form4->ComboBox2->lineEdit(), QStringLiteral("TIGERS"));
            QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        }, Form4);
        Click(SchForm->Button10);
        // Visiting teams only (OWLS is only ever at home), without their blank fill, sorted with
        // case ignored, both spellings of the lions kept apart.
        QCOMPARE(offered, QStringList({"BEARS", "EAGLES", "LIONS", "lions"}));
        QCOMPARE(Shown(), QStringList({"04/01/19|TIGERS|BEARS   |Y|", "04/01/19|EAGLES  |OWLS    ||",
                                       "04/02/19|BEARS   |TIGERS||Y", "04/02/19|lions   |OWLS    ||"}));

        SchForm->Edit1->setText(QStringLiteral("renamed"));
        Click(SchForm->Button2);
        QByteArray expected = league->Read("season.sch");
        expected.replace("LIONS   ", "TIGERS  ");
        QCOMPARE(league->Read("renamed.sch"), expected);

        // Not while a Modify is pending: its second press would put the old name back on the
        // date it loaded. The rename waits, says so, and shows no dialog.
        prompts->shown.clear();
        const QStringList renamed = Shown();
        SelectRow(0);
        Click(SchForm->Button5);
        QVERIFY(!DialogCameUp([] { return Form4; }, [] { Click(SchForm->Button10); }));
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].text,
                 QStringLiteral("A Modify is under way: press Modify to finish it first. Nothing was changed."));
        QCOMPARE(Shown(), renamed);
        Click(SchForm->Button5);
        QCOMPARE(SchForm->ModifyStage, 0);
    }

    void showOffersTheRosterAndStartsANewSchedule() {
        league->Write("SUBURBANITES.DAT", {});
        Open();
        QCOMPARE(SchForm->objectName(), QStringLiteral("SchForm"));
        QCOMPARE(SchForm->windowTitle(), QStringLiteral("Create A New Schedule File"));
        QCOMPARE(SchForm->DateText(), QStringLiteral("  /  /  "));
        QVERIFY(SchForm->ListView1->isVisible() && !SchForm->ListView2->isVisible());
        QVERIFY(!SchForm->Label1->isVisible() && !SchForm->ProgressBar1->isVisible());
        QStringList headers;
        for (int c = 0; c < 5; ++c) headers << SchForm->Records->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, QStringList({"Date", "Visitor", "Home", "VM", "HM"}));

        // Every chooser offers the same names, the long one cut to 8, and none is picked.
        QStringList roster = SchForm->Roster->stringList();
        roster.sort();
        QCOMPARE(roster, QStringList({"BEARS", "EAGLES", "HAWKSXYZ", "LIONS", "OWLS", "SUBURBAN"}));
        for (int n = 1; n <= 30; ++n) {
            auto* chooser = SchForm->findChild<QComboBox*>(QStringLiteral("ComboBox%1").arg(n));
            QVERIFY(chooser);
            QCOMPARE(chooser->count(), 6);
            QCOMPARE(chooser->currentIndex(), -1);
            QVERIFY(SchForm->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n)));
        }
        QCOMPARE(SchForm->findChild<QLabel*>("Label19")->text(), QStringLiteral("Game 15"));
        QCOMPARE(SchForm->findChild<QLabel*>("Label19")->toolTip(), QStringLiteral("Click to clear game"));
        QCOMPARE(SchForm->findChild<QLabel*>("Label34")->text(), QStringLiteral("at"));
        QCOMPARE(SchForm->Slots[14].home->objectName(), QStringLiteral("ComboBox30"));
        QCOMPARE(SchForm->Button8->toolTip(), QStringLiteral("Insert Game Record - Before Selected Record"));
        QCOMPARE(SchForm->SpeedButton1->toolTip(), QStringLiteral("Load Schedule File For Editing"));
        QVERIFY(SchForm->Button10->isEnabled());

        // Slot 1's flags start afresh on every showing; the other slots keep theirs.
        SchForm->Slots[0].vm->setChecked(true);
        SchForm->Slots[2].vm->setChecked(true);
        FillSlot(4, "LIONS", "BEARS");
        Edit1Type("SPRING");
        Click(SchForm->Button1);
        QVERIFY(!SchForm->isVisible());
        league->Write("TIGERS.dat", {});
        Open();
        QVERIFY(!SchForm->Slots[0].vm->isChecked());
        QVERIFY(SchForm->Slots[2].vm->isChecked());
        QCOMPARE(SchForm->Slots[3].visitor->currentIndex(), -1);
        QCOMPARE(SchForm->Edit1->text(), QString());
        QCOMPARE(SchForm->Slots[0].visitor->count(), 7);

        // An empty team data folder leaves every chooser empty.
        Click(SchForm->Button1);
        QTemporaryDir empty;
        SchForm->SetTeamsFolder(QFile::encodeName(empty.path()).toStdString());
        Open();
        QCOMPARE(SchForm->Slots[0].visitor->count(), 0);
        QCOMPARE(SchForm->Slots[14].home->count(), 0);
        QVERIFY(prompts->shown.empty());
    }

    void addAppendsTheFilledSlotsAndNeedsADate() {
        Open();
        FillSlot(1, "LIONS", "BEARS", true, false);
        Choose(SchForm->Slots[1].visitor, "EAGLES");  // visitor only: not a game
        FillSlot(3, "OWLS", "OWLS", true, true);     // a team may play itself
        FillSlot(7, "HAWKSXYZ", "LIONS");

        Click(SchForm->Button4);
        QCOMPARE(prompts->Texts(), QStringList({"A date must be entered to add a record"}));
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Plain);
        QVERIFY(Shown().isEmpty());

        TypeDate("040119");
        QCOMPARE(SchForm->DateText(), QStringLiteral("04/01/19"));
        Click(SchForm->Button4);
        const QStringList day = {"04/01/19|LIONS|BEARS|Y|", "04/01/19|OWLS|OWLS|Y|Y", "04/01/19|HAWKSXYZ|LIONS||"};
        QCOMPARE(Shown(), day);
        // The slots stay as they were: the same games go in again, or under another date.
        QCOMPARE(SlotText(1), QStringLiteral("LIONS|BEARS|1|0"));
        Click(SchForm->Button4);
        TypeDate("0402");  // the year left out: stored exactly as the field shows it
        Click(SchForm->Button4);
        QCOMPARE(Shown().size(), 9);
        QCOMPARE(Shown().mid(3, 3), day);
        QCOMPARE(Shown()[6], QStringLiteral("04/02/  |LIONS|BEARS|Y|"));

        // No filled slot: nothing, and nothing said.
        for (int slot = 1; slot <= 15; ++slot) Click(SchForm->Slots[static_cast<size_t>(slot - 1)].label);
        Click(SchForm->Button4);
        QCOMPARE(Shown().size(), 9);
        QCOMPARE(prompts->shown.size(), size_t(1));
    }

    // A new user's road: start with the switch, build two dates, write, and load it back.
    void startSwitchToFileAndBack() {
        Form1->StartMode = QStringLiteral("-schedule");
        bool editorOpened = false;
        QString caption;
        WhenModal([&](QWidget* modal) {
            editorOpened = modal == SchForm;
            FillSlot(1, "LIONS", "BEARS", true, false);
            FillSlot(2, "EAGLES", "HAWKSXYZ", false, true);
            FillSlot(5, "OWLS", "LIONS");
            TypeDate("040119");
            Click(SchForm->Button4);
            TypeDate("040219");
            Click(SchForm->Button4);
            QTest::keyClicks(SchForm->Edit1, "SEASON");
            Click(SchForm->Button2);
            caption = SchForm->windowTitle();
            Click(SchForm->Button1);
        });
        Form1->show();
        QTRY_VERIFY(editorOpened);
        QTRY_VERIFY(!SchForm->isVisible());
        QVERIFY(Form1->isVisible());
        QCOMPARE(caption, QStringLiteral("Creating SEASON.sch - done."));
        QVERIFY(prompts->shown.empty());  // written, so closing asked nothing
        const QList<QByteArray> games = {Field("LIONS", "BEARS", true, false), Field("EAGLES", "HAWKSXYZ", false, true),
                                         Field("OWLS", "LIONS")};
        QCOMPARE(league->Read("SEASON.sch"), Header() + Record("04/01/19", games) + Record("04/02/19", games));

        // The main window's button opens it again; Load brings the same games back.
        QStringList loaded;
        WhenModal([&](QWidget*) {
            LoadFile("SEASON.sch");
            loaded = Shown();
            Click(SchForm->Button1);
        }, SchForm);
        Click(Form1->Button1);
        QCOMPARE(loaded.size(), 6);
        QCOMPARE(loaded[0], QStringLiteral("04/01/19|LIONS   |BEARS   |Y|"));
        QCOMPARE(loaded[4], QStringLiteral("04/02/19|EAGLES  |HAWKSXYZ||Y"));
    }

    void writeReportsProgressAndRefusesWhatItCannotWrite() {
        Open();
        QStringList captions;
        connect(SchForm, &QWidget::windowTitleChanged, SchForm, [&](const QString& t) { captions << t; });

        AddGame("040119", "LIONS", "BEARS");
        Click(SchForm->Button2);
        QCOMPARE(prompts->Texts(), QStringList({"You need to input a file name to save to file."}));

        AddGame("040119", "EAGLES", "OWLS");
        AddGame("040219", "HAWKSXYZ", "LIONS");
        league->Write("SEASON.sch", "an older schedule");
        Edit1Type("SEASON");
        Click(SchForm->Button2);
        QCOMPARE(captions, QStringList({"Creating SEASON.sch - 0% Complete", "Creating SEASON.sch - 33% Complete",
                                        "Creating SEASON.sch - 66% Complete", "Creating SEASON.sch - done."}));
        QCOMPARE(league->Read("SEASON.sch"),
                 Header() + Record("04/01/19", {Field("LIONS", "BEARS"), Field("EAGLES", "OWLS")}) +
                     Record("04/02/19", {Field("HAWKSXYZ", "LIONS")}));
        QCOMPARE(prompts->shown.size(), size_t(1));

        // A name beyond Latin-1 is shown as typed, and names the file written.
        captions.clear();
        SchForm->Edit1->setText(QStringLiteral("Ωmega"));  // the test's keys are ASCII only
        Click(SchForm->Button2);
        QCOMPARE(captions.back(), QStringLiteral("Creating Ωmega.sch - done."));
        QVERIFY(QFile::exists(league->File(QStringLiteral("Ωmega.sch"))));

        // A name that would leave the team data folder is refused.
        for (const QString& bad : {QStringLiteral("../up"), QStringLiteral(".."), QStringLiteral("a\\b")}) {
            Edit1Type(bad);
            Click(SchForm->Button2);
            QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Plain);
            QVERIFY(prompts->shown.back().text.contains("path separator"));
        }
        QVERIFY(!QFile::exists(QDir(league->path()).filePath("../up.sch")));

        // A name of blanks only is no name: refused, no " .sch" written.
        for (const QString& blanks : {QStringLiteral(" "), QStringLiteral("  ")}) {
            Edit1Type(blanks);
            Click(SchForm->Button2);
            QCOMPARE(prompts->shown.back().text, QStringLiteral("You need to input a file name to save to file."));
            QVERIFY(!QFile::exists(league->File(blanks + QStringLiteral(".sch"))));
        }

        // A failed write names the file and its reason and does not claim "done.".
        QDir(league->path()).mkpath("BUSY.sch/inside");
        captions.clear();
        Edit1Type("BUSY");
        Click(SchForm->Button2);
        QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Error);
        QVERIFY(prompts->shown.back().text.startsWith(league->File("BUSY.sch") + ": "));
        QCOMPARE(SchForm->windowTitle(), QStringLiteral("Creating BUSY.sch - failed."));
        QVERIFY(!captions.contains("Creating BUSY.sch - done."));

        // Sixteen games on one date do not fit a record: refused with the date and the count.
        TypeDate("050519");
        for (int i = 0; i < 16; ++i) {
            FillSlot(1, "LIONS", "BEARS");
            Click(SchForm->Button4);
        }
        Edit1Type("SEASON");
        Click(SchForm->Button2);
        QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Plain);
        QVERIFY(prompts->shown.back().text.contains("05/05/19"));
        QVERIFY(prompts->shown.back().text.contains("16"));
        QCOMPARE(league->Read("SEASON.sch").size(), 430 * 3);  // the earlier file stands

        // An empty list writes nothing and says nothing.
        prompts->answers.push_back(true);
        Click(SchForm->Button7);
        const size_t said = prompts->shown.size();
        Edit1Type("EMPTY");
        Click(SchForm->Button2);
        QVERIFY(!QFile::exists(league->File("EMPTY.sch")));
        QCOMPARE(prompts->shown.size(), said);
    }

    void loadShowsItsProgressAndFillsTheListWhole() {
        const QByteArray file = Header() +
                                Record("04/01/19", {Field("LIONS", "BEARS", true), Field("OWLS", "EAGLES", false, true)}) +
                                Record("04/02/19", {Field("HAWKSXYZ", "LIONS")});
        league->Write("SPRING2019.sch", file);
        league->Write("HEADER.sch", Header());
        QDir(league->path()).mkdir("FOLDER.sch");
        Open();
        FillSlot(2, "OWLS", "BEARS", true);  // a load leaves the slots alone
        TypeDate("123119");

        struct Step {
            QString label;
            int progress;
            bool listHidden, placeholderShown, commandsOff;
        };
        std::vector<Step> steps;
        connect(SchForm->ProgressBar1, &QProgressBar::valueChanged, SchForm, [&](int value) {
            if (value == 0) return;  // the bar starting afresh
            steps.push_back({SchForm->Label1->text(), value, !SchForm->ListView1->isVisible(),
                             SchForm->ListView2->isVisible(), !SchForm->Button4->isEnabled() && !SchForm->SpeedButton1->isEnabled()});
            if (steps.size() == 2) SchForm->close();  // the close box does nothing while a load runs
        });
        LoadFile("SPRING2019.sch");
        QCOMPARE(steps.size(), size_t(3));  // the header is a record too
        QCOMPARE(steps[0].label, QStringLiteral("Loading - 430 of 1290 bytes read"));
        QCOMPARE(steps[1].label, QStringLiteral("Loading - 860 of 1290 bytes read"));
        QCOMPARE(steps[1].progress, 6666);
        QCOMPARE(steps[2].label, QStringLiteral("Loading - 1290 of 1290 bytes read"));
        QCOMPARE(steps[2].progress, 10000);
        QVERIFY(steps[1].listHidden && steps[1].placeholderShown && steps[1].commandsOff);

        QCOMPARE(Shown(), QStringList({"04/01/19|LIONS   |BEARS   |Y|", "04/01/19|OWLS    |EAGLES  ||Y",
                                       "04/02/19|HAWKSXYZ|LIONS   ||"}));
        QVERIFY(SchForm->isVisible());
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("SPRING20"));
        QCOMPARE(SchForm->DateText(), QStringLiteral("  /  /  "));
        QCOMPARE(SlotText(2), QStringLiteral("OWLS|BEARS|1|0"));
        QCOMPARE(SchForm->windowTitle(), QStringLiteral("Loading SPRING2019.sch...Press ESC to Cancel"));
        QVERIFY(SchForm->ListView1->isVisible() && !SchForm->ListView2->isVisible());
        QVERIFY(!SchForm->Label1->isVisible() && !SchForm->ProgressBar1->isVisible());
        QVERIFY(SchForm->Button4->isEnabled() && SchForm->SpeedButton1->isEnabled());
        QCOMPARE(SchForm->Loading, 0);

        // Written under another name, the loaded schedule gives the same bytes.
        Edit1Type("COPY");
        Click(SchForm->Button2);
        QCOMPARE(league->Read("COPY.sch"), file);

        steps.clear();
        LoadFile("HEADER.sch");
        QCOMPARE(steps.size(), size_t(1));
        QCOMPARE(steps[0].label, QStringLiteral("Loading - 430 of 430 bytes read"));
        QCOMPARE(steps[0].progress, 10000);
        QVERIFY(Shown().isEmpty());
        QVERIFY(prompts->shown.empty());

        // What cannot be read is said, and the editor is left idle and empty.
        LoadFile("FOLDER.sch");
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Error);
        QVERIFY(prompts->shown[0].text.startsWith(league->File("FOLDER.sch") + ": "));
        QVERIFY(Shown().isEmpty());
        QVERIFY(SchForm->ListView1->isVisible() && SchForm->Button4->isEnabled());
    }

    void escapeStopsALoadOnlyWhenConfirmed() {
        QByteArray file = Header();
        for (int d = 1; d <= 28; ++d) {
            file += Record(QStringLiteral("05/%1/19").arg(d, 2, 10, QLatin1Char('0')).toLatin1(),
                           {Field("LIONS", "BEARS"), Field("OWLS", "EAGLES")});
        }
        league->Write("MAY.sch", file);
        Open();

        // Escape typed in a text field a few records in, as the platform delivers it.
        int escapeAt = 0;
        QWidget* typedIn = SchForm->Edit1;
        QStringList questionCaptions;
        connect(SchForm->ProgressBar1, &QProgressBar::valueChanged, SchForm, [&](int) {
            if (++escapeAt == 5) {
                QCoreApplication::postEvent(typedIn, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                QCoreApplication::postEvent(typedIn, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
            }
        });
        prompts->onQuestion = [&](const QString&) { questionCaptions << SchForm->windowTitle(); };

        prompts->answers.push_back(false);
        escapeAt = 0;
        LoadFile("MAY.sch");
        QCOMPARE(prompts->Texts(), QStringList({"Stop Loading?"}));
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
        QCOMPARE(questionCaptions, QStringList({"Loading MAY.sch...Press ESC to Cancel"}));
        QCOMPARE(Shown().size(), 56);

        // A release whose press a message box took (Escape answering the question) asks nothing.
        connect(SchForm->ProgressBar1, &QProgressBar::valueChanged, SchForm, [&](int) {
            if (escapeAt == 10) {
                QCoreApplication::postEvent(SchForm->MaskEdit1, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
            }
        });
        escapeAt = 6;
        LoadFile("MAY.sch");
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(Shown().size(), 56);

        // Confirmed, from the list this time: everything loaded so far goes, and the form is new.
        FillSlot(3, "LIONS", "OWLS");
        TypeDate("040119");
        typedIn = SchForm->ListView2;
        prompts->answers.push_back(true);
        escapeAt = 0;
        LoadFile("MAY.sch");
        QCOMPARE(prompts->shown.size(), size_t(2));
        QVERIFY(Shown().isEmpty());
        QCOMPARE(SlotText(3), QStringLiteral("||0|0"));
        QCOMPARE(SchForm->DateText(), QStringLiteral("  /  /  "));
        QCOMPARE(SchForm->Edit1->text(), QString());
        QCOMPARE(SchForm->windowTitle(), QStringLiteral("Create A New Schedule File"));
        QVERIFY(SchForm->ListView1->isVisible() && !SchForm->ListView2->isVisible() && !SchForm->Label1->isVisible());
        QVERIFY(SchForm->Button4->isEnabled());
        QCOMPARE(SchForm->Loading, 0);
        QCOMPARE(SchForm->CancelLoading, 0);

        // Without a load, Escape neither asks nor closes the editor.
        QTest::keyClick(SchForm->Edit1, Qt::Key_Escape);
        QVERIFY(SchForm->isVisible());
        QCOMPARE(prompts->shown.size(), size_t(2));
    }

    // The two presses of Modify, and Add and Insert while a modification is pending.
    void modifyTakesADateIntoTheSlotsAndPutsItBack() {
        Open();
        TypeDate("040119");
        FillSlot(1, "LIONS", "BEARS");
        Click(SchForm->Button4);
        TypeDate("040219");
        FillSlot(1, "EAGLES", "OWLS", true);
        FillSlot(2, "HAWKSXYZ", "LIONS", false, true);
        Click(SchForm->Button4);
        TypeDate("040319");
        Click(SchForm->Button4);
        const QStringList before = Shown();

        // First press: the selected row's date comes into the slots, which were emptied first.
        FillSlot(9, "OWLS", "OWLS", true, true);
        SelectRow(2);
        Click(SchForm->Button5);
        QCOMPARE(SchForm->ModifyStage, 1);
        QCOMPARE(SchForm->DateText(), QStringLiteral("04/02/19"));
        QCOMPARE(SlotText(1), QStringLiteral("EAGLES|OWLS|1|0"));
        QCOMPARE(SlotText(2), QStringLiteral("HAWKSXYZ|LIONS|0|1"));
        QCOMPARE(SlotText(3), QStringLiteral("||0|0"));
        QCOMPARE(SlotText(9), QStringLiteral("||0|0"));
        QCOMPARE(Shown(), before);

        // Insert waits while a modification is pending.
        Click(SchForm->Button8);
        QCOMPARE(Shown(), before);

        // Second press: more games than rows; the extra one lands inside the date's run.
        Choose(SchForm->Slots[0].home, "LIONS");
        FillSlot(4, "BEARS", "EAGLES");
        Click(SchForm->Button5);
        QCOMPARE(SchForm->ModifyStage, 0);
        QCOMPARE(Shown(), QStringList({before[0], "04/02/19|EAGLES|LIONS|Y|", "04/02/19|HAWKSXYZ|LIONS||Y",
                                       "04/02/19|BEARS|EAGLES||", before[3], before[4]}));

        // Modify then Add: the same replacement, here with fewer games.
        SelectRow(1);
        Click(SchForm->Button5);
        Click(SchForm->Slots[1].label);
        Click(SchForm->Button4);
        QCOMPARE(SchForm->ModifyStage, 0);
        QCOMPARE(Shown(), QStringList({before[0], "04/02/19|EAGLES|LIONS|Y|", "04/02/19|BEARS|EAGLES||", before[3],
                                       before[4]}));

        // A blank date: Add keeps the modification pending, Modify's second press abandons it.
        SelectRow(0);
        Click(SchForm->Button5);
        prompts->answers.push_back(true);
        Click(SchForm->Button6);  // "Current": slots and date emptied
        Click(SchForm->Button4);
        QCOMPARE(SchForm->ModifyStage, 1);
        Click(SchForm->Button5);
        QCOMPARE(SchForm->ModifyStage, 0);
        QCOMPARE(prompts->Texts(), QStringList({"This will clear ALL games for this date!, Continue?",
                                               "A date must be entered to add a record",
                                               "A date must be entered to add a record"}));
        QCOMPARE(Shown().size(), 5);

        // No filled slot at the second press: the date's rows go.
        SelectRow(0);
        Click(SchForm->Button5);
        Click(SchForm->Slots[0].label);
        Click(SchForm->Button5);
        QCOMPARE(Shown(), QStringList({"04/02/19|EAGLES|LIONS|Y|", "04/02/19|BEARS|EAGLES||", before[3], before[4]}));

        // Nothing selected: the slots are emptied, and a new date's games go to the end.
        SchForm->ListView1->clearSelection();
        FillSlot(5, "OWLS", "BEARS");
        Click(SchForm->Button5);
        QCOMPARE(SchForm->ModifyStage, 1);
        QCOMPARE(SlotText(5), QStringLiteral("||0|0"));
        TypeDate("050119");
        FillSlot(1, "OWLS", "BEARS");
        Click(SchForm->Button5);
        QCOMPARE(Shown().size(), 5);
        QCOMPARE(Shown().last(), QStringLiteral("05/01/19|OWLS|BEARS||"));

        // A date changed between the presses: that date's rows are replaced, the loaded ones stay.
        SelectRow(0);
        Click(SchForm->Button5);
        TypeDate("040319");
        Click(SchForm->Button5);
        QCOMPARE(Shown(), QStringList({"04/02/19|EAGLES|LIONS|Y|", "04/02/19|BEARS|EAGLES||",
                                       "04/03/19|EAGLES|LIONS|Y|", "04/03/19|BEARS|EAGLES||",
                                       "05/01/19|OWLS|BEARS||"}));
    }

    void datesWithBlanksKeepTheirPlacesThroughModify() {
        // Dates typed with blanks (" 4/ 5/23"), or read so from a file, come back into the date
        // field unchanged, so the second press of Modify finds the date's rows again.
        league->Write("blanks.sch", Header() + Record(" 4/ 5/23", {Field("LIONS", "BEARS"), Field("OWLS", "EAGLES")}) +
                                       Record("04/05/ 3", {Field("EAGLES", "LIONS")}));
        Open();
        LoadFile(QStringLiteral("blanks.sch"));
        for (const int row : {0, 2}) {
            const QStringList before = Shown();
            const QString date = before[row].section('|', 0, 0);
            SelectRow(row);
            Click(SchForm->Button5);
            QCOMPARE(SchForm->DateText(), date);
            Click(SchForm->Button5);
            QCOMPARE(SchForm->ModifyStage, 0);
            QCOMPARE(Shown().size(), before.size());
            QCOMPARE(Shown()[row].section('|', 0, 0), date);
        }
        QCOMPARE(Shown(), QStringList({" 4/ 5/23|LIONS|BEARS||", " 4/ 5/23|OWLS|EAGLES||", "04/05/ 3|EAGLES|LIONS||"}));
    }

    void doubleClickReloadsTheSlotsWithoutTouchingTheList() {
        Open();
        AddGame("040119", "LIONS", "BEARS");
        AddGame("040219", "OWLS", "EAGLES");
        const QStringList before = Shown();
        SelectRow(0);
        Click(SchForm->Button5);
        FillSlot(6, "HAWKSXYZ", "OWLS");
        DoubleClickRow(1);
        QCOMPARE(SchForm->ModifyStage, 1);
        QCOMPARE(SchForm->DateText(), QStringLiteral("04/02/19"));
        QCOMPARE(SlotText(1), QStringLiteral("OWLS|EAGLES|0|0"));
        QCOMPARE(SlotText(6), QStringLiteral("||0|0"));
        QCOMPARE(Shown(), before);
    }

    void insertPutsTheGamesInFrontOfTheSelectedRow() {
        Open();
        AddGame("040119", "LIONS", "BEARS");
        AddGame("040219", "OWLS", "EAGLES");
        AddGame("040319", "HAWKSXYZ", "LIONS");
        const QStringList before = Shown();
        TypeDate("050119");
        Choose(SchForm->Slots[0].home, "OWLS");  // home only: not a game
        FillSlot(2, "BEARS", "LIONS");
        FillSlot(5, "EAGLES", "OWLS", true);
        const QStringList games = {"05/01/19|BEARS|LIONS||", "05/01/19|EAGLES|OWLS|Y|"};

        // Nothing selected: nothing happens and nothing is said.
        Click(SchForm->Button8);
        QCOMPARE(Shown(), before);

        SelectRow(1);
        Click(SchForm->Button8);
        QCOMPARE(Shown(), QStringList({before[0], games[0], games[1], before[1], before[2]}));
        QCOMPARE(SchForm->SelectedRow(), 3);  // the selection stays on its row

        // The first row: the games go in front of it, as the button says.
        SelectRow(0);
        Click(SchForm->Button8);
        QCOMPARE(Shown().mid(0, 3), QStringList({games[0], games[1], before[0]}));

        SelectRow(6);
        Click(SchForm->Button8);
        QCOMPARE(Shown().mid(6), QStringList({games[0], games[1], before[2]}));
        QVERIFY(prompts->shown.empty());

        // A blank date is said first, whatever the selection.
        SchForm->ListView1->clearSelection();
        TypeDate("");
        Click(SchForm->Button8);
        QCOMPARE(prompts->Texts(), QStringList({"A date must be entered to insert a record"}));
        QCOMPARE(Shown().size(), 9);
    }

    void clearingAsksBeforeItTakesMoreThanOneSlot() {
        Open();
        AddGame("040119", "LIONS", "BEARS");
        Edit1Type("SEASON");
        TypeDate("040219");
        FillSlot(1, "LIONS", "BEARS", true);
        FillSlot(2, "OWLS", "EAGLES", false, true);

        // A game label clears its own slot at once.
        Click(SchForm->Slots[1].label);
        QCOMPARE(SlotText(2), QStringLiteral("||0|0"));
        QCOMPARE(SlotText(1), QStringLiteral("LIONS|BEARS|1|0"));
        QCOMPARE(SchForm->DateText(), QStringLiteral("04/02/19"));
        QVERIFY(prompts->shown.empty());

        Click(SchForm->Button6);  // answered Cancel
        Click(SchForm->Button7);  // answered Cancel
        QCOMPARE(SlotText(1), QStringLiteral("LIONS|BEARS|1|0"));
        QCOMPARE(SchForm->DateText(), QStringLiteral("04/02/19"));
        QCOMPARE(Shown().size(), 1);

        prompts->answers = {true};
        Click(SchForm->Button6);
        QCOMPARE(SlotText(1), QStringLiteral("||0|0"));
        QCOMPARE(SchForm->DateText(), QStringLiteral("  /  /  "));
        QCOMPARE(Shown().size(), 1);
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("SEASON"));

        FillSlot(1, "LIONS", "BEARS", true);
        TypeDate("040319");
        SchForm->setWindowTitle("Creating SEASON.sch - done.");
        prompts->answers = {true};
        Click(SchForm->Button7);
        QCOMPARE(SlotText(1), QStringLiteral("||0|0"));
        QCOMPARE(SchForm->DateText(), QStringLiteral("  /  /  "));
        QVERIFY(Shown().isEmpty());
        QCOMPARE(SchForm->Edit1->text(), QString());
        QCOMPARE(SchForm->windowTitle(), QStringLiteral("Create A New Schedule File"));
        QCOMPARE(SchForm->Slots[0].visitor->count(), 5);  // the roster stays
        QCOMPARE(prompts->Texts(),
                 QStringList({"This will clear ALL games for this date!, Continue?",
                              "This will clear the entire form!, Continue?",
                              "This will clear ALL games for this date!, Continue?",
                              "This will clear the entire form!, Continue?"}));
        QVERIFY(std::all_of(prompts->shown.begin(), prompts->shown.end(),
                            [](const PromptScript::Shown& s) { return s.kind == Prompts::Kind::Warning; }));
    }

    void removeDateAndRemoveGame() {
        Open();
        AddGame("040119", "LIONS", "BEARS");
        AddGame("040219", "OWLS", "EAGLES");
        AddGame("040119", "HAWKSXYZ", "LIONS");
        AddGame("040319", "BEARS", "OWLS");
        AddGame("040119", "EAGLES", "LIONS");
        AddGame("040319", "LIONS", "OWLS");

        Click(SchForm->Button3);  // nothing selected
        Click(SchForm->Button9);
        QCOMPARE(Shown().size(), 6);

        SelectRow(2);
        Click(SchForm->Button3);
        QCOMPARE(Shown(), QStringList({"04/02/19|OWLS|EAGLES||", "04/03/19|BEARS|OWLS||", "04/03/19|LIONS|OWLS||"}));

        SelectRow(1);
        Click(SchForm->Button9);
        QCOMPARE(Shown(), QStringList({"04/02/19|OWLS|EAGLES||", "04/03/19|LIONS|OWLS||"}));
        Click(SchForm->Button9);  // the removed row took the selection with it
        QCOMPARE(Shown().size(), 2);

        SelectRow(0);
        Click(SchForm->Button3);
        SelectRow(0);
        Click(SchForm->Button3);
        QVERIFY(Shown().isEmpty());
        QVERIFY(prompts->shown.empty());
    }

    void closingEmptiesTheWindowBehindItsNotice() {
        QByteArray file = Header();
        for (int d = 0; d < 400; ++d) {
            file += Record(QStringLiteral("%1/%2/19").arg(1 + d / 28, 2, 10, QLatin1Char('0')).arg(1 + d % 28, 2, 10, QLatin1Char('0')).toLatin1(),
                           QList<QByteArray>(15, Field("LIONS", "BEARS")));
        }
        league->Write("LONG.sch", file);
        Open();
        LoadFile("LONG.sch");
        QCOMPARE(Shown().size(), 6000);
        TypeDate("070419");
        Edit1Type("KEEP");
        SchForm->Slots[6].hm->setChecked(true);
        const QString caption = SchForm->windowTitle();

        // While the slow part runs the lists are hidden, the notice shows, and the rows are still there.
        bool noticeShown = false;
        int rowsMeanwhile = 0;
        connect(SchForm->Roster, &QAbstractItemModel::modelReset, SchForm, [&] {
            noticeShown = SchForm->Label2->isVisible() && !SchForm->ListView1->isVisible() && !SchForm->ListView2->isVisible();
            rowsMeanwhile = SchForm->Records->rowCount();
        });
        Click(SchForm->Button1);  // loaded and not changed: closes at once
        QVERIFY(!SchForm->isVisible());
        QVERIFY(prompts->shown.empty());
        QVERIFY(noticeShown);
        QCOMPARE(rowsMeanwhile, 6000);
        QCOMPARE(SchForm->Label2->text(), QStringLiteral("        closing cleanup...\r\nForm will close when complete"));
        QVERIFY(Shown().isEmpty());
        QCOMPARE(SchForm->Slots[0].visitor->count(), 0);
        QCOMPARE(SchForm->DateText(), QStringLiteral("07/04/19"));
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("KEEP"));
        QCOMPARE(SchForm->windowTitle(), caption);
        QVERIFY(SchForm->Slots[6].hm->isChecked());

        // Reopened: an empty, visible list and the roster read afresh.
        league->Write("TIGERS.dat", {});
        Open();
        QVERIFY(SchForm->ListView1->isVisible());
        QVERIFY(Shown().isEmpty());
        QCOMPARE(SchForm->Slots[0].visitor->count(), 6);

        // Unwritten changes are not lost without a word: Cancel keeps everything.
        AddGame("040119", "LIONS", "BEARS");
        SchForm->close();  // as the close box does
        QVERIFY(SchForm->isVisible());
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
        QCOMPARE(Shown().size(), 1);
        QVERIFY(SchForm->ListView1->isVisible());
        prompts->answers = {true};
        Click(SchForm->Button1);
        QVERIFY(!SchForm->isVisible());
        QCOMPARE(prompts->shown.size(), size_t(2));
        QVERIFY(Shown().isEmpty());
    }

    // On the sample season: one date edited in place, and the file differs exactly there.
    void sampleSeasonDateEditedInPlace() {
        QStringList teams;
        for (const QString& name : QDir(SLATEWICK_EXAMPLES "/league").entryList({"*.dat"})) teams << name;
        for (const QString& team : teams) league->Write(team, {});
        QFile sample(SLATEWICK_EXAMPLES "/league/2019.sch");
        QVERIFY(sample.open(QIODevice::ReadOnly));
        const QByteArray original = sample.readAll();
        league->Write("2019.sch", original);
        Open();
        LoadFile("2019.sch");
        QCOMPARE(Shown().size(), 2430);
        const QStringList before = Shown();

        const int first = static_cast<int>(before.indexOf(QRegularExpression("^06/15/19\\|.*")));
        QVERIFY(first > 0);
        const int games = static_cast<int>(before.filter(QRegularExpression("^06/15/19\\|")).size());
        QVERIFY(games >= 3);
        DoubleClickRow(first + 1);
        QCOMPARE(SchForm->DateText(), QStringLiteral("06/15/19"));
        for (int k = 0; k < games; ++k) {
            // The file's blank-filled names find their roster entries.
            const QStringList cells = before[first + k].split('|');
            QCOMPARE(SchForm->Slots[static_cast<size_t>(k)].visitor->currentText(), cells[1].trimmed());
            QCOMPARE(SchForm->Slots[static_cast<size_t>(k)].home->currentText(), cells[2].trimmed());
        }
        const QString newHome = SchForm->Slots[0].visitor->currentText() == "TOR" ? "TEX" : "TOR";
        Choose(SchForm->Slots[0].home, newHome);
        SchForm->Slots[1].vm->setChecked(true);
        Click(SchForm->Slots[2].label);
        Click(SchForm->Button5);

        const QStringList after = Shown();
        QCOMPARE(after.size(), 2429);
        QCOMPARE(after.mid(0, first), before.mid(0, first));
        QCOMPARE(after.mid(first + games - 1), before.mid(first + games));

        QList<QByteArray> fields;
        for (int k = 0; k < games - 1; ++k) {
            const QStringList cells = after[first + k].split('|');
            QCOMPARE(cells[0], QStringLiteral("06/15/19"));
            fields << Field(cells[1].toLatin1(), cells[2].toLatin1(), cells[3] == "Y", cells[4] == "Y");
        }
        QVERIFY(after[first].split('|')[2] == newHome);
        QCOMPARE(after[first + 1].split('|')[3], QStringLiteral("Y"));

        Edit1Type("EDITED");
        Click(SchForm->Button2);
        QByteArray expected = original;
        const qsizetype at = original.indexOf("  06/15/19");
        QCOMPARE(at % 430, qsizetype(0));
        expected.replace(at, 430, Record("06/15/19", fields));
        QVERIFY(expected != original);
        QCOMPARE(league->Read("EDITED.sch"), expected);
        QVERIFY(prompts->shown.empty());
    }

    // A game field with the double-game mark stands as one row showing "2" in its flag column;
    // Modify shows the mark as a partly checked box, and the mark comes back to the file as it
    // stood, so a loaded season writes back byte for byte.
    void doubleGamesSurviveLoadModifyAndWrite() {
        const auto raw = [](const char* v, const char* h, const char* vm, const char* hm) {
            return QByteArray::fromStdString(test_support::GameField(v, h, vm, hm));
        };
        const char* none = "      ";
        const QByteArray file = Header() + Record("04/01/19", {raw("LIONS", "BEARS", none, "/n:2  "), Field("OWLS", "EAGLES", true)}) +
                                Record("04/02/19", {raw("BEARS", "LIONS", "/n:2  ", "/n:2  ")});
        league->Write("doubles.sch", file);
        Open();
        LoadFile("doubles.sch");
        QCOMPARE(Shown(), (QStringList{"04/01/19|LIONS   |BEARS   ||2", "04/01/19|OWLS    |EAGLES  |Y|",
                                       "04/02/19|BEARS   |LIONS   |2|2"}));
        Edit1Type("COPY");
        Click(SchForm->Button2);
        QCOMPARE(league->Read("COPY.sch"), file);

        SelectRow(0);
        Click(SchForm->Button5);
        const TSchForm::Slot& first = SchForm->Slots[0];
        QCOMPARE(first.hm->checkState(), Qt::PartiallyChecked);
        QVERIFY(!first.hm->toolTip().isEmpty());
        QCOMPARE(first.vm->checkState(), Qt::Unchecked);
        QVERIFY(!first.vm->isTristate());
        QCOMPARE(SchForm->Slots[1].vm->checkState(), Qt::Checked);
        // A click makes the double game a set flag; two more give the double game back.
        Click(first.hm);
        QCOMPARE(first.hm->checkState(), Qt::Checked);
        Click(first.hm);
        Click(first.hm);
        QCOMPARE(first.hm->checkState(), Qt::PartiallyChecked);
        SchForm->Slots[1].hm->setChecked(true);
        Click(SchForm->Button5);
        // The slots give the roster's names; the writer blank-fills them again.
        QCOMPARE(Shown()[0], QStringLiteral("04/01/19|LIONS|BEARS||2"));
        QCOMPARE(Shown()[1], QStringLiteral("04/01/19|OWLS|EAGLES|Y|Y"));
        Click(SchForm->Button2);
        QByteArray expected = file;
        expected.replace(430, 430, Record("04/01/19", {raw("LIONS", "BEARS", none, "/n:2  "), Field("OWLS", "EAGLES", true, true)}));
        QCOMPARE(league->Read("COPY.sch"), expected);
        // A cleared slot is a box of two states again.
        QVERIFY(first.hm->isTristate());
        Click(first.label);
        QVERIFY(!first.hm->isTristate());
        QVERIFY(first.hm->toolTip().isEmpty());
    }

    // Undo and redo give back the file name and caption that stood at that point of the history:
    // a name typed and written after an undo is not overwritten by an older one.
    void undoAndRedoShowTheNameOfTheirPointInHistory() {
        league->Write("a.sch", Header() + Record("05/01/19", {Field("OWLS", "EAGLES")}));
        Open();
        AddGame("040119", "LIONS", "BEARS");
        Edit1Type("first");
        prompts->answers.push_back(true);  // load over the unwritten game
        LoadFile(QStringLiteral("a.sch"));
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("a"));
        SchForm->Undo.undo->trigger();
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("first"));
        Edit1Type("second");
        Click(SchForm->Button2);
        QCOMPARE(SchForm->windowTitle(), QStringLiteral("Creating second.sch - done."));
        SchForm->Undo.redo->trigger();
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("a"));
        SchForm->Undo.undo->trigger();
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("second"));
        QCOMPARE(SchForm->windowTitle(), QStringLiteral("Creating second.sch - done."));
        Click(SchForm->Button2);
        QVERIFY(!QFile::exists(league->File(QStringLiteral("first.sch"))));
        QCOMPARE(league->Read("second.sch"), Header() + Record("04/01/19", {Field("LIONS", "BEARS")}));
        // And the other way: a name typed after the load's undo is what its redo's undo shows,
        // and a name typed after the redo is what the next redo shows.
        SchForm->Undo.redo->trigger();
        Edit1Type("third");
        SchForm->Undo.undo->trigger();
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("second"));
        SchForm->Undo.redo->trigger();
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("third"));
    }

    // Modify that changes nothing leaves no undo step; an undo that takes away the date being
    // modified ends the Modify, so its second press does not bring the date back.
    void modifyWithoutAChangeAndModifyAfterAnUndo() {
        Open();
        AddGame("040119", "LIONS", "BEARS");
        SchForm->Undo.undo->trigger();
        SchForm->Undo.redo->trigger();
        QVERIFY(!SchForm->Undo.redo->isEnabled());
        SelectRow(0);
        Click(SchForm->Button5);
        Click(SchForm->Button5);
        QCOMPARE(Shown(), QStringList({"04/01/19|LIONS|BEARS||"}));
        SchForm->Undo.undo->trigger();  // undoes the Add: nothing was recorded for the Modify
        QVERIFY(Shown().isEmpty());
        QVERIFY(!SchForm->Undo.undo->isEnabled());

        SchForm->Undo.redo->trigger();
        SelectRow(0);
        Click(SchForm->Button5);
        QCOMPARE(SchForm->ModifyStage, 1);
        SchForm->Undo.undo->trigger();  // the Add goes, and the date with it
        QVERIFY(Shown().isEmpty());
        QCOMPARE(SchForm->ModifyStage, 0);
        Click(SchForm->Button5);
        QVERIFY(Shown().isEmpty());
        QVERIFY(prompts->shown.empty());
    }

    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y while the editor is active, whatever control has the focus
    // (a text field's own undo included), and Undo and Redo in the list's context menu.
    void undoAndRedoFromTheKeysAndTheListMenu() {
        league->Write("season.sch", Header() + Record("04/01/19", {Field("LIONS", "BEARS"), Field("OWLS", "EAGLES")}));
        Open();
        QVERIFY(QTest::qWaitForWindowActive(SchForm));
        const UndoActions actions = CheckedUndoActions(SchForm, SchForm->ListView1);
        QAction* undo = actions.undo;
        QAction* redo = actions.redo;
        QVERIFY(undo && redo);
        // The editor is the active window again once a dialog it showed has closed.
        const auto press = PressInActiveWindow;

        AddGame("040219", "LIONS", "BEARS");
        AddGame("040319", "OWLS", "EAGLES");
        QCOMPARE(Shown().size(), 2);
        QVERIFY(undo->isEnabled() && !redo->isEnabled());
        SchForm->Edit1->setText(QStringLiteral("typed"));
        press(SchForm->Edit1, Qt::Key_Z, Qt::ControlModifier);  // the list's undo, not the field's
        QCOMPARE(Shown(), QStringList({"04/02/19|LIONS|BEARS||"}));
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("typed"));
        QVERIFY(redo->isEnabled());
        press(SchForm->MaskEdit1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Shown().size(), 2);
        press(SchForm->Slots[3].visitor, Qt::Key_Z, Qt::ControlModifier);
        press(SchForm->ListView1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Shown().size(), 2);

        // Remove Date, Remove Game and Rename Team, each undone from the menu.
        SelectRow(0);
        Click(SchForm->Button3);
        QCOMPARE(Shown().size(), 1);
        undo->trigger();
        QCOMPARE(Shown().size(), 2);
        SelectRow(1);
        Click(SchForm->Button9);
        undo->trigger();
        QCOMPARE(Shown(), QStringList({"04/02/19|LIONS|BEARS||", "04/03/19|OWLS|EAGLES||"}));
        WhenModal([](QWidget*) {
            Form4->ComboBox1->setCurrentText(QStringLiteral("LIONS"));
            QTest::keyClicks(Form4->ComboBox2->lineEdit(), QStringLiteral("TIGERS"));
            QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        }, Form4);
        Click(SchForm->Button10);
        QCOMPARE(Shown()[0], QStringLiteral("04/02/19|TIGERS|BEARS||"));
        press(SchForm->ListView1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Shown()[0], QStringLiteral("04/02/19|LIONS|BEARS||"));

        // A load asks first over unwritten changes; undoing it gives back the list, the file name
        // and the caption it replaced, with the changes still unwritten.
        SchForm->setWindowTitle(QStringLiteral("before the load — Ωmega"));  // beyond Latin-1
        prompts->answers.push_back(true);
        LoadFile(QStringLiteral("season.sch"));
        QCOMPARE(prompts->Texts(), QStringList({"The schedule has changes that were not written to a file. "
                                               "Load another file without writing them?"}));
        QCOMPARE(Shown().size(), 2);
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("season"));
        QVERIFY(!SchForm->Edits().HasUnwrittenChanges());
        press(SchForm->ListView1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Shown(), QStringList({"04/02/19|LIONS|BEARS||", "04/03/19|OWLS|EAGLES||"}));
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("typed"));
        QCOMPARE(SchForm->windowTitle(), QStringLiteral("before the load — Ωmega"));
        QVERIFY(SchForm->Edits().HasUnwrittenChanges());
        redo->trigger();
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("season"));
        QVERIFY(!SchForm->Edits().HasUnwrittenChanges());

        // Undoing back to the written list leaves nothing unwritten: Close asks nothing.
        SelectRow(0);
        Click(SchForm->Button9);
        QVERIFY(SchForm->Edits().HasUnwrittenChanges());
        undo->trigger();
        QVERIFY(!SchForm->Edits().HasUnwrittenChanges());
        // "All" is undone too, with the file name and caption it cleared.
        prompts->answers.push_back(true);
        Click(SchForm->Button7);
        QVERIFY(Shown().isEmpty());
        undo->trigger();
        QCOMPARE(Shown().size(), 2);
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("season"));
        Click(SchForm->Button1);
        QVERIFY(!SchForm->isVisible());
        QCOMPARE(prompts->shown.size(), size_t(2));  // the load's question and "All"'s
    }

    // Loads that fail, are refused or meet a pending Modify lose nothing.
    void loadKeepsTheListUnlessItReadsAWholeFile() {
        league->Write("season.sch", Header() + Record("05/01/19", {Field("OWLS", "EAGLES")}));
        QDir(league->path()).mkdir("FOLDER.sch");
        Open();
        AddGame("040119", "LIONS", "BEARS");
        Edit1Type("MINE");
        SchForm->setWindowTitle(QStringLiteral("mine"));

        // Cancel at the question: nothing changes, the picker is not even shown.
        Click(SchForm->SpeedButton1);
        QCOMPARE(prompts->Texts().size(), 1);
        QCOMPARE(Shown(), QStringList({"04/01/19|LIONS|BEARS||"}));
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("MINE"));

        // A file that cannot be read: the error, and list, name and caption as they were; the
        // changes are still unwritten, so Close asks.
        prompts->answers.push_back(true);
        LoadFile(QStringLiteral("FOLDER.sch"));
        QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Error);
        QCOMPARE(Shown(), QStringList({"04/01/19|LIONS|BEARS||"}));
        QCOMPARE(SchForm->Edit1->text(), QStringLiteral("MINE"));
        QCOMPARE(SchForm->windowTitle(), QStringLiteral("mine"));
        QVERIFY(SchForm->ListView1->isVisible() && SchForm->Button4->isEnabled());
        const size_t said = prompts->shown.size();
        Click(SchForm->Button1);  // answered Cancel
        QCOMPARE(prompts->shown.size(), said + 1);
        QVERIFY(SchForm->isVisible());

        // A Modify pending at a load ends with it: the next Add appends to the new list rather
        // than replacing its rows.
        SelectRow(0);
        Click(SchForm->Button5);
        QCOMPARE(SchForm->ModifyStage, 1);
        prompts->answers.push_back(true);
        LoadFile(QStringLiteral("season.sch"));
        QCOMPARE(SchForm->ModifyStage, 0);
        TypeDate("050119");
        FillSlot(1, "LIONS", "BEARS");
        Click(SchForm->Button4);
        QCOMPARE(Shown(), QStringList({"05/01/19|OWLS    |EAGLES  ||", "05/01/19|LIONS|BEARS||"}));
    }

    // Modify keeps every game: a team without a team data file stands in its slot, and a date of
    // more games than the slots hold is refused.
    void modifyKeepsGamesTheSlotsCouldNotShow() {
        QList<QByteArray> sixteen;
        for (int i = 0; i < 15; ++i) sixteen << Field("LIONS", "BEARS");
        const QByteArray file = Header() + Record("04/01/19", {Field("ZEBRAS", "LIONS"), Field("OWLS", "EAGLES")}) +
                                Record("04/03/19", {Field("OWLS", "EAGLES")});
        league->Write("season.sch", file);
        // Two records of one date in a row load as a run of 16 games.
        league->Write("full.sch", Header() + Record("04/01/19", {Field("OWLS", "EAGLES")}) + Record("04/02/19", sixteen) +
                                     Record("04/02/19", {Field("OWLS", "EAGLES")}));
        Open();
        LoadFile(QStringLiteral("season.sch"));

        SelectRow(0);
        Click(SchForm->Button5);
        QCOMPARE(SlotText(1), QStringLiteral("ZEBRAS|LIONS|0|0"));
        Click(SchForm->Button5);
        QCOMPARE(Shown().mid(0, 2), QStringList({"04/01/19|ZEBRAS|LIONS||", "04/01/19|OWLS|EAGLES||"}));
        Edit1Type("SAME");
        Click(SchForm->Button2);
        QCOMPARE(league->Read("SAME.sch"), file);  // every game kept, byte for byte
        QVERIFY(prompts->shown.empty());

        LoadFile(QStringLiteral("full.sch"));
        const QStringList loaded = Shown();
        QCOMPARE(loaded.size(), 17);
        SelectRow(5);
        Click(SchForm->Button5);
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Plain);
        QVERIFY(prompts->shown[0].text.contains("04/02/19") && prompts->shown[0].text.contains("16"));
        QCOMPARE(SchForm->ModifyStage, 0);
        Click(SchForm->Button5);  // the second click is a first press again, refused again
        QCOMPARE(SchForm->ModifyStage, 0);
        QCOMPARE(Shown().size(), loaded.size());
    }

    // "To" is what was typed; a name that is no team name is refused; "From" offers a loaded
    // "LIONS   " and an added "LIONS" as one team, and renaming it reaches both.
    void renameTakesTheTypedNameAndOneTeamWithoutItsBlankFill() {
        league->Write("lions.dat", {});
        league->Write("season.sch", Header() + Record("04/01/19", {Field("LIONS", "BEARS")}));
        Open();
        LoadFile(QStringLiteral("season.sch"));
        AddGame("040219", "BEARS", "LIONS");
        AddGame("040319", "LIONS", "OWLS");
        const QStringList before = Shown();

        const auto rename = [](const QString& from, const QString& typed) {
            WhenModal([from, typed](QWidget*) {
                Form4->ComboBox1->setCurrentText(from);
                QTest::keyClicks(Form4->ComboBox2->lineEdit(), typed);
                QTest::keyClick(Form4->ComboBox2->lineEdit(), Qt::Key_Return);
                QTest::mouseClick(Form4->Button1, Qt::LeftButton);
            }, Form4);
            Click(SchForm->Button10);
        };
        QStringList offered;
        WhenModal([&](QWidget*) {
            for (int i = 0; i < Form4->ComboBox1->count(); ++i) offered << Form4->ComboBox1->itemText(i);
            QTest::mouseClick(Form4->Button2, Qt::LeftButton);
        }, Form4);
        Click(SchForm->Button10);
        QCOMPARE(offered, QStringList({"BEARS", "LIONS"}));

        for (const QString& bad : {QStringLiteral("   "), QStringLiteral("ST.LOUIS")}) {
            rename(QStringLiteral("LIONS"), bad);
            QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Plain);
            QVERIFY(prompts->shown.back().text.contains(bad.trimmed().isEmpty() ? "blank" : "full stop"));
            QCOMPARE(Shown(), before);
        }
        rename(QStringLiteral("LIONS"), QStringLiteral("Bea"));  // not completed to BEARS
        QCOMPARE(Shown(), QStringList({"04/01/19|Bea|BEARS   ||", "04/02/19|BEARS|Bea||", "04/03/19|Bea|OWLS||"}));
        rename(QStringLiteral("Bea"), QStringLiteral("lions"));  // not turned into the roster's LIONS
        QCOMPARE(Shown(), QStringList({"04/01/19|lions|BEARS   ||", "04/02/19|BEARS|lions||", "04/03/19|lions|OWLS||"}));
    }

private:
    static void Edit1Type(const QString& text) {
        SchForm->Edit1->clear();
        QTest::keyClicks(SchForm->Edit1, text);
    }
};

QTEST_MAIN(ScheduleTest)
#include "schedule_gui_test.moc"
