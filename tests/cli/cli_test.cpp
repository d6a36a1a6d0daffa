/*
 * Drives the command line tool through RunCli and judges it by its exit status, the text on its
 * two output streams and the files left in a temporary folder. Cli() runs it inside the test
 * process with string streams; the tests of interrupts and of missing rights fork a child, since a
 * signal or a change of user must not hit the test process. The samples kSeason, FourTeams() and
 * kShiftSeason are shared and expected figures are worked out from them, so a changed row changes
 * expected texts in several tests. Comparing whole folder listings shows that no temporary file
 * was left.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <csignal>
#include <sstream>

#include "builder/build_wishes.h"
#include "builder/season_builder.h"
#include "convert/series_grouping.h"
#include "formats/calendar_date.h"
#include "formats/files.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "formats/team_name.h"
#include "support/child_report.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

using namespace slatewick;

namespace {

// Three games on two dates: LIONS and BEARS meet once at each park, CUBS visit REDS once. The
// small numbers let the expected tables be checked by hand; BEARS, for instance, are at home on
// 04/01/19 and away on 04/02/19, so they have 2 games, 1 home and 1 away.
const std::vector<ScheduleGame> kSeason = {
    {"04/01/19", "LIONS", "BEARS", "Y", ""},
    {"04/01/19", "CUBS", "REDS", "", ""},
    {"04/02/19", "BEARS", "LIONS", "", "Y"},
};

// Four teams, each pair three games at each park.
std::string FourTeams() {
    std::string text;
    const char* names[] = {"LIONS", "BEARS", "EAGLES", "HAWKS"};
    for (const char* v : names) {
        for (const char* h : names) {
            // Text is compared here, not two pointers, because one side is a std::string. Leaving
            // out a team against itself gives 4 x 3 = 12 pairings, and with 3 games each the 36
            // games that the build tests expect; each team plays 18 of them.
            if (std::string(v) != h) text += std::string("/v:") + v + ".dat /h:" + h + ".dat /n:3 \r\n";
        }
    }
    return text;
}

}  // namespace

TEST(CliArguments, UsageErrorsExitWithTwoAndSayWhatToTry) {
    // The message is the beginning of what follows "slatewick-cli: ", not always the whole of it,
    // and the hint is a piece that may stand anywhere in the error output.
    struct Case {
        std::vector<std::string> args;
        std::string message;
        std::string hint;
    };
    const std::vector<Case> cases = {
        {{}, "no command given", "Try 'slatewick-cli --help'."},
        {{"frobnicate", "x.sch"}, "no command named 'frobnicate'", "Try 'slatewick-cli --help'."},
        {{"--frob"}, "unknown option '--frob' (give a command first)", "Try 'slatewick-cli --help'."},
        {{"check"}, "no input file given", "Try 'slatewick-cli check --help'."},
        {{"check", "a.sch", "b.sch"}, "one input file at a time ('b.sch' is one too many)", "check --help"},
        {{"check", "a.sch", "--teams"}, "option '--teams' needs a value", "check --help"},
        {{"check", "a.sch", "-o", "x"}, "unknown option '-o'", "check --help"},
        {{"check", "a.sch", "--format=xml"}, "--format is text or csv, not 'xml'", "check --help"},
        {{"export", "a.txt"}, "a.txt: name a .sch or .ser file, or give --type schedule|series", "export --help"},
        {{"export", "-"}, "(standard input): name a .sch or .ser file", "export --help"},
        {{"export", "a.sch", "--type", "csv"}, "--type is schedule or series, not 'csv'", "export --help"},
        {{"import", "a.csv"}, "import needs -o OUT.sch or -o OUT.ser", "import --help"},
        {{"help", "nothing"}, "no command named 'nothing'", "Try 'slatewick-cli --help'."},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, kExitTrouble) << c.message;
        // With position 0 rfind can match only at the start of the text, so this is a test of the
        // beginning and tolerates whatever follows, such as the hint on the next line.
        EXPECT_EQ(r.err.rfind("slatewick-cli: " + c.message, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.hint), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliArguments, HelpAndVersionGoToStandardOutput) {
    const CliRun tool = Cli({"--help"});
    EXPECT_EQ(tool.status, kExitClean);
    EXPECT_EQ(tool.out.rfind("Usage: slatewick-cli COMMAND", 0), 0u);
    for (const std::string command : {"convert", "check", "export", "import"}) {
        // The operand x is not created by this test: --help has to answer before the input is
        // opened, and import has to do so although its -o is missing. "help COMMAND" must then
        // print the very same text.
        const CliRun r = Cli({command, "x", "--help"});
        EXPECT_EQ(r.status, kExitClean);
        EXPECT_EQ(r.out.rfind("Usage: slatewick-cli " + command, 0), 0u) << r.out;
        EXPECT_EQ(Cli({"help", command}).out, r.out);
    }
    const CliRun version = Cli({"--version"});
    EXPECT_EQ(version.status, kExitClean);
    EXPECT_EQ(version.out.rfind("slatewick-cli ", 0), 0u);
    EXPECT_EQ(version.err, "");
}

TEST(CliFiles, UnreadableInputsAreFileErrors) {
    TempDir dir;
    // The input stands at index 1 in each row, and the check below looks for that name in the
    // error. The last row names a folder with a slash at its end, which exists but cannot be read
    // as a file.
    for (const auto& args : std::vector<std::vector<std::string>>{{"check", dir.File("none.sch")},
                                                                  {"export", dir.File("none.ser")},
                                                                  {"import", dir.File("none.csv"), "-o", dir.File("x.sch")},
                                                                  {"check", dir.path() + "/"}}) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, kExitTrouble);
        EXPECT_NE(r.err.find(args[1] + ": "), std::string::npos) << r.err;
    }
    dir.Write("s.sch", BuildScheduleBytes(kSeason));
    // The schedule itself is good here, so the refusal comes from the team folder alone. It counts
    // as a file error, not as a problem found in the schedule.
    const CliRun r = Cli({"check", dir.File("s.sch"), "--teams", dir.File("nowhere")});
    EXPECT_EQ(r.status, kExitTrouble);
    EXPECT_EQ(r.err, "slatewick-cli: " + dir.File("nowhere") + ": no such folder\n");
}

TEST(CliCheck, PrintsProblemsOnStandardErrorAndTheTableOnStandardOutput) {
    TempDir dir;
    std::vector<ScheduleGame> rows = kSeason;
    // CUBS against CUBS is one game but gives the team two entries, one at home and one away. With
    // the visit to REDS that makes CUBS 3 games, 1 home and 2 away, while their last date stays
    // 04/01/19.
    rows.push_back({"04/02/19", "CUBS", "CUBS", "", ""});
    dir.Write("s.sch", BuildScheduleBytes(rows));
    dir.Write("LIONS.dat", "");
    // The file name differs from BEARS in letter case, yet no missing file is reported for BEARS
    // below: the match ignores case. CUBS get no file at all and are the one team reported.
    dir.Write("bears.DAT", "");
    dir.Write("REDS.dat", "");
    const CliRun r = Cli({"check", dir.File("s.sch"), "--teams", dir.path()});
    EXPECT_EQ(r.status, kExitProblems);
    EXPECT_EQ(r.err, dir.File("s.sch") + ": record 2 (04/01/19), game 2: CUBS has no team data file in " +
                         dir.path() + "\n" + dir.File("s.sch") + ": record 3 (04/02/19), game 2: CUBS plays itself\n");
    // The Total row adds up the teams, so each game is counted from both sides: 2 + 3 + 2 + 1 = 8
    // for 4 games. Its first and last dates and its longest streak are the extremes over the
    // teams, not sums. The closing line counts real games and says 4.
    EXPECT_EQ(r.out,
              "team           games     home     away    first     last      off   streak       dh\n"
              "BEARS              2        1        1 04/01/19 04/02/19        0        2        0\n"
              "CUBS               3        1        2 04/01/19 04/01/19        0        1        0\n"  // playing itself is no day of its calendar
              "LIONS              2        1        1 04/01/19 04/02/19        0        2        0\n"
              "REDS               1        1        0 04/01/19 04/01/19        0        1        0\n"
              "Total              8        4        4 04/01/19 04/02/19        0        2        0\n"
              "\n"
              "team          series    short     long    stand     trip  stand-s   trip-s  1-stand   1-trip     semi\n"
              "BEARS              2        1        1        1        1        1        1        1        1        1\n"
              "CUBS               1        1        1        0        1        0        1        0        1        0\n"
              "LIONS              2        1        1        1        1        1        1        1        1        1\n"
              "REDS               1        1        1        1        0        1        0        1        0        0\n"
              "Total              6        1        1        1        1        1        1        3        3        2\n"
              "\n"
              "4 games on 2 dates, 4 teams: 2 problems, no notes\n");

    // The season comes from standard input without the self-match and without --teams, so nothing
    // is left to report and the status is clean. Three games seen from two sides give the Total of
    // 6. The rows of the CSV form end in CR LF, those of the text table in LF alone.
    const CliRun csv = Cli({"check", "-", "--format", "csv"}, BuildScheduleBytes(kSeason));
    EXPECT_EQ(csv.status, kExitClean);
    EXPECT_EQ(csv.err, "");
    EXPECT_EQ(csv.out,
              "team,games,home,away,first,last,off_days,longest_streak,doubleheader_dates,series,shortest_series,"
              "longest_series,longest_home_stand,longest_road_trip,longest_home_stand_series,longest_road_trip_series,"
              "single_series_stands,single_series_trips,semi_repeaters\r\n"
              "BEARS,2,1,1,04/01/19,04/02/19,0,2,0,2,1,1,1,1,1,1,1,1,1\r\n"
              "CUBS,1,0,1,04/01/19,04/01/19,0,1,0,1,1,1,0,1,0,1,0,1,0\r\n"
              "LIONS,2,1,1,04/01/19,04/02/19,0,2,0,2,1,1,1,1,1,1,1,1,1\r\n"
              "REDS,1,1,0,04/01/19,04/01/19,0,1,0,1,1,1,1,0,1,0,1,0,0\r\n"
              "Total,6,3,3,04/01/19,04/02/19,0,2,0,6,1,1,1,1,1,1,3,3,2\r\n");
}

TEST(CliCheck, TravelColumnsWithTheParksOfTheTeamFolderOrOfAFileNamed) {
    TempDir dir;
    dir.Write("s.sch", BuildScheduleBytes(kSeason));
    dir.Write("LIONS.dat", "");
    dir.Write("BEARS.dat", "");
    dir.Write("CUBS.dat", "");
    dir.Write("REDS.dat", "");
    // On the equator 10 degrees apart: 1,111.95 km. REDS have no park, so neither they nor the
    // CUBS, who play at REDS, are counted, and the league has no total.
    dir.Write("parks.csv", "team,latitude,longitude,park\nLIONS,0,0,Den\nBEARS,0,10,Cave\nCUBS,0,40,Nest\n");
    const std::string notes = dir.File("s.sch") + ": note: CUBS plays at REDS, which has no park: its travel is not counted\n" +
                              dir.File("s.sch") + ": note: REDS has no park: its travel is not counted\n";

    // No --parks is given: the table is picked up as parks.csv from the team folder. A team
    // without a park gives a note, not a problem, so the status stays clean although two teams are
    // left out of the travel figures.
    const CliRun csv = Cli({"check", dir.File("s.sch"), "--teams", dir.path(), "--format", "csv"});
    EXPECT_EQ(csv.status, kExitClean) << csv.err;
    EXPECT_EQ(csv.err, notes);
    // LIONS travel to BEARS and home again, BEARS to LIONS and home again: 2 x 1,111.95 = 2,223.9
    // km, shown as 2224, or 1382 miles. The longest single move is 1112. Teams that are not
    // counted have empty fields, not 0, so that unknown travel cannot be read as none.
    EXPECT_EQ(csv.out,
              "team,games,home,away,first,last,off_days,longest_streak,doubleheader_dates,series,shortest_series,"
              "longest_series,longest_home_stand,longest_road_trip,longest_home_stand_series,longest_road_trip_series,"
              "single_series_stands,single_series_trips,semi_repeaters,travel_km,travel_miles,long_hops,longest_move_km\r\n"
              "BEARS,2,1,1,04/01/19,04/02/19,0,2,0,2,1,1,1,1,1,1,1,1,1,2224,1382,0,1112\r\n"
              "CUBS,1,0,1,04/01/19,04/01/19,0,1,0,1,1,1,0,1,0,1,0,1,0,,,,\r\n"
              "LIONS,2,1,1,04/01/19,04/02/19,0,2,0,2,1,1,1,1,1,1,1,1,1,2224,1382,0,1112\r\n"
              "REDS,1,1,0,04/01/19,04/01/19,0,1,0,1,1,1,1,0,1,0,1,0,0,,,,\r\n"
              "Total,6,3,3,04/01/19,04/02/19,0,2,0,6,1,1,1,1,1,1,3,3,2,,,,\r\n");

    // Every team with a park: the league's total, in a third text table and one line.
    dir.Write("all.csv", "team,latitude,longitude\nLIONS,0,0\nBEARS,0,10\nCUBS,0,40\nREDS,0,40\n");
    // REDS and CUBS now share one spot, so their travel is a true 0 and is printed. The league
    // total is 2 x 2,223.9 = 4,447.8 km, rounded to 4448 after adding. CUBS and REDS tie for the
    // least, and the line names CUBS, the first of them in the table.
    const CliRun text = Cli({"check", dir.File("s.sch"), "--parks", dir.File("all.csv")});
    EXPECT_EQ(text.status, kExitClean) << text.err;
    EXPECT_EQ(text.err, "");
    EXPECT_NE(text.out.find("team              km    miles     hops  longest\n"
                            "BEARS           2224     1382        0     1112\n"
                            "CUBS               0        0        0        0\n"
                            "LIONS           2224     1382        0     1112\n"
                            "REDS               0        0        0        0\n"
                            "Total           4448     2764        0     1112\n\n"
                            "travel 4,448 km (2,764 miles), 0 long hops; most BEARS 2,224 km, least CUBS 0 km\n"
                            "3 games on 2 dates, 4 teams: no problems, no notes\n"),
              std::string::npos)
        << text.out;

    // A bad row is a problem and its line is named; a parks file named but not there is a file error.
    dir.Write("bad.csv", "team,latitude,longitude\nLIONS,0,0\nBEARS,95,10\n");
    const CliRun bad = Cli({"check", dir.File("s.sch"), "--parks", dir.File("bad.csv")});
    EXPECT_EQ(bad.status, kExitProblems);
    EXPECT_EQ(bad.err.rfind(dir.File("s.sch") + ": " + dir.File("bad.csv") + ": line 3: latitude \"95\" is outside -90..90\n", 0), 0u)
        << bad.err;
    // A file named on the command line that is not there ends the command before any table: the
    // status differs from that of a bad row, and standard output must be empty.
    const CliRun missing = Cli({"check", dir.File("s.sch"), "--parks", dir.File("none.csv")});
    EXPECT_EQ(missing.status, kExitTrouble);
    EXPECT_NE(missing.err.find("none.csv"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");

    // Without parks nothing changes: no travel columns.
    const CliRun plain = Cli({"check", dir.File("s.sch"), "--format", "csv"});
    EXPECT_EQ(plain.out.find("travel_km"), std::string::npos);
}

TEST(CliExportImport, RoundTripThroughFilesAndStandardStreams) {
    TempDir dir;
    const std::string bytes = BuildScheduleBytes(kSeason);
    dir.Write("s.sch", bytes);
    const CliRun exported = Cli({"export", dir.File("s.sch")});
    ASSERT_EQ(exported.status, kExitClean) << exported.err;
    // The exported text is fed back through standard input, and the file it makes must equal the
    // first one byte for byte. That covers the Y marks as well as names and dates.
    const CliRun imported = Cli({"import", "-", "-o", dir.File("t.sch")}, exported.out);
    ASSERT_EQ(imported.status, kExitClean) << imported.err;
    EXPECT_EQ(dir.Read("t.sch"), bytes);

    // Standard input has no file name whose ending could tell the kind, so --type is needed here.
    // The line is already padded as the series writer pads it, with 16 bytes for each team part;
    // otherwise it could not come back byte for byte.
    ASSERT_EQ(Cli({"export", "--type=series", "-", "--output", dir.File("s.csv")},
                  "/v:LIONS.dat    /h:BEARS.dat    /n:3 \r\n").status,
              kExitClean);
    const CliRun series = Cli({"import", dir.File("s.csv"), "-o", "-"});
    EXPECT_EQ(series.status, kExitClean);
    EXPECT_EQ(series.out, "/v:LIONS.dat    /h:BEARS.dat    /n:3 \r\n");
    // The list has to match exactly, so a temporary file left behind by one of the three writes
    // would fail here. The import to standard output adds no file.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"s.csv", "s.sch", "t.sch"}));
}

TEST(CliImport, BadLinesLeaveTheOldFileAlone) {
    TempDir dir;
    dir.Write("old.sch", "precious");
    std::string csv = "date,visitor,home,vm,hm\r\n";
    for (int i = 0; i < 25; ++i) csv += "04/01/19,TOOLONGNAME,B,,\r\n";
    const CliRun r = Cli({"import", "-", "-o", dir.File("old.sch")}, csv);
    EXPECT_EQ(r.status, kExitProblems);
    EXPECT_EQ(r.err.rfind("(standard input): line 2: the visiting team \"TOOLONGNAME\" has 11 bytes", 0), 0u);
    // Twenty lines are shown, then how many more, then that nothing was written.
    EXPECT_NE(r.err.find("(standard input): line 21: "), std::string::npos);
    EXPECT_EQ(r.err.find("line 22: "), std::string::npos);
    EXPECT_NE(r.err.find("(standard input): ... and 5 more problems.\n(standard input): nothing written\n"), std::string::npos);
    EXPECT_EQ(dir.Read("old.sch"), "precious");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"old.sch"}));
}

// A table read from a file goes into the new schedule as it is checked: a bad line far down,
// after many blocks have gone to the temporary file, must still leave nothing but the old file.
TEST(CliImport, ALateBadLineLeavesTheOldFileWhole) {
    std::string good = "date,visitor,home,vm,hm\r\n";
    // Each row gets a date of its own: the month runs through 12 values, the day through 28, and
    // the year goes up every 12 x 28 = 336 rows. Row 2999 gives 12/26/08. Days stop at 28, so each
    // date exists in its month. At 25 bytes a row this is 75,000 bytes of good table before the
    // bad tail.
    for (int day = 0; day < 3000; ++day) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", 1 + day % 12, 1 + day / 12 % 28, day / 336);
        good += std::string(date) + ",LIONS,BEARS,Y,\r\n";
    }
    const struct {
        const char* tail;
        const char* error;
    } cases[] = {
        {"12/31/99,TOOLONGNAME,B,,\r\n", "line 3002: the visiting team \"TOOLONGNAME\" has 11 bytes"},
        {"12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n"
         "12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n"
         "12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n12/31/99,A,B,,\r\n"
         "12/31/99,A,B,,\r\n",
         "line 3017: 16 games of 12/31/99 stand together from line 3002"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so that "precious" and the file list are judged against a
        // known start and not against what the case before left.
        TempDir dir;
        dir.Write("old.sch", "precious");
        dir.Write("t.csv", good + c.tail);
        const CliRun r = Cli({"import", dir.File("t.csv"), "-o", dir.File("old.sch")});
        EXPECT_EQ(r.status, kExitProblems) << c.error;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
        EXPECT_EQ(dir.Read("old.sch"), "precious");
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"old.sch", "t.csv"}));
    }
}

TEST(CliImport, OutputKindMustMatchTheTable) {
    TempDir dir;
    // The kind is read from the header of the table, not from the output name. A schedule headed
    // for a .ser file is a mistake in the command, so it ends with the usage and file error status
    // even though the table itself is good.
    const CliRun r = Cli({"import", "-", "-o", dir.File("x.ser")}, "date,visitor,home,vm,hm\r\n04/01/19,A,B,,\r\n");
    EXPECT_EQ(r.status, kExitTrouble);
    EXPECT_EQ(r.err, "slatewick-cli: " + dir.File("x.ser") +
                         ": (standard input) holds a schedule (by its header), so name a .sch file\n");
    EXPECT_TRUE(dir.Names().empty());
}

TEST(CliFiles, NeverWritesOverItsInput) {
    TempDir dir;
    const std::string bytes = BuildScheduleBytes(kSeason);
    dir.Write("s.sch", bytes);
    // The extra /./ makes the path differ as text while it leads to the same file. A comparison of
    // the two names alone would let the export replace its own input with CSV text.
    const CliRun r = Cli({"export", dir.File("s.sch"), "-o", dir.path() + "/./s.sch"});
    EXPECT_EQ(r.status, kExitTrouble);
    EXPECT_EQ(r.err, "slatewick-cli: " + dir.path() + "/./s.sch: is the input file; name another output\n");
    EXPECT_EQ(dir.Read("s.sch"), bytes);
}

TEST(CliFiles, UnwritableOutputIsAFileError) {
    TempDir dir;
    dir.Write("s.sch", BuildScheduleBytes(kSeason));
    // The folder "missing" is never created, so the output cannot be opened. The tool must say so
    // under the output's name and not create the folder on its own.
    const std::string out = dir.File("missing/s.csv");
    const CliRun r = Cli({"export", dir.File("s.sch"), "-o", out});
    EXPECT_EQ(r.status, kExitTrouble);
    EXPECT_EQ(r.err.rfind("slatewick-cli: " + out + ": ", 0), 0u) << r.err;
}

TEST(CliFiles, WritesThroughAPipeInsteadOfReplacingIt) {
    TempDir dir;
    dir.Write("s.sch", BuildScheduleBytes(kSeason));
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Both ends held open here: the tool's few bytes wait in the pipe, and the reading end sees
    // the end of them once the tool and this writing end have closed; a tool that replaced the
    // pipe with a file leaves it empty instead of hanging the test.
    const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int writeEnd = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(readEnd, 0);
    ASSERT_GE(writeEnd, 0);
    const CliRun r = Cli({"export", dir.File("s.sch"), "-o", fifo});
    ::close(writeEnd);
    std::string received;
    char buffer[4096];
    // At 0 all writers have closed and the text is complete. A negative result also ends the loop:
    // on this non-blocking end, a writer still open somewhere would give an error at once and not
    // a hang.
    for (ssize_t n; (n = ::read(readEnd, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<size_t>(n));
    ::close(readEnd);
    EXPECT_EQ(r.status, kExitClean) << r.err;
    EXPECT_EQ(received.rfind("date,visitor,home,vm,hm\r\n04/01/19,LIONS,BEARS,Y,\r\n", 0), 0u);
    // The bytes alone do not prove enough: the path itself must still be a pipe afterwards. The
    // file list below shows in addition that no temporary file was put beside it.
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"pipe", "s.sch"}));
}

TEST(CliConvert, WritesTheSeriesFileBesideTheSchedule) {
    TempDir dir;
    const std::string bytes = BuildScheduleBytes(kSeason);
    // The series come out in the order BEARS, CUBS, LIONS, although the schedule begins with LIONS
    // and CUBS. The order belongs to the format, so the expected text is first checked against
    // SeriesTextFromSchedule and then used for each output of the tool.
    const std::string series = "/v:BEARS.dat    /h:LIONS.dat    /n:1 \r\n/v:CUBS.dat     /h:REDS.dat     /n:1 \r\n"
                               "/v:LIONS.dat    /h:BEARS.dat    /n:1 \r\n";
    ASSERT_EQ(SeriesTextFromSchedule(bytes), series);
    struct Case {
        std::string input;
        std::vector<std::string> options;
        std::string output;
    };
    // Without an output option the name is made from the input: .sch is taken off in either letter
    // case and .ser put on, and a name without an ending just gets .ser. A name given with -o or
    // --output= is used as it stands, even with an ending of .txt.
    const std::vector<Case> cases = {
        {"a.sch", {}, "a.ser"},
        {"B.SCH", {}, "B.ser"},
        {"season", {}, "season.ser"},
        {"a.sch", {"-o", dir.File("other.txt")}, "other.txt"},
        {"a.sch", {"--output=" + dir.File("c.ser")}, "c.ser"},
    };
    for (const Case& c : cases) {
        dir.Write(c.input, bytes);
        std::vector<std::string> args = {"convert", dir.File(c.input)};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, kExitClean) << r.err;
        // When the series go to a file, a successful convert says nothing on either stream.
        // Joining both texts tests the two at once.
        EXPECT_EQ(r.out + r.err, "");
        EXPECT_EQ(dir.Read(c.output), series) << c.output;
    }
    const CliRun piped = Cli({"convert", "-"}, bytes);
    EXPECT_EQ(piped.status, kExitClean);
    EXPECT_EQ(piped.out, series);
    EXPECT_EQ(Cli({"convert", dir.File("a.sch"), "-o", "-"}).out, series);
}

TEST(CliConvert, NoGamesWriteNothingAndASeriesIsNeverNamedSch) {
    TempDir dir;
    dir.Write("empty.sch", BuildScheduleBytes({}));
    const CliRun empty = Cli({"convert", dir.File("empty.sch")});
    EXPECT_EQ(empty.status, kExitProblems);
    EXPECT_EQ(empty.err, dir.File("empty.sch") + ": no games: no series file written\n");
    // The same empty schedule gives a different status here: the .sch output name is refused as a
    // mistake in the command before the lack of games is reported.
    const CliRun sch = Cli({"convert", dir.File("empty.sch"), "-o", dir.File("x.sch")});
    EXPECT_EQ(sch.status, kExitTrouble);
    EXPECT_EQ(sch.err.rfind("slatewick-cli: " + dir.File("x.sch") + ": a series file is not to be named .sch\n", 0), 0u);
    const CliRun missing = Cli({"convert", dir.File("none.sch")});
    EXPECT_EQ(missing.status, kExitTrouble);
    EXPECT_EQ(missing.err, "slatewick-cli: " + dir.File("none.sch") + ": No such file or directory\n");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"empty.sch"}));
}

namespace {

// A stream that refuses every byte, as standard output does when it is a full disk.
class FullStreamBuf : public std::streambuf {
protected:
    // The buffer has no room of its own, so each byte lands here, and returning eof makes the
    // std::ostream set its bad bit. The failure therefore shows in the state of the stream, and
    // not as an exception, unless the stream was told to throw.
    int overflow(int) override { return traits_type::eof(); }
};

}  // namespace

TEST(CliCheck, ATableThatCannotBeWrittenIsAFailure) {
    TempDir dir;
    dir.Write("s.sch", BuildScheduleBytes(kSeason));
    FullStreamBuf full;
    std::ostream out(&full);
    std::istringstream in;
    std::ostringstream err;
    // RunCli is called directly because Cli() supplies a string stream, which takes each byte. The
    // schedule is good, so only the failed output can turn the status into trouble; a clean status
    // here would hide a lost table.
    EXPECT_EQ(RunCli({"check", dir.File("s.sch")}, in, out, err), kExitTrouble);
    EXPECT_NE(err.str().find("standard output: cannot be written"), std::string::npos) << err.str();
}

// The editors' Rename Team and series writers, the converter window, convert and import all ask
// one rule; here the tool's two commands and the core's checks of both series row kinds agree.
TEST(CliTeamNames, EveryWriterAgreesOnTheOneRule) {
    struct Case {
        std::string name;
        bool fitsAScheduleField;  // convert can meet it only when a schedule field holds it
    };
    // No expected verdict is listed: IsTeamName is asked once per name, and each check and command
    // below must agree with its answer. TOOLONGXY has 9 bytes and so cannot be put into a schedule
    // field of 8.
    const std::vector<Case> cases = {
        {"BEARS", true}, {"ST LOUIS", true}, {"ST.LOUIS", true}, {"A\tB", true}, {"", true}, {"TOOLONGXY", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const bool valid = IsTeamName(c.name);
        EXPECT_EQ(SeriesTeamsProblem(std::vector<SeriesEntry>{{"LIONS", c.name, "3", "", "", ""}}).empty(), valid);
        // The other name is padded with blanks to 8 bytes, as a schedule field holds it. Padding
        // must not make LIONS a bad name, or the valid cases would fail here.
        EXPECT_EQ(SeriesTeamsProblem(std::vector<SeriesCount>{{"LIONS   ", c.name, 3}}).empty(), valid);

        dir.Write("s.csv", "visitor,home,games,vp,hp,dh\r\nLIONS," + c.name + ",3,,,\r\n");
        const CliRun imported = Cli({"import", dir.File("s.csv"), "-o", dir.File("s.ser")});
        EXPECT_EQ(imported.status == kExitClean, valid) << imported.err;
        // The status and the file have to agree: a refused name must not leave a half-written
        // series file behind.
        EXPECT_EQ(PathExists(dir.File("s.ser")), valid);

        if (!c.fitsAScheduleField) continue;
        // The output exists beforehand, so a refused convert can be seen to keep the old contents.
        // The tested name is the home team of the one game, which is why the message speaks of
        // series 1 and its home team.
        dir.Write("old.ser", "kept");
        dir.Write("s.sch", BuildScheduleBytes({{"04/01/19", "LIONS", c.name, "", ""}}));
        const CliRun converted = Cli({"convert", dir.File("s.sch"), "-o", dir.File("old.ser")});
        EXPECT_EQ(converted.status == kExitClean, valid) << converted.err;
        if (!valid) {
            EXPECT_EQ(dir.Read("old.ser"), "kept");
            EXPECT_NE(converted.err.find("Series 1 cannot be written: its home team"), std::string::npos) << converted.err;
        }
    }
}

TEST(CliBuild, UsageErrorsExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each row breaks one thing and keeps the other arguments usable, so the message tested is the
    // one for that option. Limits are tried just outside the range: 2147483648 is one above the
    // largest seed, and 0 and -1 are one below the least streak and balance. For a pair such as
    // --off 06/10/20-06/40/20, the message quotes the date that is wrong and not the whole text.
    const std::vector<Case> cases = {
        {{"build", "-", "-o", "x.sch"}, "build needs the calendar: --from mm/dd/yy --to mm/dd/yy"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20"}, "build needs -o OUT.sch"},
        {{"build", "-", "--from", "6/1/20", "--to", "06/30/20", "-o", "x.sch"}, "\"6/1/20\" is not a date in mm/dd/yy"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--off", "06/10/20-06/40/20"},
         "--off: \"06/40/20\" is not a date in mm/dd/yy"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--seed", "-3"},
         "--seed is a whole number from 0 to 2147483647, not '-3'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--seed", "2147483648"},
         "--seed is a whole number from 0 to 2147483647, not '2147483648'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--moves", "many"},
         "--moves is a whole number from 1 to 1000000000000, not 'many'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--max-streak", "0"},
         "--max-streak is a number of days from 1 to 999, not '0'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--time-limit", "soon"},
         "--time-limit is a number of seconds from 0.1 to 86400, not 'soon'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--format", "xml"},
         "--format is text or csv, not 'xml'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "-"},
         "the season goes to a file (-o OUT.sch); the figures go to standard output"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--park-closed", "LIONS"},
         "--park-closed: TEAM:DATES, not 'LIONS'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--team-away", "LIONS:06/09/20-06/05/20"},
         "--team-away: the dates LIONS is away 06/09/20-06/05/20 end before they begin"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--park-closed", ":06/05/20"},
         "--park-closed: the team is blank"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--fixed", "LIONS@BEARS:3"},
         "--fixed: VISITOR@HOME:GAMES:DATE, not 'LIONS@BEARS:3'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--fixed", "LIONS:3:06/05/20"},
         "--fixed: a fixed series is VISITOR@HOME, not 'LIONS'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--fixed", "LIONS@BEARS:three:06/05/20"},
         "--fixed: the games of a fixed series are a whole number from 1 to 99, not 'three'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--fixed", "LIONS@LIONS:3:06/05/20"},
         "--fixed: a fixed series is of two teams, not LIONS twice"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--everyone-plays", ""},
         "--everyone-plays names no date"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--weekend-balance", "-1"},
         "--weekend-balance is a whole number from 0 to 999, not '-1'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--keep", "old.sch"},
         "--keep and --keep-until go together"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--keep", "old.sch", "--keep-until", "6/20"},
         "--keep-until: \"6/20\" is not a date in mm/dd/yy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A good series list is supplied each time, so it cannot be the reason for the refusal.
        // The relative name x.sch is never written, because these commands stop at their
        // arguments.
        const CliRun r = Cli(c.args, FourTeams());
        EXPECT_EQ(r.status, kExitTrouble);
        EXPECT_EQ(r.err, "slatewick-cli: " + c.message + "\nTry 'slatewick-cli build --help'.\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliBuild, SaysWhyASeriesListCannotBeScheduledAndWritesNothing) {
    TempDir dir;
    const std::string out = dir.File("OUT.sch");
    // First and last date both count, which makes 10 dates, and one pair cannot play 11 games on
    // them. The command line is in order, so this ends with the status for problems in the input,
    // not for usage.
    const CliRun r = Cli({"build", "-", "--from", "06/01/20", "--to", "06/10/20", "-o", out},
                         "/v:LIONS.dat /h:BEARS.dat /n:11 \r\n");
    EXPECT_EQ(r.status, kExitProblems);
    EXPECT_EQ(r.err,
              "(standard input): cannot be scheduled from 06/01/20 to 06/10/20:\n"
              "  LIONS has 11 games, the calendar has 10 dates.\n"
              "  BEARS has 11 games, the calendar has 10 dates.\n"
              "(standard input): nothing written\n");
    EXPECT_FALSE(PathExists(out));
}

TEST(CliBuild, NamesOverEightBytesAreRefusedNotCutIntoOneTeam) {
    TempDir dir;
    const std::string out = dir.File("OUT.sch");
    // The two names are 9 bytes long and differ only in the last. Cut to 8 bytes both would be
    // ABCDEFGH, and the season would hold a team playing itself. The second line is good, which
    // shows that one bad line is enough to stop the build.
    const CliRun r = Cli({"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", out},
                         "/v:ABCDEFGHI.dat /h:ABCDEFGHJ.dat /n:3 \r\n/v:LIONS.dat /h:BEARS.dat /n:3 \r\n");
    EXPECT_EQ(r.status, kExitProblems);
    EXPECT_NE(r.err.find("Line 1: its visiting team \"ABCDEFGHI\" has 9 bytes; a team name has at most 8.\n"),
              std::string::npos) << r.err;
    EXPECT_FALSE(PathExists(out));
}

// A list of many bad lines is read as the window reads it: the first 20 are said by their line
// in the file (a short line counts as a line), the rest counted, and nothing is written.
TEST(CliBuild, ManyBadLinesAreSaidTwentyByLineNumberAndTheRestCounted) {
    TempDir dir;
    const std::string out = dir.File("OUT.sch");
    std::string text = "/v:LIONS.dat /h:BEARS.dat /n:3 \r\nshort\r\n";
    for (int i = 0; i < 15; ++i) text += "/v:LIONS.dat /h:LIONS.dat /n:3 \r\n/v:LIONS.dat /h:BEARS.dat /n:x \r\n";
    const CliRun r = Cli({"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", out}, text);
    EXPECT_EQ(r.status, kExitProblems);
    std::string expected = "(standard input): cannot be scheduled from 06/01/20 to 06/30/20:\n";
    for (int line = 3; line < 23; ++line) {
        expected += line % 2 == 1 ? "  Line " + std::to_string(line) + " (LIONS at LIONS): a team cannot play itself.\n"
                                  : "  Line " + std::to_string(line) +
                                        " (LIONS at BEARS): \"x\" is not a number of games from 1 to 999.\n";
    }
    expected += "  ... and 10 more problems.\n(standard input): nothing written\n";
    EXPECT_EQ(r.err, expected);
    EXPECT_FALSE(PathExists(out));

    // The window's builder, given the same lines, says the same lines and ends in the same count.
    BuildRequest request;
    request.lines = ParseSeriesText(text);
    request.firstDate = "06/01/20";
    request.lastDate = "06/30/20";
    const SeasonBuilder builder(request);
    // 20 messages and one closing line with the count make 21. The problems are known once the
    // builder is constructed, so no search has to run.
    ASSERT_EQ(builder.problems().size(), 21u);
    EXPECT_EQ(builder.problems().back(), "... and 10 more problems.");
}

TEST(CliBuild, WritesTheSeasonAndPrintsItsFigures) {
    TempDir dir;
    const std::string out = dir.File("OUT.sch");
    for (const std::string format : {"text", "csv"}) {
        SCOPED_TRACE(format);
        // June and July have 61 dates; the range of 4 and the single day closed by the two --off
        // options leave 56. Each team has 18 games, so there is ample room, and a two-second
        // search can be expected to place the season. The option may be repeated, and both must
        // take effect.
        const CliRun r = Cli({"build", "-", "--from", "06/01/20", "--to", "07/31/20", "--off", "06/15/20-06/18/20",
                              "--off", "07/04/20", "--seed", "5", "--time-limit", "2", "-o", out, "--format", format},
                             FourTeams());
        ASSERT_EQ(r.status, kExitClean) << r.err;
        std::vector<ScheduleGame> games;
        ASSERT_TRUE(ReadScheduleFile(out, GameRule::Editor, &games).opened);
        EXPECT_EQ(games.size(), 36u);
        for (const ScheduleGame& g : games) {
            const std::string date(g.date);
            // Text order equals time order here because the dates share the year 20; across a
            // change of year 01/01/21 would sort before 12/31/20. The date is added to the failure
            // message, as the loop gives no other hint of which game broke the rule.
            EXPECT_TRUE(date != "07/04/20" && (date < "06/15/20" || date > "06/18/20")) << date;
        }
        EXPECT_NE(r.err.find("build: "), std::string::npos);
        if (format == "csv") {
            EXPECT_EQ(r.out.rfind("team,", 0), 0u) << r.out;
            EXPECT_NE(r.out.find("\nTotal,"), std::string::npos);
        } else {
            EXPECT_NE(r.out.find("\nTotal "), std::string::npos);
            EXPECT_NE(r.out.find("36 games on "), std::string::npos);
            EXPECT_NE(r.out.find("written to " + out), std::string::npos);
        }
    }
}
// The games said are games, a double game two, and one of them is said in the singular.
TEST(CliBuild, SaysItsGamesAndDatesAsTheSeasonHasThem) {
    TempDir dir;
    struct Case {
        std::string series;
        std::string to;
        std::string doubleheaders;
        std::string said;
    };
    // One date holds the single game, which asks for the singular in both "game" and "date". In
    // the second case two teams have 6 games in 5 dates, which only fits if one date holds two: 4
    // + 2 = 6. The line must then say 6 games, not the 5 rows of the schedule.
    const Case cases[] = {
        {"/v:A.dat /h:B.dat /n:1 \r\n", "04/01/19", "0", "\n1 game on 1 date, 2 teams: "},
        // Six games in five dates: one of them a double game.
        {"/v:A.dat /h:B.dat /n:3 \r\n/v:B.dat /h:A.dat /n:3 \r\n", "04/05/19", "1", "\n6 games on 5 dates, 2 teams: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const CliRun r = Cli({"build", "-", "--from", "04/01/19", "--to", c.to, "--doubleheaders", c.doubleheaders,
                              "--time-limit", "2", "-o", dir.File("OUT.sch")},
                             c.series);
        ASSERT_EQ(r.status, kExitClean) << r.err;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    }
}

// The output is tried before the search: a folder, a device that cannot take the bytes or a
// missing folder is refused at once, not after the time limit.
TEST(CliBuild, ABadOutputIsRefusedBeforeTheSearch) {
    TempDir dir;
    // Each of the three fails in its own way: the first is a folder, the second opens but takes no
    // bytes, and the third lies in a folder that does not exist. A mere check of the name would
    // miss the second.
    for (const std::string& output : {dir.path(), std::string("/dev/full"), dir.File("missing/OUT.sch")}) {
        SCOPED_TRACE(output);
        const auto started = std::chrono::steady_clock::now();
        const CliRun r = Cli({"build", "-", "--from", "06/01/20", "--to", "07/31/20", "--time-limit", "30", "-o", output},
                             FourTeams());
        // The time limit is 30 seconds, so a run that ends in under 5 cannot have used up its
        // search time first. The missing "build: " below confirms it, as no progress was reported.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 5.0);
        EXPECT_EQ(r.status, kExitTrouble);
        EXPECT_EQ(r.err.rfind("slatewick-cli: " + output + ": ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find("build: "), std::string::npos) << r.err;
    }
}

// --moves builds the same season on any machine, and a time-limited build says which --moves
// gives its season again.
TEST(CliBuild, MovesRebuildASeasonExactly) {
    TempDir dir;
    std::vector<std::string> args = {"build", "-", "--from", "04/01/21", "--to", "09/30/21", "--seed", "3"};
    // Runs a build with the common arguments, the given ones and an output name, and returns the
    // text shown together with the bytes written. The common list is copied on each call, so
    // options of one build do not leak into the next.
    auto build = [&](const std::string& name, std::vector<std::string> more) {
        std::vector<std::string> all = args;
        all.insert(all.end(), more.begin(), more.end());
        all.push_back("-o");
        all.push_back(dir.File(name));
        const CliRun r = Cli(all, FourTeams());
        EXPECT_EQ(r.status, kExitClean) << r.err;
        std::string bytes, error;
        EXPECT_TRUE(ReadWholeFile(dir.File(name), &bytes, &error)) << error;
        return std::make_pair(r.out, bytes);
    };
    const auto timed = build("A.sch", {"--time-limit", "2"});
    const std::string again = "The same season again: --seed 3 --moves ";
    const size_t at = timed.first.find(again);
    ASSERT_NE(at, std::string::npos) << timed.first;
    const size_t from = at + again.size();
    // Cuts the number out of the sentence: from the end of "--moves " up to the next full stop.
    // With "--moves 1234." this gives 1234, which goes back into the tool as it stands.
    const std::string moves = timed.first.substr(from, timed.first.find('.', from) - from);
    // The season found under the clock must come again from its count of moves alone, whatever the
    // speed of this second run. The comparison is wrapped in EXPECT_TRUE so that a failure prints
    // the count and not two whole binary files.
    EXPECT_TRUE(build("B.sch", {"--moves", moves}).second == timed.second) << moves;
    // Two builds with one count must agree as well, which covers seasons that did not start from a
    // time limit. They go to different files, so the output name must have no influence on the
    // contents.
    EXPECT_TRUE(build("C.sch", {"--moves", "300000"}).second == build("D.sch", {"--moves", "300000"}).second);
}

// Figures that cannot be shown after the schedule was written: said, not taken for a failed build.
TEST(CliBuild, AnUnwritableStandardOutputAfterTheWriteIsSaid) {
    TempDir dir;
    std::istringstream in(FourTeams());
    std::ostringstream out, err;
    // The stream is bad from the start, so nothing can be shown on it. The schedule goes to a file
    // and must still be written; the status is then trouble, and the message has to say that the
    // file is there, or a user would take the build for failed.
    out.setstate(std::ios::badbit);
    const std::string path = dir.File("OUT.sch");
    const int status = RunCli({"build", "-", "--from", "06/01/20", "--to", "07/31/20", "--moves", "100000", "-o", path},
                              in, out, err);
    EXPECT_EQ(status, kExitTrouble);
    EXPECT_NE(err.str().find("slatewick-cli: " + path + " was written; the figures could not be shown"), std::string::npos)
        << err.str();
    EXPECT_TRUE(PathExists(path));
}

// Ctrl+C: the first stops the search and the best season is written; a second ends the program
// at once, the output untouched and no temporary file left.
TEST(CliBuild, TheFirstInterruptWritesTheBestSeasonTheSecondEndsAtOnce) {
    std::string eight;
    const char* names[] = {"ACES", "BEARS", "COMETS", "DUKES", "EAGLES", "FOXES", "GIANTS", "HAWKS"};
    for (const char* v : names) {
        for (const char* h : names) {
            // 8 x 7 = 56 pairings of 7 games give 392 games, the number checked after the first
            // interrupt.
            if (std::string(v) != h) eight += std::string("/v:") + v + ".dat /h:" + h + ".dat /n:7 \r\n";
        }
    }
    // With travel counted the search neither ends at "every aim met" nor settles, so it is still
    // running when the signals come, however fast the machine.
    TempDir parksDir;
    std::string parks = "team,latitude,longitude\n";
    for (int i = 0; i < 8; ++i) {
        // The parks lie on a slanted line from latitude 30, longitude -120 to latitude 44,
        // longitude -78. All are apart from each other, so the order of the trips matters to the
        // travel total and the search has something to improve.
        parks += std::string(names[i]) + "," + std::to_string(30 + 2 * i) + "," + std::to_string(-120 + 6 * i) + "\n";
    }
    parksDir.Write("parks.csv", parks);
    for (const int signals : {1, 2}) {
        SCOPED_TRACE(signals);
        TempDir dir;
        const std::string path = dir.File("OUT.sch");
        // The old contents tell the two outcomes apart: after one signal the file must hold a
        // season, after the second it must still read "before".
        dir.Write("OUT.sch", "before");
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // The tool runs in a child because the second interrupt ends the whole process. The pipe
        // carries its error text back, so that a failure in the child can be shown by the parent.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must not run on into the rest of the test. It leaves through _exit, which
        // skips the exit handlers and the stream buffers copied from the parent, so the test
        // output is not written twice.
        if (pid == 0) {
            ::close(pipeFds[0]);
            // Installed after the fork, so the handlers exist in the child alone and the test
            // process keeps its own reaction to Ctrl+C.
            RemoveTemporariesOnSignals();  // as the tool's main() does
            std::istringstream in(eight);
            std::ostringstream out, err;
            const int status = RunCli({"build", "-", "--from", "04/01/21", "--to", "09/30/21", "--time-limit", "60",
                                       "--parks", parksDir.File("parks.csv"), "-o", path}, in, out, err);
            const std::string said = err.str();
            (void)!::write(pipeFds[1], said.data(), said.size());
            ::_exit(status);
        }
        ::close(pipeFds[1]);
        ::usleep(1500 * 1000);
        // The clock starts after the pause of 1.5 seconds that lets the child get into its search.
        // The five seconds allowed below therefore measure the reaction to the signal, and they
        // are far less than the 60 seconds the search may take.
        const auto started = std::chrono::steady_clock::now();
        ::kill(pid, SIGINT);
        ChildReport child;
        // With two signals the parent keeps sending until waitpid reports the end of the child,
        // with 10 seconds as the stop for a child that does not die. Single signals sent close
        // together may merge into one, so a fixed pair would not be certain to arrive as two. The
        // pipe is not read in this branch, and child.said stays empty.
        if (signals == 2) {
            // Again and again: one of them comes while the first stop is being answered.
            while (::waitpid(pid, &child.status, WNOHANG) == 0 &&
                   std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
                ::usleep(500);
                ::kill(pid, SIGINT);
            }
            ::close(pipeFds[0]);
        } else {
            child = AwaitChild(pipeFds[0], pid);
        }
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 5.0);
        std::string bytes, error;
        ASSERT_TRUE(ReadWholeFile(path, &bytes, &error)) << error;
        // Holds for both rounds: neither the finished write nor the sudden end may leave a
        // temporary file beside the output.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"OUT.sch"});  // no temporary file beside it
        if (signals == 1) {
            // An interrupt answered by writing the best season is a normal end with a clean
            // status. Reading the file back shows that it is whole: 8 x 7 pairings of 7 games are
            // 392.
            ASSERT_TRUE(WIFEXITED(child.status)) << child.said;
            EXPECT_EQ(WEXITSTATUS(child.status), kExitClean) << child.said;
            std::vector<ScheduleGame> games;
            ASSERT_TRUE(ReadScheduleFile(path, GameRule::Editor, &games).opened);
            EXPECT_EQ(games.size(), 8u * 7u * 7u);
        } else {
            // The child has to be ended by SIGINT itself and not by an exit code, so that a shell
            // or script that started the tool can see the interrupt.
            EXPECT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGINT);
            EXPECT_TRUE(bytes == "before");
        }
    }
}

// --parks: travel counted and shown; a bad parks table refused before the search, by its line.
TEST(CliBuild, ParksCountTravelAndABadTableIsRefused) {
    TempDir dir;
    dir.Write("parks.csv", "team,latitude,longitude\nLIONS,42.35,-71.10\nBEARS,41.95,-87.66\nEAGLES,47.59,-122.33\n"
                           "HAWKS,25.78,-80.22\n");
    dir.Write("bad.csv", "team,latitude,longitude\nLIONS,95,-71.10\n");
    const CliRun r = Cli({"build", "-", "--from", "06/01/20", "--to", "07/31/20", "--moves", "200000", "--parks",
                          dir.File("parks.csv"), "-o", dir.File("OUT.sch")},
                         FourTeams());
    ASSERT_EQ(r.status, kExitClean) << r.err;
    EXPECT_NE(r.out.find("\nTravel: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" long hop"), std::string::npos) << r.out;
    const CliRun bad = Cli({"build", "-", "--from", "06/01/20", "--to", "07/31/20", "--parks", dir.File("bad.csv"), "-o",
                            dir.File("BAD.sch")},
                           FourTeams());
    EXPECT_EQ(bad.status, kExitTrouble);
    EXPECT_NE(bad.err.find(dir.File("bad.csv") + ": line 2: "), std::string::npos) << bad.err;
    EXPECT_FALSE(PathExists(dir.File("BAD.sch")));
}

// A wish that cannot be kept is said before the search, and nothing is written.
TEST(CliBuild, AnImpossibleWishIsRefusedBeforeTheSearch) {
    TempDir dir;
    // Two wishes are impossible for different reasons. The list makes LIONS at BEARS a series of
    // 3, so a fixed series of 4 games matches none of its series. Everyone plays on 06/03/20, but
    // HAWKS are away from 06/02/20 to 06/04/20, which includes that day. Both are reported in one
    // run.
    const CliRun r = Cli({"build", "-", "--from", "06/01/20", "--to", "07/31/20", "--fixed", "LIONS@BEARS:4:06/05/20",
                          "--everyone-plays", "06/03/20", "--team-away", "HAWKS:06/02/20-06/04/20", "-o", dir.File("OUT.sch")},
                         FourTeams());
    EXPECT_EQ(r.status, kExitProblems);
    EXPECT_EQ(r.err,
              "(standard input): the wishes cannot be met from 06/01/20 to 07/31/20:\n"
              "  LIONS at BEARS, 4 games from 06/05/20: not one of the series the list makes; LIONS at BEARS is played "
              "in series of 3 games.\n"
              "  Everyone plays on 06/03/20 and HAWKS away on 06/02/20-06/04/20 collide on 06/03/20.\n"
              "(standard input): nothing written\n");
    EXPECT_FALSE(PathExists(dir.File("OUT.sch")));
}

// A league file gives the series file (beside it), the calendar and the wishes; an option given
// on the command line wins over it; after the build each aim and wish is said met or not.
TEST(CliBuild, ALeagueFileGivesTheBuildAndTheCommandLineWins) {
    TempDir dir;
    // The league file names four.ser without a folder, and the build below finds it here: the name
    // is taken from the league file's own folder and not from the current one.
    dir.Write("four.ser", FourTeams());
    // A fixed count of moves takes the place of a time limit, so the result does not depend on the
    // speed of the machine. The wish and the dates come from this file alone in the first build.
    dir.Write("league.toml",
              "series = \"four.ser\"\nfirst_date = \"06/01/20\"\nlast_date = \"07/31/20\"\nseed = 3\nmoves = 100000\n"
              "[wishes]\nweekend_balance = 9\n[[wishes.team_away]]\nteam = \"LIONS\"\ndates = \"06/10/20\"\n");
    const CliRun r = Cli({"build", "--league", dir.File("league.toml"), "-o", dir.File("OUT.sch")});
    ASSERT_EQ(r.status, kExitClean) << r.err;
    EXPECT_NE(r.out.find("36 games on "), std::string::npos) << r.out;
    const size_t checks = r.out.find("Aims and wishes:\n");
    ASSERT_NE(checks, std::string::npos) << r.out;
    // The search for the wishes starts at the heading, so a word that already stands in the tables
    // above cannot satisfy it. The list mixes wishes from the file with aims that the file does
    // not set; both kinds must be reported.
    const std::string said = r.out.substr(checks);
    for (const char* wish : {"weekend balance 9: ", "no doubleheaders", "LIONS away on 06/10/20", "at most 17 game days",
                             "no semi-repeaters or repeaters: ",
                             "every team's games spread over the calendar: no more than "}) {
        EXPECT_NE(said.find(wish), std::string::npos) << wish << "\n" << said;
    }
    std::vector<ScheduleGame> games;
    ASSERT_TRUE(ReadScheduleFile(dir.File("OUT.sch"), GameRule::Editor, &games).opened);
    // The wish may be kept or not by the search, and either is accepted. The test works out the
    // truth from the schedule written, where one LIONS game on 06/10/20 is enough to break the
    // wish, and requires the report to say the same.
    bool lionsAway = true;
    for (const ScheduleGame& g : games) {
        if (g.date == "06/10/20" && (SameTeam(g.visitor, "LIONS") || SameTeam(g.home, "LIONS"))) lionsAway = false;
    }
    EXPECT_NE(said.find(lionsAway ? "  met      LIONS away on 06/10/20\n" : "  not met  LIONS away on 06/10/20: "),
              std::string::npos)
        << said;

    // --to and the wish given here take the file's place.
    const CliRun shorter = Cli({"build", "--league", dir.File("league.toml"), "--to", "06/10/20", "--team-away",
                                "BEARS:06/01/20", "-o", dir.File("SHORT.sch")});
    // The earlier last date leaves 10 dates for teams with 18 games each, so the build is refused.
    // That shows --to has replaced 07/31/20, while the first date and the series still come from
    // the league file.
    EXPECT_EQ(shorter.status, kExitProblems);
    EXPECT_EQ(shorter.err.rfind(dir.File("four.ser") + ": cannot be scheduled from 06/01/20 to 06/10/20:\n", 0), 0u)
        << shorter.err;
    // The --team-away given for BEARS replaces the whole list of the file and is not added to it,
    // so the LIONS wish must not turn up any more.
    EXPECT_EQ(shorter.err.find("LIONS away"), std::string::npos) << shorter.err;

    // A file the league names is a file beside it, never standard input; a bad league file says where.
    dir.Write("dash.toml", "series = \"-\"\n");
    const CliRun dash = Cli({"build", "--league", dir.File("dash.toml"), "--from", "06/01/20", "--to", "07/31/20", "-o",
                             dir.File("DASH.sch")},
                            FourTeams());
    // A good series list waits on standard input, so a tool that took "-" for standard input would
    // build a season and end clean. The trouble status and the path of a file called "-" in the
    // league's folder show that it looked there.
    EXPECT_EQ(dash.status, kExitTrouble);
    EXPECT_NE(dash.err.find(dir.File("-")), std::string::npos) << dash.err;
    dir.Write("bad.toml", "seed = 1\nsed = 2\n");
    const CliRun bad = Cli({"build", "--league", dir.File("bad.toml"), "-o", dir.File("BAD.sch")});
    EXPECT_EQ(bad.status, kExitTrouble);
    // The message gives line and column: sed begins the second line, hence 2:1. An unknown key
    // stops the build, so a misspelt setting cannot be passed over in silence.
    EXPECT_EQ(bad.err, "slatewick-cli: " + dir.File("bad.toml") + ":2:1: unknown key \"sed\"\n");
    EXPECT_FALSE(PathExists(dir.File("BAD.sch")));
}

// --keep: the games up to the keep date stand exactly as they were, the rest is built after it,
// and every pairing keeps its total.
TEST(CliBuild, KeepAndRebuildKeepsTheFirstPartExactly) {
    TempDir dir;
    const CliRun first = Cli({"build", "-", "--from", "06/01/20", "--to", "07/31/20", "--moves", "100000", "-o",
                              dir.File("FIRST.sch")},
                             FourTeams());
    ASSERT_EQ(first.status, kExitClean) << first.err;
    // Another seed is used, so an equal first part comes from --keep and not from a search that
    // happened to repeat itself. The full series list is given again; the kept games are part of
    // its totals, not an addition to them.
    const CliRun again = Cli({"build", "-", "--from", "06/01/20", "--to", "07/31/20", "--seed", "9", "--moves", "100000",
                              "--keep", dir.File("FIRST.sch"), "--keep-until", "06/20/20", "-o", dir.File("AGAIN.sch")},
                             FourTeams());
    ASSERT_EQ(again.status, kExitClean) << again.err;
    std::vector<ScheduleGame> before, after;
    std::string error;
    ASSERT_TRUE(ReadKeptSchedule(dir.File("FIRST.sch"), &before, &error)) << error;
    ASSERT_TRUE(ReadKeptSchedule(dir.File("AGAIN.sch"), &after, &error)) << error;
    // CalendarDay gives an optional, and it may be opened without a test because the date is a
    // fixed, valid one. GamesUpTo takes the day number, with 06/20/20 as the date named by
    // --keep-until.
    const int32_t keep = *CalendarDay("06/20/20");
    EXPECT_EQ(GamesUpTo(after, keep), GamesUpTo(before, keep));
    // Two empty parts would be equal as well, so the first season must have games by that date for
    // the comparison above to mean anything.
    EXPECT_FALSE(GamesUpTo(before, keep).empty());
    // Keyed by visitor and home, so LIONS at BEARS and BEARS at LIONS count apart: 4 x 3 = 12
    // keys. Too few games show up as less than 3, and games placed both in the kept and in the
    // rebuilt part as more.
    std::map<std::pair<std::string, std::string>, int> totals;
    for (const ScheduleGame& g : after) ++totals[{std::string(TeamNameText(g.visitor)), std::string(TeamNameText(g.home))}];
    EXPECT_EQ(totals.size(), 12u);
    for (const auto& [pairing, games] : totals) EXPECT_EQ(games, 3) << pairing.first << " at " << pairing.second;

    // Kept games beyond a pairing's total are refused by name.
    dir.Write("TWO.sch", BuildScheduleBytes({{"06/01/20", "LIONS", "BEARS", "", ""}, {"06/02/20", "LIONS", "BEARS", "", ""}}));
    const CliRun over = Cli({"build", "-", "--from", "06/01/20", "--to", "07/31/20", "--keep", dir.File("TWO.sch"),
                             "--keep-until", "06/20/20", "-o", dir.File("OVER.sch")},
                            "/v:LIONS.dat /h:BEARS.dat /n:1 \r\n");
    // Both games of TWO.sch fall before 06/20/20, so 2 are kept where the list allows 1. Kept
    // games are never dropped to make the list fit; the build is refused instead.
    EXPECT_EQ(over.status, kExitProblems);
    EXPECT_EQ(over.err,
              "(standard input): the wishes cannot be met from 06/01/20 to 07/31/20, the games up to 06/20/20 kept:\n"
              "  LIONS at BEARS: the kept schedule has 2 games up to 06/20/20, the series list 1.\n"
              "(standard input): nothing written\n");
    EXPECT_FALSE(PathExists(dir.File("OVER.sch")));
}

// ---- hostile inputs ---------------------------------------------------------------------------

namespace {

// Runs the tool in a child that has given up root for the rights of "nobody", so that a folder
// without rights stops it as it would stop a user.
CliRun CliAsNobody(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // If the system has no user of that name, the customary number 65534 is used, so the test
        // does not depend on an entry in the user database.
        const passwd* pw = ::getpwnam("nobody");
        const uid_t nobody = pw ? pw->pw_uid : 65534;
        // The order is fixed: the extra groups and the group are given up first, because after
        // setuid the process no longer has the right to change them. Without root nothing is
        // changed and the tool runs as the present user. Code 99 marks a failed change, so it
        // cannot be taken for a result of the tool.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            ::_exit(99);
        }
        const CliRun r = Cli(args);
        // One text carries both results: the status on the first line, the error output after it.
        // Standard output is not passed on, so out stays empty in the result.
        const std::string report = std::to_string(r.status) + "\n" + r.err;
        const bool sent = ::write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 98);
    }
    ::close(fds[1]);
    const auto [report, status] = AwaitChild(fds[0], pid);
    CliRun r;
    const size_t nl = report.find('\n');
    // A child that failed on the way gives back a CliRun that was not filled in, so the caller's
    // comparison with the expected message fails. Only the first line break separates the parts,
    // as the error text has line breaks of its own.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || nl == std::string::npos) return r;
    r.status = std::stoi(report.substr(0, nl));
    r.err = report.substr(nl + 1);
    return r;
}

}  // namespace

TEST(CliHostileInput, EndlessOrHugeInputsStopAtTheLimitWithExitTwo) {
    TempDir dir;
    // 70,000 bytes lie above the lowered limit of 64 x 1024 = 65,536, yet within the limit that
    // applies when none is given. The last check depends on that: the same file is then read,
    // whatever problems are found in it.
    dir.Write("big.sch", std::string(70000, ' '));
    CliLimits limits;
    limits.maxInputBytes = 64 << 10;
    struct Case {
        std::vector<std::string> args;
        std::string stdinBytes;
        std::string shown;
    };
    // The device files never come to an end, so the tool has to stop by counting what it has read
    // and cannot rely on a file size. Standard input with 100,000 bytes must meet the same limit.
    // Where an output is named, it must not exist afterwards.
    const std::vector<Case> cases = {
        {{"check", "/dev/zero"}, "", "/dev/zero"},
        {{"export", "/dev/urandom", "--type", "schedule"}, "", "/dev/urandom"},
        {{"import", "/dev/zero", "-o", dir.File("out.sch")}, "", "/dev/zero"},
        {{"convert", "/dev/zero", "-o", dir.File("out.ser")}, "", "/dev/zero"},
        {{"check", dir.File("big.sch")}, "", dir.File("big.sch")},
        {{"export", "-", "--type", "series"}, std::string(100000, 'x'), "(standard input)"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.stdinBytes);
        std::ostringstream out, err;
        const int status = RunCli(c.args, in, out, err, limits);
        EXPECT_EQ(status, kExitTrouble) << c.args[1];
        EXPECT_EQ(err.str(), "slatewick-cli: " + c.shown +
                                 ": more than 64 KiB; a command holds at most 64 KiB of one input in memory, "
                                 "so this one is refused\n");
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"big.sch"}));
    // Within the limit the same input is read.
    EXPECT_NE(Cli({"check", dir.File("big.sch")}).status, kExitTrouble);
}

TEST(CliHostileInput, ControlBytesAreShownEscaped) {
    // Team names with an escape sequence and a bell, as a damaged or made-up file can hold them.
    // Printed raw, they would act on the terminal. The first name stands twice on one date, which
    // forces it into the error text as well as into the table.
    const std::vector<ScheduleGame> rows = {{"04/01/19", "\x1B[2J", "BEL\x07", "", ""},
                                            {"04/01/19", "\x1B[2J", "X", "", ""}};
    const CliRun r = Cli({"check", "-"}, BuildScheduleBytes(rows));
    EXPECT_EQ(r.status, kExitProblems);
    EXPECT_NE(r.err.find("\\x1B[2J also plays"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\\x1B[2J"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("BEL\\x07"), std::string::npos) << r.out;
    const CliRun csv = Cli({"check", "-", "--format", "csv"}, BuildScheduleBytes(rows));
    for (const std::string& text : {r.out, r.err, csv.out}) {
        // The length 3 is needed: without it the string would end at its zero byte, and zero bytes
        // would not be searched for. The CSV output is included, so escaping is not limited to the
        // text table.
        EXPECT_EQ(text.find_first_of(std::string("\x1B\x07\0", 3)), std::string::npos) << text;
    }
    // An argument echoed in a usage message, and a file name with a control byte in it.
    const CliRun usage = Cli({"fr\x1Bob" + std::string(500, 'x')});
    // The argument has 5 + 500 = 505 bytes. Its first 60 are shown, the 5 at the start and 55 of
    // the x, then the full length is given. The limit counts bytes of the argument, not characters
    // printed, so \x1B takes one of the 60 although it is four characters wide.
    EXPECT_EQ(usage.err.rfind("slatewick-cli: no command named 'fr\\x1Bob" + std::string(55, 'x') + "... (505 bytes)'\n", 0),
              0u)
        << usage.err;
    const CliRun missing = Cli({"check", "/nowhere/\x1B]0;pwned\x07.sch"});
    EXPECT_EQ(missing.err, "slatewick-cli: /nowhere/\\x1B]0;pwned\\x07.sch: No such file or directory\n");
}

TEST(CliHostileInput, EmptyNamesAreUsageErrors) {
    TempDir dir;
    dir.Write("s.sch", BuildScheduleBytes(kSeason));
    // The empty name is given as a separate argument and also after the equals sign, and both must
    // be caught. It must not fall back to a default name: convert has one, and would otherwise
    // write s.ser beside the input.
    for (const auto& args : std::vector<std::vector<std::string>>{{"export", dir.File("s.sch"), "-o", ""},
                                                                  {"convert", dir.File("s.sch"), "--output="},
                                                                  {"import", "-", "-o", ""}}) {
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, kExitTrouble);
        EXPECT_EQ(r.err.rfind("slatewick-cli: the output file name is empty (give -o - for standard output)\n", 0), 0u)
            << r.err;
    }
    const CliRun r = Cli({"check", ""});
    EXPECT_EQ(r.err.rfind("slatewick-cli: an input file name is empty\n", 0), 0u) << r.err;
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"s.sch"}));
}

TEST(CliHostileInput, AHeaderOnlyTableWritesNothing) {
    TempDir dir;
    for (const std::string header : {"date,visitor,home,vm,hm\r\n", "visitor,home,games,vp,hp,dh,layout\r\n"}) {
        // The first letter tells the headers apart, d for date and v for visitor. The output name
        // follows from it, so the kind of file fits the table and the refusal comes from the
        // missing rows and not from a wrong ending.
        const bool schedule = header[0] == 'd';
        const CliRun r = Cli({"import", "-", "-o", dir.File(schedule ? "x.sch" : "x.ser")}, header);
        EXPECT_EQ(r.status, kExitProblems);
        EXPECT_EQ(r.err, std::string("(standard input): no ") + (schedule ? "games" : "series") +
                             " below the header line\n(standard input): nothing written\n");
    }
    EXPECT_TRUE(dir.Names().empty());
}

TEST(CliHostileInput, APipeNobodyReadsIsRefusedAtOnce) {
    TempDir dir;
    dir.Write("s.sch", BuildScheduleBytes(kSeason));
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string command : {"export", "convert"}) {
        // No reading end is held open here, unlike in the test that writes through a pipe. A plain
        // open for writing would wait until a reader came and the test would hang, so the tool has
        // to find out and refuse.
        const CliRun r = Cli({command, dir.File("s.sch"), "-o", fifo});
        EXPECT_EQ(r.status, kExitTrouble);
        EXPECT_EQ(r.err, "slatewick-cli: " + fifo + ": a named pipe that nobody is reading; nothing written\n");
    }
}

TEST(CliHostileInput, AnUnreadableTeamFolderIsAFileError) {
    TempDir dir;
    dir.Write("s.sch", BuildScheduleBytes(kSeason));
    ::mkdir(dir.File("teams").c_str(), 0700);
    dir.Write("teams/LIONS.dat", "");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(dir.File("s.sch").c_str(), 0644);
    ::chmod(dir.File("teams").c_str(), 0311);  // may be passed through, not listed
    // The temporary folder and the schedule were opened to other users, so the team folder is the
    // one obstacle left. Its mode 0311 lacks the read right for the owner too, so the test also
    // holds when it is not started by root and no change of user takes place. The rights are put
    // back right after the run, so that the folder can be listed and cleared again.
    const CliRun r = CliAsNobody({"check", dir.File("s.sch"), "--teams", dir.File("teams")});
    ::chmod(dir.File("teams").c_str(), 0700);
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(r.status, kExitTrouble) << r.err;
    EXPECT_EQ(r.err, "slatewick-cli: " + dir.File("teams") +
                         ": Permission denied (the team data folder cannot be listed)\n");
}

namespace {

// A weekend series from Friday 04/05/19, a midweek one, and a single game.
const std::vector<ScheduleGame> kShiftSeason = {
    {"04/05/19", "LIONS", "BEARS", "", ""}, {"04/06/19", "LIONS", "BEARS", "", ""},
    {"04/07/19", "LIONS", "BEARS", "", ""}, {"04/09/19", "CUBS", "REDS", "", ""},
    {"04/10/19", "CUBS", "REDS", "", ""},   {"04/12/19", "BEARS", "CUBS", "", ""},
};

// Gives one date per row in the order of the file, so a test sees moved dates as well as a changed
// order. Several games on one date would show that date several times.
std::vector<std::string> DatesOf(const std::string& bytes) {
    std::vector<ScheduleGame> rows;
    ReadScheduleBytes(bytes, GameRule::Editor, &rows);
    std::vector<std::string> dates;
    for (const ScheduleGame& g : rows) dates.push_back(g.date.str());
    return dates;
}

}  // namespace

TEST(CliShift, WritesTheMovedSeasonAndSaysWhatMoved) {
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> dates;
        std::string said;
    };
    // From 04/05/19 to 04/03/31 is 12 x 365 days, plus 3 leap days, less 2: 4381. That is 625.9
    // weeks, rounded to 626 weeks or 4382 days, so the Friday lands on 04/04/31. Five days round
    // up to 7 in the same way. With --from, the shift counts from the first game on or after that
    // date, and earlier games stay.
    const std::vector<Case> cases = {
        // The season reused twelve years on: the Friday stays a Friday, one day from the date asked.
        {{"--to", "04/03/31", "--keep-weekdays"},
         {"04/04/31", "04/05/31", "04/06/31", "04/08/31", "04/09/31", "04/11/31"},
         "6 games moved 4382 days (626 weeks) later; the season now runs 04/04/31 to 04/11/31.\n"},
        {{"--to", "04/03/31"},
         {"04/03/31", "04/04/31", "04/05/31", "04/07/31", "04/08/31", "04/10/31"},
         "6 games moved 4381 days later; the season now runs 04/03/31 to 04/10/31.\n"},
        // Only a part: the games from 04/09/19 on, two days earlier (onto open dates).
        {{"--from", "04/09/19", "--by", "-1"},
         {"04/05/19", "04/06/19", "04/07/19", "04/08/19", "04/09/19", "04/11/19"},
         "3 games moved 1 day earlier; the season now runs 04/05/19 to 04/11/19.\n"},
        // Five days rounded to a week.
        {{"--by", "+5", "--keep-weekdays", "--from", "04/12/19"},
         {"04/05/19", "04/06/19", "04/07/19", "04/09/19", "04/10/19", "04/19/19"},
         "1 game moved 7 days (1 week) later; the season now runs 04/05/19 to 04/19/19.\n"},
        // Over New Year's Eve.
        {{"--by", "268"},
         {"12/29/19", "12/30/19", "12/31/19", "01/02/20", "01/03/20", "01/05/20"},
         "6 games moved 268 days later; the season now runs 12/29/19 to 01/05/20.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        TempDir dir;
        dir.Write("s.sch", BuildScheduleBytes(kShiftSeason));
        std::vector<std::string> args = {"shift", dir.File("s.sch"), "-o", dir.File("out.sch")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, kExitClean) << r.err;
        EXPECT_EQ(r.err, "");
        // When the schedule goes to a file, the sentence about the move is the regular output and
        // the error stream stays empty.
        EXPECT_EQ(r.out, dir.File("s.sch") + ": " + c.said);
        EXPECT_EQ(DatesOf(dir.Read("out.sch")), c.dates);
        // The input has to stay as it was: the moved season is a new file, not a change in place.
        EXPECT_EQ(dir.Read("s.sch"), BuildScheduleBytes(kShiftSeason));
    }
    // To standard output: the schedule there, what moved on standard error.
    const CliRun piped = Cli({"shift", "-", "--by", "1", "-o", "-"}, BuildScheduleBytes(kShiftSeason));
    EXPECT_EQ(piped.status, kExitClean);
    EXPECT_EQ(DatesOf(piped.out),
              (std::vector<std::string>{"04/06/19", "04/07/19", "04/08/19", "04/10/19", "04/11/19", "04/13/19"}));
    EXPECT_EQ(piped.err, "(standard input): 6 games moved 1 day later; the season now runs 04/06/19 to 04/13/19.\n");
}

TEST(CliShift, ARefusedShiftSaysWhyAndWritesNothing) {
    struct Case {
        std::vector<std::string> options;
        std::string reason;
    };
    // Two-digit years run from 1969 to 2068, and 20,000 days are nearly 55 years, which leaves
    // that range in either direction. In the second case the game of 04/10/19 lands exactly on
    // 12/31/68 and is allowed; the one two days later is not. Five days back from 04/12/19 is
    // 04/07/19, where BEARS already host LIONS. Two days round to 0 weeks, and a shift of nothing
    // is refused rather than written as a copy.
    const std::vector<Case> cases = {
        {{"--by", "20000"},
         "LIONS at BEARS on 04/05/19 would move past 12/31/68, the last date a two-digit year can hold (2068), "
         "and so would 5 more games."},
        {{"--to", "12/31/68", "--from", "04/10/19"},
         "BEARS at CUBS on 04/12/19 would move past 12/31/68, the last date a two-digit year can hold (2068)."},
        {{"--by", "-20000"},
         "LIONS at BEARS on 04/05/19 would move before 01/01/69, the first date a two-digit year can hold (1969), "
         "and so would 5 more games."},
        {{"--from", "04/12/19", "--by", "-5"}, "BEARS would play twice on 04/07/19."},
        {{"--from", "04/13/19", "--by", "1"}, "No game is on or after 04/13/19."},
        {{"--by", "2", "--keep-weekdays"}, "2 days rounded to whole weeks is no shift at all, so nothing would change."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        TempDir dir;
        dir.Write("s.sch", BuildScheduleBytes(kShiftSeason));
        // The output exists beforehand, so the checks below show both that it was not replaced and
        // that no temporary file was left beside it.
        dir.Write("out.sch", "precious");
        std::vector<std::string> args = {"shift", dir.File("s.sch"), "-o", dir.File("out.sch")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, kExitProblems);
        EXPECT_EQ(r.err, dir.File("s.sch") + ": " + c.reason + " Nothing written.\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(dir.Read("out.sch"), "precious");
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"out.sch", "s.sch"}));
    }
}

// A pocket schedule of more months than its page holds is refused, and nothing is written.
TEST(CliPrint, APocketScheduleOfTooManyMonthsIsRefused) {
    TempDir dir;
    // The year 70 is read as 1970 and 68 as 2068, so these two games are the better part of a
    // century apart: 99 years x 12 = 1188 months. The team is asked for in small letters and still
    // found as LIONS.
    dir.Write("span.sch", BuildScheduleBytes({{"01/01/70", "LIONS", "BEARS", "", ""}, {"12/31/68", "BEARS", "LIONS", "", ""}}));
    const CliRun r = Cli({"print", dir.File("span.sch"), "--team", "lions", "-o", dir.File("out.pdf")});
    EXPECT_EQ(r.status, kExitTrouble);
    EXPECT_EQ(r.err, "slatewick-cli: " + dir.File("span.sch") +
                         ": LIONS's games run from 01/01/70 to 12/31/68, over 1188 months; a pocket schedule's page "
                         "holds at most 24 months of calendars; nothing written\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"span.sch"});
    // The season by date of the same file prints.
    EXPECT_EQ(Cli({"print", dir.File("span.sch"), "-o", dir.File("out.pdf")}).status, kExitClean);
}

TEST(CliShift, UsageErrorsExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // 36524 is the number of days from 01/01/69 to 12/31/68, the widest step between two dates
    // that the format can hold; -36525 is tried as one day too many. 02/29/19 has the right form
    // but is no date, since 2019 is not a leap year. Giving both --by and --to gets the same
    // message as giving neither.
    const std::vector<Case> cases = {
        {{"shift", "-", "--by", "7"}, "shift needs -o OUT.sch"},
        {{"shift", "-", "-o", "x.sch"}, "shift needs either --by DAYS or --to DATE"},
        {{"shift", "-", "-o", "x.sch", "--by", "7", "--to", "04/01/31"}, "shift needs either --by DAYS or --to DATE"},
        {{"shift", "-", "-o", "x.sch", "--by", "a week"}, "--by is a whole number of days from -36524 to 36524, not 'a week'"},
        {{"shift", "-", "-o", "x.sch", "--by", "9999999"}, "--by is a whole number of days from -36524 to 36524, not '9999999'"},
        {{"shift", "-", "-o", "x.sch", "--by", "-36525"}, "--by is a whole number of days from -36524 to 36524, not '-36525'"},
        {{"shift", "-", "-o", "x.sch", "--to", "4/1/31"}, "--to: \"4/1/31\" is not a date in mm/dd/yy"},
        {{"shift", "-", "-o", "x.sch", "--by", "7", "--from", "02/29/19"}, "--from: \"02/29/19\" is not a date in mm/dd/yy"},
        {{"shift", "-", "-o", "x.sch", "--by", "7", "--keep-weekdays=yes"}, "option '--keep-weekdays' takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun r = Cli(c.args, BuildScheduleBytes(kShiftSeason));
        EXPECT_EQ(r.status, kExitTrouble);
        EXPECT_EQ(r.err, "slatewick-cli: " + c.message + "\nTry 'slatewick-cli shift --help'.\n");
        EXPECT_EQ(r.out, "");
    }
}

// A season with a double game marked in each flag field and one marked in both: every command
// keeps the marks and counts each marked game field as its games.
TEST(CliDoubleGames, EveryCommandKeepsTheMarkAndCountsTheGames) {
    // Each 2, in either mark field, adds one game to the row: 2 for LIONS at BEARS, 1 for CUBS at
    // REDS, 2 for REDS at CUBS beside its Y, and 3 where both fields hold a 2. The four rows are 8
    // games, and the counts expected below follow from that.
    const std::vector<ScheduleGame> season = {
        {"04/05/19", "LIONS", "BEARS", "", "2"},
        {"04/05/19", "CUBS", "REDS", "Y", ""},
        {"04/06/19", "REDS", "CUBS", "2", "Y"},
        {"04/07/19", "BEARS", "LIONS", "2", "2"},
    };
    const std::string bytes = BuildScheduleBytes(season);
    TempDir dir;
    dir.Write("s.sch", bytes);

    const CliRun exported = Cli({"export", dir.File("s.sch")});
    ASSERT_EQ(exported.status, kExitClean) << exported.err;
    // The export has to be silent as well as clean: a warning here would mean that the marks were
    // taken for bytes the table cannot carry.
    EXPECT_EQ(exported.err, "");  // no word of bytes that would not come back
    EXPECT_NE(exported.out.find("\r\n04/05/19,LIONS,BEARS,,2\r\n"), std::string::npos) << exported.out;
    const CliRun imported = Cli({"import", "-", "-o", "-"}, exported.out);
    ASSERT_EQ(imported.status, kExitClean) << imported.err;
    EXPECT_EQ(imported.out, bytes);

    const CliRun shifted = Cli({"shift", dir.File("s.sch"), "--by", "1", "-o", "-"});
    ASSERT_EQ(shifted.status, kExitClean) << shifted.err;
    std::vector<ScheduleGame> moved = season;
    // The expected season differs from the first in its dates alone, so the comparison of bytes
    // fails if the shift drops or changes a mark. The dates are known to be valid, and so the
    // optional is opened directly.
    for (ScheduleGame& g : moved) g.date = CalendarDateText(*CalendarDay(g.date) + 1);
    EXPECT_EQ(shifted.out, BuildScheduleBytes(moved));
    EXPECT_EQ(shifted.err, dir.File("s.sch") + ": 8 games moved 1 day later; the season now runs 04/06/19 to 04/08/19.\n");

    const CliRun checked = Cli({"check", dir.File("s.sch"), "--format", "csv"});
    // BEARS have the 2 home games against LIONS and the 3 away games of the last row, 5 in all.
    // The Total counts both sides of each game: 2 x 8 = 16, half at home and half away.
    EXPECT_NE(checked.out.find("\r\nBEARS,5,2,3,"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find("\r\nTotal,16,8,8,"), std::string::npos) << checked.out;

    // The numbers after /n: are games, not rows: BEARS at LIONS is one row of the schedule but
    // /n:3 here. Counting rows would give four series of 1.
    EXPECT_EQ(Cli({"convert", dir.File("s.sch"), "-o", "-"}).out,
              "/v:BEARS.dat    /h:LIONS.dat    /n:3 \r\n/v:CUBS.dat     /h:REDS.dat     /n:1 \r\n"
              "/v:LIONS.dat    /h:BEARS.dat    /n:2 \r\n/v:REDS.dat     /h:CUBS.dat     /n:2 \r\n");
}
