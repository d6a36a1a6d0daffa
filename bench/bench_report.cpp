// The season analysis behind check, the report window and the editor's marks, and the season's
// travel, on the 2019 sample season and on long lists. Run from a release build:
//   build-release/bench/bench_report [--benchmark_filter=Problems]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "formats/schedule_file.h"
#include "report/season_analysis.h"
#include "report/travel.h"

using namespace slatewick;

namespace {

std::vector<ScheduleGame> Sample() {
    std::vector<ScheduleGame> rows;
    ReadScheduleFile(SLATEWICK_EXAMPLES "/league/2019.sch", GameRule::Editor, &rows);
    return rows;
}

// n games, 15 a date, 30 teams in a round robin whose sides swap every turn; names blank-filled
// to 8 bytes as a loaded file gives them. Each date stands once, so the list is sound.
std::vector<ScheduleGame> Season(size_t n) {
    std::vector<ScheduleGame> rows;
    rows.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t day = i / 15, slot = i % 15;
        // 16,667 dates in a row for 250,000 games, from 1970 on.
        const std::string date = CalendarDateText(static_cast<int32_t>(day));
        const size_t round = day % 29;
        size_t v = slot == 0 ? round : (round + slot) % 29;
        size_t h = slot == 0 ? 29 : (round + 29 - slot) % 29;
        if ((day / 29) % 2) std::swap(v, h);
        char vs[9], hs[9];
        std::snprintf(vs, sizeof vs, "TEAM%02zu  ", v);
        std::snprintf(hs, sizeof hs, "TEAM%02zu  ", h);
        rows.push_back({date, vs, hs, "", ""});
    }
    return rows;
}

void Run(benchmark::State& state, const std::vector<ScheduleGame>& rows, bool problems, bool figures) {
    AnalysisOptions options;
    options.problems = problems;
    options.figures = figures;
    for (auto _ : state) {
        SeasonAnalysis a = AnalyzeSeason(rows, options);
        benchmark::DoNotOptimize(a.teams.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}

void BM_Sample(benchmark::State& state) { Run(state, Sample(), true, true); }
void BM_Whole(benchmark::State& state) { Run(state, Season(static_cast<size_t>(state.range(0))), true, true); }
void BM_Problems(benchmark::State& state) { Run(state, Season(static_cast<size_t>(state.range(0))), true, false); }
void BM_Figures(benchmark::State& state) { Run(state, Season(static_cast<size_t>(state.range(0))), false, true); }
// The same games with the dates in a shuffled order, which every team's calendar has to sort.
void BM_WholeUnsorted(benchmark::State& state) {
    std::vector<ScheduleGame> rows = Season(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i + 15 < rows.size(); i += 30) std::swap_ranges(rows.begin() + i, rows.begin() + i + 15, rows.begin() + i + 15);
    Run(state, rows, true, true);
}

ParksTable SampleParks() {
    std::string error;
    return ReadParksFile(SLATEWICK_EXAMPLES "/league/parks.csv", &error).table;
}

// A park for each of the long list's 30 teams, spread over a continent.
ParksTable SeasonParks() {
    ParksTable parks;
    for (int t = 0; t < 30; ++t) {
        char name[9];
        std::snprintf(name, sizeof name, "TEAM%02d", t);
        parks.parks.push_back({name, 25.0 + (t * 7) % 23, -122.0 + (t * 13) % 51});
    }
    return parks;
}

void RunTravel(benchmark::State& state, const std::vector<ScheduleGame>& rows, const ParksTable& parks) {
    for (auto _ : state) {
        SeasonTravel travel = TravelOfSeason(rows, parks);
        benchmark::DoNotOptimize(travel.teams.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
}

void BM_TravelSample(benchmark::State& state) { RunTravel(state, Sample(), SampleParks()); }
void BM_Travel(benchmark::State& state) { RunTravel(state, Season(static_cast<size_t>(state.range(0))), SeasonParks()); }
void BM_TravelUnsorted(benchmark::State& state) {
    std::vector<ScheduleGame> rows = Season(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i + 15 < rows.size(); i += 30) std::swap_ranges(rows.begin() + i, rows.begin() + i + 15, rows.begin() + i + 15);
    RunTravel(state, rows, SeasonParks());
}

}  // namespace

BENCHMARK(BM_Sample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Whole)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Problems)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Figures)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeUnsorted)->Arg(250000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TravelSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Travel)->Arg(250000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TravelUnsorted)->Arg(250000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
