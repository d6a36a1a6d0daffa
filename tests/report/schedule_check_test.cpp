/*
 * Builds schedule files in memory as strings, runs CheckSchedule over them and compares its report
 * with hand-written lists. Header and Record supply the bytes, and Findings flattens the result
 * into strings, so a mismatch prints the full list and the order of findings counts as much as
 * their text. The tallies of games, dates and teams are compared as numbers beside it. Each test
 * makes its own input, so no state passes between them. Further cases check bytes from
 * BuildScheduleBytes, the one-line summary and the totals row of the CSV.
 */
#include "report/schedule_check.h"

#include <gtest/gtest.h>

#include "formats/schedule_file.h"
#include "report/figure_tables.h"
#include "support/schedule_bytes.h"

using namespace slatewick;

namespace {

// Takes up record 1 with 430 bytes, so the first date record after it is record 2 and starts at
// byte 431. The byte positions expected below rest on this.
std::string Header() { return test_support::ScheduleHeader(); }

// A date's record of unmarked games, each given as visitor and home.
std::string Record(const std::string& date, const std::vector<std::pair<std::string, std::string>>& games) {
    std::vector<std::string> fields;
    for (const auto& [v, h] : games) fields.push_back(test_support::GameField(v, h));
    return test_support::DateRecord(date, fields);
}

// "record:game" and the text of each finding, notes marked, to compare as one list.
std::vector<std::string> Findings(const ScheduleCheck& c) {
    std::vector<std::string> out;
    for (const CheckFinding& f : c.findings) {
        // Game 0 marks a finding about a record as a whole. A finding without a date leaves two
        // blanks in a row, as in "0:0  no games", and the expected strings must keep both.
        out.push_back(std::to_string(f.record) + ":" + std::to_string(f.game) + " " + (f.note ? "note " : "") +
                      f.date + " " + f.text);
    }
    return out;
}

}  // namespace


TEST(ScheduleCheck, SoundScheduleHasNoFindingsAndTalliesEachTeam) {
    // "lions" in the second record is a different team from LIONS. Were they taken as one, LIONS
    // would meet both BEARS and OWLS on 04/02/19 and the check would report a clash.
    const std::string bytes = Header() + Record("04/01/19", {{"LIONS", "BEARS"}, {"CUBS", "REDS"}}) +
                              Record("04/02/19", {{"BEARS", "LIONS"}, {"REDS", "CUBS"}, {"lions", "OWLS"}});
    const ScheduleCheck c = CheckSchedule(bytes);
    EXPECT_TRUE(c.findings.empty()) << ::testing::PrintToString(Findings(c));
    EXPECT_EQ(c.games, 5u);
    EXPECT_EQ(c.dates, 2u);
    ASSERT_EQ(c.teams.size(), 6u);
    // Letter case ignored in the order; the names without their blank fill.
    std::vector<std::string> order;
    for (const auto& t : c.teams) order.push_back(t.team);
    EXPECT_EQ(order, (std::vector<std::string>{"BEARS", "CUBS", "LIONS", "lions", "OWLS", "REDS"}));
    // Index 1 is CUBS, the visitor on the first date and the home team on the second. Index 3 is
    // "lions", whose single game is its visit to OWLS.
    EXPECT_EQ(c.teams[1].home, 1u);
    EXPECT_EQ(c.teams[1].away, 1u);
    EXPECT_EQ(c.teams[3].away, 1u);
    EXPECT_EQ(c.teams[3].games, 1u);
}

