/*
 * Runs the dialog that edits a list of series and writes it to a .ser file in the teams folder.
 * The entry controls are read into a form value, checked for missing input and turned into a row.
 * Row changes, loads and clears go as commands through Do to edits_, which also serves undo, redo
 * and the question about unwritten changes, while the list view reads the same rows through its
 * model. ModifyStage and ModifyRow carry a Modify from its first press to its commit. Showing the
 * dialog starts a new document, so the teams folder should be set before that.
 */
#include "series/series_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "widgets/form_parts.h"
#include "widgets/prompts.h"
#include "widgets/qt_text.h"
#include "dialogs/load_form.h"
#include "dialogs/rename_form.h"
#include "formats/files.h"
#include "formats/roster.h"
#include "editing/list_commands.h"
#include "editing/write_rules.h"
#include "formats/team_name.h"
#include "formats/team_rename.h"

using slatewick::SeriesEntry;

TForm5* Form5 = nullptr;

// ---------------------------------------------------------------------------------------------
// TCSpinEdit

TCSpinEdit::TCSpinEdit(int minimum, int maximum, int value, QWidget* parent) : QSpinBox(parent) {
    // The range goes first: a spin box starts with 0 to 99 and forces a value into whatever range
    // it has at that moment.
    setRange(minimum, maximum);
    setValue(value);
    // A typed number outside the range goes to the nearer bound rather than back to the old value.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

// Invalid refuses the keystroke, while Intermediate lets the text stand until it is settled. With
// a range of 1 to 5, "12" and an empty box are Intermediate, and the x of "1x" is never entered.
QValidator::State TCSpinEdit::validate(QString& text, int&) const {
    // Signs, digits and blanks may be typed freely; the text is settled when the box is left.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!(c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char('+') || c == QLatin1Char('-'))) {
            return QValidator::Invalid;
        }
    }
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

int TCSpinEdit::valueFromText(const QString& text) const {
    return slatewick::SpinValue(FromQ(text), minimum(), maximum());
}

// Qt calls this for text left Intermediate when editing ends. Going through valueFromText makes
// the number shown and the value taken follow one rule.
void TCSpinEdit::fixup(QString& input) const { input = QString::number(valueFromText(input)); }

// ---------------------------------------------------------------------------------------------
// SeriesListModel

