// slatewick-cli retrosheet on small fixtures and on the two real seasons of tests/data/retrosheet.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "convert/series_grouping.h"
#include "formats/files.h"
#include "formats/retrosheet.h"
#include "formats/schedule_file.h"
#include "formats/text.h"
#include "support/cli_run.h"
#include "support/team_games.h"
#include "support/temp_dir.h"

using namespace slatewick;

namespace {

// A failed read is recorded with EXPECT_TRUE because gtest's fatal ASSERT macros cannot be used in
// a function that returns a value. The caller then goes on with whatever `bytes` holds, so a
// missing data file also shows up as later mismatches.
std::string Real(const std::string& name) {
    std::string bytes, error;
    EXPECT_TRUE(ReadWholeFile(JoinPath(SLATEWICK_RETROSHEET_DIR, name), &bytes, &error)) << error;
    return bytes;
}

const std::string kNotice = std::string(kRetrosheetNotice) + "\n";

// As planned these are 5 games on 4 dates, and the two rows of April 2 make one doubleheader, so 4
// schedule rows. As played, the April 3 game moves to April 4 and the April 5 game, with no
// make-up date, falls out: 4 games on 3 dates. Restricted to AL, both CCC rows go, leaving 3 games
// on 2 dates. A change to any row changes the counts expected below.
const char* const kThreeDays =
    "20190401,0,Mon,AAA,AL,1,BBB,AL,1,d,,\n"
    "20190402,1,Tue,AAA,AL,2,BBB,AL,2,d,,\n"
    "20190402,2,Tue,AAA,AL,3,BBB,AL,3,n,,\n"
    "20190403,0,Wed,CCC,NL,1,BBB,AL,4,d,Rain,20190404\n"
    "20190405,0,Fri,CCC,NL,2,AAA,AL,4,d,Rain,\n";

}  // namespace

TEST(CliRetrosheet, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The test never creates a.txt, so these complaints have to come from the command line itself,
    // before the input is opened.
    const std::vector<Case> cases = {
        {{"retrosheet", "a.txt"}, "retrosheet needs -o OUT.sch"},
        {{"retrosheet", "a.txt", "-o", "a.ser"}, "a.ser: a schedule file is not to be named .ser"},
        {{"retrosheet", "a.txt", "-o", "a.sch", "--doubles", "both"}, "--doubles is mark or split, not 'both'"},
        {{"retrosheet", "a.txt", "-o", "a.sch", "--as-played=yes"}, "option '--as-played' takes no value"},
        {{"retrosheet", "a.txt", "-o", "a.sch", "--league="}, "--league names a league: AL or NL"},
        {{"retrosheet", "a.txt", "-o", "a.sch", "--teams"}, "unknown option '--teams'"},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, kExitTrouble) << c.message;
        // The whole error text is compared, so a second message or a missing hint line fails the
        // case too.
        EXPECT_EQ(r.err, "slatewick-cli: " + c.message + "\nTry 'slatewick-cli retrosheet --help'.\n");
    }
    const CliRun help = Cli({"help", "retrosheet"});
    EXPECT_EQ(help.status, kExitClean);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test; the rest of the help text is free to change.
    EXPECT_EQ(help.out.rfind("Usage: slatewick-cli retrosheet FILE.TXT", 0), 0u);
}

