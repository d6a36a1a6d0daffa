/*
 * Covers the text format that holds one series per line: two writers lay a line out, one reader
 * takes it back, and list and file functions build on that reader. Reading a single line is
 * lenient about names, while reading a list applies the team-name rule and drops the whole list
 * when a line breaks it. The file tests add CR LF breaks and refusals whose message names the
 * path.
 */
#include "formats/series_file.h"

#include <gtest/gtest.h>

#include <random>

#include "support/temp_dir.h"

using namespace slatewick;

namespace {
// Arguments run visitor, home, games, then the values written as /vp:, /hp: and /dh:. Everything
// is text, and an empty option is left out of the line.
SeriesEntry Entry(std::string v, std::string h, std::string g, std::string vp = "", std::string hp = "",
                  std::string dh = "") {
    return {std::move(v), std::move(h), std::move(g), std::move(vp), std::move(hp), std::move(dh)};
}
}  // namespace

TEST(SeriesLine, EditorLayout) {
    struct Case {
        SeriesEntry entry;
        std::string line;
    };
    // A blank follows each part except /dh:, which ends its line without one.
    const std::vector<Case> cases = {
        {Entry("LIONS", "BEARS", "3"), "/v:LIONS.dat /h:BEARS.dat /n:3 "},
        {Entry("LIONS", "BEARS", "3", "4", "", "A"), "/v:LIONS.dat /h:BEARS.dat /n:3 /vp:4 /dh:A"},
        {Entry("LIONS", "BEARS", "12", "3", "5"), "/v:LIONS.dat /h:BEARS.dat /n:12 /vp:3 /hp:5 "},
        {Entry("A", "B", "1", "", "", "H"), "/v:A.dat /h:B.dat /n:1 /dh:H"},
    };
    for (const auto& c : cases) EXPECT_EQ(EditorSeriesLine(c.entry), c.line);
    // The two team parts take 13 bytes each and "/n:3 " five, making 31. The second line adds six
    // for "/vp:4 " and five for "/dh:A", making 42.
    EXPECT_EQ(EditorSeriesLine(cases[0].entry).size(), 31u);
    EXPECT_EQ(EditorSeriesLine(cases[1].entry).size(), 42u);
}

TEST(SeriesLine, ConverterLayoutKeepsTeamPartsSixteenWide) {
    // The name's padding moves behind ".dat": "/v:LIONS.dat" is 12 bytes and gets four blanks.
    EXPECT_EQ(ConverterSeriesLine("LIONS   ", "BEARS   ", "/n:3"),
              "/v:LIONS.dat    /h:BEARS.dat    /n:3 ");
    // An eight-letter name already makes a part of 16 bytes with its blank, so here both layouts
    // give the same line.
    EXPECT_EQ(ConverterSeriesLine("ABCDEFGH", "HGFEDCBA", "/n:10"),
              EditorSeriesLine(Entry("ABCDEFGH", "HGFEDCBA", "10")));
    // A blank inside a name stays in the name, so the line names the team's real file.
    EXPECT_EQ(ConverterSeriesLine("ST LOUIS", "NY      ", "/n:2"), "/v:ST LOUIS.dat /h:NY.dat       /n:2 ");
}

TEST(SeriesLine, ReadsBackWhatBothLayoutsWrite) {
    for (size_t n = 1; n <= 8; ++n) {
        // The lengths run against each other, 1 with 8 up to 8 with 1, so each side meets every
        // length from one to eight.
        const std::string v(n, 'V'), h(9 - n, 'H');
        for (const auto& e : {Entry(v, h, "3"), Entry(v, h, "999", "3", "5", "N"), Entry(v, h, "7", "", "4", "")}) {
            EXPECT_EQ(ReadSeriesLine(EditorSeriesLine(e)), e) << EditorSeriesLine(e);
        }
        // The converter's writer takes names padded to eight bytes, as the schedule reader returns
        // them. The entry read back has none of that padding.
        const std::string vf = v + std::string(8 - v.size(), ' ');
        const std::string hf = h + std::string(8 - h.size(), ' ');
        EXPECT_EQ(ReadSeriesLine(ConverterSeriesLine(vf, hf, "/n:12")), Entry(v, h, "12"))
            << ConverterSeriesLine(vf, hf, "/n:12");
    }
}

