// Dates as the season files write them, mm/dd/yy, and the days of the calendar they stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace slatewick {

// A date mm/dd/yy as a day of the calendar: days since 01/01/70. Two-digit years are read in one
// century window, 69 to 99 as 1969 to 1999 and 00 to 68 as 2000 to 2068, so a season that runs
// over New Year's Day keeps its order. No text that is not a real day gets a number: 02/29 only
// in years divisible by 4 (all of them leap years inside the window).
std::optional<int32_t> CalendarDay(std::string_view date);

bool IsCalendarDate(std::string_view date);

// The day back as mm/dd/yy.
std::string CalendarDateText(int32_t day);

// The years a two-digit year stands for, first and last.
inline constexpr int kCenturyWindowFirstYear = 1969;
inline constexpr int kCenturyWindowLastYear = 2068;

// A day of the Gregorian calendar in its parts, the year in full.
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The day's number for a date of any year (days since 01/01/1970, before it negative); nothing
// for a date the calendar has not.
std::optional<int32_t> DayOfCivilDate(const CivilDate& date);
CivilDate CivilDateOfDay(int32_t day);

// 0 for Monday to 6 for Sunday.
int WeekdayOfDayNumber(int day);

// What a refused date is told: `"13/01/19" is not a date in mm/dd/yy` for a date the user gives
// for a calendar, `... is not a real date in mm/dd/yy` for one found in a schedule.
std::string NotADate(std::string_view text);
std::string NotARealDate(std::string_view text);

}  // namespace slatewick
