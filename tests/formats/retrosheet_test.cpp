/*
 * Tests the import of Retrosheet schedules from text to the rows of a schedule file.
 * ReadRetrosheetSchedule turns text into games, ImportRetrosheet turns games into rows and counts,
 * and ImportRetrosheetText does both in one call. The options decide whether doubleheaders are
 * marked or split, whether postponed games move, which league is kept and which team names replace
 * the codes. Several tests build the schedule bytes from the rows and tally them, so the import's
 * own counts are checked against what the output holds. The last test does this with two whole
 * seasons.
 */
#include "formats/retrosheet.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "convert/series_grouping.h"
#include "formats/files.h"
#include "formats/roster.h"
#include "formats/schedule_file.h"
#include "formats/text.h"
#include "support/team_games.h"

using namespace slatewick;

namespace {

// A row as "04/02/19 AAA-BBB", with "+2" for a double game.
std::vector<std::string> Shown(const std::vector<ScheduleGame>& rows) {
    // Trailing blanks of the team fields are trimmed so that the expected strings need no fill. A
    // mark other than "2" is not shown, so these strings cannot tell it from an empty one.
    std::vector<std::string> out;
    for (const ScheduleGame& r : rows) {
        out.push_back(r.date + " " + std::string(TrimTrailingBlanks(r.visitor.view())) + "-" +
                      std::string(TrimTrailingBlanks(r.home.view())) + (r.hm == "2" ? " +2" : ""));
    }
    return out;
}

// Meant for texts that should be read. A failed import is recorded with its error but does not
// stop the calling test, which then goes on with the rows that result holds.
std::vector<ScheduleGame> Import(const std::string& text, const RetrosheetOptions& options = {}) {
    RetrosheetImport result;
    std::string error;
    EXPECT_TRUE(ImportRetrosheetText(text, options, &result, &error)) << error;
    return result.rows;
}

}  // namespace

