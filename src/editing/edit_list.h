// The editing core both editors share, free of widgets: the list of rows, whether it holds
// changes not yet written, the two-press Modify state and the undo history. Every change is a
// command of splices; doing one records its inverse, so any command can be undone and redone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editing/row_splice.h"

namespace slatewick {

// The texts shown with a list that Load and "All" change with it: the file-name field and the
// window caption. Undoing a Load gives them back with the rows.
struct ListLabels {
    std::string fileName;  // the name's exact bytes
    std::string caption;   // the caption as shown, in UTF-8

    bool operator==(const ListLabels& o) const { return fileName == o.fileName && caption == o.caption; }
};

// One change of the list, as the user made it.
template <typename Row>
struct EditCommand {
    EditCommand() = default;
    EditCommand(std::vector<RowSplice<Row>> changes, std::optional<ListLabels> shownAfter = std::nullopt,
                bool fromFile = false)
        : splices(std::move(changes)), labels(std::move(shownAfter)), loaded(fromFile) {}

    std::vector<RowSplice<Row>> splices;  // applied in order
    std::optional<ListLabels> labels;     // the labels shown after it, when it changes them
    bool loaded = false;                  // afterwards the list is exactly a file's content
};

// What a list view is told while the rows change, so it can follow them without a rebuild.
class ListObserver {
public:
    virtual ~ListObserver() = default;
    // `removed` rows at `start` give way to `added` rows; the first min(removed, added) of them
    // are rewritten in place.
    virtual void BeginSplice(size_t start, size_t removed, size_t added) = 0;
    virtual void EndSplice(size_t start, size_t removed, size_t added) = 0;
    // Rows first..last were rewritten in place, nothing came or went.
    virtual void RowsRewritten(size_t first, size_t last) = 0;
    // The whole list is replaced.
    virtual void BeginReset() = 0;
    virtual void EndReset() = 0;
};

// The two-press Modify: 0 idle, 1 pending, 2 only inside the second press. The row its first
// press took is followed through every change of the list. A command that takes it away leaves
// the Modify pending without a row (its commit then appends what the controls hold); an undo or a
// redo that takes it away ends the Modify, so that its second press does not bring back a row
// the history removed.
struct ModifyState {
    int stage = 0;
    std::optional<size_t> row;

    void End() {
        stage = 0;
        row.reset();
    }
};

// What an undo or a redo did: whether it did anything, and the labels to show afterwards when
// the command changed them.
struct UndoStep {
    bool done = false;
    std::optional<ListLabels> labels;
};

template <typename Row>
class EditList {
public:
    const std::vector<Row>& Rows() const { return rows_; }
    void SetObserver(ListObserver* observer) { observer_ = observer; }

    ModifyState modify;

    // A fresh document: the rows, no history, nothing unwritten, no pending Modify.
    void Reset(std::vector<Row> rows = {}) {
        if (observer_) observer_->BeginReset();
        rows_ = std::move(rows);
        if (observer_) observer_->EndReset();
        entries_.clear();
        position_ = 0;
        cleanAtStart_ = true;
        modify.End();
    }

    // Does the command and records it for undo; `shown` are the labels on the screen now, which
    // an undo gives back when the command changes them. False when it would change nothing: a
    // splice that puts back the rows it replaces (Modify without a change) is no change.
    bool Do(EditCommand<Row> command, const ListLabels& shown = {}) {
        bool changes = command.labels.has_value() || command.loaded;
        for (const RowSplice<Row>& s : command.splices) changes = changes || ChangesRows(s);
        if (!changes) return false;
        Entry entry;
        entry.splices = std::move(command.splices);
        Run(&entry.splices);  // they now undo the command
        if (command.labels) entry.labelsBefore = shown;
        entry.labelsAfter = std::move(command.labels);
        entry.cleanAfter = command.loaded;
        entries_.resize(position_);  // a new change drops what could have been redone
        entries_.push_back(std::move(entry));
        ++position_;
        return true;
    }

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < entries_.size(); }

    // `shown` are the labels on the screen now. A command that changes the labels gives back
    // those that stood at the point of the history it returns to, and keeps these for the way
    // back: a name typed after an undo comes back with the redo's undo. Without `shown`, the
    // labels the command recorded stay.
    UndoStep Undo(const std::optional<ListLabels>& shown = std::nullopt) {
        if (!CanUndo()) return {};
        Entry& entry = entries_[--position_];
        Run(&entry.splices, true);
        if (entry.labelsAfter && shown) entry.labelsAfter = shown;
        return {true, entry.labelsBefore};
    }

