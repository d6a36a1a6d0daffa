/*
 * Lays a schedule out as teams by dates and keeps a selection of series on it through changes.
 * SeasonGrid reads from a SeasonIndex made of the rows, and its columns are days counted from the
 * index's first day. The two comparison functions name the cells to redraw after a change of games
 * or of problem marks. In GridSelection the anchors are the lasting state, and Rebuild derives the
 * series and the covered cells from them. A change therefore goes Moving or Swapping first, then
 * Follow with the index of the new list. The remaining functions try moves and put their effect
 * into words.
 */
#include "grid/season_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "formats/calendar_date.h"
#include "formats/text.h"
#include "report/season_analysis.h"
#include "report/travel.h"

namespace slatewick {

// ---- The grid ---------------------------------------------------------------------------------

SeasonGrid::SeasonGrid(const std::vector<ScheduleGame>& rows) : index_(rows) {
    games_.reserve(rows.size());
    // The qualified name is needed: inside the class, plain GamesOfRow means the member that takes
    // a row number and reads this very table.
    for (const ScheduleGame& row : rows) games_.push_back(static_cast<uint8_t>(slatewick::GamesOfRow(row)));
}

// Both end dates count as inside: with a first day of 100, day 103 is column 3. An empty list has
// no first day and gives no column at all.
std::optional<size_t> SeasonGrid::ColumnOfDay(int32_t day) const {
    if (!index_.FirstDay() || day < *index_.FirstDay() || day > *index_.LastDay()) return std::nullopt;
    return static_cast<size_t>(day - *index_.FirstDay());
}

// GamesOn gives a half-open range into the team's games, so a day off leaves the cell at its
// defaults. A home double game against BEARS and then an away game at LIONS give "BEARS x2
// @LIONS", games 3, and both home and away set. The column must be one of the grid's, since
// DayOfColumn reads the first day unchecked.
GridCell SeasonGrid::Cell(size_t team, size_t column) const {
    GridCell cell;
    const auto [first, last] = index_.GamesOn(team, DayOfColumn(column));
    const std::vector<SeasonIndex::Game>& games = index_.Games(team);
    for (size_t g = first; g < last; ++g) {
        const SeasonIndex::Game& game = games[g];
        if (g == first) cell.firstRow = game.row;
        (game.home ? cell.home : cell.away) = true;
        if (!cell.text.empty()) cell.text += ' ';
        if (!game.home) cell.text += '@';
        cell.text += index_.Team(game.opponent);
        const size_t n = GamesOfRow(game.row);
        if (n > 1) cell.text += " x" + std::to_string(n);
        cell.games += n;
    }
    return cell;
}

std::vector<uint32_t> SeasonGrid::CellRows(size_t team, size_t column) const {
    std::vector<uint32_t> rows;
    const auto [first, last] = index_.GamesOn(team, DayOfColumn(column));
    for (size_t g = first; g < last; ++g) rows.push_back(index_.Games(team)[g].row);
    return rows;
}

// Weekdays count from 0 for Monday, as in the names of ColumnTitle, so 5 and 6 are Saturday and
// Sunday.
bool SeasonGrid::Weekend(size_t column) const { return WeekdayOfDayNumber(DayOfColumn(column)) >= 5; }

std::string SeasonGrid::ColumnTitle(size_t column) const {
    static const char* const kWeekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const int32_t day = DayOfColumn(column);
    // The first five characters are month and day; the year is cut off to keep the column narrow.
    return CalendarDateText(day).substr(0, 5) + "\n" + kWeekdays[WeekdayOfDayNumber(day)];
}

namespace {

// A row beyond the end of the list counts as unmarked, so an empty list means no marks at all.
bool Marked(const std::vector<int32_t>& problems, uint32_t row) { return row < problems.size() && problems[row] >= 0; }

}  // namespace

std::vector<std::pair<size_t, size_t>> ChangedCells(const SeasonGrid& was, const std::vector<int32_t>& wasProblems,
                                                    const SeasonGrid& is, const std::vector<int32_t>& isProblems) {
    std::vector<std::pair<size_t, size_t>> cells;
    // Without dates in the new grid there is no first day to count columns from.
    if (!is.Index().FirstDay()) return cells;
    const int32_t first = *is.Index().FirstDay();
    for (size_t team = 0; team < is.TeamCount() && team < was.TeamCount(); ++team) {
        const std::vector<SeasonIndex::Game>& a = was.Index().Games(team);
        const std::vector<SeasonIndex::Game>& b = is.Index().Games(team);
        // Both in date order: one walk over the two, a day at a time.
        size_t i = 0, j = 0;
        while (i < a.size() || j < b.size()) {
            // A list that has run out offers INT32_MAX, so the other one's day wins; the loop
            // condition ensures that one of the two is real. With days 5, 5, 8 before and 5, 8
            // after, day 5 compares two games with one and is reported, then day 8 compares one
            // with one.
            const int32_t day = std::min(i < a.size() ? a[i].day : INT32_MAX, j < b.size() ? b[j].day : INT32_MAX);
            size_t i2 = i, j2 = j;
            while (i2 < a.size() && a[i2].day == day) ++i2;
            while (j2 < b.size() && b[j2].day == day) ++j2;
            // Unequal counts settle it without looking at the games. Otherwise they are compared
            // in order, so the same games in another order count as a change, as the cell's text
            // would differ too.
            bool same = i2 - i == j2 - j;
            for (size_t k = 0; same && k < i2 - i; ++k) {
                const SeasonIndex::Game& x = a[i + k];
                const SeasonIndex::Game& y = b[j + k];
                // Opponents are compared by number, which means something only because both grids
                // have the same teams. For the marks only set or clear matters: a row whose
                // problem is replaced by another one is no change.
                same = x.opponent == y.opponent && x.home == y.home && was.GamesOfRow(x.row) == is.GamesOfRow(y.row) &&
                       Marked(wasProblems, x.row) == Marked(isProblems, y.row);
            }
            if (!same) cells.emplace_back(team, static_cast<size_t>(day - first));
            // The day came from at least one of the lists, so at least one position moves on and
            // the walk ends.
            i = i2;
            j = j2;
        }
    }
    return cells;
}

// Each row found adds two cells, the visitor's and the home team's. They come in row order, and a
// cell appears twice when two of its rows changed their mark.
std::vector<std::pair<size_t, size_t>> CellsOfMarkChanges(const SeasonGrid& grid, const std::vector<int32_t>& was,
                                                          const std::vector<int32_t>& is) {
    std::vector<std::pair<size_t, size_t>> cells;
    const SeasonIndex& index = grid.Index();
    for (size_t row = 0; row < index.RowCount(); ++row) {
        const auto r = static_cast<uint32_t>(row);
        if (Marked(was, r) == Marked(is, r)) continue;
        const int32_t day = index.DayOfRow(row);
        const uint32_t v = index.VisitorOfRow(row), h = index.HomeOfRow(row);
        if (day == SeasonIndex::kNoDay || h == SeasonIndex::kNoTeam || h == v) continue;
        // Read without a test: a dated row of the index lies between its first and last day, and
        // rows without a day were passed over above.
        const size_t column = *grid.ColumnOfDay(day);
        cells.emplace_back(v, column);
        cells.emplace_back(h, column);
    }
    return cells;
}

size_t GamesOf(const SeasonGrid& grid, const SeasonSeries& series) {
    size_t games = 0;
    for (const uint32_t row : series.rows) games += grid.GamesOfRow(row);
    return games;
}

// ---- The selection ----------------------------------------------------------------------------

namespace {

// Names are stored instead of team numbers because a number belongs to one index, while the anchor
// has to be looked up in later ones. The series must have at least one day.
GridSelection::Anchor AnchorOf(const SeasonIndex& index, const SeasonSeries& s) {
    return {index.Team(s.visitor), index.Team(s.home), s.days.front()};
}

bool SameAnchor(const GridSelection::Anchor& a, const GridSelection::Anchor& b) {
    return a.visitor == b.visitor && a.home == b.home && a.first == b.first;
}

}  // namespace

bool GridSelection::Click(const SeasonIndex& index, size_t team, int32_t day, bool add) {
    const std::optional<SeasonSeries> series = SeriesAt(index, team, day);
    if (!series) {
        if (!add) Clear();
        return false;
    }
    const Anchor anchor = AnchorOf(index, *series);
    // Cleared before the search, so that a plain click on a series already selected finds nothing
    // to remove and selects it alone. With add the anchors remain, and the search below turns the
    // click into a toggle.
    if (!add) anchors_.clear();
    const auto known = std::find_if(anchors_.begin(), anchors_.end(), [&](const Anchor& a) { return SameAnchor(a, anchor); });
    if (known != anchors_.end()) {
        anchors_.erase(known);
    } else {
        anchors_.push_back(anchor);
    }
    Rebuild(index);
    return true;
}

void GridSelection::SelectTeam(const SeasonIndex& index, size_t team) {
    anchors_.clear();
    for (const SeasonSeries& s : TeamSeries(index, team)) anchors_.push_back(AnchorOf(index, s));
    Rebuild(index);
}

void GridSelection::Clear() {
    anchors_.clear();
    series_.clear();
    cells_.clear();
}

// The key must be packed exactly as in Rebuild, and the search relies on the sort there. Team 3 on
// day 20000 is 3 * 4294967296 + 20000 = 12884921888. The cast to 32 unsigned bits keeps a negative
// day from spilling into the team's half.
bool GridSelection::Covers(size_t team, int32_t day) const {
    const uint64_t key = static_cast<uint64_t>(team) << 32 | static_cast<uint32_t>(day);
    return std::binary_search(cells_.begin(), cells_.end(), key);
}

// Only the anchors move here; the series and cells still describe the old list until Follow is
// called.
void GridSelection::Moving(int days) {
    for (Anchor& a : anchors_) a.first += days;
}

void GridSelection::Swapping() {
    // With any other number of anchors there is no pair to trade, and nothing changes. Anchors
    // starting on days 100 and 107 become 107 and 100, each keeping its teams.
    if (anchors_.size() == 2) std::swap(anchors_[0].first, anchors_[1].first);
}

void GridSelection::Follow(const SeasonIndex& index) { Rebuild(index); }

// Looks every anchor up again in the given index and derives the series and cells anew. An anchor
// is dropped when a team's name is gone, when the visitor has no series on that day, or when the
// series there is of another pairing or has home and visitor reversed.
void GridSelection::Rebuild(const SeasonIndex& index) {
    series_.clear();
    cells_.clear();
    std::vector<Anchor> kept;
    for (const Anchor& a : anchors_) {
        const long visitor = index.TeamOf(a.visitor), home = index.TeamOf(a.home);
        if (visitor < 0 || home < 0) continue;
        std::optional<SeasonSeries> s = SeriesAt(index, static_cast<size_t>(visitor), a.first);
        if (!s || s->home != static_cast<uint32_t>(home) || s->visitor != static_cast<uint32_t>(visitor)) continue;
        // The series may have grown into a neighbour of its pairing: it is still the one picked.
        kept.push_back(AnchorOf(index, *s));
        for (const int32_t day : s->days) {
            cells_.push_back(static_cast<uint64_t>(s->visitor) << 32 | static_cast<uint32_t>(day));
            cells_.push_back(static_cast<uint64_t>(s->home) << 32 | static_cast<uint32_t>(day));
        }
        series_.push_back(std::move(*s));
    }
    // Replaced only after the loop, which is still reading the old anchors.
    anchors_ = std::move(kept);
    std::sort(cells_.begin(), cells_.end());
}

// ---- Moves ------------------------------------------------------------------------------------

std::vector<int> AllowedMoves(const SeasonIndex& index, const std::vector<ScheduleGame>& rows,
                              const std::vector<SeasonSeries>& series) {
    std::vector<int> allowed;
    // Without a series the limits below would keep their starting values, and the subtraction from
    // them would overflow.
    if (series.empty() || !index.FirstDay()) return allowed;
    int32_t first = INT32_MAX, last = INT32_MIN;
    for (const SeasonSeries& s : series) {
        first = std::min(first, *std::min_element(s.days.begin(), s.days.end()));
        last = std::max(last, *std::max_element(s.days.begin(), s.days.end()));
    }
    // The outermost days of all the series together set the range: in a season of days 100 to 280,
    // series covering 150 to 153 are tried from -50 to 127. Each distance is then put to
    // CheckMoveSeries, whose empty answer means no objection.
    for (int days = *index.FirstDay() - first; days <= *index.LastDay() - last; ++days) {
        if (days != 0 && CheckMoveSeries(index, rows, series, days).empty()) allowed.push_back(days);
    }
    return allowed;
}

std::vector<std::string> TeamsOf(const SeasonIndex& index, const std::vector<SeasonSeries>& series) {
    std::vector<uint32_t> teams;
    for (const SeasonSeries& s : series) {
        teams.push_back(s.visitor);
        teams.push_back(s.home);
    }
    // unique removes only neighbours that are equal, so the sort has to come first. The names
    // therefore follow the index's team order.
    std::sort(teams.begin(), teams.end());
    teams.erase(std::unique(teams.begin(), teams.end()), teams.end());
    std::vector<std::string> names;
    for (const uint32_t t : teams) names.push_back(index.Team(t));
    return names;
}

namespace {

// One team's figures on one side of a change. km stays unset without parks or without a route,
// which is not the same as a distance of 0.
struct Shape {
    bool known = false;
    size_t stand = 0, trip = 0, streak = 0;
    std::optional<double> km;
};

// The figures of each team, from its own games alone: a team's calendar and route depend on
// nothing else, so the rest of the league is left out of the count.
std::vector<Shape> Shapes(const std::vector<ScheduleGame>& rows, const std::vector<std::string>& teams,
                          const ParksTable* parks) {
    std::vector<ScheduleGame> theirs;
    for (const ScheduleGame& g : rows) {
        const std::string_view v = TrimTrailingBlanks(g.visitor), h = TrimTrailingBlanks(g.home);
        for (const std::string& t : teams) {
            if (v == t || h == t) {
                theirs.push_back(g);
                // A game between two of the teams is taken once; copied for both, it would count
                // double in the figures.
                break;
            }
        }
    }
    AnalysisOptions figuresOnly;
    figuresOnly.problems = false;
    const SeasonAnalysis analysis = AnalyzeSeason(theirs, figuresOnly);
    std::vector<Shape> shapes;
    for (const std::string& t : teams) {
        Shape s;
        const long i = analysis.TeamIndex(t);
        if (i >= 0) {
            const TeamFigures& f = analysis.teams[static_cast<size_t>(i)];
            s.known = true;
            s.stand = f.longestHomeStand;
            s.trip = f.longestRoadTrip;
            s.streak = f.longestStreak;
        }
        if (parks != nullptr) {
            const std::vector<RouteStop> route = TravelRoute(theirs, *parks, t);
            // An empty route leaves km unset, so that ChangedFigures leaves travel out instead of
            // reporting a drop to 0.
            if (!route.empty()) {
                double km = 0;
                for (const RouteStop& stop : route) km += stop.km;
                s.km = km;
            }
        }
        shapes.push_back(s);
    }
    return shapes;
}

std::string Grouped(long n) {
    std::string digits = std::to_string(std::labs(n)), text = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: 1234567 gets one before its
        // second and fifth digits, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

}  // namespace

std::string ChangedFigures(const std::vector<ScheduleGame>& before, const std::vector<ScheduleGame>& after,
                           const std::vector<std::string>& teams, const ParksTable* parks) {
    // Both lists follow the order of teams, so one position means the same team in each.
    const std::vector<Shape> was = Shapes(before, teams, parks), is = Shapes(after, teams, parks);
    std::string text;
    for (size_t t = 0; t < teams.size(); ++t) {
        std::vector<std::string> changes;
        const auto figure = [&changes](const char* name, size_t a, size_t b) {
            if (a != b) changes.push_back(std::string(name) + " " + std::to_string(a) + " to " + std::to_string(b));
        };
        figure("home stand", was[t].stand, is[t].stand);
        figure("road trip", was[t].trip, is[t].trip);
        figure("days in a row", was[t].streak, is[t].streak);
        if (was[t].km && is[t].km) {
            // Rounded before the comparison: 1200.2 and 1200.4 km both show as 1,200 and are not
            // listed as a change.
            const long a = std::lround(*was[t].km), b = std::lround(*is[t].km);
            if (a != b) changes.push_back("travel " + Grouped(a) + " to " + Grouped(b) + " km");
        }
        if (!text.empty()) text += "; ";
        text += teams[t] + ": ";
        if (changes.empty()) {
            text += "no figure changed";
            continue;
        }
        for (size_t c = 0; c < changes.size(); ++c) text += (c > 0 ? ", " : "") + changes[c];
    }
    return text;
}

// Whole weeks are named as weeks: 14 gives "2 weeks later", -7 "one week earlier", while 10 stays
// "10 days later".
std::string MoveText(int days) {
    const int n = std::abs(days);
    const char* way = days < 0 ? " earlier" : " later";
    if (n % 7 == 0) return (n == 7 ? std::string("one week") : std::to_string(n / 7) + " weeks") + way;
    return (n == 1 ? std::string("one day") : std::to_string(n) + " days") + way;
}

}  // namespace slatewick
