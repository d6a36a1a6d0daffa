// Groups a schedule of 1,000,000 games into series in the data layer and prints the times.
// Usage: bench_grouping [games]
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "convert/series_grouping.h"
#include "formats/series_file.h"

using namespace slatewick;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The machine may be shared: processor time shows the work apart from waiting for a core.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;

    // Thirty clubs as a schedule file holds them: 8-character blank-filled fields, games in
    // random order, as a season's pairings come date after date.
    const char* clubs[] = {"ANA", "ARI", "ATL", "BAL", "BOS", "CHA", "CHN", "CIN", "CLE", "COL",
                           "DET", "HOU", "KCA", "LAN", "MIA", "MIL", "MIN", "NYA", "NYN", "OAK",
                           "PHI", "PIT", "SDN", "SEA", "SFN", "SLN", "TBA", "TEX", "TOR", "WAS"};
    std::vector<std::string> fields;
    for (const char* c : clubs) fields.push_back(std::string(c) + std::string(8 - std::string(c).size(), ' '));
    std::mt19937 random(42);
    std::vector<ScheduleGame> games;
    games.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t v = random() % fields.size();
        const size_t h = (v + 1 + random() % (fields.size() - 1)) % fields.size();
        games.push_back({"04/01/19", fields[v], fields[h], "", ""});
    }

    const double c0 = CpuSeconds();
    const auto t0 = Clock::now();
    const std::vector<SeriesCount> series = GroupIntoSeries(games);
    const auto t1 = Clock::now();
    const double c1 = CpuSeconds();
    const std::vector<std::string> lines = ConverterLines(series);
    const std::string text = JoinSeriesLines(lines);
    const auto t2 = Clock::now();

    size_t total = 0;
    for (const SeriesCount& s : series) total += s.games;
    if (total != count) {
        std::fprintf(stderr, "counted %zu games of %zu\n", total, count);
        return 1;
    }
    std::printf("games %zu, series %zu, text %zu bytes\n", count, series.size(), text.size());
    std::printf("group:       %.3f s (%.3f s of processor time), %.0f games/s\n", Seconds(t0, t1), c1 - c0,
                count / Seconds(t0, t1));
    std::printf("build lines: %.6f s\n", Seconds(t1, t2));
    return 0;
}
