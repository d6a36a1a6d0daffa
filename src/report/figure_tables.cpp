/*
 * Writes the team figures as CSV or as aligned text, each ending in a line of totals, and with
 * travel figures when they are given. The teams arrive through a TeamWalk, a function that hands
 * over one team after another, so the writers need no list of their own. Rows gather in a string
 * that WriteSome passes to the stream in larger pieces, with a last call for the rest. Travel is
 * matched to teams by place alone, so both must be in the same order. The string versions run the
 * same writers over a vector.
 */
#include "report/figure_tables.h"

#include <sstream>
#include <string_view>

#include "formats/csv.h"
#include "formats/shown_value.h"
#include "report/travel_figures.h"

namespace slatewick {

namespace {

// "no notes", "1 note", "2 notes".
std::string Count(size_t n, const char* one, const char* many) {
    if (n == 0) return std::string("no ") + many;
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Text goes out in pieces of about this size, so that a row is not a write of its own.
constexpr size_t kWriteAt = 1 << 16;

// Called after each row, it writes once 65536 bytes have gathered, so the string outgrows that by
// no more than its last addition. With all set, a shorter rest goes out too.
void WriteSome(std::ostream& out, std::string* text, bool all) {
    if (text->size() >= kWriteAt || (all && !text->empty())) {
        out.write(text->data(), static_cast<std::streamsize>(text->size()));
        text->clear();
    }
}

// The travel of a team (by its place) or, at teams, of the league: empty without travel or when
// it is not of these teams.
const std::optional<TravelFigures>& TravelOfRow(size_t row, size_t teams, const SeasonTravel* travel) {
    // Static because the function returns a reference, which must still be valid after the call.
    static const std::optional<TravelFigures> none;
    // Travel for another number of teams is ignored as a whole, since its places would not match
    // the rows.
    if (travel == nullptr || travel->teams.size() != teams) return none;
    return row < teams ? travel->teams[row].figures : travel->league;
}

// A cell of an aligned text table.
void Cell(std::string* table, const std::string& value, size_t width, bool left) {
    // The test keeps the unsigned subtraction from wrapping. "BEARS" in a width of 11 gets 6
    // blanks; a value of 12 characters in a width of 9 gets none and is written in full, pushing
    // the rest of its line to the right.
    const std::string pad(value.size() < width ? width - value.size() : 0, ' ');
    table->append(left ? value + pad : pad + value);
}

}  // namespace

void WriteFigureTablesCsv(std::ostream& out, size_t teams, const TeamWalk& walk, const SeasonTravel* travel) {
    const std::vector<FigureColumn>& columns = TeamFigureColumns();
    std::string csv;
    std::vector<std::string> cells;
    for (const FigureColumn& c : columns) cells.push_back(c.key);
    // The travel columns depend only on whether travel was passed in. When it does not fit the
    // teams, the rows still fill these cells, from an unset figure, so each record has as many
    // cells as the header.
    if (travel != nullptr) {
        for (const FigureColumn& c : TravelColumns()) cells.push_back(c.key);
    }
    // The views point into the strings of cells, which must stay unchanged until the record has
    // been appended.
    AppendCsvRecord(&csv, std::vector<std::string_view>(cells.begin(), cells.end()));
    size_t row = 0;
    // row counts along with the walk and picks the travel of the team at the same place.
    auto write = [&](const TeamFigures& t) {
        cells.clear();
        for (size_t c = 0; c < columns.size(); ++c) cells.push_back(EscapeControls(FigureText(t, c)));
        if (travel != nullptr) {
            const std::optional<TravelFigures>& moves = TravelOfRow(row, teams, travel);
            for (size_t c = 0; c < TravelColumns().size(); ++c) cells.push_back(TravelText(moves, c));
        }
        AppendCsvRecord(&csv, std::vector<std::string_view>(cells.begin(), cells.end()));
        ++row;
        WriteSome(out, &csv, false);
    };
    TeamFigures total;
    walk([&](const TeamFigures& t) {
        AddToTotal(&total, t);
        write(t);
    });
    total.team = kTotalsLabel;
    // The place after the last team makes TravelOfRow choose the league's figures for the totals.
    row = teams;
    write(total);
    WriteSome(out, &csv, true);
}

void WriteFigureTablesText(std::ostream& out, size_t teams, const TeamWalk& walk, const SeasonTravel* travel) {
    const std::vector<FigureColumn>& columns = TeamFigureColumns();
    std::string table;
    TeamFigures total;
    // The columns are split over two tables by their seriesTable flag, false first, with the
    // team's name leading both. Each table takes a full walk, so the walk must be repeatable and
    // give the same teams again.
    for (const bool series : {false, true}) {
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c == 0) {
                Cell(&table, columns[c].shortTitle, 11, true);
            } else if (columns[c].seriesTable == series) {
                Cell(&table, columns[c].shortTitle, 9, false);
            }
        }
        table.push_back('\n');
        auto write = [&](const TeamFigures& t) {
            for (size_t c = 0; c < columns.size(); ++c) {
                if (c == 0) {
                    // Team names come from the file: a control byte in them must not reach the terminal.
                    Cell(&table, EscapeControls(FigureText(t, c)), 11, true);
                } else if (columns[c].seriesTable == series) {
                    Cell(&table, FigureText(t, c), 9, false);
                }
            }
            table.push_back('\n');
            WriteSome(out, &table, false);
        };
        // The first walk also sums the league's figures, which end both tables.
        walk([&](const TeamFigures& t) {
            // Adding in the second walk as well would double the totals.
            if (!series) AddToTotal(&total, t);
            write(t);
        });
        total.team = kTotalsLabel;
        write(total);
        table.push_back('\n');
    }
    if (travel != nullptr) {
        const std::vector<FigureColumn>& travelColumns = TravelColumns();
        Cell(&table, columns[0].shortTitle, 11, true);
        for (const FigureColumn& c : travelColumns) Cell(&table, c.shortTitle, 9, false);
        table.push_back('\n');
        size_t row = 0;
        auto write = [&](const std::string& name) {
            Cell(&table, EscapeControls(name), 11, true);
            // The name is followed by the travel at the current place, so write must be called in
            // team order, with the league last.
            for (size_t c = 0; c < travelColumns.size(); ++c) Cell(&table, TravelText(TravelOfRow(row, teams, travel), c), 9, false);
            table.push_back('\n');
            ++row;
            WriteSome(out, &table, false);
        };
        // The names are the travel's own when it is of these teams (no third walk needed).
        if (travel->teams.size() == teams) {
            for (const TeamTravel& t : travel->teams) write(t.team);
        } else {
            walk([&](const TeamFigures& t) { write(t.team); });
        }
        // Set outright, so that the totals line takes the league's travel however many names were
        // written.
        row = teams;
        write(kTotalsLabel);
        table.push_back('\n');
    }
    WriteSome(out, &table, true);
}

