/*
 * Checks the path from schedule games to series text, first in stages and then end to end.
 * Hand-written cases pin the counts and the sort order of GroupIntoSeries, and random games
 * compare it with a plain map count and with SeriesTally fed one game at a time. ConverterLines is
 * then checked for its column layout and progress calls. The last test starts from schedule bytes
 * with patched marks, compares the text and reads it back with ParseSeriesText.
 */
#include "convert/series_grouping.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "formats/series_file.h"
#include "formats/text.h"
#include "support/schedule_bytes.h"

using namespace slatewick;

namespace {

// The 8-character field a schedule file stores for a name.
std::string Field(const std::string& name) { return name + std::string(8 - name.size(), ' '); }

ScheduleGame Game(const std::string& date, const std::string& visitor, const std::string& home) {
    return {date, visitor, home, "", ""};
}

// Every row gets the same date, so a case built here can differ from another only in its pairs and
// their order.
std::vector<ScheduleGame> Games(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<ScheduleGame> games;
    for (const auto& [v, h] : pairs) games.push_back(Game("04/01/01", v, h));
    return games;
}

}  // namespace

TEST(GroupIntoSeries, CountsEachOrderedPairOnceInSortOrder) {
    // Field takes names of at most 8 characters: its fill length, 8 minus the size, is unsigned
    // and would wrap for a longer one.
    const std::string lions = Field("LIONS"), bears = Field("BEARS");
    const std::string eagles = Field("EAGLES"), hawks = Field("HAWKS");
    struct Case {
        const char* what;
        std::vector<ScheduleGame> games;
        std::vector<SeriesCount> series;
    };
    // Order mostly follows the joined text "visitor,home,": "AB " comes before "AB" because a
    // blank sorts below the comma that ends the shorter name. Names equal but for case fall back
    // to byte order, so LIONS, Lions, lions. Commas inside names break the joined rule:
    // "ABCDEFG,X," would sort after "ABCDEFG,,A,", yet the visitor "ABCDEFG" is expected first.
    const std::vector<Case> cases = {
        {"no games", {}, {}},
        {"a single game", {Game("04/01/01", lions, bears)}, {{lions, bears, 1}}},
        {"dates play no part: games months apart make one series",
         {Game("04/01/01", lions, bears), Game("04/02/01", lions, bears), Game("05/05/01", bears, lions),
          Game("08/10/01", lions, bears)},
         {{bears, lions, 1}, {lions, bears, 3}}},
        {"the last pair in sort order is a series like any other",
         {Game("1", hawks, eagles), Game("2", eagles, hawks), Game("3", hawks, eagles), Game("4", eagles, hawks),
          Game("5", hawks, eagles)},
         {{eagles, hawks, 2}, {hawks, eagles, 3}}},
        {"a short name with its blanks sorts before a longer one with the same start",
         Games({{Field("CUBSXYZA"), bears}, {Field("CUB"), bears}, {Field("CUBS"), bears}}),
         {{Field("CUB"), bears, 1}, {Field("CUBS"), bears, 1}, {Field("CUBSXYZA"), bears, 1}}},
        {"the home team orders pairs with the same visitor",
         Games({{lions, Field("OWLS")}, {lions, bears}, {lions, Field("2SOX")}, {lions, bears}}),
         {{lions, Field("2SOX"), 1}, {lions, bears, 2}, {lions, Field("OWLS"), 1}}},
        {"blank before comma before digits before letters, in fields of any length",
         Games({{"ABC", "X"}, {"AB", "X"}, {"AB1", "X"}, {"AB ", "X"}}),
         {{"AB ", "X", 1}, {"AB", "X", 1}, {"AB1", "X", 1}, {"ABC", "X", 1}}},
        {"empty fields sort first", Games({{"A", "B"}, {"A", ""}, {"", "B"}, {"A", ""}}),
         {{"", "B", 1}, {"A", "", 2}, {"A", "B", 1}}},
        {"pairs that differ only in letter case stay apart, next to each other",
         Games({{Field("Lions"), bears}, {lions, bears}, {Field("LIONSX"), bears}, {lions, bears},
                {Field("lions"), Field("bears")}, {Field("LIONR"), bears}}),
         {{Field("LIONR"), bears, 1}, {lions, bears, 2}, {Field("Lions"), bears, 1},
          {Field("lions"), Field("bears"), 1}, {Field("LIONSX"), bears, 1}}},
        {"a comma inside a name never joins two pairs whose joined texts are equal",
         Games({{"A,B", "C"}, {"A", "B,C"}, {"A,B", "C"}}), {{"A", "B,C", 1}, {"A,B", "C", 2}}},
        {"an 8-byte name ending in a comma after its 7-byte start",
         Games({{"ABCDEFG,", "A"}, {"ABCDEFG", "X"}, {"ABCDEFGH", "X"}}),
         {{"ABCDEFG", "X", 1}, {"ABCDEFG,", "A", 1}, {"ABCDEFGH", "X", 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupIntoSeries(c.games), c.series) << c.what;
    }
}

// Random games over a small alphabet with case variants, blanks, commas and zero bytes, in
// fields shorter and longer than 8: the series must count every game once, name every exact pair
// once, and stand in the order SeriesPairLess gives, which for names without commas is the order
// of the joined texts "visitor,home," with letter case ignored.
TEST(GroupIntoSeries, AgreesWithACountOfEveryPairOnRandomGames) {
    // A fixed seed repeats the same games on every run, so a failure can be reproduced.
    std::mt19937 random(20190328);
    // The second alphabet passes its length, 6, because it ends in a zero byte at which a plain
    // literal would be cut off.
    for (const std::string& letters : {std::string("aAbB 1"), std::string("aAB ,\0", 6)}) {
        auto name = [&] {
            std::string s(1 + random() % 10, ' ');
            for (char& c : s) c = letters[random() % letters.size()];
            // This can lengthen a name as well as cut it: size 10 becomes 2, but size 2 becomes 3,
            // and the added character is a zero byte. Zero bytes therefore turn up with the first
            // alphabet too.
            if (random() % 2) s.resize(1 + s.size() % 3);  // many short names, so pairs repeat
            return s;
        };
        for (int round = 0; round < 40; ++round) {
            std::vector<ScheduleGame> games;
            std::map<std::pair<std::string, std::string>, size_t> expected;
            const size_t n = random() % 400;
            for (size_t i = 0; i < n; ++i) {
                games.push_back(Game("01/01/01", name(), name()));
                // The key is read back from the stored row because C++ leaves open which of the
                // two name() calls above runs first.
                ++expected[{games.back().visitor, games.back().home}];
            }
            const std::vector<SeriesCount> series = GroupIntoSeries(games);
            // Must come before the lookups below, since expected[...] inserts a zero count for an
            // unknown pair and would change the size.
            ASSERT_EQ(series.size(), expected.size());
            // Counting game by game gives the same series.
            SeriesTally tally;
            for (const ScheduleGame& g : games) tally.Add(g);
            EXPECT_EQ(tally.Series(), series);
            EXPECT_EQ(tally.games(), games.size());
            for (size_t i = 0; i < series.size(); ++i) {
                // A pair that was never played looks up as 0 here and fails. The extra parentheses
                // keep the macro from splitting its argument at the comma inside the braces.
                EXPECT_EQ(series[i].games, (expected[{series[i].visitor, series[i].home}])) << i;
                if (i == 0) continue;
                const SeriesCount& a = series[i - 1];
                const SeriesCount& b = series[i];
                // Strictly less, not equal: a pair listed twice in a row would fail here.
                EXPECT_TRUE(SeriesPairLess(a.visitor, a.home, b.visitor, b.home)) << i;
                if ((a.visitor + a.home + b.visitor + b.home).find(',') == std::string::npos) {
                    // At most 0 rather than below it, because pairs differing only in letter case
                    // compare as equal here.
                    EXPECT_LE(CompareIgnoreCase(a.visitor + "," + a.home + ",", b.visitor + "," + b.home + ","), 0) << i;
                }
            }
        }
    }
}

TEST(ConverterLines, OneLinePerSeriesWithProgress) {
    // Blank fill is dropped before ".dat" but an inner blank stays, as in ST LOUIS. Each file name
    // is then padded to 12 characters: "LIONS.dat" has 9 and gets 3 blanks, plus the one that
    // separates the columns.
    const std::vector<SeriesCount> series = {
        {Field("LIONS"), Field("BEARS"), 3},
        {"ABCDEFGH", "HGFEDCBA", 12},
        {Field("ST LOUIS"), Field("A"), 999},
    };
    std::vector<std::pair<size_t, size_t>> progress;
    const auto lines = ConverterLines(series, [&](size_t i, size_t n) { progress.emplace_back(i, n); });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "/v:LIONS.dat    /h:BEARS.dat    /n:3 ",
                         "/v:ABCDEFGH.dat /h:HGFEDCBA.dat /n:12 ",
                         "/v:ST LOUIS.dat /h:A.dat        /n:999 ",
                     }));
    // The index counts from 0 and the total stays 3, so the last call reports 2 of 3, not 3 of 3.
    EXPECT_EQ(progress, (std::vector<std::pair<size_t, size_t>>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_TRUE(ConverterLines({}).empty());
}

// From the bytes of a schedule file to the text of the series file, and back through the series
// reader: every pairing once with its games, double-game marks counted.
TEST(SeriesTextFromSchedule, ConvertsAScheduleFileAndReadsBack) {
    std::vector<ScheduleGame> rows = {
        {"04/01/01", "LIONS", "BEARS", "Y", ""},  // field 1 of the first date: a double game below
        {"04/01/01", "EAGLES", "HAWKS", "", "Y"},  // field 2: a triple
        {"04/01/01", "ABCDEFGH", "B", "", ""},
        {"04/02/01", "BEARS", "LIONS", "", ""},
        {"04/02/01", "LIONS", "BEARS", "", ""},
    };
    std::string bytes = BuildScheduleBytes(rows);
    const auto flags = test_support::MarksAt;
    // Each patch is as long as what it replaces, 6 for 6 or 12 for 12 bytes, so the offsets of
    // later fields stay valid.
    bytes.replace(flags(1, 0) + 6, 6, "/n:2  ");  // HM double: two rows
    bytes.replace(flags(1, 1), 12, "/n:2  /n:2  ");  // both: three rows
    bytes.replace(flags(2, 0), 6, "/n:2 X");  // not the exact mark: one row

    const std::string text = SeriesTextFromSchedule(bytes);
    // LIONS at BEARS gets 2 from the marked double game and 1 from the second date, which makes 3.
    // BEARS at LIONS stays 1 because its mark ends in X instead of a blank.
    EXPECT_EQ(text,
              "/v:ABCDEFGH.dat /h:B.dat        /n:1 \r\n"
              "/v:BEARS.dat    /h:LIONS.dat    /n:1 \r\n"
              "/v:EAGLES.dat   /h:HAWKS.dat    /n:3 \r\n"
              "/v:LIONS.dat    /h:BEARS.dat    /n:3 \r\n");
    // Reading back strips ".dat" and the padding, and keeps the count as text.
    EXPECT_EQ(ParseSeriesText(text), (std::vector<SeriesEntry>{
                                         {"ABCDEFGH", "B", "1", "", "", ""},
                                         {"BEARS", "LIONS", "1", "", "", ""},
                                         {"EAGLES", "HAWKS", "3", "", "", ""},
                                         {"LIONS", "BEARS", "3", "", "", ""},
                                     }));

    // No games, no text: nothing is to be written.
    EXPECT_EQ(SeriesTextFromSchedule(BuildScheduleBytes({})), "");
    EXPECT_EQ(SeriesTextFromSchedule(""), "");
}
