/*
 * Turns mm/dd/yy text and year-month-day values into day numbers counted from 01/01/1970, and
 * back. CalendarDay and DayOfCivilDate check their input first, because DaysFromCivil takes any
 * month and day as given. CivilDateOfDay undoes that count, and CalendarDateText writes its result
 * with two year digits, so text reads back as the same day only within the century window.
 */
#include "formats/calendar_date.h"

namespace slatewick {

namespace {

// Days from 01/01/1970 to a day of the proleptic Gregorian calendar.
int32_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March here, which puts a leap day at the very end of the year.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Days since March 1: May 1 gives (153 * 2 + 2) / 5 = 61, March's 31 and April's 30.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int kFirstYear = kCenturyWindowFirstYear;  // 69 is 1969, 68 is 2068

}  // namespace

std::optional<int32_t> CalendarDay(std::string_view date) {
    if (date.size() != 8 || date[2] != '/' || date[5] != '/') return std::nullopt;
    for (const size_t i : {0, 1, 3, 4, 6, 7}) {
        if (date[i] < '0' || date[i] > '9') return std::nullopt;
    }
    const int month = (date[0] - '0') * 10 + (date[1] - '0');
    const int day = (date[3] - '0') * 10 + (date[4] - '0');
    const int yy = (date[6] - '0') * 10 + (date[7] - '0');
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::nullopt;
    // Dividing by 4 is enough: the window's one century year, 2000, is a leap year.
    if (month == 2 && day == 29 && yy % 4 != 0) return std::nullopt;
    const int year = yy >= kFirstYear % 100 ? 1900 + yy : 2000 + yy;
    return DaysFromCivil(year, month, day);
}

bool IsCalendarDate(std::string_view date) { return CalendarDay(date).has_value(); }

std::optional<int32_t> DayOfCivilDate(const CivilDate& date) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    if (date.day > kDays[date.month - 1] + (date.month == 2 && leap)) return std::nullopt;
    return DaysFromCivil(date.year, date.month, date.day);
}

CivilDate CivilDateOfDay(int32_t day) {
    // The inverse of DaysFromCivil.
    const int z = day + 719468;
    // Division truncates toward zero, so negative days are lowered first: -1 must land in era -1,
    // not 0.
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Leap days are taken out before dividing by 365; the era's last day, 146096, becomes 145999
    // and stays in year 399.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2), m, d};
}

std::string CalendarDateText(int32_t day) {
    const auto [y, m, d] = CivilDateOfDay(day);
    const int yy = ((y % 100) + 100) % 100;
    std::string text = "00/00/00";
    text[0] = static_cast<char>('0' + m / 10);
    text[1] = static_cast<char>('0' + m % 10);
    text[3] = static_cast<char>('0' + d / 10);
    text[4] = static_cast<char>('0' + d % 10);
    text[6] = static_cast<char>('0' + yy / 10);
    text[7] = static_cast<char>('0' + yy % 10);
    return text;
}

// Monday is 0 and Sunday 6; the second % 7 keeps days before 1970 in range, so -4 gives 6.
int WeekdayOfDayNumber(int day) {
    // 01/01/1970 was a Thursday.
    return ((day + 3) % 7 + 7) % 7;
}

std::string NotADate(std::string_view text) { return "\"" + std::string(text) + "\" is not a date in mm/dd/yy"; }

std::string NotARealDate(std::string_view text) {
    return "\"" + std::string(text) + "\" is not a real date in mm/dd/yy";
}

}  // namespace slatewick
