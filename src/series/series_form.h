// The series editor: a list of series built from two team lists and a few numbers, loaded from
// and written to a series file in the team data folder.
#pragma once

#include <QDialog>
#include <QSpinBox>

#include <optional>
#include <string>
#include <vector>

#include "widgets/row_list_model.h"
#include "widgets/undo_actions.h"
#include "editing/edit_list.h"
#include "formats/series_file.h"
#include "series/series_rows.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;

// An integer box as the editor's number boxes behave: typed text is brought into the range when
// the box loses the focus, and text that is not a whole number reads as the minimum.
class TCSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    TCSpinEdit(int minimum, int maximum, int value, QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
};

// The series list's rows, shown as a report list: Visitor, Home, Games, VP, HP, DH.
using SeriesListModel = RowListModel<slatewick::SeriesEntry>;

class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    // The team data folder, byte for byte: the team lists, the picker and the files written are
    // its. Taken up at the next showing.
    void SetTeamsFolder(const std::string& folder);
    const std::string& TeamsFolder() const { return teamsFolder_; }

private:
    slatewick::EditList<slatewick::SeriesEntry> edits_;  // the rows, their history, Modify

public:
    // 0 idle, 1 a modification pending, 2 only inside the second press of Modify.
    int& ModifyStage = edits_.modify.stage;
    // The row the last first press of Modify loaded, followed through every change of the list;
    // empty when none was loaded or it has left the list.
    std::optional<size_t>& ModifyRow = edits_.modify.row;
    UndoActions Undo;  // "UndoAction", "RedoAction"

    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QLabel* Label3 = nullptr;
    TCSpinEdit* CSpinEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    TCSpinEdit* CSpinEdit2 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    TCSpinEdit* CSpinEdit3 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button8 = nullptr;
    QLabel* Panel1 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QTableView* ListView1 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* Button1 = nullptr;

    SeriesListModel* Series() const { return model_; }
    // The series the entry controls describe.
    slatewick::SeriesFormValues ReadSeriesForm();
    // Whether the list holds changes made since the last load, write or reset.
    bool HasUnwrittenChanges() const { return edits_.HasUnwrittenChanges(); }
    const slatewick::EditList<slatewick::SeriesEntry>& Edits() const { return edits_; }

public slots:
    void Button4Click();
    void Button8Click();
    void Button5Click();
    void ListView1DblClick();
    void Button3Click();
    void Button6Click();
    void Button7Click();
    void CheckBox1Click();
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void Button9Click();
    void UndoClick();
    void RedoClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    // The steps the three resets share: the entry controls and the team lists.
    void ResetEntryControls();
    int SelectedRow() const;
    void ShowRowInControls(const slatewick::SeriesEntry& row);
    // Runs Add; false when it was refused.
    bool AddOrCommit();
    slatewick::ListLabels Labels() const;
    void ShowLabels(const slatewick::ListLabels& labels);
    void Do(slatewick::EditCommand<slatewick::SeriesEntry> command);
    void UpdateUndoActions();
    bool MayReplaceUnwritten(const QString& question);

    SeriesListModel* model_ = nullptr;
    std::string teamsFolder_;
    std::vector<std::string> roster_;   // the folder's teams, as bytes
    std::vector<std::string> offered_;  // the entries of ListBox1 and ListBox2: roster_ and the
                                        // teams Modify met that the folder lacks
};

extern TForm5* Form5;
