#include "schedule/schedule_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <utility>

#include "app/form_parts.h"
#include "app/home_form.h"
#include "app/prompts.h"
#include "app/qt_text.h"
#include "dialogs/load_form.h"
#include "dialogs/rename_form.h"
#include "formats/files.h"
#include "formats/roster.h"
#include "formats/team_rename.h"

TSchForm* SchForm = nullptr;

using slatewick::ScheduleGame;

namespace {

const QString kNewCaption = QStringLiteral("Create A New Schedule File");
const QLatin1Char kMaskBlank('_');

enum Column { kDate, kVisitor, kHome, kVm, kHm, kColumns };

}  // namespace

// ---- The record list --------------------------------------------------------------------------

void ScheduleListModel::SetRows(std::vector<ScheduleGame> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    changed_ = false;
}

void ScheduleListModel::Apply(const slatewick::RowSplice& splice) {
    if (!splice.Changes()) return;
    const int start = static_cast<int>(splice.start);
    const int common = static_cast<int>(std::min(splice.count, splice.rows.size()));
    const int added = static_cast<int>(splice.rows.size()) - common;
    const int removed = static_cast<int>(splice.count) - common;
    if (added > 0) beginInsertRows(QModelIndex(), start + common, start + common + added - 1);
    if (removed > 0) beginRemoveRows(QModelIndex(), start + common, start + common + removed - 1);
    slatewick::ApplySplice(&rows_, splice);
    if (added > 0) endInsertRows();
    if (removed > 0) endRemoveRows();
    if (common > 0) emit dataChanged(index(start, 0), index(start + common - 1, kColumns - 1));
    changed_ = true;
}

size_t ScheduleListModel::RenameTeam(const std::string& oldName, const std::string& newName) {
    const size_t changed = slatewick::RenameTeam(&rows_, oldName, newName);
    if (changed > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
        changed_ = true;
    }
    return changed;
}

int ScheduleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ScheduleListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant ScheduleListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    if (role == Qt::TextAlignmentRole) {
        return index.column() >= kVm ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    const ScheduleGame& row = rows_[static_cast<size_t>(index.row())];
    switch (index.column()) {
        case kDate: return ToQ(row.date);
        case kVisitor: return ToQ(row.visitor);
        case kHome: return ToQ(row.home);
        case kVm: return ToQ(row.vm);
        case kHm: return ToQ(row.hm);
        default: return {};
    }
}

QVariant ScheduleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole) {
        return section >= kVm ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    static const char* const kTitles[kColumns] = {"Date", "Visitor", "Home", "VM", "HM"};
    return section >= 0 && section < kColumns ? QString::fromLatin1(kTitles[section]) : QVariant();
}

// ---- The window -------------------------------------------------------------------------------

namespace {

// ListView1 and the placeholder ListView2 share one place.
const QRect kListPlace(8, 264, 345, 209);

}  // namespace

