// slatewick-cli on huge inputs: the real program, its peak resident memory as the system counts
// it, against the size of its input.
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

// The most memory `slatewick-cli args...` held at once, in bytes, as peak_memory tells it; -1
// when the command did not run to an end with problems or none.
long PeakOf(std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    args.insert(args.begin(), {SLATEWICK_PEAK_MEMORY, SLATEWICK_CLI});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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
TEST(CliMemory, CheckGrowsWithTheFileNotWithATableOfItsNames) {
#ifdef SLATEWICK_SANITIZED
    GTEST_SKIP() << "a sanitized build keeps shadow memory and freed blocks of its own";
#endif
    TempDir dir;
    dir.Write("one.sch", EveryNameNew(1));
    const std::string many = EveryNameNew(10000);
    dir.Write("many.sch", many);
    const long size = static_cast<long>(many.size());
    const long base = PeakOf({"check", dir.File("one.sch")});
    const long peak = PeakOf({"check", dir.File("many.sch")});
    ASSERT_GT(base, 0);
    ASSERT_GT(peak, 0);
    // Games kept as rows cost about what their records do; the rest must stay within a few times more.
    EXPECT_LT(peak - base, size * 9 / 2) << "peak " << peak << " bytes, " << base << " for one date, for " << size;
}

// A series list of bad lines through build once took twelve times its size, a message kept for
// every line: now 20 are said and the rest counted, with the list itself read and let go.
TEST(CliMemory, BuildOfBadLinesHoldsLittleMoreThanTheList) {
#ifdef SLATEWICK_SANITIZED
    GTEST_SKIP() << "a sanitized build keeps shadow memory and freed blocks of its own";
#endif
    TempDir dir;
    const std::string line = "/v:LIONS.dat /h:LIONS.dat /n:3 \r\n";
    dir.Write("one.ser", line);
    std::string many;
    for (int i = 0; i < 150000; ++i) many += line;
    dir.Write("many.ser", many);
    const long size = static_cast<long>(many.size());
    const auto build = [&dir](const char* list) {
        return PeakOf({"build", dir.File(list), "--from", "06/01/20", "--to", "06/30/20", "-o", dir.File("OUT.sch")});
    };
    const long base = build("one.ser");
    const long peak = build("many.ser");
    ASSERT_GT(base, 0);
    ASSERT_GT(peak, 0);
    EXPECT_LT(peak - base, size * 2) << "peak " << peak << " bytes, " << base << " for one line, for " << size;
}
