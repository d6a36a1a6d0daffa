#include "builder/season_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <chrono>
#include <map>
#include <set>

#include "builder/build_run.h"
#include "builder/build_wishes.h"
#include "builder/season_calendar.h"
#include "convert/series_grouping.h"
#include "formats/files.h"
#include "formats/text.h"
#include "report/season_analysis.h"
#include "report/travel.h"
#include "formats/retrosheet.h"
#include "support/temp_dir.h"
#include "support/series_lines.h"

using namespace slatewick;

namespace {

DayRange Days(const std::string& first, const std::string& last) {
    return {*CalendarDay(first), *CalendarDay(last)};
}

BuildRequest Request(std::vector<SeriesEntry> lines, std::string first, std::string last,
                     std::vector<DayRange> off = {}) {
    BuildRequest r;
    r.lines = std::move(lines);
    r.firstDate = std::move(first);
    r.lastDate = std::move(last);
    r.daysOff = std::move(off);
    return r;
}

BuildLimits Moves(uint64_t moves) {
    BuildLimits limits;
    limits.seconds = 0;
    limits.moves = moves;
    limits.movesPerRound = 50000;
    return limits;
}

// Every rule a built season has to keep, checked on its rows alone: what is broken, in words. A
// row with the double-game mark is two games of its pair on its date; a team has at most
// request.wishes.doubleheaders of them, never on consecutive dates.
// With `asCut`, each pair's games also fall into runs of exactly the series its lines were cut
// into; without, two series of a pair may follow each other at one park (an aim, not a rule).
std::vector<std::string> BrokenRules(const BuildRequest& request, const std::vector<ScheduleGame>& games, bool asCut = true) {
    std::vector<std::string> broken;
    const int first = *CalendarDay(request.firstDate), last = *CalendarDay(request.lastDate);
    std::map<std::pair<std::string, std::string>, long> wanted, played;
    std::map<std::pair<std::string, std::string>, std::vector<int>> cuts;
    for (const SeriesEntry& e : request.lines) {
        const std::pair<std::string, std::string> pair{std::string(TrimTrailingBlanks(e.visitor)),
                                                       std::string(TrimTrailingBlanks(e.home))};
        wanted[pair] += std::stol(e.games);
        for (const int n : CutIntoSeries(std::stoi(e.games))) cuts[pair].push_back(n);
    }
    std::map<int, std::vector<const ScheduleGame*>> byDay;
    std::map<std::pair<std::string, std::string>, std::map<int, int>> daysOfPair;  // day -> games
    std::map<std::string, std::vector<int>> doubles;
    for (const ScheduleGame& g : games) {
        const auto day = CalendarDay(std::string(g.date));
        if (!day || *day < first || *day > last) {
            broken.push_back(std::string(g.date) + " is outside the calendar");
            continue;
        }
        for (const DayRange& off : request.daysOff) {
            if (*day >= off.first && *day <= off.last) broken.push_back(std::string(g.date) + " is a day off");
        }
        byDay[*day].push_back(&g);
        const std::pair<std::string, std::string> pair{std::string(g.visitor), std::string(g.home)};
        const int n = static_cast<int>(GamesOfRow(g));
        played[pair] += n;
        daysOfPair[pair][*day] += n;
        if (n == 2) {
            doubles[std::string(g.visitor)].push_back(*day);
            doubles[std::string(g.home)].push_back(*day);
        }
    }
    if (played != wanted) broken.push_back("the games of the pairs differ from the lines");
    for (const auto& [day, list] : byDay) {
        if (list.size() > kMostGamesOnADate) broken.push_back(CalendarDateText(day) + " holds more than 15 games");
        std::set<std::string> teams;
        for (const ScheduleGame* g : list) {
            if (!teams.insert(std::string(g->visitor)).second || !teams.insert(std::string(g->home)).second) {
                broken.push_back("a team plays twice on " + CalendarDateText(day));
            }
        }
    }
    for (auto& [team, days] : doubles) {
        if (static_cast<int>(days.size()) > request.wishes.doubleheaders) broken.push_back(team + " plays too many doubleheaders");
        std::sort(days.begin(), days.end());
        for (size_t i = 1; i < days.size(); ++i) {
            if (days[i] == days[i - 1] + 1) broken.push_back(team + " plays doubleheaders on consecutive dates");
        }
    }
    // Each pair's games fall into runs of consecutive dates, one run for each series it was cut into.
    for (auto& [pair, days] : daysOfPair) {
        if (!asCut) break;
        std::vector<int> runs;
        int previous = 0;
        for (const auto& [day, n] : days) {
            if (runs.empty() || day != previous + 1) runs.push_back(0);
            runs.back() += n;
            previous = day;
        }
        std::vector<int> cut = cuts[pair];
        std::sort(runs.begin(), runs.end());
        std::sort(cut.begin(), cut.end());
        if (runs != cut) broken.push_back(pair.first + " at " + pair.second + " is not played as its series");
    }
    return broken;
}

// A real season made into a series list by the converter: its published rows and the list.
struct RealSeason {
    std::vector<ScheduleGame> published;
    std::string seriesText;
};

RealSeason ReadRealSeason(const char* file, const char* league) {
    std::string text, error;
    EXPECT_TRUE(ReadWholeFile(JoinPath(SLATEWICK_RETROSHEET_DIR, file), &text, &error)) << error;
    RetrosheetOptions options;
    options.league = league;
    RetrosheetImport season;
    EXPECT_TRUE(ImportRetrosheetText(text, options, &season, &error)) << error;
    return {season.rows, SeriesTextFromSchedule(BuildScheduleBytes(season.rows))};
}

}  // namespace

