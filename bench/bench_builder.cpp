// Season builder on the 2019 major league input (its published schedule made into a series list
// by the converter): time to the first valid season, time to a season no worse than the
// published one, time to meet every aim; a 10-team 60-game league; how fast a stop is answered.
//
// Usage: bench_builder [SECONDS] [SEEDS]   (default 120 s, 2 seeds side by side)
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "builder/season_builder.h"
#include "report/season_analysis.h"
#include "convert/series_grouping.h"
#include "formats/files.h"
#include "formats/parks.h"
#include "formats/retrosheet.h"

using namespace slatewick;

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

BuildRequest Request2019() {
    std::string text, error;
    if (!ReadWholeFile(SLATEWICK_RETROSHEET_DIR "/2019SKED.TXT", &text, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(2);
    }
    RetrosheetImport season;
    if (!ImportRetrosheetText(text, {}, &season, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(2);
    }
    BuildRequest r;
    r.lines = ParseSeriesText(SeriesTextFromSchedule(BuildScheduleBytes(season.rows)));
    r.firstDate = "03/28/19";
    r.lastDate = "09/29/19";
    r.daysOff = {{*CalendarDay("07/08/19"), *CalendarDay("07/11/19")}};
    return r;
}

// Ten teams, each meeting every other 3 times at home and 3 or 4 times away: 60 games each in
// about 15 weeks.
BuildRequest SmallLeague() {
    BuildRequest r;
    const char* names[] = {"ACES", "BEARS", "COMETS", "DUKES", "EAGLES", "FOXES", "GIANTS", "HAWKS", "IBIS", "JAYS"};
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            if (i == j) continue;
            // 9 opponents, 60 games: 3 at each park, plus 6 more spread as a 4th game.
            const int extra = ((i + j) % 3 == 0 && i < j) ? 1 : 0;
            SeriesEntry e;
            e.visitor = names[i];
            e.home = names[j];
            e.games = std::to_string(3 + extra);
            r.lines.push_back(e);
        }
    }
    r.firstDate = "05/01/20";
    r.lastDate = "08/15/20";
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const double limit = argc > 1 ? std::atof(argv[1]) : 120;
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 2;

    {
        // Moves per second of one search on 2019, travel counted (the sample parks) and not. The
        // bound takes the search with travel past the pattern's aims into the stage that holds
        // them (7 to 13 million moves on the first five seeds); without travel it ends once every aim is met.
        std::string error;
        const ParksRead parks = ReadParksFile(SLATEWICK_PARKS_FILE, &error);
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        double rate[2] = {0, 0}, cpuRate[2] = {0, 0};
        for (const bool travel : {false, true}) {
            BuildRequest request = Request2019();
            if (travel) request.parks = parks.table;
            SeasonBuilder builder(request);
            BuildLimits limits;
            limits.seconds = 0;
            limits.moves = 24000000;
            limits.movesPerRound = 500000;
            const std::clock_t cpuFrom = std::clock();
            const BuildOutcome out = builder.Run(limits);
            const double cpu = static_cast<double>(std::clock() - cpuFrom) / CLOCKS_PER_SEC;
            rate[travel] = static_cast<double>(out.moves) / out.seconds;
            cpuRate[travel] = static_cast<double>(out.moves) / cpu;
            std::printf("2019, %s: %.0f moves/s (%llu moves in %.2f s), %.0f moves per CPU second\n",
                        travel ? "travel counted" : "no travel", rate[travel], static_cast<unsigned long long>(out.moves),
                        out.seconds, cpuRate[travel]);
        }
        // On a shared machine the CPU time tells more than the clock: the search is one thread.
        std::printf("moves/s with travel / without: %.2f (per CPU second: %.2f)\n", rate[1] / rate[0], cpuRate[1] / cpuRate[0]);
    }

    {
        SeasonBuilder builder(Request2019());
        for (const auto& p : builder.problems()) std::printf("problem: %s\n", p.c_str());
        std::printf("2019: %zu teams, %zu series, %zu blocks, %zu dates; aim: fewer than %d single-series stands\n",
                    builder.teams(), builder.series(), builder.blocks(), builder.dates(), builder.aims().singleSeries);
        double firstValid = -1, noWorse = -1;
        BuildLimits limits;
        limits.seconds = limit;
        limits.searches = seeds;
        limits.movesPerRound = 100000;
        const BuildOutcome out = builder.Run(limits, nullptr, [&](const BuildProgress& p) {
            if (p.valid && firstValid < 0) firstValid = p.seconds;
            const SearchFigures& f = p.best;
            if (p.valid && noWorse < 0 && f.longestStreak <= 20 && f.longestStandGames <= 11 && f.longestStandSeries <= 3 &&
                f.semiRepeaters == 0 && f.repeaters == 0 && f.singleSeries <= 106) {
                noWorse = p.seconds;
            }
            static double lastShown = 0;
            if (p.seconds - lastShown >= 2) {
                lastShown = p.seconds;
                std::printf("  %6.1f s %10llu moves: streak %d, stand %d games/%d series, single %d, semi %d, repeat %d, cost %.1f\n",
                            p.seconds, static_cast<unsigned long long>(p.moves), f.longestStreak, f.longestStandGames,
                            f.longestStandSeries, f.singleSeries, f.semiRepeaters, f.repeaters, f.cost);
            }
        });
        const SearchFigures& f = out.figures;
        std::printf("2019: first valid season %.2f s; no worse than 2019 %.2f s; every aim %s after %.2f s, %llu moves\n",
                    firstValid, noWorse, out.aimsMet ? "met" : "NOT met", out.seconds,
                    static_cast<unsigned long long>(out.moves));
        std::printf("      streak %d, stand %d games/%d series, single %d, semi %d, repeat %d\n", f.longestStreak,
                    f.longestStandGames, f.longestStandSeries, f.singleSeries, f.semiRepeaters, f.repeaters);
    }
    {
        SeasonBuilder builder(SmallLeague());
        for (const auto& p : builder.problems()) std::printf("problem: %s\n", p.c_str());
        BuildLimits limits;
        limits.seconds = 10;
        limits.movesPerRound = 20000;
        const BuildOutcome out = builder.Run(limits);
        std::printf("10 teams, 60 games: %s in %.3f s (%llu moves), aims %s\n", out.valid ? "built" : "NOT built",
                    out.seconds, static_cast<unsigned long long>(out.moves), out.aimsMet ? "met" : "not met");
    }
    {
        // A stop asked for while the search runs: how long until Run returns.
        SeasonBuilder builder(Request2019());
        std::atomic<bool> stop{false};
        double asked = 0, answered = 0;
        std::thread runner([&]() {
            BuildLimits limits;
            limits.seconds = 0;
            limits.searches = seeds;
            builder.Run(limits, &stop);
            answered = Now();
        });
        std::this_thread::sleep_for(std::chrono::seconds(3));
        asked = Now();
        stop = true;
        runner.join();
        std::printf("stop answered in %.1f ms\n", (answered - asked) * 1000);
    }
    return 0;
}
