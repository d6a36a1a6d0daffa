#include "report/travel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "formats/files.h"
#include "support/game_rows.h"
#include "report/season_analysis.h"
#include "formats/retrosheet.h"

using namespace slatewick;
using test_support::GameLines;

namespace {

// Parks on the equator, so that a move is an arc of the circle: degrees of longitude apart.
ParksTable EquatorParks(const std::vector<std::pair<std::string, double>>& longitudes) {
    ParksTable table;
    for (const auto& [team, longitude] : longitudes) table.parks.push_back({team, 0.0, longitude});
    return table;
}

double Arc(double degrees) { return degrees * 3.14159265358979323846 / 180.0 * 6371.0; }

}  // namespace

TEST(Travel, GreatCircleDistances) {
    EXPECT_NEAR(GreatCircleKm(90, 0, -90, 0), Arc(180), 1e-6);    // pole to pole
    EXPECT_NEAR(GreatCircleKm(0, 170, 0, -170), Arc(20), 1e-6);   // across the date line
    EXPECT_NEAR(GreatCircleKm(10, 20, -10, -160), Arc(180), 1e-3);  // antipodes, where the formula is coarsest
    EXPECT_DOUBLE_EQ(GreatCircleKm(47.591, -122.3325, 47.591, -122.3325), 0);
    // Along a meridian and along a parallel near the pole, where a plain flat sum would be far off.
    EXPECT_NEAR(GreatCircleKm(30, 5, 60, 5), Arc(30), 1e-6);
    EXPECT_NEAR(GreatCircleKm(89, 0, 89, 180), Arc(2), 1e-6);
    EXPECT_NEAR(Miles(kKmPerMile * 100), 100, 1e-9);
}

TEST(Travel, TeamsStartAndEndAtHomeAndGoWhereTheirGamesAreInDateOrder) {
    // LIONS at 0 degrees, BEARS at 10, CUBS at 40: the list stands out of date order, and the
    // 04/03 to 04/04 move of 40 degrees (4,448 km) is a long hop for both teams that make it.
    const std::vector<ScheduleGame> rows = GameLines({
        "04/06/19 BEARS CUBS",
        "04/01/19 LIONS BEARS",
        "04/02/19 LIONS BEARS",
        "04/03/19 CUBS LIONS",
        "04/04/19 LIONS CUBS",
        "04/09/19 CUBS BEARS",  // 04/06 to 04/09: 30 degrees, days apart, no long hop
    });
    const ParksTable parks = EquatorParks({{"LIONS", 0}, {"BEARS", 10}, {"CUBS", 40}});
    const SeasonTravel travel = TravelOfSeason(rows, parks);
    ASSERT_EQ(travel.teams.size(), 3u);
    EXPECT_TRUE(travel.notes.empty());
    struct Want {
        const char* team;
        double degrees, longest;
        size_t longHops;
    };
    const Want want[] = {
        {"BEARS", 30 + 30, 30, 0},            // home, home, at CUBS, home; the start and end cost nothing
        {"CUBS", 40 + 40 + 30 + 30, 40, 1},   // at LIONS, at CUBS (long hop), at CUBS, at BEARS, home
        {"LIONS", 10 + 10 + 40 + 40, 40, 1},  // at BEARS twice, home, at CUBS (long hop), home
    };
    for (size_t t = 0; t < 3; ++t) {
        SCOPED_TRACE(want[t].team);
        EXPECT_EQ(travel.teams[t].team, want[t].team);
        ASSERT_TRUE(travel.teams[t].figures);
        EXPECT_NEAR(travel.teams[t].figures->km, Arc(want[t].degrees), 1e-6);
        EXPECT_NEAR(travel.teams[t].figures->longestMoveKm, Arc(want[t].longest), 1e-6);
        EXPECT_EQ(travel.teams[t].figures->longHops, want[t].longHops);
    }
    ASSERT_TRUE(travel.league);
    EXPECT_NEAR(travel.league->km, Arc(60 + 140 + 100), 1e-6);
    EXPECT_EQ(travel.league->longHops, 2u);
    EXPECT_EQ(travel.most, 1);   // CUBS
    EXPECT_EQ(travel.least, 0);  // BEARS

    // The same season as stops, the way the map draws it.
    const std::vector<RouteStop> route = TravelRoute(rows, parks, "LIONS   ");
    std::vector<std::string> told;
    for (const RouteStop& s : route) {
        std::ostringstream line;
        line << (s.day ? CalendarDateText(*s.day) : "home") << " " << s.park << (s.home ? " H " : " A ")
             << std::lround(s.km) << (s.longHop ? " long" : "");
        if (s.day) line << " row " << s.row;
        told.push_back(line.str());
    }
    EXPECT_EQ(told, (std::vector<std::string>{
                        "home LIONS H 0",
                        "04/01/19 BEARS A 1112 row 1",
                        "04/02/19 BEARS A 0 row 2",
                        "04/03/19 LIONS H 1112 row 3",
                        "04/04/19 CUBS A 4448 long row 4",
                        "home LIONS H 4448",
                    }));
}