TEST(SeriesLine, ReadingRuleCases) {
    struct Case {
        std::string line;
        std::optional<SeriesEntry> entry;
    };
    // Options may come in any order, and a repeated one keeps its last value, so /vp:3 followed by
    // /vp:4 gives 4. In the last case no full stop ends the visitor's name, so it swallows the
    // rest of the line and the other fields stay empty.
    const std::vector<Case> cases = {
        {std::string(20, 'x'), std::nullopt},
        {"/v:A.dat /h:B.dat /n:1 ", Entry("A", "B", "1")},
        {"/v:A.dat /h:B.dat /n:42", Entry("A", "B", "42")},  // games at the very end
        {"/v:LIONS.dat /h:BEARS.dat /dh:H /vp:3 /n:2 ", Entry("LIONS", "BEARS", "2", "3", "", "H")},
        {"/v:LIONS.dat /h:BEARS.dat /n:2 /vp:3 /vp:4 ", Entry("LIONS", "BEARS", "2", "4")},
        {"/v:LIONS.dat /h:BEARS.dat /n:5 /vp:7 /dh:X", Entry("LIONS", "BEARS", "5", "7", "", "X")},
        {"/v:ABCDEFGH.dat /h:XY.dat /n:3 ", Entry("ABCDEFGH", "XY", "3")},
        // A name is read whole up to its full stop, never cut to 8 bytes into another team's.
        {"/v:ABCDEFGHI.dat /h:ABCDEFGHJ.dat /n:3 ", Entry("ABCDEFGHI", "ABCDEFGHJ", "3")},
        {"/v:LIONS /h:BEARS /n:3 /vp:4", Entry("LIONS /h:BEARS /n:3 /vp:4", "", "")},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadSeriesLine(c.line), c.entry) << c.line;
}

TEST(SeriesLine, NeverReadsOutsideTheLine) {
    // Lines of every length from 0 to 60, cut from real lines and from noise.
    const std::string full = "/v:ABCDEFGH.dat /h:ABCDEFGH.dat /n:123 /vp:3 /hp:4 /dh:H extra text";
    std::mt19937 rng(11);
    for (size_t len = 0; len <= 60; ++len) {
        (void)ReadSeriesLine(std::string_view(full).substr(0, len));
        std::string noise(len, ' ');
        // The literal holds nine characters, so the remainder picks one of them and not its
        // closing zero.
        for (char& c : noise) c = "nvhd./: x"[rng() % 9];
        (void)ReadSeriesLine(noise);
        const std::string heap(noise);  // exact-size buffer so the sanitizer sees any overread
        (void)ReadSeriesLine(std::string_view(heap.data(), heap.size()));
    }
    EXPECT_FALSE(ReadSeriesLine("").has_value());

    // Megabytes of noise made of the characters the rule looks for, breaks and zero bytes.
    std::string garbage(3u << 20, ' ');
    // Fourteen characters, counting the zero byte in the middle; a larger divisor would also pick
    // the closing zero.
    for (char& c : garbage) c = "nvhd./: x\r\n\0AB"[rng() % 14];
    size_t lines = 0;
    for (const auto line : SplitSeriesLines(garbage)) {
        lines += ReadSeriesLine(line).has_value();
    }
    // Parsing the whole text has to keep exactly the lines that the single-line reader accepts.
    EXPECT_EQ(ParseSeriesText(garbage).size(), lines);
}

