// slatewick-cli build: usage errors, a series list that cannot be scheduled, and a season built,
// written and reported.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli.h"
#include "formats/files.h"
#include "formats/schedule_file.h"
#include "temp_dir.h"

using namespace slatewick;

namespace {

// Cli() overwrites the -1 with RunCli's return value. The two output streams are kept apart
// because the usage test below requires an empty out beside a filled err.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool inside the test process: RunCli takes the arguments without a program name, and
// three streams, here string streams. Without a second argument standard input is at its end from
// the start.
CliRun Cli(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    CliRun r;
    r.status = RunCli(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Four teams, each pair three games at each park.
std::string FourTeams() {
    std::string text;
    const char* names[] = {"LIONS", "BEARS", "EAGLES", "HAWKS"};
    for (const char* v : names) {
        for (const char* h : names) {
            // The std::string makes this a comparison of text, not of two pointers. A team does
            // not play itself, so 4 x 3 = 12 lines are left, and at /n:3 they make the 36 games
            // counted in the last test.
            if (std::string(v) != h) text += std::string("/v:") + v + ".dat /h:" + h + ".dat /n:3 \r\n";
        }
    }
    return text;
}

}  // namespace

TEST(CliBuild, UsageErrorsExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"build", "-", "-o", "x.sch"}, "build needs the calendar: --from mm/dd/yy --to mm/dd/yy"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20"}, "build needs -o OUT.sch"},
        {{"build", "-", "--from", "6/1/20", "--to", "06/30/20", "-o", "x.sch"}, "\"6/1/20\" is not a date in mm/dd/yy"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--off", "06/10/20-06/40/20"},
         "--off: \"06/40/20\" is not a date in mm/dd/yy"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--seed", "-3"},
         "--seed is a whole number, not '-3'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--max-streak", "0"},
         "--max-streak is a number of days from 1 to 999, not '0'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--time-limit", "soon"},
         "--time-limit is a number of seconds from 0.1 to 86400, not 'soon'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "x.sch", "--format", "xml"},
         "--format is text or csv, not 'xml'"},
        {{"build", "-", "--from", "06/01/20", "--to", "06/30/20", "-o", "-"},
         "the season goes to a file (-o OUT.sch); the figures go to standard output"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A usable series list stands on standard input in each case, so the arguments are the
        // cause of the refusal. The error output is compared whole: a second message or a missing
        // hint fails as well.
        const CliRun r = Cli(c.args, FourTeams());
        EXPECT_EQ(r.status, kExitTrouble);
        EXPECT_EQ(r.err, "slatewick-cli: " + c.message + "\nTry 'slatewick-cli build --help'.\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliBuild, SaysWhyASeriesListCannotBeScheduledAndWritesNothing) {
    TempDir dir;
    const std::string out = dir.File("OUT.sch");
    // Both end dates count, so 06/01/20 to 06/10/20 is 10 dates. Eleven games of one pair are one
    // more than that, and the message names both teams for it.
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

TEST(CliBuild, WritesTheSeasonAndPrintsItsFigures) {
    TempDir dir;
    const std::string out = dir.File("OUT.sch");
    // Both rounds write to the same OUT.sch, so the second one also replaces an existing schedule.
    for (const std::string format : {"text", "csv"}) {
        SCOPED_TRACE(format);
        const CliRun r = Cli({"build", "-", "--from", "06/01/20", "--to", "07/31/20", "--off", "06/15/20-06/18/20",
                              "--off", "07/04/20", "--seed", "5", "--time-limit", "2", "-o", out, "--format", format},
                             FourTeams());
        ASSERT_EQ(r.status, kExitClean) << r.err;
        std::vector<ScheduleGame> games;
        ASSERT_TRUE(ReadScheduleFile(out, GameRule::Editor, &games).opened);
        EXPECT_EQ(games.size(), 36u);
        for (const ScheduleGame& g : games) {
            const std::string date(g.date);
            // Comparing mm/dd/yy as text gives the order in time only within one year, since the
            // month comes first and the year last. This season lies wholly in 20, so the closed
            // days can be tested this way.
            EXPECT_TRUE(date != "07/04/20" && (date < "06/15/20" || date > "06/18/20")) << date;
        }
        EXPECT_NE(r.err.find("build: "), std::string::npos);
        if (format == "csv") {
            // With position 0 rfind can match only at the start, so this asks whether the table
            // begins with its header row.
            EXPECT_EQ(r.out.rfind("team,", 0), 0u) << r.out;
            EXPECT_NE(r.out.find("\n(all teams),"), std::string::npos);
        } else {
            EXPECT_NE(r.out.find("\n(all teams)"), std::string::npos);
            EXPECT_NE(r.out.find("36 games on "), std::string::npos);
            EXPECT_NE(r.out.find("written to " + out), std::string::npos);
        }
    }
}
