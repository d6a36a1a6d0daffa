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
        games.push_back({date, slot.visitor, slot.home, slot.vm ? "Y" : "", slot.hm ? "Y" : ""});
    }
    return games;
}

void ApplySplice(std::vector<ScheduleGame>* rows, const RowSplice& splice) {
    const size_t common = std::min(splice.count, splice.rows.size());
    const auto at = rows->begin() + static_cast<std::ptrdiff_t>(splice.start);
    std::copy_n(splice.rows.begin(), common, at);
    const auto tail = at + static_cast<std::ptrdiff_t>(common);
    if (splice.rows.size() > common) {
        rows->insert(tail, splice.rows.begin() + static_cast<std::ptrdiff_t>(common), splice.rows.end());
    } else if (splice.count > common) {
        rows->erase(tail, tail + static_cast<std::ptrdiff_t>(splice.count - common));
    }
}

DateRun FirstDateRun(const std::vector<ScheduleGame>& rows, std::string_view date) {
    const auto first = std::find_if(rows.begin(), rows.end(),
                                    [&](const ScheduleGame& row) { return row.date == date; });
    const auto end = std::find_if(first, rows.end(),
                                  [&](const ScheduleGame& row) { return row.date != date; });
    return {static_cast<size_t>(first - rows.begin()), static_cast<size_t>(end - first)};
}

RowSplice AppendGames(const std::vector<ScheduleGame>& rows, std::vector<ScheduleGame> games) {
    return {rows.size(), 0, std::move(games)};
}

RowSplice ReplaceDateRows(const std::vector<ScheduleGame>& rows, const std::string& date,
                          std::vector<ScheduleGame> games) {
    const DateRun run = FirstDateRun(rows, date);
    return {run.start, run.count, std::move(games)};
}

std::vector<ScheduleGame> GamesToModify(const std::vector<ScheduleGame>& rows, std::string_view date) {
    const DateRun run = FirstDateRun(rows, date);
    const auto first = rows.begin() + static_cast<std::ptrdiff_t>(run.start);
    return {first, first + static_cast<std::ptrdiff_t>(std::min(run.count, kGameSlots))};
}

RowSplice InsertGamesBefore(size_t selected, std::vector<ScheduleGame> games) {
    return {selected, 0, std::move(games)};
}

std::vector<RowSplice> RemoveDateRows(const std::vector<ScheduleGame>& rows, std::string_view date) {
    std::vector<RowSplice> removals;
    size_t i = rows.size();
    while (i > 0) {
        if (rows[i - 1].date != date) {
            --i;
            continue;
        }
        const size_t end = i;
        while (i > 0 && rows[i - 1].date == date) --i;
        removals.push_back({i, end - i, {}});
    }
    return removals;
}

RowSplice RemoveGameRow(size_t selected) { return {selected, 1, {}}; }

}  // namespace slatewick
