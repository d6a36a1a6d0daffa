#include "formats/team_name.h"

#include <gtest/gtest.h>

#include "convert/series_grouping.h"
#include "formats/series_file.h"

using namespace slatewick;

// The one rule, as Rename Team, the series writers and import ask it.
TEST(TeamName, Rule) {
    struct Case {
        std::string name;
        std::string problem;  // empty when the name will do
    };
    const std::vector<Case> cases = {
        {"LIONS", ""},
        {"HAWKSXYZ", ""},
        {"LIONS   ", ""},  // a schedule field's blank fill
        {"St Louis", ""},
        {"", "the team is blank"},
        {"   ", "the team is blank"},
        {"TOOLONGXY", "the team \"TOOLONGXY\" has 9 bytes; a team name has at most 8"},
        {"ST.LOUIS", "the team \"ST.LOUIS\" holds a full stop, which a series line cannot carry"},
        {".", "the team \".\" holds a full stop, which a series line cannot carry"},
        {std::string("A\tB"), "the team holds a control character"},
        {std::string("A\x7f"), "the team holds a control character"},
        {std::string("A\nB"), "the team holds a control character"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TeamNameProblem("the team", c.name), c.problem) << c.name;
        EXPECT_EQ(IsTeamName(c.name), c.problem.empty()) << c.name;
    }
}

TEST(TeamName, SameTeamIgnoresOnlyTheBlankFill) {
    EXPECT_TRUE(SameTeam("LIONS   ", "LIONS"));
    EXPECT_TRUE(SameTeam("LIONS", "LIONS"));
    EXPECT_TRUE(SameTeam("", "        "));
    EXPECT_FALSE(SameTeam("lions", "LIONS"));
    EXPECT_FALSE(SameTeam(" LIONS", "LIONS"));
    EXPECT_FALSE(SameTeam("LIONS X", "LIONS"));
    EXPECT_EQ(TeamNameText("LIONS   "), "LIONS");
}

// Both row kinds a series is written from are held to the rule, and the message names the series.
TEST(TeamName, SeriesWritersNameTheTeamTheyRefuse) {
    const std::vector<SeriesEntry> editor = {{"LIONS", "BEARS", "3", "", "", ""}, {"OWLS", "ST.LOUIS", "2", "", "", ""}};
    EXPECT_EQ(SeriesTeamsProblem(editor),
              "Series 2 cannot be written: its home team \"ST.LOUIS\" holds a full stop, which a series line "
              "cannot carry.");
    const std::vector<SeriesCount> converted = {{"LIONS   ", "BEARS   ", 3}, {"        ", "OWLS    ", 1}};
    EXPECT_EQ(SeriesTeamsProblem(converted), "Series 2 cannot be written: its visiting team is blank.");
    EXPECT_EQ(SeriesTeamsProblem(std::vector<SeriesEntry>{editor[0]}), "");
}
