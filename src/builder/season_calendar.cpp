#include "builder/season_calendar.h"

#include <algorithm>

namespace slatewick {

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian), and back.
int DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int z, int* y, int* m, int* d) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp + (mp < 10 ? 3 : -9);
    *y = yoe + era * 400 + (*m <= 2);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<int> DayNumberOfDate(std::string_view date) {
    if (date.size() != 8 || date[2] != '/' || date[5] != '/') return std::nullopt;
    for (const size_t i : {0, 1, 3, 4, 6, 7}) {
        if (date[i] < '0' || date[i] > '9') return std::nullopt;
    }
    const int month = (date[0] - '0') * 10 + (date[1] - '0');
    const int day = (date[3] - '0') * 10 + (date[4] - '0');
    const int yy = (date[6] - '0') * 10 + (date[7] - '0');
    const int year = yy >= 69 ? 1900 + yy : 2000 + yy;
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return std::nullopt;
    return DaysFromCivil(year, month, day);
}

std::string DateOfDayNumber(int day) {
    int y = 0, m = 0, d = 0;
    CivilFromDays(day, &y, &m, &d);
    const int yy = ((y % 100) + 100) % 100;
    const char text[8] = {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), '/',
                          static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10), '/',
                          static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10)};
    return std::string(text, 8);
}

int WeekdayOfDayNumber(int day) {
    // 01/01/1970 was a Thursday.
    return ((day + 3) % 7 + 7) % 7;
}

std::optional<DayRange> ParseDayRange(std::string_view text, std::string* error) {
    text = Trim(text);
    const size_t dash = text.find('-');
    const std::string_view firstText = Trim(text.substr(0, dash));
    const std::string_view lastText = dash == std::string_view::npos ? firstText : Trim(text.substr(dash + 1));
    const auto first = DayNumberOfDate(firstText);
    const auto last = DayNumberOfDate(lastText);
    if (!first || !last) {
        const std::string_view bad = first ? lastText : firstText;
        *error = "\"" + std::string(bad) + "\" is not a date in mm/dd/yy";
        return std::nullopt;
    }
    if (*last < *first) {
        *error = "the days off " + std::string(text) + " end before they begin";
        return std::nullopt;
    }
    return DayRange{*first, *last};
}

std::optional<std::vector<DayRange>> ParseDaysOff(std::string_view text, std::string* error) {
    std::vector<DayRange> ranges;
    if (Trim(text).empty()) return ranges;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const auto range = ParseDayRange(text.substr(start, comma - start), error);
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
