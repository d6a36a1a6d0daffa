// The schedule editor: a season built date by date in 15 game slots, held as a list of game rows,
// loaded from and written to a schedule file in the team data folder.
#pragma once

#include <QDialog>

#include <array>
#include <string>
#include <vector>

#include "widgets/row_list_model.h"
#include "widgets/undo_actions.h"
#include "editing/edit_list.h"
#include "formats/schedule_file.h"
#include "schedule/schedule_rows.h"
#include "schedule/slot_controls.h"

class ProblemMarksModel;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStringListModel;
class QToolButton;
class QTableView;

// The record list's rows as a five-column report: date, visitor, home, VM, HM.
using ScheduleListModel = RowListModel<slatewick::ScheduleGame>;

class TSchForm : public QDialog {
    Q_OBJECT

public:
    explicit TSchForm(QWidget* parent = nullptr);
    ~TSchForm() override;

    // The team data folder, byte for byte: the roster, the picker and the files written are
    // its. Taken up at the next showing.
    void SetTeamsFolder(const std::string& folder);
    const std::string& TeamsFolder() const { return teamsFolder_; }

    using Slot = SlotControls;
    SlotControlsList Slots;  // the 15 game slots

    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;      // the schedule's name, no extension
    QLabel* Label3 = nullptr;
    QLineEdit* MaskEdit1 = nullptr;  // the date, mm/dd/yy
    QLabel* Label1 = nullptr;        // byte count during a load
    QProgressBar* ProgressBar1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QLabel* Label2 = nullptr;        // the closing notice, under the lists
    QTableView* ListView1 = nullptr;  // the record list
    QTableView* ListView2 = nullptr;  // empty stand-in while a load fills ListView1
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button4 = nullptr;  // Add
    QPushButton* Button5 = nullptr;  // Modify
    QPushButton* Button8 = nullptr;  // Insert
    QPushButton* Button10 = nullptr; // Rename Team
    QPushButton* Button2 = nullptr;  // Write To File
    QPushButton* Button1 = nullptr;  // Close
    QLabel* Panel1 = nullptr;
    QPushButton* Button6 = nullptr;  // Clear Current
    QPushButton* Button7 = nullptr;  // Clear All
    QPushButton* Button3 = nullptr;  // Remove Date
    QPushButton* Button9 = nullptr;  // Remove Game
    QToolButton* SpeedButton1 = nullptr;  // Load

    ScheduleListModel* Records = nullptr;      // ListView1's rows
    ProblemMarksModel* Marks = nullptr;        // what ListView1 shows: Records with problem marks
    QAction* ReportAction = nullptr;           // the season report (Ctrl+R, the list's context menu)
    QAction* ImportAction = nullptr;           // these three: schedule_import.cpp
    QAction* PrintAction = nullptr;
    QAction* PdfAction = nullptr;
    QAction* GridAction = nullptr;             // the season grid (Ctrl+G, the list's context menu)
    QAction* ShiftAction = nullptr;            // Shift Dates... (the list's context menu)
    ScheduleListModel* Placeholder = nullptr;  // ListView2's, always empty
    QStringListModel* Roster = nullptr;        // the team names every chooser offers
    UndoActions Undo;                          // "UndoAction", "RedoAction"

private:
    slatewick::EditList<slatewick::ScheduleGame> edits_;  // the rows, their history, Modify

public:
    int Loading = 0;
    int CancelLoading = 0;
    int& ModifyStage = edits_.modify.stage;

    const slatewick::EditList<slatewick::ScheduleGame>& Edits() const { return edits_; }

    // The caption of an empty new schedule.
    static QString NewCaption();

    // Back to an empty new schedule.
    void ResetForm();

    // The date field's text, 8 characters with a blank for every untyped position.
    QString DateText() const;
    void SetDateText(const QString& date);
    // The selected row of the record list, -1 when none.
    int SelectedRow() const;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Label5Click(QObject* sender);
    void ListView1DblClick();
    void SpeedButton1Click();
    void FormKeyUp(int key);
    void UndoClick();
    void RedoClick();
    void ImportClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void AddImportAndPrintActions();
    // False when the user chose to keep the window open.
    bool FormClose();
    void ClearAllSlots();
    void SelectTeam(QComboBox* chooser, const std::string& team);
    void SetCommandsEnabled(bool enabled);
    void EndLoading();
    void SetRoster(const std::vector<std::string>& names);
    void KeyEvent(QKeyEvent* event);
    // The file-name field and the caption, as Load and "All" change them with the list.
    slatewick::ListLabels Labels() const;
    void ShowLabels(const slatewick::ListLabels& labels);
    // Does a change of the list and brings Undo and Redo up to date.
    void Do(slatewick::EditCommand<slatewick::ScheduleGame> command, const slatewick::ListLabels& shown);
    void Do(slatewick::EditCommand<slatewick::ScheduleGame> command) { Do(std::move(command), Labels()); }
    void UpdateUndoActions();
    void AddSeasonActions();
    // Empties the list as an undoable change; `shown` are the labels an undo gives back.
    void ClearList(const slatewick::ListLabels& shown);
    // Asks before unwritten changes give way to another list; true to go on.
    bool MayReplaceUnwritten(const QString& question);

    std::string teamsFolder_;
    bool escapeDown_ = false;          // an Escape press reached this window
    std::vector<std::string> roster_;  // the names the choosers offer, as the folder gave them
    std::vector<std::string> offered_; // roster_ and the teams Modify met that the folder lacks
};

extern TSchForm* SchForm;
