/*
 * Runs the start-up folder settings against real files in temporary folders. LoadStartupFolders
 * reads, repairs or creates Slatewick.ini and returns the home folder, the team data folder and an
 * error text; SaveTeamsFolder changes the stored team data folder. The tests compare returned
 * folders, and where it matters the bytes on disk, because a repair that was returned but not
 * stored would be lost at the next start. A second argument to the load names a fallback folder,
 * which takes the settings when the start folder cannot.
 */
#include "formats/settings.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "formats/ini_file.h"
#include "support/temp_dir.h"

using namespace slatewick;

TEST(Settings, FirstStartCreatesTheFileWithBothFolders) {
    TempDir dir;
    const StartupFolders folders = LoadStartupFolders(dir.path());
    EXPECT_EQ(folders.homeDir, dir.path());
    EXPECT_EQ(folders.teamsDir, dir.path());
    EXPECT_TRUE(folders.error.empty());
    EXPECT_EQ(dir.Read("Slatewick.ini"), "[Directories]\nHome=" + dir.path() + "\nTeams=" + dir.path() + "\n");
}

TEST(Settings, RepairsHomeAndEmptyTeamsButKeepsAStoredTeams) {
    struct Case {
        const char* name;
        std::string ini;
        std::string teams;
    };
    TempDir dir;
    // Differs from the real path in capitals only, so that case fails if Home is compared with
    // case ignored. std::toupper is undefined for negative values, hence the cast to unsigned
    // char.
    const std::string upper = [&] {
        std::string s = dir.path();
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }();
    const std::vector<Case> cases = {
        {"stale home", "[Directories]\nHome=/elsewhere\nTeams=/league\n", "/league"},
        {"home in other capitals", "[directories]\nhome=" + upper + "\nTeams=/league\n", "/league"},
        {"empty teams", "[Directories]\nHome=" + dir.path() + "\nTeams=\n", dir.path()},
    };
    for (const auto& c : cases) {
        dir.Write("Slatewick.ini", c.ini);
        const StartupFolders folders = LoadStartupFolders(dir.path());
        EXPECT_EQ(folders.homeDir, dir.path()) << c.name;
        EXPECT_EQ(folders.teamsDir, c.teams) << c.name;
        // Read afresh from disk, so a repair made only in the returned folders fails here.
        const IniFile ini(dir.File("Slatewick.ini"));
        EXPECT_EQ(ini.ReadString("Directories", "Home", ""), dir.path()) << c.name;
        EXPECT_EQ(ini.ReadString("Directories", "Teams", ""), c.teams) << c.name;
    }
}

TEST(Settings, FailedRepairIsReportedAndStartUpKeepsItsFolders) {
    TempDir dir;
    const std::string missing = dir.File("gone");
    const StartupFolders folders = LoadStartupFolders(missing);
    EXPECT_EQ(folders.homeDir, missing);
    EXPECT_EQ(folders.teamsDir, missing);
    // rfind from position 0 can match only at the start, so a result of 0 means the message begins
    // with this text; whatever follows is left open.
    EXPECT_EQ(folders.error.rfind("Unable to write to " + missing + "/Slatewick.ini", 0), 0u) << folders.error;
}

TEST(Settings, UnwritableStartFolderKeepsTheSettingsInTheFallbackFolder) {
    TempDir dir;
    const std::string fallback = dir.File("config/Slatewick");  // made when missing
    struct Case {
        const char* name;
        std::string start;     // the working directory
        std::string teams;     // the team data folder start-up ends with
    };
    // A folder that does not exist, and one whose settings file is blocked by a folder of that
    // name: neither can take the settings file, even for root.
    const std::string blocked = dir.File("blocked");
    ASSERT_TRUE(std::filesystem::create_directories(blocked + "/Slatewick.ini"));
    const std::vector<Case> cases = {
        {"missing start folder", dir.File("gone"), dir.File("gone")},
        {"settings file blocked", blocked, blocked},
    };
    for (const auto& c : cases) {
        // Without this the second case would find the first one's file and keep its Teams, the
        // "gone" folder, instead of starting with no settings.
        std::filesystem::remove_all(dir.File("config"));
        const StartupFolders folders = LoadStartupFolders(c.start, fallback);
        EXPECT_TRUE(folders.error.empty()) << c.name << ": " << folders.error;
        EXPECT_EQ(folders.homeDir, fallback) << c.name;
        EXPECT_EQ(folders.teamsDir, c.teams) << c.name;
        // Home becomes the folder that holds the settings file, while Teams still begins as the
        // start folder, even one that does not exist.
        EXPECT_EQ(dir.Read("config/Slatewick/Slatewick.ini"),
                  "[Directories]\nHome=" + fallback + "\nTeams=" + c.teams + "\n") << c.name;
    }

    // The next start keeps the stored team data folder, and saving it goes to the fallback file.
    std::string error;
    // The folder to save in is the homeDir the load returned, here the fallback; saving to the
    // start folder would meet the blocked file again.
    ASSERT_TRUE(SaveTeamsFolder(LoadStartupFolders(blocked, fallback).homeDir, "/league", &error)) << error;
    const StartupFolders again = LoadStartupFolders(blocked, fallback);
    EXPECT_EQ(again.homeDir, fallback);
    EXPECT_EQ(again.teamsDir, "/league");
    EXPECT_TRUE(again.error.empty()) << again.error;
}

