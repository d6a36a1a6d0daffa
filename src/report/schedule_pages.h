// A schedule as printed pages: a team's pocket schedule (one page of month calendars) and the
// whole season by date. Laid out here without a toolkit; the windows paint the pages and the
// command line writes them as PDF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/page_document.h"
#include "formats/schedule_file.h"

namespace slatewick {

// The teams of the rows without their blank fill, each once, sorted with letter case ignored.
std::vector<std::string> ScheduleTeams(const std::vector<ScheduleGame>& rows);

// One page for the team: a calendar for each month from its first game to its last, each game
// day naming the opponent ("BEARS" at home, in bold on gray; "@BEARS" away), days off blank,
// the team's figures at the foot. fileName names the schedule in the page's head. The team is
// found as SameTeam finds it; a team without games gets a page that says so.
PageDocument PocketSchedulePages(const std::vector<ScheduleGame>& rows, std::string_view team,
                                 std::string_view fileName);

// The most months of calendars a pocket schedule's one page holds readably: two years.
inline constexpr int kMostPocketMonths = 24;

// Why the team's pocket schedule cannot be printed, or empty: its games run over more months
// than the page holds ("LIONS's games run from 01/01/70 to 12/31/68, over 1188 months; ...").
std::string PocketScheduleProblem(const std::vector<ScheduleGame>& rows, std::string_view team);

// Every date in list order (one run of rows with one date each), headed by its weekday and
// mm/dd/yy, with its games; a date is never split over two pages unless it alone overfills one.
// Each page's foot carries the file name and "Page n of m".
PageDocument SeasonByDatePages(const std::vector<ScheduleGame>& rows, std::string_view fileName);

}  // namespace slatewick
