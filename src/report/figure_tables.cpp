#include "report/figure_tables.h"

#include <string_view>

#include "formats/csv.h"
#include "formats/shown_value.h"
#include "report/travel_figures.h"

namespace slatewick {

namespace {

std::vector<TeamFigures> WithTotals(const std::vector<TeamFigures>& teams) {
    std::vector<TeamFigures> rows = teams;
    rows.push_back(TotalFigures(teams, kTotalsLabel));
    return rows;
}

// "no notes", "1 note", "2 notes".
std::string Count(size_t n, const char* one, const char* many) {
    if (n == 0) return std::string("no ") + many;
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The travel of each row of WithTotals(teams): the teams' and then the league's; all empty
// without travel or when it is not of these teams.
std::vector<std::optional<TravelFigures>> TravelRows(size_t teams, const SeasonTravel* travel) {
    std::vector<std::optional<TravelFigures>> rows(teams + 1);
    if (travel == nullptr || travel->teams.size() != teams) return rows;
    for (size_t t = 0; t < teams; ++t) rows[t] = travel->teams[t].figures;
    rows[teams] = travel->league;
    return rows;
}

}  // namespace

std::string FigureTablesCsv(const std::vector<TeamFigures>& teams, const SeasonTravel* travel) {
    const std::vector<FigureColumn>& columns = TeamFigureColumns();
    const std::vector<std::optional<TravelFigures>> moves = TravelRows(teams.size(), travel);
    std::string csv;
    std::vector<std::string> cells;
    for (const FigureColumn& c : columns) cells.push_back(c.key);
    if (travel != nullptr) {
        for (const FigureColumn& c : TravelColumns()) cells.push_back(c.key);
    }
    AppendCsvRecord(&csv, std::vector<std::string_view>(cells.begin(), cells.end()));
    const std::vector<TeamFigures> rows = WithTotals(teams);
    for (size_t r = 0; r < rows.size(); ++r) {
        cells.clear();
        for (size_t c = 0; c < columns.size(); ++c) cells.push_back(EscapeControls(FigureText(rows[r], c)));
        if (travel != nullptr) {
            for (size_t c = 0; c < TravelColumns().size(); ++c) cells.push_back(TravelText(moves[r], c));
        }
        AppendCsvRecord(&csv, std::vector<std::string_view>(cells.begin(), cells.end()));
    }
    return csv;
}

std::string FigureTablesText(const std::vector<TeamFigures>& teams, const SeasonTravel* travel) {
    const std::vector<FigureColumn>& columns = TeamFigureColumns();
    const std::vector<TeamFigures> rows = WithTotals(teams);
    std::string text;
    for (const bool series : {false, true}) {
        std::string table;
        auto cell = [&table](const std::string& value, size_t width, bool left) {
            const std::string pad(value.size() < width ? width - value.size() : 0, ' ');
            table.append(left ? value + pad : pad + value);
        };
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c == 0) {
                cell(columns[c].shortTitle, 11, true);
            } else if (columns[c].seriesTable == series) {
                cell(columns[c].shortTitle, 9, false);
            }
        }
        table.push_back('\n');
        for (const TeamFigures& t : rows) {
            for (size_t c = 0; c < columns.size(); ++c) {
                if (c == 0) {
                    // Team names come from the file: a control byte in them must not reach the terminal.
                    cell(EscapeControls(FigureText(t, c)), 11, true);
                } else if (columns[c].seriesTable == series) {
                    cell(FigureText(t, c), 9, false);
                }
            }
            table.push_back('\n');
        }
        text.append(table).append("\n");
    }
    if (travel != nullptr) {
        const std::vector<std::optional<TravelFigures>> moves = TravelRows(teams.size(), travel);
        const std::vector<FigureColumn>& travelColumns = TravelColumns();
        std::string table;
        auto cell = [&table](const std::string& value, size_t width, bool left) {
            const std::string pad(value.size() < width ? width - value.size() : 0, ' ');
            table.append(left ? value + pad : pad + value);
        };
        cell(columns[0].shortTitle, 11, true);
        for (const FigureColumn& c : travelColumns) cell(c.shortTitle, 9, false);
        table.push_back('\n');
        for (size_t r = 0; r < rows.size(); ++r) {
            cell(EscapeControls(FigureText(rows[r], 0)), 11, true);
            for (size_t c = 0; c < travelColumns.size(); ++c) cell(TravelText(moves[r], c), 9, false);
            table.push_back('\n');
        }
        text.append(table).append("\n");
    }
    return text;
}

std::string SeasonSummary(size_t games, size_t dates, size_t teams, size_t problems, size_t notes) {
    return Count(games, "game", "games") + " on " + Count(dates, "date", "dates") + ", " + Count(teams, "team", "teams") +
           ": " + Count(problems, "problem", "problems") + ", " + Count(notes, "note", "notes");
}

}  // namespace slatewick