TEST(ScheduleCheck, ReportsEachProblemWithRecordDateAndGame) {
    std::string bytes = Header();
    bytes += Record("02/30/19", {{"LIONS", "BEARS"}});                                  // record 2
    // LIONS plays in games 1 and 2 against different teams, which is a clash and not a
    // doubleheader. The finding stands at the later game and points back to the earlier one.
    bytes += Record("04/01/19", {{"LIONS", "BEARS"}, {"TIGERS", "LIONS"}, {"OWLS", "OWLS"}});  // record 3
    bytes += Record("04/02/19", {{"CUBS", "REDS"}});                                    // record 4
    // The date of record 3 comes back after another date has come between. Games are still matched
    // across the two records, so BEARS at LIONS here is the second meeting of the pair from record
    // 3, game 1, although the parks are swapped.
    bytes += Record("04/01/19", {{"HAWKS", ""}, {"", "EAGLES"}, {"BEARS", "LIONS"}});   // record 5
    const ScheduleCheck c = CheckSchedule(bytes);
    EXPECT_EQ(Findings(c), (std::vector<std::string>{
                               "2:0 02/30/19 \"02/30/19\" is not a real date in mm/dd/yy",
                               "3:2 04/01/19 LIONS also plays BEARS on this date (record 3, game 1)",
                               "3:3 04/01/19 OWLS plays itself",
                               "5:0 04/01/19 the date already stands in record 3",
                               "5:1 04/01/19 HAWKS has no home team",
                               "5:2 04/01/19 home team EAGLES without a visiting team: the reader skips this game",
                               "5:3 note 04/01/19 BEARS and LIONS meet again on this date (record 3, game 1): a doubleheader",
                           }));
    // The seven findings split into six problems and the doubleheader note.
    EXPECT_EQ(c.problems, 6u);
    EXPECT_EQ(c.notes, 1u);
    // By record: 1 + 3 + 1 + 2 = 7. The bad date, the team playing itself and the game without a
    // home team still count.
    EXPECT_EQ(c.games, 7u);  // the game without a visitor is not one
}

TEST(ScheduleCheck, TeamBookedAgainstSeveralOpponentsIsReportedForEachClash) {
    const std::string bytes =
        Header() + Record("05/05/19", {{"A", "B"}, {"A", "C"}, {"D", "A"}, {"B", "A"}, {"C", "E"}});
    // Each clash names the team's first game of the date: game 3 points to game 1, although A also
    // plays in game 2. Game 4 brings A and B together again, so it gives just the note and no
    // clash with C or D.
    EXPECT_EQ(Findings(CheckSchedule(bytes)),
              (std::vector<std::string>{
                  "2:2 05/05/19 A also plays B on this date (record 2, game 1)",
                  "2:3 05/05/19 A also plays B on this date (record 2, game 1)",
                  "2:4 note 05/05/19 B and A meet again on this date (record 2, game 1): a doubleheader",
                  "2:5 05/05/19 C also plays A on this date (record 2, game 2)",
              }));
}

TEST(ScheduleCheck, ReportsWhatTheReaderSkips) {
    std::string bytes = Header() + Record("04/01/19", {{"LIONS", "BEARS"}});
    bytes += "junk\n";                                                       // record 3: cut by a line feed
    // 4 + 426 characters fill exactly one record of 430 bytes, so the next record starts where it
    // should.
    bytes += "XXXX" + std::string(426, '-');                                 // record 4: no "/" at byte 5
    // The zero byte is added as a char, since a "\0" literal would append nothing. 300 + 1 + 129
    // bytes make a full record: the zero byte cuts the text short, yet the next record still
    // starts 430 bytes on.
    bytes += Record("04/02/19", {{"BEARS", "LIONS"}}).substr(0, 300) + '\0' + std::string(129, ' ');  // 5
    // The cut falls behind the record's one game, so that game is still read and counted.
    bytes += Record("04/03/19", {{"CUBS", "REDS"}}).substr(0, 410);          // record 6: short, at the end
    const ScheduleCheck c = CheckSchedule(bytes);
    // Header and record 2 take 860 bytes, so record 3 starts at 861. The line feed ends it after 5
    // bytes, record 4 starts at 866, and record 5 at 866 + 430 = 1296.
    EXPECT_EQ(Findings(c), (std::vector<std::string>{
                               "3:0  only 4 bytes from byte 861, cut short by a line feed: the reader skips them",
                               "4:0  not a date record (no \"/\" at byte 5): the reader skips it",
                               "5:0  only 300 bytes from byte 1296, cut short by a zero byte: the reader skips them",
                               "6:0 04/03/19 only 410 of 430 bytes: the missing bytes are read as blanks",
                           }));
    // The games come from records 2 and 6; the three skipped records add none.
    EXPECT_EQ(c.games, 2u);
}

