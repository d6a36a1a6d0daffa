#include "dialogs/rename_form.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/form_parts.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "formats/team_name.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Rename Team in .SCH/.SER File"));
    setFixedSize(284, 126);

    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("From"), {49, 16});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(89, 16, 145, 21);

    Label2 = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("To"), {49, 56});
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(89, 56, 145, 21);
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->lineEdit()->setMaxLength(8);
    // "To" is exactly what was typed: no completion to another entry or another letter case,
    // and Enter does not swap the typed text for a list entry.
    ComboBox2->setCompleter(nullptr);
    ComboBox2->lineEdit()->installEventFilter(this);

    Button1 = MakeButton(this, QStringLiteral("Button1"), QStringLiteral("OK"), {56, 96, 75, 25});
    Button2 = MakeButton(this, QStringLiteral("Button2"), QStringLiteral("Cancel"), {152, 96, 75, 25});
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

void TForm4::showEvent(QShowEvent* event) {
    Confirmed = 0;  // anything but OK reports Cancel
    QDialog::showEvent(event);
}

void TForm4::keyPressEvent(QKeyEvent* event) {
    // Escape cancels, as it does in the other dialogs; no button answers Enter.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Button2Click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ComboBox2->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm4::Button1Click() {
    Confirmed = 1;
    accept();
}

void TForm4::Button2Click() {
    Confirmed = 0;
    reject();
}

bool AskTeamRename(QWidget* parent, const std::vector<std::string>& oldNames, const std::vector<std::string>& roster,
                   std::string* oldName, std::string* newName) {
    Form4->ComboBox1->clear();
    Form4->ComboBox2->clear();
    for (const std::string& name : oldNames) Form4->ComboBox1->addItem(ToQ(name));
    Form4->ComboBox1->setCurrentIndex(-1);  // nothing chosen until the user chooses
    for (const std::string& name : roster) Form4->ComboBox2->addItem(ToQ(name));
    Form4->ComboBox2->setCurrentIndex(-1);
    Form4->ComboBox2->setEditText(QString());
    ShowCentredModal(Form4, parent);
    if (Form4->Confirmed != 1) return false;
    const QString typed = Form4->ComboBox2->lineEdit()->text();
    // A team name is bytes, one a character: a character beyond them would be written as "?".
    if (!FitsLatin1(typed)) {
        Prompts::ShowMessage(parent, QStringLiteral("The new name \"%1\" holds a character a team name cannot carry; "
                                                    "nothing was renamed.").arg(typed));
        return false;
    }
    *oldName = FromQ(Form4->ComboBox1->currentText());
    *newName = FromQ(typed);
    // A name a team data file or a series line cannot carry would lose or mix up games.
    if (const std::string problem = slatewick::TeamNameProblem("The new name", *newName); !problem.empty()) {
        Prompts::ShowMessage(parent, ToQ(problem) + QStringLiteral("; nothing was renamed."));
        return false;
    }
    return true;
}
