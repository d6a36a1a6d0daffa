// Renaming a team throughout a list of rows, shared by the schedule and the series editor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/team_name.h"

namespace slatewick {

// The names to offer as "From": without their blank fill, sorted with letter case ignored,
// duplicates dropped (names differing only in letter case stay apart, "LIONS   " and "LIONS" are
// one). No names give one empty entry.
std::vector<std::string> GatherOldNames(std::vector<std::string> names);

// Whether the row names the team in either column, blank fill ignored.
template <typename Row>
bool RowNamesTeam(const Row& row, std::string_view team) {
    return SameTeam(row.visitor, team) || SameTeam(row.home, team);
}

// The row with the old team, blank fill ignored, replaced by the new name in either column.
template <typename Row>
Row RenamedRow(Row row, std::string_view oldName, const std::string& newName) {
    const bool visitor = SameTeam(row.visitor, oldName);
    const bool home = SameTeam(row.home, oldName);
    if (visitor) row.visitor = newName;
    if (home) row.home = newName;
    return row;
}

}  // namespace slatewick
