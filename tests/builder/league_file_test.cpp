/*
 * Pins down the text form of a league: what is written must read back equal, and what cannot be
 * read or written must be refused with a message a user can act on. FullLeague supplies the sample
 * that the round trips write, compare and alter, while literal texts drive the reading tests. The
 * same reading and writing are tried on strings in memory and on files in a temporary folder.
 * Failures come back as an empty or false result with the reason in an error string, so the tests
 * check both.
 */
#include "builder/league_file.h"

#include <gtest/gtest.h>

#include "formats/calendar_date.h"
#include "support/temp_dir.h"

using namespace slatewick;

namespace {

// Dereferences the result unchecked, so pass only dates that exist, in mm/dd/yy; a mistyped
// literal here is undefined behaviour, not a failed test.
int32_t Day(const char* date) { return *CalendarDay(date); }

// Uses values that differ from the defaults, such as a weekend balance of 5 against 2 and 3
// doubleheaders against 0, so that a field dropped in writing or reading makes the leagues
// unequal. Give a new League field a value here too, or its loss goes unnoticed. Each call returns
// a fresh league, which a test may alter freely.
League FullLeague() {
    League league;
    league.series = "my league/2019.ser";
    league.firstDate = Day("03/28/19");
    league.lastDate = Day("09/29/19");
    // One range of several days and one single day, which is held as a range whose first and last
    // are the same.
    league.daysOff = {{Day("07/08/19"), Day("07/11/19")}, {Day("08/01/19"), Day("08/01/19")}};
    // The largest seed the reader takes; 2147483648 is refused in the table of errors below.
    league.seed = 2147483647;
    league.maxStreak = 17;
    league.timeLimit = 2.5;
    league.moves = 400000;
    // The quotes inside the name have to be escaped, or written in another style of string, to
    // survive the round trip.
    league.parks = "parks \"2019\".csv";
    LeagueWishes& w = league.wishes;
    w.parkClosed = {{"TBA", {{Day("05/06/19"), Day("05/09/19")}}}, {"LIONS   ", {{Day("06/01/19"), Day("06/01/19")}}}};
    // Two ranges under one team, so the dates of a wish must come back as a list in the same
    // order.
    w.teamAway = {{"MIA", {{Day("06/03/19"), Day("06/05/19")}, {Day("06/20/19"), Day("06/20/19")}}}};
    w.fixedSeries = {{"BOS", "NYA", 3, Day("09/20/19")}, {"ANA", "OAK", 4, Day("03/28/19")}};
    w.everyonePlays = {{Day("03/28/19"), Day("03/28/19")}};
    w.weekendBalance = 5;
    w.doubleheaders = 3;
    return league;
}

TEST(LeagueFile, WrittenAndReadBackIsEqual) {
    // The empty league matters as much as the full one: whatever is unset must read back as unset
    // or as the same default.
    for (const League& league : {FullLeague(), League{}}) {
        const std::string text = LeagueText(league);
        std::string error;
        const auto back = ReadLeagueText(text, &error);
        ASSERT_TRUE(back) << error << "\n" << text;
        EXPECT_EQ(*back, league) << text;
    }
    // The comparison sees a change in the last field of the last wish.
    League changed = FullLeague();
    changed.wishes.fixedSeries.back().date += 1;
    // Guards the round trips themselves: an equality that skipped the nested wishes would let them
    // pass with data lost.
    EXPECT_NE(changed, FullLeague());

    TempDir dir;
    const std::string path = dir.path() + "/league.toml";
    std::string error;
    ASSERT_TRUE(WriteLeagueFile(path, FullLeague(), &error)) << error;
    const auto read = ReadLeagueFile(path, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, FullLeague());
}

TEST(LeagueFile, ExampleReads) {
    std::string error;
    // The macro must be a string literal, since it is joined to the path by placing the two side
    // by side.
    const auto league = ReadLeagueFile(SLATEWICK_EXAMPLES "/league/league.toml", &error);
    ASSERT_TRUE(league) << error;
    EXPECT_EQ(league->series, "2019.ser");
    EXPECT_EQ(league->firstDate, Day("03/28/19"));
    EXPECT_EQ(league->lastDate, Day("09/29/19"));
    // Asserted rather than expected, because the next line indexes the list and must not run on an
    // empty one.
    ASSERT_EQ(league->daysOff.size(), 1u);
    EXPECT_EQ(league->daysOff[0].last, Day("07/11/19"));
    EXPECT_EQ(league->seed, 7u);
    EXPECT_EQ(league->parks, "parks.csv");
    ASSERT_EQ(league->wishes.fixedSeries.size(), 1u);
    EXPECT_EQ(league->wishes.fixedSeries[0].home, "NYA");
    EXPECT_EQ(league->wishes.everyonePlays.size(), 1u);
    EXPECT_EQ(league->wishes.parkClosed.size(), 1u);
    EXPECT_EQ(league->wishes.teamAway.size(), 1u);
}

TEST(LeagueFile, LeftOutWishesTakeTheirDefaults) {
    std::string error;
    const auto league = ReadLeagueText("series = \"a.ser\"\n", &error);
    ASSERT_TRUE(league) << error;
    EXPECT_EQ(league->wishes.weekendBalance, 2);
    EXPECT_EQ(league->wishes.doubleheaders, 0);
    EXPECT_FALSE(league->seed);
    EXPECT_FALSE(league->firstDate);
}

TEST(LeagueFile, CharactersBeyondAsciiReadInStringsAndComments) {
    std::string error;
    // The escaped quote must not end the string, nor the characters around it disturb the scan. In
    // the parks line four quotes follow the text: the first belongs to the value and the last
    // three close it, hence the apostrophe at the end of the expected name.
    const auto league = ReadLeagueText("# \xd1\x9b\nseries = \"s\xc3\xa9rie \\\" \xd1\x9b.ser\"  # \xe3\x80\x80\n"
                                       "parks = '''p\xc3\xa9''''\n",
                                       &error);
    ASSERT_TRUE(league) << error;
    EXPECT_EQ(league->series, "s\xc3\xa9rie \" \xd1\x9b.ser");
    EXPECT_EQ(league->parks, "p\xc3\xa9'");
}

TEST(LeagueFile, ErrorsNameLineAndColumn) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text is a whole league file, and its message starts with line:column, both counted from
    // 1. A bad value is reported where the value starts, so "seed = -3" gives 1:8; an unknown key
    // where the key starts; a missing key at the header of its table, 1:1. In the quoted key the
    // C++ literal is split before "ed", because a hex escape would otherwise swallow those letters
    // as further digits.
    const Case cases[] = {
        {"sed = 7", "1:1: unknown key \"sed\""},
        {"seed\xd1\x9b = 7", "1:5: a character beyond ASCII stands outside quotes and comments"},
        {"seed = 7'''0\xca\xbf'''", "1:9: a quote where no string can begin"},
        {"# \xd1\x9b\n[wishes]\nweekend_balance = 2 \xe3\x80\x80", "3:21: a character beyond ASCII stands outside quotes and comments"},
        // toml++ keeps a quoted key's text, and meets its characters beyond ASCII where it must not.
        {"\"s\xc3\xa9" "ed\" = 7", "1:3: a character beyond ASCII stands in a string that is not a value after ="},
        {"_ = [{\"K\xef\xbb\xb9\x0b:", "1:9: a character beyond ASCII stands in a string that is not a value after ="},
        {"days_off = [\"07/08/19\", '\xc3\xa9']", "1:26: a character beyond ASCII stands in a string that is not a value after ="},
        {"[[~wishes]]", "1:3: Error while parsing key: expected bare key starting character or string delimiter, saw '~'"},
        {"seed = -3", "1:8: seed is a whole number from 0 to 2147483647, not -3"},
        {"seed = \"7\"", "1:8: seed is a whole number from 0 to 2147483647, not '7'"},
        // The window and the command line take no larger seed or bound of moves.
        {"seed = 2147483648", "1:8: seed is a whole number from 0 to 2147483647, not 2147483648"},
        {"moves = 1000000000001", "1:9: moves is a whole number from 0 to 1000000000000, not 1000000000001"},
        {"seed = 1\nseed = 2", "2:8: Error while parsing key-value pair: cannot redefine existing integer 'seed'"},
        {"seed = ", "1:8: Error while parsing key-value pair: encountered end-of-file"},
        {"first_date = \"13/01/19\"", "1:14: first_date: \"13/01/19\" is not a date in mm/dd/yy"},
        {"first_date = \"03/28/19\"\nlast_date = \"03/01/19\"", "2:13: the last date 03/01/19 comes before the first, 03/28/19"},
        {"days_off = \"07/11/19-07/08/19\"", "1:12: days_off: the days off 07/11/19-07/08/19 end before they begin"},
        {"days_off = \"07/11/19,\"", "1:12: days_off: \"\" is not a date in mm/dd/yy"},
        {"most_days_in_a_row = 0", "1:22: most_days_in_a_row is a whole number from 1 to 999, not 0"},
        {"time_limit = 0", "1:14: time_limit is a number of seconds from 0.1 to 86400, not 0"},
        {"time_limit = \"60\"", "1:14: time_limit is a number of seconds from 0.1 to 86400, not '60'"},
        {"moves = 1.5", "1:9: moves is a whole number from 0 to 1000000000000, not 1.5"},
        {"wishes = 3", "1:10: wishes is a table, headed [wishes]"},
        {"[wishes]\nopening_day = \"03/28/19\"", "2:1: unknown key \"opening_day\""},
        {"[wishes]\nweekend_balance = -1", "2:19: weekend_balance is a whole number from 0 to 999, not -1"},
        {"[wishes]\ndoubleheaders = true", "2:17: doubleheaders is a whole number from 0 to 999, not true"},
        {"[wishes]\neveryone_plays = \"3/28\"", "2:18: everyone_plays: \"3/28\" is not a date in mm/dd/yy"},
        {"[wishes]\npark_closed = \"TBA\"", "2:15: park_closed is a list of tables, each headed [[wishes.park_closed]]"},
        {"[[wishes.park_closed]]\nteam = \"ST.LOUIS\"\ndates = \"05/06/19\"", "2:8: team \"ST.LOUIS\" holds a full stop, which a series line cannot carry"},
        {"[[wishes.park_closed]]\nteam = \"TBA\"", "1:1: park_closed needs dates"},
        {"[[wishes.park_closed]]\nteam = \"TBA\"\ndates = \"\"", "3:9: dates names no date"},
        {"[[wishes.team_away]]\nteam = \"MIA\"\ndays = \"06/03/19\"", "3:1: unknown key \"days\""},
        {"[[wishes.team_away]]\nteam = \"MIA\"\ndates = \"06/05/19-06/03/19\"", "3:9: dates: the dates MIA is away 06/05/19-06/03/19 end before they begin"},
        {"[[wishes.park_closed]]\nteam = \"TBA\"\ndates = \"05/09/19-05/06/19\"", "3:9: dates: the dates TBA's park is closed 05/09/19-05/06/19 end before they begin"},
        {"[wishes]\neveryone_plays = \"03/29/19-03/28/19\"", "2:18: everyone_plays: the dates everyone plays 03/29/19-03/28/19 end before they begin"},
        {"[[wishes.team_away]]\nteam = \"\"\ndates = \"06/03/19\"", "2:8: team is blank"},
        {"[[wishes.fixed_series]]\nvisitor = \"BOS\"\nhome = \"BOS\"\ngames = 3\ndate = \"09/20/19\"", "3:8: a fixed series is of two teams, not BOS twice"},
        {"[[wishes.fixed_series]]\nvisitor = \"BOS\"\nhome = \"NYA\"\ngames = 0\ndate = \"09/20/19\"", "4:9: games is a whole number from 1 to 99, not 0"},
        {"[[wishes.fixed_series]]\nvisitor = \"BOS\"\nhome = \"NYA\"\ngames = 3\ndate = \"09/31/19\"", "5:8: date: \"09/31/19\" is not a date in mm/dd/yy"},
        {"[[wishes.fixed_series]]\nvisitor = \"BOS\"\nhome = \"NYA\"\ndate = \"09/20/19\"", "1:1: fixed_series needs games"},
    };
    for (const Case& c : cases) {
        // A new string for every case, so a message left by the case before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(ReadLeagueText(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A name TOML cannot hold as it stands is refused, the earlier file kept: written, a byte that is
// not UTF-8 would come back as another character, naming another file or team.
TEST(LeagueFile, WriteRefusesWhatWouldNotReadBackTheSame) {
    TempDir dir;
    const std::string path = dir.File("league.toml");
    std::string error;
    ASSERT_TRUE(WriteLeagueFile(path, FullLeague(), &error)) << error;
    // The bytes of a good file, against which every refused write is compared.
    const std::string before = dir.Read("league.toml");
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(League&);
        const char* error;
    };
    // Each name breaks UTF-8 in its own way: a lead byte without its continuation bytes, an
    // encoded surrogate, a byte that can never occur, and a value past the last code point. The
    // indexes rely on FullLeague having at least one away wish and two fixed series.
    const Case cases[] = {
        {[](League& l) { l.series = "caf\xe9.ser"; }, "the series file's name caf\xe9.ser is not UTF-8 text"},
        {[](League& l) { l.parks = "parks\xed\xa0\x80.csv"; }, "the parks file's name parks\xed\xa0\x80.csv is not UTF-8 text"},
        {[](League& l) { l.wishes.teamAway[0].team = "MI\xc1"; }, "team MI\xc1 is not UTF-8 text"},
        {[](League& l) { l.wishes.fixedSeries[1].home = "OAK\xf5\x80\x80\x80"; }, "team OAK\xf5\x80\x80\x80 is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        // Starting from a good league each time leaves exactly one bad name as the reason for
        // refusal.
        League league = FullLeague();
        c.change(league);
        EXPECT_FALSE(WriteLeagueFile(path, league, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A refused write must leave the file untouched, so the names have to be checked before
        // the old contents are replaced.
        EXPECT_EQ(dir.Read("league.toml"), before);
    }
    // UTF-8 beyond ASCII is written and read back as it stands.
    League league = FullLeague();
    league.series = "s\xc3\xa9rie \xf0\x9f\x8f\x9f.ser";
    ASSERT_TRUE(WriteLeagueFile(path, league, &error)) << error;
    const auto back = ReadLeagueFile(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, league);
}

// A folder, a device that never ends and a file far longer than any league file are refused,
// each saying so; a name longer than any path is refused before it is opened or shown whole.
TEST(LeagueFile, ReadRefusesWhatIsNoLeagueFile) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(ReadLeagueFile(dir.path(), &error));
    // Only part of the message is looked for, as the rest of its wording is not fixed here.
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    // Reading until the end of this device would never return, so it has to be refused by its
    // kind, not by its length.
    EXPECT_FALSE(ReadLeagueFile("/dev/zero", &error));
    EXPECT_EQ(error, "/dev/zero: is a device, not a file");
    // The text is one long comment, valid TOML, so only its size can be the reason for refusal: 2
    // + 16777216 + 1 = 16777219 bytes, 3 over the limit.
    dir.Write("huge.toml", "# " + std::string(16u << 20, 'x') + "\n");
    EXPECT_FALSE(ReadLeagueFile(dir.File("huge.toml"), &error));
    EXPECT_EQ(error, dir.File("huge.toml") + ": more than 16777216 bytes");

    const std::string longName(5000, 'a');
    EXPECT_FALSE(LeaguePath(dir.File("league.toml"), longName, &error));
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(error.rfind(dir.File("league.toml") + ": a file's name of 5000 bytes is longer than a path can be (4096)", 0), 0u)
        << error.substr(0, 200);
    // Shows that the 5000-byte name is not repeated whole. The folder's path is part of the
    // message, so a very long temporary path would use up this margin.
    EXPECT_LT(error.size(), 300u);
}

}  // namespace
