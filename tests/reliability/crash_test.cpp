// A process killed while it writes a large schedule leaves the earlier file whole: the file named
// by the user is either the earlier one or the complete new one, never a part of either.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/child_report.h"
#include "formats/files.h"
#include "formats/schedule_file.h"
#include "support/temp_dir.h"

using namespace slatewick;

namespace {

// A season of the given number of games, fifteen to a date.
std::vector<ScheduleGame> HugeSeason(size_t games) {
    static const std::string kTeams[] = {"LIONS", "BEARS", "EAGLES", "HAWKS", "OWLS", "FOXES", "WOLVES"};
    std::vector<ScheduleGame> rows;
    rows.reserve(games);
    char date[16] = "";
    for (size_t i = 0; i < games; ++i) {
        if (i % kGamesPerRecord == 0) {
            const size_t day = i / kGamesPerRecord;
            std::snprintf(date, sizeof date, "%02zu/%02zu/%02zu", day % 12 + 1, day / 12 % 28 + 1, day / 336 % 100);
        }
        rows.push_back({date, kTeams[i % 7], kTeams[(i + 3) % 7], i % 5 ? "" : "Y", ""});
    }
    return rows;
}

std::vector<ScheduleGame> SmallSeason() {
    return {{"04/01/19", "LIONS", "BEARS", "Y", ""}, {"04/01/19", "EAGLES", "HAWKS", "", ""}, {"04/02/19", "BEARS", "LIONS", "", "Y"}};
}

// Waits for one byte on the descriptor; false when none came in time.
bool AwaitByte(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    char byte;
    return ::poll(&p, 1, timeoutMs) == 1 && ::read(fd, &byte, 1) == 1;
}

// The file's bytes in one read (large files make a byte-by-byte stream slow in a debug build).
std::string Contents(const std::string& path) {
    std::string bytes, error;
    ReadWholeFile(path, &bytes, &error);
    return bytes;
}

std::vector<std::string> TemporaryFiles(const TempDir& dir, const std::string& name) {
    std::vector<std::string> temps;
    for (const auto& n : dir.Names()) {
        if (n.size() == name.size() + 7 && n.rfind(name + ".", 0) == 0) temps.push_back(n);
    }
    return temps;
}

}  // namespace

// The child's write is stopped for certain in the middle: its sink says when half the file is
// out and then waits to be killed. (The writer hands its bytes on a block at a time.)
TEST(CrashDuringWrite, KillMidWriteKeepsTheEarlierFile) {
    TempDir dir;
    const std::string path = dir.File("SEASON.sch");
    std::string error;
    ASSERT_TRUE(WriteScheduleFile(path, SmallSeason(), &error)) << error;
    const std::string earlier = Contents(path);
    const std::vector<ScheduleGame> huge = HugeSeason(1000000);
    const std::string complete = BuildScheduleBytes(huge);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        size_t written = 0;
        const WriteSink halfThenWait{[&](int fd, const char* data, size_t size) {
            for (size_t done = 0; done < size;) {
                const ssize_t n = ::write(fd, data + done, size - done);
                if (n <= 0) return false;
                done += static_cast<size_t>(n);
            }
            written += size;
            if (written < complete.size() / 2) return true;
            const char byte = 'h';
            if (::write(ready[1], &byte, 1) != 1) return false;
            for (;;) ::pause();
        }};
        std::string childError;
        WriteScheduleFile(path, huge, &childError, {}, &halfThenWait);
        ::_exit(3);  // never reached: the test kills the child inside the sink
    }
    ::close(ready[1]);
    const bool halfWritten = AwaitByte(ready[0], 120000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(halfWritten);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(Contents(path), earlier);
    // The killed write leaves its temporary file: nothing was left alive to remove it. Its name
    // ends in six random characters, so the file picker's "*.sch" does not list it.
    const auto temps = TemporaryFiles(dir, "SEASON.sch");
    ASSERT_EQ(temps.size(), 1u);
    const auto partial = std::filesystem::file_size(dir.File(temps[0]));
    EXPECT_GE(partial, complete.size() / 2);
    EXPECT_LT(partial, complete.size());
    EXPECT_EQ(ListFolder(dir.path(), "*.sch"), std::vector<std::string>{"SEASON.sch"});

    // The next write goes through as usual, and leaves the stray file alone.
    ASSERT_TRUE(WriteScheduleFile(path, huge, &error)) << error;
    EXPECT_TRUE(Contents(path) == complete);
    EXPECT_EQ(TemporaryFiles(dir, "SEASON.sch"), temps);
}

