#include "formats/team_rename.h"

#include <gtest/gtest.h>

#include "formats/schedule_file.h"
#include "formats/series_file.h"

using namespace slatewick;

TEST(GatherOldNames, SortsCaseIgnoredAndDropsDuplicatesWithoutBlankFill) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> offered;
    };
    const std::vector<Case> cases = {
        {{"C", "A", "B", "A"}, {"A", "B", "C"}},
        {{"LIONS   "}, {"LIONS"}},
        {{"LIONS   ", "LIONS", "BEARS   "}, {"BEARS", "LIONS"}},  // a loaded and an added LIONS are one
        {{}, {""}},
        {{"lions", "LIONS", "lions", "Bears", "LIONS"}, {"Bears", "LIONS", "lions"}},
        {{"ABC", "AB", "AB D"}, {"AB", "AB D", "ABC"}},
    };
    for (const auto& c : cases) EXPECT_EQ(GatherOldNames(c.names), c.offered);
}

TEST(RenameTeam, ReplacesBothColumnsExactlyAndMerges) {
    std::vector<ScheduleGame> games = {{"04/01/01", "LIONS   ", "BEARS", "Y", ""},
                                       {"04/01/01", "BEARS", "LIONS", "", ""},
                                       {"04/02/01", "lions", "LIONS", "", "Y"},
                                       {"04/02/01", "EAGLES", "HAWKS", "", ""}};
    EXPECT_EQ(RenameTeam(&games, "LIONS", "HAWKS"), 3u);
    EXPECT_EQ(games[0], (ScheduleGame{"04/01/01", "HAWKS", "BEARS", "Y", ""}));
    EXPECT_EQ(games[1].home, "HAWKS");
    EXPECT_EQ(games[2].visitor, "lions");  // letter case makes another name
    EXPECT_EQ(games[2].home, "HAWKS");
    EXPECT_EQ(games[3].home, "HAWKS");  // merged with the team that had the name already

    std::vector<SeriesEntry> series = {{"A", "A", "3", "4", "", "H"}, {"B", "C", "1", "", "", ""}};
    EXPECT_EQ(RenameTeam(&series, "A", "Z"), 1u);
    EXPECT_EQ(series[0], (SeriesEntry{"Z", "Z", "3", "4", "", "H"}));
    EXPECT_EQ(RenameTeam(&series, "", "Q"), 0u);
    EXPECT_EQ(RenameTeam(&series, "B", "B"), 0u);
    EXPECT_EQ(series[1].visitor, "B");
}