    UndoStep Redo(const std::optional<ListLabels>& shown = std::nullopt) {
        if (!CanRedo()) return {};
        Entry& entry = entries_[position_++];
        Run(&entry.splices, true);
        if (entry.labelsBefore && shown) entry.labelsBefore = shown;
        return {true, entry.labelsAfter};
    }

    // The list on the screen differs from the file it was last loaded from or written to (an
    // empty new list counts as written). Undoing back to that state leaves nothing unwritten.
    bool HasUnwrittenChanges() const { return position_ == 0 ? !cleanAtStart_ : !entries_[position_ - 1].cleanAfter; }

    // The list as it stands is now the file's content; no other state of the history is.
    void MarkWritten() {
        cleanAtStart_ = false;
        for (Entry& e : entries_) e.cleanAfter = false;
        if (position_ == 0) {
            cleanAtStart_ = true;
        } else {
            entries_[position_ - 1].cleanAfter = true;
        }
    }

private:
    struct Entry {
        // The splices that undo the command while it is done, and that redo it while it is
        // undone: applying them turns them into their inverse, in the order to apply next.
        std::vector<RowSplice<Row>> splices;
        std::optional<ListLabels> labelsBefore;
        std::optional<ListLabels> labelsAfter;
        bool cleanAfter = false;
    };

    bool ChangesRows(const RowSplice<Row>& s) const {
        if (s.count != s.rows.size()) return true;
        for (size_t i = 0; i < s.count; ++i) {
            if (!(s.rows[i] == rows_[s.start + i])) return true;
        }
        return false;
    }

    // Applies the splices in order, each turned into its inverse, and reverses their order, so
    // that applying them again undoes what this did.
    void Run(std::vector<RowSplice<Row>>* splices, bool fromHistory = false) {
        for (const RowSplice<Row>& s : *splices) {
            if (modify.row && !FollowRow(s, &*modify.row)) fromHistory ? modify.End() : modify.row.reset();
        }
        SplitMixedSplices(splices);
        bool inPlace = !splices->empty();
        size_t first = rows_.size(), last = 0;
        for (const RowSplice<Row>& s : *splices) {
            if (s.count != s.rows.size() || s.count == 0) inPlace = false;
            first = std::min(first, s.start);
            last = std::max(last, s.start + s.count);
        }
        for (RowSplice<Row>& s : *splices) {
            if (inPlace || !s.Changes()) {
                SwapSplice(&rows_, &s);
                continue;
            }
            const size_t start = s.start, removed = s.count, added = s.rows.size();
            if (removed == added) {
                SwapSplice(&rows_, &s);
                if (observer_) observer_->RowsRewritten(start, start + removed - 1);
                continue;
            }
            const bool whole = start == 0 && removed == rows_.size() && removed != added;
            if (observer_) whole ? observer_->BeginReset() : observer_->BeginSplice(start, removed, added);
            SwapSplice(&rows_, &s);
            if (observer_) whole ? observer_->EndReset() : observer_->EndSplice(start, removed, added);
        }
        // Rewrites only (Rename Team, a Modify of equal length): the view hears of it once.
        if (inPlace && observer_) observer_->RowsRewritten(first, last - 1);
        std::reverse(splices->begin(), splices->end());
    }

    // A splice that rewrites rows and also adds or removes some becomes two: the rewrite in
    // place, then the rows that come or go. A view is then told of each as it happens, and no
    // row outside a removal or an insertion changes under it. A whole list replaced stays one
    // (the view is reset).
    void SplitMixedSplices(std::vector<RowSplice<Row>>* splices) const {
        size_t size = rows_.size();
        std::vector<RowSplice<Row>> split;
        split.reserve(splices->size());
        for (RowSplice<Row>& s : *splices) {
            const size_t removed = s.count, added = s.rows.size(), common = std::min(removed, added);
            const bool whole = s.start == 0 && removed == size;
            size = size - removed + added;
            if (common == 0 || removed == added || whole) {
                split.push_back(std::move(s));
                continue;
            }
            RowSplice<Row> rest{s.start + common, removed - common,
                                std::vector<Row>(std::make_move_iterator(s.rows.begin() + static_cast<std::ptrdiff_t>(common)),
                                                 std::make_move_iterator(s.rows.end()))};
            s.rows.resize(common);
            s.count = common;
            split.push_back(std::move(s));
            split.push_back(std::move(rest));
        }
        *splices = std::move(split);
    }

    std::vector<Row> rows_;
    ListObserver* observer_ = nullptr;
    std::vector<Entry> entries_;
    size_t position_ = 0;
    bool cleanAtStart_ = true;
};

}  // namespace slatewick
