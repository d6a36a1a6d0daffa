/*
 * Turns the text of a league's dates into ranges of day numbers, and its playable days into the
 * blocks that series are placed in. ParseDaysOff splits a list at its commas and hands each item
 * to ParseDayRange, whose first failure ends the whole list with its message in *error.
 * CutIntoBlocks works apart from the parsing, on one flag per calendar day. No state is kept
 * between calls.
 */
#include "builder/season_calendar.h"

#include <algorithm>

#include "formats/calendar_date.h"

namespace slatewick {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<DayRange> ParseDayRange(std::string_view text, std::string* error, std::string_view what) {
    text = Trim(text);
    const size_t dash = text.find('-');
    const std::string_view firstText = Trim(text.substr(0, dash));
    // Without a dash, a single date serves as both ends of the range.
    const std::string_view lastText = dash == std::string_view::npos ? firstText : Trim(text.substr(dash + 1));
    const auto first = CalendarDay(firstText);
    const auto last = CalendarDay(lastText);
    if (!first || !last) {
        // When both dates are unreadable, the message names the first.
        const std::string_view bad = first ? lastText : firstText;
        *error = NotADate(bad);
        return std::nullopt;
    }
    if (*last < *first) {
        *error = std::string(what) + " " + std::string(text) + " end before they begin";
        return std::nullopt;
    }
    return DayRange{*first, *last};
}

std::optional<std::vector<DayRange>> ParseDaysOff(std::string_view text, std::string* error, std::string_view what) {
    std::vector<DayRange> ranges;
    if (Trim(text).empty()) return ranges;
    size_t start = 0;
    while (start <= text.size()) {
        // The last item ends at the text's end, which puts start one past it and stops the loop. A
        // trailing comma still leaves an empty item to parse.
        const size_t comma = std::min(text.find(',', start), text.size());
        const auto range = ParseDayRange(text.substr(start, comma - start), error, what);
        if (!range) return std::nullopt;
        ranges.push_back(*range);
        start = comma + 1;
    }
    return ranges;
}

std::vector<SeasonBlock> CutIntoBlocks(int firstDayNumber, const std::vector<bool>& playable) {
    const int n = static_cast<int>(playable.size());
    std::vector<SeasonBlock> blocks;
    int d = 0;
    while (d < n) {
        if (!playable[static_cast<size_t>(d)]) {
            ++d;
            continue;
        }
        // One run of consecutive playable days, cut at half-week starts.
        std::vector<SeasonBlock> run;
        int start = d;
        while (d < n && playable[static_cast<size_t>(d)]) {
            ++d;
            // d has already moved on, so this is the weekday of the day after the piece: a cut
            // falls before a Monday (0) or Friday (4).
            const int weekday = WeekdayOfDayNumber(firstDayNumber + d);
            const bool halfWeekStarts = weekday == 0 || weekday == 4;
            if (d == n || !playable[static_cast<size_t>(d)] || halfWeekStarts) {
                run.push_back({start, d - start});
                start = d;
            }
        }
        // Short pieces join a neighbour when the two keep to four days; the later one first,
        // so a lone opening Thursday leads into its weekend.
        for (size_t i = 0; i < run.size();) {
            // i stays put after a join, so the grown piece is tried again. Thursday to Sunday is
            // cut into 1 and 3 days and joins into 4; Wednesday to Sunday stays 2 and 3, since 5
            // is too long.
            if (run[i].days < 3) {
                if (i + 1 < run.size() && run[i].days + run[i + 1].days <= 4) {
                    run[i].days += run[i + 1].days;
                    run.erase(run.begin() + static_cast<long>(i) + 1);
                    continue;
                }
                if (i > 0 && run[i - 1].days + run[i].days <= 4) {
                    run[i - 1].days += run[i].days;
                    run.erase(run.begin() + static_cast<long>(i));
                    continue;
                }
            }
            ++i;
        }
        blocks.insert(blocks.end(), run.begin(), run.end());
    }
    return blocks;
}

}  // namespace slatewick
