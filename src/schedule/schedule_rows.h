// The schedule editor's commands on its game rows: what the 15 game slots hold, and how Add,
// Modify, Insert and the removals change the list. Widget-free, so every rule is tested on plain
// rows; the window only reads its controls, calls these and shows the result.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editing/row_splice.h"
#include "formats/schedule_file.h"

namespace slatewick {

inline constexpr size_t kGameSlots = 15;

// The date field with nothing typed in it.
inline constexpr std::string_view kBlankDate = "  /  /  ";

// What one game slot of the window holds: the picked teams (empty when none) and the marks of
// its two flags: "Y" when set, "2" for a double game, empty otherwise.
struct GameSlot {
    std::string visitor;
    std::string home;
    GameMark vm;
    GameMark hm;
};
using GameSlots = std::array<GameSlot, kGameSlots>;

// Both teams picked. Nothing else is examined: a team may play itself or several games a day.
bool IsFilledSlot(const GameSlot& slot);

// The date field holds no date: nothing typed, or no text at all.
bool IsBlankDate(std::string_view date);

// The games of the filled slots, in slot order, each dated with the given date text.
std::vector<ScheduleGame> ReadSlotGames(const GameSlots& slots, const std::string& date);

// One change to the game list (see editing/row_splice.h).
using GameSplice = RowSplice<ScheduleGame>;

// The first maximal run of consecutive rows with this date. A date whose rows stand apart in
// several runs is edited through its first run only, so no row of another date is touched and
// the later runs stay as they are. When the date has no rows: start = rows.size(), count = 0.
struct DateRun {
    size_t start = 0;
    size_t count = 0;
};
DateRun FirstDateRun(const std::vector<ScheduleGame>& rows, std::string_view date);

// Add, plain: the games go to the end of the list.
GameSplice AppendGames(const std::vector<ScheduleGame>& rows, std::vector<ScheduleGame> games);

// Add, replacing (after Modify): the date's first run becomes exactly these games. Its rows are
// rewritten in place, further games follow them, surplus rows go; a date without rows gets the
// games at the end of the list.
GameSplice ReplaceDateRows(const std::vector<ScheduleGame>& rows, const std::string& date,
                          std::vector<ScheduleGame> games);

// The games the first press of Modify takes into the slots: the first run of the date. A run of
// more games than the slots hold is refused (the second press would drop the rest): then
// *tooMany holds the number of its games and nothing is returned.
std::vector<ScheduleGame> GamesToModify(const std::vector<ScheduleGame>& rows, std::string_view date,
                                        size_t* tooMany = nullptr);

// Insert: the games go in front of the selected row, in slot order.
GameSplice InsertGamesBefore(size_t selected, std::vector<ScheduleGame> games);

// Remove Date: every row of the date wherever it stands. One splice from the first row of the
// date to its last keeps the other rows between them, so the removal is one pass over the list
// however many runs the date stands in.
GameSplice RemoveDateRows(const std::vector<ScheduleGame>& rows, std::string_view date);

// Remove Game: the selected row alone.
GameSplice RemoveGameRow(size_t selected);


}  // namespace slatewick