TEST(ScheduleCheck, ShortTailAndEmptyFile) {
    EXPECT_EQ(Findings(CheckSchedule(Header() + Record("04/01/19", {{"A", "B"}}) + "tail")),
              (std::vector<std::string>{"3:0  only 4 bytes from byte 861, at the end of the file: the reader skips them"}));
    EXPECT_EQ(Findings(CheckSchedule("")), (std::vector<std::string>{"0:0  no games"}));
    // A header alone gives one problem, just as the empty file does.
    EXPECT_EQ(CheckSchedule(Header()).problems, 1u);
    // Without a header the date records read the same, and nothing is amiss.
    EXPECT_TRUE(CheckSchedule(Record("04/01/19", {{"A", "B"}})).findings.empty());
}

TEST(ScheduleCheck, TeamsWithoutTeamDataFileAreReportedOnceWhereTheyFirstPlay) {
    const std::string bytes = Header() + Record("04/01/19", {{"LIONS", "BEARS"}, {"CUBS", "REDS"}}) +
                              Record("04/02/19", {{"REDS", "LIONS"}, {"BEARS", "TIGERS"}});
    // The roster is matched without regard to letter case, so "lions" covers LIONS. Team names
    // within the schedule, in contrast, are told apart by case.
    const std::vector<std::string> roster = {"lions", "BEARS", "reds"};
    EXPECT_EQ(Findings(CheckSchedule(bytes, &roster, "league")),
              (std::vector<std::string>{"2:2 04/01/19 CUBS has no team data file in league",
                                        "3:2 04/02/19 TIGERS has no team data file in league"}));
}

TEST(ScheduleCheck, ReadsScheduleWrittenByTheWriter) {
    // The check and the writer agree on what a sound file is.
    std::vector<ScheduleGame> rows;
    for (int d = 1; d <= 28; ++d) {
        char date[9];
        // Eight characters and the closing zero fill the array of 9 exactly. Days stop at 28, well
        // within June.
        std::snprintf(date, sizeof date, "06/%02d/21", d);
        for (int g = 0; g < 15; ++g) {
            // Game g pairs T(g) with T(29 - g), from T0 and T29 to T14 and T15, so the 15 games
            // use all 30 names once a date and no team clashes. The "Y" on odd games must not
            // change the count.
            rows.push_back({date, "T" + std::to_string(g), "T" + std::to_string(29 - g), g % 2 ? "Y" : "", ""});
        }
    }
    const ScheduleCheck c = CheckSchedule(BuildScheduleBytes(rows));
    EXPECT_TRUE(c.findings.empty());
    EXPECT_EQ(c.games, rows.size());
    EXPECT_EQ(c.teams.size(), 30u);
}

TEST(ScheduleCheck, TeamNamesNoSeriesLineCanCarryAreProblems) {
    // What the converter and the editors refuse to write is a problem of the check too, once,
    // where the name first plays.
    const std::string bytes = Header() + Record("04/01/19", {{"ST.LOUIS", "BEARS"}, {"CUBS", std::string("RE\x01S")}}) +
                              Record("04/02/19", {{"BEARS", "ST.LOUIS"}});
    const ScheduleCheck c = CheckSchedule(bytes);
    // ST.LOUIS plays again in record 3 but is reported just at its first game. The name with the
    // control character is not quoted in its message.
    EXPECT_EQ(Findings(c), (std::vector<std::string>{
                               "2:1 04/01/19 the team name \"ST.LOUIS\" holds a full stop, which a series line cannot carry",
                               "2:2 04/01/19 the team name holds a control character",
                           }));
    EXPECT_EQ(c.problems, 2u);
}

