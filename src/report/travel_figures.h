// Travel as the tables show it, in the report's Teams tab and in the command line's check alike:
// the columns beside each team's season figures, a team's cells, the league's line, where the
// parks come from, and what the parks table and the travel say as problems and notes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/parks.h"
#include "report/season_analysis.h"
#include "report/travel.h"

namespace slatewick {

// Distance in km and in miles, long hops and the longest single move (km).
const std::vector<FigureColumn>& TravelColumns();
// Whole km and miles; "" for a team whose travel is not counted (never 0).
std::string TravelText(const std::optional<TravelFigures>& figures, size_t column);
// What the column sorts by; -1 for a team not counted, below every counted one.
double TravelValue(const std::optional<TravelFigures>& figures, size_t column);

// The league's travel in one line: "travel 1,672,242 km (1,039,085 miles), 29 long hops; most SEA
// 75,526 km, least TOR 39,529 km"; a league with a team not counted has no total.
std::string LeagueTravelText(const SeasonTravel& travel);

// The parks of a season: the file they come from and what was read there.
struct SeasonParks {
    std::string path;       // "" when there is no parks table
    ParksRead read;         // the good rows and each bad row's message
    std::string readError;  // the file could not be read at all
};

// parks.csv in the team data folder when it is there; no parks otherwise.
SeasonParks ParksOfFolder(const std::string& folder);
// The named file, which must be there.
SeasonParks ParksOfFile(const std::string& path);

// The findings of the parks and the travel, placed before every record (record 0): a parks file
// that cannot be read and each bad row are problems ("parks.csv: line 4: ..."), each team whose
// travel is not counted a note.
std::vector<SeasonProblem> TravelFindings(const SeasonParks& parks, const SeasonTravel& travel);

}  // namespace slatewick
