// Renaming a team throughout a list of rows, shared by the schedule and the series editor.
#pragma once

#include <string>
#include <vector>

namespace slatewick {

// The names to offer as "From": sorted with letter case ignored, exact duplicates dropped
// (names differing only in letter case stay apart). No names give one empty entry.
std::vector<std::string> GatherOldNames(std::vector<std::string> names);

// Replaces the old name by the new one in the visitor and home columns of every row, each
// tested as the row was before. Returns the number of rows changed.
template <typename Row>
size_t RenameTeam(std::vector<Row>* rows, const std::string& oldName, const std::string& newName) {
    size_t changed = 0;
    for (Row& row : *rows) {
        const bool visitor = row.visitor == oldName;
        const bool home = row.home == oldName;
        if (visitor) row.visitor = newName;
        if (home) row.home = newName;
        if ((visitor || home) && oldName != newName) ++changed;
    }
    return changed;
}

}  // namespace slatewick