TEST(ScheduleCheck, OnePairMeetsTwiceOnADateAtMost) {
    // A second game is a doubleheader; every further one is a problem, up to a record full of them.
    const std::vector<std::pair<std::string, std::string>> fifteen(15, {"LIONS", "BEARS"});
    const ScheduleCheck c = CheckSchedule(Header() + Record("04/01/19", fifteen));
    // The first of the 15 games gives no finding, so entry i belongs to game i + 2: one note for
    // game 2 and problems for games 3 to 15.
    ASSERT_EQ(c.findings.size(), 14u);
    EXPECT_EQ(Findings(c)[0], "2:2 note 04/01/19 LIONS and BEARS meet again on this date (record 2, game 1): a doubleheader");
    EXPECT_EQ(Findings(c)[1],
              "2:3 04/01/19 LIONS and BEARS meet 3 times on this date (first at record 2, game 1): two games a day at most");
    EXPECT_EQ(Findings(c)[13],
              "2:15 04/01/19 LIONS and BEARS meet 15 times on this date (first at record 2, game 1): two games a day at most");
    EXPECT_EQ(c.notes, 1u);
    EXPECT_EQ(c.problems, 13u);
}

// The double-game mark in a flag field makes its game field two games of the pair, and both
// marks three: counted so for every team, and a third game on a date is one too many.
TEST(ScheduleCheck, DoubleGameMarksCountAsGamesOfThePair) {
    using test_support::GameField;
    // Both strings are six characters long, the width of a flag field here.
    const std::string two = "/n:2  ", none = test_support::Blanks(6);
    const std::string bytes =
        Header() + test_support::DateRecord("04/01/19", {GameField("LIONS", "BEARS", none, two), GameField("CUBS", "REDS")}) +
        test_support::DateRecord("04/02/19", {GameField("BEARS", "LIONS", two, two)}) +
        test_support::DateRecord("04/03/19", {GameField("CUBS", "REDS", "/vm:+ ", two), GameField("CUBS", "REDS")});
    const ScheduleCheck c = CheckSchedule(bytes);
    // A field with both marks gives a note and a problem at the same game number, because it holds
    // the second and third meeting at once.
    EXPECT_EQ(Findings(c), (std::vector<std::string>{
                               "2:1 note 04/01/19 LIONS and BEARS play a double game on this date: a doubleheader",
                               "3:1 note 04/02/19 BEARS and LIONS play a double game on this date: a doubleheader",
                               "3:1 04/02/19 BEARS and LIONS meet 3 times on this date (first at record 3, game 1): "
                               "two games a day at most",
                               "4:1 note 04/03/19 CUBS and REDS play a double game on this date: a doubleheader",
                               "4:2 04/03/19 CUBS and REDS meet 3 times on this date (first at record 4, game 1): "
                               "two games a day at most",
                           }));
    EXPECT_EQ(c.games, 2u + 1 + 3 + 2 + 1);
    ASSERT_EQ(c.teams.size(), 4u);  // BEARS, CUBS, LIONS, REDS
    // BEARS has two home games from the first date and three away from the second. CUBS has 1 + 2
    // + 1 = 4 away games.
    EXPECT_EQ(c.teams[0].games, 5u);
    EXPECT_EQ(c.teams[0].home, 2u);
    EXPECT_EQ(c.teams[1].away, 4u);
    EXPECT_EQ(c.teams[0].doubleheaderDates, 2u);
}

TEST(ScheduleCheck, SummaryCountsInTheSingularForOne) {
    EXPECT_EQ(SeasonSummary(1, 1, 2, 1, 1), "1 game on 1 date, 2 teams: 1 problem, 1 note");
    EXPECT_EQ(SeasonSummary(0, 0, 0, 0, 0), "no games on no dates, no teams: no problems, no notes");
    EXPECT_EQ(SeasonSummary(2430, 185, 30, 2, 3), "2430 games on 185 dates, 30 teams: 2 problems, 3 notes");
    // The totals row carries one label wherever the figures are shown.
    const std::string csv = FigureTablesCsv(CheckSchedule(Header() + Record("04/01/19", {{"LIONS", "BEARS"}})).teams);
    // One game counts once for each of its teams, so the total is 2 games, 1 home and 1 away. The
    // leading line break makes sure the label starts a row.
    EXPECT_NE(csv.find("\r\nTotal,2,1,1,04/01/19,04/01/19,"), std::string::npos) << csv;
}
