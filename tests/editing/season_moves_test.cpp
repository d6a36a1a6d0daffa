/*
 * Checks moving, swapping and shifting games within a season's schedule. A season is written as
 * short text, turned into rows by Rows and indexed; series are then looked up in the index by team
 * and day and handed to the change under test. A change comes back as either a refusal text or
 * splices, which the table test runs through an EditList and reads back with Notation. An index
 * describes the rows it was built from, so it has to be built after the last edit to them.
 */
#include "editing/season_moves.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "editing/edit_list.h"
#include "formats/calendar_date.h"
#include "support/game_rows.h"

using namespace slatewick;
using test_support::DateText;
using test_support::Rows;

namespace {

// Writes rows in the notation of the cases, so a result can be compared with the table. Only dates
// of April 2019 shrink to a day number: 04/05/19 gives 5, while 03/30/19 stays whole. The flags
// are left out, so a test of vm or hm must look at the rows themselves.
std::string Notation(const std::vector<ScheduleGame>& rows) {
    std::string out;
    for (const ScheduleGame& row : rows) {
        if (!out.empty()) out += ' ';
        const std::string date = row.date.str();
        const bool april19 = date.substr(0, 3) == "04/" && date.substr(5) == "/19";
        out += (date == "  /  /  " ? "_" : april19 ? std::to_string(std::stoi(date.substr(3, 2))) : date) + ":" + row.visitor.str() + "@" +
               row.home.str();
    }
    return out;
}

int32_t Day(const std::string& day) { return *CalendarDay(DateText(day)); }

// Finds the series a team plays on a day. A miss fails the test without stopping it: the caller
// gets an empty series rather than a read from an empty optional.
SeasonSeries Series(const SeasonIndex& index, const std::string& team, const std::string& day) {
    const auto series = SeriesAt(index, static_cast<size_t>(index.TeamOf(team)), Day(day));
    EXPECT_TRUE(series.has_value()) << team << " on " << day;
    return series.value_or(SeasonSeries{});
}

// Every date's games stand in one run, as the file will hold them, and real dates ascend.
void ExpectWrittenOrder(const std::vector<ScheduleGame>& rows) {
    std::set<std::string> seen;
    int32_t lastDay = INT32_MIN;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only the first row of a run gets past here, so a date met again after another date fails
        // the insert below.
        if (i > 0 && rows[i].date == rows[i - 1].date) continue;
        EXPECT_TRUE(seen.insert(rows[i].date.str()).second) << rows[i].date << " stands in two runs";
        // Blank or impossible dates have no day number: they too must form a single run, but may
        // stand anywhere among the real dates.
        if (const auto day = CalendarDay(rows[i].date)) {
            EXPECT_GT(*day, lastDay) << rows[i].date << " comes after a later date";
            lastDay = *day;
        }
    }
}

// The fixture: two three-game series on the first three days, two two-game series after a day
// off, and a last series at the season's end.
const char* const kSeason = "1:A@B 1:C@D 2:A@B 2:C@D 3:A@B 3:C@D 5:B@C 5:D@A 6:B@C 6:D@A 8:E@F 9:E@F";

using ChangeOf = std::function<SeasonChange(const std::vector<ScheduleGame>&, const SeasonIndex&)>;

// One row of the table test. Exactly one of after and refusal is set, and a null refusal marks a
// change that must succeed. The season is a borrowed pointer, so text built at run time has to
// outlive the table.
struct Case {
    const char* name;
    const char* season;
    ChangeOf change;
    const char* after;    // the rows after the change, when it is made
    const char* refusal;  // the reason, when it is refused
};

// Names each series by a team and any day it plays in it. The series are looked up only when the
// function runs, because the index for the season does not exist before the loop builds it.
ChangeOf Move(std::vector<std::pair<std::string, std::string>> picks, int days) {
    return [=](const std::vector<ScheduleGame>& rows, const SeasonIndex& index) {
        std::vector<SeasonSeries> series;
        for (const auto& [team, day] : picks) series.push_back(Series(index, team, day));
        return MoveSeries(rows, index, series, days);
    };
}

ChangeOf Swap(std::string teamA, std::string dayA, std::string teamB, std::string dayB) {
    return [=](const std::vector<ScheduleGame>& rows, const SeasonIndex& index) {
        return SwapSeries(rows, index, Series(index, teamA, dayA), Series(index, teamB, dayB));
    };
}