TSchForm::TSchForm(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("SchForm"));
    setWindowTitle(kNewCaption);
    setFixedSize(592, 487);
    // The layout is drawn for a small, narrow 11-pixel font; a wider one runs labels into fields.
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(11);
    setFont(small);

    Label4 = MakeLabel(this, QStringLiteral("Label4"), QStringLiteral("Schedule File Name (8 char max, no ext)"),
                       {8, 12});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(216, 8, 121, 21);
    Edit1->setMaxLength(8);

    Label3 = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("Date"), {8, 47});
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(64, 43, 65, 21);
    // mm/dd/yy: month and day digits may be left out, the year's may not.
    MaskEdit1->setInputMask(QStringLiteral("00/00/00;_"));

    Label1 = new QLabel(QStringLiteral("Loading File..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(352, 4, 236, 14);
    Label1->hide();
    ProgressBar1 = MakeProgressBar(this, QStringLiteral("ProgressBar1"), {352, 20, 230, 9});
    ProgressBar1->hide();

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel1->setGeometry(4, 32, 584, 2);
    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Bevel2->setGeometry(8, 72, 278, 2);

    Roster = new QStringListModel(this);
    for (int i = 1; i <= static_cast<int>(Slots.size()); ++i) {
        Slot& slot = Slots[static_cast<size_t>(i - 1)];
        const bool left = i <= 7;
        const int top = left ? 80 + 24 * (i - 1) : 56 + 24 * (i - 8);
        const int x = left ? 0 : 296;
        slot.label = MakeLabel(this, QStringLiteral("Label%1").arg(i + 4), QStringLiteral("Game %1").arg(i),
                               {x + 8, top + 4});
        slot.label->setToolTip(QStringLiteral("Click to clear game"));
        slot.label->setCursor(Qt::PointingHandCursor);
        slot.label->installEventFilter(this);
        slot.at = MakeLabel(this, QStringLiteral("Label%1").arg(i + 19), QStringLiteral("at"), {x + 160, top + 4});

        auto makeChooser = [&](int number, int left) {
            auto* chooser = new QComboBox(this);
            chooser->setObjectName(QStringLiteral("ComboBox%1").arg(number));
            chooser->setModel(Roster);
            chooser->setGeometry(x + left, top, 85, 21);
            return chooser;
        };
        auto makeFlag = [&](int number, int left) {
            auto* flag = new QCheckBox(this);
            flag->setObjectName(QStringLiteral("CheckBox%1").arg(number));
            flag->setGeometry(x + left, top + 2, 16, 17);
            return flag;
        };
        slot.visitor = makeChooser(2 * i - 1, 56);
        slot.vm = makeFlag(2 * i - 1, 144);
        slot.home = makeChooser(2 * i, 176);
        slot.hm = makeFlag(2 * i, 264);
    }

    // The notice lies under the lists, which cover it; it shows only while both are hidden.
    Label2 = new QLabel(QStringLiteral("        closing cleanup...\r\nForm will close when complete"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setGeometry(24, 336, 297, 89);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont notice(QStringLiteral("Arial"));
    notice.setPixelSize(19);
    notice.setBold(true);
    Label2->setFont(notice);

    Records = new ScheduleListModel(this);
    Placeholder = new ScheduleListModel(this);
    ListView1 = MakeReportList(this, "ListView1", Records, kListPlace, {70, 85, 85, 35, 35});
    ListView2 = MakeReportList(this, "ListView2", Placeholder, kListPlace, {70, 85, 85, 35, 35});
    ListView2->hide();
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->move(376, 248);
    ListBox1->hide();

    Button4 = MakeButton(this, "Button4", QStringLiteral("Add"), QStringLiteral("Add Game Record"), {376, 272, 82, 25});
    Button5 = MakeButton(this, "Button5", QStringLiteral("Modify"), QStringLiteral("Modify Selected Game Record"),
                         {376, 305, 82, 25});
    Button8 = MakeButton(this, "Button8", QStringLiteral("Insert"),
                         QStringLiteral("Insert Game Record - Before Selected Record"), {376, 338, 82, 25});
    Button10 = MakeButton(this, "Button10", QStringLiteral("Rename Team"), QString(), {376, 371, 82, 25});
    Button2 = MakeButton(this, "Button2", QStringLiteral("Write To File"), QStringLiteral("Write Schedule To File"),
                         {376, 404, 82, 25});
    Button1 = MakeButton(this, "Button1", QStringLiteral("Close"), QStringLiteral("Close Form"), {376, 454, 210, 25});
    Panel1 = new QLabel(QStringLiteral("Clear"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(504, 272, 82, 16);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Button6 = MakeButton(this, "Button6", QStringLiteral("Current"), QStringLiteral("Clear Current Game Record Data"),
                         {504, 288, 41, 17});
    Button7 = MakeButton(this, "Button7", QStringLiteral("All"), QStringLiteral("Clear Entire Form"), {545, 288, 41, 17});
    Button3 = MakeButton(this, "Button3", QStringLiteral("Remove Date"), QStringLiteral("Remove Selected Game Record"),
                         {504, 319, 82, 25});
    Button9 = MakeButton(this, "Button9", QStringLiteral("Remove Game"), QString(), {504, 352, 82, 25});
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Load"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SpeedButton1->setToolTip(QStringLiteral("Load Schedule File For Editing"));
    SpeedButton1->setGeometry(504, 404, 82, 25);

    connect(Button1, &QPushButton::clicked, this, &TSchForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSchForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TSchForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TSchForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TSchForm::Button5Click);
    connect(Button6, &QPushButton::clicked, this, [this] { Label5Click(Button6); });
    connect(Button7, &QPushButton::clicked, this, [this] { Label5Click(Button7); });
    connect(Button8, &QPushButton::clicked, this, &TSchForm::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TSchForm::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TSchForm::Button10Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TSchForm::SpeedButton1Click);
    connect(ListView1, &QTreeView::doubleClicked, this, &TSchForm::ListView1DblClick);
    connect(ListView2, &QTreeView::doubleClicked, this, &TSchForm::ListView1DblClick);

    // The controls that report keys to the window; Rename Team and Load do not.
    for (QWidget* control : std::initializer_list<QWidget*>{ListView1, ListView2, Button1, Button2, Button3, Button4,
                                                            Button5, Button6, Button7, Button8, Button9, Edit1,
                                                            MaskEdit1}) {
        control->installEventFilter(this);
    }
    for (Slot& slot : Slots) {
        for (QWidget* control : std::initializer_list<QWidget*>{slot.visitor, slot.vm, slot.home, slot.hm}) {
            control->installEventFilter(this);
        }
    }
}

// ---- Showing, resetting, closing --------------------------------------------------------------

void TSchForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TSchForm::FormShow() {
    Edit1->clear();
    // Only the first slot's flags start afresh; the others keep theirs from the last showing.
    Slots[0].vm->setChecked(false);
    Slots[0].hm->setChecked(false);
    SetDateText(ToQ(std::string(slatewick::kBlankDate)));
    Records->SetRows({});
    ListView1->show();
    setWindowTitle(kNewCaption);
    SetRoster(slatewick::ScanTeamRoster(PathFromQ(TeamsFolder())));
    ModifyStage = 0;
}

void TSchForm::ResetForm() {
    ClearAllSlots();
    SetDateText(ToQ(std::string(slatewick::kBlankDate)));
    Edit1->clear();
    Records->SetRows({});
    setWindowTitle(kNewCaption);
    ModifyStage = 0;
    EndLoading();
}

void TSchForm::Button1Click() { close(); }

void TSchForm::closeEvent(QCloseEvent* event) {
    // A running load ends through Escape; closing under it would pull the list from beneath it.
    if (Loading != 0 || !FormClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TSchForm::FormClose() {
    // An emptied list cannot be written, so it is not asked about: the file on disk still holds
    // what was removed.
    if (Records->HasUnwrittenChanges() && !Records->Rows().empty() &&
        !Prompts::AskWarning(this, QStringLiteral("The schedule has changes that were not written to a file. "
                                                  "Close without writing them?"))) {
        return false;
    }
    // The notice has to be on screen before the slow part: hide the lists, let it paint, then empty.
    ListView1->hide();
    ListView2->hide();
    QCoreApplication::processEvents();
    SetRoster({});
    Records->SetRows({});
    return true;
}

// The editors close only through Close or the close box; Escape has a meaning of its own here.
void TSchForm::keyPressEvent(QKeyEvent* event) {
    if (focusWidget() == nullptr) KeyEvent(event);
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Keys reach the window itself only when no control has the focus; otherwise the controls that
// report them are watched, since some (the text fields) keep their key releases to themselves.
void TSchForm::keyReleaseEvent(QKeyEvent* event) {
    if (focusWidget() == nullptr) KeyEvent(event);
    QDialog::keyReleaseEvent(event);
}

void TSchForm::KeyEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    if (event->type() == QEvent::KeyPress) {
        if (event->key() == Qt::Key_Escape) escapeDown_ = true;
        return;
    }
    // An Escape released here after a message box took its press (answering "Stop Loading?"
    // with Escape) is not a new request: asking again would never let the user out.
    if (event->key() == Qt::Key_Escape && !std::exchange(escapeDown_, false)) return;
    FormKeyUp(event->key());
}

bool TSchForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            KeyEvent(static_cast<QKeyEvent*>(event));
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* label = qobject_cast<QLabel*>(watched);
            if (label && Loading == 0 && mouse->button() == Qt::LeftButton &&
                label->rect().contains(mouse->position().toPoint())) {
                Label5Click(label);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Slots and fields -------------------------------------------------------------------------

QString TSchForm::DateText() const {
    QString text = MaskEdit1->displayText();
    text.replace(kMaskBlank, QLatin1Char(' '));
    return text;
}

void TSchForm::SetDateText(const QString& date) {
    // Blanks go in as the mask's blank character: a plain blank would let the mask close up the
    // digits after it, and " 4/ 5/23" would come back as "4 /5 /23".
    QString masked = date;
    masked.replace(QLatin1Char(' '), kMaskBlank);
    MaskEdit1->setText(masked);
}

int TSchForm::SelectedRow() const {
    const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TSchForm::SetRoster(const std::vector<std::string>& names) {
    roster_ = names;
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) list << ToQ(name);
    Roster->setStringList(list);
    // A refilled chooser picks its first entry by itself; every chooser starts with none.
    for (Slot& slot : Slots) {
        slot.visitor->setCurrentIndex(-1);
        slot.home->setCurrentIndex(-1);
    }
}

void TSchForm::ClearSlot(Slot& slot) {
    slot.visitor->setCurrentIndex(-1);
    slot.home->setCurrentIndex(-1);
    slot.vm->setChecked(false);
    slot.hm->setChecked(false);
}

void TSchForm::ClearAllSlots() {
    for (Slot& slot : Slots) ClearSlot(slot);
}

slatewick::GameSlots TSchForm::SlotValues() const {
    slatewick::GameSlots values;
    for (size_t i = 0; i < Slots.size(); ++i) {
        values[i] = {FromQ(Slots[i].visitor->currentText()), FromQ(Slots[i].home->currentText()),
                     Slots[i].vm->isChecked(), Slots[i].hm->isChecked()};
    }
    return values;
}

void TSchForm::SelectTeam(QComboBox* chooser, const std::string& team) {
    chooser->setCurrentIndex(slatewick::FindRosterTeam(roster_, team));
}

void TSchForm::SetCommandsEnabled(bool enabled) {
    for (QWidget* command : std::initializer_list<QWidget*>{Button1, Button2, Button3, Button4, Button5, Button6,
                                                            Button7, Button8, Button9, Button10, SpeedButton1}) {
        command->setEnabled(enabled);
    }
    for (Slot& slot : Slots) slot.label->setEnabled(enabled);
}

// ---- Commands ---------------------------------------------------------------------------------

void TSchForm::Button4Click() {
    const std::string date = FromQ(DateText());
    if (slatewick::IsBlankDate(date)) {
        Prompts::ShowMessage(this, QStringLiteral("A date must be entered to add a record"));
        return;
    }
    std::vector<ScheduleGame> games = slatewick::ReadSlotGames(SlotValues(), date);
    if (ModifyStage != 0) {
        Records->Apply(slatewick::ReplaceDateRows(Records->Rows(), date, std::move(games)));
        ModifyStage = 0;
        return;
    }
    Records->Apply(slatewick::AppendGames(Records->Rows(), std::move(games)));
}

void TSchForm::Button5Click() {
    const int before = ModifyStage++;
    if (before == 0) {
        Label5Click(Button5);
        const int selected = SelectedRow();
        if (selected < 0) return;
        const std::vector<ScheduleGame> games =
            slatewick::GamesToModify(Records->Rows(), Records->Rows()[static_cast<size_t>(selected)].date);
        for (size_t k = 0; k < games.size(); ++k) {
            const ScheduleGame& game = games[k];
            SetDateText(ToQ(game.date));
            SelectTeam(Slots[k].visitor, game.visitor);
            SelectTeam(Slots[k].home, game.home);
            Slots[k].vm->setChecked(game.vm == "Y");
            Slots[k].hm->setChecked(game.hm == "Y");
        }
        ModifyStage = 1;
    }
    if (ModifyStage == 2) {
        Button4Click();
        ModifyStage = 0;
    }
}

void TSchForm::ListView1DblClick() {
    if (SelectedRow() < 0) return;
    ModifyStage = 0;
    Label5Click(ListView1);
    Button5Click();
}

void TSchForm::Button8Click() {
    const std::string date = FromQ(DateText());
    if (slatewick::IsBlankDate(date)) {
        Prompts::ShowMessage(this, QStringLiteral("A date must be entered to insert a record"));
        return;
    }
    const int selected = SelectedRow();
    if (selected < 0 || ModifyStage != 0) return;
    Records->Apply(slatewick::InsertGamesBefore(static_cast<size_t>(selected),
                                                slatewick::ReadSlotGames(SlotValues(), date)));
}

void TSchForm::Button3Click() {
    const int selected = SelectedRow();
    if (selected < 0) return;
    const std::string date = Records->Rows()[static_cast<size_t>(selected)].date;
    for (const slatewick::RowSplice& removal : slatewick::RemoveDateRows(Records->Rows(), date)) {
        Records->Apply(removal);
    }
    // The view would hand the selection to a neighbour; a removal leaves none, so a second
    // press removes nothing by surprise.
    ListView1->clearSelection();
}

void TSchForm::Button9Click() {
    const int selected = SelectedRow();
    if (selected < 0) return;
    Records->Apply(slatewick::RemoveGameRow(static_cast<size_t>(selected)));
    ListView1->clearSelection();
}

// Offers the visiting teams of the list as the names to replace; the rename reaches both
// columns. The slots, the roster and any file stay as they are.
void TSchForm::Button10Click() {
    std::vector<std::string> visitors;
    visitors.reserve(Records->Rows().size());
    for (const ScheduleGame& row : Records->Rows()) visitors.push_back(row.visitor);
    std::string oldName, newName;
    if (!AskTeamRename(this, slatewick::GatherOldNames(std::move(visitors)), Roster->stringList(), &oldName,
                       &newName)) {
        return;
    }
    Records->RenameTeam(oldName, newName);
}

void TSchForm::Label5Click(QObject* sender) {
    for (Slot& slot : Slots) {
        if (sender == slot.label) {
            ClearSlot(slot);
            return;
        }
    }
    if (sender == Button6) {
        if (Prompts::AskWarning(this, QStringLiteral("This will clear ALL games for this date!, Continue?"))) {
            ClearAllSlots();
            SetDateText(ToQ(std::string(slatewick::kBlankDate)));
        }
    } else if (sender == Button7) {
        if (Prompts::AskWarning(this, QStringLiteral("This will clear the entire form!, Continue?"))) {
            ClearAllSlots();
            SetDateText(ToQ(std::string(slatewick::kBlankDate)));
            Edit1->clear();
            Records->SetRows({});
            setWindowTitle(kNewCaption);
        }
    } else if (sender == Button5 || sender == ListView1) {
        ClearAllSlots();
    }
}

// ---- Writing ----------------------------------------------------------------------------------

void TSchForm::Button2Click() {
    const QString name = Edit1->text();
    if (name.isEmpty()) {
        Prompts::ShowMessage(this, QStringLiteral("You need to input a file name to save to file."));
        return;
    }
    // The name becomes part of a path: it must not lead out of the team data folder.
    if (!slatewick::IsPlainFileName(PathFromQ(name))) {
        Prompts::ShowMessage(this, QString::fromLatin1(slatewick::kNotAPlainFileName));
        return;
    }
    const std::vector<ScheduleGame>& rows = Records->Rows();
    if (rows.empty()) return;

    const QString stem = QStringLiteral("Creating ") + name + QStringLiteral(".sch - ");
    const std::string path = slatewick::JoinPath(PathFromQ(TeamsFolder()), PathFromQ(name + QStringLiteral(".sch")));
    int shown = -1;
    const auto onRow = [&](size_t i, size_t n) {
        const int percent = static_cast<int>(static_cast<double>(i) / static_cast<double>(n) * 100);
        if (percent == shown) return;
        shown = percent;
        setWindowTitle(stem + QString::number(percent) + QStringLiteral("% Complete"));
    };
    const bool overfull = slatewick::FindOverfullDate(rows).has_value();
    std::string error;
    if (!slatewick::WriteScheduleFile(path, rows, &error, onRow)) {
        if (overfull) {
            Prompts::ShowMessage(this, ToQ(error));
        } else {
            setWindowTitle(stem + QStringLiteral("failed."));
            Prompts::ShowError(this, PathToQ(error));
        }
        return;
    }
    setWindowTitle(stem + QStringLiteral("done."));
    Records->MarkWritten();
}

// ---- Loading ----------------------------------------------------------------------------------

void TSchForm::SpeedButton1Click() {
    CancelLoading = 0;
    Loading = 0;
    if (!LoadForm->Pick(QStringLiteral("Load Schedule File for Editing"), QStringLiteral("*.sch"))) {
        EndLoading();
        return;
    }
    const QString file = LoadForm->SelectedFile;
    setWindowTitle(QStringLiteral("Loading ") + file + QStringLiteral("...Press ESC to Cancel"));
    Loading = 1;
    SetCommandsEnabled(false);
    ProgressBar1->setValue(0);
    Label1->show();
    ProgressBar1->show();
    ListView1->hide();
    ListView2->show();
    Records->SetRows({});
    QCoreApplication::processEvents();

    Edit1->setText(PathToQ(slatewick::ShortBaseName(PathFromQ(file))));
    SetDateText(ToQ(std::string(slatewick::kBlankDate)));
    const std::string path = slatewick::JoinPath(PathFromQ(TeamsFolder()), PathFromQ(file));

    // The rows gather out of sight and go into the list whole at the end. Room for as many games
    // as the file can hold is taken at once: growing the list step by step would move every row
    // gathered so far, and a long file would stop answering Escape while it did.
    std::vector<ScheduleGame> rows;
    const size_t mostGames = static_cast<size_t>(QFileInfo(PathToQ(path)).size()) / slatewick::kRecordSize *
                             slatewick::kGamesPerRecord;
    rows.reserve(std::min<size_t>(mostGames, size_t{1} << 21));  // a huge file grows the list beyond
    const slatewick::ScheduleReadResult result = slatewick::ReadScheduleFile(
        path, slatewick::GameRule::Editor, &rows, [this](uint64_t consumed, uint64_t total) {
            Label1->setText(QStringLiteral("Loading - %1 of %2 bytes read").arg(consumed).arg(total));
            ProgressBar1->setValue(static_cast<int>(static_cast<double>(consumed) / static_cast<double>(total) * 10000));
            QCoreApplication::processEvents();
            return CancelLoading == 0;
        });
    if (result.stopped) {
        ResetForm();
        return;
    }
    Records->SetRows(std::move(rows));
    EndLoading();
    // Silence here would leave the user editing an empty list under the name of a file that
    // still holds a schedule.
    if (!result.opened) Prompts::ShowError(this, PathToQ(result.error));
}

void TSchForm::EndLoading() {
    CancelLoading = 0;
    Loading = 0;
    ListView2->hide();
    ListView1->show();
    Label1->hide();
    ProgressBar1->hide();
    SetCommandsEnabled(true);
}

void TSchForm::FormKeyUp(int key) {
    if (Loading != 1) return;
    if (key != Qt::Key_Escape) {
        CancelLoading = 0;
        return;
    }
    if (Prompts::AskWarning(this, QStringLiteral("Stop Loading?"))) {
        CancelLoading = 1;
        setWindowTitle(kNewCaption);
    } else {
        CancelLoading = 0;
    }
}
