#include "grid/season_grid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editing/row_splice.h"
#include "formats/calendar_date.h"

using namespace slatewick;

namespace {

int32_t Day(const char* date) { return *CalendarDay(date); }

// LIONS at BEARS Mon 04/01 to Wed 04/03, a day off of the league on 04/04, CUBS at LIONS
// 04/05 and 04/06 with a doubleheader on the 6th.
const std::vector<ScheduleGame> kSeason = {
    {"04/01/19", "LIONS", "BEARS", "", ""}, {"04/02/19", "LIONS", "BEARS", "", ""},
    {"04/03/19", "LIONS", "BEARS", "", ""}, {"04/05/19", "CUBS", "LIONS", "", ""},
    {"04/06/19", "CUBS", "LIONS", "", ""},  {"04/06/19", "CUBS", "LIONS", "", ""},
};

std::vector<ScheduleGame> Applied(std::vector<ScheduleGame> rows, const SeasonChange& change) {
    for (const RowSplice<ScheduleGame>& s : change.splices) ApplySplice(&rows, s);
    return rows;
}

}  // namespace

TEST(SeasonGrid, CellsShowTheOpponentAtHomeOrAwayAndTintTheCalendar) {
    const SeasonGrid grid(kSeason);
    ASSERT_EQ(grid.TeamCount(), 3u);  // BEARS, CUBS, LIONS
    ASSERT_EQ(grid.DayCount(), 6u);   // 04/01 to 04/06
    const size_t bears = 0, cubs = 1, lions = 2;
    EXPECT_EQ(grid.Cell(bears, 0).text, "LIONS");
    EXPECT_TRUE(grid.Cell(bears, 0).home);
    EXPECT_EQ(grid.Cell(lions, 0).text, "@BEARS");
    EXPECT_TRUE(grid.Cell(lions, 0).away);
    EXPECT_EQ(grid.Cell(lions, 5).text, "CUBS CUBS");
    EXPECT_EQ(grid.Cell(lions, 5).games, 2u);
    EXPECT_EQ(grid.Cell(cubs, 0).games, 0u);
    EXPECT_EQ(grid.CellRows(cubs, 5), (std::vector<uint32_t>{4, 5}));
    EXPECT_TRUE(grid.LeagueOffDay(3));
    EXPECT_FALSE(grid.LeagueOffDay(2));
    EXPECT_FALSE(grid.Weekend(4));  // Friday
    EXPECT_TRUE(grid.Weekend(5));   // Saturday
    EXPECT_EQ(grid.ColumnTitle(5), "04/06\nSat");
    EXPECT_EQ(grid.ColumnOfDay(Day("04/03/19")), std::optional<size_t>(2));
    EXPECT_EQ(grid.ColumnOfDay(Day("04/07/19")), std::nullopt);
    EXPECT_EQ(SeasonGrid(std::vector<ScheduleGame>{}).DayCount(), 0u);
}

TEST(GridSelection, PicksWholeSeriesInBothRowsAndFollowsThemThroughChanges) {
    SeasonGrid grid(kSeason);
    GridSelection selection;
    EXPECT_FALSE(selection.Click(grid.Index(), 1, Day("04/01/19"), false));  // CUBS are off
    ASSERT_TRUE(selection.Click(grid.Index(), 2, Day("04/02/19"), false));
    for (const char* d : {"04/01/19", "04/02/19", "04/03/19"}) {
        EXPECT_TRUE(selection.Covers(0, Day(d)) && selection.Covers(2, Day(d))) << d;
    }
    EXPECT_FALSE(selection.Covers(2, Day("04/05/19")));
    ASSERT_TRUE(selection.Click(grid.Index(), 1, Day("04/06/19"), true));  // a second, with Shift
    EXPECT_EQ(selection.Size(), 2u);
    ASSERT_TRUE(selection.Click(grid.Index(), 1, Day("04/05/19"), true));  // again: taken away
    EXPECT_EQ(selection.Size(), 1u);

    // Moved a day later, the series is found where it went, and again where it was after an undo.
    const SeasonChange later = MoveSeries(kSeason, grid.Index(), selection.Series(), 1);
    ASSERT_FALSE(later.Refused()) << later.refusal;
    selection.Moving(1);
    grid = SeasonGrid(Applied(kSeason, later));
    selection.Follow(grid.Index());
    ASSERT_EQ(selection.Size(), 1u);
    EXPECT_EQ(selection.Series()[0].days.front(), Day("04/02/19"));
    grid = SeasonGrid(kSeason);
    selection.Follow(grid.Index());
    ASSERT_EQ(selection.Size(), 1u);
    EXPECT_EQ(selection.Series()[0].days.front(), Day("04/01/19"));
    // A series taken out of the list drops out of the selection.
    grid = SeasonGrid(std::vector<ScheduleGame>(kSeason.begin() + 3, kSeason.end()));
    selection.Follow(grid.Index());
    EXPECT_TRUE(selection.Empty());

    grid = SeasonGrid(kSeason);
    selection.SelectTeam(grid.Index(), 2);
    EXPECT_EQ(selection.Size(), 2u);  // LIONS: the trip to BEARS, the stand against CUBS
}

