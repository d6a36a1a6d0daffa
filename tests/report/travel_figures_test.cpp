/*
 * Checks how a team's travel figures become cell text and comparable values, then follows a
 * parks.csv from its folder through TravelOfSeason to the findings, where errors in the file come
 * before notes on uncounted teams.
 */
#include "report/travel_figures.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

using namespace slatewick;

TEST(TravelFigures, ATeamNotCountedHasEmptyCellsNeverZero) {
    // Column 1 is derived, not stored: 2223.9 km / 1.609344 is about 1381.9 miles, shown as 1382.
    const TravelFigures f{2223.9, 2, 1111.95};
    const std::vector<std::string> counted = {TravelText(f, 0), TravelText(f, 1), TravelText(f, 2), TravelText(f, 3)};
    EXPECT_EQ(counted, (std::vector<std::string>{"2224", "1382", "2", "1112"}));
    const TravelFigures none{};
    EXPECT_EQ(TravelText(none, 0), "0");  // counted, and never moved
    for (size_t c = 0; c < TravelColumns().size(); ++c) {
        EXPECT_EQ(TravelText(std::nullopt, c), "");
        // Strictly less, so an uncounted team stays distinct from one that never moved.
        EXPECT_LT(TravelValue(std::nullopt, c), TravelValue(none, c));
    }
}

TEST(TravelFigures, TheParksOfATeamFolderAndWhatTheySay) {
    TempDir dir;
    EXPECT_TRUE(ParksOfFolder(dir.path()).path.empty());  // no parks.csv: no travel at all
    EXPECT_TRUE(ParksOfFolder("").path.empty());
    dir.Write("parks.csv", "team,latitude,longitude\nLIONS,0,0\nLIONS,1,1\nBEARS,x,10\n");
    const SeasonParks parks = ParksOfFolder(dir.path());
    EXPECT_EQ(parks.path, dir.File("parks.csv"));
    EXPECT_TRUE(parks.readError.empty());
    ASSERT_EQ(parks.read.table.parks.size(), 1u);

    // One game leaves both teams uncounted: BEARS lacks a park and LIONS visits it.
    const std::vector<ScheduleGame> rows = {{"04/01/19", "LIONS", "BEARS", "", ""}};
    const SeasonTravel travel = TravelOfSeason(rows, parks.read.table);
    std::vector<std::string> texts;
    for (const SeasonProblem& p : TravelFindings(parks, travel)) {
        EXPECT_EQ(p.record, 0u);
        texts.push_back((p.note ? "note: " : "") + p.text);
    }
    ASSERT_EQ(texts.size(), 4u);
    // rfind from position 0 tests the prefix only, leaving the reason's wording free.
    EXPECT_EQ(texts[0].rfind(dir.File("parks.csv") + ": line 3: ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1].rfind(dir.File("parks.csv") + ": line 4: ", 0), 0u) << texts[1];
    EXPECT_EQ(texts[2], "note: BEARS has no park: its travel is not counted");
    EXPECT_EQ(texts[3], "note: LIONS plays at BEARS, which has no park: its travel is not counted");
    EXPECT_EQ(LeagueTravelText(travel), "travel not counted for every team");

    // Unlike a folder without parks.csv, a named file that is missing is an error.
    const SeasonParks missing = ParksOfFile(dir.File("none.csv"));
    EXPECT_NE(missing.readError.find("none.csv"), std::string::npos);
    EXPECT_EQ(TravelFindings(missing, {}).size(), 1u);
}
