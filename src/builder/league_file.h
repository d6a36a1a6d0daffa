// A league file: everything a build is made from, kept in TOML so that a build can be repeated and
// edited by hand. The series and parks files are named as written, relative to the league file's
// folder; a setting the file leaves out is left to the caller (the command line, the window, or
// the builder's default).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/season_calendar.h"

namespace slatewick {

// A team and dates: a park closed (no home games) or a team away (no games at all).
struct TeamDates {
    std::string team;
    std::vector<DayRange> dates;
};

// VISITOR at HOME, `games` games, the first of them on `date`.
struct FixedSeries {
    std::string visitor;
    std::string home;
    int games = 0;
    int32_t date = 0;
};

struct LeagueWishes {
    std::vector<TeamDates> parkClosed;
    std::vector<TeamDates> teamAway;
    std::vector<FixedSeries> fixedSeries;
    std::vector<DayRange> everyonePlays;
    int weekendBalance = 2;  // most difference of home and away games on Fridays to Sundays
    int doubleheaders = 0;   // most a team
};

struct League {
    std::string series;  // the series file; empty: not given
    std::optional<int32_t> firstDate, lastDate;
    std::vector<DayRange> daysOff;
    std::optional<uint64_t> seed;
    std::optional<int> maxStreak;       // most days in a row
    std::optional<double> timeLimit;    // seconds
    std::optional<uint64_t> moves;      // most moves of a search
    std::string parks;  // the parks file; empty: not given
    LeagueWishes wishes;
};

// Dates as a league file and --off write them: "07/08/19-07/11/19, 08/01/19".
std::string DatesText(const std::vector<DayRange>& ranges);

// What each wish's dates are called when a range of them is refused (ParseDaysOff's `what`).
std::string ParkClosedDates(std::string_view team);  // "the dates TBA's park is closed"
std::string TeamAwayDates(std::string_view team);    // "the dates MIA is away"
inline constexpr std::string_view kEveryonePlaysDates = "the dates everyone plays";

// A file a league file names (its series or parks file), as a path to open: relative to the
// league file's folder, and never anything but a file's name ("-" is a file called "-" there,
// not standard input). Refused, with *error, when empty or when it holds a zero byte.
std::optional<std::string> LeaguePath(const std::string& leagueFile, const std::string& named, std::string* error);

// A path as a league file at leagueFile names it: relative to its folder where it can be.
std::string PathInLeague(const std::string& leagueFile, const std::string& path);

bool operator==(const League& a, const League& b);
inline bool operator!=(const League& a, const League& b) { return !(a == b); }

// Reads a league file's text. On failure returns nothing and *error says where and why:
// "12:5: unknown key \"sed\"" (line and column, counted from 1).
std::optional<League> ReadLeagueText(std::string_view text, std::string* error);

// What in the league a league file cannot hold (a name that is not UTF-8 text), or empty.
std::string LeagueTextProblem(const League& league);

// The league as a league file's text; ReadLeagueText gives the same league back when
// LeagueTextProblem finds nothing.
std::string LeagueText(const League& league);

// The same with a file; errors begin with the path ("league.toml:12:5: ..."). Only a regular file
// of at most 16 MiB is read. A write that fails, or a league LeagueTextProblem refuses, leaves the
// earlier file as it was.
std::optional<League> ReadLeagueFile(const std::string& path, std::string* error);
bool WriteLeagueFile(const std::string& path, const League& league, std::string* error);

}  // namespace slatewick
