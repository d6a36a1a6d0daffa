// Running a build and reading what came of it: one place for the command line and the window,
// so both search the same way, show the same figures and keep or refuse a season alike.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "builder/build_wishes.h"
#include "builder/season_builder.h"
#include "report/season_analysis.h"
#include "report/travel.h"

namespace slatewick {

// Between progress reports: about a tenth of a second of search. The season a seed gives depends
// on it, so every caller uses this one.
inline constexpr uint64_t kMovesPerRound = 100000;

// The limits of a build: two searches side by side (one for each core), reported every round.
// seconds 0: no time limit; moves 0: no bound on the moves of a search.
BuildLimits StandardLimits(double seconds, uint64_t moves = 0);

// What a progress report shows, worked out on the thread that searches.
struct BuildProgressView {
    uint64_t moves = 0;
    double seconds = 0;
    bool valid = false;        // a season keeping every rule, everyone playing when all are to, has been found
    bool aimsMet = false;
    std::string figures;       // the best season's league figures in words; empty when no season yet
};

// What a progress report shows: the best season's figures (in words) only when it is one the
// build would write, every rule kept and every team playing on the days everyone plays.
BuildProgressView ProgressView(const BuildProgress& p, const std::string& figures);

// A build's outcome read once for every caller.
struct BuildResult {
    // Keep: a season that keeps every rule the user set, to show and to write. Otherwise
    // nothing may be written and `refusal` says why.
    bool keep = false;
    std::string refusal;  // "No season keeping every rule was found in 1.2 s"
    bool aimsMet = false;
    bool stopped = false;
    bool rebuild = false;     // the same seed and --moves of searchMoves give this season again
    uint64_t moves = 0;
    uint64_t searchMoves = 0;
    double seconds = 0;
    std::vector<ScheduleGame> games;  // only when kept; the whole season, kept games first
    size_t gameCount = 0;             // its games, a double game two
    size_t dates = 0;                 // dates with games
    std::vector<TeamFigures> teams;   // the season analysis's figures of each team, when kept
    TeamFigures league;               // their total
    std::string figures;              // DescribeLeagueFigures(league)
    SeasonTravel travel;              // with the request's parks; empty without them
    std::string travelFigures;        // DescribeTravel(travel); empty when travel is not counted
    std::string verdict;              // "Every aim met", "Not every aim and wish met", ...
    std::vector<WishCheck> checks;    // each aim and wish, met or not, when kept
};

// The outcome of a builder made from `request`: with a keep date, the kept games go before the
// built ones. The aims are checked when given (SeasonBuilder::aims()).
BuildResult ReadBuildOutcome(BuildOutcome outcome, const BuildRequest& request, const BuildAims* aims = nullptr);

// Runs the builder and reads its outcome. onProgress is called after every round from the
// thread that searches, with the league figures of the best season when it changed.
BuildResult RunBuild(SeasonBuilder& builder, const BuildRequest& request, const BuildLimits& limits,
                     const std::atomic<bool>* stop,
                     const std::function<void(const BuildProgressView&)>& onProgress = {});

// The league's travel in words: "travel 1,650,321 km (1,025,482 mi), most 70,210 km (SEA), 14 long
// hops"; empty when the league's travel is not counted.
std::string DescribeTravel(const SeasonTravel& travel);

// "12.3 s"
std::string SecondsText(double seconds);
// "1,234,567"
std::string GroupedNumber(uint64_t n);

}  // namespace slatewick
