#include "schedule/schedule_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QComboBox>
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
#include <QTableView>

#include <algorithm>
#include <utility>

#include "widgets/form_parts.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "dialogs/rename_form.h"
#include "formats/files.h"
#include "formats/roster.h"
#include "editing/list_commands.h"
#include "editing/write_rules.h"
#include "formats/team_name.h"
#include "formats/team_rename.h"
#include "report/problem_marks.h"
#include "grid/grid_action.h"
#include "grid/shift_dialog.h"
#include "report/report_action.h"

TSchForm* SchForm = nullptr;

using slatewick::ScheduleGame;

namespace {

const QLatin1Char kMaskBlank('_');

}  // namespace

// ---- The record list --------------------------------------------------------------------------

namespace {

std::vector<ListColumn<ScheduleGame>> ScheduleColumns() {
    return {
        {"Date", false, [](const ScheduleGame& g) { return std::string(g.date); }},
        {"Visitor", false, [](const ScheduleGame& g) { return std::string(g.visitor); }},
        {"Home", false, [](const ScheduleGame& g) { return std::string(g.home); }},
        {"VM", true, [](const ScheduleGame& g) { return std::string(g.vm); }},
        {"HM", true, [](const ScheduleGame& g) { return std::string(g.hm); }},
    };
}

const std::vector<ScheduleGame> kNoGames;

}  // namespace

// ---- The window -------------------------------------------------------------------------------

namespace {

// ListView1 and the placeholder ListView2 share one place.
const QRect kListPlace(8, 264, 345, 209);

}  // namespace

TSchForm::TSchForm(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("SchForm"));
    setWindowTitle(NewCaption());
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
    FitCaption(Label4, Edit1->x() - Label4->x() - 4);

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
    Slots = MakeSlotControls(this, Roster);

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

    Records = new ScheduleListModel(&edits_.Rows(), ScheduleColumns(), this);
    edits_.SetObserver(Records);
    Placeholder = new ScheduleListModel(&kNoGames, ScheduleColumns(), this);
    Marks = new ProblemMarksModel([records = Records]() -> const std::vector<ScheduleGame>& { return records->Rows(); },
                                  this);
    Marks->setSourceModel(Records);
    ListView1 = MakeReportList(this, "ListView1", Marks, kListPlace, {70, 85, 85, 35, 35});
    ListView1->setIconSize(QSize(10, 10));  // a problem's mark leaves room for the date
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
    ReportAction = AddReportAction(this, {ListView1, [this]() -> const std::vector<ScheduleGame>& { return Records->Rows(); },
                                          [this] { return PathForDisplay(Edit1->text()); }, [this] { return roster_; },
                                          [this] { return teamsFolder_; }});
    connect(ListView1, &QTableView::doubleClicked, this, &TSchForm::ListView1DblClick);
    connect(ListView2, &QTableView::doubleClicked, this, &TSchForm::ListView1DblClick);
    Undo = AddUndoActions(this, ListView1);
    AddImportAndPrintActions();
    connect(Undo.undo, &QAction::triggered, this, &TSchForm::UndoClick);
    connect(Undo.redo, &QAction::triggered, this, &TSchForm::RedoClick);
    AddSeasonActions();

    // The controls that report keys to the window; Rename Team and Load do not.
    for (QWidget* control : std::initializer_list<QWidget*>{ListView1, ListView2, Button1, Button2, Button3, Button4,
                                                            Button5, Button6, Button7, Button8, Button9, Edit1,
                                                            MaskEdit1}) {
        control->installEventFilter(this);
    }
    for (Slot& slot : Slots) {
        slot.label->installEventFilter(this);  // a click clears the slot
        for (QWidget* control : std::initializer_list<QWidget*>{slot.visitor, slot.vm, slot.home, slot.hm}) {
            control->installEventFilter(this);
        }
    }
}

