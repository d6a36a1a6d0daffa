/*
 * Builds the dialog that shifts the schedule's dates, and the action that opens it. The action
 * keeps one dialog per window and calls Prepare before each showing, so no entry or message of an
 * earlier use remains. Shift turns the fields into a request, has ShiftGames work out the change,
 * and hands its splices to the editing's apply. Whatever stops it on the way is shown in Reason
 * and leaves the dialog open. Only a shift that went through closes it and passes its sentence to
 * the caller.
 */
#include "grid/shift_dialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editing/season_moves.h"
#include "formats/calendar_date.h"
#include "grid/season_grid.h"
#include "widgets/form_parts.h"
#include "widgets/qt_text.h"

namespace {

// Eight characters are just enough for mm/dd/yy, and the width is measured from zeros in the
// field's own font, with 20 pixels to spare for the frame.
QLineEdit* DateField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(QStringLiteral("mm/dd/yy"));
    field->setMaxLength(8);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00")) + 20);
    return field;
}

}  // namespace

ShiftDialog::ShiftDialog(ScheduleEditing editing, QWidget* parent) : QDialog(parent), editing_(std::move(editing)) {
    setObjectName(QStringLiteral("ShiftDialog"));
    setWindowTitle(QStringLiteral("Shift Dates"));

    FromDate = DateField(this, "FromDate");
    ByDays = new QRadioButton(QStringLiteral("By"), this);
    ByDays->setObjectName(QStringLiteral("ByDays"));
    Days = new QSpinBox(this);
    Days->setObjectName(QStringLiteral("Days"));
    Days->setRange(-slatewick::kLongestShift, slatewick::kLongestShift);
    Days->setSuffix(QStringLiteral(" days"));
    ToDate = new QRadioButton(QStringLiteral("To start on"), this);
    ToDate->setObjectName(QStringLiteral("ToDate"));
    StartDate = DateField(this, "StartDate");
    KeepWeekdays = new QCheckBox(QStringLiteral("Keep weekdays (round to whole weeks)"), this);
    KeepWeekdays->setObjectName(QStringLiteral("KeepWeekdays"));
    Reason = new QLabel(this);
    Reason->setObjectName(QStringLiteral("Reason"));
    Reason->setWordWrap(true);
    // The reason can quote what the user typed; as plain text, any markup in it is shown and not
    // interpreted.
    Reason->setTextFormat(Qt::PlainText);
    Reason->setMinimumWidth(360);
    // Makes the two buttons exclude each other, which Shift relies on when it tests only ToDate.
    auto* way = new QButtonGroup(this);
    way->addButton(ByDays);
    way->addButton(ToDate);

    auto* form = new QFormLayout;
    auto* from = new QHBoxLayout;
    from->addWidget(FromDate);
    from->addWidget(new QLabel(QStringLiteral("blank: every game"), this));
    from->addStretch();
    form->addRow(QStringLiteral("First date moved:"), from);
    auto* by = new QHBoxLayout;
    by->addWidget(ByDays);
    by->addWidget(Days);
    by->addStretch();
    form->addRow(QStringLiteral("Move:"), by);
    auto* to = new QHBoxLayout;
    to->addWidget(ToDate);
    to->addWidget(StartDate);
    to->addStretch();
    form->addRow(QString(), to);
    form->addRow(QString(), KeepWeekdays);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Shift"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ShiftButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The dialog is accepted only after a shift that was done, so a refusal leaves the fields
        // in place to be corrected.
        if (Shift()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textEdited comes from typing only, not from setText. With textChanged, the date filled in by
    // Prepare would switch the choice to ToDate.
    connect(StartDate, &QLineEdit::textEdited, this, [this] { ToDate->setChecked(true); });
    // valueChanged also fires when Prepare sets the value, which does no harm there because ByDays
    // is the choice it wants.
    connect(Days, &QSpinBox::valueChanged, this, [this] { ByDays->setChecked(true); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Reason);
    layout->addWidget(buttons);
}

void ShiftDialog::Prepare() {
    FromDate->clear();
    Days->setValue(7);
    ByDays->setChecked(true);
    // Indexed anew each time, since the list may have changed since the last showing. An empty
    // list has no first day and leaves the start blank.
    const slatewick::SeasonIndex index(editing_.rows());
    StartDate->setText(index.FirstDay() ? ToQ(slatewick::CalendarDateText(*index.FirstDay())) : QString());
    KeepWeekdays->setChecked(false);
    Reason->clear();
    done_.clear();
}

// Nothing is changed before apply: each earlier return leaves the list as it was, with the reason
// on show.
bool ShiftDialog::Shift() {
    slatewick::ShiftRequest request;
    request.keepWeekdays = KeepWeekdays->isChecked();
    const auto readDate = [this](QLineEdit* field, std::optional<int32_t>* day) {
        const std::string text = FromQ(field->text().trimmed());
        *day = slatewick::CalendarDay(text);
        if (!*day) Reason->setText(ToQ(slatewick::NotADate(text)) + QStringLiteral("."));
        return day->has_value();
    };
    // A blank field leaves from unset, which stands for every game; anything else must read as a
    // date.
    if (!FromDate->text().trimmed().isEmpty() && !readDate(FromDate, &request.from)) return false;
    // Just one of to and by is filled in, according to the button chosen.
    if (ToDate->isChecked()) {
        if (!readDate(StartDate, &request.to)) return false;
    } else {
        request.by = Days->value();
    }
    const std::vector<slatewick::ScheduleGame>& rows = editing_.rows();
    const slatewick::SeasonIndex index(rows);
    slatewick::SeasonChange change = slatewick::ShiftGames(rows, index, request);
    if (change.Refused()) {
        Reason->setText(QString::fromStdString(change.refusal));
        return false;
    }
    // A text returned by apply means that the change was not made. Only the splices are moved out,
    // so the counts in change can still be read below.
    if (const QString refused = editing_.apply(std::move(change.splices)); !refused.isEmpty()) {
        Reason->setText(refused);
        return false;
    }
    // The distance comes from the change and not from the spin box, since a start date or whole
    // weeks may have decided it. 2430 games and 7 days give "2430 games moved one week later."
    done_ = QStringLiteral("%1 %2 moved %3.")
                .arg(change.games)
                .arg(change.games == 1 ? QStringLiteral("game") : QStringLiteral("games"))
                .arg(QString::fromStdString(slatewick::MoveText(change.days)));
    return true;
}

QAction* AddShiftAction(QWidget* window, const ScheduleEditing& editing, QAbstractItemView* list,
                        std::function<void(const QString&)> after) {
    auto* action = new QAction(QStringLiteral("Shift Dates..."), window);
    action->setObjectName(QStringLiteral("ShiftAction"));
    action->setToolTip(QStringLiteral("Move the season, or its games from a date on, to other dates"));
    window->addAction(action);
    if (list != nullptr) {
        // With this policy Qt builds the context menu from the actions added to the list.
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(action);
    }
    QObject::connect(action, &QAction::triggered, window, [window, editing, after = std::move(after)] {
        // Found by the object name that the constructor sets, so the two must stay alike or each
        // use would add another dialog. The window is its parent and owns it.
        auto* dialog = window->findChild<ShiftDialog*>(QStringLiteral("ShiftDialog"), Qt::FindDirectChildrenOnly);
        if (dialog == nullptr) dialog = new ShiftDialog(editing, window);
        dialog->Prepare();
        // after may be empty, and calling an empty std::function would throw.
        if (dialog->exec() == QDialog::Accepted && after) after(dialog->Done());
    });
    return action;
}
