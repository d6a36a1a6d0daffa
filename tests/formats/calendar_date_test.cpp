#include "formats/calendar_date.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace slatewick;

TEST(CalendarDate, RealDaysInTheCenturyWindow) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"04/01/19", true},  {"12/31/99", true},  {"02/29/20", true},  {"02/29/00", true},
        {"02/29/19", false}, {"02/30/20", false}, {"04/31/19", false}, {"13/01/19", false},
        {"00/10/19", false}, {"01/00/19", false}, {"4/01/19 ", false}, {"04-01-19", false},
        {"04/ 1/19", false}, {"  /  /  ", false}, {"04/01/1", false},  {"04/01/2019", false},
        {"3/28/19", false},
    };
    for (const auto& [date, real] : cases) EXPECT_EQ(IsCalendarDate(date), real) << date;

    EXPECT_EQ(CalendarDay("01/01/70"), 0);
    EXPECT_EQ(*CalendarDay("01/01/20") - *CalendarDay("12/31/19"), 1);
    EXPECT_EQ(CalendarDay("12/31/69"), -1);                                // 69 is 1969
    EXPECT_EQ(*CalendarDay("01/01/00") - *CalendarDay("12/31/99"), 1);    // 99 is 1999, 00 is 2000
    EXPECT_EQ(*CalendarDay("03/01/00") - *CalendarDay("02/28/00"), 2);    // 2000 is a leap year
    EXPECT_EQ(*CalendarDay("12/31/68") - *CalendarDay("01/01/69"), 36524);  // 68 is 2068, the window's end
    // Every day of the window comes back as its text.
    for (int32_t d = *CalendarDay("01/01/69"); d <= *CalendarDay("12/31/68"); ++d) {
        ASSERT_EQ(CalendarDay(CalendarDateText(d)), d) << CalendarDateText(d);
    }

    // Day numbers give the weekday.
    for (const auto& [date, weekday] : std::vector<std::pair<std::string, int>>{
             {"03/28/19", 3}, {"07/04/76", 6}, {"01/01/70", 3}, {"12/29/69", 0}, {"02/29/68", 2}}) {
        EXPECT_EQ(WeekdayOfDayNumber(*CalendarDay(date)), weekday) << date;
    }
}

// Dates of any year in full, as the files of other programs give them.
TEST(CalendarDate, CivilDatesOfAnyYear) {
    EXPECT_EQ(DayOfCivilDate({1970, 1, 1}), 0);
    EXPECT_EQ(DayOfCivilDate({2019, 4, 1}), CalendarDay("04/01/19"));
    EXPECT_EQ(*DayOfCivilDate({1961, 4, 11}) - *DayOfCivilDate({1961, 4, 10}), 1);
    EXPECT_EQ(CalendarDateText(*DayOfCivilDate({1961, 4, 10})), "04/10/61");  // out of the window, same text
    EXPECT_EQ(WeekdayOfDayNumber(*DayOfCivilDate({1961, 4, 10})), 0);        // a Monday
    EXPECT_TRUE(DayOfCivilDate({2000, 2, 29}));
    EXPECT_FALSE(DayOfCivilDate({1900, 2, 29}));  // a century year not divisible by 400
    EXPECT_FALSE(DayOfCivilDate({2019, 2, 29}));
    EXPECT_FALSE(DayOfCivilDate({2019, 4, 31}));
    EXPECT_FALSE(DayOfCivilDate({2019, 13, 1}));
    EXPECT_FALSE(DayOfCivilDate({2019, 0, 1}));
    for (int32_t d = *DayOfCivilDate({1876, 1, 1}); d <= *DayOfCivilDate({2100, 12, 31}); d += 17) {
        const CivilDate c = CivilDateOfDay(d);
        ASSERT_EQ(DayOfCivilDate(c), d) << c.year << "-" << c.month << "-" << c.day;
    }
}
