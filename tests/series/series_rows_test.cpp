/*
 * Tests the conversions between the series form and a series row, and the way a commit finds the
 * row it should overwrite. The form tests are tables of cases passed to functions that take plain
 * values, so no window is needed. The row tests drive an EditList: its modify.row holds the
 * position of the loaded series, each command or undo on the list has to move or clear that
 * position, and CommitSeries then reads it to choose between overwriting and appending.
 */
#include "series/series_rows.h"

#include "editing/edit_list.h"
#include "editing/list_commands.h"

#include <gtest/gtest.h>

#include <random>

using namespace slatewick;

namespace {

// The order is visitor, home, games, visiting rotation, home rotation, DH letter. An empty string
// in one of the last three stands for an unticked box.
SeriesEntry Entry(std::string v, std::string h, std::string g, std::string vp = "", std::string hp = "",
                  std::string dh = "") {
    return {std::move(v), std::move(h), std::move(g), std::move(vp), std::move(hp), std::move(dh)};
}

// Fields not set here keep the defaults of SeriesFormValues. The missing-input cases depend on
// that: ticking dh alone has to leave a gap, so the default dhRule must be empty.
SeriesFormValues Form(std::string visitor, std::string home, int games = 1) {
    SeriesFormValues f;
    f.visitor = std::move(visitor);
    f.home = std::move(home);
    f.games = games;
    return f;
}

}  // namespace

