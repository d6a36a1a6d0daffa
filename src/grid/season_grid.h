// The season as a grid of teams and dates, free of widgets: what each cell shows, which cells a
// selection of series covers, where a selection may move, and the figures a change touches.
// The windows draw it; the changes themselves are the editing core's season moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editing/season_moves.h"
#include "formats/parks.h"
#include "formats/schedule_file.h"

namespace slatewick {

// One team's games of one day.
struct GridCell {
    std::string text;  // "BEARS" at home, "@BEARS" away; two games "BEARS BEARS", a double game
                       // "BEARS x2", "" for none
    bool home = false;  // some game of the day at home
    bool away = false;  // some game of the day away
    size_t games = 0;  // a double game counts two
    uint32_t firstRow = 0;  // the row of its first game in the list
};

class SeasonGrid {
public:
    SeasonGrid() = default;
    explicit SeasonGrid(const std::vector<ScheduleGame>& rows);

    const SeasonIndex& Index() const { return index_; }
    size_t TeamCount() const { return index_.TeamCount(); }
    // One column for every date from the first to the last of the list.
    size_t DayCount() const { return index_.FirstDay() ? static_cast<size_t>(*index_.LastDay() - *index_.FirstDay()) + 1 : 0; }
    int32_t DayOfColumn(size_t column) const { return *index_.FirstDay() + static_cast<int32_t>(column); }
    // None outside the list's dates.
    std::optional<size_t> ColumnOfDay(int32_t day) const;

    GridCell Cell(size_t team, size_t column) const;
    // The rows of a team's games on the day of the column.
    std::vector<uint32_t> CellRows(size_t team, size_t column) const;
    // The games a row stands for: two or three for a double game.
    size_t GamesOfRow(uint32_t row) const { return row < games_.size() ? games_[row] : 1; }
    bool Weekend(size_t column) const;
    // A date between the first and the last on which no team plays.
    bool LeagueOffDay(size_t column) const { return index_.GamesOnDay(DayOfColumn(column)) == 0; }
    // "04/06" over "Sat": the header of a column; the full date is DateText.
    std::string ColumnTitle(size_t column) const;

private:
    SeasonIndex index_;
    std::vector<uint8_t> games_;  // of each row
};

// The cells (team, column) that look different in a grid built after a change of the list than
// in the one before: a game come, gone or changed, or a game's problem mark set or cleared. Both
// grids have the same teams and dates; problemOfRow is for each row its first problem, -1 none.
std::vector<std::pair<size_t, size_t>> ChangedCells(const SeasonGrid& was, const std::vector<int32_t>& wasProblems,
                                                    const SeasonGrid& is, const std::vector<int32_t>& isProblems);

// The cells (team, column) of the rows whose problem mark differs between two markings of the
// same list.
std::vector<std::pair<size_t, size_t>> CellsOfMarkChanges(const SeasonGrid& grid, const std::vector<int32_t>& was,
                                                          const std::vector<int32_t>& is);

// The games of the series, a double game counting two: "3 games".
size_t GamesOf(const SeasonGrid& grid, const SeasonSeries& series);

// The series the user picked: one, two (for a swap or a move together) or a team's whole season.
// Each is kept by its teams' names and first date, so that it is found again in the list after
// any change, the grid's own or one made elsewhere.
class GridSelection {
public:
    struct Anchor {
        std::string visitor, home;
        int32_t first = 0;
    };

    bool Empty() const { return series_.empty(); }
    size_t Size() const { return series_.size(); }
    const std::vector<SeasonSeries>& Series() const { return series_; }

    // A click on a team's cell: that series alone, or added to what is selected (a click with
    // add on a selected series takes it away). False when the cell has no game.
    bool Click(const SeasonIndex& index, size_t team, int32_t day, bool add);
    // The team's every series.
    void SelectTeam(const SeasonIndex& index, size_t team);
    void Clear();

    // Whether the team's cell of the day is in a selected series.
    bool Covers(size_t team, int32_t day) const;
    // Every cell the selection covers, as team << 32 | day, sorted.
    const std::vector<uint64_t>& Cells() const { return cells_; }

    // Before a change of the list: the selected series are about to move these days, or the
    // two selected series to trade dates. Follow then finds them where they went.
    void Moving(int days);
    void Swapping();
    // After any change of the list: the same series found again in the new list; one not found
    // any more drops out.
    void Follow(const SeasonIndex& index);

private:
    void Rebuild(const SeasonIndex& index);
    std::vector<Anchor> anchors_;
    std::vector<SeasonSeries> series_;
    std::vector<uint64_t> cells_;  // team << 32 | day, sorted
};

// The days the series may move by with every rule kept (0 left out), from the earliest to the
// latest a move within the season's dates allows.
std::vector<int> AllowedMoves(const SeasonIndex& index, const std::vector<ScheduleGame>& rows,
                              const std::vector<SeasonSeries>& series);

// The teams of the series, each once, by name.
std::vector<std::string> TeamsOf(const SeasonIndex& index, const std::vector<SeasonSeries>& series);

// The figures of these teams that a change touched, before and after it: longest home stand and
// road trip in games, most days in a row with a game, and travel in km when parks are given
// (a team whose parks are not all known has none): "BEARS: road trip 6 to 9, days in a row 12 to
// 15; LIONS: no figure changed".
std::string ChangedFigures(const std::vector<ScheduleGame>& before, const std::vector<ScheduleGame>& after,
                           const std::vector<std::string>& teams, const ParksTable* parks);

// "one day later", "2 days earlier", "one week later", "3 weeks earlier".
std::string MoveText(int days);

}  // namespace slatewick
