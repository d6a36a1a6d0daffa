// What may stand as a team's name, and when two names are the same team. One rule for every
// place a name is made or written: Rename Team in both editors, every series writer and import.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slatewick {

inline constexpr size_t kTeamNameMax = 8;

// Why the name cannot be a team's name, as a sentence part that begins with `subject`
// ("the home team", "The new name"); empty when it can. A name is refused when it is empty or
// only blanks, longer than 8 bytes, holds a full stop (a series line names a team as NAME.dat and
// is read up to the first full stop) or holds a control byte. Trailing blanks are the blank fill
// of a schedule file's 8-byte field and are allowed.
std::string TeamNameProblem(std::string_view subject, std::string_view name);

// Whether TeamNameProblem finds nothing, without making a sentence: asked for every game of a table.
bool IsTeamName(std::string_view name);

// The name without the blank fill of a schedule file's team field: "LIONS   " -> "LIONS".
std::string_view TeamNameText(std::string_view name);

// Same team: the exact bytes, letter case included, with the blank fill ignored, so a loaded
// "LIONS   " and a picked "LIONS" are one team.
bool SameTeam(std::string_view a, std::string_view b);

// Why series `number` (counted from 1) cannot be written with these two teams, as a message
// naming the first team a series line cannot carry ("Series 3 cannot be written: its home team
// \"ST.LOUIS\" holds a full stop, ..."); empty when both names will do.
std::string SeriesTeamProblem(size_t number, std::string_view visitor, std::string_view home);

// The first such problem among the rows; empty when every name will do. Every series writer asks
// this before it writes a byte.
template <typename Row>
std::string SeriesTeamsProblem(const std::vector<Row>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string problem = SeriesTeamProblem(i + 1, rows[i].visitor, rows[i].home);
        if (!problem.empty()) return problem;
    }
    return {};
}

}  // namespace slatewick
