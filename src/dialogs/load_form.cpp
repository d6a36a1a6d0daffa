/*
 * Shows a modal list of a folder's matching entries and hands back the chosen name. Pick stores
 * the folder and pattern, then the showing triggers showEvent and FormShow, which fills the list
 * from them. Selecting a row enables OK; OK or a double click stores the row's bytes in
 * SelectedFile and accepts, Cancel rejects, and Pick turns that outcome into its return value.
 */
#include "dialogs/load_form.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "widgets/form_parts.h"
#include "widgets/qt_text.h"
#include "formats/files.h"

TLoadForm* LoadForm = nullptr;

TLoadForm::TLoadForm(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("LoadForm"));
    setWindowTitle(QStringLiteral("Load"));
    setFixedSize(282, 232);

    Label1 = MakeHeading(this, QStringLiteral("Label1"), QStringLiteral("Current Directory:"), {8, 8});

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 24, 265, 13);
    Label2->setTextFormat(Qt::PlainText);

    // Three columns: entries flow top to bottom, then into the next column.
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 40, 265, 153);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setFlow(QListView::TopToBottom);
    ListBox1->setWrapping(true);
    ListBox1->setResizeMode(QListView::Adjust);
    ListBox1->setUniformItemSizes(true);
    // The 265-pixel width less 6 leaves 259, and 259 / 3 gives cells 86 wide, so three columns
    // take 258.
    ListBox1->setGridSize(QSize((265 - 6) / 3, 13));

    Button1 = MakeButton(this, QStringLiteral("Button1"), QStringLiteral("OK"), {40, 200, 75, 25});
    Button2 = MakeButton(this, QStringLiteral("Button2"), QStringLiteral("Cancel"), {152, 200, 75, 25});

    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TLoadForm::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TLoadForm::ListBox1DblClick);
    connect(Button1, &QPushButton::clicked, this, &TLoadForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TLoadForm::Pick(QWidget* opener, const std::string& folder, const QString& caption, const QString& pattern) {
    // Folder and FilePattern must be set before ShowCentredModal, because FormShow reads both
    // while the dialog is being shown.
    Folder = folder;
    Label2->setText(PathForDisplay(folder + slatewick::kPathSeparator));
    setWindowTitle(caption);
    FilePattern = pattern;
    ShowCentredModal(this, opener);
    return result() == QDialog::Accepted;
}

void TLoadForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; refilling then would drop the user's selection.
    if (!event->spontaneous()) FormShow();
}

void TLoadForm::FormShow() {
    ListBox1->clear();
    // The fresh list has no selection, so OK stays off until ListBox1Click finds one.
    Button1->setEnabled(false);
    for (const std::string& name : slatewick::ListFolder(Folder, FilePattern.toLatin1().constData())) {
        // Shown as it can be; chosen as it is, so a name that is not UTF-8 still opens.
        auto* item = new QListWidgetItem(PathForDisplay(name), ListBox1);
        item->setData(Qt::UserRole, QByteArray::fromStdString(name));
    }
}

void TLoadForm::ListBox1Click() { Button1->setEnabled(!ListBox1->selectedItems().isEmpty()); }

void TLoadForm::Button1Click() {
    const auto selected = ListBox1->selectedItems();
    if (!selected.isEmpty()) SelectedFile = selected.first()->data(Qt::UserRole).toByteArray().toStdString();
    accept();
}

void TLoadForm::ListBox1DblClick() {
    if (!ListBox1->selectedItems().isEmpty()) Button1Click();
}