namespace {

// The walk refers to the vector without copying it, so the vector must outlive it. Both callers
// use it up within a single call.
TeamWalk WalkOf(const std::vector<TeamFigures>& teams) {
    return [&teams](const std::function<void(const TeamFigures&)>& each) {
        for (const TeamFigures& t : teams) each(t);
    };
}

}  // namespace

std::string FigureTablesCsv(const std::vector<TeamFigures>& teams, const SeasonTravel* travel) {
    std::ostringstream out;
    WriteFigureTablesCsv(out, teams.size(), WalkOf(teams), travel);
    return std::move(out).str();
}

std::string FigureTablesText(const std::vector<TeamFigures>& teams, const SeasonTravel* travel) {
    std::ostringstream out;
    WriteFigureTablesText(out, teams.size(), WalkOf(teams), travel);
    return std::move(out).str();
}

// 2430 games, 186 dates, 30 teams, 0 problems and 1 note read "2430 games on 186 dates, 30 teams:
// no problems, 1 note".
std::string SeasonSummary(size_t games, size_t dates, size_t teams, size_t problems, size_t notes) {
    return Count(games, "game", "games") + " on " + Count(dates, "date", "dates") + ", " + Count(teams, "team", "teams") +
           ": " + Count(problems, "problem", "problems") + ", " + Count(notes, "note", "notes");
}

}  // namespace slatewick
