// Each team's season figures as the command line prints them: CSV, or two aligned text tables
// (the balance and calendar, then the series) that each fit a terminal.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "report/season_analysis.h"
#include "report/travel.h"

namespace slatewick {

// The label of the totals row of every figures table.
inline constexpr const char* kTotalsLabel = "Total";

// The teams' rows and then the league's (kTotalsLabel).
// With travel (for the same teams, in their order), its columns follow: at the end of the CSV
// rows, and as a third text table.
std::string FigureTablesCsv(const std::vector<TeamFigures>& teams, const SeasonTravel* travel = nullptr);
std::string FigureTablesText(const std::vector<TeamFigures>& teams, const SeasonTravel* travel = nullptr);

// The same tables written as they are made, for teams that are handed over one at a time:
// walk(each) calls each for every team in order, and may be called more than once (the text's
// two tables walk the teams twice). Only a row at a time is held, so that the tables of
// millions of teams cost no more memory than those of a league.
using TeamWalk = std::function<void(const std::function<void(const TeamFigures&)>& each)>;
void WriteFigureTablesCsv(std::ostream& out, size_t teams, const TeamWalk& walk, const SeasonTravel* travel = nullptr);
void WriteFigureTablesText(std::ostream& out, size_t teams, const TeamWalk& walk, const SeasonTravel* travel = nullptr);

// The line under the tables, in the report as in the check:
// "6 games on 4 dates, 4 teams: 1 problem, no notes".
std::string SeasonSummary(size_t games, size_t dates, size_t teams, size_t problems, size_t notes);

}  // namespace slatewick
