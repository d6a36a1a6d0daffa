// slatewick-cli check on a schedule in which every game brings two new team names: the real
// program, its peak resident memory as the system counts it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/calendar_date.h"
#include "formats/schedule_file.h"
#include "support/temp_dir.h"

extern char** environ;

using namespace slatewick;

namespace {

// A date record a day for `dates` days, 15 games each, no name met twice.
std::string EveryNameNew(size_t dates) {
    std::vector<ScheduleGame> rows;
    rows.reserve(dates * kGamesPerRecord);
    size_t next = 0;
    const auto name = [&next] {
        char text[9];
        std::snprintf(text, sizeof text, "T%07zu", next++);
        return std::string(text);
    };
    for (size_t d = 0; d < dates; ++d) {
        const std::string date = CalendarDateText(static_cast<int32_t>(d));
        for (size_t g = 0; g < kGamesPerRecord; ++g) {
            const std::string visitor = name();
            rows.push_back({date, visitor, name(), "", ""});
        }
    }
    return BuildScheduleBytes(rows);
}

// The most memory `slatewick-cli check file` held at once, in bytes, as peak_memory tells it;
// -1 when check did not run to an end with problems or none.
long PeakOfCheck(const std::string& file) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string measure = SLATEWICK_PEAK_MEMORY, program = SLATEWICK_CLI, command = "check", path = file;
    char* argv[] = {measure.data(), program.data(), command.data(), path.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, measure.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string said;
    char buffer[64];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
    return std::atol(said.c_str()) * 1024L;
}

}  // namespace

// A list of 300,000 teams (4.3 MB) once took ten times its size: a table of 16-byte slots for
// the names that doubled as it grew, a second copy of every name's text, the file's bytes held to
// the end and freed tables kept in the heap.
TEST(CheckMemory, GrowsWithTheFileNotWithATableOfItsNames) {
#ifdef SLATEWICK_SANITIZED
    GTEST_SKIP() << "a sanitized build keeps shadow memory and freed blocks of its own";
#endif
    TempDir dir;
    dir.Write("one.sch", EveryNameNew(1));
    const std::string many = EveryNameNew(10000);
    dir.Write("many.sch", many);
    const long size = static_cast<long>(many.size());
    const long base = PeakOfCheck(dir.File("one.sch"));
    const long peak = PeakOfCheck(dir.File("many.sch"));
    ASSERT_GT(base, 0);
    ASSERT_GT(peak, 0);
    // Games kept as rows cost about what their records do; the rest must stay within a few times more.
    EXPECT_LT(peak - base, size * 9 / 2) << "peak " << peak << " bytes, " << base << " for one date, for " << size;
}
