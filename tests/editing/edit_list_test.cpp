#include "editing/edit_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "editing/list_commands.h"
#include "schedule/schedule_rows.h"
#include "series/series_rows.h"
#include "support/game_rows.h"

using namespace slatewick;
using test_support::DateText;
using test_support::RenameInList;
using test_support::Rows;

namespace {

// Rows written compactly (support/game_rows.h): "A:x" is a game on a date of its own, A, with
// visitor x and home "H".
std::string DateOf(char letter) { return DateText(std::string(1, letter)); }

// A view that keeps its own row count from what it is told, as a list view does: after every
// change it must agree with the list, and every begun change must end.
class CountingView : public ListObserver {
public:
    size_t rows = 0;
    int open = 0;
    const std::vector<ScheduleGame>* list = nullptr;

    void BeginSplice(size_t start, size_t removed, size_t) override {
        ++open;
        EXPECT_LE(start + removed, rows);
    }
    void EndSplice(size_t, size_t removed, size_t added) override {
        --open;
        rows = rows - removed + added;
    }
    void RowsRewritten(size_t first, size_t last) override {
        EXPECT_LE(first, last);
        EXPECT_LT(last, rows);
    }
    void BeginReset() override { ++open; }
    void EndReset() override {
        --open;
        rows = list->size();
    }
};

}  // namespace

