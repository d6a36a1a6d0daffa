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

// Applies the splice by exchanging rows with the list, and leaves the splice holding its own
// inverse: no row is copied, and replacing the whole list (a load, its undo) swaps two vectors.
// Undo and redo apply the same splice back and forth at no cost beyond the rows it moves.
template <typename Row>
void SwapSplice(std::vector<Row>* rows, RowSplice<Row>* splice) {
    const size_t added = splice->rows.size();
    if (splice->start == 0 && splice->count == rows->size()) {
        rows->swap(splice->rows);
        splice->count = added;
        return;
    }
    const auto at = rows->begin() + static_cast<std::ptrdiff_t>(splice->start);
    const size_t common = std::min(splice->count, added);
    std::swap_ranges(splice->rows.begin(), splice->rows.begin() + static_cast<std::ptrdiff_t>(common), at);
    const auto tail = at + static_cast<std::ptrdiff_t>(common);
    if (added > common) {
        rows->insert(tail, std::make_move_iterator(splice->rows.begin() + static_cast<std::ptrdiff_t>(common)),
                     std::make_move_iterator(splice->rows.end()));
        splice->rows.resize(common);
    } else if (splice->count > common) {
        const auto end = tail + static_cast<std::ptrdiff_t>(splice->count - common);
        splice->rows.insert(splice->rows.end(), std::make_move_iterator(tail), std::make_move_iterator(end));
        rows->erase(tail, end);
    }
    splice->count = added;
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
