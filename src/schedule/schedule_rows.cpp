/*
 * Works out changes to a list of games without touching the list: the functions read the rows and
 * return values, most of them a splice of start index, number of rows taken out and rows put in
 * their place. FirstDateRun is the common base of replacing and modifying, so both act on the same
 * rows of a date. Dates are compared as exact text.
 */
#include "schedule/schedule_rows.h"

#include <algorithm>
#include <iterator>

#include "formats/text.h"

namespace slatewick {

bool IsFilledSlot(const GameSlot& slot) { return !slot.visitor.empty() && !slot.home.empty(); }

bool IsBlankDate(std::string_view date) { return date.empty() || date == kBlankDate; }

std::vector<ScheduleGame> ReadSlotGames(const GameSlots& slots, const std::string& date) {
    std::vector<ScheduleGame> games;
    for (const GameSlot& slot : slots) {
        if (!IsFilledSlot(slot)) continue;
        games.push_back({date, slot.visitor, slot.home, slot.vm, slot.hm});
    }
    return games;
}

DateRun FirstDateRun(const std::vector<ScheduleGame>& rows, std::string_view date) {
    // With the dates A, A, B, A, asking for A gives start 0 and count 2. If nothing matches, the
    // second search covers an empty range, so the count is 0.
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [&](const ScheduleGame& row) { return row.date == date; });
    const auto end = std::find_if(first, rows.end(),
                                  [&](const ScheduleGame& row) { return row.date != date; });
    return {static_cast<size_t>(first - rows.begin()), static_cast<size_t>(end - first)};
}

GameSplice AppendGames(const std::vector<ScheduleGame>& rows, std::vector<ScheduleGame> games) {
    return {rows.size(), 0, std::move(games)};
}

GameSplice ReplaceDateRows(const std::vector<ScheduleGame>& rows, const std::string& date,
                          std::vector<ScheduleGame> games) {
    const DateRun run = FirstDateRun(rows, date);
    return {run.start, run.count, std::move(games)};
}

std::vector<ScheduleGame> GamesToModify(const std::vector<ScheduleGame>& rows, std::string_view date,
                                        size_t* tooMany) {
    const DateRun run = FirstDateRun(rows, date);
    if (run.count > kGameSlots) {
        if (tooMany) *tooMany = run.count;
        return {};
    }
    // Zero tells a date without games apart from a refused one, since both return an empty list.
    if (tooMany) *tooMany = 0;
    const auto first = rows.begin() + static_cast<std::ptrdiff_t>(run.start);
    return {first, first + static_cast<std::ptrdiff_t>(run.count)};
}

GameSplice InsertGamesBefore(size_t selected, std::vector<ScheduleGame> games) {
    return {selected, 0, std::move(games)};
}

GameSplice RemoveDateRows(const std::vector<ScheduleGame>& rows, std::string_view date) {
    const auto matches = [&](const ScheduleGame& row) { return std::string_view(row.date) == date; };
    const auto first = std::find_if(rows.begin(), rows.end(), matches);
    if (first == rows.end()) return {rows.size(), 0, {}};
    // base() of the reverse match points one past the last matching row. For the dates A, B, A, C,
    // removing A gives start 0, count 3 and the single row B put back.
    const auto last = std::find_if(rows.rbegin(), rows.rend(), matches).base();
    GameSplice splice{static_cast<size_t>(first - rows.begin()), static_cast<size_t>(last - first), {}};
    std::copy_if(first, last, std::back_inserter(splice.rows), [&](const ScheduleGame& row) { return !matches(row); });
    return splice;
}

// The index is not checked here, so the caller must pass an existing row.
GameSplice RemoveGameRow(size_t selected) { return {selected, 1, {}}; }

}  // namespace slatewick