// Every command of the two editors: done, undone (rows and unwritten state as before) and redone
// (as after), the view told of each step so that it always agrees with the list.
TEST(EditList, EveryCommandUndoesAndRedoes) {
    using Rows_ = std::vector<ScheduleGame>;
    using Make = std::function<EditCommand<ScheduleGame>(const Rows_&)>;
    struct Case {
        const char* name;
        Make command;
    };
    const std::vector<ScheduleGame> two = {{DateOf('D'), "N1", "H", "Y", ""}, {DateOf('D'), "N2", "H", "", ""}};
    const std::vector<Case> cases = {
        {"Add", [&](const Rows_& r) { return EditCommand<ScheduleGame>{{AppendGames(r, two)}}; }},
        {"Modify, fewer games", [&](const Rows_& r) { return EditCommand<ScheduleGame>{{ReplaceDateRows(r, DateOf('B'), {two[0]})}}; }},
        {"Modify, more games", [&](const Rows_& r) {
             Rows_ five(5, two[1]);
             return EditCommand<ScheduleGame>{{ReplaceDateRows(r, DateOf('A'), five)}};
         }},
        {"Modify, same number", [&](const Rows_& r) { return EditCommand<ScheduleGame>{{ReplaceDateRows(r, DateOf('C'), {two[0]})}}; }},
        {"Insert", [&](const Rows_&) { return EditCommand<ScheduleGame>{{InsertGamesBefore(2, two)}}; }},
        {"Remove Date in three runs", [&](const Rows_& r) { return EditCommand<ScheduleGame>{{RemoveDateRows(r, DateOf('B'))}}; }},
        {"Remove Game", [&](const Rows_&) { return EditCommand<ScheduleGame>{{RemoveGameRow(3)}}; }},
        {"Rename Team", [&](const Rows_& r) { return EditCommand<ScheduleGame>{RenameSplices(r, "a0", "ZZ")}; }},
        {"Rename Team of the home column", [&](const Rows_& r) { return EditCommand<ScheduleGame>{RenameSplices(r, "H", "HH")}; }},
        {"All", [&](const Rows_& r) {
             return EditCommand<ScheduleGame>{{ReplaceAllRows(r, {})}, ListLabels{"", "Create A New Schedule File"}};
         }},
        {"Load", [&](const Rows_& r) {
             return EditCommand<ScheduleGame>{{ReplaceAllRows(r, Rows("E:e0 E:e1 F:f"))}, ListLabels{"other", "Loading other.sch"}, true};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditList<ScheduleGame> list;
        CountingView view;
        view.list = &list.Rows();
        list.SetObserver(&view);
        list.Reset(Rows("A:a0 A:a1 B:b0 C:c B:b1 B:b2 A:a0 B:b3"));
        list.Do({{AppendGames(list.Rows(), {two[0]})}});  // one change already unwritten
        const Rows_ before = list.Rows();
        const bool unwrittenBefore = list.HasUnwrittenChanges();
        const ListLabels shown{"season", "Creating season.sch - done."};

        ASSERT_TRUE(list.Do(c.command(list.Rows()), shown));
        const Rows_ after = list.Rows();
        const bool unwrittenAfter = list.HasUnwrittenChanges();
        EXPECT_NE(after, before);
        EXPECT_EQ(view.rows, after.size());

        const UndoStep undone = list.Undo();
        EXPECT_TRUE(undone.done);
        EXPECT_EQ(list.Rows(), before);
        EXPECT_EQ(list.HasUnwrittenChanges(), unwrittenBefore);
        EXPECT_EQ(view.rows, before.size());
        EXPECT_EQ(undone.labels.has_value(), c.command(before).labels.has_value());
        if (undone.labels) {
            EXPECT_EQ(*undone.labels, shown);
        }

        const UndoStep redone = list.Redo();
        EXPECT_TRUE(redone.done);
        EXPECT_EQ(list.Rows(), after);
        EXPECT_EQ(list.HasUnwrittenChanges(), unwrittenAfter);
        EXPECT_EQ(view.rows, after.size());
        EXPECT_EQ(redone.labels, c.command(before).labels);
        // Back and forth again: the history holds each state as often as it is asked for.
        list.Undo();
        EXPECT_EQ(list.Rows(), before);
        list.Redo();
        EXPECT_EQ(list.Rows(), after);
        EXPECT_EQ(view.rows, after.size());
        EXPECT_EQ(view.open, 0);
    }
}

TEST(EditList, UndoingBackToTheWrittenStateLeavesNothingUnwritten) {
    EditList<ScheduleGame> list;
    EXPECT_FALSE(list.HasUnwrittenChanges());
    EXPECT_FALSE(list.CanUndo());
    EXPECT_FALSE(list.Undo().done);
    EXPECT_FALSE(list.Redo().done);

    list.Do({{AppendGames(list.Rows(), Rows("A:a"))}});
    EXPECT_TRUE(list.HasUnwrittenChanges());
    list.MarkWritten();
    EXPECT_FALSE(list.HasUnwrittenChanges());
    list.Do({{RemoveGameRow(0)}});
    EXPECT_TRUE(list.HasUnwrittenChanges());
    list.Undo();
    EXPECT_FALSE(list.HasUnwrittenChanges());  // the list is the file again
    list.Undo();
    EXPECT_TRUE(list.HasUnwrittenChanges());   // the empty start is not what the file holds
    list.Redo();
    EXPECT_FALSE(list.HasUnwrittenChanges());

    // A load is the file's content; undoing it gives back a list that was never written.
    list.Do({{AppendGames(list.Rows(), Rows("B:b"))}});
    list.Do({{ReplaceAllRows(list.Rows(), Rows("C:c"))}, ListLabels{"c", "Loading c.sch"}, true});
    EXPECT_FALSE(list.HasUnwrittenChanges());
    list.Undo();
    EXPECT_TRUE(list.HasUnwrittenChanges());

    // A new change after an undo drops what could have been redone.
    list.Do({{RemoveGameRow(0)}});
    EXPECT_FALSE(list.CanRedo());
    EXPECT_FALSE(list.Do({{RemoveDateRows(list.Rows(), "no such date")}}));  // changes nothing: not recorded

    list.Reset();
    EXPECT_FALSE(list.CanUndo());
    EXPECT_FALSE(list.HasUnwrittenChanges());
}

TEST(EditList, RenameMatchesTheTeamWithoutItsBlankFill) {
    EditList<ScheduleGame> list;
    list.Reset({{DateOf('A'), "LIONS   ", "BEARS   ", "", ""},
                {DateOf('A'), "BEARS", "LIONS", "", ""},
                {DateOf('B'), "lions   ", "OWLS    ", "", ""}});
    list.Do({RenameSplices(list.Rows(), "LIONS", "TIGERS")});
    EXPECT_EQ(list.Rows()[0].visitor, "TIGERS");
    EXPECT_EQ(list.Rows()[1].home, "TIGERS");
    EXPECT_EQ(list.Rows()[2].visitor, "lions   ");  // letter case makes another team
    list.Undo();
    EXPECT_EQ(list.Rows()[0].visitor, "LIONS   ");  // the file's bytes come back exactly
}

// Rename Team on rows of both editors, through the editing core.
TEST(EditList, RenameReplacesBothColumnsExactlyAndMerges) {
    std::vector<ScheduleGame> games = {{"04/01/01", "LIONS   ", "BEARS", "Y", ""},
                                       {"04/01/01", "BEARS", "LIONS", "", ""},
                                       {"04/02/01", "lions", "LIONS", "", "Y"},
                                       {"04/02/01", "EAGLES", "HAWKS", "", ""}};
    EXPECT_EQ(RenameInList(&games, "LIONS", "HAWKS"), 3u);
    EXPECT_EQ(games[0], (ScheduleGame{"04/01/01", "HAWKS", "BEARS", "Y", ""}));
    EXPECT_EQ(games[1].home, "HAWKS");
    EXPECT_EQ(games[2].visitor, "lions");  // letter case makes another name
    EXPECT_EQ(games[2].home, "HAWKS");
    EXPECT_EQ(games[3].home, "HAWKS");  // merged with the team that had the name already

    std::vector<SeriesEntry> series = {{"A", "A", "3", "4", "", "H"}, {"B", "C", "1", "", "", ""}};
    EXPECT_EQ(RenameInList(&series, "A", "Z"), 1u);
    EXPECT_EQ(series[0], (SeriesEntry{"Z", "Z", "3", "4", "", "H"}));
    EXPECT_EQ(RenameInList(&series, "", "Q"), 0u);
    EXPECT_EQ(RenameInList(&series, "B", "B"), 0u);
    EXPECT_EQ(series[1].visitor, "B");
}

// Undo and redo give back the labels that stood at the point of the history they return to: a
// name typed (and written) after an undo is what the undo of the next redo shows.
TEST(EditList, UndoAndRedoGiveBackTheLabelsOfTheirPointInHistory) {
    EditList<ScheduleGame> list;
    list.Do({{AppendGames(list.Rows(), Rows("A:a"))}});
    const ListLabels first{"first", "Create A New Schedule File"};
    const ListLabels loaded{"a", "Create A New Schedule File"};
    ASSERT_TRUE(list.Do({{ReplaceAllRows(list.Rows(), Rows("B:b"))}, loaded, true}, first));
    EXPECT_EQ(list.Undo(loaded).labels, first);
    const ListLabels second{"second", "Creating second.sch - done."};
    EXPECT_EQ(list.Redo(second).labels, loaded);
    EXPECT_EQ(list.Undo(loaded).labels, second);
    const ListLabels third{"third", "Create A New Schedule File"};
    list.Redo(second);
    EXPECT_EQ(list.Undo(third).labels, second);
    EXPECT_EQ(list.Redo(second).labels, third);
    // A command that leaves the labels alone gives none back.
    list.Do({{RemoveGameRow(0)}});
    EXPECT_FALSE(list.Undo(third).labels.has_value());
    EXPECT_FALSE(list.Redo(third).labels.has_value());
}

// Modify that puts back what it took leaves no step; a pending Modify follows its row, loses the
// row to a command, and ends when an undo or a redo takes the row away.
TEST(EditList, ModifyWithoutAChangeAndAPendingModifyThroughTheHistory) {
    EditList<ScheduleGame> list;
    list.Do({{AppendGames(list.Rows(), Rows("A:a B:b"))}});
    EXPECT_FALSE(list.Do({{ReplaceDateRows(list.Rows(), DateOf('B'), Rows("B:b"))}}));
    EXPECT_TRUE(list.CanUndo());
    list.Undo();
    EXPECT_FALSE(list.CanUndo());  // only the Add was recorded
    list.Redo();

    list.Do({{AppendGames(list.Rows(), Rows("C:c"))}});
    list.modify = {1, size_t{2}};  // the first press took C
    list.Do({{RemoveGameRow(0)}});
    EXPECT_EQ(list.modify.row, std::optional<size_t>(1));  // followed
    list.Do({{RemoveGameRow(1)}});
    EXPECT_EQ(list.modify.stage, 1);  // a command took it: still pending, without a row
    EXPECT_FALSE(list.modify.row.has_value());
    list.Undo();
    list.modify = {1, size_t{1}};
    list.Undo();  // the removal of A: C moves on
    EXPECT_EQ(list.modify.row, std::optional<size_t>(2));
    list.Undo();  // the Add of C: gone
    EXPECT_EQ(list.modify.stage, 0);
    EXPECT_FALSE(list.modify.row.has_value());

    EditList<SeriesEntry> series;
    series.Do({{InsertRows(0, std::vector<SeriesEntry>{{"A", "B", "3", "", "", ""}})}});
    EXPECT_FALSE(series.Do({{CommitSeries(series.Rows(), size_t{0}, {"A", "B", "3", "", "", ""})}}));
    EXPECT_TRUE(series.Do({{CommitSeries(series.Rows(), size_t{0}, {"A", "B", "4", "", "", ""})}}));
}
