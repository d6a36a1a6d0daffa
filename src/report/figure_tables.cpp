#include "report/figure_tables.h"

#include <string_view>

#include "formats/csv.h"
#include "formats/shown_value.h"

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

}  // namespace

std::string FigureTablesCsv(const std::vector<TeamFigures>& teams) {
    const std::vector<FigureColumn>& columns = TeamFigureColumns();
    std::string csv;
    std::vector<std::string> cells;
    for (const FigureColumn& c : columns) cells.push_back(c.key);
    AppendCsvRecord(&csv, std::vector<std::string_view>(cells.begin(), cells.end()));
    for (const TeamFigures& t : WithTotals(teams)) {
        cells.clear();
        for (size_t c = 0; c < columns.size(); ++c) cells.push_back(EscapeControls(FigureText(t, c)));
        AppendCsvRecord(&csv, std::vector<std::string_view>(cells.begin(), cells.end()));
    }
    return csv;
}

std::string FigureTablesText(const std::vector<TeamFigures>& teams) {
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
    return text;
}

std::string SeasonSummary(size_t games, size_t dates, size_t teams, size_t problems, size_t notes) {
    return Count(games, "game", "games") + " on " + Count(dates, "date", "dates") + ", " + Count(teams, "team", "teams") +
           ": " + Count(problems, "problem", "problems") + ", " + Count(notes, "note", "notes");
}

}  // namespace slatewick