// Killed at moments spread over the whole write, from before the first byte to after the rename:
// each time the file is the earlier one or the complete new one. The moments are fractions of the
// time an undisturbed write takes on this machine; a quarter of a million games keep them short.
TEST(CrashDuringWrite, KillAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    TempDir dir;
    const std::string path = dir.File("SEASON.sch");
    const std::vector<ScheduleGame> huge = HugeSeason(250000);
    const std::string complete = BuildScheduleBytes(huge);
    std::string error;
    std::string earlier;

    // Starts a child that writes the huge season; returns once it has begun.
    auto startWriter = [&](pid_t* pid) {
        ASSERT_TRUE(WriteScheduleFile(path, SmallSeason(), &error)) << error;
        earlier = Contents(path);
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        *pid = ::fork();
        if (*pid == 0) {
            ::close(started[0]);
            const char byte = 's';
            if (::write(started[1], &byte, 1) != 1) ::_exit(2);
            std::string childError;
            ::_exit(WriteScheduleFile(path, huge, &childError) ? 0 : 1);
        }
        ::close(started[1]);
        ASSERT_TRUE(AwaitByte(started[0], 10000));
        ::close(started[0]);
    };

    pid_t pid = 0;
    const auto begin = std::chrono::steady_clock::now();
    startWriter(&pid);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const auto whole = std::chrono::steady_clock::now() - begin;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(Contents(path) == complete);

    int keptEarlier = 0;
    for (const double fraction : {0.0, 0.25, 0.5, 0.75, 0.9, 1.0, 1.2}) {
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(whole * fraction);
        SCOPED_TRACE("killed after " + std::to_string(delay.count() / 1000) + " ms");
        startWriter(&pid);
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);

        const std::string now = Contents(path);
        EXPECT_TRUE(now == earlier || now == complete) << "the write left " << now.size() << " bytes";
        if (WIFEXITED(status)) {
            EXPECT_TRUE(now == complete);
        }
        keptEarlier += now == earlier;
    }
    // At least one kill has to land before the rename, or the loop proved nothing about a kill.
    EXPECT_GT(keptEarlier, 0);
}

// Ended by SIGTERM, SIGINT (Ctrl-C) or SIGHUP mid-write, a program that asked for it (the
// command-line tool) removes its temporary file and still dies of the signal.
TEST(CrashDuringWrite, TerminationSignalsRemoveTheTemporaryFile) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        TempDir dir;
        const std::string path = dir.File("SEASON.sch");
        std::string error;
        ASSERT_TRUE(WriteScheduleFile(path, SmallSeason(), &error)) << error;
        const std::string earlier = Contents(path);

        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            RemoveTemporariesOnSignals();
            const WriteSink someThenWait{[&](int fd, const char* data, size_t size) {
                if (::write(fd, data, size) != static_cast<ssize_t>(size)) return false;
                const char byte = 'w';
                if (::write(ready[1], &byte, 1) != 1) return false;
                for (;;) ::pause();
            }};
            std::string childError;
            WriteScheduleFile(path, HugeSeason(30000), &childError, {}, &someThenWait);
            ::_exit(3);
        }
        ::close(ready[1]);
        const bool writing = AwaitByte(ready[0], 60000);
        const auto tempsWhileWriting = TemporaryFiles(dir, "SEASON.sch");
        ::kill(pid, sig);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(ready[0]);
        ASSERT_TRUE(writing);
        EXPECT_EQ(tempsWhileWriting.size(), 1u);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
        EXPECT_EQ(Contents(path), earlier);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"SEASON.sch"});
    }
}

// A file mapped for reading that another program cuts short mid-read (SIGBUS) ends a program
// that asked for it with its message and status 2: its temporary file removed, the earlier file
// whole.
TEST(CrashDuringWrite, AnInputCutShortMidReadEndsWithAMessage) {
    TempDir dir;
    const std::string path = dir.File("SEASON.sch");
    std::string error;
    ASSERT_TRUE(WriteScheduleFile(path, SmallSeason(), &error)) << error;
    const std::string earlier = Contents(path);
    dir.Write("table.csv", std::string(1 << 16, 'x'));

    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(told[0]);
        ::dup2(told[1], STDERR_FILENO);
        EndWithMessageOnCutShortInput("cut short\n");
        AtomicFileWriter writer(path);
        writer.Write("a part of the new file");
        const int fd = ::open(dir.File("table.csv").c_str(), O_RDONLY);
        void* mapped = ::mmap(nullptr, 1 << 16, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED || ::truncate(dir.File("table.csv").c_str(), 0) != 0) ::_exit(4);
        const volatile char* bytes = static_cast<const char*>(mapped);
        if (bytes[60000] == 'x') ::_exit(5);  // the read past the new end does not return
        ::_exit(3);
    }
    ::close(told[1]);
    const ChildReport child = AwaitChild(told[0], pid);
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 2) << child.status;
    EXPECT_EQ(child.said, "cut short\n");
    EXPECT_EQ(Contents(path), earlier);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"SEASON.sch", "table.csv"}));
}
