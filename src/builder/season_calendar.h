// The calendar a season is built in: its dates as day numbers, the league's days off, and the
// half-weeks the builder fills with series.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slatewick {

// Days are numbered as formats/calendar_date.h numbers them (CalendarDay, CalendarDateText).

// The longest calendar a season is built in, in days: two years.
inline constexpr int kLongestCalendar = 731;

// A run of days off, first and last included (one date: both the same).
struct DayRange {
    int first = 0;
    int last = 0;
};

// Reads "mm/dd/yy" or "mm/dd/yy-mm/dd/yy". On failure says why in *error; `what` names the dates
// in a range that ends before it begins: "the days off 07/11/19-07/08/19 end before they begin",
// "the dates MIA is away 06/05/19-06/03/19 end before they begin".
std::optional<DayRange> ParseDayRange(std::string_view text, std::string* error,
                                      std::string_view what = "the days off");

// Reads dates separated by commas ("07/08/19-07/11/19, 08/01/19"); blanks around the items are
// ignored and an empty text gives none. On failure says why in *error.
std::optional<std::vector<DayRange>> ParseDaysOff(std::string_view text, std::string* error,
                                                  std::string_view what = "the days off");

// A stretch of consecutive playable days that holds at most one series of each team.
struct SeasonBlock {
    int firstDay = 0;  // index into the calendar's days, 0 = its first date
    int days = 0;      // 1 to 4
};

// The calendar's playable days cut into blocks: every run of consecutive playable days is cut
// before each Monday and each Friday (Monday to Thursday, Friday to Sunday), and a piece of one
// or two days is joined to its neighbour in the run when the two together keep to four days,
// so that an opening Thursday becomes a four-day block with the weekend after it.
std::vector<SeasonBlock> CutIntoBlocks(int firstDayNumber, const std::vector<bool>& playable);

}  // namespace slatewick
