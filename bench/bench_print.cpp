// A real season brought in from Retrosheet's file and a schedule written as PDF pages, as
// slatewick-cli retrosheet and print do them. Run from a release build:
//   build-release/bench/bench_print
// Aims: the 1961 import under 20 ms, a pocket schedule PDF under 200 ms, the whole 2019
// season as a PDF under 2 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "formats/files.h"
#include "formats/pdf_file.h"
#include "formats/retrosheet.h"
#include "formats/schedule_file.h"
#include "report/schedule_pages.h"

using namespace slatewick;

namespace {

std::string Bytes(const std::string& path) {
    std::string bytes, error;
    if (!ReadWholeFile(path, &bytes, &error)) std::fprintf(stderr, "%s\n", error.c_str());
    return bytes;
}

const std::string kPdf = "/tmp/slatewick-bench-print.pdf";

// Reading the file and making the rows, as the tool and the editor's import do.
void BM_Import1961(benchmark::State& state) {
    const std::string path = SLATEWICK_RETROSHEET_DIR "/1961SKED.TXT";
    for (auto _ : state) {
        RetrosheetImport season;
        std::string error;
        const bool ok = ImportRetrosheetText(Bytes(path), {}, &season, &error);
        benchmark::DoNotOptimize(ok);
        if (!ok || season.games != 1426) state.SkipWithError("the 1961 import failed");
    }
}

// From the schedule file to the PDF file.
void Print(benchmark::State& state, const char* team) {
    for (auto _ : state) {
        std::vector<ScheduleGame> rows;
        ReadScheduleFile(SLATEWICK_EXAMPLES "/league/2019.sch", GameRule::Editor, &rows);
        const PageDocument pages = team ? PocketSchedulePages(rows, team, "2019.sch") : SeasonByDatePages(rows, "2019.sch");
        std::string error;
        if (!WritePdfFile(kPdf, pages, &error)) state.SkipWithError(error.c_str());
    }
    std::remove(kPdf.c_str());
}

void BM_PocketSchedulePdf(benchmark::State& state) { Print(state, "NYA"); }
void BM_SeasonByDatePdf(benchmark::State& state) { Print(state, nullptr); }

}  // namespace

BENCHMARK(BM_Import1961)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PocketSchedulePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonByDatePdf)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