namespace {

// The order must agree with the six column widths passed to MakeReportList in the constructor; a
// column added here needs a width there.
std::vector<ListColumn<SeriesEntry>> SeriesColumns() {
    return {
        {"Visitor", false, [](const SeriesEntry& e) { return std::string(e.visitor); }},
        {"Home", false, [](const SeriesEntry& e) { return std::string(e.home); }},
        {"Games", true, [](const SeriesEntry& e) { return e.games; }},
        {"VP", true, [](const SeriesEntry& e) { return e.vp; }},
        {"HP", true, [](const SeriesEntry& e) { return e.hp; }},
        {"DH", true, [](const SeriesEntry& e) { return e.dh; }},
    };
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TForm5

namespace {

// Also stored as the caption in the labels of a cleared or loaded list, so those and a freshly
// shown form carry the same title.
const QString kNewCaption = QStringLiteral("Create A New Series File");

// Returns the widget with its own type, so making, naming and placing it fit in one assignment.
// The rectangle is x, y, width, height within the parent.
template <typename W>
W* Place(W* widget, const char* name, QRect geometry) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// Asks for the selection rather than the current item, because clearing a selection leaves the
// current item in place. An empty result means that no team is chosen.
QString SelectedText(const QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void SelectRow(QListWidget* list, int row) {
    // Clearing comes before the range check, so a row of -1 leaves nothing selected instead of
    // keeping the previous team.
    list->clearSelection();
    if (row < 0 || row >= list->count()) return;
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
}

}  // namespace

TForm5::TForm5(QWidget* parent)
    : QDialog(parent, kFixedDialogFlags) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(kNewCaption);
    setFixedSize(361, 453);
    // The places and sizes below are measured for an 11-pixel font.
    QFont base = font();
    base.setPixelSize(11);
    setFont(base);

    Label4 = MakeLabel(this, "Label4", QStringLiteral("New Series File Name (8 char max, no ext)"), {8, 8});
    Edit1 = Place(new QLineEdit(this), "Edit1", {232, 8, 121, 21});
    // Qt applies this limit to text set by code as well as to typing.
    Edit1->setMaxLength(8);
    Bevel1 = Place(new QFrame(this), "Bevel1", {8, 32, 345, 5});
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Visiting Team"), {8, 40});
    ListBox1 = Place(new QListWidget(this), "ListBox1", {8, 56, 145, 97});
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Home Team"), {208, 40});
    ListBox2 = Place(new QListWidget(this), "ListBox2", {208, 56, 145, 97});
    for (QListWidget* list : {ListBox1, ListBox2}) {
        // SelectedText takes the first selected item as the choice, which relies on there being at
        // most one.
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
    }

    Label3 = MakeLabel(this, "Label3", QStringLiteral("Games"), {8, 168});
    // The starting values given to the three number boxes last until ResetEntryControls sets them
    // again at the end of the constructor.
    CSpinEdit1 = Place(new TCSpinEdit(slatewick::kGamesMin, slatewick::kGamesMax, 1, this), "CSpinEdit1",
                       {56, 168, 57, 22});
    CheckBox1 = Place(new QCheckBox(QStringLiteral("Visiting Rotation"), this), "CheckBox1", {200, 168, 104, 22});
    CSpinEdit2 = Place(new TCSpinEdit(slatewick::kRotationMin, slatewick::kRotationMax, 5, this), "CSpinEdit2",
                       {304, 168, 49, 22});
    CheckBox2 = Place(new QCheckBox(QStringLiteral("Home Rotaion"), this), "CheckBox2", {200, 192, 104, 22});
    CSpinEdit3 = Place(new TCSpinEdit(slatewick::kRotationMin, slatewick::kRotationMax, 5, this), "CSpinEdit3",
                       {304, 192, 49, 22});
    CheckBox3 = Place(new QCheckBox(QStringLiteral("DH"), this), "CheckBox3", {8, 200, 40, 21});
    ComboBox1 = Place(new QComboBox(this), "ComboBox1", {48, 200, 89, 21});
    // The entries keep the order of kDhRules, because ShowRowInControls picks a rule by its index.
    for (const char* rule : slatewick::kDhRules) ComboBox1->addItem(QString::fromLatin1(rule));

    Button9 = MakeButton(this, "Button9", QStringLiteral("Rename Team"), QString(), {8, 232, 83, 25});
    Button4 = MakeButton(this, "Button4", QStringLiteral("Add"), QStringLiteral("Add Game Record"),
                         {101, 232, 75, 25});
    Button8 = MakeButton(this, "Button8", QStringLiteral("Insert"),
                         QStringLiteral("Insert Game Record - Before Selected Record"), {187, 232, 75, 25});

    Panel1 = Place(new QLabel(QStringLiteral("Clear"), this), "Panel1", {272, 224, 81, 16});
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Button6 = MakeButton(this, "Button6", QStringLiteral("Current"), QStringLiteral("Clear Current Game Record"),
                         {272, 240, 41, 17});
    Button7 = MakeButton(this, "Button7", QStringLiteral("All"), QStringLiteral("Clear Entire Form"),
                         {312, 240, 41, 17});
    QFont small = font();
    small.setPixelSize(10);
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Button6), static_cast<QWidget*>(Button7)}) {
        w->setFont(small);
    }

    // The room for a caption is what the box has left beside its indicator and gap: with an
    // indicator of 13 pixels and a gap of 6, 104 - 13 - 6 - 2 = 83. One figure serves both
    // rotation boxes, as they are equally wide.
    const int boxRoom = CheckBox1->width() - style()->pixelMetric(QStyle::PM_IndicatorWidth) -
                        style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 2;
    FitCaption(CheckBox1, CheckBox1->text(), boxRoom);
    FitCaption(CheckBox2, CheckBox2->text(), boxRoom);
    FitCaption(Button9, Button9->text(), Button9->width() - 8);
    // Keeps the label 4 pixels short of the name box: with the label at 8 and the box at 232, 220
    // pixels remain.
    FitCaption(Label4, Edit1->x() - Label4->x() - 4);

    // The model holds a pointer to the rows inside edits_, not a copy, and is registered as the
    // observer of edits_. Rows must therefore be changed through edits_, and edits_ must outlive
    // the view.
    model_ = new SeriesListModel(&edits_.Rows(), SeriesColumns(), this);
    edits_.SetObserver(model_);
    ListView1 = MakeReportList(this, "ListView1", model_, {8, 264, 345, 153}, {85, 85, 45, 35, 35, 35});

    Button5 = MakeButton(this, "Button5", QStringLiteral("Modify"), QStringLiteral("Modify Selected Game Record"),
                         {8, 424, 75, 25});
    Button3 = MakeButton(this, "Button3", QStringLiteral("Remove"), QStringLiteral("Remove Selected Game Record"),
                         {88, 424, 75, 25});
    Button2 = MakeButton(this, "Button2", QStringLiteral("Write To File"), QStringLiteral("Write Series To File"),
                         {168, 424, 75, 25});
    SpeedButton1 = Place(new QToolButton(this), "SpeedButton1", {248, 424, 27, 25});
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    SpeedButton1->setToolTip(QStringLiteral("Load Series File For Editing"));
    Button1 = MakeButton(this, "Button1", QStringLiteral("Close"), QStringLiteral("Close Form"), {280, 424, 75, 25});

    connect(Button4, &QPushButton::clicked, this, &TForm5::Button4Click);
    connect(Button8, &QPushButton::clicked, this, &TForm5::Button8Click);
    connect(Button5, &QPushButton::clicked, this, &TForm5::Button5Click);
    connect(ListView1, &QTableView::doubleClicked, this, &TForm5::ListView1DblClick);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
    connect(Button6, &QPushButton::clicked, this, &TForm5::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm5::Button7Click);
    // toggled is also emitted when code changes a box, but not when the box already has that
    // state. That is why the code that fills or resets the controls also settles the enabling
    // itself.
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
        connect(box, &QCheckBox::toggled, this, &TForm5::CheckBox1Click);
    }
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm5::SpeedButton1Click);
    connect(Button9, &QPushButton::clicked, this, &TForm5::Button9Click);
    Undo = AddUndoActions(this, ListView1);
    connect(Undo.undo, &QAction::triggered, this, &TForm5::UndoClick);
    connect(Undo.redo, &QAction::triggered, this, &TForm5::RedoClick);

    // Comes last because it touches the lists, number boxes and check boxes made above.
    ResetEntryControls();
}

