// The league's wishes on the 2019 major league input (its published schedule made into a series
// list by the converter): the checks before a search, the keep step, and the check of a whole
// season against each aim and wish, with a wish of every kind for every team.
//
// Usage: bench_wishes [RUNS]   (default 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "builder/build_wishes.h"
#include "convert/series_grouping.h"
#include "formats/calendar_date.h"
#include "formats/files.h"
#include "formats/retrosheet.h"
#include "formats/team_name.h"

using namespace slatewick;

namespace {

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

template <typename F>
void Time(const char* what, int runs, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        ms.push_back(Ms(std::chrono::steady_clock::now() - start));
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s median %.2f ms (min %.2f, max %.2f, %d runs)\n", what, ms[ms.size() / 2], ms.front(), ms.back(),
                runs);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::string text, error;
    RetrosheetImport season;
    if (!ReadWholeFile(SLATEWICK_RETROSHEET_DIR "/2019SKED.TXT", &text, &error) ||
        !ImportRetrosheetText(text, {}, &season, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    BuildRequest r;
    r.lines = ParseSeriesText(SeriesTextFromSchedule(BuildScheduleBytes(season.rows)));
    r.firstDate = "03/28/19";
    r.lastDate = "09/29/19";
    r.daysOff = {{*CalendarDay("07/08/19"), *CalendarDay("07/11/19")}};
    // A closed park and a team away for every team, on dates of their own; opening day for all;
    // a fixed series.
    const int32_t may = *CalendarDay("05/01/19");
    int i = 0;
    for (const SeriesEntry& line : r.lines) {
        const std::string team(TeamNameText(line.home));
        bool seen = false;
        for (const TeamDates& w : r.wishes.parkClosed) seen = seen || w.team == team;
        if (seen) continue;
        r.wishes.parkClosed.push_back({team, {{may + 3 * i, may + 3 * i + 2}}});
        r.wishes.teamAway.push_back({team, {{may + 60 + 2 * i, may + 60 + 2 * i}}});
        ++i;
    }
    r.wishes.everyonePlays = {{*CalendarDay("03/28/19"), *CalendarDay("03/28/19")}};
    r.wishes.fixedSeries = {{"BOS", "NYA", 3, *CalendarDay("09/20/19")}};
    std::printf("%zu lines, %zu closed parks, %zu teams away\n", r.lines.size(), r.wishes.parkClosed.size(),
                r.wishes.teamAway.size());
    size_t said = 0;
    Time("checks before the search", runs, [&] { said = WishProblems(r).size(); });
    std::printf("  %zu problems said\n", said);
    for (const std::string& p : WishProblems(r)) std::printf("  %s\n", p.c_str());
    BuildRequest kept = r;
    kept.kept = season.rows;
    kept.keepUntil = "06/30/19";
    Time("checks with a kept first half", runs, [&] { said = WishProblems(kept).size(); });
    Time("keep step (the rest to build)", runs, [&] { said = RestOfSeason(kept).lines.size(); });
    const BuildAims aims;
    Time("check of the published season", runs, [&] { said = CheckSeason(season.rows, r, &aims).size(); });
    return 0;
}
