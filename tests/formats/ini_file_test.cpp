/*
 * Tests INI reading and writing first on plain strings, then through IniFile on disk.
 * IniWriteValue returns the whole new text, so the cases can compare every byte that should have
 * stayed, while the IniFile test rereads the file after a good and a refused write.
 */
#include "formats/ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/temp_dir.h"

using namespace slatewick;

TEST(IniRead, FindsKeysCaseIgnoredAndFallsBack) {
    const std::string text =
        "; comment\n[Other]\nHome=wrong\n[ directories ]\r\n  HOME = C:\\Games\\Sim \r\nTeams=\nempty line\n";
    // Home also stands under [Other], earlier in the text, and must be passed over. The fallback
    // is for a missing key or section: Teams is there with nothing behind the equals sign, so it
    // gives an empty string.
    EXPECT_EQ(IniReadValue(text, "Directories", "home", "x"), "C:\\Games\\Sim");
    EXPECT_EQ(IniReadValue(text, "Directories", "Teams", "x"), "");
    EXPECT_EQ(IniReadValue(text, "Directories", "Missing", "x"), "x");
    EXPECT_EQ(IniReadValue(text, "Nowhere", "Home", "x"), "x");
    EXPECT_EQ(IniReadValue("", "Directories", "Home", "fb"), "fb");
}

TEST(IniWrite, ChangesOnlyTheLineItMust) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // A new key goes behind the last filled line of its section, ahead of the blank line before
    // [B]. A last line without a break, as in "y=2", gets one first, or the new section header
    // would join it.
    const std::vector<Case> cases = {
        {"empty file", "", "[Directories]\nTeams=/t\n"},
        {"replace in place", "[A]\nx=1\n[DIRECTORIES]\nteams=old\nHome=h\n", "[A]\nx=1\n[DIRECTORIES]\nTeams=/t\nHome=h\n"},
        {"add to section before next", "[Directories]\nHome=h\n\n[B]\ny=2\n", "[Directories]\nHome=h\nTeams=/t\n\n[B]\ny=2\n"},
        {"append section", "[B]\ny=2", "[B]\ny=2\n[Directories]\nTeams=/t\n"},
        {"keeps CR LF", "[Directories]\r\nHome=h\r\n", "[Directories]\r\nHome=h\r\nTeams=/t\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(IniWriteValue(c.before, "Directories", "Teams", "/t"), c.after) << c.name;
    EXPECT_EQ(IniWriteValue("", "S", "k", "C:\\a \"b\""), "[S]\nk=C:\\a \"b\"\n");
}

TEST(IniFile, WritesAtOnceAndReportsFailure) {
    TempDir dir;
    const IniFile ini(dir.File("Slatewick.ini"));
    std::string error;
    ASSERT_TRUE(ini.WriteString("Directories", "Home", "/h", &error)) << error;
    EXPECT_EQ(dir.Read("Slatewick.ini"), "[Directories]\nHome=/h\n");
    EXPECT_EQ(ini.ReadString("directories", "HOME", ""), "/h");

    // A line break inside a value would begin a new line of the file, so the write is refused and
    // the old bytes stay.
    EXPECT_FALSE(ini.WriteString("Directories", "Teams", "a\nb", &error));
    EXPECT_EQ(dir.Read("Slatewick.ini"), "[Directories]\nHome=/h\n");

    const IniFile nowhere(dir.File("missing/Slatewick.ini"));
    EXPECT_FALSE(nowhere.WriteString("Directories", "Home", "/h", &error));
    // rfind from position 0 can match only at the start, so the message has to begin with this
    // text.
    EXPECT_EQ(error.rfind("Unable to write to " + dir.File("missing/Slatewick.ini"), 0), 0u) << error;
}
