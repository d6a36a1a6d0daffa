// The season builder: a whole schedule made from a series list and a calendar.
//
// Every line's games are cut into series, and each series gets a first day on which it and the
// days after it are playable for both its teams; a table of each team's days keeps every move
// from making a team play twice on a date. The calendar's half-week blocks guide the placing and
// the moves without binding them. A search first places every series, then improves the season
// for as long as it is allowed, keeping the best one found. The same request, seed and amount of
// search give the same season (docs/season_builder.md says how).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "builder/league_file.h"
#include "formats/text.h"
#include "builder/season_calendar.h"
#include "formats/calendar_date.h"
#include "formats/parks.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"

namespace slatewick {

struct TeamFigures;  // report/season_analysis.h

inline constexpr int kDefaultMaxStreak = 20;
inline constexpr size_t kMostGamesOnADate = kGamesPerRecord;

struct BuildRequest {
    std::vector<SeriesEntry> lines;  // as a series file gives them, either layout
    std::string firstDate;           // mm/dd/yy
    std::string lastDate;
    std::vector<DayRange> daysOff;   // for the whole league
    uint64_t seed = 1;
    int maxStreak = kDefaultMaxStreak;  // most consecutive game days allowed to a team
    // Where each team plays at home. With a park for every team, travel and long hops are
    // counted (as report/travel.h defines them) and shortened; otherwise travel is not counted.
    ParksTable parks;
    // What the league cannot move (builder/build_wishes.h checks them before a search).
    LeagueWishes wishes;
    // Keep and rebuild: with keepUntil set (mm/dd/yy), every game of `kept` up to and including
    // that date stands exactly as it is, and the season is built after it. The kept games are
    // a schedule's games; those after keepUntil are not kept.
    std::vector<ScheduleGame> kept;
    std::string keepUntil;
};

// The seeds a build takes: the same range in the window and the command line.
inline constexpr uint64_t kMostSeed = 2147483647;
// The most moves a search may be held to: the same in a league file and the command line.
inline constexpr uint64_t kMostMoves = 1000000000000ull;

// What the search aims at beyond the rules that always hold. A season meeting every aim ends
// the search, unless travel is counted: then it goes on shortening travel.
// A team whose own series make the league's home stands and road trips too short for it.
struct TeamStandAims {
    std::string team;
    int standGames = 10;
    int standSeries = 3;
};

// How a team's games are to spread: the series against one opponent straight after another that
// its own series force (one opponent with more than half of them), and the most playable days in
// a row without a game (an even share of its idle days and a day more; before its first and after
// its last game too).
struct TeamSpreadAims {
    std::string team;
    int backToBack = 0;
    int idleDays = 0;
};

struct BuildAims {
    int streak = 17;       // consecutive game days
    int standGames = 10;   // games of a home stand or road trip, for a team not in `teams`
    int standSeries = 3;   // series of a home stand or road trip, for a team not in `teams`
    int singleSeries = 0;  // stands and trips of one series, league-wide: fewer than this
    std::vector<TeamStandAims> teams;  // the teams with longer aims of their own
    std::vector<TeamSpreadAims> spread;  // every team's
};

// The search's own measure of a season, kept as it goes.
struct SearchFigures {
    int longestStreak = 0;
    int longestStandGames = 0;  // home stand or road trip
    int longestStandSeries = 0;
    int singleSeries = 0;  // stands and trips of a single series, league-wide
    int semiRepeaters = 0;
    int repeaters = 0;  // consecutive series against one opponent at one park
    double travelKm = 0;      // the league's travel, when the parks are known
    double mostTravelKm = 0;  // of the team that travels most
    int longHops = 0;
    double cost = 0;
};

struct BuildProgress {
    uint64_t moves = 0;        // moves tried so far, all searches together
    double seconds = 0;        // time spent
    bool valid = false;        // a season keeping every rule has been found
    bool wishesKept = false;   // and it plays every team on the days everyone plays: one to write
    bool aimsMet = false;
    SearchFigures best;        // of the best season so far
    bool improved = false;     // the best season changed since the last report
    std::vector<ScheduleGame> games;  // that season, when improved and asked for
};

struct BuildLimits {
    double seconds = 60;        // 0: no time limit
    uint64_t moves = 0;         // per search; 0: no limit
    int searches = 1;           // seeds searched side by side, one thread each
    uint64_t movesPerRound = 200000;  // between progress reports and checks of the limits
    bool progressGames = false;  // progress reports carry the best season's games when it improves
};

// Moves of each search without a better season before the search counts as settled.
inline constexpr uint64_t kSettleMoves = 2000000;

struct BuildOutcome {
    bool valid = false;     // every rule holds (the games are a season)
    bool streakKept = false;  // no team plays more days in a row than allowed
    bool aimsMet = false;
    bool stopped = false;   // ended by the stop flag
    bool settled = false;   // ended as the best season had not improved for long (see Run)
    bool cutShort = false;  // a round was cut by the time limit: the moves cannot rebuild it exactly
    bool travel = false;    // travel was counted
    uint64_t moves = 0;
    uint64_t searchMoves = 0;  // of each search: BuildLimits::moves of this many rebuilds the season
    double seconds = 0;
    SearchFigures figures;
    std::vector<ScheduleGame> games;  // date order; team names without blank fill
};

class SeasonBuilder {
public:
    explicit SeasonBuilder(const BuildRequest& request);
    ~SeasonBuilder();
    SeasonBuilder(const SeasonBuilder&) = delete;
    SeasonBuilder& operator=(const SeasonBuilder&) = delete;