TEST(SeasonCalendar, DaysOffAndHalfWeeks) {
    struct Case {
        const char* text;
        size_t ranges;
        const char* error;
    };
    for (const Case& c : {Case{"", 0, ""}, Case{" 07/08/19-07/11/19 , 08/01/19", 2, ""},
                          Case{"07/08/19,13/01/19", 0, "\"13/01/19\" is not a date in mm/dd/yy"},
                          Case{"07/11/19-07/08/19", 0, "the days off 07/11/19-07/08/19 end before they begin"},
                          Case{"07/08/19,", 0, "\"\" is not a date in mm/dd/yy"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto ranges = ParseDaysOff(c.text, &error);
        EXPECT_EQ(ranges.has_value(), *c.error == '\0');
        EXPECT_EQ(error, c.error);
        if (ranges) {
            EXPECT_EQ(ranges->size(), c.ranges);
        }
    }

    // 2019: an opening Thursday joins its weekend; the break takes a whole Monday to Thursday.
    const int first = *CalendarDay("03/28/19"), last = *CalendarDay("09/29/19");
    std::vector<bool> playable(static_cast<size_t>(last - first + 1), true);
    for (int d = *CalendarDay("07/08/19"); d <= *CalendarDay("07/11/19"); ++d) playable[static_cast<size_t>(d - first)] = false;
    const std::vector<SeasonBlock> blocks = CutIntoBlocks(first, playable);
    ASSERT_EQ(blocks.size(), 52u);
    EXPECT_EQ(blocks[0].firstDay, 0);
    EXPECT_EQ(blocks[0].days, 4);
    EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(), [](const SeasonBlock& b) { return b.days == 4; }), 26);
    int covered = 0;
    for (const SeasonBlock& b : blocks) covered += b.days;
    EXPECT_EQ(covered, 182);

    // A Tuesday off cuts its half-week in two: Monday alone, Wednesday and Thursday together.
    const int monday = *CalendarDay("06/01/20");
    std::vector<bool> week(7, true);
    week[1] = false;
    const std::vector<SeasonBlock> cut = CutIntoBlocks(monday, week);
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut[0].days, 1);
    EXPECT_EQ(cut[1].firstDay, 2);
    EXPECT_EQ(cut[1].days, 2);
    EXPECT_EQ(cut[2].days, 3);
}

TEST(SeasonBuilder, CutsLongLinesIntoSeriesOfThreeAndFour) {
    const std::map<int, std::vector<int>> cases = {{1, {1}},       {2, {2}},       {4, {4}},          {5, {3, 2}},
                                                   {6, {3, 3}},    {7, {4, 3}},    {9, {3, 3, 3}},    {10, {4, 3, 3}},
                                                   {13, {4, 3, 3, 3}}, {16, {4, 4, 4, 4}}};
    for (const auto& [games, cut] : cases) EXPECT_EQ(CutIntoSeries(games), cut) << games;
}

TEST(SeasonBuilder, LeagueFiguresInWords) {
    TeamFigures league;
    league.longestStreak = 17;
    league.longestHomeStand = 10;
    league.longestRoadTrip = 9;
    league.longestHomeStandSeries = 2;
    league.longestRoadTripSeries = 3;
    league.singleSeriesStands = 51;
    league.singleSeriesTrips = 48;
    league.shortestSeries = 2;
    league.longestSeries = 4;
    EXPECT_EQ(DescribeLeagueFigures(league),
              "17 game days in a row at most; home stands and road trips up to 10 games, 3 series; 99 of a single "
              "series; series of 2 to 4 games; no semi-repeaters");
    const std::vector<std::pair<size_t, std::string>> sameLength = {{1, "series of 1 game;"}, {3, "series of 3 games;"}};
    for (const auto& [games, words] : sameLength) {
        league.shortestSeries = league.longestSeries = games;
        EXPECT_NE(DescribeLeagueFigures(league).find(words), std::string::npos) << DescribeLeagueFigures(league);
    }
}

