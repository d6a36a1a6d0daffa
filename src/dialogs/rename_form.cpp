#include "dialogs/rename_form.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/home_form.h"
#include "app/prompts.h"
#include "app/qt_text.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Rename Team in .SCH/.SER File"));
    setFixedSize(284, 126);

    Label1 = new QLabel(QStringLiteral("From"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(49, 16);
    Label1->adjustSize();
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(89, 16, 145, 21);

    Label2 = new QLabel(QStringLiteral("To"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(49, 56);
    Label2->adjustSize();
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(89, 56, 145, 21);
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->lineEdit()->setMaxLength(8);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(56, 96, 75, 25);
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(152, 96, 75, 25);
    Button2->setAutoDefault(false);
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
    // Neither button answers Enter or Escape.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm4::Button1Click() {
    Confirmed = 1;
    accept();
}

void TForm4::Button2Click() {
    Confirmed = 0;
    reject();
}

bool AskTeamRename(QWidget* parent, const std::vector<std::string>& oldNames, const QStringList& roster,
                   std::string* oldName, std::string* newName) {
    Form4->ComboBox1->clear();
    Form4->ComboBox2->clear();
    for (const std::string& name : oldNames) Form4->ComboBox1->addItem(ToQ(name));
    Form4->ComboBox2->addItems(roster);
    Form4->ComboBox2->setCurrentIndex(-1);
    Form4->ComboBox2->setEditText(QString());
    if (Form1) {
        Form1->ShowCentredModal(Form4);
    } else {
        Form4->exec();
    }
    if (Form4->Confirmed != 1) return false;
    *oldName = FromQ(Form4->ComboBox1->currentText());
    *newName = FromQ(Form4->ComboBox2->currentText());
    if (newName->empty()) {
        Prompts::ShowMessage(parent, QStringLiteral("Choose or type the new team name in \"To\"; "
                                                    "a team cannot be renamed to nothing."));
        return false;
    }
    return true;
}