// The lists' models read rows this window holds: the views go first, while the rows still stand.
TForm5::~TForm5() {
    // Left to Qt, the view would be deleted by the base class destructor, after edits_ and its
    // rows are already destroyed.
    delete ListView1;
}

// Stores the path and no more; the team lists follow at the next ResetEntryControls, for instance
// when the dialog is shown.
void TForm5::SetTeamsFolder(const std::string& folder) { teamsFolder_ = folder; }

void TForm5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimized window is restored.
    // Starting a new document then would wipe the list being edited.
    if (!event->spontaneous()) FormShow();
}

// Drops whatever rows the last showing left, without asking; the question about unwritten changes
// belongs to closeEvent.
void TForm5::FormShow() {
    Edit1->clear();
    ResetEntryControls();
    edits_.Reset();  // a new document: no rows, no history, no pending Modify
    UpdateUndoActions();
    setWindowTitle(kNewCaption);
}

// Empties the entry part of the form and reads the teams folder again, so team files added since
// then appear. The rows, the file name and a pending Modify are left alone, which lets the Clear
// Current button use it as it is.
void TForm5::ResetEntryControls() {
    ListBox1->clear();
    ListBox2->clear();
    CSpinEdit1->setValue(slatewick::kGamesMin);
    CSpinEdit2->setValue(slatewick::kRotationMax);
    CSpinEdit3->setValue(slatewick::kRotationMax);
    // No rule is chosen, so the box's text reads as empty.
    ComboBox1->setCurrentIndex(-1);
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
    // Set outright, because unchecking a box that is already clear emits no signal and
    // CheckBox1Click would not run.
    CSpinEdit2->setEnabled(false);
    CSpinEdit3->setEnabled(false);
    ComboBox1->setEnabled(false);

    roster_ = slatewick::ScanTeamRoster(teamsFolder_);
    QStringList names;
    names.reserve(static_cast<qsizetype>(roster_.size()));
    for (const std::string& name : roster_) names << ToQ(name);
    ListBox1->addItems(names);
    ListBox2->addItems(names);
    // offered_ must list the same names in the same order as both list boxes, since row numbers
    // found in it are used to select there. This also forgets extra teams that ShowRowInControls
    // had added.
    offered_ = roster_;
}

