#include "builder/build_wishes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>

#include "builder/build_run.h"
#include "convert/series_grouping.h"
#include "formats/calendar_date.h"
#include "formats/files.h"
#include "formats/retrosheet.h"
#include "support/series_lines.h"

using namespace slatewick;

namespace {

int32_t Day(const char* date) { return *CalendarDay(date); }
DayRange Days(const char* first, const char* last) { return {Day(first), Day(last)}; }
DayRange Date(const char* date) { return {Day(date), Day(date)}; }

ScheduleGame Game(const char* date, const char* visitor, const char* home) {
    ScheduleGame g;
    g.date = date;
    g.visitor = visitor;
    g.home = home;
    return g;
}

// Four teams in April 2019 (04/01/19 is a Monday): every pairing both ways, 3 games, except A at
// B with 7 (a series of 4 and one of 3) and no D at C. A has 22 games, 9 at home; B 22, 13 at home.
BuildRequest SmallLeague() {
    BuildRequest r;
    for (const char* v : {"A", "B", "C", "D"}) {
        for (const char* h : {"A", "B", "C", "D"}) {
            const std::string visitor = v, home = h;
            if (visitor == home || (visitor == "D" && home == "C")) continue;
            r.lines.push_back(Line(visitor, home, visitor == "A" && home == "B" ? "7" : "3"));
        }
    }
    r.firstDate = "04/01/19";
    r.lastDate = "04/30/19";
    return r;
}

TEST(BuildWishes, ImpossibleWishesAreRefusedInTheLeaguesWords) {
    struct Case {
        std::function<void(BuildRequest&)> change;
        const char* problem;
    };
    const Case cases[] = {
        {[](BuildRequest& r) { r.wishes.parkClosed = {{"E", {Date("04/02/19")}}}; },
         "E's park closed on 04/02/19: E is not a team of the series list."},
        {[](BuildRequest& r) { r.wishes.teamAway = {{"A", {Date("04/03/19"), Date("05/01/19")}}}; },
         "A away on 04/03/19, 05/01/19: 05/01/19 is not within the calendar (04/01/19 to 04/30/19)."},
        {[](BuildRequest& r) { r.wishes.fixedSeries = {{"A", "B", 2, Day("04/05/19")}}; },
         "A at B, 2 games from 04/05/19: not one of the series the list makes; A at B is played in series of 4 and "
         "3 games."},
        {[](BuildRequest& r) { r.wishes.fixedSeries = {{"A", "B", 4, Day("04/05/19")}, {"A", "B", 4, Day("04/20/19")}}; },
         "A at B, 4 games from 04/20/19: not one of the series the list makes; A at B is played in series of 3 "
         "games."},
        {[](BuildRequest& r) { r.wishes.fixedSeries = {{"D", "C", 3, Day("04/05/19")}}; },
         "D at C, 3 games from 04/05/19: the series list has no games of D at C."},
        {[](BuildRequest& r) { r.wishes.fixedSeries = {{"C", "D", 3, Day("04/29/19")}}; },
         "C at D, 3 games from 04/29/19: 04/29/19-05/01/19 is not within the calendar (04/01/19 to 04/30/19)."},
        {[](BuildRequest& r) {
             r.daysOff = {Date("04/10/19")};
             r.wishes.fixedSeries = {{"A", "B", 3, Day("04/09/19")}};
         },
         "A at B, 3 games from 04/09/19: 04/10/19 is a league day off."},
        {[](BuildRequest& r) {
             r.wishes.parkClosed = {{"B", {Days("04/16/19", "04/17/19")}}};
             r.wishes.fixedSeries = {{"A", "B", 3, Day("04/15/19")}};
         },
         "A at B, 3 games from 04/15/19 and B's park closed on 04/16/19-04/17/19 collide on 04/16/19."},
        {[](BuildRequest& r) {
             r.wishes.teamAway = {{"A", {Date("04/15/19")}}};
             r.wishes.fixedSeries = {{"A", "B", 3, Day("04/15/19")}};
         },
         "A at B, 3 games from 04/15/19 and A away on 04/15/19 collide on 04/15/19."},
        {[](BuildRequest& r) { r.wishes.fixedSeries = {{"A", "B", 3, Day("04/15/19")}, {"C", "A", 3, Day("04/16/19")}}; },
         "A at B, 3 games from 04/15/19 and C at A, 3 games from 04/16/19 collide on 04/16/19: A cannot play both."},
        {[](BuildRequest& r) {
             r.daysOff = {Date("04/10/19")};
             r.wishes.everyonePlays = {Date("04/10/19")};
         },
         "Everyone plays on 04/10/19: 04/10/19 is a league day off."},
        {[](BuildRequest& r) {
             r.wishes.everyonePlays = {Date("04/02/19")};
             r.wishes.teamAway = {{"A", {Days("04/01/19", "04/03/19")}}};
         },
         "Everyone plays on 04/02/19 and A away on 04/01/19-04/03/19 collide on 04/02/19."},
        {[](BuildRequest& r) {
             r.lines = {Line("A", "B", "3"), Line("B", "C", "3"), Line("C", "A", "3")};
             r.wishes.everyonePlays = {Date("04/01/19")};
         },
         "Everyone plays on 04/01/19: the league has 3 teams, and a date's games pair them off."},
        // A doubleheader is two games of one pair: no help to an odd league.
        {[](BuildRequest& r) {
             r.lines = {Line("A", "B", "3"), Line("B", "C", "3"), Line("C", "A", "3")};
             r.wishes.everyonePlays = {Date("04/01/19")};
             r.wishes.doubleheaders = 1;
         },
         "Everyone plays on 04/01/19: the league has 3 teams, and a date's games pair them off."},
        // B, C and D play A alone: on no date can all four play.
        {[](BuildRequest& r) {
             r.lines = {Line("B", "A", "3"), Line("C", "A", "3"), Line("A", "D", "3")};
             r.wishes.everyonePlays = {Date("04/01/19"), Date("04/05/19")};
         },
         "Everyone plays on 04/01/19, 04/05/19: the pairings with games left cannot pair every team off on 04/01/19 "
         "and 1 more date; at most 2 of the 4 teams can play (paired as well as they can be, C and D are left out)."},
        {[](BuildRequest& r) {
             r.maxStreak = 5;
             r.wishes.everyonePlays = {Days("04/01/19", "04/06/19")};
         },
         "Everyone plays on 04/01/19-04/06/19: 6 dates in a row, and a team plays at most 5 game days in a row."},
        {[](BuildRequest& r) {
             r.lines = {Line("A", "B", "3"), Line("B", "C", "4"), Line("C", "D", "4")};
             r.wishes.everyonePlays = {Days("04/01/19", "04/04/19")};
         },
         "Everyone plays on 04/01/19-04/04/19: A has 3 games left, for 4 dates."},
        // D plays only at A, whose park is closed: A and D are both idle.
        {[](BuildRequest& r) {
             r.lines = {Line("D", "A", "3"), Line("C", "B", "3")};
             r.wishes.everyonePlays = {Date("04/02/19")};
             r.wishes.parkClosed = {{"A", {Days("04/01/19", "04/03/19")}}};
         },
         "Everyone plays on 04/02/19: the pairings with games left cannot pair every team off on 04/02/19; at most 2 "
         "of the 4 teams can play (paired as well as they can be, A and D are left out)."},
        {[](BuildRequest& r) { r.wishes.teamAway = {{"A", {Days("04/01/19", "04/25/19")}}}; },
         "A has 22 games, and A away on 04/01/19-04/25/19 leaves it 5 dates for them."},
        {[](BuildRequest& r) {
             r.wishes.doubleheaders = 2;
             r.wishes.teamAway = {{"A", {Days("04/01/19", "04/25/19")}}};
         },
         "A has 22 games, and A away on 04/01/19-04/25/19 leaves it 5 dates (and 2 doubleheaders) for them."},
        {[](BuildRequest& r) { r.wishes.parkClosed = {{"B", {Days("04/01/19", "04/28/19")}}}; },
         "B has 13 home games, and B's park closed on 04/01/19-04/28/19 leaves it 2 dates for them."},
        {[](BuildRequest& r) {
             r.wishes.parkClosed = {{"B", {Days("04/01/19", "04/20/19")}}};
             r.wishes.teamAway = {{"B", {Days("04/21/19", "04/27/19")}}};
         },
         "B has 13 home games, and B's park closed on 04/01/19-04/20/19 and B away on 04/21/19-04/27/19 leave it 3 "
         "dates for them."},
        // Keep and rebuild.
        {[](BuildRequest& r) { r.keepUntil = "03/30/19"; }, "The keep date 03/30/19 comes before the first date 04/01/19."},
        {[](BuildRequest& r) { r.keepUntil = "04/30/19"; },
         "The keep date 04/30/19 is not before the last date 04/30/19: nothing would be left to build."},
        {[](BuildRequest& r) { r.keepUntil = "4/5"; }, "The keep date \"4/5\" is not a date in mm/dd/yy."},
        {[](BuildRequest& r) {
             r.keepUntil = "04/05/19";
             r.kept = {Game("04/01/19", "A", "C"), Game("04/02/19", "A", "C"), Game("04/03/19", "A", "C"),
                       Game("04/04/19", "A", "C"), Game("04/06/19", "A", "C")};
         },
         "A at C: the kept schedule has 4 games up to 04/05/19, the series list 3."},
        {[](BuildRequest& r) {
             r.keepUntil = "04/05/19";
             r.kept = {Game("04/02/19", "B", "E")};
         },
         "B at E: the kept schedule has 1 game up to 04/05/19, the series list none."},
        {[](BuildRequest& r) {
             r.keepUntil = "04/05/19";
             r.kept = {Game("04/02/19", "A", "B")};
             r.wishes.parkClosed = {{"B", {Date("04/02/19")}}};
         },
         "B's park closed on 04/02/19: the kept schedule has B at home on 04/02/19."},
        {[](BuildRequest& r) {
             r.keepUntil = "04/05/19";
             r.kept = {Game("04/02/19", "C", "D")};
             r.wishes.fixedSeries = {{"A", "B", 3, Day("04/02/19")}};
         },
         "A at B, 3 games from 04/02/19: the kept schedule stands as it is up to 04/05/19, and there A at B is not "
         "played on 04/02/19."},
        {[](BuildRequest& r) {
             r.keepUntil = "04/05/19";
             r.wishes.fixedSeries = {{"C", "D", 3, Day("04/04/19")}};
         },
         "C at D, 3 games from 04/04/19: the series would begin on or before the keep date 04/05/19 and end after it."},
        {[](BuildRequest& r) {
             r.keepUntil = "04/05/19";
             r.kept = {Game("04/01/19", "A", "B"), Game("04/02/19", "A", "B"), Game("04/03/19", "A", "B"),
                       Game("04/04/19", "A", "B")};
             r.wishes.fixedSeries = {{"A", "B", 4, Day("04/10/19")}};
         },
         "A at B, 4 games from 04/10/19: not one of the series the list makes; A at B is played after the keep date "
         "04/05/19 in series of 3 games."},
        {[](BuildRequest& r) {
             r.keepUntil = "04/05/19";
             r.kept = {Game("04/03/19", "A", "B")};
             r.wishes.everyonePlays = {Date("04/03/19")};
         },
         "Everyone plays on 04/03/19: the kept schedule stands as it is up to 04/05/19, and C and D do not play on "
         "04/03/19."},
    };
    for (const Case& c : cases) {
        BuildRequest request = SmallLeague();
        c.change(request);
        const std::vector<std::string> problems = WishProblems(request);
        ASSERT_EQ(problems.size(), 1u) << c.problem << "\n" << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(problems[0], c.problem);
    }
}

TEST(BuildWishes, WishesALeagueCanKeepPassAndNothingIsBuiltOtherwise) {
    BuildRequest request = SmallLeague();
    request.daysOff = {Date("04/10/19")};
    request.wishes.parkClosed = {{"B   ", {Days("04/01/19", "04/05/19")}}};  // a schedule field's blank fill
    request.wishes.teamAway = {{"C", {Date("04/20/19")}}};
    request.wishes.fixedSeries = {{"A", "B", 4, Day("04/11/19")}, {"A", "B", 3, Day("04/24/19")}};
    request.wishes.everyonePlays = {Date("04/01/19")};
    EXPECT_EQ(WishProblems(request), std::vector<std::string>{});
    EXPECT_TRUE(SeasonBuilder(request).problems().empty());

    request.wishes.fixedSeries.push_back({"C", "A", 3, Day("04/12/19")});
    const std::vector<std::string> said = {
        "A at B, 4 games from 04/11/19 and C at A, 3 games from 04/12/19 collide on 04/12/19: A cannot play both."};
    EXPECT_EQ(SeasonBuilder(request).problems(), said);
    EXPECT_FALSE(SeasonBuilder(request).Run(BuildLimits{}).valid);
}

TEST(BuildWishes, TheRestOfAKeptSeasonIsBuiltAfterTheKeepDate) {
    BuildRequest request = SmallLeague();
    request.daysOff = {Date("04/02/19"), Date("04/10/19")};
    request.keepUntil = "04/05/19";
    request.kept = {Game("04/01/19", "A", "B"), Game("04/03/19", "A", "B"), Game("04/04/19", "C", "D"),
                    Game("04/06/19", "C", "D")};  // after the keep date: not kept
    request.kept[1].hm = GameMark::Of('2');       // a double game: two games of A at B
    request.wishes.parkClosed = {{"B", {Days("04/04/19", "04/08/19")}}};
    request.wishes.everyonePlays = {Date("04/01/19"), Date("04/06/19")};
    request.wishes.fixedSeries = {{"A", "B", 4, Day("04/01/19")}, {"B", "A", 3, Day("04/11/19")}};

    const BuildRequest rest = RestOfSeason(request);
    EXPECT_EQ(rest.firstDate, "04/06/19");
    EXPECT_EQ(rest.lastDate, "04/30/19");
    EXPECT_TRUE(rest.keepUntil.empty());
    ASSERT_EQ(rest.kept.size(), 3u);
    EXPECT_EQ(DatesText(rest.daysOff), "04/10/19");
    EXPECT_EQ(DatesText(rest.wishes.parkClosed.at(0).dates), "04/06/19-04/08/19");
    EXPECT_EQ(DatesText(rest.wishes.everyonePlays), "04/06/19");
    ASSERT_EQ(rest.wishes.fixedSeries.size(), 1u);
    EXPECT_EQ(rest.wishes.fixedSeries[0].home, "A");
    std::map<std::string, std::string> games;
    for (const SeriesEntry& e : rest.lines) games[e.visitor + "@" + e.home] = e.games;
    EXPECT_EQ(games.at("A@B"), "4");  // 7 less the 3 kept
    EXPECT_EQ(games.count("C@D"), 1u);
    EXPECT_EQ(games.at("C@D"), "2");
    EXPECT_EQ(rest.lines.size(), 11u);

    // Without a keep date the request is left as it is.
    request.keepUntil.clear();
    EXPECT_EQ(RestOfSeason(request).firstDate, "04/01/19");
    EXPECT_EQ(RestOfSeason(request).lines, request.lines);
}

// A hand-made season of two teams: A at B Friday to Sunday (04/05/19-04/07/19), B at A Monday to
// Wednesday, and a lone A at B on Friday 04/12/19 as a double game.
std::vector<ScheduleGame> SmallSeason() {
    std::vector<ScheduleGame> season = {Game("04/05/19", "A", "B"), Game("04/06/19", "A", "B"), Game("04/07/19", "A", "B"),
                                        Game("04/08/19", "B", "A"), Game("04/09/19", "B", "A"), Game("04/10/19", "B", "A"),
                                        Game("04/12/19", "A", "B")};
    season.back().vm = GameMark::Of('2');
    return season;
}

// The request that small season answers, in a calendar of April 2019.
BuildRequest SmallRequest() {
    BuildRequest request;
    request.lines = {Line("A", "B", "5"), Line("B", "A", "3")};
    request.firstDate = "04/01/19";
    request.lastDate = "04/30/19";
    return request;
}

TEST(BuildWishes, ABuiltSeasonIsCheckedAgainstEachWishAndAim) {
    struct Case {
        std::function<void(BuildRequest&)> change;
        const char* wish;
        bool met;
        const char* detail;
    };
    const Case cases[] = {
        {[](BuildRequest& r) { r.wishes.parkClosed = {{"B", {Date("04/08/19")}}}; }, "B's park closed on 04/08/19", true, ""},
        {[](BuildRequest& r) { r.wishes.parkClosed = {{"B", {Days("04/06/19", "04/12/19")}}}; },
         "B's park closed on 04/06/19-04/12/19", false, "B plays at home on 04/06/19 and 2 more dates"},
        {[](BuildRequest& r) { r.wishes.teamAway = {{"A", {Date("04/11/19")}}}; }, "A away on 04/11/19", true, ""},
        {[](BuildRequest& r) { r.wishes.teamAway = {{"A", {Date("04/07/19")}}}; }, "A away on 04/07/19", false,
         "A plays on 04/07/19"},
        {[](BuildRequest& r) { r.wishes.fixedSeries = {{"A", "B", 3, Day("04/05/19")}}; }, "A at B, 3 games from 04/05/19",
         true, ""},
        {[](BuildRequest& r) { r.wishes.fixedSeries = {{"B", "A", 2, Day("04/08/19")}}; }, "B at A, 2 games from 04/08/19",
         false, "B at A plays 3 games from 04/08/19"},
        {[](BuildRequest& r) { r.wishes.fixedSeries = {{"A", "B", 2, Day("04/06/19")}}; }, "A at B, 2 games from 04/06/19",
         false, "the series of A at B begins before 04/06/19"},
        {[](BuildRequest& r) { r.wishes.fixedSeries = {{"B", "A", 3, Day("04/05/19")}}; }, "B at A, 3 games from 04/05/19",
         false, "B at A is not played on 04/05/19"},
        {[](BuildRequest& r) { r.wishes.fixedSeries = {{"A", "B", 2, Day("04/12/19")}}; }, "A at B, 2 games from 04/12/19",
         true, ""},
        {[](BuildRequest& r) { r.wishes.everyonePlays = {Days("04/05/19", "04/06/19")}; },
         "everyone plays on 04/05/19-04/06/19", true, ""},
        {[](BuildRequest& r) { r.wishes.everyonePlays = {Date("04/05/19"), Date("04/11/19")}; },
         "everyone plays on 04/05/19, 04/11/19", false, "A and B do not play on 04/11/19"},
        // Fridays to Sundays: A 0 at home and 5 away, B 5 and 0.
        {[](BuildRequest& r) { r.wishes.weekendBalance = 5; },
         "weekend balance 5: home and away games on Fridays to Sundays differ by at most 5 for every team", true, ""},
        {[](BuildRequest& r) { r.wishes.weekendBalance = 4; },
         "weekend balance 4: home and away games on Fridays to Sundays differ by at most 4 for every team", false,
         "A has 0 home and 5 away games on Fridays to Sundays"},
        {[](BuildRequest& r) { r.wishes.doubleheaders = 0; }, "no doubleheaders", false, "A plays 1 doubleheader"},
        {[](BuildRequest& r) { r.wishes.doubleheaders = 1; }, "at most 1 doubleheader a team, never on consecutive days",
         true, ""},
    };
    for (const Case& c : cases) {
        BuildRequest request = SmallRequest();
        c.change(request);
        bool found = false;
        for (const WishCheck& check : CheckSeason(SmallSeason(), request, nullptr)) {
            if (check.wish != c.wish) continue;
            found = true;
            EXPECT_EQ(check.met, c.met) << c.wish;
            EXPECT_EQ(check.detail, c.detail) << c.wish;
        }
        EXPECT_TRUE(found) << c.wish;
    }
}

TEST(BuildWishes, TheAimsAreReadFromTheSeason) {
    BuildRequest request = SmallRequest();
    BuildAims aims;
    aims.streak = 6;
    aims.standGames = 5;
    aims.standSeries = 1;
    aims.singleSeries = 7;
    std::vector<WishCheck> checks = CheckSeason(SmallSeason(), request, &aims);
    ASSERT_GE(checks.size(), 3u);
    EXPECT_EQ(checks[0].wish, "at most 6 game days in a row");
    EXPECT_TRUE(checks[0].met);
    EXPECT_EQ(checks[1].wish, "home stands and road trips of at most 5 games and 1 series");
    EXPECT_TRUE(checks[1].met) << checks[1].detail;
    EXPECT_EQ(checks[2].wish, "fewer than 7 home stands and road trips of a single series");
    EXPECT_TRUE(checks[2].met) << checks[2].detail;

    aims.streak = 5;
    aims.standSeries = 0;
    aims.singleSeries = 2;
    checks = CheckSeason(SmallSeason(), request, &aims);
    EXPECT_FALSE(checks[0].met);
    EXPECT_EQ(checks[0].detail, "A plays 6 game days in a row");
    EXPECT_FALSE(checks[1].met);
    EXPECT_EQ(checks[1].detail, "A has a home stand or road trip of 1 series");
    EXPECT_FALSE(checks[2].met);
    EXPECT_EQ(checks[2].detail, "the season has 6");
}

// Nine series of A in 04/01/19-06/30/19: four B at A, four C at A, one A at B.
BuildRequest LopsidedRequest() {
    BuildRequest request;
    for (int i = 0; i < 4; ++i) request.lines.push_back(Line("B", "A", "3")), request.lines.push_back(Line("C", "A", "3"));
    request.lines.push_back(Line("A", "B", "3"));
    request.firstDate = "04/01/19";
    request.lastDate = "06/30/19";
    return request;
}

TEST(BuildWishes, EachTeamIsHeldToItsOwnStandAims) {
    // C plays all four of its series away, A eight of its nine at home: stands and trips of three
    // series cannot hold them.
    BuildRequest request = LopsidedRequest();
    const SeasonBuilder builder(request);
    ASSERT_TRUE(builder.problems().empty());
    std::map<std::string, std::pair<int, int>> own;
    for (const TeamStandAims& t : builder.aims().teams) own[t.team] = {t.standGames, t.standSeries};
    const std::map<std::string, std::pair<int, int>> expected = {{"A", {14, 4}}, {"C", {14, 4}}};
    EXPECT_EQ(own, expected);
    EXPECT_EQ(builder.aims().standGames, 10);
    EXPECT_EQ(builder.aims().standSeries, 3);

    // The small season's stands and trips are all of 3 games or fewer: A is within its own aim of
    // 3, B is held to the league's 2.
    request.lines = {Line("A", "B", "5"), Line("B", "A", "3")};
    BuildAims aims;
    aims.standGames = 2;
    aims.singleSeries = 7;
    aims.teams = {{"A", 3, 3}};
    const std::vector<WishCheck> checks = CheckSeason(SmallSeason(), request, &aims);
    ASSERT_GE(checks.size(), 2u);
    EXPECT_EQ(checks[1].wish, "home stands and road trips of at most 2 games and 3 series, longer for A (3 games, 3 series)");
    EXPECT_FALSE(checks[1].met);
    EXPECT_EQ(checks[1].detail, "B has a home stand or road trip of 3 games");
}

namespace {

// Games of one series on consecutive days from `first`.
std::vector<ScheduleGame> Series(const char* visitor, const char* home, const char* first, int games) {
    std::vector<ScheduleGame> rows;
    for (int i = 0; i < games; ++i) {
        rows.push_back(Game("", visitor, home));
        rows.back().date = CalendarDateText(Day(first) + i);
    }
    return rows;
}

std::vector<ScheduleGame> Joined(std::initializer_list<std::vector<ScheduleGame>> parts) {
    std::vector<ScheduleGame> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

// The rows of the spread of each team's games: its series straight after one against the same
// opponent, and its playable days in a row without a game.
TEST(BuildWishes, EachTeamsGamesAreCheckedForHowTheySpread) {
    // A at B, B at C, C at A, three games each from 04/01/19; 03/31/19 and 04/10/19 are days off.
    // Each team waits three playable days, C from 04/01/19 (the day off before it not counted).
    const std::vector<ScheduleGame> round =
        Joined({Series("A", "B", "04/01/19", 3), Series("B", "C", "04/04/19", 3), Series("C", "A", "04/07/19", 3)});
    BuildRequest roundRequest;
    roundRequest.lines = {Line("A", "B", "3"), Line("B", "C", "3"), Line("C", "A", "3")};
    roundRequest.firstDate = "03/31/19";
    roundRequest.lastDate = "04/10/19";
    roundRequest.daysOff = {Date("03/31/19"), Date("04/10/19")};
    // A at B twice, a day between, then B at A five games: a repeater, a semi-repeater, and a
    // repeater within the five games (a series has four at most).
    const std::vector<ScheduleGame> repeats =
        Joined({Series("A", "B", "04/01/19", 3), Series("A", "B", "04/05/19", 3), Series("B", "A", "04/08/19", 5)});
    BuildRequest repeatsRequest;
    repeatsRequest.lines = {Line("A", "B", "6"), Line("B", "A", "5")};
    repeatsRequest.firstDate = "04/01/19";
    repeatsRequest.lastDate = "04/12/19";
    BuildRequest keptRequest = SmallRequest();
    keptRequest.keepUntil = "04/09/19";
    keptRequest.kept = SmallSeason();

    const std::string none = "no semi-repeaters or repeaters: no series straight after one against the same opponent";
    const std::string spread = "every team's games spread over the calendar: no more than ";
    struct Case {
        const char* name;
        std::vector<ScheduleGame> season;
        BuildRequest request;
        std::vector<TeamSpreadAims> aims;
        std::string backToBack;
        std::string backToBackMissed;  // empty: met
        std::string idle;
        std::string idleMissed;
    };
    const Case cases[] = {
        {"semi-repeaters", SmallSeason(), SmallRequest(), {{"A", 0, 19}, {"B", 0, 19}}, none,
         "A has 2 semi-repeaters, the first in its games against B from 04/08/19",
         spread + "19 playable days in a row without a game", ""},
        {"an idle stretch beyond the aim", SmallSeason(), SmallRequest(), {{"A", 2, 4}, {"B", 2, 4}},
         none + ", but for A (2 allowed) and B (2 allowed)", "", spread + "4 playable days in a row without a game",
         "A has no game on 18 playable days in a row from 04/13/19"},
        {"both met", round, roundRequest, {{"A", 0, 3}, {"B", 0, 3}, {"C", 0, 3}}, none, "",
         spread + "3 playable days in a row without a game", ""},
        {"a day off neither counted nor said", round, roundRequest, {{"C", 0, 2}, {"A", 0, 3}, {"B", 0, 3}}, none, "",
         spread + "3 playable days in a row without a game, 2 for C",
         "C has no game on 3 playable days in a row from 04/01/19"},
        {"repeaters", repeats, repeatsRequest, {{"A", 2, 5}, {"B", 3, 5}}, none + ", but for A (2 allowed) and B (3 allowed)",
         "A has 1 semi-repeater and 2 repeaters, the first in its games against B from 04/05/19",
         spread + "5 playable days in a row without a game", ""},
        {"after a keep date", SmallSeason(), keptRequest, {{"A", 0, 17}, {"B", 0, 17}}, none + " after 04/09/19",
         "A has 1 semi-repeater, in its games against B from 04/12/19",
         spread + "17 playable days in a row without a game after 04/09/19",
         "A has no game on 18 playable days in a row from 04/13/19"},
    };
    for (const Case& c : cases) {
        BuildAims aims;
        aims.standGames = 99;
        aims.standSeries = 99;
        aims.singleSeries = 99;
        aims.spread = c.aims;
        const std::vector<WishCheck> checks = CheckSeason(c.season, c.request, &aims);
        ASSERT_GE(checks.size(), 5u) << c.name;
        EXPECT_EQ(checks[3].wish, c.backToBack) << c.name;
        EXPECT_EQ(checks[3].met, c.backToBackMissed.empty()) << c.name;
        EXPECT_EQ(checks[3].detail, c.backToBackMissed) << c.name;
        EXPECT_EQ(checks[4].wish, c.idle) << c.name;
        EXPECT_EQ(checks[4].met, c.idleMissed.empty()) << c.name;
        EXPECT_EQ(checks[4].detail, c.idleMissed) << c.name;
    }

    // Without them (aims made by hand) the rows are not there.
    BuildAims bare;
    EXPECT_EQ(CheckSeason(SmallSeason(), SmallRequest(), &bare).size(), 5u);
}

// The builder gives every team its own: one opponent with more than half of a team's series
// forces some straight after each other, and its idle days spread evenly give the most in a row.
TEST(BuildWishes, TheBuilderGivesEveryTeamItsSpreadAims) {
    // B plays its five series, C its four, all against A; A has nine, five against B. In 91 days
    // A has 64 idle days, B 76, C 79.
    const SeasonBuilder builder(LopsidedRequest());
    ASSERT_TRUE(builder.problems().empty());
    std::map<std::string, std::pair<int, int>> spread;
    for (const TeamSpreadAims& t : builder.aims().spread) spread[t.team] = {t.backToBack, t.idleDays};
    const std::map<std::string, std::pair<int, int>> expected = {{"A", {0, 8}}, {"B", {4, 14}}, {"C", {3, 17}}};
    EXPECT_EQ(spread, expected);
}

// Whatever the search's own measure says of a season, the rows say it too: a season it finds
// short of an aim has a row not met, and one whose rows are all met meets its aims. Four teams
// that meet each other twice, short builds in a calendar of 45 days (each team idle 9 of them)
// and one of 122. The short builds stop before the games spread over the calendar: their
// verdict said so while every row was met, the spread not being one of them.
TEST(BuildWishes, TheVerdictAndTheRowsAgree) {
    BuildRequest request;
    for (int twice = 0; twice < 2; ++twice) {
        for (const char* v : {"LIONS", "BEARS", "EAGLES", "HAWKS"}) {
            for (const char* h : {"LIONS", "BEARS", "EAGLES", "HAWKS"}) {
                if (std::string(v) != h) request.lines.push_back(Line(v, h, "3"));
            }
        }
    }
    request.firstDate = "06/01/20";
    request.wishes.weekendBalance = 20;
    struct Case {
        const char* last;
        uint64_t seed, moves;
    };
    int missed = 0;
    for (const Case& c : {Case{"07/15/20", 1, 10000}, Case{"07/15/20", 2, 10000}, Case{"07/15/20", 3, 10000},
                          Case{"09/30/20", 3, 10000}, Case{"09/30/20", 1, 100000}}) {
        request.lastDate = c.last;
        request.seed = c.seed;
        SeasonBuilder builder(request);
        ASSERT_EQ(builder.problems(), std::vector<std::string>());
        const BuildResult result = RunBuild(builder, request, StandardLimits(0, c.moves), nullptr);
        ASSERT_TRUE(result.keep) << result.refusal;
        const bool everyRowMet =
            std::all_of(result.checks.begin(), result.checks.end(), [](const WishCheck& w) { return w.met; });
        std::string rows;
        for (const WishCheck& w : result.checks) rows += (w.met ? "met " : "not met ") + w.wish + "\n";
        EXPECT_EQ(result.aimsMet, everyRowMet) << c.last << " " << c.seed << ": " << result.verdict << "\n" << rows;
        EXPECT_EQ(result.verdict.rfind("Every aim met", 0) == 0, everyRowMet) << result.verdict << "\n" << rows;
        missed += !everyRowMet;
    }
    EXPECT_GE(missed, 3);  // the short builds
}

// The rows count series straight after one against the same opponent as the search does, and
// semi-repeaters as the season report does: six teams, each pairing a series of 3 and a line of 5
// (a series of 3 and one of 2) each way, hardly searched so that many are left; and built again
// after 07/20/20, the kept part not counted. Each team's count is the least it may be allowed
// for its row to be met.
TEST(BuildWishes, SemiRepeatersAndRepeatersAreCountedAsTheSearchCountsThem) {
    BuildRequest request;
    for (const char* games : {"3", "5"}) {
        for (const char* v : {"LIONS", "BEARS", "EAGLES", "HAWKS", "OWLS", "CATS"}) {
            for (const char* h : {"LIONS", "BEARS", "EAGLES", "HAWKS", "OWLS", "CATS"}) {
                if (std::string(v) != h) request.lines.push_back(Line(v, h, games));
            }
        }
    }
    request.firstDate = "06/01/20";
    request.lastDate = "09/30/20";
    for (const bool keep : {false, true}) {
        SeasonBuilder builder(request);
        ASSERT_EQ(builder.problems(), std::vector<std::string>());
        const BuildOutcome outcome = builder.Run(StandardLimits(0, 1));
        ASSERT_TRUE(outcome.valid);
        std::vector<ScheduleGame> season = GamesUpTo(request.kept, keep ? Day("07/20/20") : 0);
        season.insert(season.end(), outcome.games.begin(), outcome.games.end());
        int counted = 0;
        for (const TeamSpreadAims& t : builder.aims().spread) {
            BuildAims aims;
            aims.spread = {{t.team, 0, 999}};
            while (!CheckSeason(season, request, &aims)[3].met && aims.spread[0].backToBack < 100) ++aims.spread[0].backToBack;
            counted += aims.spread[0].backToBack;
        }
        EXPECT_GT(outcome.figures.semiRepeaters, 0) << keep;
        EXPECT_GT(outcome.figures.repeaters, 0) << keep;
        EXPECT_EQ(counted, outcome.figures.semiRepeaters + outcome.figures.repeaters) << keep;
        if (!keep) {
            AnalysisOptions figures;
            figures.problems = false;
            EXPECT_EQ(TotalFigures(AnalyzeSeason(season, figures).teams, "").semiRepeaters,
                      static_cast<size_t>(outcome.figures.semiRepeaters));
        }
        request.kept = season;
        request.keepUntil = "07/20/20";
    }
}

TEST(BuildWishes, WithAKeepDateTheAimsCountWhatTheyCover) {
    // Kept to 04/09/19: A's and B's trips and stands of 04/05/19-04/07/19 ended before their last
    // kept game and are not counted; the run of game days 04/05/19-04/10/19 goes on across it and
    // counts whole.
    BuildRequest request = SmallRequest();
    BuildAims aims;
    aims.streak = 5;
    aims.singleSeries = 5;
    std::vector<WishCheck> checks = CheckSeason(SmallSeason(), request, &aims);
    ASSERT_GE(checks.size(), 3u);
    EXPECT_EQ(checks[2].wish, "fewer than 5 home stands and road trips of a single series");
    EXPECT_FALSE(checks[2].met);
    EXPECT_EQ(checks[2].detail, "the season has 6");

    request.keepUntil = "04/09/19";
    request.kept = SmallSeason();
    checks = CheckSeason(SmallSeason(), request, &aims);
    ASSERT_GE(checks.size(), 3u);
    const std::string covered = " after 04/09/19 (runs across it whole)";
    EXPECT_EQ(checks[0].wish, "at most 5 game days in a row" + covered);
    EXPECT_FALSE(checks[0].met);
    EXPECT_EQ(checks[0].detail, "A plays 6 game days in a row");
    EXPECT_EQ(checks[1].wish, "home stands and road trips of at most 10 games and 3 series" + covered);
    EXPECT_TRUE(checks[1].met);
    EXPECT_EQ(checks[2].wish, "fewer than 5 home stands and road trips of a single series" + covered);
    EXPECT_TRUE(checks[2].met) << checks[2].detail;
    aims.singleSeries = 4;
    checks = CheckSeason(SmallSeason(), request, &aims);
    EXPECT_EQ(checks[2].detail, "the season has 4");
}

// 2019 kept as published to 06/30/19 and built after it: the check reads the season's longest run
// of game days, its longest stand or trip and its stands and trips of one series exactly as the
// search counted them, each aim met at the search's figure and missed one below it.
TEST(BuildWishes, AfterAKeepDateTheAimsAreCountedAsTheSearchCountsThem) {
    std::string text, error;
    ASSERT_TRUE(ReadWholeFile(SLATEWICK_RETROSHEET_DIR "/2019SKED.TXT", &text, &error)) << error;
    RetrosheetImport season;
    ASSERT_TRUE(ImportRetrosheetText(text, {}, &season, &error)) << error;
    BuildRequest request;
    request.lines = ParseSeriesText(SeriesTextFromSchedule(BuildScheduleBytes(season.rows)));
    request.firstDate = "03/28/19";
    request.lastDate = "09/29/19";
    request.daysOff = {Days("07/08/19", "07/11/19")};
    request.kept = season.rows;
    request.keepUntil = "06/30/19";
    SeasonBuilder builder(request);
    ASSERT_EQ(builder.problems(), std::vector<std::string>());
    BuildLimits limits;
    limits.seconds = 0;
    limits.moves = 200000;
    limits.movesPerRound = 50000;
    const BuildOutcome outcome = builder.Run(limits);
    ASSERT_TRUE(outcome.valid);
    const SearchFigures& f = outcome.figures;
    std::vector<ScheduleGame> whole = GamesUpTo(season.rows, Day("06/30/19"));
    whole.insert(whole.end(), outcome.games.begin(), outcome.games.end());
    auto met = [&](const BuildAims& aims) {
        std::vector<bool> kept;
        for (const WishCheck& c : CheckSeason(whole, request, &aims)) kept.push_back(c.met);
        kept.resize(3);
        return kept;
    };
    BuildAims aims;
    aims.streak = f.longestStreak;
    aims.standGames = f.longestStandGames;
    aims.standSeries = f.longestStandSeries;
    aims.singleSeries = f.singleSeries + 1;
    EXPECT_EQ(met(aims), std::vector<bool>({true, true, true}));
    BuildAims below = aims;
    --below.streak;
    --below.standGames;
    below.standSeries = 99;
    --below.singleSeries;
    EXPECT_EQ(met(below), std::vector<bool>({false, false, false}));
    below.standGames = 99;
    below.standSeries = aims.standSeries - 1;
    EXPECT_FALSE(met(below)[1]);
}

TEST(BuildWishes, DoubleheadersOnConsecutiveDaysAreSaid) {
    BuildRequest request;
    request.lines = {Line("A", "B", "8")};
    request.firstDate = "04/01/19";
    request.lastDate = "04/30/19";
    request.wishes.doubleheaders = 3;
    std::vector<ScheduleGame> season = {Game("04/05/19", "A", "B"), Game("04/06/19", "A", "B"),
                                        Game("04/08/19", "A", "B"), Game("04/09/19", "A", "B"),
                                        Game("04/10/19", "A", "B")};
    season[2].vm = GameMark::Of('2');
    season[3].vm = GameMark::Of('2');
    bool found = false;
    for (const WishCheck& check : CheckSeason(season, request, nullptr)) {
        if (check.wish != "at most 3 doubleheaders a team, never on consecutive days") continue;
        found = true;
        EXPECT_FALSE(check.met);
        EXPECT_EQ(check.detail, "A plays doubleheaders on 04/08/19 and 04/09/19");
    }
    EXPECT_TRUE(found);
}

// A calendar too short for the games: four teams with 36 games each in 35 days, at most 20 game
// days in a row, so each plays at least two doubleheaders; three allowed a team, and the season
// built keeps them, never on consecutive days.
TEST(BuildWishes, DoubleheadersAreKeptOnASmallLeague) {
    BuildRequest request;
    for (const char* v : {"A", "B", "C", "D"}) {
        for (const char* h : {"A", "B", "C", "D"}) {
            if (std::string(v) != h) request.lines.push_back(Line(v, h, "3")), request.lines.push_back(Line(v, h, "3"));
        }
    }
    request.firstDate = "04/01/19";
    request.lastDate = "05/05/19";
    request.wishes.doubleheaders = 3;
    SeasonBuilder builder(request);
    ASSERT_EQ(builder.problems(), std::vector<std::string>());
    BuildLimits limits;
    limits.seconds = 0;
    limits.moves = 2000000;
    limits.movesPerRound = 50000;
    const BuildResult result = RunBuild(builder, request, limits, nullptr);
    ASSERT_TRUE(result.keep) << result.refusal;
    size_t doubles = 0;
    for (const ScheduleGame& g : result.games) doubles += GamesOfRow(g) == 2;
    EXPECT_GE(doubles, 4u);  // two a team at least, each of two teams
    bool said = false;
    for (const WishCheck& check : result.checks) {
        if (check.wish != "at most 3 doubleheaders a team, never on consecutive days") continue;
        said = true;
        EXPECT_TRUE(check.met) << check.detail;
    }
    EXPECT_TRUE(said);
}

// While the search runs, a season is shown as the best so far only when it could be written: one
// that leaves a team idle on a day everyone plays is not, whatever rules it keeps.
TEST(BuildWishes, ProgressShowsOnlyASeasonThatCouldBeWritten) {
    struct Case {
        bool valid, wishesKept;
        bool shown;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
        BuildProgress p;
        p.valid = c.valid;
        p.wishesKept = c.wishesKept;
        const BuildProgressView view = ProgressView(p, "17 game days in a row at most");
        EXPECT_EQ(view.valid, c.shown) << c.valid << c.wishesKept;
        EXPECT_EQ(view.figures, c.shown ? "17 game days in a row at most" : "");
    }
}

TEST(BuildWishes, AKeptSeasonComesBackWhole) {
    BuildRequest request = SmallLeague();
    request.keepUntil = "04/05/19";
    request.kept = {Game("04/01/19", "A", "B"), Game("04/09/19", "C", "D")};
    BuildOutcome outcome;
    outcome.valid = true;
    outcome.streakKept = true;
    outcome.aimsMet = true;
    outcome.games = {Game("04/06/19", "B", "C")};
    const BuildResult result = ReadBuildOutcome(outcome, request);
    ASSERT_TRUE(result.keep);
    const std::vector<ScheduleGame> whole = {Game("04/01/19", "A", "B"), Game("04/06/19", "B", "C")};
    EXPECT_EQ(result.games, whole);
    EXPECT_EQ(result.gameCount, 2u);
    EXPECT_FALSE(result.checks.empty());
    EXPECT_EQ(result.verdict, "Every aim met");

    // A wish the season does not keep is said in the verdict too, whatever the search thought.
    request.wishes.everyonePlays = {Date("04/06/19")};
    const BuildResult unkept = ReadBuildOutcome(outcome, request);
    EXPECT_EQ(unkept.verdict, "Not every aim and wish met");
    EXPECT_FALSE(unkept.aimsMet);
}

}  // namespace