TEST(Travel, ATeamWithoutAParkIsANoteAndItsFiguresStayEmpty) {
    // OWLS has no park, so neither OWLS nor BEARS, who plays there, can be counted; LIONS can.
    const std::vector<ScheduleGame> rows = GameLines({
        "04/01/19 LIONS BEARS",
        "04/02/19 BEARS OWLS",
        "04/03/19 OWLS LIONS",  // LIONS at home against a team without a park still counts
        "04/04/19 LIONS LIONS",  // a team against itself and a bad date are no part of a calendar
        "04/31/19 LIONS BEARS",
    });
    const SeasonTravel travel = TravelOfSeason(rows, EquatorParks({{"LIONS", 0}, {"BEARS", 10}}));
    ASSERT_EQ(travel.teams.size(), 3u);
    EXPECT_EQ(travel.teams[0].team, "BEARS");
    EXPECT_FALSE(travel.teams[0].figures);
    ASSERT_TRUE(travel.teams[1].figures);
    EXPECT_NEAR(travel.teams[1].figures->km, Arc(20), 1e-6);
    EXPECT_EQ(travel.teams[2].team, "OWLS");
    EXPECT_FALSE(travel.teams[2].figures);
    EXPECT_EQ(travel.notes, (std::vector<std::string>{
                                "BEARS plays at OWLS, which has no park: its travel is not counted",
                                "OWLS has no park: its travel is not counted",
                            }));
    EXPECT_FALSE(travel.league);  // no total without every team
    EXPECT_EQ(travel.most, 1);
    EXPECT_EQ(travel.least, 1);
    EXPECT_TRUE(TravelRoute(rows, EquatorParks({{"LIONS", 0}, {"BEARS", 10}}), "BEARS").empty());
    EXPECT_TRUE(TravelRoute(rows, EquatorParks({{"LIONS", 0}, {"BEARS", 10}}), "OWLS").empty());

    const SeasonTravel none = TravelOfSeason(rows, ParksTable{});
    EXPECT_EQ(none.notes.size(), 3u);
    EXPECT_EQ(none.most, -1);
    EXPECT_FALSE(none.league);
}

TEST(Travel, TeamsStandInTheOrderOfTheAnalysis) {
    const std::vector<ScheduleGame> rows = GameLines({"04/01/19 lions BEARS", "04/02/19 Cubs lions", "04/03/19 BEARS cubs"});
    const SeasonTravel travel = TravelOfSeason(rows, ParksTable{});
    const SeasonAnalysis analysis = AnalyzeSeason(rows);
    ASSERT_EQ(travel.teams.size(), analysis.teams.size());
    for (size_t t = 0; t < travel.teams.size(); ++t) EXPECT_EQ(travel.teams[t].team, analysis.teams[t].team);
}

// The published 2019 major league season (tests/data/retrosheet, see NOTICE.txt there) with the
// sample league's parks.
TEST(Travel, ThePublished2019Season) {
    std::string text, error;
    ASSERT_TRUE(ReadWholeFile(JoinPath(SLATEWICK_RETROSHEET_DIR, "2019SKED.TXT"), &text, &error)) << error;
    RetrosheetImport season;
    ASSERT_TRUE(ImportRetrosheetText(text, {}, &season, &error)) << error;
    const std::vector<ScheduleGame>& rows = season.rows;
    const ParksRead parks = ReadParksFile(JoinPath(SLATEWICK_EXAMPLES, "league/parks.csv"), &error);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(parks.errors.empty());
    ASSERT_EQ(parks.table.parks.size(), 30u);

    const SeasonTravel travel = TravelOfSeason(rows, parks.table);
    EXPECT_TRUE(travel.notes.empty());
    ASSERT_TRUE(travel.league);
    EXPECT_EQ(std::lround(travel.league->km), 1672242);
    EXPECT_EQ(travel.league->longHops, 29u);
    ASSERT_GE(travel.most, 0);
    EXPECT_EQ(travel.teams[static_cast<size_t>(travel.most)].team, "SEA");
    EXPECT_EQ(std::lround(travel.teams[static_cast<size_t>(travel.most)].figures->km), 75526);
    EXPECT_EQ(std::lround(travel.teams[static_cast<size_t>(travel.least)].figures->km), 39529);

    // The route of a team adds up to its figures.
    const std::vector<RouteStop> route = TravelRoute(rows, parks.table, "SEA");
    double km = 0;
    size_t hops = 0;
    for (const RouteStop& s : route) {
        km += s.km;
        hops += s.longHop;
    }
    EXPECT_NEAR(km, travel.teams[static_cast<size_t>(travel.most)].figures->km, 1e-6);
    EXPECT_EQ(hops, travel.teams[static_cast<size_t>(travel.most)].figures->longHops);
    EXPECT_EQ(route.size(), 162u + 2);
}