slatewick::ListLabels TForm5::Labels() const { return ReadListLabels(Edit1, this); }

void TForm5::ShowLabels(const slatewick::ListLabels& labels) { ShowListLabels(labels, Edit1, this); }

// Hands over the labels as they stand on the form at this moment. A caller that also changes the
// labels must therefore call Do first and ShowLabels afterwards.
void TForm5::Do(slatewick::EditCommand<SeriesEntry> command) {
    edits_.Do(std::move(command), Labels());
    UpdateUndoActions();
}

// Has to follow each change to the history, or the two actions would keep the state of an earlier
// step.
void TForm5::UpdateUndoActions() { EnableUndoActions(Undo, edits_.CanUndo(), edits_.CanRedo()); }

void TForm5::UndoClick() {
    // The flag gives the direction, false for back and true for forward. The name box and the
    // window go along because a step can change the labels as well as the rows.
    StepListHistory(&edits_, false, Edit1, this);
    UpdateUndoActions();
}

void TForm5::RedoClick() {
    StepListHistory(&edits_, true, Edit1, this);
    UpdateUndoActions();
}

// A false result means the caller must stop before changing anything. The leading :: is needed, as
// this member's own name hides the free function it calls.
bool TForm5::MayReplaceUnwritten(const QString& question) {
    return ::MayReplaceUnwritten(edits_, this, QStringLiteral("The series list holds changes that were not written to a file. "),
                                 question);
}