QString TSchForm::NewCaption() { return QStringLiteral("Create A New Schedule File"); }

// The season grid and Shift Dates change the list as this window's own commands.
void TSchForm::AddSeasonActions() {
    const ScheduleEditing editing{ListView1, Records, Marks,
                                  [this]() -> const std::vector<ScheduleGame>& { return edits_.Rows(); },
                                  [this](std::vector<slatewick::RowSplice<ScheduleGame>> splices) {
                                      if (Loading != 0) return QStringLiteral("The schedule is being loaded; nothing was changed.");
                                      // The slots hold a date's games until Modify's second press puts them
                                      // back in place of that date's rows: games moved onto the date or off it
                                      // meanwhile would be lost or come back twice.
                                      if (ModifyStage != 0) {
                                          return QStringLiteral("A Modify is under way in the schedule editor: press "
                                                                "Modify there to finish it first. Nothing was changed.");
                                      }
                                      Do({std::move(splices)});
                                      return QString();
                                  },
                                  Undo.undo, Undo.redo, [this] { return PathForDisplay(Edit1->text()); },
                                  [this] { return teamsFolder_; }};
    GridAction = AddGridAction(this, editing);
    ShiftAction = AddShiftAction(this, editing, ListView1);
}

// ---- Showing, resetting, closing --------------------------------------------------------------

// The lists' models read rows this window holds: the views go first, while the rows still stand.
TSchForm::~TSchForm() {
    delete ListView1;
    delete ListView2;
}

void TSchForm::SetTeamsFolder(const std::string& folder) { teamsFolder_ = folder; }

void TSchForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TSchForm::FormShow() {
    Edit1->clear();
    // Only the first slot's flags start afresh; the others keep theirs from the last showing.
    SetSlotFlag(Slots[0].vm, {});
    SetSlotFlag(Slots[0].hm, {});
    SetDateText(ToQ(std::string(slatewick::kBlankDate)));
    edits_.Reset();  // a new document: no rows, no history, no pending Modify
    UpdateUndoActions();
    ListView1->show();
    setWindowTitle(NewCaption());
    SetRoster(slatewick::ScanTeamRoster(teamsFolder_));
}

void TSchForm::ResetForm() {
    ClearAllSlots();
    SetDateText(ToQ(std::string(slatewick::kBlankDate)));
    ClearList(Labels());
    ModifyStage = 0;
    EndLoading();
}

void TSchForm::ClearList(const slatewick::ListLabels& shown) {
    const slatewick::ListLabels fresh{{}, NewCaption().toStdString()};
    Do({{slatewick::ReplaceAllRows(edits_.Rows(), {})}, fresh}, shown);
    ShowLabels(fresh);
}

slatewick::ListLabels TSchForm::Labels() const { return ReadListLabels(Edit1, this); }

void TSchForm::ShowLabels(const slatewick::ListLabels& labels) { ShowListLabels(labels, Edit1, this); }

void TSchForm::Do(slatewick::EditCommand<ScheduleGame> command, const slatewick::ListLabels& shown) {
    edits_.Do(std::move(command), shown);
    UpdateUndoActions();
}

// A running load holds the list: no step of the history until it ends.
void TSchForm::UpdateUndoActions() {
    EnableUndoActions(Undo, Loading == 0 && edits_.CanUndo(), Loading == 0 && edits_.CanRedo());
}

void TSchForm::UndoClick() {
    if (Loading != 0) return;
    StepListHistory(&edits_, false, Edit1, this);
    UpdateUndoActions();
}

void TSchForm::RedoClick() {
    if (Loading != 0) return;
    StepListHistory(&edits_, true, Edit1, this);
    UpdateUndoActions();
}