// Options reach the import; the account names what became of the postponed games; the
// teams without a team data file in the output's folder are listed; the notice closes it.
TEST(CliRetrosheet, WritesTheSeasonAndSaysWhatItDid) {
    TempDir dir;
    dir.Write("sked.txt", kThreeDays);
    // An empty file is enough, and its lower-case name still counts for the code BBB: the account
    // below lists only AAA and CCC as lacking one.
    dir.Write("bbb.dat", "");
    CliRun r = Cli({"retrosheet", dir.File("sked.txt"), "-o", dir.File("s.sch")});
    ASSERT_EQ(r.status, kExitClean) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, dir.File("sked.txt") + ": 5 games on 4 dates, 1 doubleheader as a double game.\n" +
                         "2 teams have no team data file in " + dir.path() + ": AAA, CCC\n" + kNotice);
    std::vector<ScheduleGame> rows;
    ReadScheduleFile(dir.File("s.sch"), GameRule::Editor, &rows);
    // Five games give four rows because the doubleheader takes one slot when --doubles is not
    // given.
    ASSERT_EQ(rows.size(), 4u);

    // With --league AL both postponed games drop out as games against CCC, so the first line says
    // nothing of postponements. With split, the doubleheader is two ordinary games and is not
    // mentioned either.
    r = Cli({"retrosheet", dir.File("sked.txt"), "-o", dir.File("s.sch"), "--as-played", "--doubles", "split",
             "--league", "AL"});
    ASSERT_EQ(r.status, kExitClean) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              dir.File("sked.txt") + ": 3 games on 2 dates. 2 games against the other league left out.");
    // Writes over the s.sch of the runs before, so the rows read back below also show that an
    // existing output is replaced.
    r = Cli({"retrosheet", dir.File("sked.txt"), "-o", dir.File("s.sch"), "--as-played"});
    ASSERT_EQ(r.status, kExitClean) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              dir.File("sked.txt") + ": 4 games on 3 dates, 1 doubleheader as a double game. Postponed games: 1 "
                                     "moved to their make-up dates, 1 never made up and left out.");
    ReadScheduleFile(dir.File("s.sch"), GameRule::Editor, &rows);
    // April 4 is the make-up date of the April 3 game. Planned dates would have ended with
    // 04/05/19, so this one value shows both the move and the dropped game.
    EXPECT_EQ(rows.back().date, "04/04/19");

    // To standard output the schedule goes alone; the account goes to standard error.
    r = Cli({"retrosheet", "-", "-o", "-"}, kThreeDays);
    ASSERT_EQ(r.status, kExitClean) << r.err;
    // The expected bytes come from the importer called directly with default options, so the
    // command must add nothing to the stream.
    RetrosheetImport season;
    std::string error;
    ASSERT_TRUE(ImportRetrosheetText(kThreeDays, {}, &season, &error)) << error;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the binary schedule; EXPECT_EQ
    // would dump both strings.
    EXPECT_TRUE(r.out == BuildScheduleBytes(season.rows));
    // With no output folder to look in, the line about missing team data files is absent.
    EXPECT_EQ(r.err, "(standard input): 5 games on 4 dates, 1 doubleheader as a double game.\n" + kNotice);
}