// Gives -1 when no row is selected. The selection is asked rather than the current index, which
// can outlast a cleared selection such as the one after Remove.
int TForm5::SelectedRow() const {
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

slatewick::SeriesFormValues TForm5::ReadSeriesForm() {
    // Settle any text still being typed into a number box, as leaving the box would.
    for (TCSpinEdit* box : {CSpinEdit1, CSpinEdit2, CSpinEdit3}) box->interpretText();
    slatewick::SeriesFormValues form;
    // The rotation numbers and the rule below are read even when their check boxes are clear; the
    // flags travel beside them in the form value.
    form.visitor = FromQ(SelectedText(ListBox1));
    form.home = FromQ(SelectedText(ListBox2));
    form.games = CSpinEdit1->value();
    form.visitingRotation = CheckBox1->isChecked();
    form.vp = CSpinEdit2->value();
    form.homeRotation = CheckBox2->isChecked();
    form.hp = CSpinEdit3->value();
    form.dh = CheckBox3->isChecked();
    form.dhRule = FromQ(ComboBox1->currentText());
    return form;
}

// Shared by Add and by the second press of Modify. It returns false when input is missing, and
// then neither the rows nor ModifyStage have changed.
bool TForm5::AddOrCommit() {
    const slatewick::SeriesFormValues form = ReadSeriesForm();
    const std::string missing = slatewick::MissingSeriesInput(form);
    if (!missing.empty()) {
        Prompts::ShowMessage(this, ToQ(missing));
        return false;
    }
    SeriesEntry entry = slatewick::SeriesFromForm(form);
    // A pending Modify turns Add into its commit, so pressing Add at that point does not append a
    // second copy of the loaded series.
    if (ModifyStage != 0) {
        // The inner braces make a list of splices, here with a single one, and the command carries
        // no new labels.
        Do({{slatewick::CommitSeries(edits_.Rows(), ModifyRow, std::move(entry))}});
        ModifyStage = 0;
    } else {
        // Inserting at the row count appends: with 4 rows the new one gets index 4.
        Do({{slatewick::InsertRows(edits_.Rows().size(), std::vector<SeriesEntry>{std::move(entry)})}});
    }
    return true;
}

void TForm5::Button4Click() { AddOrCommit(); }

void TForm5::Button8Click() {
    const int row = SelectedRow();
    // Insert does nothing without a selected row, nor while a Modify is pending; in that state Add
    // or Modify commits the form.
    if (row < 0 || ModifyStage != 0) return;
    const slatewick::SeriesFormValues form = ReadSeriesForm();
    const std::string missing = slatewick::MissingSeriesInput(form);
    if (!missing.empty()) {
        Prompts::ShowMessage(this, ToQ(missing));
        return;
    }
    Do({{slatewick::InsertRows(static_cast<size_t>(row), std::vector<SeriesEntry>{slatewick::SeriesFromForm(form)})}});
}

// The first press moves the stage from 0 to 1 and loads the selected row. The second moves it to 2
// and commits, after which it is 0, or 1 again if input was missing. The two blocks cannot both
// run in one press, as the first leaves the stage at 1.
void TForm5::Button5Click() {
    ++ModifyStage;
    if (ModifyStage == 1) {
        const int row = SelectedRow();
        if (row >= 0) {
            // The row is fixed at the first press, so selecting another row before the commit does
            // not redirect it.
            ModifyRow = static_cast<size_t>(row);
            ShowRowInControls(edits_.Rows()[static_cast<size_t>(row)]);
        } else {
            ModifyRow.reset();  // nothing loaded: the commit appends
        }
    }
    if (ModifyStage == 2) {
        // A refused commit keeps the modification pending, so the user can supply what is missing.
        ModifyStage = AddOrCommit() ? 0 : 1;
    }
}

void TForm5::ShowRowInControls(const SeriesEntry& row) {
    // A team without a team data file still stands in its list, as an extra entry of both, so
    // the second press of Modify keeps the series.
    for (const std::string& team : {row.visitor, row.home}) {
        // Growth of offered_ shows that the team was new to it. With 30 names offered, an unknown
        // team becomes the 31st, and both list boxes get it at index 30.
        const size_t before = offered_.size();
        slatewick::OfferTeam(&offered_, team);
        if (offered_.size() > before) {
            ListBox1->addItem(ToQ(offered_.back()));
            ListBox2->addItem(ToQ(offered_.back()));
        }
    }
    // Must follow the loop above: the row numbers are looked up in offered_, which by now holds
    // both teams.
    const slatewick::SeriesControls c = slatewick::ControlsForRow(row, offered_);
    SelectRow(ListBox1, c.visitorRow);
    SelectRow(ListBox2, c.homeRow);
    CSpinEdit1->setValue(c.games);
    CheckBox1->setChecked(c.visitingRotation);
    CSpinEdit2->setValue(c.vp);
    CheckBox2->setChecked(c.homeRotation);
    CSpinEdit3->setValue(c.hp);
    CheckBox3->setChecked(c.dh);
    // kKeepDhRule is not an index; it leaves the rule box as it stood.
    if (c.dhRule != slatewick::kKeepDhRule) ComboBox1->setCurrentIndex(c.dhRule);
    // Called directly, so the enabling is right even if no check box changed its state above.
    CheckBox1Click();
}

void TForm5::ListView1DblClick() {
    if (SelectedRow() < 0) return;
    // Puts the stage back to 0 so that the call below counts as a first press and loads this row.
    // Otherwise a double click during a pending Modify would commit the form instead.
    ModifyStage = 0;
    Button5Click();
}

void TForm5::Button3Click() {
    const int row = SelectedRow();
    if (row < 0) return;
    // Goes through the history like other changes, so Undo can bring the series back.
    Do({{slatewick::RemoveRow<SeriesEntry>(static_cast<size_t>(row))}});
    // The view would select the next row in its place; a second press of Remove must not take
    // a series the user never chose.
    ListView1->clearSelection();
}

// A pending Modify stays pending, so what is entered next still goes to its row when committed.
void TForm5::Button6Click() { ResetEntryControls(); }

void TForm5::Button7Click() {
    if (!MayReplaceUnwritten(QStringLiteral("Clear the entire form without writing them?"))) return;
    ResetEntryControls();
    // An empty file name together with the caption of a new file.
    const slatewick::ListLabels fresh{{}, kNewCaption.toStdString()};
    // Clearing is a command that replaces all rows with none, so it can be undone. It runs before
    // ShowLabels so that the history receives the old name and caption.
    Do({{slatewick::ReplaceAllRows(edits_.Rows(), {})}, fresh});
    ShowLabels(fresh);
}

void TForm5::CheckBox1Click() {
    // One handler serves the three boxes: each enables its own control.
    CSpinEdit2->setEnabled(CheckBox1->isChecked());
    CSpinEdit3->setEnabled(CheckBox2->isChecked());
    ComboBox1->setEnabled(CheckBox3->isChecked());
}

// Goes through closeEvent, so the button asks the same question as the window's own close control.
void TForm5::Button1Click() { close(); }

void TForm5::closeEvent(QCloseEvent* event) {
    // An emptied list cannot be written, so it is not asked about: the file on disk still holds
    // what was removed.
    if (!MayReplaceUnwritten(QStringLiteral("Close without writing them?"))) {
        // An ignored close event keeps the dialog open with its list intact.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TForm5::keyPressEvent(QKeyEvent* event) {
    // Escape would close a dialog and drop the list with it; the editor closes only on request.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Checks come first: the target name, then that there are rows, then the team names. Lines are all
// made before the file is written, and a refusal at any check leaves the file untouched.
void TForm5::Button2Click() {
    const QString name = Edit1->text();
    const slatewick::WriteTarget target =
        slatewick::CheckWriteTarget(teamsFolder_, PathFromQ(name), ".ser");
    if (!target.refusal.empty()) {
        Prompts::ShowMessage(this, ToQ(target.refusal));
        return;
    }
    const std::vector<SeriesEntry>& rows = edits_.Rows();
    if (rows.empty()) return;
    // A name a series line cannot carry would read back as another team: nothing is written.
    if (const std::string problem = slatewick::SeriesTeamsProblem(rows); !problem.empty()) {
        Prompts::ShowMessage(this, ToQ(problem));
        return;
    }

    const size_t n = rows.size();
    const std::string fileName = PathFromQ(name) + ".ser";  // as CheckWriteTarget names it
    std::vector<std::string> lines;
    lines.reserve(n);
    // No percentage has been shown yet, so the first row sets the title.
    int shown = -1;
    for (size_t i = 0; i < n; ++i) {
        lines.push_back(slatewick::EditorSeriesLine(rows[i]));
        const int percent = slatewick::WriteProgressPercent(i, n);
        if (percent != shown) {  // the same text again would change nothing on the screen
            setWindowTitle(PathForDisplay(slatewick::WriteProgressText(fileName, i, n)));
            shown = percent;
        }
    }
    std::string error;
    // On failure the return below skips MarkWritten, so the changes still count as unwritten and
    // closing asks about them.
    if (!slatewick::WriteSeriesLines(target.path, lines, &error)) {
        setWindowTitle(PathForDisplay(slatewick::WriteFailedText(fileName)));
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    setWindowTitle(PathForDisplay(slatewick::WriteDoneText(fileName)));
    edits_.MarkWritten();
}

// Asks, picks and reads before it changes anything, so declining, cancelling or a read error
// leaves the list and the entry controls as they were.
void TForm5::SpeedButton1Click() {
    if (!MayReplaceUnwritten(QStringLiteral("Load another file without writing them?"))) return;
    if (!LoadForm->Pick(this, teamsFolder_, QStringLiteral("Load Series File for Editing"), QStringLiteral("*.ser"))) {
        return;
    }
    const std::string chosen = LoadForm->SelectedFile;
    // The file is read into a list of its own; a file that cannot be read changes nothing.
    std::vector<SeriesEntry> entries;
    std::string error;
    if (!slatewick::ReadSeriesFile(slatewick::JoinPath(teamsFolder_, chosen), &entries, &error)) {
        Prompts::ShowError(this, PathToQ(error));
        return;
    }
    ResetEntryControls();
    const slatewick::ListLabels loaded{slatewick::ShortBaseName(chosen), kNewCaption.toStdString()};
    // The load is one command, so a single Undo returns to the previous list. As in Button7Click,
    // the labels are shown after it.
    Do({{slatewick::ReplaceAllRows(edits_.Rows(), std::move(entries))}, loaded, true});
    ShowLabels(loaded);
    // A pending Modify named a row of the list that is gone.
    edits_.modify.End();
}

// Offers the home teams of the list as the names to replace; the rename reaches both columns.
void TForm5::Button9Click() {
    // Asked first, because a rename may be refused while a Modify is pending.
    if (!MayRenameDuringModify(this, edits_.modify)) return;
    std::vector<std::string> homes;
    homes.reserve(edits_.Rows().size());
    for (const SeriesEntry& row : edits_.Rows()) homes.emplace_back(row.home);
    std::string oldName, newName;
    if (!AskTeamRename(this, slatewick::GatherOldNames(std::move(homes)), roster_, &oldName, &newName)) return;
    // RenameSplices already yields the list of splices, so one pair of braces is enough. They form
    // one command, and one Undo takes back the whole rename.
    Do({slatewick::RenameSplices(edits_.Rows(), oldName, newName)});
}
