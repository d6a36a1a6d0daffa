/*
 * Checks the rules that turn a date's game slots into schedule rows and that replace, insert or
 * remove rows in a flat list whose order matters. The edits are tested in two steps: a function
 * works out a splice from the list or a row index, then ApplySplice carries it out on the vector.
 * Most cases write lists in a compact notation, which Rows expands and Notation folds back, so a
 * failure prints as a short line of dates and visitors. Tests that depend on the flags or the home
 * team compare whole ScheduleGame values instead.
 */
#include "schedule/schedule_rows.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace slatewick;

namespace {

// Rows written compactly: "A:x" is a game on date A with visitor x (home "H", no flags).
// Dates are whole 8-character texts, as the editor stores them.
std::string DateOf(char letter) { return std::string("04/0") + letter + "/19"; }

// Tokens are split on whitespace, so an empty text gives an empty list and a trailing blank adds
// no row. The visitor starts at index 2, past the letter and the colon; a token needs at least
// those two characters, or substr throws.
std::vector<ScheduleGame> Rows(const std::string& notation) {
    std::vector<ScheduleGame> rows;
    std::istringstream in(notation);
    std::string token;
    while (in >> token) rows.push_back({DateOf(token[0]), token.substr(2), "H", "", ""});
    return rows;
}

// Reads the letter back from index 4 of the date: "04/0B/19" with visitor b0 becomes "B:b0". Home
// team and flags are dropped, so equal notations prove only dates, visitors and order.
std::string Notation(const std::vector<ScheduleGame>& rows) {
    std::string out;
    for (const auto& row : rows) {
        if (!out.empty()) out += ' ';
        out += row.date.substr(4, 1) + ":" + row.visitor;
    }
    return out;
}

// n new games on a date, visitors n1, n2, ...
std::vector<ScheduleGame> NewGames(char date, size_t n) {
    std::vector<ScheduleGame> games;
    for (size_t i = 1; i <= n; ++i) games.push_back({DateOf(date), "n" + std::to_string(i), "H", "", ""});
    return games;
}

// Numbers from 0, unlike NewGames, and leaves a blank after each token: Repeat("B:b", 2) is "B:b0
// B:b1 ". Further tokens can therefore be appended directly.
std::string Repeat(const std::string& token, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += token + std::to_string(i) + " ";
    return out;
}

}  // namespace

TEST(GameSlots, ReadSlotGamesTakesFilledSlotsInSlotOrder) {
    GameSlots slots;
    slots[0] = {"LIONS", "BEARS", "Y", ""};
    slots[1] = {"EAGLES", "", "Y", "Y"};   // visitor only: skipped, leaves no gap
    slots[2] = {"OWLS", "OWLS", "", "Y"};  // a team may play itself
    slots[3] = {"", "CUBS", "", ""};       // home only: skipped
    slots[6] = {"REDS", "CUBS", "Y", "2"};  // a double game keeps its mark
    slots[14] = {"TIGERS", "HAWKSXYZ", "", ""};
    const auto games = ReadSlotGames(slots, "04/01/19");
    // Slots 0, 2, 6 and 14 hold both teams, so four rows come out, closed up but in slot order,
    // each with the date put in front of the slot's four texts.
    const std::vector<ScheduleGame> expected = {{"04/01/19", "LIONS", "BEARS", "Y", ""},
                                                {"04/01/19", "OWLS", "OWLS", "", "Y"},
                                                {"04/01/19", "REDS", "CUBS", "Y", "2"},
                                                {"04/01/19", "TIGERS", "HAWKSXYZ", "", ""}};
    EXPECT_EQ(games, expected);
    EXPECT_TRUE(ReadSlotGames(GameSlots{}, "04/01/19").empty());
    // The date goes into the rows exactly as the field gave it, partly typed or not.
    EXPECT_EQ(ReadSlotGames(slots, "4 /1 /19").front().date, "4 /1 /19");
}

TEST(GameSlots, OnlyAnUntypedOrEmptyDateIsBlank) {
    EXPECT_TRUE(IsBlankDate("  /  /  "));
    EXPECT_TRUE(IsBlankDate(""));
    EXPECT_FALSE(IsBlankDate("  /  /19"));
    EXPECT_FALSE(IsBlankDate("04/01/19"));
    // Eight blanks lack the two slashes of an untyped date, so they do not count as blank.
    EXPECT_FALSE(IsBlankDate("        "));
}

