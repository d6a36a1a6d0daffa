/*
 * Builds the controls of the game slots and carries values between them and GameSlots.
 * MakeSlotControls must run first, because the other functions follow the pointers it fills in.
 * SetSlotFlag and SlotFlagMark are the two directions of one mapping between marks and check
 * states, so a change to one needs the same change in the other.
 */
#include "schedule/slot_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "widgets/form_parts.h"
#include "widgets/qt_text.h"

SlotControlsList MakeSlotControls(QWidget* parent, QAbstractItemModel* roster) {
    SlotControlsList controls;
    // Counts from 1 because the object names derive from i: slot 1 gets ComboBox1 and ComboBox2,
    // slot 15 gets ComboBox29 and ComboBox30.
    for (int i = 1; i <= static_cast<int>(controls.size()); ++i) {
        SlotControls& slot = controls[static_cast<size_t>(i - 1)];
        const bool left = i <= 7;
        // Both columns end level: slot 7 stands at 80 + 24 * 6 = 224 and slot 15 at 56 + 24 * 7 =
        // 224.
        const int top = left ? 80 + 24 * (i - 1) : 56 + 24 * (i - 8);
        const int x = left ? 0 : 296;
        slot.label = MakeLabel(parent, QStringLiteral("Label%1").arg(i + 4), QStringLiteral("Game %1").arg(i),
                               {x + 8, top + 4});
        slot.label->setToolTip(QStringLiteral("Click to clear game"));
        slot.label->setCursor(Qt::PointingHandCursor);
        slot.at = MakeLabel(parent, QStringLiteral("Label%1").arg(i + 19), QStringLiteral("at"), {x + 160, top + 4});

        auto makeChooser = [&](int number, int left) {
            auto* chooser = new QComboBox(parent);
            chooser->setObjectName(QStringLiteral("ComboBox%1").arg(number));
            chooser->setModel(roster);
            chooser->setGeometry(x + left, top, 85, 21);
            return chooser;
        };
        auto makeFlag = [&](int number, int left) {
            auto* flag = new QCheckBox(parent);
            flag->setObjectName(QStringLiteral("CheckBox%1").arg(number));
            flag->setGeometry(x + left, top + 2, 16, 17);
            return flag;
        };
        slot.visitor = makeChooser(2 * i - 1, 56);
        slot.vm = makeFlag(2 * i - 1, 144);
        slot.home = makeChooser(2 * i, 176);
        slot.hm = makeFlag(2 * i, 264);
    }
    return controls;
}

void ClearSlotControls(SlotControls& slot) {
    // Index -1 leaves the chooser's text empty, which IsFilledSlot takes as no team picked.
    slot.visitor->setCurrentIndex(-1);
    slot.home->setCurrentIndex(-1);
    SetSlotFlag(slot.vm, {});
    SetSlotFlag(slot.hm, {});
}

void SetSlotFlag(QCheckBox* flag, const slatewick::GameMark& mark) {
    const bool doubleGame = mark.byte() == slatewick::kDoubleGameMark;
    // Set for each mark, so a box that showed a double game returns to two states when another
    // mark follows.
    flag->setTristate(doubleGame);
    flag->setCheckState(doubleGame                                ? Qt::PartiallyChecked
                        : mark.byte() == slatewick::kFlagMark ? Qt::Checked
                                                              : Qt::Unchecked);
    flag->setToolTip(doubleGame ? QStringLiteral("Double game: two games of this pairing on this date") : QString());
}

// A mark that SetSlotFlag showed as clear comes back as an empty mark.
slatewick::GameMark SlotFlagMark(const QCheckBox* flag) {
    switch (flag->checkState()) {
        case Qt::Checked: return slatewick::GameMark::Of(slatewick::kFlagMark);
        case Qt::PartiallyChecked: return slatewick::GameMark::Of(slatewick::kDoubleGameMark);
        default: return {};
    }
}

slatewick::GameSlots ReadSlotControls(const SlotControlsList& controls) {
    slatewick::GameSlots values;
    for (size_t i = 0; i < controls.size(); ++i) {
        // The values are matched by position to GameSlot's members: visitor, home, vm, hm.
        // Swapping two of the same type would still compile.
        values[i] = {FromQ(controls[i].visitor->currentText()), FromQ(controls[i].home->currentText()),
                     SlotFlagMark(controls[i].vm), SlotFlagMark(controls[i].hm)};
    }
    return values;
}
