// Where each team plays at home: the parks table, parks.csv in the team data folder.
//
// A CSV table whose first line is a header. The columns are found by their names in the header,
// letter case ignored, in any order: team, latitude and longitude, in decimal degrees (north and
// east positive). Further columns are ignored, so a park's name or city may stand beside it:
//
//   team,latitude,longitude,park
//   SEA,47.591,-122.3325,"T-Mobile Park"
//
// A team's name follows the team-name rule (at most 8 bytes, no full stop, no control byte;
// trailing blanks do not count), and a team is found by its exact name, as in a schedule.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slatewick {

struct Park {
    std::string team;  // without trailing blanks
    double latitude = 0;
    double longitude = 0;
};

struct ParksTable {
    std::vector<Park> parks;  // in the file's order

    // The park of a team, trailing blanks of the name disregarded; null when it has none.
    const Park* Find(std::string_view team) const;
    bool empty() const { return parks.empty(); }
};

struct ParksRead {
    ParksTable table;  // every good row
    // One message per bad row, naming its line: "line 4: latitude \"95\" is outside -90..90".
    // A header without the three columns, or a line the CSV reader cannot read, ends the reading
    // with one message; the rows read before it stay in the table. Only the first
    // kMostProblemsSaid are kept, so a table of nothing but bad rows costs no more than its text.
    std::vector<std::string> errors;
    size_t unsaid = 0;  // bad rows beyond those
};

ParksRead ReadParks(std::string_view text);

// The file at path. When it cannot be read, *error says why ("path: reason") and the result is
// empty; otherwise *error is cleared and the messages of bad rows are in the result's errors.
ParksRead ReadParksFile(const std::string& path, std::string* error);

// The name of the parks table in a team data folder.
inline constexpr const char* kParksFileName = "parks.csv";

}  // namespace slatewick
