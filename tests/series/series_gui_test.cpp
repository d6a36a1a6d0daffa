// The series editor driven as a user drives it: team lists, number boxes, the buttons, the file
// picker, and the files left in the team data folder.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "app/home_form.h"
#include "app/windows.h"
#include "dialogs/load_form.h"
#include "dialogs/rename_form.h"
#include "formats/series_file.h"
#include "support/gui_test_support.h"
#include "series/series_form.h"

namespace {

const QStringList kTeams = {"NYA.dat", "BAL.dat", "BOS.dat", "SEA.dat"};

// The rows as the list shows them, one "visitor|home|games|vp|hp|dh" text per row.
QStringList Rows() {
    const QAbstractItemModel* m = Form5->ListView1->model();
    QStringList rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList fields;
        for (int c = 0; c < m->columnCount(); ++c) fields << m->index(r, c).data().toString();
        rows << fields.join('|');
    }
    return rows;
}

int SelectedRow() {
    const auto rows = Form5->ListView1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString SelectedTeam(const QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void ClickRow(int row) {
    const QModelIndex index = Form5->ListView1->model()->index(row, 0);
    Form5->ListView1->scrollTo(index);
    QTest::mouseClick(Form5->ListView1->viewport(), Qt::LeftButton, {}, Form5->ListView1->visualRect(index).center());
}

void DoubleClickRow(int row) {
    ClickRow(row);
    const QModelIndex index = Form5->ListView1->model()->index(row, 0);
    QTest::mouseDClick(Form5->ListView1->viewport(), Qt::LeftButton, {}, Form5->ListView1->visualRect(index).center());
}

void PickTeam(QListWidget* list, const QString& name) {
    const auto found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return;
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Types into a number box and leaves it, as a user tabbing on would.
void Type(QSpinBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    Form5->Edit1->setFocus();
}

void Series(const QString& visitor, const QString& home, int games) {
    PickTeam(Form5->ListBox1, visitor);
    PickTeam(Form5->ListBox2, home);
    Type(Form5->CSpinEdit1, QString::number(games));
}

// Chooses the file in the picker (Cancel when it is not listed) through the load button.
void LoadFile(const QString& name, std::function<void()> beforeOk = {}) {
    PickInLoadForm(name, std::move(beforeOk));
    Click(Form5->SpeedButton1);
}

void WriteAs(const QString& name) {
    Form5->Edit1->clear();
    QTest::keyClicks(Form5->Edit1, name);
    Click(Form5->Button2);
}

// The editor shown over the league folder, as the main window opens it.
void OpenEditor() {
    Form5->show();
    Form5->activateWindow();
}

}  // namespace

class SeriesTest : public QObject, WindowTestSetUp {
    Q_OBJECT

private slots:
    // Each test starts with the program's windows over a league of the four teams.
    void init() { StartWindows(kTeams); }
    void cleanup() { EndWindows(); }

    void newUserRoadFromEmptyListToFileAndBack() {
        OpenEditor();
        QVERIFY(QTest::qWaitForWindowActive(Form5));
        QCOMPARE(Form5->windowTitle(), QStringLiteral("Create A New Series File"));
        QCOMPARE(Form5->ListBox1->count(), 4);
        QCOMPARE(Form5->ListBox2->count(), 4);
        QVERIFY(SelectedTeam(Form5->ListBox1).isEmpty());

        // Nothing chosen yet: refused with what is missing, nothing added.
        Click(Form5->Button4);
        QCOMPARE(prompts->Texts(), QStringList{"Select a visiting team and a home team."});
        QVERIFY(Rows().isEmpty());

        Series("NYA", "BAL", 3);
        Click(Form5->Button4);
        // Visiting rotation 4 and DH "Never" for the next series; the entry controls keep their
        // values after an Add, so only the changes are made.
        Click(Form5->CheckBox1);
        QVERIFY(Form5->CSpinEdit2->isEnabled());
        QCOMPARE(Form5->CSpinEdit2->value(), 5);
        Type(Form5->CSpinEdit2, "4");
        Click(Form5->CheckBox3);
        Form5->ComboBox1->setCurrentIndex(Form5->ComboBox1->findText("Never"));
        Series("BOS", "SEA", 4);
        Click(Form5->Button4);
        QCOMPARE(Rows(), QStringList({"NYA|BAL|3|||", "BOS|SEA|4|4||N"}));

        // Insert before the first row: the new series becomes the first.
        Click(Form5->CheckBox1);  // cleared: the 4 stays in the box but is not used
        Click(Form5->CheckBox2);
        Form5->ComboBox1->setCurrentIndex(Form5->ComboBox1->findText("Always"));
        Series("SEA", "NYA", 2);
        ClickRow(0);
        Click(Form5->Button8);
        QCOMPARE(Rows(), QStringList({"SEA|NYA|2||5|A", "NYA|BAL|3|||", "BOS|SEA|4|4||N"}));

        // Modify the NYA series: its values come back into the controls, the second press
        // writes the change over it.
        ClickRow(1);
        Click(Form5->Button5);
        QCOMPARE(Form5->ModifyStage, 1);
        QCOMPARE(SelectedTeam(Form5->ListBox1), QStringLiteral("NYA"));
        QCOMPARE(SelectedTeam(Form5->ListBox2), QStringLiteral("BAL"));
        QCOMPARE(Form5->CSpinEdit1->value(), 3);
        QVERIFY(!Form5->CheckBox2->isChecked());
        QVERIFY(!Form5->CSpinEdit3->isEnabled());
        QVERIFY(!Form5->CheckBox3->isChecked());
        QVERIFY(!Form5->ComboBox1->isEnabled());
        QCOMPARE(Form5->ComboBox1->currentIndex(), -1);
        Type(Form5->CSpinEdit1, "5");
        Click(Form5->CheckBox2);
        Type(Form5->CSpinEdit3, "3");
        Click(Form5->Button5);
        QCOMPARE(Form5->ModifyStage, 0);
        QCOMPARE(Rows(), QStringList({"SEA|NYA|2||5|A", "NYA|BAL|5||3|", "BOS|SEA|4|4||N"}));
        QCOMPARE(SelectedRow(), 1);

        // Remove the first.
        ClickRow(0);
        Click(Form5->Button3);
        QCOMPARE(Rows(), QStringList({"NYA|BAL|5||3|", "BOS|SEA|4|4||N"}));
        QCOMPARE(SelectedRow(), -1);

        WriteAs("road");
        QCOMPARE(Form5->windowTitle(), QStringLiteral("Creating road.ser - done."));
        QCOMPARE(league->Read("road.ser"),
                 QByteArray("/v:NYA.dat /h:BAL.dat /n:5 /hp:3 \r\n/v:BOS.dat /h:SEA.dat /n:4 /vp:4 /dh:N\r\n"));

        const QStringList written = Rows();
        Click(Form5->Button7);
        QVERIFY(Rows().isEmpty());
        LoadFile("road.ser");
        QCOMPARE(Rows(), written);
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("road"));
        QCOMPARE(Form5->windowTitle(), QStringLiteral("Create A New Series File"));
        QCOMPARE(SelectedRow(), -1);
        QCOMPARE(LoadForm->windowTitle(), QStringLiteral("Load Series File for Editing"));
        QCOMPARE(LoadForm->FilePattern, QStringLiteral("*.ser"));
        QCOMPARE(prompts->shown.size(), size_t(1));
    }

    void modifyStateTable() {
        OpenEditor();
        league->Write("four.ser", "/v:NYA.dat /h:BAL.dat /n:1 \r\n/v:BOS.dat /h:SEA.dat /n:2 \r\n"
                                   "/v:SEA.dat /h:NYA.dat /n:3 \r\n/v:BAL.dat /h:BOS.dat /n:4 \r\n");
        LoadFile("four.ser");
        QCOMPARE(Rows().size(), 4);
        const auto games = [] {
            QStringList g;
            for (const QString& row : Rows()) g << row.section('|', 0, 0) + row.section('|', 2, 2);
            return g.join(' ');
        };

        // Modify then Add: the same replacement as a second press; nothing appended.
        ClickRow(1);
        Click(Form5->Button5);
        Type(Form5->CSpinEdit1, "20");
        Click(Form5->Button4);
        QCOMPARE(games(), QStringLiteral("NYA1 BOS20 SEA3 BAL4"));
        QCOMPARE(Form5->ModifyStage, 0);

        // Insert while a modification is pending: nothing happens.
        ClickRow(2);
        Click(Form5->Button5);
        Click(Form5->Button8);
        QCOMPARE(games(), QStringLiteral("NYA1 BOS20 SEA3 BAL4"));
        QCOMPARE(Form5->ModifyStage, 1);

        // Double-click while another row's modification is pending: that row is loaded instead,
        // and the commit replaces it.
        DoubleClickRow(3);
        QCOMPARE(Form5->ModifyStage, 1);
        QCOMPARE(SelectedTeam(Form5->ListBox1), QStringLiteral("BAL"));
        Type(Form5->CSpinEdit1, "40");
        Click(Form5->Button5);
        QCOMPARE(games(), QStringLiteral("NYA1 BOS20 SEA3 BAL40"));

        // Pending, then a row before it removed: the commit still finds the loaded series.
        ClickRow(2);
        Click(Form5->Button5);
        ClickRow(0);
        Click(Form5->Button3);
        Type(Form5->CSpinEdit1, "30");
        Click(Form5->Button5);
        QCOMPARE(games(), QStringLiteral("BOS20 SEA30 BAL40"));

        // Pending, then the loaded row removed: the commit appends instead of overwriting the
        // series that moved into its place.
        ClickRow(1);
        Click(Form5->Button5);
        Click(Form5->Button3);
        Click(Form5->Button5);
        QCOMPARE(games(), QStringLiteral("BOS20 BAL40 SEA30"));

        // Modify with no row selected: nothing loaded, pending all the same; the commit appends.
        Form5->ListView1->clearSelection();
        Click(Form5->Button5);
        QCOMPARE(Form5->ModifyStage, 1);
        Series("NYA", "NYA", 9);
        Click(Form5->Button5);
        QCOMPARE(games(), QStringLiteral("BOS20 BAL40 SEA30 NYA9"));

        // A load over unwritten changes asks first, and ends the modification: the next Add appends.
        ClickRow(0);
        Click(Form5->Button5);
        Click(Form5->SpeedButton1);  // answered Cancel: nothing changes, no picker
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
        QCOMPARE(games(), QStringLiteral("BOS20 BAL40 SEA30 NYA9"));
        QCOMPARE(Form5->ModifyStage, 1);
        prompts->answers.push_back(true);
        LoadFile("four.ser");
        QCOMPARE(Form5->ModifyStage, 0);
        Series("SEA", "SEA", 7);
        Click(Form5->Button4);
        QCOMPARE(games(), QStringLiteral("NYA1 BOS2 SEA3 BAL4 SEA7"));
        QCOMPARE(Form5->ModifyStage, 0);
        QCOMPARE(prompts->shown.size(), size_t(2));
    }

    void rowsFromAFileOutsideTheControlsRanges() {
        OpenEditor();
        league->Write("odd.ser", "/v:nya.dat /h:XYZ.dat /n:5 /vp:7 /dh:X\r\n/v:BOS.dat /h:SEA.dat /n:2 /dh:A\r\n");
        LoadFile("odd.ser");
        QCOMPARE(Rows(), QStringList({"nya|XYZ|5|7||X", "BOS|SEA|2|||A"}));

        // Give the rule list a choice first, then take up the odd row: its DH letter ticks the box
        // and leaves that choice alone; VP 7 shows as 5; the home team without a team data file
        // stands at the end of both team lists, once.
        DoubleClickRow(1);
        QCOMPARE(Form5->ComboBox1->currentText(), QStringLiteral("Always"));
        DoubleClickRow(0);
        QCOMPARE(SelectedTeam(Form5->ListBox1), QStringLiteral("NYA"));
        QCOMPARE(SelectedTeam(Form5->ListBox2), QStringLiteral("XYZ"));
        QCOMPARE(Form5->CSpinEdit1->value(), 5);
        QVERIFY(Form5->CheckBox1->isChecked());
        QVERIFY(Form5->CSpinEdit2->isEnabled());
        QCOMPARE(Form5->CSpinEdit2->value(), 5);
        QVERIFY(Form5->CheckBox3->isChecked());
        QCOMPARE(Form5->ComboBox1->currentText(), QStringLiteral("Always"));
        DoubleClickRow(0);
        for (const QListWidget* list : {Form5->ListBox1, Form5->ListBox2}) {
            QCOMPARE(list->count(), kTeams.size() + 1);
            QCOMPARE(list->item(kTeams.size())->text(), QStringLiteral("XYZ"));
        }

        // The second press keeps the team, writing the roster's spelling and the 5 the box shows.
        Click(Form5->Button5);
        QVERIFY(prompts->shown.empty());
        QCOMPARE(Form5->ModifyStage, 0);
        QCOMPARE(Rows()[0], QStringLiteral("NYA|XYZ|5|5||A"));

        // A series within the controls' ranges comes back from Modify unchanged.
        DoubleClickRow(1);
        Click(Form5->Button5);
        QCOMPARE(Rows(), QStringList({"NYA|XYZ|5|5||A", "BOS|SEA|2|||A"}));

        // Clear ends the extra entries; a commit without a home team is refused and stays pending.
        Click(Form5->Button6);
        QCOMPARE(Form5->ListBox2->count(), kTeams.size());
        ClickRow(0);
        Click(Form5->Button5);
        Form5->ListBox2->clearSelection();
        Click(Form5->Button5);
        QCOMPARE(prompts->Texts(), QStringList{"Select a home team."});
        QCOMPARE(Form5->ModifyStage, 1);
        QCOMPARE(Rows()[0], QStringLiteral("NYA|XYZ|5|5||A"));

        // DH ticked with no rule chosen is refused as well.
        Click(Form5->Button6);
        Series("SEA", "BOS", 1);
        Click(Form5->CheckBox3);
        Click(Form5->Button4);
        QCOMPARE(prompts->shown.back().text, QStringLiteral("Select a DH rule."));
        QCOMPARE(Rows().size(), 2);
    }

    void resetsAndCheckBoxes() {
        OpenEditor();
        Series("NYA", "BAL", 12);
        Click(Form5->CheckBox1);
        Type(Form5->CSpinEdit2, "3");
        Click(Form5->CheckBox3);
        Form5->ComboBox1->setCurrentIndex(0);
        Click(Form5->Button4);
        QTest::keyClicks(Form5->Edit1, "keep");
        ClickRow(0);
        Click(Form5->Button5);  // pending
        Form5->setWindowTitle("changed");

        // Ticking enables with the value the box last had; clearing disables and keeps it.
        Click(Form5->CheckBox1);
        QVERIFY(!Form5->CSpinEdit2->isEnabled());
        QCOMPARE(Form5->CSpinEdit2->value(), 3);
        Click(Form5->CheckBox1);
        QVERIFY(Form5->CSpinEdit2->isEnabled());
        QCOMPARE(Form5->CSpinEdit2->value(), 3);

        const auto entryControlsAreReset = [] {
            return SelectedTeam(Form5->ListBox1).isEmpty() && SelectedTeam(Form5->ListBox2).isEmpty() &&
                   Form5->ListBox1->count() == 4 && Form5->CSpinEdit1->value() == 1 &&
                   Form5->CSpinEdit2->value() == 5 && Form5->CSpinEdit3->value() == 5 &&
                   !Form5->CheckBox1->isChecked() && !Form5->CheckBox2->isChecked() &&
                   !Form5->CheckBox3->isChecked() && !Form5->CSpinEdit2->isEnabled() &&
                   !Form5->CSpinEdit3->isEnabled() && !Form5->ComboBox1->isEnabled() &&
                   Form5->ComboBox1->currentIndex() == -1;
        };

        // "Current": the entry controls only; list, name, caption and the pending modification stay.
        Click(Form5->Button6);
        QVERIFY(entryControlsAreReset());
        QCOMPARE(Rows().size(), 1);
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("keep"));
        QCOMPARE(Form5->windowTitle(), QStringLiteral("changed"));
        QCOMPARE(Form5->ModifyStage, 1);

        // "All" over an unwritten list asks first; Cancel changes nothing.
        Click(Form5->Button7);
        QCOMPARE(prompts->Texts(), QStringList({"The series list holds changes that were not written to a file. "
                                                 "Clear the entire form without writing them?"}));
        QCOMPARE(Rows().size(), 1);
        QCOMPARE(Form5->windowTitle(), QStringLiteral("changed"));
        prompts->shown.clear();

        // A new team data file reaches the lists at the next reset.
        league->Write("ZZZ.dat", {});
        prompts->answers.push_back(true);
        Click(Form5->Button7);
        QCOMPARE(prompts->shown.size(), size_t(1));
        prompts->shown.clear();
        QVERIFY(Form5->ListBox1->findItems("ZZZ", Qt::MatchExactly).size() == 1);
        QCOMPARE(Form5->ListBox2->count(), 5);
        QVERIFY(Rows().isEmpty());
        QVERIFY(Form5->Edit1->text().isEmpty());
        QCOMPARE(Form5->windowTitle(), QStringLiteral("Create A New Series File"));
        QCOMPARE(Form5->ModifyStage, 1);

        // Showing the window again ends the modification.
        QTest::keyClicks(Form5->Edit1, "again");
        Click(Form5->Button1);  // nothing unwritten: closes without asking
        QVERIFY(!Form5->isVisible());
        Form5->show();
        QCOMPARE(Form5->ModifyStage, 0);
        QVERIFY(Form5->Edit1->text().isEmpty());
        QVERIFY(prompts->shown.empty());
    }

    void numberBoxesSettleTypedText_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addRow("games in range") << 1 << "250" << 250;
        QTest::addRow("games above the top") << 1 << "1500" << 999;
        QTest::addRow("games below the bottom") << 1 << "0" << 1;
        QTest::addRow("games emptied") << 1 << "" << 1;
        QTest::addRow("letters are not taken") << 1 << "x7" << 7;
        QTest::addRow("rotation above the top") << 2 << "7" << 5;
        QTest::addRow("rotation a lone sign") << 2 << "-" << 3;
    }

    void numberBoxesSettleTypedText() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(int, value);
        OpenEditor();
        QVERIFY(QTest::qWaitForWindowActive(Form5));
        Click(Form5->CheckBox1);
        QSpinBox* spin = box == 1 ? static_cast<QSpinBox*>(Form5->CSpinEdit1) : Form5->CSpinEdit2;
        Type(spin, typed);
        QCOMPARE(spin->value(), value);
        QCOMPARE(spin->text(), QString::number(value));
        spin->setValue(-5);  // a value set from code is held to the range as well
        QCOMPARE(spin->value(), spin->minimum());
    }

    void writeToFile() {
        OpenEditor();
        QStringList titles;
        connect(Form5, &QWidget::windowTitleChanged, this, [&titles](const QString& t) { titles << t; });

        // No name: the message, nothing written.
        Series("NYA", "BAL", 1);
        Click(Form5->Button4);
        Click(Form5->Button2);
        QCOMPARE(prompts->Texts(), QStringList{"You need to input a file name to save to file."});

        // A name that would leave the team data folder is refused.
        for (const QString& bad : QStringList{"../x", "a/b", "..", "."}) {
            WriteAs(bad);
            QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Plain);
            QVERIFY(prompts->shown.back().text.contains("path separator"));
        }
        QCOMPARE(QDir(league->path()).entryList({"*.ser"}, QDir::Files | QDir::Dirs), QStringList());
        QCOMPARE(QDir(league->path() + "/..").entryList({"x.ser"}), QStringList());

        // One row: 0 then done; one line with its CR LF; the typed extension is kept.
        titles.clear();
        WriteAs("abc.ser");
        QCOMPARE(titles, QStringList({"Creating abc.ser.ser - 0% Complete", "Creating abc.ser.ser - done."}));
        QCOMPARE(league->Read("abc.ser.ser"), QByteArray("/v:NYA.dat /h:BAL.dat /n:1 \r\n"));

        // A name beyond Latin-1 is shown as typed, and names the file written.
        titles.clear();
        Form5->Edit1->setText(QStringLiteral("Ωmega"));  // the test's keys are ASCII only
        Click(Form5->Button2);
        QCOMPARE(titles, QStringList({"Creating Ωmega.ser - 0% Complete", "Creating Ωmega.ser - done."}));
        QVERIFY(QFile::remove(QDir(league->path()).filePath(QStringLiteral("Ωmega.ser"))));

        // Three rows: 0, 33, 66; writing again gives the same file.
        Click(Form5->Button4);
        Click(Form5->Button4);
        titles.clear();
        WriteAs("three");
        QCOMPARE(titles, QStringList({"Creating three.ser - 0% Complete", "Creating three.ser - 33% Complete",
                                      "Creating three.ser - 66% Complete", "Creating three.ser - done."}));
        const QByteArray first = league->Read("three.ser");
        QCOMPARE(first.count("\r\n"), 3);
        Click(Form5->Button2);
        QCOMPARE(league->Read("three.ser"), first);

        // A target that cannot be replaced: the error box with the path and the reason, the
        // caption ends with "failed." rather than standing at a percentage, and what stood there
        // is untouched.
        QDir(league->path()).mkdir("busy.ser");
        league->Write("busy.ser/inside", "x");
        WriteAs("busy");
        QCOMPARE(prompts->shown.back().kind, Prompts::Kind::Error);
        QVERIFY(prompts->shown.back().text.startsWith(league->File("busy.ser") + ": "));
        QVERIFY(prompts->shown.back().text.size() > league->File("busy.ser").size() + 2);
        QCOMPARE(Form5->windowTitle(), QStringLiteral("Creating busy.ser - failed."));
        QCOMPARE(league->Read("busy.ser/inside"), QByteArray("x"));
        QStringList names = QDir(league->path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        QCOMPARE(names, QStringList({"BAL.dat", "BOS.dat", "NYA.dat", "SEA.dat", "Slatewick.ini", "abc.ser.ser",
                                     "three.ser"}));

        // An empty list writes nothing and shows nothing.
        const size_t shown = prompts->shown.size();
        Click(Form5->Button7);
        titles.clear();
        WriteAs("empty");
        QVERIFY(!QFile::exists(league->File("empty.ser")));
        QVERIFY(titles.isEmpty());
        QCOMPARE(prompts->shown.size(), shown);
    }

    void renameTeamOffersHomeTeamsAndReachesBothColumns() {
        OpenEditor();
        Series("NYA", "BAL", 3);
        Click(Form5->Button4);
        Series("BAL", "NYA", 2);
        Click(Form5->Button4);
        Series("SEA", "BAL", 1);  // SEA is only ever a visitor
        Click(Form5->Button4);
        const QStringList before = Rows();

        // Not while a Modify is pending: its second press would put the old name back in the
        // row it loaded. The rename waits, says so, and shows no dialog.
        ClickRow(0);
        Click(Form5->Button5);
        QVERIFY(!DialogCameUp([] { return Form4; }, [] { Click(Form5->Button9); }));
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].text,
                 QStringLiteral("A Modify is under way: press Modify to finish it first. Nothing was changed."));
        Click(Form5->Button5);
        QCOMPARE(Form5->ModifyStage, 0);
        QCOMPARE(Rows(), before);
        prompts->shown.clear();

        // Cancel, and the close box, change nothing.
        WhenModal([](QWidget*) { QTest::mouseClick(Form4->Button2, Qt::LeftButton); }, Form4);
        Click(Form5->Button9);
        WhenModal([](QWidget*) { Form4->close(); }, Form4);
        Click(Form5->Button9);
        QCOMPARE(Rows(), before);

        QStringList offered, toList;
        WhenModal([&](QWidget*) {
            for (int i = 0; i < Form4->ComboBox1->count(); ++i) offered << Form4->ComboBox1->itemText(i);
            for (int i = 0; i < Form4->ComboBox2->count(); ++i) toList << Form4->ComboBox2->itemText(i);
            Form4->ComboBox1->setCurrentText(QStringLiteral("NYA"));
            QTest::keyClicks(Form4->ComboBox2->lineEdit(), QStringLiteral("YANKEES"));
            QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        }, Form4);
        Click(Form5->Button9);
        QCOMPARE(offered, QStringList({"BAL", "NYA"}));
        QStringList roster;  // "To" offers the editor's team list, in its order
        for (int i = 0; i < Form5->ListBox1->count(); ++i) roster << Form5->ListBox1->item(i)->text();
        QCOMPARE(toList, roster);
        QCOMPARE(toList.size(), 4);
        QCOMPARE(Rows(), QStringList({"YANKEES|BAL|3|||", "BAL|YANKEES|2|||", "SEA|BAL|1|||"}));

        // Written and loaded again, the new name is in the file.
        WriteAs("renamed");
        QVERIFY(league->Read("renamed.ser").contains("/v:YANKEES.dat /h:BAL.dat /n:3 \r\n"));
        QVERIFY(prompts->shown.empty() || prompts->shown.back().kind != Prompts::Kind::Error);
    }

    void loadEdgeCases() {
        OpenEditor();
        // Lines as the converter writes them, short names padded to 16 columns: right teams and
        // games, no rotations and no rule.
        const std::string converted = slatewick::JoinSeriesLines(
            {slatewick::ConverterSeriesLine("NYA     ", "BOS     ", "/n:3"),
             slatewick::ConverterSeriesLine("SEA     ", "BAL     ", "/n:12")});
        QCOMPARE(converted.substr(10, 9), std::string("      /h:"));  // the blanks the editor's layout lacks
        league->Write("conv.ser", QByteArray::fromStdString(converted));
        LoadFile("conv.ser");
        QCOMPARE(Rows(), QStringList({"NYA|BOS|3|||", "SEA|BAL|12|||"}));
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("conv"));

        // Lines split at any break, an empty line gives no row, the last line needs no break.
        league->Write("LONGNAME12.ser", "/v:NYA.dat /h:BOS.dat /n:1 \n\r\n/v:SEA.dat /h:BAL.dat /n:2 \r/v:BOS.dat /h:NYA.dat /n:3");
        LoadFile("LONGNAME12.ser");
        QCOMPARE(Rows(), QStringList({"NYA|BOS|1|||", "SEA|BAL|2|||", "BOS|NYA|3|||"}));
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("LONGNAME"));

        league->Write("empty.ser", {});
        LoadFile("empty.ser");
        QVERIFY(Rows().isEmpty());

        // Cancelled: nothing changes.
        LoadFile("conv.ser");
        Form5->setWindowTitle("mine");
        LoadFile("not listed.ser");
        QCOMPARE(Rows().size(), 2);
        QCOMPARE(Form5->windowTitle(), QStringLiteral("mine"));

        // A file removed after it was listed: the error names it; the list, the file name and the
        // caption stay as they were.
        league->Write("gone.ser", "/v:NYA.dat /h:BOS.dat /n:1 \r\n");
        LoadFile("gone.ser", [this] { QFile::remove(league->File("gone.ser")); });
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Error);
        QVERIFY(prompts->shown[0].text.startsWith(league->File("gone.ser") + ": "));
        QCOMPARE(Rows(), QStringList({"NYA|BOS|3|||", "SEA|BAL|12|||"}));
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("conv"));
        QCOMPARE(Form5->windowTitle(), QStringLiteral("mine"));

        // Two names over 8 bytes would be cut into one team: the load is refused, naming the line.
        league->Write("long.ser", "/v:NYA.dat /h:BOS.dat /n:1 \r\n/v:ABCDEFGHI.dat /h:ABCDEFGHJ.dat /n:3 \r\n");
        LoadFile("long.ser");
        QCOMPARE(prompts->shown.size(), size_t(2));
        QCOMPARE(prompts->shown[1].kind, Prompts::Kind::Error);
        QVERIFY(prompts->shown[1].text.contains(
            QStringLiteral("Line 2: its visiting team \"ABCDEFGHI\" has 9 bytes; a team name has at most 8.")));
        QCOMPARE(Rows(), QStringList({"NYA|BOS|3|||", "SEA|BAL|12|||"}));
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("conv"));
    }

    void sampleLeagueFileLoadsAndWritesBackUnchanged() {
        OpenEditor();
        QFile sample(QStringLiteral(SLATEWICK_EXAMPLES "/league/sample.ser"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        const QByteArray bytes = sample.readAll();
        league->Write("sample.ser", bytes);
        LoadFile("sample.ser");
        QCOMPARE(Rows().size(), bytes.count("\r\n"));
        WriteAs("copy");
        QCOMPARE(league->Read("copy.ser"), bytes);
    }

    void closingAsksOnlyForUnwrittenChanges() {
        OpenEditor();
        QVERIFY(QTest::qWaitForWindowActive(Form5));
        // Escape never closes the editor.
        Form5->Edit1->setFocus();
        QTest::keyClick(Form5->Edit1, Qt::Key_Escape);
        QVERIFY(Form5->isVisible());

        Series("NYA", "BAL", 1);
        Click(Form5->Button4);
        Click(Form5->Button1);  // answered Cancel: stays open with its rows
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Warning);
        QVERIFY(Form5->isVisible());
        QCOMPARE(Rows().size(), 1);

        WriteAs("saved");  // written: closes without a question
        Click(Form5->Button1);
        QVERIFY(!Form5->isVisible());
        QCOMPARE(prompts->shown.size(), size_t(1));

        Form5->show();
        Series("NYA", "BAL", 1);
        Click(Form5->Button4);
        Click(Form5->Button4);
        WriteAs("two");
        ClickRow(0);
        Click(Form5->Button3);  // a removal is a change too
        prompts->answers.push_back(true);
        Form5->close();
        QCOMPARE(prompts->shown.size(), size_t(2));
        QVERIFY(!Form5->isVisible());

        // An emptied list cannot be written; closing asks nothing and the file keeps its series.
        Form5->show();
        LoadFile(QStringLiteral("two.ser"));
        ClickRow(0);
        Click(Form5->Button3);
        ClickRow(0);
        Click(Form5->Button3);
        QCOMPARE(Rows().size(), 0);
        Form5->close();
        QCOMPARE(prompts->shown.size(), size_t(2));
        QVERIFY(!Form5->isVisible());
        QCOMPARE(league->Read("two.ser").count("\r\n"), 2);
    }

    // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) while the editor is active, whatever has the focus,
    // and the list's context menu, over every kind of change: Add, Modify, Insert, Remove,
    // Rename Team, "All" and Load.
    // Undo and redo give back the file name and caption that stood at that point of the history;
    // Modify without a change leaves no undo step; an undo that takes away the series being
    // modified ends the Modify.
    void undoRedoAndModifyKeepToTheirPointInHistory() {
        OpenEditor();
        league->Write("a.ser", "/v:SEA.dat /h:BOS.dat /n:5 \r\n");
        Series("NYA", "BAL", 3);
        Click(Form5->Button4);
        Form5->Edit1->setText(QStringLiteral("first"));
        prompts->answers.push_back(true);  // load over the unwritten series
        LoadFile("a.ser");
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("a"));
        Form5->Undo.undo->trigger();
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("first"));
        WriteAs("second");
        QCOMPARE(Form5->windowTitle(), QStringLiteral("Creating second.ser - done."));
        Form5->Undo.redo->trigger();
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("a"));
        Form5->Undo.undo->trigger();
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("second"));
        QCOMPARE(Form5->windowTitle(), QStringLiteral("Creating second.ser - done."));
        QCOMPARE(Rows(), QStringList({"NYA|BAL|3|||"}));

        // Modify, unchanged: no undo step.
        ClickRow(0);
        Click(Form5->Button5);
        Click(Form5->Button5);
        QCOMPARE(Rows(), QStringList({"NYA|BAL|3|||"}));
        Form5->Undo.undo->trigger();  // the Add, not the Modify
        QVERIFY(Rows().isEmpty());

        // Pending, then an undo takes the series away: the second press does not bring it back.
        Form5->Undo.redo->trigger();
        ClickRow(0);
        Click(Form5->Button5);
        QCOMPARE(Form5->ModifyStage, 1);
        Form5->Undo.undo->trigger();
        QVERIFY(Rows().isEmpty());
        QCOMPARE(Form5->ModifyStage, 0);
        Click(Form5->Button5);
        QVERIFY(Rows().isEmpty());
        QCOMPARE(prompts->shown.size(), size_t(1));  // the load's question only
    }

    void undoAndRedoFromTheKeysAndTheListMenu() {
        OpenEditor();
        QVERIFY(QTest::qWaitForWindowActive(Form5));
        league->Write("two.ser", "/v:SEA.dat /h:BOS.dat /n:5 \r\n/v:BOS.dat /h:SEA.dat /n:6 \r\n");
        const UndoActions actions = CheckedUndoActions(Form5, Form5->ListView1);
        QAction* undo = actions.undo;
        QAction* redo = actions.redo;
        QVERIFY(undo && redo);
        // The editor is the active window again once a dialog it showed has closed.
        const auto press = PressInActiveWindow;

        Series("NYA", "BAL", 3);
        Click(Form5->Button4);                                              // Add
        ClickRow(0);
        Click(Form5->Button5);
        Type(Form5->CSpinEdit1, "7");
        Click(Form5->Button5);                                              // Modify
        ClickRow(0);
        Series("BOS", "SEA", 2);
        Click(Form5->Button8);                                              // Insert
        QCOMPARE(Rows(), QStringList({"BOS|SEA|2|||", "NYA|BAL|7|||"}));
        QVERIFY(undo->isEnabled() && !redo->isEnabled());

        press(Form5->CSpinEdit1, Qt::Key_Z, Qt::ControlModifier);       // a number box's own undo is not it
        QCOMPARE(Rows(), QStringList({"NYA|BAL|7|||"}));
        press(Form5->Edit1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Rows(), QStringList({"NYA|BAL|3|||"}));
        QVERIFY(redo->isEnabled());
        press(Form5->ListBox1, Qt::Key_Y, Qt::ControlModifier);
        press(Form5->ListView1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Rows(), QStringList({"BOS|SEA|2|||", "NYA|BAL|7|||"}));
        QVERIFY(!redo->isEnabled());

        ClickRow(0);
        Click(Form5->Button3);                                              // Remove
        WhenModal([](QWidget*) {
            Form4->ComboBox1->setCurrentText(QStringLiteral("BAL"));
            QTest::keyClicks(Form4->ComboBox2->lineEdit(), QStringLiteral("ORIOLES"));
            QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        }, Form4);
        Click(Form5->Button9);                                              // Rename Team
        QCOMPARE(Rows(), QStringList({"NYA|ORIOLES|7|||"}));
        undo->trigger();
        undo->trigger();
        QCOMPARE(Rows(), QStringList({"BOS|SEA|2|||", "NYA|BAL|7|||"}));

        // "All" and Load ask over unwritten changes; undone, each gives back the list, the file
        // name and the caption it replaced.
        QTest::keyClicks(Form5->Edit1, "mine");
        Form5->setWindowTitle(QStringLiteral("mine"));
        prompts->answers.push_back(true);
        Click(Form5->Button7);                                              // "All"
        QVERIFY(Rows().isEmpty());
        undo->trigger();
        QCOMPARE(Rows().size(), 2);
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("mine"));
        QCOMPARE(Form5->windowTitle(), QStringLiteral("mine"));
        prompts->answers.push_back(true);
        LoadFile(QStringLiteral("two.ser"));                                // Load
        QCOMPARE(Rows(), QStringList({"SEA|BOS|5|||", "BOS|SEA|6|||"}));
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("two"));
        QVERIFY(!Form5->HasUnwrittenChanges());
        press(Form5->Edit1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Rows(), QStringList({"BOS|SEA|2|||", "NYA|BAL|7|||"}));
        QCOMPARE(Form5->Edit1->text(), QStringLiteral("mine"));
        QCOMPARE(Form5->windowTitle(), QStringLiteral("mine"));
        QVERIFY(Form5->HasUnwrittenChanges());
        redo->trigger();
        QVERIFY(!Form5->HasUnwrittenChanges());  // the loaded file again: nothing unwritten
        QCOMPARE(prompts->shown.size(), size_t(2));
    }

    // A name a series line cannot carry never reaches a file: Rename Team refuses it, and Write
    // To File refuses a roster team whose data file has a full stop, naming it; the old file stays.
    void namesASeriesLineCannotCarryAreRefused() {
        league->Write("ST.LOUIS.dat", {});
        OpenEditor();
        Series("NYA", "BAL", 3);
        Click(Form5->Button4);
        WriteAs("league");
        const QByteArray written = league->Read("league.ser");
        QVERIFY(!written.isEmpty());

        WhenModal([](QWidget*) {
            Form4->ComboBox1->setCurrentText(QStringLiteral("BAL"));
            QTest::keyClicks(Form4->ComboBox2->lineEdit(), QStringLiteral("A.B"));
            QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        }, Form4);
        Click(Form5->Button9);
        QCOMPARE(prompts->shown.size(), size_t(1));
        QVERIFY(prompts->shown[0].text.contains("full stop"));
        QCOMPARE(Rows(), QStringList({"NYA|BAL|3|||"}));

        Series("ST.LOUIS", "NYA", 2);
        Click(Form5->Button4);
        WriteAs("league");
        QCOMPARE(prompts->shown.size(), size_t(2));
        QCOMPARE(prompts->shown[1].kind, Prompts::Kind::Plain);
        QVERIFY(prompts->shown[1].text.contains("Series 2") && prompts->shown[1].text.contains("ST.LOUIS"));
        QCOMPARE(league->Read("league.ser"), written);
    }

    void mainWindowAndSeriesSwitchOpenTheEditor() {
        Form1->StartMode = QStringLiteral("-series");
        bool opened = false;
        QString caption;
        int teams = -1;
        WhenModal([&](QWidget* modal) {
            opened = modal == Form5;
            caption = Form5->windowTitle();
            teams = Form5->ListBox1->count();
            QTest::mouseClick(Form5->Button1, Qt::LeftButton);
        });
        Form1->show();
        QTRY_VERIFY(opened);
        QTRY_VERIFY(!Form5->isVisible());
        QCOMPARE(caption, QStringLiteral("Create A New Series File"));
        QCOMPARE(teams, 4);

        // The main window's button opens it the same way.
        QVERIFY(Form1->Button2->isEnabled());
        opened = false;
        WhenModal([&](QWidget* modal) {
            opened = modal == Form5;
            Form5->close();
        });
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(prompts->shown.empty());
    }
};

QTEST_MAIN(SeriesTest)
#include "series_gui_test.moc"
