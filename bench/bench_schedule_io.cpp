// Writes and reads a schedule of 1,000,000 games through the data layer and prints the rates.
// Usage: bench_schedule_io [games] [folder]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/schedule_file.h"

using namespace slatewick;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    // strtoul yields 0 for an argument that does not start with a number, so the run then goes on
    // with an empty list.
    const size_t games = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const std::string path = folder + "/bench_schedule_io.sch";

    std::vector<ScheduleGame> rows;
    rows.reserve(games);
    const char* teams[] = {"LIONS", "BEARS", "EAGLES", "HAWKSXYZ", "TIGERS", "OWLS", "CUBS", "REDS"};
    for (size_t i = 0; i < games; ++i) {
        char date[9];
        // Fifteen games share a date; the month turns first, then the day, then the year. Game 200
        // gets 02/02/00 and game 5040 gets 01/01/01. Days stop at 28 so that every month has them,
        // and the dates start over after 504,000 games.
        std::snprintf(date, sizeof date, "%02zu/%02zu/%02zu", 1 + (i / 15) % 12, 1 + (i / 180) % 28, (i / 5040) % 100);
        // The home team stands three places after the visitor in a ring of eight, so no team meets
        // itself. Both flags are set on multiples of 15, the first game of each date.
        rows.push_back({date, teams[i % 8], teams[(i + 3) % 8], i % 3 ? "" : "Y", i % 5 ? "" : "Y"});
    }

    std::string error;
    const auto w0 = Clock::now();
    if (!WriteScheduleFile(path, rows, &error)) {
        std::fprintf(stderr, "write failed: %s\n", error.c_str());
        return 1;
    }
    const auto w1 = Clock::now();
    std::vector<ScheduleGame> back;
    // Reserved ahead so that growing the vector does not move rows during the read; w1 is already
    // taken, so the reserve itself counts in the first read's time.
    back.reserve(games);
    const auto result = ReadScheduleFile(path, GameRule::Editor, &back);
    const auto r1 = Clock::now();
    // Again into the same, already touched memory: the first pass also pays the kernel for
    // every fresh page of the row vector, which on a virtual machine dominates.
    back.clear();
    ReadScheduleFile(path, GameRule::Editor, &back);
    const auto r2 = Clock::now();
    std::string warmError;
    WriteScheduleFile(path, rows, &warmError);
    const auto w2 = Clock::now();
    // Removed before the count is checked, so a mismatch leaves no file behind either.
    std::remove(path.c_str());
    if (back.size() != games) {
        std::fprintf(stderr, "read back %zu games of %zu\n", back.size(), games);
        return 1;
    }
    const double mb = static_cast<double>(result.total) / 1e6;
    const double ws = std::chrono::duration<double>(w1 - w0).count();
    const double rs = std::chrono::duration<double>(r1 - w1).count();
    std::printf("games %zu, file %.1f MB (%zu date records)\n", games, mb, result.total / kRecordSize - 1);
    std::printf("write: %.3f s, %.0f MB/s, %.0f games/s\n", ws, mb / ws, games / ws);
    std::printf("read:  %.3f s, %.0f MB/s, %.0f games/s\n", rs, mb / rs, games / rs);
    const double ws2 = std::chrono::duration<double>(w2 - r2).count();
    const double rs2 = std::chrono::duration<double>(r2 - r1).count();
    std::printf("warm write: %.3f s, %.0f MB/s, %.0f games/s\n", ws2, mb / ws2, games / ws2);
    std::printf("warm read:  %.3f s, %.0f MB/s, %.0f games/s\n", rs2, mb / rs2, games / rs2);
    return 0;
}
