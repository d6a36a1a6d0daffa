/*
 * Pins down how team names are taken from file names and then looked up. One function cuts a name
 * to its base, the folder scan yields such bases as a roster, and two lookups turn a team into an
 * index, or -1. The second lookup may also append to the list it is given.
 */
#include "formats/roster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/temp_dir.h"

using namespace slatewick;

TEST(ShortBaseName, CutsTheExtensionOrKeepsEightCharacters) {
    // The last four characters go and at most eight of the rest stay: "ABCDEFGHIJ.dat" leaves ten,
    // cut to eight, while "ab" is too short to leave any.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AB.dat", "AB"},          {"ABCDEFG.dat", "ABCDEFG"}, {"ABCDEFGH.dat", "ABCDEFGH"},
        {"ABCDEFGHIJ.dat", "ABCDEFGH"}, {".dat", ""},           {"LIONS.DAT", "LIONS"},
        {"season.sch", "season"},  {"ab", ""},                 {"", ""},
    };
    for (const auto& [name, base] : cases) EXPECT_EQ(ShortBaseName(name), base) << name;
}

TEST(ScanTeamRoster, TakesEveryDatEntryCaseIgnored) {
    TempDir dir;
    for (const char* name : {"LIONS.DAT", "bears.dat", "Hawks.Dat", "notes.txt", "ABCDEFGHX.dat",
                             "ABCDEFGHY.dat", ".dat", "datfile"}) {
        dir.Write(name, "");
    }
    std::filesystem::create_directory(dir.File("FOLDER.dat"));
    auto roster = ScanTeamRoster(dir.path());
    // Directory order is unspecified, so the names are sorted first. Byte order puts capitals
    // before small letters, hence "bears" last.
    std::sort(roster.begin(), roster.end());
    // Two long names shorten to the same "ABCDEFGH" and both stay. The folder counts as an entry
    // too.
    EXPECT_EQ(roster, (std::vector<std::string>{"", "ABCDEFGH", "ABCDEFGH", "FOLDER", "Hawks", "LIONS", "bears"}));
}

TEST(ScanTeamRoster, MissingOrEmptyFolderGivesNoTeams) {
    TempDir dir;
    EXPECT_TRUE(ScanTeamRoster(dir.path()).empty());
    EXPECT_TRUE(ScanTeamRoster(dir.File("missing")).empty());
}

TEST(FindRosterTeam, MatchesLetterCaseAndFilePaddingAway) {
    const std::vector<std::string> roster = {"LIONS", "bears", "HAWKSXYZ", "ANA", "AN"};
    struct Case {
        const char* team;
        int index;
    };
    // Trailing blanks are ignored but a leading one is not, and "A" must not match as a prefix.
    const Case cases[] = {
        {"LIONS", 0},    {"lions", 0},   {"BEARS   ", 1}, {"HAWKSXYZ", 2}, {"ANA     ", 3},
        {"AN", 4},       {"A", -1},      {"OWLS", -1},    {"", -1},        {" ANA", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(FindRosterTeam(roster, c.team), c.index) << '"' << c.team << '"';
    EXPECT_EQ(FindRosterTeam({}, "LIONS"), -1);
}

// Modify shows every team of a game in its slot, a team without a team data file as an extra
// entry, added once.
TEST(OfferTeam, FindsTheTeamOrAddsItOnce) {
    struct Case {
        const char* team;
        int index;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"lions   ", 0, {"LIONS", "BEARS"}},
        {"OWLS    ", 2, {"LIONS", "BEARS", "OWLS"}},
        {"owls", 2, {"LIONS", "BEARS", "OWLS"}},
        {"        ", -1, {"LIONS", "BEARS", "OWLS"}},
        {"", -1, {"LIONS", "BEARS", "OWLS"}},
    };
    // The list carries over between cases, so their order matters: "owls" finds the entry that
    // "OWLS    " added.
    std::vector<std::string> offered = {"LIONS", "BEARS"};
    for (const Case& c : cases) {
        EXPECT_EQ(OfferTeam(&offered, c.team), c.index) << '"' << c.team << '"';
        EXPECT_EQ(offered, c.after) << '"' << c.team << '"';
    }
}
