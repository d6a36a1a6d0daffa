/*
 * Checks how the start folder and the teams folder are loaded from Slatewick.ini, repaired in it
 * and saved to it. Each test works in a TempDir of its own: it may write an ini file first, then
 * calls LoadStartupFolders or SaveTeamsFolder and compares the result with what is left on disk.
 * Loading also writes, so one call has to be judged by both the folders returned and the file.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include "formats/ini_file.h"
#include "temp_dir.h"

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
    // Home differs from the start folder only in its capitals here, yet the exact text is expected
    // back. The cast to unsigned char is needed because toupper is undefined for negative char
    // values.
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
    // rfind with start 0 can only match at the front, so this checks how the message begins and
    // leaves its ending open.
    EXPECT_EQ(folders.error.rfind("Unable to write to " + missing + "/Slatewick.ini", 0), 0u) << folders.error;
}

TEST(Settings, SavingTheTeamsFolderKeepsTheRest) {
    TempDir dir;
    dir.Write("Slatewick.ini", "; mine\r\n[Directories]\r\nHome=/h\r\nTeams=/old\r\n[Extra]\r\nx=1\r\n");
    std::string error;
    ASSERT_TRUE(SaveTeamsFolder(dir.path(), "/new folder", &error)) << error;
    EXPECT_EQ(dir.Read("Slatewick.ini"), "; mine\r\n[Directories]\r\nHome=/h\r\nTeams=/new folder\r\n[Extra]\r\nx=1\r\n");
}