TEST(SeriesForm, MissingInputNamesEverythingThatIsMissing) {
    struct Case {
        SeriesFormValues form;
        std::string message;
    };
    SeriesFormValues dhNoRule = Form("NYA", "BAL");
    dhNoRule.dh = true;
    SeriesFormValues nothing = Form("", "");
    nothing.dh = true;
    SeriesFormValues ruleWithoutTick = Form("NYA", "BAL");
    ruleWithoutTick.dhRule = "";  // DH not ticked: an empty rule is no gap
    const std::vector<Case> cases = {
        {Form("NYA", "BAL"), ""},
        {Form("NYA", "NYA"), ""},  // the same team twice is allowed
        {Form("", "BAL"), "Select a visiting team."},
        {Form("NYA", ""), "Select a home team."},
        {Form("", ""), "Select a visiting team and a home team."},
        {dhNoRule, "Select a DH rule."},
        {nothing, "Select a visiting team, a home team and a DH rule."},
        {ruleWithoutTick, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MissingSeriesInput(c.form), c.message) << c.message;
}

TEST(SeriesForm, SeriesTakesOnlyTheTickedValues) {
    struct Case {
        SeriesFormValues form;
        SeriesEntry entry;
    };
    SeriesFormValues plain = Form("NYA", "BAL", 3);
    plain.vp = 4;  // set but not ticked: not used
    plain.dhRule = "Always";
    SeriesFormValues visitingAndNever = Form("BOS", "SEA", 4);
    visitingAndNever.visitingRotation = true;
    visitingAndNever.vp = 4;
    visitingAndNever.dh = true;
    // The form holds the rule as a word and the row as one letter: Never is expected as N, Home as
    // H.
    visitingAndNever.dhRule = "Never";
    SeriesFormValues everything = Form("HOU", "TBA", 999);
    everything.visitingRotation = everything.homeRotation = everything.dh = true;
    everything.vp = 3;
    everything.hp = 5;
    everything.dhRule = "Home";
    const std::vector<Case> cases = {
        {plain, Entry("NYA", "BAL", "3")},
        {visitingAndNever, Entry("BOS", "SEA", "4", "4", "", "N")},
        {everything, Entry("HOU", "TBA", "999", "3", "5", "H")},
    };
    for (const auto& c : cases) EXPECT_EQ(SeriesFromForm(c.form), c.entry) << c.entry.visitor;
}

TEST(SeriesForm, NumberBoxTextReading) {
    struct Case {
        const char* text;
        int min, max, value;
    };
    // Numbers outside the range go to the nearer end, even when they have too many digits for an
    // int. Text that is not a whole number gives the minimum, with no credit for leading digits:
    // 12a in 1 to 999 gives 1, not 12.
    const std::vector<Case> cases = {
        {"4", 3, 5, 4},    {"7", 3, 5, 5},     {"0", 3, 5, 3},     {"-2", 1, 999, 1},
        {"1500", 1, 999, 999}, {"+12", 1, 999, 12}, {" 12 ", 1, 999, 12}, {"", 1, 999, 1},
        {"-", 3, 5, 3},    {"x", 3, 5, 3},     {"1.5", 1, 999, 1},  {"12a", 1, 999, 1},
        {"99999999999999999999", 1, 999, 999}, {"-99999999999999999999", 3, 5, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(SpinValue(c.text, c.min, c.max), c.value) << '"' << c.text << '"';
}

TEST(SeriesForm, ControlsForARowFromAFile) {
    // Bos stands before BOS so that the row's bos can show which one wins: the answer must be 2,
    // not 3.
    const std::vector<std::string> roster = {"NYA", "BAL", "Bos", "BOS", "SEA"};
    struct Case {
        SeriesEntry row;
        int visitor, home, games;
        // An empty rotation text leaves the box unticked at 5, while an unreadable one such as x
        // ticks it at the minimum, 3.
        bool vpOn;
        int vp;
        bool hpOn;
        int hp;
        bool dh;
        // Index of the rule: H is 0, A is 1, N is 2, and -1 goes with an empty DH text. Unlike
        // team names, the letter is matched by case, so h gives kKeepDhRule.
        int rule;
    };
    const std::vector<Case> cases = {
        {Entry("NYA", "BAL", "3"), 0, 1, 3, false, 5, false, 5, false, -1},
        // Letter case is ignored and the first equal entry wins; an unknown team selects nothing.
        {Entry("bos", "XYZ", "12", "4", "3", "A"), 2, -1, 12, true, 4, true, 3, true, 1},
        // Out-of-range and unreadable texts from a file land inside the boxes' ranges.
        {Entry("SEA", "NYA", "1500", "7", "1", "N"), 4, 0, 999, true, 5, true, 3, true, 2},
        {Entry("SEA", "NYA", "abc", "x", "", "H"), 4, 0, 1, true, 3, false, 5, true, 0},
        // A DH letter the list does not offer ticks the box and leaves the rule as it was.
        {Entry("SEA", "NYA", "0", "", "", "X"), 4, 0, 1, false, 5, false, 5, true, kKeepDhRule},
        {Entry("SEA", "NYA", "2", "", "", "h"), 4, 0, 2, false, 5, false, 5, true, kKeepDhRule},
    };
    for (const auto& c : cases) {
        const SeriesControls got = ControlsForRow(c.row, roster);
        SCOPED_TRACE(EditorSeriesLine(c.row));
        EXPECT_EQ(got.visitorRow, c.visitor);
        EXPECT_EQ(got.homeRow, c.home);
        EXPECT_EQ(got.games, c.games);
        EXPECT_EQ(got.visitingRotation, c.vpOn);
        EXPECT_EQ(got.vp, c.vp);
        EXPECT_EQ(got.homeRotation, c.hpOn);
        EXPECT_EQ(got.hp, c.hp);
        EXPECT_EQ(got.dh, c.dh);
        EXPECT_EQ(got.dhRule, c.rule);
    }
    // With an empty roster there is nothing to match, so the result must be -1 rather than an
    // index.
    EXPECT_EQ(ControlsForRow(Entry("NYA", "BAL", "3"), {}).visitorRow, -1);
}

// Each case loads a row of A B C D (or none), changes the list through the editing core, then
// commits X.
TEST(SeriesRows, CommitOverwritesOnlyTheLoadedSeries) {
    struct Op {
        char kind;  // 'i' insert "N" before pos, 'r' remove pos, 'c' clear the list, 'u' undo
        // Counted in the list as the earlier operations left it; 'c' and 'u' ignore it.
        size_t pos;
    };
    struct Case {
        const char* name;
        std::optional<size_t> loaded;
        std::vector<Op> ops;
        std::string after;  // the visitors after the commit
    };
    // For example, with D loaded at 3, removing row 0 leaves BCD and moves the position to 2.
    // Removing row 2 then takes D itself, the position becomes empty, and X is appended: BCX.
    const std::vector<Case> cases = {
        {"no change", 2, {}, "ABXD"},
        {"insert before", 2, {{'i', 0}}, "NABXD"},
        {"insert at the loaded row", 2, {{'i', 2}}, "ABNXD"},
        {"insert after", 2, {{'i', 3}}, "ABXND"},
        {"append", 3, {{'i', 4}}, "ABCXN"},
        {"remove before", 2, {{'r', 0}}, "BXD"},
        {"remove after", 1, {{'r', 3}}, "AXC"},
        {"remove the loaded row appends", 2, {{'r', 2}}, "ABDX"},
        {"remove it, then the row in its place", 1, {{'r', 1}, {'r', 1}}, "ADX"},
        {"first row loaded, removals before nothing", 0, {{'r', 3}, {'r', 2}}, "XB"},
        {"last row loaded and removed from a shortened list", 3, {{'r', 0}, {'r', 2}}, "BCX"},
        {"insert, remove, insert", 1, {{'i', 0}, {'r', 0}, {'i', 1}}, "ANXCD"},
        {"an undone insert moves it back", 2, {{'i', 0}, {'u', 0}}, "ABXD"},
        {"nothing loaded appends", std::nullopt, {{'i', 0}}, "NABCDX"},
        {"list emptied", 1, {{'c', 0}}, "X"},
    };
    for (const auto& c : cases) {
        EditList<SeriesEntry> list;
        std::vector<SeriesEntry> rows;
        for (const char* v : {"A", "B", "C", "D"}) rows.push_back(Entry(v, "H", "1"));
        list.Reset(rows);
        // Set by hand to stand for loading a row. From here on the test leaves it alone, so any
        // change to it comes from the list.
        list.modify.row = c.loaded;
        for (const Op& op : c.ops) {
            if (op.kind == 'i') list.Do({{InsertRows(op.pos, std::vector<SeriesEntry>{Entry("N", "H", "1")})}});
            if (op.kind == 'r') list.Do({{RemoveRow<SeriesEntry>(op.pos)}});
            if (op.kind == 'c') list.Do({{ReplaceAllRows(list.Rows(), {})}});
            if (op.kind == 'u') list.Undo();
        }
        // Built after the operations, because both the rows and the followed position must be the
        // current ones.
        list.Do({{CommitSeries(list.Rows(), list.modify.row, Entry("X", "H", "1"))}});
        std::string visitors;
        for (const auto& r : list.Rows()) visitors += r.visitor;
        EXPECT_EQ(visitors, c.after) << c.name;
    }
}

// Random inserts and removals: the followed position always names the series first loaded,
// or nothing once it was removed.
TEST(SeriesRows, FollowsTheLoadedSeriesThroughRandomChanges) {
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        EditList<SeriesEntry> list;
        std::vector<SeriesEntry> rows;
        // Numbers are never reused, so a visitor text identifies one series for the whole round. A
        // repeated one could make a wrong position look right.
        int next = 0;
        for (int i = 0; i < 6; ++i) rows.push_back(Entry(std::to_string(next++), "H", "1"));
        list.Reset(rows);
        list.modify.row = rng() % rows.size();
        const std::string id = rows[*list.modify.row].visitor;
        bool removed = false;
        for (int step = 0; step < 20; ++step) {
            const size_t n = list.Rows().size();
            // An empty list forces an insert, which also keeps the removal branch from computing
            // rng() % 0.
            if (n == 0 || rng() % 2 == 0) {
                // The modulus is n + 1 because position n, after the last row, is a valid place to
                // insert.
                list.Do({{InsertRows(rng() % (n + 1), std::vector<SeriesEntry>{Entry(std::to_string(next++), "H", "1")})}});
            } else {
                const size_t pos = rng() % n;
                // Looked up before the removal, while pos still names the row about to go. Once
                // true it stays true, since later inserts must not bring the position back.
                removed = removed || list.Rows()[pos].visitor == id;
                list.Do({{RemoveRow<SeriesEntry>(pos)}});
            }
            if (removed) {
                ASSERT_FALSE(list.modify.row.has_value());
            } else {
                // ASSERT rather than EXPECT: it leaves the test here, before the next line would
                // dereference an empty position.
                ASSERT_TRUE(list.modify.row.has_value());
                ASSERT_EQ(list.Rows()[*list.modify.row].visitor, id);
            }
        }
    }
}
