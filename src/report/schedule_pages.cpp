/*
 * Lays out two printable documents from schedule rows: one team's pocket schedule as month
 * calendars on a single page, and the whole season listed by date over as many pages as it takes.
 * Both only add texts, lines and boxes at computed positions to a PageDocument; nothing is drawn
 * or written here. Names are stripped of trailing blanks first, and a row counts as many games as
 * GamesOfRow says. A pocket page does not check that its months fit, so a caller asks
 * PocketScheduleProblem first, and ScheduleTeams gives the names to choose from.
 */
#include "report/schedule_pages.h"

#include <algorithm>
#include <map>
#include <optional>

#include "formats/calendar_date.h"
#include "formats/team_name.h"
#include "formats/text.h"
#include "report/season_analysis.h"

namespace slatewick {

namespace {

constexpr double kMargin = 36;
constexpr const char* kMonthNames[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                         "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
constexpr const char* kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};

// The day number's own week starts at Monday as 0, so Sunday's 6 becomes (6 + 1) % 7 = 0 and
// Monday's 0 becomes 1. The result indexes kWeekdayNames and is also the count of empty cells
// before a month's first day.
int Weekday(int32_t dayNumber) { return (WeekdayOfDayNumber(dayNumber) + 1) % 7; }  // 0 for Sunday

std::string Name(const FieldText& team) { return std::string(TrimTrailingBlanks(team.view())); }

// The page's foot: a rule, the file name at the left and the page's number at the right.
void AddFoot(Page* page, const PageDocument& document, std::string_view fileName, size_t number, size_t count) {
    // The foot sits inside the bottom margin: its text stands 14 below the margin's edge and its
    // rule 3 below it, so page content that ends at the margin stays clear of both.
    const double y = document.height - kMargin + 14;
    page->lines.push_back({kMargin, y - 11, document.width - kMargin, y - 11, 0.5, 0.4});
    AddText(page, kMargin, y, std::string(fileName), 8);
    AddText(page, document.width - kMargin, y,
            "Page " + std::to_string(number) + " of " + std::to_string(count), 8, false, TextAlign::Right);
}

// One opponent of a day: the games against it, at home or away.
struct Meeting {
    std::string opponent;
    // Seen from the team whose schedule is printed, not from the opponent.
    bool home = false;
    size_t games = 0;
};

// Two games away against Reds give "@Reds x2", one game at home gives "Reds"; a count of one is
// left unsaid.
std::string MeetingText(const Meeting& m) {
    return (m.home ? "" : "@") + m.opponent + (m.games > 1 ? " x" + std::to_string(m.games) : "");
}

}  // namespace

// Collects the names of both sides of the rows, leaves out blank ones and returns each spelling
// once. Spellings that differ only in letter case stay as separate entries, next to each other.
std::vector<std::string> ScheduleTeams(const std::vector<ScheduleGame>& rows) {
    std::vector<std::string> teams;
    for (const ScheduleGame& row : rows) {
        for (const FieldText* team : {&row.visitor, &row.home}) {
            std::string name = Name(*team);
            if (!name.empty()) teams.push_back(std::move(name));
        }
    }
    // Names equal but for letter case are ordered by their exact text. Without that second test
    // Reds, REDS, Reds could stay in that order, and unique, which only drops neighbors, would
    // keep Reds twice.
    std::sort(teams.begin(), teams.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareIgnoreCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    teams.erase(std::unique(teams.begin(), teams.end()), teams.end());
    return teams;
}

// Returns the message that tells why the team's season is too long for a pocket page, or an empty
// string when it fits. Rows whose date is no calendar day are passed over, and a team with no
// other rows gets the empty string too. The rows need not be in date order.
std::string PocketScheduleProblem(const std::vector<ScheduleGame>& rows, std::string_view team) {
    const std::string teamName(TrimTrailingBlanks(team));
    std::optional<int32_t> first, last;
    for (const ScheduleGame& row : rows) {
        if (!SameTeam(row.home, teamName) && !SameTeam(row.visitor, teamName)) continue;
        const auto day = CalendarDay(row.date);
        if (!day) continue;
        if (!first || *day < *first) first = day;
        if (!last || *day > *last) last = day;
    }
    if (!first) return {};
    const CivilDate a = CivilDateOfDay(*first), b = CivilDateOfDay(*last);
    // Both end months count, whatever the days: October 2023 to April 2024 is 12 + (4 - 10) + 1 =
    // 7 months.
    const int months = (b.year - a.year) * 12 + (b.month - a.month) + 1;
    if (months <= kMostPocketMonths) return {};
    return teamName + "'s games run from " + CalendarDateText(*first) + " to " + CalendarDateText(*last) + ", over " +
           std::to_string(months) + " months; a pocket schedule's page holds at most " +
           std::to_string(kMostPocketMonths) + " months of calendars";
}

PageDocument PocketSchedulePages(const std::vector<ScheduleGame>& rows, std::string_view team,
                                 std::string_view fileName) {
    PageDocument doc;
    const std::string teamName(TrimTrailingBlanks(team));
    doc.title = teamName + " schedule";
    // The reference stays good to the end because no second page is added to the document, which
    // could move the first.
    Page& page = doc.pages.emplace_back();

    // The team's games by day; the games on dates that are no day of the calendar aside.
    std::map<int32_t, std::vector<Meeting>> days;
    std::vector<std::string> offCalendar;
    size_t games = 0, homeGames = 0;
    for (const ScheduleGame& row : rows) {
        // The home side is tested first, so a row that names the team on both sides counts as a
        // home game.
        const bool home = SameTeam(row.home, teamName);
        if (!home && !SameTeam(row.visitor, teamName)) continue;
        Meeting meeting{Name(home ? row.visitor : row.home), home, GamesOfRow(row)};
        // Counted before the date is looked at, so the totals include games that stand on no
        // calendar day and appear only in the line at the foot.
        games += meeting.games;
        homeGames += home ? meeting.games : 0;
        const auto day = CalendarDay(row.date);
        if (!day) {
            offCalendar.push_back(row.date.str() + " " + MeetingText(meeting));
            continue;
        }
        // Rows of one day against the same opponent on the same side are joined: two single games
        // at home become one meeting with "x2". A home and an away game against one opponent stay
        // two meetings.
        std::vector<Meeting>& meetings = days[*day];
        const auto same = std::find_if(meetings.begin(), meetings.end(), [&](const Meeting& m) {
            return m.opponent == meeting.opponent && m.home == meeting.home;
        });
        if (same != meetings.end()) same->games += meeting.games;
        else meetings.push_back(meeting);
    }

    AddText(&page, kMargin, kMargin + 18, teamName, 22, true);
    std::string subtitle = std::string(fileName);
    // With games but no calendar day among them there is no range to give, and the subtitle stays
    // the bare file name.
    if (!days.empty()) {
        subtitle += ": " + std::to_string(games) + " games from " + CalendarDateText(days.begin()->first) + " to " +
                    CalendarDateText(days.rbegin()->first);
    } else if (games == 0) {
        subtitle += ": no games";
    }
    AddText(&page, doc.width - kMargin, kMargin + 18, subtitle, 10, false, TextAlign::Right);
    page.lines.push_back({kMargin, kMargin + 26, doc.width - kMargin, kMargin + 26, 1.5, 0});

    // The months from the first game to the last, two across (three for a long season).
    std::vector<std::pair<int, int>> months;  // year, month
    if (!days.empty()) {
        const CivilDate first = CivilDateOfDay(days.begin()->first), last = CivilDateOfDay(days.rbegin()->first);
        // Steps through every month of the range, those without games as well: November 2023 to
        // February 2024 gives four blocks.
        for (int y = first.year, m = first.month; y < last.year || (y == last.year && m <= last.month);) {
            months.emplace_back(y, m);
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    const size_t across = months.size() > 8 ? 3 : 2;
    // Rounded up: 7 months two across take (7 + 1) / 2 = 4 rows, 9 months three across take (9 +
    // 2) / 3 = 3. The least value of 1 keeps the block height's divisor from being zero when there
    // are no months.
    const size_t down = std::max<size_t>(1, (months.size() + across - 1) / across);
    const double gap = 18;
    const double top = kMargin + 40;
    const double footHeight = 64 + 10.0 * (offCalendar.empty() ? 0 : 1);
    const double blockWidth = (doc.width - 2 * kMargin - gap * (across - 1)) / across;
    // The rows share the height between heading and foot, but a block is never taller than 170, so
    // a short season is not stretched over the page.
    const double blockHeight = std::min(170.0, (doc.height - kMargin - footHeight - top) / down);
    const double cellWidth = blockWidth / 7;
    // Six week rows always fit a month: 31 days starting on a Saturday need 6 + 31 = 37 cells,
    // more than five rows hold. Of the 30 set aside, 24 are for the month's name and weekday line
    // and 6 part the block from the next. At a height of 170 a cell is about 23.3 high.
    const double cellHeight = (blockHeight - 30) / 6;
    const double textSize = std::min(7.5, cellHeight / 2.6);
    for (size_t i = 0; i < months.size(); ++i) {
        const auto [year, month] = months[i];
        const double x0 = kMargin + (i % across) * (blockWidth + gap);
        const double y0 = top + (i / across) * blockHeight;
        AddText(&page, x0 + blockWidth / 2, y0 + 10,
                std::string(kMonthNames[month - 1]) + " " + std::to_string(year), 10, true, TextAlign::Center);
        for (int w = 0; w < 7; ++w) {
            AddText(&page, x0 + (w + 0.5) * cellWidth, y0 + 20, std::string(kWeekdayNames[w]).substr(0, 3), 6.5,
                    false, TextAlign::Center);
        }
        const int32_t firstDay = *DayOfCivilDate({year, month, 1});
        const int lead = Weekday(firstDay);
        // For December this is month 12 % 12 + 1 = 1 of the next year. The difference of the two
        // day numbers gives the month's length, leap years included.
        const int32_t nextFirst = *DayOfCivilDate({month == 12 ? year + 1 : year, month % 12 + 1, 1});
        const int length = nextFirst - firstDay;
        for (int d = 0; d < length; ++d) {
            // Cells are numbered from the Sunday of the first week: in a month that starts on a
            // Wednesday (lead 3) the 12th has d = 11 and slot 14, so column 0 of the third row.
            const int slot = lead + d;
            const double cx = x0 + (slot % 7) * cellWidth;
            const double cy = y0 + 24 + (slot / 7) * cellHeight;
            const auto found = days.find(firstDay + d);
            // One home meeting is enough to gray the cell, while bold is set for each meeting, so
            // a day with both kinds shows its away game in plain type on gray.
            const bool home = found != days.end() &&
                              std::any_of(found->second.begin(), found->second.end(), [](const Meeting& m) { return m.home; });
            page.boxes.push_back({cx, cy, cellWidth, cellHeight, home ? 0.82 : -1, 0.4});
            AddText(&page, cx + 1.5, cy + 5.5, std::to_string(d + 1), 5);
            if (found == days.end()) continue;
            const std::vector<Meeting>& meetings = found->second;
            // The meetings share the height under the day number evenly. In a cell 23.3 high, two
            // get about 8.7 each and three about 5.8, which limits the type size to about 6.2.
            const double lineHeight = (cellHeight - 6) / static_cast<double>(std::max<size_t>(meetings.size(), 1));
            for (size_t k = 0; k < meetings.size(); ++k) {
                const std::string text = MeetingText(meetings[k]);
                const double size = std::min(
                    FittingSize(text, textSize, 3.5, cellWidth - 3, meetings[k].home), lineHeight * 0.9 + 1);
                AddText(&page, cx + cellWidth / 2, cy + 6 + lineHeight * (k + 0.5) + size * 0.35, text, size,
                        meetings[k].home, TextAlign::Center);
            }
        }
    }

    // The team's figures at the foot, as the season report counts them.
    double y = doc.height - kMargin - footHeight + 14;
    page.lines.push_back({kMargin, y - 11, doc.width - kMargin, y - 11, 1.5, 0});
    // The analysis runs over all rows, and the team is then looked up in it; a negative index
    // means it has no such team. The game counts printed below are still the ones added up above,
    // and only the day, series and trip figures come from the analysis.
    const SeasonAnalysis analysis = AnalyzeSeason(rows, {nullptr, {}, nullptr, false, true});
    const long index = analysis.TeamIndex(teamName);
    if (index >= 0) {
        const TeamFigures& f = analysis.teams[static_cast<size_t>(index)];
        AddText(&page, kMargin, y,
                std::to_string(games) + " games: " + std::to_string(homeGames) + " at home, " +
                    std::to_string(games - homeGames) + " away.",
                10, true);
        y += 13;
        // The guard covers the reading of both dates: without a first date neither line is
        // printed, and y stays where it was for what follows.
        if (f.first) {
            AddText(&page, kMargin, y,
                    "First game " + CalendarDateText(*f.first) + ", last " + CalendarDateText(*f.last) + ".  " +
                        std::to_string(f.offDays) + " days off.  " + std::to_string(f.doubleheaderDates) +
                        " days with two games.  " + std::to_string(f.series) + " series.",
                    9);
            y += 12;
            AddText(&page, kMargin, y,
                    "Longest home stand " + std::to_string(f.longestHomeStand) + " games, longest road trip " +
                        std::to_string(f.longestRoadTrip) + " games.  " + std::to_string(f.homeStands) +
                        " home stands, " + std::to_string(f.roadTrips) + " road trips.",
                    9);
            y += 12;
        }
    } else {
        AddText(&page, kMargin, y, "No games of " + teamName + " in this schedule.", 10, true);
        y += 13;
    }
    if (!offCalendar.empty()) {
        std::string text = "Not on the calendar:";
        for (const std::string& s : offCalendar) text += "  " + s;
        AddText(&page, kMargin, y, text, FittingSize(text, 8, 4, doc.width - 2 * kMargin, false));
        y += 10;
    }
    AddText(&page, kMargin, y + 2, "Bold on gray: at home.   @: away.   x2: two games that day.", 8);
    AddFoot(&page, doc, fileName, 1, 1);
    return doc;
}

// Prints the rows in the order given, under one heading for each run of neighboring rows with the
// same date text. Nothing is sorted, so a date that comes up again after another one gets a second
// heading. y is the next free height on the last page and carries over from date to date.
PageDocument SeasonByDatePages(const std::vector<ScheduleGame>& rows, std::string_view fileName) {
    PageDocument doc;
    doc.title = std::string(fileName) + " by date";
    constexpr size_t kColumns = 3;
    constexpr double kHeading = 17, kRow = 12, kGap = 8;
    const double top = kMargin + 34, bottom = doc.height - kMargin - 14;
    const double columnWidth = (doc.width - 2 * kMargin) / kColumns;

    std::vector<Page> pages(1);
    double y = top;
    bool pageHasDate = false;
    for (size_t start = 0; start < rows.size();) {
        size_t end = start;
        while (end < rows.size() && rows[end].date == rows[start].date) ++end;
        std::string heading = rows[start].date.str();
        if (const auto day = CalendarDay(rows[start].date)) heading = std::string(kWeekdayNames[Weekday(*day)]) + " " + heading;
        // The total of the whole date, with a double game as two. A repeated heading shows this
        // same total, not the number of games on its own page.
        size_t games = 0;
        for (size_t i = start; i < end; ++i) games += GamesOfRow(rows[i]);

        // A date goes whole to the next page when the rest of this one cannot hold it; only a
        // date too long for a page of its own runs on, its heading repeated.
        size_t next = start;
        bool continued = false;
        while (next < end) {
            const size_t left = end - next;
            // With 100 left above the bottom, (100 - 17) / 12 = 6.9 gives 6 rows. After a full
            // page y can lie below the bottom, and the negative room must become 0 before the cast
            // to an unsigned type.
            const size_t fitRows = static_cast<size_t>(std::max(0.0, (bottom - y - kHeading) / kRow));
            const size_t needRows = (left + kColumns - 1) / kColumns;
            // A new page is begun only when this one already holds a date. On a fresh page the
            // test fails and the date is split instead; otherwise a date longer than a page would
            // add empty pages without end.
            if (needRows > fitRows && pageHasDate) {
                pages.emplace_back();
                y = top;
                pageHasDate = false;
                continue;
            }
            // At least one row is taken, so that next moves on and the loop ends.
            const size_t takeRows = std::min(needRows, std::max<size_t>(fitRows, 1));
            const size_t take = std::min(left, takeRows * kColumns);
            // Fetched again on every pass, since adding a page may move the earlier ones in
            // memory.
            Page& page = pages.back();
            AddText(&page, kMargin, y + 11, heading + (continued ? " (continued)" : ""), 11, true);
            AddText(&page, doc.width - kMargin, y + 11, std::to_string(games) + (games == 1 ? " game" : " games"), 8,
                    false, TextAlign::Right);
            page.lines.push_back({kMargin, y + kHeading - 3, doc.width - kMargin, y + kHeading - 3, 0.5, 0.5});
            // Games run down the columns, as a reader's eye goes.
            for (size_t k = 0; k < take; ++k) {
                const ScheduleGame& row = rows[next + k];
                // k / takeRows is the column and k % takeRows the row. Seven games take 3 rows and
                // fill the columns with 3, 3 and 1, so the fourth game heads the second column. As
                // take is at most takeRows * kColumns, the column stays below kColumns.
                const double x = kMargin + static_cast<double>(k / takeRows) * columnWidth + 6;
                const double rowY = y + kHeading + kRow * static_cast<double>(k % takeRows) + 8;
                const size_t n = GamesOfRow(row);
                const std::string text =
                    Name(row.visitor) + " at " + Name(row.home) + (n > 1 ? "  (" + std::to_string(n) + " games)" : "");
                AddText(&page, x, rowY, text, FittingSize(text, 9.5, 5, columnWidth - 10, false));
            }
            y += kHeading + kRow * static_cast<double>(takeRows) + kGap;
            pageHasDate = true;
            next += take;
            continued = true;
        }
        start = end;
    }
    if (rows.empty()) AddText(&pages.back(), kMargin, top + 11, "No games.", 11, true);

    // Headings and feet wait until all dates are placed, because "Page 1 of 5" needs the final
    // number of pages.
    for (size_t i = 0; i < pages.size(); ++i) {
        Page& page = pages[i];
        AddText(&page, kMargin, kMargin + 14, std::string(fileName), 16, true);
        AddText(&page, doc.width - kMargin, kMargin + 14, "The season by date", 10, false, TextAlign::Right);
        page.lines.push_back({kMargin, kMargin + 22, doc.width - kMargin, kMargin + 22, 1.5, 0});
        AddFoot(&page, doc, fileName, i + 1, pages.size());
    }
    doc.pages = std::move(pages);
    return doc;
}

}  // namespace slatewick
