// Season-sized changes of a game list: the series a game belongs to, moving series some days,
// swapping two series, and shifting every game from a date. Each gives the splices of one
// command of the editing core, or the reason it is refused and nothing else. A moved game joins
// the run of its new date (or a new run where its date belongs), so the list stays in the order
// the file is written in: one record for each date, dates in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editing/row_splice.h"
#include "formats/schedule_file.h"

namespace slatewick {

// The teams, days and each team's games of a list, for finding series and weighing a move
// without a pass over the whole list. Built afresh after every change of the list.
class SeasonIndex {
public:
    static constexpr int32_t kNoDay = INT32_MIN;
    static constexpr uint32_t kNoTeam = UINT32_MAX;

    // One game of a team on a real day.
    struct Game {
        int32_t day = 0;
        uint32_t row = 0;
        uint32_t opponent = 0;
        bool home = false;
    };

    SeasonIndex() = default;
    explicit SeasonIndex(const std::vector<ScheduleGame>& rows);

    size_t RowCount() const { return rowDay_.size(); }
    // Teams by name, letter case ignored; names without their blank fill.
    size_t TeamCount() const { return teams_.size(); }
    const std::string& Team(size_t team) const { return teams_[team]; }
    long TeamOf(std::string_view name) const;  // -1 when the list has no game of it

    // A team's games on real days in date order, list order within a day. A game with a blank
    // home team or a team playing itself has no place in a calendar and is not among them.
    const std::vector<Game>& Games(size_t team) const { return games_[team]; }
    // The team's games of one day: [first, second) in Games(team).
    std::pair<size_t, size_t> GamesOn(size_t team, int32_t day) const;

    int32_t DayOfRow(size_t row) const { return rowDay_[row]; }  // kNoDay: not a real day
    uint32_t VisitorOfRow(size_t row) const { return visitor_[row]; }
    uint32_t HomeOfRow(size_t row) const { return home_[row]; }  // kNoTeam: blank
    // Rows of the day, whatever their teams.
    size_t GamesOnDay(int32_t day) const;
    // The first and last real day of the list; none when it has none.
    std::optional<int32_t> FirstDay() const { return first_; }
    std::optional<int32_t> LastDay() const { return last_; }

private:
    std::vector<std::string> teams_;
    std::vector<std::vector<Game>> games_;
    std::vector<int32_t> rowDay_;
    std::vector<uint32_t> visitor_, home_;
    std::vector<uint32_t> dayGames_;  // from first_ on
    std::optional<int32_t> first_, last_;
};

// A series: a run of a team's consecutive games (days off do not end it) against one opponent
// at one park, which is the same run in the opponent's calendar.
struct SeasonSeries {
    uint32_t visitor = 0;  // team indexes of the SeasonIndex it was found in
    uint32_t home = 0;
    std::vector<uint32_t> rows;  // its games, in date order
    std::vector<int32_t> days;   // the day of each

    bool operator==(const SeasonSeries& o) const { return rows == o.rows; }
};

// The series of the team's game on that day (its first game there); none without one.
std::optional<SeasonSeries> SeriesAt(const SeasonIndex& index, size_t team, int32_t day);
// Every series of a team in date order: its whole season.
std::vector<SeasonSeries> TeamSeries(const SeasonIndex& index, size_t team);

// "BEARS at LIONS, 05/14/19 to 05/16/19" (one date alone when the series has one).
std::string SeriesText(const SeasonIndex& index, const SeasonSeries& series);

// A change of the list, or why it may not be made.
struct SeasonChange {
    std::string refusal;  // empty when the change may be made
    std::vector<RowSplice<ScheduleGame>> splices;
    int days = 0;       // a shift's days, after rounding to whole weeks
    size_t games = 0;   // games that take a new date

    bool Refused() const { return !refusal.empty(); }
};

// The dates a change may use: the season's own (a move or a swap), or every date a two-digit
// year can hold (a shift).
struct DayBounds {
    int32_t first = 0;
    int32_t last = 0;
    bool season = true;
};
DayBounds TwoDigitYearBounds();
// The furthest a shift can move a game and leave it within those dates (01/01/69 to 12/31/68).
inline constexpr int kLongestShift = 36524;

// One game's new day.
struct GameMove {
    uint32_t row = 0;
    int32_t day = 0;
};

// Why these moves break a rule, "" when they keep every one: no date outside the bounds, no
// team twice on a date unless both games come from one date together (a doubleheader moved
// whole), no more games on a date than its record holds.
std::string CheckMoves(const SeasonIndex& index, const std::vector<ScheduleGame>& rows, std::vector<GameMove> moves,
                       const DayBounds& bounds);

// Every series some days later (negative: earlier), within the season's first and last dates.
SeasonChange MoveSeries(const std::vector<ScheduleGame>& rows, const SeasonIndex& index,
                        const std::vector<SeasonSeries>& series, int days);
// The refusal MoveSeries would give, without building the change: what a drag shows for
// every date it passes.
std::string CheckMoveSeries(const SeasonIndex& index, const std::vector<ScheduleGame>& rows,
                            const std::vector<SeasonSeries>& series, int days);

// Two series of equal length trade dates, game by game.
SeasonChange SwapSeries(const std::vector<ScheduleGame>& rows, const SeasonIndex& index, const SeasonSeries& a,
                        const SeasonSeries& b);

// Every game from a first day on (all games when none) some days later or earlier, or so that
// the first of them falls on a given day; keepWeekdays rounds the days to the nearest whole
// weeks. Only the dates a two-digit year can hold bound it. Games on no real date stay.
struct ShiftRequest {
    std::optional<int32_t> from;
    std::optional<int32_t> to;  // when given, by is not used
    int by = 0;
    bool keepWeekdays = false;
};
SeasonChange ShiftGames(const std::vector<ScheduleGame>& rows, const SeasonIndex& index, const ShiftRequest& request);

// Days rounded to the nearest whole weeks (3 down, 4 up).
int RoundToWeeks(int days);

}  // namespace slatewick