// The request holds, in order, the first day to shift, a target date, a number of days and whether
// weekdays are kept. With a target the distance comes from the dates: 1 to 12 April is 11 days,
// which keeping weekdays rounds to 14.
ChangeOf Shift(ShiftRequest request) {
    return [=](const std::vector<ScheduleGame>& rows, const SeasonIndex& index) { return ShiftGames(rows, index, request); };
}

// Fills 1 April with 15 different pairings, the most a date's record holds. Moving X@Y a day
// earlier then makes 16 games without any team playing twice, so the slot limit is the rule that
// refuses it.
std::string Overfull() {
    std::string day1;
    for (int i = 0; i < 15; ++i) day1 += "1:V" + std::to_string(i) + "@H" + std::to_string(i) + " ";
    return day1 + "2:X@Y 3:X@Y";
}

}  // namespace

TEST(SeasonMoves, SeriesIsTheRunOfOnePairingAtOnePark) {
    // A day off inside a series does not end it; a doubleheader is part of it; the next game at
    // the other park starts another.
    const auto rows = Rows("1:A@B 2:A@B 2:A@B 4:A@B 5:B@A 6:C@A 7:A@C");
    const SeasonIndex index(rows);
    // Day 4 lies beyond the day off, yet the run starts at row 0, and both games of the
    // doubleheader count: four rows on three dates.
    const SeasonSeries fromA = Series(index, "A", "4");
    EXPECT_EQ(fromA.rows, (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(fromA, Series(index, "B", "2"));  // the same run seen from the other team
    EXPECT_EQ(SeriesText(index, fromA), "A at B, 04/01/19 to 04/04/19");
    EXPECT_EQ(Series(index, "A", "5").rows, (std::vector<uint32_t>{4}));
    EXPECT_FALSE(SeriesAt(index, static_cast<size_t>(index.TeamOf("A")), Day("3")).has_value());
    EXPECT_EQ(TeamSeries(index, static_cast<size_t>(index.TeamOf("A"))).size(), 4u);
}

// Each change on a small season: made with the rows in the order the file is written in, undone
// to the exact rows before and redone to the exact rows after; or refused with its reason and
// nothing changed.
TEST(SeasonMoves, MovesSwapsAndShifts) {
    // Kept in a local because two cases hold its c_str pointer until the loop ends.
    const std::string overfull = Overfull();
    // Moved games land behind those already on their new date, as in 2:C@D 2:A@B. Clashes are
    // counted per team and date: shifting 5 April onto 3 April doubles A, B, C and D, which reads
    // as A and 3 more. MoveSeries refuses to leave the season's first and last dates, while
    // ShiftGames may pass them, as the case reaching 03/30/19 shows, and is held by the two-digit
    // years instead. A swap hands over dates game by game, so A@B can receive 3 April twice.
    const std::vector<Case> cases = {
        {"a series a day later joins the runs of its new dates", kSeason, Move({{"A", "2"}}, 1),
         "1:C@D 2:C@D 2:A@B 3:C@D 3:A@B 4:A@B 5:B@C 5:D@A 6:B@C 6:D@A 8:E@F 9:E@F", nullptr},
        {"two series move together onto a day that had no games", kSeason, Move({{"B", "5"}, {"A", "6"}}, 1),
         "1:A@B 1:C@D 2:A@B 2:C@D 3:A@B 3:C@D 6:B@C 6:D@A 7:B@C 7:D@A 8:E@F 9:E@F", nullptr},
        {"a doubleheader moves whole", "1:A@B 1:A@B 2:A@B 3:C@D 5:C@D", Move({{"A", "1"}}, 1),
         "2:A@B 2:A@B 3:C@D 3:A@B 5:C@D", nullptr},
        {"a team twice on a date", kSeason, Move({{"A", "1"}}, 2), nullptr,
         "A would play twice on 04/05/19 (and 1 more clash)."},
        {"before the season's first date", kSeason, Move({{"B", "3"}}, -1), nullptr,
         "A at B on 04/01/19 would move to 03/31/19, before the season's first date 04/01/19."},
        {"after the season's last date", kSeason, Move({{"F", "8"}}, 1), nullptr,
         "E at F on 04/09/19 would move to 04/10/19, after the season's last date 04/09/19."},
        {"more games on a date than its record holds", overfull.c_str(), Move({{"X", "2"}}, -1), nullptr,
         "04/01/19 would fill 16 game slots, more than the 15 a date's record holds."},

        {"a swap of equal series", kSeason, Swap("C", "5", "E", "9"),
         "1:A@B 1:C@D 2:A@B 2:C@D 3:A@B 3:C@D 5:D@A 5:E@F 6:D@A 6:E@F 8:B@C 9:B@C", nullptr},
        {"a swap of unequal series", kSeason, Swap("A", "1", "B", "5"), nullptr,
         "Only series of equal length swap: A at B, 04/01/19 to 04/03/19 has 3 games, B at C, 04/05/19 to 04/06/19 2 games."},
        {"a swap of a series with itself", kSeason, Swap("A", "1", "B", "3"), nullptr,
         "Two different series are needed for a swap."},
        {"a swap on the same dates", kSeason, Swap("B", "5", "D", "6"), nullptr,
         "The two series are on the same dates; a swap would change nothing."},
        {"a swap that brings two games of a team from two dates onto one", "1:A@B 2:A@B 3:C@A 3:C@A 5:D@E",
         Swap("A", "1", "A", "3"), nullptr, "A would play twice on 04/03/19 (and 1 more clash)."},

        {"the whole season a week later keeps its order", kSeason, Shift({std::nullopt, std::nullopt, 7, false}),
         "8:A@B 8:C@D 9:A@B 9:C@D 10:A@B 10:C@D 12:B@C 12:D@A 13:B@C 13:D@A 15:E@F 16:E@F", nullptr},
        {"ten days keeping weekdays is a week", "1:A@B 2:A@B", Shift({std::nullopt, std::nullopt, 10, true}),
         "8:A@B 9:A@B", nullptr},
        {"to a date, keeping weekdays", "1:A@B 2:A@B", Shift({std::nullopt, Day("12"), 0, true}), "15:A@B 16:A@B",
         nullptr},
        {"a part of the season closes a gap", kSeason, Shift({Day("5"), std::nullopt, -1, false}),
         "1:A@B 1:C@D 2:A@B 2:C@D 3:A@B 3:C@D 4:B@C 4:D@A 5:B@C 5:D@A 7:E@F 8:E@F", nullptr},
        {"a part of the season onto games that stay", kSeason, Shift({Day("5"), std::nullopt, -2, false}), nullptr,
         "A would play twice on 04/03/19 (and 3 more clashes)."},
        {"a part onto a date that fills its record", overfull.c_str(), Shift({Day("2"), std::nullopt, -1, false}),
         nullptr, "04/01/19 would fill 16 game slots, more than the 15 a date's record holds."},
        {"games on no real date stay where they are", "_:A@B 1:A@B 13/01/19:C@D 2:C@D",
         Shift({std::nullopt, std::nullopt, 1, false}), "_:A@B 2:A@B 13/01/19:C@D 3:C@D", nullptr},
        {"a part of the season to a week earlier, before the first games", kSeason,
         Shift({Day("6"), Day("1"), 0, true}),
         "03/30/19:B@C 03/30/19:D@A 1:A@B 1:C@D 1:E@F 2:A@B 2:C@D 2:E@F 3:A@B 3:C@D 5:B@C 5:D@A", nullptr},
        {"over New Year's Day", "12/30/19:A@B 12/31/19:A@B 01/01/20:A@B",
         Shift({std::nullopt, std::nullopt, 2, false}), "01/01/20:A@B 01/02/20:A@B 01/03/20:A@B", nullptr},
        {"past the last date a two-digit year holds", "12/24/68:A@B 12/28/68:A@B",
         Shift({std::nullopt, std::nullopt, 7, false}), nullptr,
         "A at B on 12/28/68 would move past 12/31/68, the last date a two-digit year can hold (2068)."},
        {"before the first date a two-digit year holds", "01/02/69:A@B 01/05/69:C@D 01/09/69:A@B",
         Shift({std::nullopt, std::nullopt, -5, false}), nullptr,
         "A at B on 01/02/69 would move before 01/01/69, the first date a two-digit year can hold (1969), and so "
         "would 1 more game."},
        {"a first date after every game", kSeason, Shift({Day("20"), std::nullopt, 1, false}), nullptr,
         "No game is on or after 04/20/19."},
        {"weekdays kept rounds three days to none", kSeason, Shift({std::nullopt, std::nullopt, 3, true}), nullptr,
         "3 days rounded to whole weeks is no shift at all, so nothing would change."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScheduleGame> before = Rows(c.season);
        EditList<ScheduleGame> list;
        list.Reset(before);
        const SeasonIndex index(list.Rows());
        SeasonChange change = c.change(list.Rows(), index);
        // A refused change must carry no splices, so there is nothing to apply and the list stays
        // as it was.
        if (c.refusal) {
            EXPECT_EQ(change.refusal, c.refusal);
            EXPECT_TRUE(change.splices.empty());
            continue;
        }
        ASSERT_EQ(change.refusal, "");
        ASSERT_TRUE(list.Do({std::move(change.splices)}));
        EXPECT_EQ(Notation(list.Rows()), c.after);
        ExpectWrittenOrder(list.Rows());
        // Has to be a copy taken before Undo, as the list's rows change under it and Redo is
        // compared with this state.
        const std::vector<ScheduleGame> after = list.Rows();
        ASSERT_TRUE(list.Undo().done);
        EXPECT_EQ(list.Rows(), before);
        ASSERT_TRUE(list.Redo().done);
        EXPECT_EQ(list.Rows(), after);
    }
}

// Only the changed rows are in the splice: a week's move of one series in a long season leaves
// the rows before and after it alone, and the flags of the moved games go with them.
TEST(SeasonMoves, ChangeKeepsFlagsAndTouchesOnlyTheRowsBetween) {
    std::vector<ScheduleGame> rows = Rows(kSeason);
    rows[6].vm = "Y";  // 5:B@C
    rows[8].hm = "Y";  // 6:B@C
    const SeasonIndex index(rows);
    const SeasonChange change = MoveSeries(rows, index, {Series(index, "B", "5")}, 3);
    ASSERT_EQ(change.refusal, "");
    EXPECT_EQ(change.games, 2u);
    ASSERT_EQ(change.splices.size(), 1u);
    // Rows 0 to 5, the games of 1 to 3 April, stay out of the splice. It starts at the first moved
    // game and runs to row 11, because B@C goes from 5 and 6 April to 8 and 9 April and lands
    // behind E@F on both.
    EXPECT_EQ(change.splices[0].start, 6u);
    EXPECT_EQ(change.splices[0].count, 6u);
    EXPECT_EQ(Notation(change.splices[0].rows), "5:D@A 6:D@A 8:E@F 8:B@C 9:E@F 9:B@C");
    EXPECT_EQ(change.splices[0].rows[3].vm, "Y");
    EXPECT_EQ(change.splices[0].rows[5].hm, "Y");
}

TEST(SeasonMoves, ShiftReportsItsDaysAndGames) {
    const auto rows = Rows(kSeason);
    const SeasonIndex index(rows);
    // From 6 to 1 April is -5 days, rounded to -7. The four games are the two on 6 April and one
    // each on 8 and 9 April.
    const SeasonChange earlier = ShiftGames(rows, index, {Day("6"), Day("1"), 0, true});
    EXPECT_EQ(earlier.days, -7);
    EXPECT_EQ(earlier.games, 4u);
    const SeasonChange later = ShiftGames(rows, index, {Day("8"), Day("20"), 0, false});
    EXPECT_EQ(later.refusal, "");
    EXPECT_EQ(later.days, 12);
    EXPECT_EQ(later.games, 2u);
    // Rounds to the nearest week, alike in both directions: -4 is closer to -7 than to 0, -3 is
    // closer to 0, and 11 is closer to 14 than to 7.
    EXPECT_EQ(RoundToWeeks(-4), -7);
    EXPECT_EQ(RoundToWeeks(-3), 0);
    EXPECT_EQ(RoundToWeeks(11), 14);
    // The longest shift spans the dates a two-digit year holds, first to last.
    const DayBounds years = TwoDigitYearBounds();
    EXPECT_EQ(kLongestShift, years.last - years.first);
}