bool TSchForm::MayReplaceUnwritten(const QString& question) {
    return ::MayReplaceUnwritten(edits_, this, QStringLiteral("The schedule has changes that were not written to a file. "),
                                 question);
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
    if (!MayReplaceUnwritten(QStringLiteral("Close without writing them?"))) return false;
    // The notice has to be on screen before the slow part: hide the lists, let it paint, then empty.
    ListView1->hide();
    ListView2->hide();
    QCoreApplication::processEvents();
    SetRoster({});
    edits_.Reset();
    UpdateUndoActions();
    return true;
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
    offered_ = names;
    Marks->SetRoster(names, teamsFolder_);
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

void TSchForm::ClearAllSlots() {
    for (Slot& slot : Slots) ClearSlotControls(slot);
}

void TSchForm::SelectTeam(QComboBox* chooser, const std::string& team) {
    // A team without a team data file still stands in its slot, as an extra entry of the
    // choosers, so the second press of Modify keeps its game.
    const size_t before = offered_.size();
    const int at = slatewick::OfferTeam(&offered_, team);
    if (offered_.size() > before) {
        Roster->insertRows(at, 1);
        Roster->setData(Roster->index(at), ToQ(offered_.back()));
    }
    chooser->setCurrentIndex(at);
}

void TSchForm::SetCommandsEnabled(bool enabled) {
    for (QWidget* command : std::initializer_list<QWidget*>{Button1, Button2, Button3, Button4, Button5, Button6,
                                                            Button7, Button8, Button9, Button10, SpeedButton1}) {
        command->setEnabled(enabled);
    }
    for (Slot& slot : Slots) slot.label->setEnabled(enabled);
    UpdateUndoActions();
}

// ---- Commands ---------------------------------------------------------------------------------

void TSchForm::Button4Click() {
    const std::string date = FromQ(DateText());
    if (slatewick::IsBlankDate(date)) {
        Prompts::ShowMessage(this, QStringLiteral("A date must be entered to add a record"));
        return;
    }
    std::vector<ScheduleGame> games = slatewick::ReadSlotGames(ReadSlotControls(Slots), date);
    if (ModifyStage != 0) {
        Do({{slatewick::ReplaceDateRows(edits_.Rows(), date, std::move(games))}});
        ModifyStage = 0;
        return;
    }
    Do({{slatewick::AppendGames(edits_.Rows(), std::move(games))}});
}

void TSchForm::Button5Click() {
    const int before = ModifyStage;
    if (before == 0) {
        const int selected = SelectedRow();
        std::vector<ScheduleGame> games;
        std::string date;
        if (selected >= 0) {
            date = std::string(edits_.Rows()[static_cast<size_t>(selected)].date);
            size_t tooMany = 0;
            games = slatewick::GamesToModify(edits_.Rows(), date, &tooMany);
            if (tooMany > 0) {
                // The slots hold 15 games: the second press would drop the rest without a word.
                Prompts::ShowMessage(this, QStringLiteral("The date %1 fills %2 game slots in a row, more than the 15 "
                                                          "a date's record holds, so it cannot be modified. Remove games of "
                                                          "it with Remove Game first.")
                                               .arg(ToQ(date))
                                               .arg(tooMany));
                return;
            }
        }
        ++ModifyStage;
        Label5Click(Button5);
        edits_.modify.row.reset();
        if (selected < 0) return;
        // The date's first row: a change that takes it away (an undo) ends the Modify.
        edits_.modify.row = slatewick::FirstDateRun(edits_.Rows(), date).start;
        for (size_t k = 0; k < games.size(); ++k) {
            const ScheduleGame& game = games[k];
            SetDateText(ToQ(std::string(game.date)));
            SelectTeam(Slots[k].visitor, std::string(game.visitor));
            SelectTeam(Slots[k].home, std::string(game.home));
            SetSlotFlag(Slots[k].vm, game.vm);
            SetSlotFlag(Slots[k].hm, game.hm);
        }
        ModifyStage = 1;
        return;
    }
    ++ModifyStage;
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
    Do({{slatewick::InsertGamesBefore(static_cast<size_t>(selected), slatewick::ReadSlotGames(ReadSlotControls(Slots), date))}});
}

void TSchForm::Button3Click() {
    const int selected = SelectedRow();
    if (selected < 0) return;
    const std::string date(edits_.Rows()[static_cast<size_t>(selected)].date);
    Do({{slatewick::RemoveDateRows(edits_.Rows(), date)}});
    // The view would hand the selection to a neighbour; a removal leaves none, so a second
    // press removes nothing by surprise.
    ListView1->clearSelection();
}

void TSchForm::Button9Click() {
    const int selected = SelectedRow();
    if (selected < 0) return;
    Do({{slatewick::RemoveGameRow(static_cast<size_t>(selected))}});
    ListView1->clearSelection();
}

// Offers the visiting teams of the list as the names to replace; the rename reaches both
// columns. The slots, the roster and any file stay as they are.
void TSchForm::Button10Click() {
    if (!MayRenameDuringModify(this, edits_.modify)) return;
    std::vector<std::string> visitors;
    visitors.reserve(edits_.Rows().size());
    for (const ScheduleGame& row : edits_.Rows()) visitors.emplace_back(row.visitor);
    std::string oldName, newName;
    if (!AskTeamRename(this, slatewick::GatherOldNames(std::move(visitors)), roster_, &oldName,
                       &newName)) {
        return;
    }
    Do({slatewick::RenameSplices(edits_.Rows(), oldName, newName)});
}

void TSchForm::Label5Click(QObject* sender) {
    for (Slot& slot : Slots) {
        if (sender == slot.label) {
            ClearSlotControls(slot);
            return;
        }
    }
    if (sender == Button6) {
        if (Prompts::AskWarning(this, QStringLiteral("This will clear ALL games for this date!, Continue?"))) {
            ClearAllSlots();
            SetDateText(ToQ(std::string(slatewick::kBlankDate)));
        }
    } else if (sender == Button7) {
        // The question is asked whether or not the list was written; Undo gives the list back.
        if (Prompts::AskWarning(this, QStringLiteral("This will clear the entire form!, Continue?"))) {
            ClearAllSlots();
            SetDateText(ToQ(std::string(slatewick::kBlankDate)));
            ClearList(Labels());
        }
    } else if (sender == Button5 || sender == ListView1) {
        ClearAllSlots();
    }
}

// ---- Writing ----------------------------------------------------------------------------------

void TSchForm::Button2Click() {
    const QString name = Edit1->text();
    const slatewick::WriteTarget target =
        slatewick::CheckWriteTarget(teamsFolder_, PathFromQ(name), ".sch");
    if (!target.refusal.empty()) {
        Prompts::ShowMessage(this, ToQ(target.refusal));
        return;
    }
    const std::vector<ScheduleGame>& rows = edits_.Rows();
    if (rows.empty()) return;

    const std::string fileName = PathFromQ(name) + ".sch";  // as CheckWriteTarget names it
    int shown = -1;
    const auto onRow = [&](size_t i, size_t n) {
        const int percent = slatewick::WriteProgressPercent(i, n);
        if (percent == shown) return;
        shown = percent;
        setWindowTitle(PathForDisplay(slatewick::WriteProgressText(fileName, i, n)));
    };
    // A date too full for its record is refused before a byte is written, in a plain message.
    const bool overfull = slatewick::FindOverfullDate(rows).has_value();
    std::string error;
    if (!slatewick::WriteScheduleFile(target.path, rows, &error, onRow)) {
        if (overfull) {
            Prompts::ShowMessage(this, ToQ(error));
        } else {
            setWindowTitle(PathForDisplay(slatewick::WriteFailedText(fileName)));
            Prompts::ShowError(this, PathToQ(error));
        }
        return;
    }
    setWindowTitle(PathForDisplay(slatewick::WriteDoneText(fileName)));
    edits_.MarkWritten();
}

