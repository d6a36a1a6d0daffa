// The rename-team dialog as its callers drive it.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/windows.h"
#include "dialogs/rename_form.h"
#include "support/gui_test_support.h"

class RenameDialogTest : public QObject, WindowTestSetUp {
    Q_OBJECT

private slots:
    void init() { StartWindows(); }
    void cleanup() { EndWindows(); }

    void okReturnsTheChosenAndTypedNames() {
        QStringList fromOffered;
        QString toTextAtStart = QStringLiteral("unset");
        WhenModal([&](QWidget*) {
            for (int i = 0; i < Form4->ComboBox1->count(); ++i) fromOffered << Form4->ComboBox1->itemText(i);
            toTextAtStart = Form4->ComboBox2->currentText();
            Form4->ComboBox1->setCurrentIndex(1);
            Form4->ComboBox2->setCurrentIndex(0);  // chosen from the list, then edited
            Form4->ComboBox2->lineEdit()->selectAll();
            QTest::keyClicks(Form4->ComboBox2->lineEdit(), QStringLiteral("TIGERSABCD"));  // 10 typed
            QTest::keyClick(Form4->ComboBox2->lineEdit(), Qt::Key_Return);  // answers nothing
            QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        }, Form4);
        std::string oldName, newName;
        QVERIFY(AskTeamRename(nullptr, {"BEARS", "LIONS"}, {"CUBS", "REDS"}, &oldName, &newName));
        QCOMPARE(fromOffered, QStringList({"BEARS", "LIONS"}));
        QCOMPARE(toTextAtStart, QString());
        QCOMPARE(oldName, std::string("LIONS"));
        QCOMPARE(newName, std::string("TIGERSAB"));
        QCOMPARE(Form4->ComboBox2->count(), 2);  // typing added nothing to the list
        QVERIFY(prompts->shown.empty());
    }

    void cancelCloseBoxAndEmptyNameChangeNothing() {
        std::string oldName, newName;

        WhenModal([](QWidget*) { QTest::mouseClick(Form4->Button1, Qt::LeftButton); }, Form4);
        QVERIFY(!AskTeamRename(nullptr, {""}, {}, &oldName, &newName));  // OK at once: empty "To"
        QCOMPARE(Form4->Confirmed, 1);
        QCOMPARE(prompts->shown.size(), size_t(1));
        QCOMPARE(prompts->shown[0].kind, Prompts::Kind::Plain);

        WhenModal([](QWidget*) {
            Form4->ComboBox2->setEditText(QStringLiteral("X"));
            QTest::mouseClick(Form4->Button2, Qt::LeftButton);
        }, Form4);
        QVERIFY(!AskTeamRename(nullptr, {"A"}, {"X"}, &oldName, &newName));
        QCOMPARE(Form4->Confirmed, 0);

        // Only "To" chosen: "From" stays unchosen, so the old name is empty and matches no team.
        WhenModal([](QWidget*) {
            Form4->ComboBox2->setEditText(QStringLiteral("X"));
            QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        }, Form4);
        QVERIFY(AskTeamRename(nullptr, {"A", "B"}, {"X"}, &oldName, &newName));
        QCOMPARE(oldName, std::string());
        QCOMPARE(newName, std::string("X"));

        // A character beyond Latin-1 has no byte in a team name: refused, not written as "?".
        prompts->shown.clear();
        WhenModal([](QWidget*) {
            Form4->ComboBox2->setEditText(QStringLiteral("Ωmega"));
            QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        }, Form4);
        QVERIFY(!AskTeamRename(nullptr, {"A"}, {"X"}, &oldName, &newName));
        QCOMPARE(prompts->Texts(), QStringList({"The new name \"Ωmega\" holds a character a team name cannot carry; "
                                               "nothing was renamed."}));
        QCOMPARE(newName, std::string("X"));

        // Closed by its close box after an earlier showing that ended with OK.
        WhenModal([](QWidget*) {
            Form4->ComboBox2->setEditText(QStringLiteral("X"));
            QTest::mouseClick(Form4->Button1, Qt::LeftButton);
        }, Form4);
        QVERIFY(AskTeamRename(nullptr, {"A"}, {"X"}, &oldName, &newName));
        WhenModal([](QWidget*) { Form4->close(); }, Form4);
        QVERIFY(!AskTeamRename(nullptr, {"A"}, {"X"}, &oldName, &newName));
        QCOMPARE(Form4->Confirmed, 0);
    }

    // Escape cancels, wherever the focus is, as it does in the About box and the file picker.
    void escapeCancels() {
        std::string oldName = "kept", newName = "kept";
        for (const bool inNameField : {true, false}) {
            WhenModal([inNameField](QWidget*) {
                Form4->ComboBox1->setCurrentIndex(0);
                Form4->ComboBox2->setEditText(QStringLiteral("X"));
                QTest::keyClick(inNameField ? static_cast<QWidget*>(Form4->ComboBox2->lineEdit()) : Form4, Qt::Key_Escape);
                // Had Escape done nothing, OK would answer now; the window is gone instead.
                if (Form4->isVisible()) QTest::mouseClick(Form4->Button1, Qt::LeftButton);
            }, Form4);
            QVERIFY(!AskTeamRename(nullptr, {"A"}, {"X"}, &oldName, &newName));
            QCOMPARE(Form4->Confirmed, 0);
            QCOMPARE(oldName, std::string("kept"));
            QVERIFY(prompts->shown.empty());
        }
    }
};

QTEST_MAIN(RenameDialogTest)
#include "rename_gui_test.moc"