// One replacement: the list before, the date's letter, how many new games to put there, and the
// list expected after, both lists in the notation of Rows.
struct ReplaceCase {
    const char* name;
    std::string rows;
    char date;
    size_t games;
    std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes. It must stay in the same namespace as the struct.
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class ReplaceDateRowsTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceDateRowsTest, LeavesTheDatesFirstRunHoldingExactlyTheGames) {
    const ReplaceCase& c = GetParam();
    std::vector<ScheduleGame> rows = Rows(c.rows);
    ApplySplice(&rows, ReplaceDateRows(rows, DateOf(c.date), NewGames(c.date, c.games)));
    // The expected text goes through Rows and Notation as well, which evens out its spacing before
    // the comparison.
    EXPECT_EQ(Notation(rows), Notation(Rows(c.expected)));
}

// A date that has no rows yet is appended at the end, not sorted in: B's games land after C. The
// lambda makes each name part of the test's name, so names must be unique and contain only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceDateRowsTest,
    testing::Values(
        ReplaceCase{"SameCountRewritesInPlace", "A:a B:b0 B:b1 B:b2 C:c", 'B', 3, "A:a B:n1 B:n2 B:n3 C:c"},
        ReplaceCase{"MoreGamesInsertedBeforeNextDate", "B:b0 B:b1 B:b2 C:c", 'B', 5,
                    "B:n1 B:n2 B:n3 B:n4 B:n5 C:c"},
        ReplaceCase{"FewerGamesRemoveTheSurplus", "A:a B:b0 B:b1 B:b2 B:b3 C:c0 C:c1", 'B', 1, "A:a B:n1 C:c0 C:c1"},
        ReplaceCase{"NoGamesRemoveTheRun", "A:a B:b0 B:b1 C:c", 'B', 0, "A:a C:c"},
        ReplaceCase{"OnlyRowLastInListRewritten", "A:a B:b", 'B', 1, "A:a B:n1"},
        ReplaceCase{"OnlyRowLastInListExtended", "A:a B:b", 'B', 3, "A:a B:n1 B:n2 B:n3"},
        ReplaceCase{"OnlyRowLastInListRemoved", "A:a B:b", 'B', 0, "A:a"},
        ReplaceCase{"DateWithoutRowsAppends", "A:a C:c", 'B', 2, "A:a C:c B:n1 B:n2"},
        ReplaceCase{"EmptyListAppends", "", 'B', 2, "B:n1 B:n2"},
        ReplaceCase{"NothingForNothing", "A:a", 'B', 0, "A:a"},
        // A date split over several runs: only its first run is replaced, the later ones stay,
        // and no row of another date is rewritten or removed.
        ReplaceCase{"SplitDateMoreGamesTouchOnlyFirstRun", "B:b0 A:a B:b1 B:b2", 'B', 3, "B:n1 B:n2 B:n3 A:a B:b1 B:b2"},
        ReplaceCase{"SplitDateNoGamesTouchOnlyFirstRun", "A:a0 B:b0 B:b1 A:a1 B:b2", 'B', 0, "A:a0 A:a1 B:b2"},
        ReplaceCase{"OverfullRunCutToFifteen", "A:a " + Repeat("B:b", 18) + "C:c", 'B', 15,
                    "A:a B:n1 B:n2 B:n3 B:n4 B:n5 B:n6 B:n7 B:n8 B:n9 B:n10 B:n11 B:n12 B:n13 B:n14 B:n15 C:c"}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST(ReplaceDateRows, RewrittenRowsTakeTheNewGamesWhole) {
    std::vector<ScheduleGame> rows = {{"04/01/19", "LIONS   ", "BEARS   ", "Y", "Y"}};
    ApplySplice(&rows, ReplaceDateRows(rows, "04/01/19", {{"04/01/19", "OWLS", "CUBS", "", "Y"}}));
    // Whole rows are compared because Notation would hide the flags: the old row's first "Y" must
    // be gone, not merged into the new game.
    EXPECT_EQ(rows, (std::vector<ScheduleGame>{{"04/01/19", "OWLS", "CUBS", "", "Y"}}));
}

TEST(GamesToModify, TakesTheFirstRunOfTheDateAndRefusesMoreThanTheSlotsHold) {
    // Starts at a value no case expects, so the 0 checked below shows that the call wrote it on
    // success.
    size_t tooMany = 99;
    // B:b2 stands behind C:c in a second run of the date and is left out.
    EXPECT_EQ(Notation(GamesToModify(Rows("A:a B:b0 B:b1 C:c B:b2"), DateOf('B'), &tooMany)), "B:b0 B:b1");
    EXPECT_EQ(tooMany, 0u);
    // Fifteen games, b0 to b14, are the most that is accepted; one more gives an empty result.
    EXPECT_EQ(Notation(GamesToModify(Rows("A:a " + Repeat("B:b", 15)), DateOf('B'), &tooMany)),
              Notation(Rows(Repeat("B:b", 15))));
    // Sixteen games would lose one at the second press: nothing is taken, and the count is told.
    EXPECT_TRUE(GamesToModify(Rows("A:a " + Repeat("B:b", 16)), DateOf('B'), &tooMany).empty());
    EXPECT_EQ(tooMany, 16u);
    EXPECT_TRUE(GamesToModify(Rows("A:a"), DateOf('B')).empty());
}

struct InsertCase {
    const char* name;
    // Zero-based index into the five-row list that the test builds; index 3 is B:b1, so the new
    // games separate it from B:b0.
    size_t selected;
    std::string expected;
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class InsertGamesTest : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertGamesTest, PutsTheGamesInFrontOfTheSelectedRow) {
    std::vector<ScheduleGame> rows = Rows("A:a0 A:a1 B:b0 B:b1 C:c");
    ApplySplice(&rows, InsertGamesBefore(GetParam().selected, NewGames('D', 2)));
    EXPECT_EQ(Notation(rows), Notation(Rows(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertGamesTest,
                         testing::Values(InsertCase{"FirstRow", 0, "D:n1 D:n2 A:a0 A:a1 B:b0 B:b1 C:c"},
                                         InsertCase{"InsideARunSplitsIt", 3, "A:a0 A:a1 B:b0 D:n1 D:n2 B:b1 C:c"},
                                         InsertCase{"LastRow", 4, "A:a0 A:a1 B:b0 B:b1 D:n1 D:n2 C:c"}),
                         [](const testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.name); });

// Unlike ReplaceDateRows, which touches only the first run, this clears scattered runs too, and a
// date without rows leaves the list unchanged.
TEST(RemoveRows, RemoveDateTakesEveryRunOfTheDateAndKeepsTheOrder) {
    struct Case {
        std::string rows;
        char date;
        std::string expected;
    };
    const Case cases[] = {
        {"B:b0 A:a0 B:b1 B:b2 C:c B:b3", 'B', "A:a0 C:c"},
        {"A:a0 B:b0 A:a1 C:c", 'A', "B:b0 C:c"},
        {"A:a0", 'A', ""},
        {"B:b0 B:b1", 'B', ""},
        {"A:a0 C:c", 'B', "A:a0 C:c"},
    };
    for (const Case& c : cases) {
        std::vector<ScheduleGame> rows = Rows(c.rows);
        const GameSplice removal = RemoveDateRows(rows, DateOf(c.date));
        // Checked before the splice is applied, while rows still has its old size. A splice may
        // put back rows it covers, so the net loss is count less the rows it carries: in the first
        // case six rows shrink to two, a difference of 4.
        EXPECT_EQ(removal.count - removal.rows.size(), rows.size() - Rows(c.expected).size()) << c.rows;
        ApplySplice(&rows, removal);
        EXPECT_EQ(Notation(rows), Notation(Rows(c.expected))) << c.rows;
    }
}

TEST(RemoveRows, RemoveGameTakesTheSelectedRowAlone) {
    std::vector<ScheduleGame> rows = Rows("A:a0 A:a1 A:a2");
    ApplySplice(&rows, RemoveGameRow(1));
    EXPECT_EQ(Notation(rows), "A:a0 A:a2");
    // Indexes refer to the list as it now stands: after the first removal, index 1 is A:a2. Index
    // 1 has to go before index 0, since a list of one row no longer has an index 1.
    ApplySplice(&rows, RemoveGameRow(1));
    ApplySplice(&rows, RemoveGameRow(0));
    EXPECT_TRUE(rows.empty());
}