// Every reader of a series list holds its names to the team-name rule: each refused line is
// named, the first 20 of them, and the rest counted; no series of such a list is kept.
TEST(SeriesList, LinesWithNamesNoTeamMayHaveAreRefusedByLine) {
    // "short" is no series line. It is passed over without a problem, unlike a line that reads
    // well but names an impossible team.
    const SeriesListRead good = ReadSeriesList("/v:LIONS.dat /h:BEARS.dat /n:3 \r\nshort\r\n/v:A.dat /h:B.dat /n:1 \r\n");
    EXPECT_TRUE(good.problems.empty());
    EXPECT_EQ(good.entries, (std::vector<SeriesEntry>{Entry("LIONS", "BEARS", "3"), Entry("A", "B", "1")}));

    const SeriesListRead bad = ReadSeriesList(
        "/v:LIONS.dat /h:BEARS.dat /n:3 \r\n/v:ABCDEFGHI.dat /h:BEARS.dat /n:3 \r\n"
        "/v:LIONS.dat /h:ABCDEFGHJ.dat /n:3 \r\n/v:.dat /h:BEARS.dat /n:3 \r\n/v:LI\x07NS.dat /h:BEARS.dat /n:3 \r\n");
    EXPECT_TRUE(bad.entries.empty());
    EXPECT_EQ(bad.problems, (std::vector<std::string>{
                                "Line 2: its visiting team \"ABCDEFGHI\" has 9 bytes; a team name has at most 8.",
                                "Line 3: its home team \"ABCDEFGHJ\" has 9 bytes; a team name has at most 8.",
                                "Line 4: its visiting team is blank.",
                                "Line 5: its visiting team holds a control character.",
                            }));
    EXPECT_EQ(bad.unsaid, 0u);

    std::string many;
    // Of 25 bad lines, 20 are spelled out and the other five just counted in unsaid.
    for (int i = 0; i < 25; ++i) many += "/v:TOOLONGNAME.dat /h:BEARS.dat /n:3 \r\n";
    const SeriesListRead most = ReadSeriesList(many);
    ASSERT_EQ(most.problems.size(), 20u);
    EXPECT_EQ(most.unsaid, 5u);
    EXPECT_EQ(most.problems[19].substr(0, 9), "Line 20: ");
    EXPECT_NE(most.ProblemText().find("\n... and 5 more problems.\n"), std::string::npos);

    TempDir dir;
    dir.Write("long.ser", "/v:ABCDEFGHI.dat /h:BEARS.dat /n:3 \r\n");
    // The list starts with an entry so that the check at the end can show a failed read leaves it
    // in place.
    std::vector<SeriesEntry> entries = {Entry("KEPT", "AS IS", "1")};
    std::string error;
    EXPECT_FALSE(ReadSeriesFile(dir.File("long.ser"), &entries, &error));
    EXPECT_EQ(error, dir.File("long.ser") + ": a team name that no series line can carry:\n"
                                           "Line 1: its visiting team \"ABCDEFGHI\" has 9 bytes; a team name has at most 8.\n");
    EXPECT_EQ(entries.size(), 1u);
}

TEST(SeriesText, SplitsAtEveryKindOfBreakAndStopsAtZero) {
    // The length is passed because the text holds a zero byte, where a plain literal would end. CR
    // LF counts as one break, so two in a row give one empty line, and nothing from the zero on is
    // read.
    const auto lines = SplitSeriesLines(std::string_view("a\r\nb\rc\nd\r\n\r\ne\0f\r\n", 17));
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "c", "d", "", "e"}));
    EXPECT_TRUE(SplitSeriesLines("").empty());
}

// What is no series file is refused at once, saying what it is: a device such as /dev/zero was
// read without end, holding the window that asked.
TEST(SeriesFile, ReadRefusesAFolderAndADevice) {
    TempDir dir;
    std::vector<SeriesEntry> entries;
    std::string error;
    EXPECT_FALSE(ReadSeriesFile(dir.path(), &entries, &error));
    EXPECT_EQ(error, dir.path() + ": Is a directory");
    EXPECT_FALSE(ReadSeriesFile("/dev/zero", &entries, &error));
    // A device could supply bytes without end, so it has to be refused before any reading starts.
    EXPECT_EQ(error, "/dev/zero: is a device, not a file");
}

TEST(SeriesFile, WritesCrLfLinesAndReadsThemBack) {
    TempDir dir;
    const std::vector<SeriesEntry> entries = {Entry("LIONS", "BEARS", "3", "4", "", "A"), Entry("A", "B", "1")};
    std::vector<std::string> lines;
    for (const auto& e : entries) lines.push_back(EditorSeriesLine(e));
    std::string error;
    ASSERT_TRUE(WriteSeriesLines(dir.File("x.ser"), lines, &error)) << error;
    // The writer adds CR LF after each line, the last included, and keeps the blank that ends a
    // line without options.
    EXPECT_EQ(dir.Read("x.ser"), "/v:LIONS.dat /h:BEARS.dat /n:3 /vp:4 /dh:A\r\n/v:A.dat /h:B.dat /n:1 \r\n");
    std::vector<SeriesEntry> back;
    ASSERT_TRUE(ReadSeriesFile(dir.File("x.ser"), &back, &error));
    EXPECT_EQ(back, entries);
    EXPECT_FALSE(ReadSeriesFile(dir.File("missing.ser"), &back, &error));
    EXPECT_NE(error.find("missing.ser"), std::string::npos);
}
