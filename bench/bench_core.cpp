// The data layer at 1,000, 100,000 and 1,000,000 games: the schedule reader, the schedule writer
// and the grouping of games into series. Run from a release build:
//   build-release/bench/bench_core [--benchmark_filter=Read]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "convert/schedule_convert.h"
#include "convert/series_grouping.h"
#include "formats/schedule_file.h"
#include "synthetic_season.h"

using namespace slatewick;

namespace {

// Times the data layer with Google Benchmark. Each benchmark builds its synthetic season, and any
// input file it needs, before the timed loop, so only the work in the loop body is measured. The
// first argument is the number of games and becomes the items count, so speeds read as games per
// second. The benchmarks that touch the disk work on their own file and remove it once the loop
// has ended.
std::vector<ScheduleGame> Season(size_t n) { return SyntheticSeason(n); }

// The process id keeps two runs at the same time off each other's files; within one run the name
// must differ per benchmark.
std::string TempPath(const char* name) {
    return "/tmp/slatewick-bench-" + std::to_string(::getpid()) + "-" + name;
}

void ScheduleArgs(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

void BM_BuildScheduleBytes(benchmark::State& state) {
    const auto rows = Season(static_cast<size_t>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        // The string is built afresh each pass, so its allocation is part of the time.
        const std::string out = BuildScheduleBytes(rows);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_BuildScheduleBytes)->Apply(ScheduleArgs);

// The whole write: a temporary file, flushed to disk, renamed over the target.
void BM_WriteScheduleFile(benchmark::State& state) {
    const auto rows = Season(static_cast<size_t>(state.range(0)));
    const std::string path = TempPath("write.sch");
    for (auto _ : state) {
        std::string error;
        if (!WriteScheduleFile(path, rows, &error)) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteScheduleFile)->Apply(ScheduleArgs);

void BM_ReadScheduleFile(benchmark::State& state) {
    const auto rows = Season(static_cast<size_t>(state.range(0)));
    const std::string path = TempPath("read.sch");
    std::string error;
    // An error set before the loop keeps the loop from running at all, so a failed write yields no
    // read figure.
    if (!WriteScheduleFile(path, rows, &error)) state.SkipWithError(error.c_str());
    std::vector<ScheduleGame> back;
    // Room is taken once, and clear() keeps it, so the passes refill the same storage rather than
    // growing the vector again.
    back.reserve(rows.size() * 2);
    const GameRule rule = state.range(1) ? GameRule::Converter : GameRule::Editor;
    for (auto _ : state) {
        back.clear();
        ReadScheduleFile(path, rule, &back);
        // The read's own result is dropped; this count is what catches a failed or short read.
        if (back.size() != rows.size()) state.SkipWithError("read back a different number of games");
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The size is worked out, not measured: an empty schedule's bytes, plus one record per 15
    // games rounded up. 1,000 games give 1014 / 15 = 67 records.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(BuildScheduleBytes({}).size() +
                                                                      (rows.size() + 14) / 15 * kRecordSize));
}
// The second argument picks the rule: 0 reads as the editor, 1 as the converter, the latter at
// 1,000,000 games only.
BENCHMARK(BM_ReadScheduleFile)
    ->ArgNames({"games", "converter"})
    ->Args({1000, 0})->Args({100000, 0})->Args({1000000, 0})->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

// The converter's grouping of rows already in memory: a sort and one counting pass.
void BM_GroupIntoSeries(benchmark::State& state) {
    const auto rows = Season(static_cast<size_t>(state.range(0)));
    size_t series = 0;
    for (auto _ : state) {
        const auto grouped = GroupIntoSeries(rows);
        series = grouped.size();
        benchmark::DoNotOptimize(grouped.data());
    }
    state.counters["series"] = static_cast<double>(series);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GroupIntoSeries)->Apply(ScheduleArgs);

// From the schedule file to the series lines: the whole road through rows in memory, and the
// command line's road, which counts each record's games as the reader hands them over.
void BM_ConvertSchedule(benchmark::State& state) {
    const auto rows = Season(static_cast<size_t>(state.range(0)));
    const std::string path = TempPath("convert.sch");
    std::string error;
    if (!WriteScheduleFile(path, rows, &error)) state.SkipWithError(error.c_str());
    const bool streamed = state.range(1) != 0;
    for (auto _ : state) {
        if (streamed) {
            const ConvertedSchedule c = ConvertScheduleFile(path);
            benchmark::DoNotOptimize(c.text.data());
        } else {
            // Declared inside the loop, so this road pays for a new buffer each pass; both roads
            // read the file again every time.
            std::string bytes;
            ReadWholeFile(path, &bytes, &error);
            const std::string text = SeriesTextFromSchedule(bytes);
            benchmark::DoNotOptimize(text.data());
        }
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The product gives six runs, each size by both roads, so the two can be compared at equal size.
BENCHMARK(BM_ConvertSchedule)
    ->ArgNames({"games", "streamed"})
    ->ArgsProduct({{1000, 100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
