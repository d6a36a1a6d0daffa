// The one shape of every change to an editor's list: the rows [start, start + count) give way to
// `rows`. Add, Insert, Modify, the removals, Rename Team, "All" and Load are all splices, so a
// list view is told exactly which rows changed, came or went, and each change has its inverse.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace slatewick {

template <typename Row>
struct RowSplice {
    size_t start = 0;
    size_t count = 0;
    std::vector<Row> rows;

    bool Changes() const { return count > 0 || !rows.empty(); }
};

// Applies the splice and returns its inverse: the rows it replaced, at the same start.
template <typename Row>
RowSplice<Row> ApplySplice(std::vector<Row>* rows, const RowSplice<Row>& splice) {
    const auto at = rows->begin() + static_cast<std::ptrdiff_t>(splice.start);
    RowSplice<Row> inverse{splice.start, splice.rows.size(),
                           std::vector<Row>(at, at + static_cast<std::ptrdiff_t>(splice.count))};
    const size_t common = std::min(splice.count, splice.rows.size());
    std::copy_n(splice.rows.begin(), common, at);
    const auto tail = at + static_cast<std::ptrdiff_t>(common);
    if (splice.rows.size() > common) {
        rows->insert(tail, splice.rows.begin() + static_cast<std::ptrdiff_t>(common), splice.rows.end());
    } else if (splice.count > common) {
        rows->erase(tail, tail + static_cast<std::ptrdiff_t>(splice.count - common));
    }
    return inverse;
}

// Where a row at `row` stands after the splice; false when the splice took it away. A row
// rewritten in place by a splice of equal length stays (Modify, Rename Team).
template <typename Row>
bool FollowRow(const RowSplice<Row>& splice, size_t* row) {
    if (*row < splice.start) return true;
    if (*row >= splice.start + splice.count) {
        *row = *row - splice.count + splice.rows.size();
        return true;
    }
    return splice.count == splice.rows.size();
}

}  // namespace slatewick