    // Why the request cannot be scheduled, in the league's terms; empty when it can be tried.
    const std::vector<std::string>& problems() const { return problems_; }
    // The problems are the league's wishes or its kept games (WishProblems), not the list or
    // the calendar: said under their own heading.
    bool wishesRefused() const { return wishesRefused_; }

    const BuildAims& aims() const { return aims_; }
    // Aims this league cannot reach, scaled or dropped, each said in a sentence; and whether
    // travel is counted or why not.
    const std::vector<std::string>& notes() const { return notes_; }
    bool countsTravel() const;
    size_t teams() const;
    size_t series() const;
    size_t blocks() const;
    size_t dates() const;  // playable dates

    // Searches until the aims are met (travel not counted), the best season has not improved
    // for as many moves as it took to find it and at least kSettleMoves (travel not counted),
    // the limits are reached or *stop turns true (checked often enough to answer within a few
    // milliseconds). A round ends early when the next would pass the time limit; the time limit
    // also cuts a round that runs past it. onProgress is called after every round from the
    // calling thread.
    BuildOutcome Run(const BuildLimits& limits, const std::atomic<bool>* stop = nullptr,
                     const std::function<void(const BuildProgress&)>& onProgress = {});

    struct Model;

private:
    void SetAims(const BuildRequest& request);
    void SetTravel(const ParksTable& parks);

    std::vector<std::string> problems_;
    bool wishesRefused_ = false;
    std::vector<std::string> notes_;
    BuildAims aims_;
    std::unique_ptr<Model> model_;
};

// The league's figures in one line of words: "17 game days in a row at most; home stands and road
// trips up to 10 games, 3 series; 99 of a single series; series of 2 to 4 games; no semi-repeaters"
// ("series of 3 games" when every series has 3).
std::string DescribeLeagueFigures(const TeamFigures& league);

// A line's games text as the series list holds it, 1 to 999 in digits only; 0 for any other text.
int SeriesLineGames(const std::string& text);

// Why line `number` (from 1) of a series list cannot be built from: a team name the rule
// refuses, a team playing itself, or games that are not 1 to 999. Empty when it will do. The
// builder and the command line's reader of the list both hold lines to it.
std::string BuildLineProblem(size_t number, const SeriesEntry& line);

// How a line of this many games is cut: one series when it has at most 4 games, otherwise as
// few series of 3 and 4 as the count allows, 2 where it must.
std::vector<int> CutIntoSeries(int games);

}  // namespace slatewick
