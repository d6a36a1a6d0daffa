// Shift Dates...: every game of the list, or every game from a first date on, some days later or
// earlier or so that the first of them falls on a date, weekdays kept on request. A refused
// shift says why in the dialog and changes nothing; a shift done is one command of the editor's
// history.
#pragma once

#include <QDialog>

#include "grid/schedule_editing.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

class ShiftDialog : public QDialog {
    Q_OBJECT

public:
    ShiftDialog(ScheduleEditing editing, QWidget* parent);

    // Empty fields, "by" 7 days; the list's first date offered as the start.
    void Prepare();

    QLineEdit* FromDate = nullptr;   // "First date": blank for every game
    QRadioButton* ByDays = nullptr;
    QSpinBox* Days = nullptr;
    QRadioButton* ToDate = nullptr;
    QLineEdit* StartDate = nullptr;  // the date the first game moved is to fall on
    QCheckBox* KeepWeekdays = nullptr;
    QLabel* Reason = nullptr;        // why a shift is refused

    // The shift as the fields give it; false with the reason shown when refused or not done.
    bool Shift();
    // What the last shift done said: "2430 games moved 7 days later."
    const QString& Done() const { return done_; }

private:
    ScheduleEditing editing_;
    QString done_;
};

// The "Shift Dates..." action (ShiftAction) of a window over the editor's list: added to the
// window and, when given, to a list's context menu. after is called with what a shift did.
QAction* AddShiftAction(QWidget* window, const ScheduleEditing& editing, QAbstractItemView* list,
                        std::function<void(const QString&)> after = {});