TEST(GridMoves, AllowedMovesAreThoseTheRulesLet) {
    const SeasonGrid grid(kSeason);
    GridSelection selection;
    selection.Click(grid.Index(), 0, Day("04/01/19"), false);
    // One day later onto the league's day off; not two or three, where LIONS play CUBS.
    EXPECT_EQ(AllowedMoves(grid.Index(), kSeason, selection.Series()), (std::vector<int>{1}));
    selection.Click(grid.Index(), 1, Day("04/05/19"), false);
    // CUBS at LIONS (04/05, 04/06 twice) may go one day back with its doubleheader, not further
    // (LIONS are at BEARS to the 3rd).
    EXPECT_EQ(AllowedMoves(grid.Index(), kSeason, selection.Series()), (std::vector<int>{-1}));
    EXPECT_EQ(TeamsOf(grid.Index(), selection.Series()), (std::vector<std::string>{"CUBS", "LIONS"}));
}

TEST(GridMoves, ChangedFiguresSayWhatAMoveDidToEachTeam) {
    const std::vector<ScheduleGame> after = {
        {"04/01/19", "LIONS", "BEARS", "", ""}, {"04/02/19", "LIONS", "BEARS", "", ""},
        {"04/03/19", "LIONS", "BEARS", "", ""}, {"04/04/19", "CUBS", "LIONS", "", ""},
        {"04/05/19", "CUBS", "LIONS", "", ""},  {"04/05/19", "CUBS", "LIONS", "", ""},
    };
    EXPECT_EQ(ChangedFigures(kSeason, after, {"CUBS", "LIONS"}, nullptr),
              "CUBS: no figure changed; LIONS: days in a row 3 to 5");
    ParksTable parks;
    parks.parks = {{"BEARS", 41.95, -87.66}, {"CUBS", 41.88, -87.63}, {"LIONS", 42.35, -83.05}};
    const std::vector<ScheduleGame> home = {
        {"04/01/19", "LIONS", "BEARS", "", ""}, {"04/02/19", "BEARS", "LIONS", "", ""}};
    const std::vector<ScheduleGame> away = {
        {"04/01/19", "LIONS", "BEARS", "", ""}, {"04/02/19", "LIONS", "CUBS", "", ""}};
    const std::string text = ChangedFigures(home, away, {"LIONS"}, &parks);
    // There and back (2 x 382.6 km), or on to the other park first (382.6 + 7.8 + 381.7 km).
    EXPECT_EQ(text, "LIONS: home stand 1 to 0, road trip 1 to 2, travel 765 to 772 km");
    EXPECT_EQ(MoveText(1), "one day later");
    EXPECT_EQ(MoveText(-7), "one week earlier");
    EXPECT_EQ(MoveText(-3), "3 days earlier");
    EXPECT_EQ(MoveText(14), "2 weeks later");
}

