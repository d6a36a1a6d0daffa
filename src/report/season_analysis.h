// What a season's list of games says about itself: the problems a commissioner has to mend, and
// for each team the balance and the shape of its calendar (stands, trips, series, days off), the
// games of every pairing and the games of every date. One analysis serves the command line's
// check, the report window, the editor's marks and the season builder, so they never disagree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/calendar_date.h"
#include "formats/schedule_file.h"

namespace slatewick {

// ---- Problems ---------------------------------------------------------------------------------

// Where a game stands in a schedule file: its record (the header is record 1) and its game field.
struct RowPlace {
    uint32_t record = 0;
    uint32_t game = 0;
};

// The places the rows take when the list is written: one record per run of rows with one date,
// game fields numbered within the run. A run of more than 15 games keeps counting past 15, since
// the writer refuses to write it.
std::vector<RowPlace> WrittenPlaces(const std::vector<ScheduleGame>& rows);

struct SeasonProblem {
    size_t record = 0;  // the record it is found in; 0 for the whole list
    std::string date;   // that record's date text; empty for a record without one
    size_t game = 0;    // the game field; 0 for the record as a whole
    bool note = false;  // worth knowing, not a problem (a doubleheader)
    std::string text;
    std::vector<size_t> rows;  // the rows of the list it concerns, the one it is reported at first
};

// ---- Figures ----------------------------------------------------------------------------------

struct TeamFigures {
    std::string team;  // the name without the field's trailing blanks
    size_t games = 0;  // every game, a date that is not a real day included
    size_t home = 0;
    size_t away = 0;

    // From the games on real days only, in date order (list order within a date). A game with a
    // blank home team or a team playing itself has no place in a calendar and is left out too.
    std::optional<int32_t> first;  // no real day: no calendar figures at all
    std::optional<int32_t> last;
    size_t offDays = 0;            // days from first to last without a game of the team
    size_t longestStreak = 0;      // most consecutive days with a game
    size_t doubleheaderDates = 0;  // days with two games or more
    size_t homeStands = 0;         // runs of consecutive games at home; off days do not end one
    size_t roadTrips = 0;
    size_t longestHomeStand = 0;   // in games
    size_t longestRoadTrip = 0;
    size_t longestHomeStandSeries = 0;  // in series
    size_t longestRoadTripSeries = 0;
    size_t singleSeriesStands = 0;  // home stands that are one series alone
    size_t singleSeriesTrips = 0;
    size_t series = 0;           // runs of consecutive games against one opponent at one park
    size_t shortestSeries = 0;   // in games
    size_t longestSeries = 0;
    size_t semiRepeaters = 0;    // a series followed at once by one with the same opponent, parks swapped
};

// The figures as columns of a table, in the order the command line and the report window show
// them: a key for CSV, a title for a window (on two lines where long), a short title for a
// terminal.
struct FigureColumn {
    const char* key;
    const char* title;
    const char* shortTitle;
    bool seriesTable;  // the terminal shows these in a second table
};
const std::vector<FigureColumn>& TeamFigureColumns();
std::string FigureText(const TeamFigures& t, size_t column);  // dates as mm/dd/yy, "" for none
int64_t FigureValue(const TeamFigures& t, size_t column);     // what the column sorts by

// The totals of all teams: sums of the counts, the earliest first and latest last day, the
// longest of the longest and the shortest of the shortest.
TeamFigures TotalFigures(const std::vector<TeamFigures>& teams, std::string label);
// One team more in such a total.
void AddToTotal(TeamFigures* total, const TeamFigures& team);

// A team's games of one day, for drawing its calendar.
struct TeamDay {
    int32_t day = 0;
    uint16_t home = 0;
    uint16_t away = 0;
};

struct PairGames {
    uint32_t visitor = 0;  // indexes into SeasonAnalysis::teams
    uint32_t home = 0;
    size_t games = 0;
};

struct DateGames {
    int32_t day = 0;
    size_t games = 0;
};

struct SeasonAnalysis {
    std::vector<SeasonProblem> problems;  // by record, then game; notes among them
    size_t problemCount = 0;              // problems that are not notes
    size_t noteCount = 0;

    std::vector<TeamFigures> teams;             // by name, letter case ignored
    std::vector<std::vector<TeamDay>> calendar; // for each team, its days in order
    std::vector<PairGames> pairs;               // by visitor, then home
    std::vector<DateGames> dates;               // games of each real day, in order
    size_t games = 0;
    size_t dateTexts = 0;  // distinct date texts, real days or not
    size_t teamCount = 0;  // teams of the list, whether their figures are kept or not

    // The index of a team in teams, by its name without blank fill; -1 when it has no games.
    long TeamIndex(std::string_view name) const;
    // Games of visitor at home, by team index.
    size_t GamesBetween(size_t visitor, size_t home) const;
};

struct AnalysisOptions {
    // The team names of a team data folder: every team without one is a problem naming folder.
    const std::vector<std::string>* roster = nullptr;
    std::string_view folder;
    // Where each row stands in the file it came from; WrittenPlaces(rows) when not given.
    const std::vector<RowPlace>* places = nullptr;
    // Problems only (what the editor's marks need), or figures only (what a search needs).
    bool problems = true;
    bool figures = true;
    // Without teams (and figures), only the problems and the counts: for a caller that hands the
    // figures on a team at a time through TeamFiguresWalk.
    bool teams = true;
};

SeasonAnalysis AnalyzeSeason(const std::vector<ScheduleGame>& rows, const AnalysisOptions& options = {});

// Each team's figures as AnalyzeSeason gives them, made one team at a time in name order each time
// the teams are walked: for a reader of a list of millions of teams (check), whose memory grows
// with the games and not with a table of every team's figures. The rows must outlive it.
class TeamFiguresWalk {
public:
    explicit TeamFiguresWalk(const std::vector<ScheduleGame>& rows);
    ~TeamFiguresWalk();
    size_t teams() const;
    void Walk(const std::function<void(const TeamFigures&)>& each) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// For each row, the index in problems of the first problem that concerns it (notes only when
// asked for); -1 for none.
std::vector<int32_t> ProblemOfRow(const SeasonAnalysis& analysis, size_t rowCount, bool notes = false);

}  // namespace slatewick
