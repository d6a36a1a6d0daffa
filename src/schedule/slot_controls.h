// The schedule editor's 15 game slots as controls: "Game i", visitor, VM, "at", home, HM, in two
// columns, every chooser offering the same roster. They read into and fill from the widget-free
// GameSlots of schedule_rows.h.
#pragma once

#include <array>
#include <string>

#include "schedule/schedule_rows.h"

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;

struct SlotControls {
    QLabel* label = nullptr;  // "Game i": a click clears the slot
    QComboBox* visitor = nullptr;
    QCheckBox* vm = nullptr;
    QLabel* at = nullptr;
    QComboBox* home = nullptr;
    QCheckBox* hm = nullptr;
};
using SlotControlsList = std::array<SlotControls, slatewick::kGameSlots>;

// Places the slots on `parent`, seven on the left under the date and eight on the right, each
// chooser over `roster`.
SlotControlsList MakeSlotControls(QWidget* parent, QAbstractItemModel* roster);

// No team chosen, no flag set.
void ClearSlotControls(SlotControls& slot);

// A mark on a flag box: "Y" checks it; "2", a double game, shows it partly checked (the box then
// takes three states, so a click or two gives the double game back) and names it in its tip;
// anything else leaves it clear, a box of two states.
void SetSlotFlag(QCheckBox* flag, const slatewick::GameMark& mark);
slatewick::GameMark SlotFlagMark(const QCheckBox* flag);

// What the slots hold now: the choosers' texts and the flags.
slatewick::GameSlots ReadSlotControls(const SlotControlsList& slots);