// Both layouts, fields bare or quoted, either line end: the same games.
TEST(Retrosheet, ReadsBothLayouts) {
    const std::vector<std::string> expected = {"04/01/19 SEA-OAK", "04/02/19 ANA-OAK"};
    struct Case {
        const char* name;
        std::string text;
    };
    // The first text ends with the byte 1A, the old DOS end-of-file mark, which must not be taken
    // for a third line. The last one has just three columns, in another order and letter case, and
    // a blank line between its games.
    const std::vector<Case> cases = {
        {"original, quoted, CR LF",
         "\"20190401\",\"0\",\"Mon\",\"SEA\",\"AL\",1,\"OAK\",\"AL\",1,\"n\",\"\",\"\"\r\n"
         "\"20190402\",\"0\",\"Tue\",\"ANA\",\"AL\",1,\"OAK\",\"AL\",2,\"n\",\"\",\"\"\r\n\x1a"},
        {"original, bare, LF",
         "20190401,0,Mon,SEA,AL,1,OAK,AL,1,n,,\n"
         "20190402,0,Tue,ANA,AL,1,OAK,AL,2,n,,\n"},
        {"header, quoted, columns found by name",
         "\"date\",\"number\",\"day\",\"visteam\",\"vislg\",\"visgame\",\"hometeam\",\"homelg\",\"homegame\","
         "\"timeofday\",\"postponed\",\"makeup\"\r\n"
         "\"20190401\",\"0\",\"Mon\",\"SEA\",\"AL\",\"1\",\"OAK\",\"AL\",\"1\",\"n\",\"\",\"\"\r\n"
         "\"20190402\",\"0\",\"Tue\",\"ANA\",\"AL\",\"1\",\"OAK\",\"AL\",\"2\",\"n\",\"\",\"\"\r\n"},
        {"header in another order, bare",
         "HomeTeam,VisTeam,Date\nOAK,SEA,20190401\n\nOAK,ANA,20190402\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shown(Import(c.text)), expected);
    }
    std::vector<RetrosheetGame> games;
    std::string error;
    // Read once more without the import, because the rows above do not show a game's line, league
    // or game number. In the second line the visitor's game number is 1 and the home team's is 2,
    // so mixing up the two columns would be noticed.
    ASSERT_TRUE(ReadRetrosheetSchedule(cases[0].text, &games, &error)) << error;
    EXPECT_EQ(games[1].line, 2u);
    EXPECT_EQ(games[1].homeGame, 2);
    EXPECT_EQ(games[1].homeLeague, "AL");
}

// Each bad line is refused with the line named, nothing half-read.
TEST(Retrosheet, RefusesBadLinesNamingThem) {
    // Put in front of most bad lines, it shows that one bad line fails the whole reading and that
    // the message counts lines from the start of the text.
    const std::string good = "20190401,0,Mon,SEA,AL,1,OAK,AL,1,n,,\n";
    struct Case {
        std::string text;
        std::string error;
    };
    // 20190229 has the right form but is no day, as 2019 is not a leap year, while 2019042 is a
    // digit short. With a header row the columns may be fewer than 12, but the home team has to be
    // among them. A text with nothing but the end mark has no line to blame, so its message names
    // none.
    const std::vector<Case> cases = {
        {good + "20190402,0,Tue,SEA,AL,2,OAK,AL,2,n,\n", "line 2: 11 fields; a schedule line has 12"},
        {good + "2019042,0,Tue,SEA,AL,2,OAK,AL,2,n,,\n", "line 2: the date \"2019042\" is not a day written yyyymmdd"},
        {good + "20190229,0,Fri,SEA,AL,2,OAK,AL,2,n,,\n", "line 2: the date \"20190229\" is not a day written yyyymmdd"},
        {good + "20190402,x,Tue,SEA,AL,2,OAK,AL,2,n,,\n",
         "line 2: the game number \"x\" is not 0 (a single game) or 1 or 2 (a doubleheader's)"},
        {good + "20190402,0,Tue,,AL,2,OAK,AL,2,n,,\n", "line 2: the visiting team is empty"},
        {good + "20190402,0,Tue,OAK,AL,2,OAK,AL,2,n,,\n", "line 2: the team \"OAK\" plays itself"},
        {good + "20190402,0,Tue,SEA,AL,two,OAK,AL,2,n,,\n",
         "line 2: the visiting team's game number \"two\" is not a number"},
        {good + "\"20190402,0,Tue,SEA,AL,2,OAK,AL,2,n,,\n", "line 2: a quoted field is not closed"},
        {"date,visteam,visgame\n20190401,SEA,1\n", "line 1: the header row names no column for the home team"},
        {"\x1a", "the file holds no games"},
    };
    for (const Case& c : cases) {
        std::vector<RetrosheetGame> games;
        std::string error;
        EXPECT_FALSE(ReadRetrosheetSchedule(c.text, &games, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

// Doubleheaders marked or split, postponements as planned or as played, one league alone.
TEST(Retrosheet, DoubleheadersPostponementsAndLeagues) {
    // AAA and BBB play games 1 and 2 on 04/02. The CCC-DDD game of that day was rained out and
    // made up on 04/03, where the two already had a game. The 04/04 game has a reason but no
    // make-up date, so it was never played. The last game names two make-up dates, and the later
    // one, 04/07, is where it ends up.
    const std::string season =
        "20190401,0,Mon,AAA,AL,1,BBB,AL,1,d,,\n"
        "20190402,1,Tue,AAA,AL,2,BBB,AL,2,d,,\n"
        "20190402,2,Tue,AAA,AL,3,BBB,AL,3,n,,\n"
        "20190402,0,Tue,CCC,NL,1,DDD,NL,1,n,Rain,20190403\n"
        "20190403,0,Wed,CCC,NL,2,DDD,NL,2,n,,\n"
        "20190404,0,Thu,DDD,NL,3,CCC,NL,3,n,Rain; No makeup played,\n"
        "20190405,0,Fri,AAA,AL,4,DDD,NL,4,n,Rain,20190406; 20190407\n";
    struct Case {
        const char* name;
        RetrosheetOptions options;
        std::vector<std::string> rows;
        // These count games, not rows. The first case below has six rows but seven games, because
        // the row marked +2 stands for two.
        size_t games, moved, dropped, otherLeague;
    };
    // Builds the options for one case; without a league name no game is left out for its league.
    const auto with = [](bool asPlayed, DoubleGames doubles, std::string league = "") {
        RetrosheetOptions o;
        o.asPlayed = asPlayed;
        o.doubles = doubles;
        o.league = std::move(league);
        return o;
    };
    // As played, the seven games lose the one never made up, and the marked rows add up to 1 + 2 +
    // 2 + 1 = 6. The league name is matched without regard to case, and both teams must belong to
    // it: "nl" drops the three AAA-BBB games and also AAA-DDD, which makes four.
    const std::vector<Case> cases = {
        {"planned, marked",
         with(false, DoubleGames::Mark),
         {"04/01/19 AAA-BBB", "04/02/19 AAA-BBB +2", "04/02/19 CCC-DDD", "04/03/19 CCC-DDD", "04/04/19 DDD-CCC",
          "04/05/19 AAA-DDD"},
         7, 0, 0, 0},
        {"planned, split",
         with(false, DoubleGames::Split),
         {"04/01/19 AAA-BBB", "04/02/19 AAA-BBB", "04/02/19 AAA-BBB", "04/02/19 CCC-DDD", "04/03/19 CCC-DDD",
          "04/04/19 DDD-CCC", "04/05/19 AAA-DDD"},
         7, 0, 0, 0},
        // The game made up on 04/03 meets that day's game of the pairing: a doubleheader.
        {"as played, marked",
         with(true, DoubleGames::Mark),
         {"04/01/19 AAA-BBB", "04/02/19 AAA-BBB +2", "04/03/19 CCC-DDD +2", "04/07/19 AAA-DDD"},
         6, 2, 1, 0},
        {"as played, split",
         with(true, DoubleGames::Split),
         {"04/01/19 AAA-BBB", "04/02/19 AAA-BBB", "04/02/19 AAA-BBB", "04/03/19 CCC-DDD", "04/03/19 CCC-DDD",
          "04/07/19 AAA-DDD"},
         6, 2, 1, 0},
        {"one league", with(false, DoubleGames::Mark, "nl"),
         {"04/02/19 CCC-DDD", "04/03/19 CCC-DDD", "04/04/19 DDD-CCC"}, 3, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RetrosheetImport result;
        std::string error;
        ASSERT_TRUE(ImportRetrosheetText(season, c.options, &result, &error)) << error;
        EXPECT_EQ(Shown(result.rows), c.rows);
        EXPECT_EQ(result.games, c.games);
        EXPECT_EQ(result.moved, c.moved);
        EXPECT_EQ(result.dropped, c.dropped);
        EXPECT_EQ(result.otherLeague, c.otherLeague);
        // What the converter counts from the written file is what the import says it made.
        SeriesTally tally;
        // The rows go through the written form before they are counted, so a double game whose
        // mark was lost on the way would come out one game short.
        TallyScheduleBytes(BuildScheduleBytes(result.rows), &tally);
        EXPECT_EQ(tally.games(), c.games);
    }
    RetrosheetImport result;
    std::string error;
    ASSERT_TRUE(ImportRetrosheetText(season, with(true, DoubleGames::Mark), &result, &error));
    // The four dates are 04/01, 04/02, 04/03 and 04/07. One of the two doubleheaders was planned
    // for 04/02, the other arose on 04/03 from the make-up game.
    EXPECT_EQ(RetrosheetSummary(result),
              "6 games on 4 dates, 2 doubleheaders as double games. Postponed games: 2 moved to their make-up "
              "dates, 1 never made up and left out.");

    // A make-up date is only read when games are placed as played.
    const std::string badMakeup = "20190401,0,Mon,AAA,AL,1,BBB,AL,1,d,Rain,someday\n";
    // Default options place games as planned, so the word "someday" is passed over here and
    // refused in the next call.
    EXPECT_TRUE(ImportRetrosheetText(badMakeup, {}, &result, &error));
    EXPECT_FALSE(ImportRetrosheetText(badMakeup, with(true, DoubleGames::Mark), &result, &error));
    EXPECT_EQ(error, "line 1: the make-up date \"someday\" is not a day written yyyymmdd");
}

TEST(Retrosheet, TheSummaryCountsOneOfEachInTheSingular) {
    RetrosheetImport result;
    std::string error;
    ASSERT_TRUE(ImportRetrosheetText("20190401,0,Mon,AAA,AL,1,BBB,AL,1,d,,\n", {}, &result, &error)) << error;
    // Parts with nothing to count are left out, so neither doubleheaders nor postponed games are
    // mentioned.
    EXPECT_EQ(RetrosheetSummary(result), "1 game on 1 date.");
    RetrosheetOptions al;
    al.league = "AL";
    // The second game has an AL visitor and an NL home team. It is left out although one side
    // matches the league asked for.
    ASSERT_TRUE(ImportRetrosheetText("20190401,0,Mon,AAA,AL,1,BBB,AL,1,d,,\n20190402,0,Tue,AAA,AL,2,CCC,NL,1,d,,\n", al,
                                     &result, &error))
        << error;
    EXPECT_EQ(RetrosheetSummary(result), "1 game on 1 date. 1 game against the other league left out.");
}

// Sixteen games on a date fit as eight double games; split, the date is too full to be written.
TEST(Retrosheet, ADateOverfullWhenSplitIsNamed) {
    std::string text;
    for (int pair = 0; pair < 8; ++pair) {
        const std::string visitor = "V" + std::to_string(pair), home = "H" + std::to_string(pair);
        // The game numbers 1 and 2 make each pairing a doubleheader, so eight pairings give 8 x 2
        // = 16 games on the one date.
        for (int game = 1; game <= 2; ++game) {
            text += "19990704," + std::to_string(game) + ",Sun," + visitor + ",AL,1," + home + ",AL,1,d,,\n";
        }
    }
    RetrosheetImport result;
    std::string error;
    ASSERT_TRUE(ImportRetrosheetText(text, {}, &result, &error)) << error;
    EXPECT_EQ(result.rows.size(), 8u);
    // A double game takes one slot like a single game: eight rows fit under the limit of 15,
    // although they hold 16 games.
    EXPECT_FALSE(FindOverfullDate(result.rows));
    RetrosheetOptions split;
    split.doubles = DoubleGames::Split;
    // The import succeeds even with too many games on a date. Whoever writes the rows has to ask
    // FindOverfullDate first, which here finds 16 slots where 15 is the most.
    ASSERT_TRUE(ImportRetrosheetText(text, split, &result, &error)) << error;
    const auto overfull = FindOverfullDate(result.rows);
    // Asserted because the next line dereferences the result.
    ASSERT_TRUE(overfull);
    EXPECT_EQ(OverfullDateMessage(*overfull), "The date 07/04/99 fills 16 game slots; a date's record holds at most 15.");
}

TEST(Retrosheet, TeamsMapAndItsErrors) {
    TeamsMap map;
    std::string error;
    // The line "code,team" is taken as a header and gives no entry, and quoted and bare fields
    // read alike.
    ASSERT_TRUE(ReadTeamsMap("code,team\r\nAAA,ALPHAS\r\n\"BBB\",\"BETAS\"\r\n", &map, &error)) << error;
    EXPECT_EQ(map, (TeamsMap{{"AAA", "ALPHAS"}, {"BBB", "BETAS"}}));

    struct Case {
        std::string text;
        std::string error;
    };
    // The names must fit the schedule's fields, so CARDINALS with its 9 bytes is one too long. A
    // code given twice is refused even though the names differ, and the message points back to the
    // line that had it first. A header with nothing below it counts as an empty map.
    const std::vector<Case> cases = {
        {"AAA,ALPHAS\nAAA,OTHERS\n", "line 2: the code \"AAA\" already stands on line 1"},
        {"AAA\n", "line 1: 1 field; a line is a team code and a team's name: code,team"},
        {"AAA,ALPHAS,X\n", "line 1: 3 fields; a line is a team code and a team's name: code,team"},
        {"AAA,ST.LOUIS\n", "line 1: the team \"ST.LOUIS\" holds a full stop, which a series line cannot carry"},
        {"AAA,CARDINALS\n", "line 1: the team \"CARDINALS\" has 9 bytes; a team name has at most 8"},
        {"AAA,\n", "line 1: the team is blank"},
        {",ALPHAS\n", "line 1: the team code is empty"},
        {"code,team\n", "the teams map names no team"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ReadTeamsMap(c.text, &map, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }

    const std::string season =
        "20190401,0,Mon,AAA,AL,1,BBB,AL,1,d,,\n"
        "20190402,0,Tue,CCC,AL,2,AAA,AL,2,d,,\n"
        "20190403,0,Tue,DDD,AL,2,AAA,AL,2,d,,\n";
    RetrosheetOptions options;
    // The options hold a pointer, not a copy, so the assignments to map below change what the next
    // import uses. The map has to live as long as the options are in use.
    options.teams = &map;
    map = {{"AAA", "ALPHAS"}, {"BBB", "BETAS"}, {"CCC", "GAMMAS"}, {"DDD", "DELTAS"}};
    EXPECT_EQ(Shown(Import(season, options)),
              (std::vector<std::string>{"04/01/19 ALPHAS-BETAS", "04/02/19 GAMMAS-ALPHAS", "04/03/19 DELTAS-ALPHAS"}));
    RetrosheetImport result;
    map = {{"AAA", "ALPHAS"}, {"BBB", "BETAS"}};
    EXPECT_FALSE(ImportRetrosheetText(season, options, &result, &error));
    // The codes without a name are gathered into one message, so a user can complete the map in
    // one go.
    EXPECT_EQ(error, "The teams map gives no team for CCC, DDD.");
    // BBB and CCC now share a name. Their games could no longer be told apart in the rows, so the
    // import is refused.
    map = {{"AAA", "ALPHAS"}, {"BBB", "BETAS"}, {"CCC", "BETAS"}, {"DDD", "DELTAS"}};
    EXPECT_FALSE(ImportRetrosheetText(season, options, &result, &error));
    EXPECT_EQ(error, "The teams \"BBB\" and \"CCC\" both stand as \"BETAS\"; every team of a season needs a name of its own.");
    // Without a map a code stands as the team's name, and must be able to.
    EXPECT_FALSE(ImportRetrosheetText("20190401,0,Mon,A.A,AL,1,BBB,AL,1,d,,\n", {}, &result, &error));
    EXPECT_EQ(error,
              "line 1: the team code \"A.A\" holds a full stop, which a series line cannot carry; give the team a "
              "name through a teams map");

    // The teams without a team data file are listed once each, in the order met.
    const std::vector<ScheduleGame> rows = Import(season);
    // "aaa" covers AAA, so letter case does not matter in this comparison. CCC is met on the
    // second line and DDD on the third, which sets their order, and AAA's three games would still
    // have given it just one entry.
    EXPECT_EQ(TeamsWithoutDataFile(rows, {"BBB", "aaa"}), (std::vector<std::string>{"CCC", "DDD"}));
}

// The two real seasons of tests/data/retrosheet (see NOTICE.txt there).
TEST(Retrosheet, RealSeasons) {
    std::string text, error;
    ASSERT_TRUE(ReadWholeFile(JoinPath(SLATEWICK_RETROSHEET_DIR, "2019SKED.TXT"), &text, &error)) << error;
    std::string sample;
    ASSERT_TRUE(ReadWholeFile(JoinPath(SLATEWICK_EXAMPLES, "league/2019.sch"), &sample, &error)) << error;
    RetrosheetImport result;
    // Marked and split must give the same bytes, which means the planned season holds no
    // doubleheader for the two settings to treat differently.
    for (const DoubleGames doubles : {DoubleGames::Mark, DoubleGames::Split}) {
        RetrosheetOptions options;
        options.doubles = doubles;
        ASSERT_TRUE(ImportRetrosheetText(text, options, &result, &error)) << error;
        EXPECT_EQ(BuildScheduleBytes(result.rows), sample);  // the sample league's season, byte for byte
        EXPECT_TRUE(result.notes.empty());
    }
    // Uses the rows left by the last turn of the loop, which are the split ones.
    EXPECT_TRUE(TeamsWithoutDataFile(result.rows, ScanTeamRoster(JoinPath(SLATEWICK_EXAMPLES, "league"))).empty());

    ASSERT_TRUE(ReadWholeFile(JoinPath(SLATEWICK_RETROSHEET_DIR, "1961SKED.TXT"), &text, &error)) << error;
    std::vector<RetrosheetGame> games;
    ASSERT_TRUE(ReadRetrosheetSchedule(text, &games, &error)) << error;
    // Counted from the games as read, before the import, so it can be compared further down with
    // the tally taken from the written bytes.
    const std::map<std::string, size_t> planned = test_support::PlannedGames(games);
    ASSERT_TRUE(ImportRetrosheet(games, {}, &result, &error)) << error;
    // With ten teams playing 162 games and eight playing 154, the season has 10 x 162 / 2 + 8 x
    // 154 / 2 = 810 + 616 = 1426 games.
    EXPECT_EQ(result.games, 1426u);
    EXPECT_EQ(result.doubleGames, 109u);
    // A row's date keeps two digits of the year, and 61 falls on 2061 in the span from 1969 to
    // 2068. The import goes through all the same and leaves a note about it.
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_NE(result.notes[0].find("1961, outside 1969 to 2068"), std::string::npos) << result.notes[0];
    EXPECT_FALSE(FindOverfullDate(result.rows));
    SeriesTally tally;
    TallyScheduleBytes(BuildScheduleBytes(result.rows), &tally);
    EXPECT_EQ(tally.games(), 1426u);
    // Visitor and home team make a pair in that order, so within leagues of ten and eight teams
    // there are 10 x 9 + 8 x 7 = 146.
    EXPECT_EQ(tally.pairs(), 146u);
    EXPECT_EQ(test_support::GamesPerTeam(tally), planned);
    std::set<size_t> lengths;
    // The set keeps one copy of each length, so comparing it with two values shows that no team's
    // schedule has another length.
    for (const auto& [team, n] : planned) lengths.insert(n);
    EXPECT_EQ(lengths, (std::set<size_t>{154, 162}));

    // Split, two dates hold more games than a schedule's date can.
    RetrosheetOptions split;
    split.doubles = DoubleGames::Split;
    ASSERT_TRUE(ImportRetrosheet(games, split, &result, &error)) << error;
    // Split gives one row to each game, so the number of rows equals the number of games.
    EXPECT_EQ(result.rows.size(), 1426u);
    EXPECT_TRUE(FindOverfullDate(result.rows));

    // As played: the 90 postponed games, three of them never made up.
    RetrosheetOptions played;
    played.asPlayed = true;
    ASSERT_TRUE(ImportRetrosheet(games, played, &result, &error)) << error;
    // Moved games still count and dropped ones do not: 90 - 3 = 87 were moved, and 1426 - 3 = 1423
    // games remain.
    EXPECT_EQ(result.moved, 87u);
    EXPECT_EQ(result.dropped, 3u);
    EXPECT_EQ(result.games, 1423u);
}