// Bad input of either file: named by its line, nothing written, the old file kept.
TEST(CliRetrosheet, BadLinesAndBadMapsWriteNothing) {
    TempDir dir;
    dir.Write("old.sch", "precious");
    dir.Write("sked.txt", kThreeDays);
    dir.Write("bad.txt", "20190401,0,Mon,AAA,AL,1,BBB,AL,1,d,,\n20190431,0,Mon,AAA,AL,2,BBB,AL,2,d,,\n");
    dir.Write("map.csv", "code,team\nAAA,ALPHAS\nBBB,BETAS\n");
    dir.Write("badmap.csv", "AAA,ALPHAS\nBBB,TOOLONGNAME\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string sked = dir.File("sked.txt");
    const std::vector<Case> cases = {
        {{"retrosheet", dir.File("bad.txt")}, kExitProblems,
         dir.File("bad.txt") + ": line 2: the date \"20190431\" is not a day written yyyymmdd\n" + dir.File("bad.txt") +
             ": nothing written\n"},
        {{"retrosheet", sked, "--teams-map", dir.File("badmap.csv")}, kExitProblems,
         dir.File("badmap.csv") + ": line 2: the team \"TOOLONGNAME\" has 11 bytes; a team name has at most 8\n" + sked +
             ": nothing written\n"},
        {{"retrosheet", sked, "--teams-map", dir.File("map.csv")}, kExitProblems,
         sked + ": The teams map gives no team for CCC.\n" + sked + ": nothing written\n"},
        {{"retrosheet", sked, "--league", "FL"}, kExitProblems,
         sked + ": No game is played between two teams of the league \"FL\".\n" + sked + ": nothing written\n"},
        {{"retrosheet", sked, "--teams-map", dir.File("none.csv")}, kExitTrouble,
         "slatewick-cli: " + dir.File("none.csv") + ": No such file or directory\n"},
        {{"retrosheet", dir.File("old.sch")}, kExitTrouble,
         "slatewick-cli: " + dir.File("old.sch") + ": is the input file; name another output\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Every case aims at old.sch, an existing file, so a write at the wrong moment would
        // destroy its text. For the last case this also makes input and output the same file.
        args.insert(args.end(), {"-o", dir.File("old.sch")});
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(dir.Read("old.sch"), "precious");
    }
    // The exact listing catches leftovers as well: a temporary or partial output would appear as
    // an extra name.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"bad.txt", "badmap.csv", "map.csv", "old.sch", "sked.txt"}));
}

// 2019 gives the sample league's season byte for byte, and every team has its data file there.
TEST(CliRetrosheet, The2019SeasonIsTheSampleLeagues) {
    TempDir dir;
    dir.Write("2019SKED.TXT", Real("2019SKED.TXT"));
    const CliRun r = Cli({"retrosheet", dir.File("2019SKED.TXT"), "-o", JoinPath(dir.path(), "2019.sch")});
    ASSERT_EQ(r.status, kExitClean) << r.err;
    std::string sample, error;
    // Fatal on failure, since the comparison below means nothing without the sample's bytes.
    ASSERT_TRUE(ReadWholeFile(JoinPath(SLATEWICK_EXAMPLES, "league/2019.sch"), &sample, &error)) << error;
    EXPECT_TRUE(dir.Read("2019.sch") == sample);
    EXPECT_NE(r.out.find(": 2430 games on "), std::string::npos) << r.out;
    // The temporary folder holds no .dat files, so all 30 teams are reported; only the start of
    // the list is pinned.
    EXPECT_NE(r.out.find("30 teams have no team data file in " + dir.path() + ": SEA, OAK, ANA, "), std::string::npos)
        << r.out;

    // The same bytes through standard streams.
    const CliRun piped = Cli({"retrosheet", "-", "-o", "-"}, Real("2019SKED.TXT"));
    EXPECT_EQ(piped.status, kExitClean);
    EXPECT_TRUE(piped.out == sample);
}

// 1961: 1,426 games as planned in 146 pairings, each team's planned games; two dates overfull
// when the doubleheaders are split; the postponed games as played.
TEST(CliRetrosheet, The1961Season) {
    TempDir dir;
    const std::string text = Real("1961SKED.TXT");
    dir.Write("1961SKED.TXT", text);
    const std::string input = dir.File("1961SKED.TXT");
    CliRun r = Cli({"retrosheet", input, "-o", dir.File("1961.sch")});
    ASSERT_EQ(r.status, kExitClean) << r.err;
    EXPECT_NE(r.out.find(": 1426 games on "), std::string::npos) << r.out;
    // With two-digit years read as 1969 to 2068, a season of 61 would be taken for 2061, hence the
    // note.
    EXPECT_NE(r.out.find("\nnote: The season is played in 1961, outside 1969 to 2068"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - kNotice.size()), kNotice);

    std::vector<RetrosheetGame> games;
    std::string error;
    ASSERT_TRUE(ReadRetrosheetSchedule(text, &games, &error)) << error;
    // The expected counts per team come from the rows of the input, not from the command's output,
    // so the two sides of the comparison below are reached by different roads.
    const std::map<std::string, size_t> planned = test_support::PlannedGames(games);
    SeriesTally tally;
    TallyScheduleBytes(dir.Read("1961.sch"), &tally);
    // The tally counts games, not slots: a doubleheader marked in one slot still adds two, or the
    // total would fall short of 1426.
    EXPECT_EQ(tally.games(), 1426u);
    EXPECT_EQ(tally.pairs(), 146u);
    EXPECT_EQ(test_support::GamesPerTeam(tally), planned);
    EXPECT_EQ(planned.size(), 18u);

    // Kept to show that the refused run, aimed at the same file, leaves it as it was.
    const std::string before = dir.Read("1961.sch");
    r = Cli({"retrosheet", input, "--doubles", "split", "-o", dir.File("1961.sch")});
    EXPECT_EQ(r.status, kExitProblems);
    // Split gives a doubleheader two slots, which takes a crowded date to 16, one more than a
    // record has.
    EXPECT_NE(r.err.find("fills 16 game slots; a date's record holds at most 15."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--doubles mark puts a doubleheader in one slot\n" + input + ": nothing written\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(dir.Read("1961.sch") == before);

    r = Cli({"retrosheet", input, "--as-played", "-o", dir.File("played.sch")});
    ASSERT_EQ(r.status, kExitClean) << r.err;
    // 1426 planned games less the 3 never made up; the 87 moved games still count.
    EXPECT_NE(r.out.find(": 1423 games on "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Postponed games: 87 moved to their make-up dates, 3 never made up and left out."),
              std::string::npos)
        << r.out;
}
