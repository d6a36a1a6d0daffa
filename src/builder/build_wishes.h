// The league's wishes around a build: what is checked before any search, the part of a season
// left to build when the first part is kept, and whether a built season keeps each wish and aim.
// Every sentence names the wish as the league gave it: "TBA's park closed on 05/06/19-05/09/19",
// "MIA away on 06/03/19", "BOS at NYA, 3 games from 09/20/19", "everyone plays on 03/28/19".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/league_file.h"
#include "builder/season_builder.h"
#include "formats/schedule_file.h"

namespace slatewick {

// Each wish in the league's words, as above; the aims as "weekend balance 2" and
// "at most 1 doubleheader a team".
std::string DescribeParkClosed(const TeamDates& wish);
std::string DescribeTeamAway(const TeamDates& wish);
std::string DescribeFixedSeries(const FixedSeries& wish);
std::string DescribeEveryonePlays(const std::vector<DayRange>& dates);

// Wishes as they are typed on the command line and in the builder window; on failure *error
// says why, in words that name the wish's part ("the team ...", "the games ...").
// TEAM and DATES (a date or a range, comma-separated, as --off takes them).
std::optional<TeamDates> ReadTeamDates(std::string_view team, std::string_view dates, bool parkClosed,
                                       std::string* error);
// VISITOR@HOME, a number of games and the first date.
std::optional<FixedSeries> ReadFixedSeries(std::string_view pairing, std::string_view games, std::string_view date,
                                           std::string* error);
// The same as one text: "TEAM:DATES" and "VISITOR@HOME:GAMES:DATE".
std::optional<TeamDates> ReadTeamDatesText(std::string_view text, bool parkClosed, std::string* error);
std::optional<FixedSeries> ReadFixedSeriesText(std::string_view text, std::string* error);

// A schedule to keep: its rows as they stand, a double game one row with its mark, so that the
// kept games are written back byte for byte. False with *error ("path: reason") when it cannot
// be read.
bool ReadKeptSchedule(const std::string& path, std::vector<ScheduleGame>* rows, std::string* error);

// The games of a schedule up to and including `until`, in the schedule's order.
std::vector<ScheduleGame> GamesUpTo(const std::vector<ScheduleGame>& games, int32_t until);

// Why the request's wishes or its kept schedule cannot be kept, one sentence each, naming the
// team, the dates and the wishes that collide; empty when a search may begin. Says nothing of a
// calendar or a series list the builder refuses on its own (a bad date, a bad line).
std::vector<std::string> WishProblems(const BuildRequest& request);

// The part of the season left to build when request.keepUntil is set: every line less the
// games the kept schedule has of its visitor at its home (up to and including keepUntil; a line
// left with none is dropped), the calendar from the day after keepUntil, and the days off and
// wishes of those dates. The rest holds the kept games, all before its first date, so that
// streaks, stands and trips can be counted across the seam; its keepUntil is empty. Without a
// keep date the request is returned as it is. Asks WishProblems first: a request it refuses
// gives no sensible rest.
BuildRequest RestOfSeason(const BuildRequest& request);

// A wish or aim and whether a season keeps it.
struct WishCheck {
    std::string wish;    // "everyone plays on 03/28/19", "at most 17 game days in a row"
    bool met = false;
    std::string detail;  // when not met, where: "MIA does not play on 03/28/19"
};

// Each aim (when `aims` is given) and each wish of the request, checked on a whole season (the
// kept games with the rest). The aims are the figures the search aims at, read from the season
// as the season report reads them, each team held to its own stand aims where it has them. With
// a keep date they are the aims of the part built after it, and count what they cover: the runs
// of game days, stands and trips that go on from each team's last kept game or come later (the
// wish's text says so). The wishes are checked on the whole season.
std::vector<WishCheck> CheckSeason(const std::vector<ScheduleGame>& season, const BuildRequest& request,
                                   const BuildAims* aims);

}  // namespace slatewick