TEST(SeasonBuilder, ExplainsWhatCannotBeScheduled) {
    struct Case {
        const char* what;
        BuildRequest request;
        std::vector<std::string> problems;
    };
    auto streak = [](BuildRequest r, int n) {
        r.maxStreak = n;
        return r;
    };
    auto doubles = [](BuildRequest r, int n) {
        r.wishes.doubleheaders = n;
        return r;
    };
    std::vector<SeriesEntry> crowd;  // 32 teams, one game each
    for (int i = 0; i < 16; ++i) crowd.push_back(Line("V" + std::to_string(i), "H" + std::to_string(i), "1"));
    const std::vector<Case> cases = {
        {"more games than dates",
         Request({Line("LIONS", "BEARS", "11")}, "06/01/20", "06/10/20"),
         {"LIONS has 11 games, the calendar has 10 dates.", "BEARS has 11 games, the calendar has 10 dates."}},
        {"days off count",
         Request({Line("LIONS", "BEARS", "8")}, "06/01/20", "06/10/20", {Days("06/02/20", "06/04/20")}),
         {"LIONS has 8 games, the calendar has 7 dates.", "BEARS has 8 games, the calendar has 7 dates."}},
        {"too few rest days for the longest run allowed",
         streak(Request({Line("LIONS", "BEARS", "9")}, "06/01/20", "06/10/20"), 4),
         {"LIONS has 9 games; with at most 4 game days in a row the calendar has room for 8.",
          "BEARS has 9 games; with at most 4 game days in a row the calendar has room for 8."}},
        {"a series longer than the game days in a row allowed",
         streak(Request({Line("LIONS", "BEARS", "2"), Line("BEARS", "LIONS", "3")}, "06/01/20", "06/30/20"), 1),
         {"A series of 3 games (BEARS at LIONS) takes 3 days in a row, more than the 1 game day in a row allowed."}},
        {"a four-game series needs four dates in a row",
         Request({Line("LIONS", "BEARS", "4")}, "06/05/20", "06/14/20", {Days("06/08/20", "06/11/20")}),
         {"LIONS has a series of 4 games, the calendar has no 4 dates in a row.",
          "BEARS has a series of 4 games, the calendar has no 4 dates in a row."}},
        {"doubleheaders save dates, but not enough of them",
         doubles(Request({Line("LIONS", "BEARS", "13")}, "06/01/20", "06/10/20"), 2),
         {"LIONS has 13 games (with 2 doubleheaders a team), the calendar has 10 dates.",
          "BEARS has 13 games (with 2 doubleheaders a team), the calendar has 10 dates."}},
        {"more games than 15 a date",
         Request(crowd, "06/01/20", "06/01/20"),
         {"The series list has 16 games, the calendar holds at most 15 (15 a date on 1 date)."}},
        {"bad lines, each named",
         Request({Line("LIONS", "LIONS", "3"), Line("LIONS", "BEARS", "x"), Line("LIONS", "BEARS", "1000"),
                  Line("", "BEARS", "3"), Line("LIONS   ", "BEARS", "0"), Line("LIONS", "ST.LOUIS", "3")},
                 "06/01/20", "06/30/20"),
         {"Line 1 (LIONS at LIONS): a team cannot play itself.",
          "Line 2 (LIONS at BEARS): \"x\" is not a number of games from 1 to 999.",
          "Line 3 (LIONS at BEARS): \"1000\" is not a number of games from 1 to 999.",
          "Line 4: its visiting team is blank.",
          "Line 5 (LIONS at BEARS): \"0\" is not a number of games from 1 to 999.",
          "Line 6: its home team \"ST.LOUIS\" holds a full stop, which a series line cannot carry."}},
        {"a calendar that is not one",
         Request({Line("LIONS", "BEARS", "3")}, "06/31/20", "05/01/20"),
         {"The first date \"06/31/20\" is not a date in mm/dd/yy."}},
        {"last before first", Request({Line("LIONS", "BEARS", "3")}, "06/30/20", "05/01/20"),
         {"The last date 05/01/20 comes before the first date 06/30/20."}},
        {"a day off outside the calendar",
         Request({Line("LIONS", "BEARS", "3")}, "06/01/20", "06/30/20", {Days("07/04/20", "07/04/20")}),
         {"The day off 07/04/20 is not within the calendar (06/01/20 to 06/30/20)."}},
        {"every date off",
         Request({Line("LIONS", "BEARS", "3")}, "06/01/20", "06/03/20", {Days("05/30/20", "06/05/20")}),
         {"Every date of the calendar is a day off."}},
        {"nothing to schedule", Request({}, "06/01/20", "06/30/20"), {"The series list holds no series."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeasonBuilder builder(c.request);
        EXPECT_EQ(builder.problems(), c.problems);
        const BuildOutcome outcome = builder.Run(Moves(1000));
        EXPECT_FALSE(outcome.valid);
        EXPECT_TRUE(outcome.games.empty());
    }
}

TEST(SeasonBuilder, KeepsEveryRuleOnSmallLeagues) {
    std::vector<SeriesEntry> four;  // four teams, each pair once at each park, one pair also 10 games
    const std::vector<std::string> names = {"LIONS", "BEARS", "EAGLES", "HAWKS"};
    for (const auto& v : names) {
        for (const auto& h : names) {
            if (v != h) four.push_back(Line(v, h, "3"));
        }
    }
    four.push_back(Line("LIONS", "EAGLES", "10"));
    std::vector<SeriesEntry> crowd;  // 32 teams, a one-game series each: two dates of 15 at most
    for (int i = 0; i < 16; ++i) crowd.push_back(Line("V" + std::to_string(i), "H" + std::to_string(i), "1"));
    std::vector<SeriesEntry> padded = {Line("LIONS   ", "BEARS   ", "4"), Line("BEARS", "LIONS", "2")};

    struct Case {
        const char* what;
        BuildRequest request;
    };
    const std::vector<Case> cases = {
        {"one series", Request({Line("LIONS", "BEARS", "3")}, "06/01/20", "06/07/20")},
        {"four teams round and round, a day off inside a week",
         Request(four, "06/01/20", "07/31/20", {Days("06/17/20", "06/17/20")})},
        {"more than 30 teams", Request(crowd, "06/05/20", "06/08/20", {Days("06/06/20", "06/07/20")})},
        {"converter names with blank fill", Request(padded, "06/01/20", "06/14/20")},
        {"three series in one week, which a series a half-week could not hold",
         Request({Line("LIONS", "BEARS", "3"), Line("LIONS", "EAGLES", "1"), Line("HAWKS", "LIONS", "1")}, "06/01/20",
                 "06/07/20")},
        {"two-game series in a short calendar",
         Request({Line("LIONS", "BEARS", "2"), Line("BEARS", "LIONS", "2"), Line("EAGLES", "HAWKS", "2"),
                  Line("HAWKS", "EAGLES", "2"), Line("LIONS", "EAGLES", "2"), Line("HAWKS", "BEARS", "2")},
                 "06/01/20", "06/06/20")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeasonBuilder builder(c.request);
        ASSERT_EQ(builder.problems(), std::vector<std::string>());
        const BuildOutcome outcome = builder.Run(Moves(200000));
        ASSERT_TRUE(outcome.valid);
        EXPECT_EQ(BrokenRules(c.request, outcome.games), std::vector<std::string>());
    }
}

TEST(SeasonBuilder, SameSeedAndSearchGiveTheSameSeason) {
    std::vector<SeriesEntry> lines;
    const std::vector<std::string> names = {"ACES", "BEARS", "COMETS", "DUKES", "EAGLES", "FOXES"};
    for (const auto& v : names) {
        for (const auto& h : names) {
            if (v != h) lines.push_back(Line(v, h, "6"));
        }
    }
    BuildRequest request = Request(lines, "04/01/21", "07/31/21");
    auto build = [&request](uint64_t seed, int searches) {
        request.seed = seed;
        SeasonBuilder builder(request);
        BuildLimits limits = Moves(300000);
        limits.searches = searches;
        return builder.Run(limits).games;
    };
    const auto once = build(7, 1);
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(BrokenRules(request, once), std::vector<std::string>());
    EXPECT_EQ(build(7, 1), once);
    EXPECT_NE(build(8, 1), once);
    // Two searches side by side: the same season whichever thread finishes first.
    EXPECT_EQ(build(7, 2), build(7, 2));
}

TEST(SeasonBuilder, StopsWhenAskedAndKeepsTheBestSoFar) {
    std::vector<SeriesEntry> lines;
    const std::vector<std::string> names = {"ACES", "BEARS", "COMETS", "DUKES", "EAGLES", "FOXES", "GIANTS", "HAWKS"};
    for (const auto& v : names) {
        for (const auto& h : names) {
            if (v != h) lines.push_back(Line(v, h, "7"));
        }
    }
    const BuildRequest request = Request(lines, "04/01/21", "09/30/21");
    SeasonBuilder builder(request);
    std::atomic<bool> stop{false};
    int reports = 0;
    BuildLimits limits;
    limits.seconds = 0;
    limits.movesPerRound = 20000;
    const BuildOutcome outcome = builder.Run(limits, &stop, [&](const BuildProgress& p) {
        ++reports;
        if (p.valid) stop = true;
    });
    EXPECT_TRUE(outcome.stopped || outcome.aimsMet);
    EXPECT_GE(reports, 1);
    ASSERT_TRUE(outcome.valid);
    EXPECT_EQ(BrokenRules(request, outcome.games), std::vector<std::string>());
}

// The 2019 major league season (tests/data/retrosheet, see NOTICE.txt there), made into a series
// list by the converter, built again in its own calendar: every rule holds, the season is no worse
// than the published one on any figure of the season analysis, and written, read back and
// converted it gives the very series file it was built from.
TEST(SeasonBuilder, Builds2019NoWorseThanThePublishedSeason) {
    std::string text, error;
    ASSERT_TRUE(ReadWholeFile(JoinPath(SLATEWICK_RETROSHEET_DIR, "2019SKED.TXT"), &text, &error)) << error;
    RetrosheetImport season;
    ASSERT_TRUE(ImportRetrosheetText(text, {}, &season, &error)) << error;
    const std::vector<ScheduleGame>& published = season.rows;
    const std::string seriesText = SeriesTextFromSchedule(BuildScheduleBytes(published));
    BuildRequest request = Request(ParseSeriesText(seriesText), "03/28/19", "09/29/19", {Days("07/08/19", "07/11/19")});
    request.seed = 1;
    // The figures below without the weekend aim: a balance no season misses.
    request.wishes.weekendBalance = 1000;

    SeasonBuilder builder(request);
    ASSERT_EQ(builder.problems(), std::vector<std::string>());
    EXPECT_EQ(builder.teams(), 30u);
    BuildLimits limits = Moves(12000000);
    limits.movesPerRound = 500000;
    const BuildOutcome outcome = builder.Run(limits);
    ASSERT_TRUE(outcome.valid);
    EXPECT_EQ(BrokenRules(request, outcome.games), std::vector<std::string>());

    AnalysisOptions figuresOnly;
    figuresOnly.problems = false;
    const SeasonAnalysis real = AnalyzeSeason(published, figuresOnly);
    const SeasonAnalysis built = AnalyzeSeason(outcome.games, figuresOnly);
    const TeamFigures was = TotalFigures(real.teams, "2019");
    const TeamFigures now = TotalFigures(built.teams, "built");
    // The published season's figures, as the analysis finds them.
    EXPECT_EQ(was.longestStreak, 20u);
    EXPECT_EQ(std::max(was.longestHomeStand, was.longestRoadTrip), 11u);
    EXPECT_EQ(std::max(was.longestHomeStandSeries, was.longestRoadTripSeries), 3u);
    EXPECT_EQ(was.shortestSeries, 2u);
    EXPECT_EQ(was.longestSeries, 4u);
    EXPECT_EQ(was.semiRepeaters, 0u);
    EXPECT_EQ(was.singleSeriesStands + was.singleSeriesTrips, 106u);
    // The built one is no worse on any of them.
    EXPECT_LE(now.longestStreak, was.longestStreak);
    EXPECT_LE(now.longestHomeStand, was.longestHomeStand);
    EXPECT_LE(now.longestRoadTrip, was.longestRoadTrip);
    EXPECT_LE(now.longestHomeStandSeries, was.longestHomeStandSeries);
    EXPECT_LE(now.longestRoadTripSeries, was.longestRoadTripSeries);
    EXPECT_GE(now.shortestSeries, was.shortestSeries);
    EXPECT_LE(now.longestSeries, was.longestSeries);
    EXPECT_LE(now.semiRepeaters, was.semiRepeaters);
    EXPECT_LE(now.singleSeriesStands + now.singleSeriesTrips, was.singleSeriesStands + was.singleSeriesTrips);
    for (size_t t = 0; t < built.teams.size(); ++t) {
        EXPECT_EQ(built.teams[t].home, real.teams[t].home) << built.teams[t].team;
        EXPECT_EQ(built.teams[t].away, real.teams[t].away) << built.teams[t].team;
    }

    // Written, read back and converted: the series file it came from, byte for byte.
    TempDir dir;
    const std::string path = dir.File("BUILT.sch");
    ASSERT_TRUE(WriteScheduleFile(path, outcome.games, &error)) << error;
    std::string written;
    ASSERT_TRUE(ReadWholeFile(path, &written, &error)) << error;
    EXPECT_EQ(SeriesTextFromSchedule(written), seriesText);
}

// The one reading of an outcome that the command line and the window share: a season that breaks
// the user's limit on game days in a row is never kept, whatever else it meets.
TEST(BuildRun, KeepsOnlyASeasonWithinEveryRuleTheUserSet) {
    BuildOutcome outcome;
    outcome.valid = true;
    outcome.streakKept = false;
    outcome.aimsMet = true;
    outcome.seconds = 60;
    outcome.games = {ScheduleGame{}};
    outcome.games[0].date = "06/01/20";
    outcome.games[0].visitor = "LIONS";
    outcome.games[0].home = "BEARS";
    BuildRequest request;
    request.maxStreak = 1;
    BuildResult read = ReadBuildOutcome(outcome, request);
    EXPECT_FALSE(read.keep);
    EXPECT_TRUE(read.games.empty());
    EXPECT_EQ(read.refusal, "No season found in 60.0 s keeps every team within 1 game day in a row");

    outcome.streakKept = true;
    read = ReadBuildOutcome(outcome, request);
    EXPECT_TRUE(read.keep);
    EXPECT_EQ(read.games.size(), 1u);
    EXPECT_EQ(read.verdict, "Every aim met");
    EXPECT_EQ(read.teams.size(), 2u);

    outcome.valid = false;
    read = ReadBuildOutcome(outcome, request);
    EXPECT_FALSE(read.keep);
    EXPECT_EQ(read.refusal, "No season keeping every rule was found in 60.0 s");
}

// Small leagues: aims out of the league's reach are scaled with a word, the search ends by itself
// once it stops improving, and every team's games are spread over the whole calendar rather than
// bunched at one end of it.
TEST(SeasonBuilder, SmallLeaguesSettleAndSpreadTheirGames) {
    struct Case {
        const char* what;
        std::vector<std::string> teams;
        size_t notes;  // sentences about aims out of reach
    };
    const std::vector<Case> cases = {
        {"two teams: every series follows one against the same team", {"LIONS", "BEARS"}, 2},
        {"four teams", {"LIONS", "BEARS", "EAGLES", "HAWKS"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SeriesEntry> lines;
        for (const auto& v : c.teams) {
            for (const auto& h : c.teams) {
                if (v != h) lines.push_back(Line(v, h, "3"));
            }
        }
        const BuildRequest request = Request(lines, "04/01/21", "09/30/21");
        SeasonBuilder builder(request);
        ASSERT_EQ(builder.problems(), std::vector<std::string>());
        EXPECT_EQ(builder.notes().size(), c.notes) << ::testing::PrintToString(builder.notes());
        BuildLimits limits;
        limits.seconds = 60;  // only a bound for a search that would never end by itself
        const BuildOutcome outcome = builder.Run(limits);
        ASSERT_TRUE(outcome.valid);
        EXPECT_TRUE(outcome.aimsMet || outcome.settled);
        EXPECT_FALSE(outcome.cutShort) << outcome.seconds << " s";
        EXPECT_EQ(BrokenRules(request, outcome.games), std::vector<std::string>());
        // Each team: 2 * (teams - 1) series of 3 in 183 days. No stretch without a game, the
        // calendar's ends included, is longer than twice an even share of the idle days.
        const int first = *CalendarDay(request.firstDate), last = *CalendarDay(request.lastDate);
        for (const auto& team : c.teams) {
            std::vector<int> days{first - 1};
            for (const ScheduleGame& g : outcome.games) {
                if (std::string(g.visitor) == team || std::string(g.home) == team) days.push_back(*CalendarDay(std::string(g.date)));
            }
            days.push_back(last + 1);
            const int series = 2 * (static_cast<int>(c.teams.size()) - 1);
            const int idle = (last - first + 1) - 3 * series;
            int widest = 0;
            for (size_t i = 1; i < days.size(); ++i) widest = std::max(widest, days[i] - days[i - 1] - 1);
            EXPECT_LE(widest, 2 * idle / (series + 1)) << team;
        }
    }
}

// A league of thousands of teams in a two-year calendar: the time limit bounds the whole build,
// its set-up included, and the search's tables grow with the teams, not with their square.
TEST(SeasonBuilder, TheTimeLimitBoundsAHugeLeague) {
    std::vector<SeriesEntry> lines;
    for (int i = 0; i < 2000; ++i) lines.push_back(Line("V" + std::to_string(i), "H" + std::to_string(i), "1"));
    const auto started = std::chrono::steady_clock::now();
    SeasonBuilder builder(Request(lines, "01/01/20", "12/31/21"));
    ASSERT_EQ(builder.problems(), std::vector<std::string>());
    EXPECT_EQ(builder.teams(), 4000u);
    // The limit leaves room for the first season under the sanitizers on a busy machine (it takes
    // about 0.6 s in a plain debug build); without the bound this league ran for minutes.
    BuildLimits limits;
    limits.seconds = 6;
    limits.searches = 2;
    const BuildOutcome outcome = builder.Run(limits);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 9.0);
    EXPECT_TRUE(outcome.valid);
}

// Travel as the search counts it while it works is the travel of report/travel.h, the one
// definition: from home through each game's park in date order and home again, long hops between
// game days in a row. Proven on the season found, in a league spread over a continent.
TEST(SeasonBuilder, TravelAsTheSearchCountsItIsTheReportsTravel) {
    const std::vector<std::pair<std::string, std::pair<double, double>>> places = {
        {"BOSTON", {42.35, -71.10}}, {"MIAMI", {25.78, -80.22}}, {"CHICAGO", {41.95, -87.66}},
        {"DENVER", {39.76, -104.99}}, {"SEATTLE", {47.59, -122.33}}, {"LA", {34.07, -118.24}}};
    BuildRequest request;
    for (const auto& [name, at] : places) request.parks.parks.push_back({name, at.first, at.second});
    for (const auto& [v, a] : places) {
        for (const auto& [h, b] : places) {
            if (v != h) request.lines.push_back(Line(v, h, "6"));
        }
    }
    request.firstDate = "04/01/21";
    request.lastDate = "09/30/21";
    SeasonBuilder builder(request);
    ASSERT_EQ(builder.problems(), std::vector<std::string>());
    EXPECT_TRUE(builder.countsTravel());
    const BuildOutcome outcome = builder.Run(Moves(300000));
    ASSERT_TRUE(outcome.valid);
    EXPECT_TRUE(outcome.travel);
    EXPECT_EQ(BrokenRules(request, outcome.games), std::vector<std::string>());
    const SeasonTravel travel = TravelOfSeason(outcome.games, request.parks);
    ASSERT_TRUE(travel.league.has_value());
    EXPECT_NEAR(outcome.figures.travelKm, travel.league->km, 1e-6 * travel.league->km);
    EXPECT_EQ(static_cast<size_t>(outcome.figures.longHops), travel.league->longHops);
    EXPECT_NEAR(outcome.figures.mostTravelKm, travel.teams[static_cast<size_t>(travel.most)].figures->km, 1e-3);
    EXPECT_GT(outcome.figures.longHops + outcome.figures.travelKm, 0);

    // Without a park for every team, travel is not counted, and the builder says why.
    request.parks.parks.pop_back();
    SeasonBuilder without(request);
    EXPECT_FALSE(without.countsTravel());
    EXPECT_EQ(without.notes(), std::vector<std::string>{"Travel not counted: no park for LA."});
}

// A real calendar the half-weeks could not hold: the 1961 American League, 162 games in 175 days
// (54 series of three for each club where the calendar has 51 half-weeks), built with
// doubleheaders allowed and every rule kept, within the game days in a row allowed.
TEST(SeasonBuilder, Builds1961AmericanLeagueWithDoubleheaders) {
    const RealSeason season = ReadRealSeason("1961SKED.TXT", "AL");
    BuildRequest request = Request(ParseSeriesText(season.seriesText), "04/10/61", "10/01/61");
    request.wishes.doubleheaders = 20;
    SeasonBuilder builder(request);
    ASSERT_EQ(builder.problems(), std::vector<std::string>());
    EXPECT_EQ(builder.teams(), 10u);
    const BuildOutcome outcome = builder.Run(Moves(2000000));
    ASSERT_TRUE(outcome.valid);
    EXPECT_TRUE(outcome.streakKept);
    EXPECT_EQ(BrokenRules(request, outcome.games), std::vector<std::string>());
    EXPECT_GT(std::count_if(outcome.games.begin(), outcome.games.end(), [](const ScheduleGame& g) { return GamesOfRow(g) == 2; }), 0);
    const TeamFigures figures = TotalFigures(AnalyzeSeason(outcome.games, {}).teams, "1961");
    EXPECT_LE(figures.longestStreak, static_cast<size_t>(kDefaultMaxStreak));
}

// Wishes a small league can keep, each kept by the season built: no home games while a park is
// closed, no games while a team is away, a series on its fixed dates, everyone on opening day.
TEST(SeasonBuilder, KeepsEachWishOnASmallLeague) {
    const std::vector<std::string> names = {"LIONS", "BEARS", "EAGLES", "HAWKS", "WOLVES", "OWLS"};
    std::vector<SeriesEntry> lines;
    for (const auto& v : names) {
        for (const auto& h : names) {
            if (v != h) lines.push_back(Line(v, h, "6"));
        }
    }
    struct Case {
        const char* what;
        LeagueWishes wishes;
    };
    LeagueWishes closed, away, fixed, opening;
    closed.parkClosed.push_back({"LIONS", {Days("05/01/21", "05/20/21")}});
    away.teamAway.push_back({"BEARS", {Days("04/10/21", "04/25/21"), Days("06/01/21", "06/01/21")}});
    fixed.fixedSeries.push_back({"EAGLES", "HAWKS", 3, *CalendarDay("07/04/21")});
    opening.everyonePlays.push_back(Days("04/01/21", "04/01/21"));
    for (const Case& c : {Case{"park closed", closed}, Case{"team away", away}, Case{"fixed series", fixed},
                          Case{"everyone plays", opening}}) {
        SCOPED_TRACE(c.what);
        BuildRequest request = Request(lines, "04/01/21", "08/31/21");
        request.wishes = c.wishes;
        SeasonBuilder builder(request);
        ASSERT_EQ(builder.problems(), std::vector<std::string>());
        const BuildOutcome outcome = builder.Run(Moves(300000));
        ASSERT_TRUE(outcome.valid);
        EXPECT_EQ(BrokenRules(request, outcome.games), std::vector<std::string>());
        for (const WishCheck& check : CheckSeason(outcome.games, request, nullptr)) {
            if (check.wish.rfind("weekend balance", 0) == 0) continue;  // an aim, not a rule
            EXPECT_TRUE(check.met) << check.wish << ": " << check.detail;
        }
    }
}

namespace {

// Every check of the season whose wish starts with one of the prefixes is met, and there is one
// for each prefix.
void ExpectWishesMet(const BuildResult& result, std::initializer_list<const char*> prefixes) {
    size_t wishes = 0;
    for (const WishCheck& check : result.checks) {
        if (std::none_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return check.wish.rfind(p, 0) == 0; })) continue;
        ++wishes;
        EXPECT_TRUE(check.met) << check.wish << ": " << check.detail;
    }
    EXPECT_EQ(wishes, prefixes.size());
}

// The pattern's aims for 2019: 17 game days in a row, stands and trips of 10 games and 3 series,
// no semi-repeater. Returns the season's figures for further checks.
TeamFigures ExpectPatternAimsMet(const std::vector<ScheduleGame>& games) {
    const TeamFigures now = TotalFigures(AnalyzeSeason(games, {}).teams, "built");
    EXPECT_LE(now.longestStreak, 17u);
    EXPECT_LE(std::max(now.longestHomeStand, now.longestRoadTrip), 10u);
    EXPECT_LE(std::max(now.longestHomeStandSeries, now.longestRoadTripSeries), 3u);
    EXPECT_EQ(now.semiRepeaters, 0u);
    return now;
}

}  // namespace

// 2019 with an opening day for everyone and the weekend balance of 2: both kept, every rule
// kept, and every aim met as without them: no game days in a row, stand or trip longer, and
// fewer than 100 stands and trips of a single series. The weekend balance pulls against the
// last; the search meets the other aims first and then holds them while it balances weekends.
TEST(SeasonBuilder, Builds2019WithAnOpeningDayAndBalancedWeekends) {
    const RealSeason season = ReadRealSeason("2019SKED.TXT", "");
    BuildRequest request = Request(ParseSeriesText(season.seriesText), "03/28/19", "09/29/19", {Days("07/08/19", "07/11/19")});
    request.wishes.everyonePlays.push_back(Days("03/28/19", "03/28/19"));
    request.wishes.weekendBalance = 2;
    request.seed = 1;
    SeasonBuilder builder(request);
    ASSERT_EQ(builder.problems(), std::vector<std::string>());
    BuildLimits limits = Moves(40000000);
    limits.movesPerRound = 500000;
    const BuildResult result = RunBuild(builder, request, limits, nullptr);
    ASSERT_TRUE(result.keep) << result.refusal;
    EXPECT_EQ(BrokenRules(request, result.games), std::vector<std::string>());
    ExpectWishesMet(result, {"everyone plays", "weekend balance"});
    const TeamFigures now = ExpectPatternAimsMet(result.games);
    EXPECT_LT(now.singleSeriesStands + now.singleSeriesTrips, 100u);
    EXPECT_EQ(result.verdict, "Every aim met");
}

// A closed park and a fixed series keep the placing in half-weeks: the season is as good as one
// built without them. (Placed day by day, the search could not mend the first season and stayed
// at some 300 single-series stands and trips, 19 game days in a row and semi-repeaters.)
TEST(SeasonBuilder, Builds2019WithAClosedParkAndAFixedSeriesAsWellAsWithout) {
    const RealSeason season = ReadRealSeason("2019SKED.TXT", "");
    BuildRequest plain = Request(ParseSeriesText(season.seriesText), "03/28/19", "09/29/19", {Days("07/08/19", "07/11/19")});
    plain.seed = 1;
    BuildRequest request = plain;
    request.wishes.parkClosed = {{"TBA", {Days("05/06/19", "05/09/19")}}};
    request.wishes.fixedSeries = {{"BOS", "NYA", 3, *CalendarDay("04/13/19")}};
    auto build = [](const BuildRequest& r) {
        SeasonBuilder builder(r);
        EXPECT_EQ(builder.problems(), std::vector<std::string>());
        return RunBuild(builder, r, Moves(4000000), nullptr);
    };
    const BuildResult result = build(request);
    ASSERT_TRUE(result.keep) << result.refusal;
    EXPECT_EQ(BrokenRules(request, result.games), std::vector<std::string>());
    ExpectWishesMet(result, {"TBA's park", "BOS at NYA"});
    const TeamFigures now = ExpectPatternAimsMet(result.games);
    // Within a tenth of the single-series stands and trips of the same moves without the wishes.
    const BuildResult without = build(plain);
    ASSERT_TRUE(without.keep) << without.refusal;
    const TeamFigures then = TotalFigures(AnalyzeSeason(without.games, {}).teams, "built");
    EXPECT_LE(10 * (now.singleSeriesStands + now.singleSeriesTrips), 11 * (then.singleSeriesStands + then.singleSeriesTrips));
}

// With travel counted the held pattern may go a little beyond its aims (a game more in a stand or
// trip, up to 3 game days more in a row) to shorten the road trips, and never beyond what the
// published season itself has nor beyond the most game days in a row the league allows.
TEST(SeasonBuilder, Builds2019WithParksWithinThePublishedSeasonsFigures) {
    const RealSeason season = ReadRealSeason("2019SKED.TXT", "");
    BuildRequest request = Request(ParseSeriesText(season.seriesText), "03/28/19", "09/29/19", {Days("07/08/19", "07/11/19")});
    request.seed = 1;
    request.maxStreak = 18;
    std::string error;
    const ParksRead parks = ReadParksFile(JoinPath(SLATEWICK_EXAMPLES, "league/parks.csv"), &error);
    ASSERT_EQ(error, "");
    request.parks = parks.table;
    SeasonBuilder builder(request);
    ASSERT_EQ(builder.problems(), std::vector<std::string>());
    ASSERT_TRUE(builder.countsTravel());
    BuildLimits limits = Moves(20000000);
    limits.movesPerRound = 500000;
    const BuildOutcome outcome = builder.Run(limits);
    ASSERT_TRUE(outcome.valid);
    EXPECT_EQ(BrokenRules(request, outcome.games), std::vector<std::string>());
    const TeamFigures now = TotalFigures(AnalyzeSeason(outcome.games, {}).teams, "built");
    EXPECT_LE(now.longestStreak, 18u);
    EXPECT_LE(std::max(now.longestHomeStand, now.longestRoadTrip), 11u);
    EXPECT_LE(std::max(now.longestHomeStandSeries, now.longestRoadTripSeries), 3u);
    EXPECT_EQ(now.semiRepeaters, 0u);
    EXPECT_LE(now.singleSeriesStands + now.singleSeriesTrips, 106u);
    // Shorter than the first seasons the search held (some 1,900,000 km).
    EXPECT_LT(outcome.figures.travelKm, 1850000);
}

// 2019 kept as published up to 06/30/19 and built again after it: the kept rows come back as they
// were, every pairing plays its season's games (the converter gives the series file back), and
// the rest keeps every rule, with streaks counted across the seam. KCA at TOR was three games into
// a series on 06/30/19 with one game left: that game is played on 07/01/19, as one series with them.
TEST(SeasonBuilder, Rebuilds2019AfterKeepingItsFirstHalf) {
    const RealSeason season = ReadRealSeason("2019SKED.TXT", "");
    BuildRequest request = Request(ParseSeriesText(season.seriesText), "03/28/19", "09/29/19", {Days("07/08/19", "07/11/19")});
    request.kept = season.published;
    request.keepUntil = "06/30/19";
    request.seed = 1;
    SeasonBuilder builder(request);
    ASSERT_EQ(builder.problems(), std::vector<std::string>());
    const BuildResult result = RunBuild(builder, request, Moves(300000), nullptr);
    ASSERT_TRUE(result.keep) << result.refusal;

    const std::vector<ScheduleGame> kept = GamesUpTo(season.published, *CalendarDay("06/30/19"));
    ASSERT_GT(result.games.size(), kept.size());
    const std::vector<ScheduleGame> first(result.games.begin(), result.games.begin() + static_cast<long>(kept.size()));
    EXPECT_EQ(BuildScheduleBytes(first), BuildScheduleBytes(kept));
    EXPECT_EQ(SeriesTextFromSchedule(BuildScheduleBytes(result.games)), season.seriesText);

    const std::vector<ScheduleGame> rest(result.games.begin() + static_cast<long>(kept.size()), result.games.end());
    for (const ScheduleGame& g : rest) ASSERT_GT(*CalendarDay(std::string(g.date)), *CalendarDay("06/30/19")) << g.date;
    EXPECT_EQ(BrokenRules(RestOfSeason(request), rest), std::vector<std::string>());
    const TeamFigures whole = TotalFigures(AnalyzeSeason(result.games, {}).teams, "2019");
    EXPECT_LE(whole.longestStreak, static_cast<size_t>(kDefaultMaxStreak));
    const auto kcaAtTor = std::find_if(rest.begin(), rest.end(), [](const ScheduleGame& g) {
        return std::string(g.visitor) == "KCA" && std::string(g.home) == "TOR";
    });
    ASSERT_NE(kcaAtTor, rest.end());
    EXPECT_EQ(std::string(kcaAtTor->date), "07/01/19");
}

// The same with MIA away on 08/03/19-08/05/19 and everyone playing on the last date, as all 30
// teams did in the published season. The rest is tight (some 80 games in 87 dates) and placed date
// by date: the placing itself gives each team a game on that date, for the search's moves, which
// keep every rule, can rarely bring a team's last series onto it afterwards. Seed 3's placing
// sticks at some 80 double-booked series until it starts over.
TEST(SeasonBuilder, Rebuilds2019WithATeamAwayAndEveryonePlayingOnTheLastDate) {
    const RealSeason season = ReadRealSeason("2019SKED.TXT", "");
    for (const uint64_t seed : {1, 3}) {
        SCOPED_TRACE(seed);
        BuildRequest request = Request(ParseSeriesText(season.seriesText), "03/28/19", "09/29/19", {Days("07/08/19", "07/11/19")});
        request.kept = season.published;
        request.keepUntil = "06/30/19";
        request.wishes.teamAway.push_back({"MIA", {Days("08/03/19", "08/05/19")}});
        request.wishes.everyonePlays.push_back(Days("09/29/19", "09/29/19"));
        request.seed = seed;
        SeasonBuilder builder(request);
        ASSERT_EQ(builder.problems(), std::vector<std::string>());
        const BuildResult result = RunBuild(builder, request, Moves(1000000), nullptr);
        ASSERT_TRUE(result.keep) << result.refusal;
        const size_t kept = GamesUpTo(season.published, *CalendarDay("06/30/19")).size();
        ASSERT_GT(result.games.size(), kept);
        const std::vector<ScheduleGame> rest(result.games.begin() + static_cast<long>(kept), result.games.end());
        EXPECT_EQ(BrokenRules(RestOfSeason(request), rest, false), std::vector<std::string>());
        std::set<std::string> last;
        for (const ScheduleGame& g : rest) {
            const int day = *CalendarDay(std::string(g.date));
            if (day == *CalendarDay("09/29/19")) last.insert(std::string(g.visitor)), last.insert(std::string(g.home));
            if (day >= *CalendarDay("08/03/19") && day <= *CalendarDay("08/05/19")) {
                EXPECT_NE(std::string(g.visitor), "MIA") << g.date;
                EXPECT_NE(std::string(g.home), "MIA") << g.date;
            }
        }
        EXPECT_EQ(last.size(), 30u);
    }
}

// A short season of a 30-team league in its own calendar, as in 2020: six divisions of five, 60
// games in 67 days, 10 against each division rival in series of 3 and 4 and 4 against each of
// five teams of the other league in series of 2. More series than half-weeks: placed date by date,
// every rule kept, within the default 20 game days in a row.
TEST(SeasonBuilder, BuildsASixtyGameSeasonInSixtySevenDays) {
    const std::vector<std::vector<std::string>> divisions = {
        {"BAL", "BOS", "NYA", "TBA", "TOR"}, {"CHA", "CLE", "DET", "KCA", "MIN"}, {"ANA", "HOU", "OAK", "SEA", "TEX"},
        {"ATL", "MIA", "NYN", "PHI", "WAS"}, {"CHN", "CIN", "MIL", "PIT", "SLN"}, {"ARI", "COL", "LAN", "SDN", "SFN"}};
    std::vector<SeriesEntry> lines;
    for (const auto& division : divisions) {
        for (size_t i = 0; i < division.size(); ++i) {
            for (size_t j = i + 1; j < division.size(); ++j) {
                // Two series of 3 at one park, one of 4 at the other, the parks taking turns.
                const std::string& twice = (i + j) % 2 ? division[j] : division[i];
                const std::string& once = (i + j) % 2 ? division[i] : division[j];
                lines.push_back(Line(once, twice, "3"));
                lines.push_back(Line(once, twice, "3"));
                lines.push_back(Line(twice, once, "4"));
            }
        }
    }
    for (size_t d = 0; d < 3; ++d) {
        for (const std::string& a : divisions[d]) {
            for (const std::string& n : divisions[d + 3]) {
                lines.push_back(Line(a, n, "2"));
                lines.push_back(Line(n, a, "2"));
            }
        }
    }
    const BuildRequest request = Request(lines, "07/23/20", "09/27/20");
    SeasonBuilder builder(request);
    ASSERT_EQ(builder.problems(), std::vector<std::string>());
    EXPECT_EQ(builder.teams(), 30u);
    EXPECT_GT(builder.series() / 15, builder.blocks());  // more series than the half-weeks hold
    const BuildOutcome outcome = builder.Run(Moves(200000));
    ASSERT_TRUE(outcome.valid);
    EXPECT_TRUE(outcome.streakKept);
    EXPECT_EQ(BrokenRules(request, outcome.games, false), std::vector<std::string>());
    const std::vector<TeamFigures> teams = AnalyzeSeason(outcome.games, {}).teams;
    ASSERT_EQ(teams.size(), 30u);
    for (const TeamFigures& t : teams) {
        EXPECT_EQ(t.home + t.away, 60u) << t.team;
        EXPECT_LE(t.longestStreak, static_cast<size_t>(kDefaultMaxStreak)) << t.team;
    }
}

// A league whose pattern cannot meet its aims (four teams, 18 games each in 18 dates: every team
// plays 18 days running, beyond the aim of 17) still has its travel shortened: the search turns to
// the whole cost once its search of the pattern settles, not only after tens of millions of moves.
// Until then it is the search of the league without parks, move for move.
TEST(SeasonBuilder, APatternOutOfReachStillHasItsTravelShortened) {
    const std::vector<std::pair<std::string, std::pair<double, double>>> places = {
        {"BOSTON", {42.35, -71.10}}, {"MIAMI", {25.78, -80.22}}, {"SEATTLE", {47.59, -122.33}}, {"LA", {34.07, -118.24}}};
    BuildRequest request = Request({}, "05/03/21", "05/20/21");
    for (const auto& [v, a] : places) {
        request.parks.parks.push_back({v, a.first, a.second});
        for (const auto& [h, b] : places) {
            if (v != h) request.lines.push_back(Line(v, h, "3"));
        }
    }
    BuildRequest without = request;
    without.parks = {};
    std::vector<double> km;
    for (const BuildRequest* r : {&without, &request}) {
        SeasonBuilder builder(*r);
        ASSERT_EQ(builder.problems(), std::vector<std::string>());
        const BuildOutcome outcome = builder.Run(Moves(6000000));
        ASSERT_TRUE(outcome.valid);
        EXPECT_FALSE(outcome.aimsMet);
        EXPECT_EQ(BrokenRules(*r, outcome.games), std::vector<std::string>());
        EXPECT_EQ(AnalyzeSeason(outcome.games, {}).teams.front().longestStreak, 18u);
        const SeasonTravel travel = TravelOfSeason(outcome.games, request.parks);
        ASSERT_TRUE(travel.league.has_value());
        km.push_back(travel.league->km);
    }
    EXPECT_LT(km[1], km[0]);
}