TEST(Settings, WritableStartFolderNeverTouchesTheFallback) {
    TempDir dir;
    const StartupFolders folders = LoadStartupFolders(dir.path(), dir.File("config"));
    EXPECT_EQ(folders.homeDir, dir.path());
    EXPECT_TRUE(folders.error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("config")));
}

TEST(Settings, FallbackThatCannotBeWrittenEitherIsReported) {
    TempDir dir;
    dir.Write("file", "");
    const std::string fallback = dir.File("file/config");  // under a file: cannot be made
    const StartupFolders folders = LoadStartupFolders(dir.File("gone"), fallback);
    // The message names the fallback's file, not the start folder's. homeDir is the fallback even
    // though nothing could be stored there.
    EXPECT_EQ(folders.error.rfind("Unable to write to " + fallback + "/Slatewick.ini", 0), 0u) << folders.error;
    EXPECT_EQ(folders.homeDir, fallback);
    EXPECT_EQ(folders.teamsDir, dir.File("gone"));
}

TEST(Settings, SavingTheTeamsFolderKeepsTheRest) {
    TempDir dir;
    // Home differs from the temporary folder on purpose: saving Teams must not repair it, nor
    // touch the comment, the extra section or the CRLF line ends.
    dir.Write("Slatewick.ini", "; mine\r\n[Directories]\r\nHome=/h\r\nTeams=/old\r\n[Extra]\r\nx=1\r\n");
    std::string error;
    ASSERT_TRUE(SaveTeamsFolder(dir.path(), "/new folder", &error)) << error;
    EXPECT_EQ(dir.Read("Slatewick.ini"), "; mine\r\n[Directories]\r\nHome=/h\r\nTeams=/new folder\r\n[Extra]\r\nx=1\r\n");
}

// Folders go from the file system to the settings file and back byte for byte: a name that is
// not UTF-8, blanks at the edges, quotes, and a file that Notepad saved with a byte order mark.
TEST(Settings, EveryByteOfTheFoldersSurvives) {
    TempDir dir;
    const std::string latin1 = dir.File("caf\xE9");  // "cafe" with an accent, as Latin-1 writes it
    ASSERT_EQ(::mkdir(latin1.c_str(), 0700), 0);
    // Values a settings reader could easily alter: edge blanks trimmed, quotes stripped, "=" or
    // ";" taken as syntax, backslashes as escapes.
    const std::vector<std::string> teams = {
        "/league/caf\xE9", " /league", "/league ", "\t/league\t", "\"/quoted\"", "\"", "/a=b;c", "C:\\Games\\Sim",
    };
    for (const std::string& folder : {latin1, dir.path()}) {
        for (const std::string& t : teams) {
            SCOPED_TRACE(folder + " | " + t);
            // Each pair begins as a first start, with no Teams left over from the value before.
            std::filesystem::remove(SettingsFilePath(folder));
            const StartupFolders first = LoadStartupFolders(folder);
            ASSERT_EQ(first.error, "");
            EXPECT_EQ(first.homeDir, folder);
            std::string error;
            ASSERT_TRUE(SaveTeamsFolder(folder, t, &error)) << error;
            const StartupFolders next = LoadStartupFolders(folder);
            EXPECT_EQ(next.homeDir, folder);
            EXPECT_EQ(next.teamsDir, t);
        }
    }
}

TEST(Settings, AByteOrderMarkIsNoPartOfTheFirstSection) {
    TempDir dir;
    // Counted as part of the first line, these three bytes would hide the section, and the stored
    // Teams would not be found.
    const std::string bom = "\xEF\xBB\xBF";
    const std::string text = bom + "[Directories]\r\nHome=" + dir.path() + "\r\nTeams=/league\r\n";
    dir.Write("Slatewick.ini", text);
    const StartupFolders folders = LoadStartupFolders(dir.path());
    EXPECT_EQ(folders.error, "");
    EXPECT_EQ(folders.teamsDir, "/league");
    EXPECT_EQ(dir.Read("Slatewick.ini"), text);  // nothing to repair, nothing written
    std::string error;
    ASSERT_TRUE(SaveTeamsFolder(dir.path(), "/other", &error)) << error;
    EXPECT_EQ(dir.Read("Slatewick.ini"), bom + "[Directories]\r\nHome=" + dir.path() + "\r\nTeams=/other\r\n");
}

// A named pipe in the settings file's place would hold the start-up for ever; it is refused.
TEST(Settings, ASettingsFileThatIsAPipeIsRefusedAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("Slatewick.ini").c_str(), 0600), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Opening a pipe that has no writer can block for good, so the load runs in a child process
    // that the parent can time out and kill. The error text comes back through fds.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string error = LoadStartupFolders(dir.path()).error;
        ::_exit(::write(fds[1], error.data(), error.size()) == static_cast<ssize_t>(error.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    // Waits at most 20 seconds. The parent has closed its own write end, so a child that dies
    // without writing also ends the wait, and the test then fails on the empty text.
    pollfd p{fds[0], POLLIN, 0};
    const bool answered = ::poll(&p, 1, 20000) == 1;
    std::string error;
    char buffer[4096];
    // Reads until the child's exit closes the last write end. Without an answer the read is
    // skipped, as it would block just as the child does.
    for (ssize_t n; answered && (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // Checked only after the child is killed and reaped, because a failed ASSERT leaves the test
    // at once.
    ASSERT_TRUE(answered) << "the start-up waited on the pipe";
    EXPECT_EQ(error, "Unable to write to " + dir.File("Slatewick.ini") + "\n" + dir.File("Slatewick.ini") +
                         ": is a named pipe, not a file");
}
