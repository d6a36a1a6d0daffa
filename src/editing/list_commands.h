// The commands both editors build from splices: rows in, rows out, the whole list replaced, a
// team renamed. Each gives the splices; EditList does them and keeps the inverse.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editing/row_splice.h"
#include "formats/team_rename.h"

namespace slatewick {

template <typename Row>
RowSplice<Row> InsertRows(size_t at, std::vector<Row> rows) {
    return {at, 0, std::move(rows)};
}

template <typename Row>
RowSplice<Row> RemoveRow(size_t at) {
    return {at, 1, {}};
}

// Load and "All": every row gives way to the new ones.
template <typename Row>
RowSplice<Row> ReplaceAllRows(const std::vector<Row>& rows, std::vector<Row> with) {
    return {0, rows.size(), std::move(with)};
}

// Rename Team: each run of consecutive rows naming the old team (blank fill ignored) is rewritten
// in place, so the command costs time in the rows it changes and its undo as little.
template <typename Row>
std::vector<RowSplice<Row>> RenameSplices(const std::vector<Row>& rows, std::string_view oldName,
                                          const std::string& newName) {
    std::vector<RowSplice<Row>> splices;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!RowNamesTeam(rows[i], oldName)) continue;
        Row renamed = RenamedRow(rows[i], oldName, newName);
        if (renamed == rows[i]) continue;
        if (!splices.empty() && splices.back().start + splices.back().count == i) {
            splices.back().rows.push_back(std::move(renamed));
            ++splices.back().count;
        } else {
            splices.push_back({i, 1, {std::move(renamed)}});
        }
    }
    return splices;
}

}  // namespace slatewick