TEST(SeasonGrid, ChangedCellsAreThoseThatLookDifferentAfterAChange) {
    const SeasonGrid was(kSeason);
    const size_t bears = 0, cubs = 1, lions = 2;
    using Cells = std::vector<std::pair<size_t, size_t>>;
    const auto sorted = [](Cells cells) {
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    EXPECT_TRUE(ChangedCells(was, {}, SeasonGrid(kSeason), {}).empty());

    // The 04/02 game turned round: that date's cells of both teams, nothing else.
    std::vector<ScheduleGame> turned = kSeason;
    std::swap(turned[1].visitor, turned[1].home);
    EXPECT_EQ(sorted(ChangedCells(was, {}, SeasonGrid(turned), {})), (Cells{{bears, 1}, {lions, 1}}));

    // One game of the doubleheader on 04/06 moved to 04/04 (the same dates from first to last).
    std::vector<ScheduleGame> moved = kSeason;
    moved[4].date = "04/04/19";
    std::sort(moved.begin(), moved.end(), [](const ScheduleGame& a, const ScheduleGame& b) { return a.date < b.date; });
    EXPECT_EQ(sorted(ChangedCells(was, {}, SeasonGrid(moved), {})),
              (Cells{{cubs, 3}, {cubs, 5}, {lions, 3}, {lions, 5}}));

    // A problem mark set on row 2 (LIONS at BEARS 04/03): its cells, found from the old grid
    // and the new marks alike.
    const std::vector<int32_t> none(kSeason.size(), -1);
    std::vector<int32_t> marked = none;
    marked[2] = 0;
    EXPECT_EQ(sorted(ChangedCells(was, none, SeasonGrid(kSeason), marked)), (Cells{{bears, 2}, {lions, 2}}));
    EXPECT_EQ(sorted(CellsOfMarkChanges(was, none, marked)), (Cells{{bears, 2}, {lions, 2}}));
    EXPECT_TRUE(CellsOfMarkChanges(was, marked, marked).empty());
}

TEST(SeasonGrid, ADoubleGameShowsAsTwoAndKeepsItsMarkThroughEveryChange) {
    // CUBS at LIONS: 04/05, then a double game on 04/06 (one row, its home flag field marked);
    // LIONS at BEARS 04/01 and 04/02.
    const std::vector<ScheduleGame> rows = {
        {"04/01/19", "LIONS", "BEARS", "", ""}, {"04/02/19", "LIONS", "BEARS", "", ""},
        {"04/05/19", "CUBS", "LIONS", "", ""},  {"04/06/19", "CUBS", "LIONS", "", "2"},
    };
    const SeasonGrid grid(rows);
    const size_t bears = 0, cubs = 1, lions = 2;
    EXPECT_EQ(grid.Cell(lions, 5).text, "CUBS x2");
    EXPECT_EQ(grid.Cell(cubs, 5).text, "@LIONS x2");
    EXPECT_EQ(grid.Cell(lions, 5).games, 2u);
    const std::optional<SeasonSeries> series = SeriesAt(grid.Index(), cubs, Day("04/05/19"));
    ASSERT_TRUE(series);
    EXPECT_EQ(GamesOf(grid, *series), 3u);

    // The mark alone changed: the cells of that date look different.
    std::vector<ScheduleGame> single = rows;
    single[3].hm = GameMark();
    EXPECT_EQ(ChangedCells(grid, {}, SeasonGrid(single), {}),
              (std::vector<std::pair<size_t, size_t>>{{cubs, 5}, {lions, 5}}));

    // One row on its date: no team twice there, so it moves, swaps and shifts as one game field,
    // its mark with it.
    const auto marked = [](const std::vector<ScheduleGame>& list) {
        std::vector<std::string> dates;
        for (const ScheduleGame& g : list) {
            if (g.hm == GameMark::Of('2')) dates.push_back(g.date.str());
        }
        return dates;
    };
    const SeasonChange moved = MoveSeries(rows, grid.Index(), {*series}, -2);
    ASSERT_FALSE(moved.Refused()) << moved.refusal;
    EXPECT_EQ(moved.games, 3u);
    EXPECT_EQ(marked(Applied(rows, moved)), (std::vector<std::string>{"04/04/19"}));

    const std::optional<SeasonSeries> trip = SeriesAt(grid.Index(), bears, Day("04/01/19"));
    const SeasonChange swapped = SwapSeries(rows, grid.Index(), *series, *trip);
    ASSERT_FALSE(swapped.Refused()) << swapped.refusal;
    EXPECT_EQ(marked(Applied(rows, swapped)), (std::vector<std::string>{"04/02/19"}));

    ShiftRequest week;
    week.by = 7;
    const SeasonChange shifted = ShiftGames(rows, grid.Index(), week);
    ASSERT_FALSE(shifted.Refused()) << shifted.refusal;
    EXPECT_EQ(marked(Applied(rows, shifted)), (std::vector<std::string>{"04/13/19"}));

    // Series of equal dates but not of equal games are told apart by both counts.
    const std::vector<ScheduleGame> three = {
        {"04/01/19", "LIONS", "BEARS", "", ""}, {"04/02/19", "LIONS", "BEARS", "", ""},
        {"04/03/19", "LIONS", "BEARS", "", ""}, {"04/05/19", "CUBS", "LIONS", "", ""},
        {"04/06/19", "CUBS", "LIONS", "", "2"},
    };
    const SeasonGrid other(three);
    const SeasonChange uneven = SwapSeries(three, other.Index(), *SeriesAt(other.Index(), bears, Day("04/01/19")),
                                           *SeriesAt(other.Index(), cubs, Day("04/05/19")));
    EXPECT_EQ(uneven.refusal, "Only series of equal length swap: LIONS at BEARS, 04/01/19 to 04/03/19 has 3 games, CUBS "
                              "at LIONS, 04/05/19 to 04/06/19 3 games on 2 dates.");
}
