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

// What the slots hold now: the choosers' texts and the flags.
slatewick::GameSlots ReadSlotControls(const SlotControlsList& slots);

