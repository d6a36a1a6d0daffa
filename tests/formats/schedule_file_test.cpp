/*
 * Exercises the fixed-width schedule format from both sides: rows are built into 430-byte records,
 * one per run of equal dates after a header record, and bytes or files are parsed back into rows.
 * Expected bytes come from the support helpers, so the writer is compared with an independent
 * layout. The in-memory reader then serves as the yardstick for the buffered file reader. Two
 * rules decide what a double game becomes: one row with its marks, or several rows.
 */
#include "formats/schedule_file.h"

#include <gtest/gtest.h>

#include <random>

#include "support/schedule_bytes.h"
#include "support/temp_dir.h"

using namespace slatewick;

namespace {

// Arguments run date, visitor, home, then the visitor's and home team's marks. The marks default
// to empty, which means unset.
ScheduleGame Game(std::string date, std::string v, std::string h, std::string vm = "", std::string hm = "") {
    return {std::move(date), std::move(v), std::move(h), std::move(vm), std::move(hm)};
}

using test_support::Blanks;
using test_support::DateRecord;
using test_support::GameField;
using test_support::ScheduleHeader;

// Drops the reader's result and returns the rows alone, for tests that care about nothing else.
// Tests of progress, stopping or errors call the reader directly.
std::vector<ScheduleGame> Read(const std::string& bytes, GameRule rule = GameRule::Editor) {
    std::vector<ScheduleGame> rows;
    ReadScheduleBytes(bytes, rule, &rows);
    return rows;
}

}  // namespace

TEST(ScheduleWriter, WritesExactBytesForEachRunOfDates) {
    const std::vector<ScheduleGame> rows = {Game("04/01/01", "LIONS", "BEARS", "Y", ""),
                                            Game("04/01/01", "EAGLES", "HAWKSXYZ", "", "Y"),
                                            Game("04/02/01", "BEARS", "LIONS")};
    // Both games of 04/01/01 share one record. With the header and the record for 04/02/01 that
    // makes three records, 3 * 430 = 1290 bytes.
    const std::string expected =
        ScheduleHeader() +
        DateRecord("04/01/01", {GameField("LIONS", "BEARS", "/vm:+ "), GameField("EAGLES", "HAWKSXYZ", Blanks(6), "/hm:+ ")}) +
        DateRecord("04/02/01", {GameField("BEARS", "LIONS")});
    EXPECT_EQ(BuildScheduleBytes(rows), expected);
    EXPECT_EQ(expected.size(), 1290u);
}

TEST(ScheduleWriter, SplitsRunsInListOrderWithoutMerging) {
    const std::vector<ScheduleGame> rows = {Game("04/01/01", "A", "B"), Game("04/02/01", "C", "D"),
                                            Game("04/01/01", "E", "F")};
    const std::string bytes = BuildScheduleBytes(rows);
    // The header and three date records: the second run of 04/01/01 gets its own record instead of
    // joining the first, which would have changed the row order on reading back.
    ASSERT_EQ(bytes.size(), 430u * 4);
    // Record 3 starts at byte 1290, and the date sits two bytes into a record.
    EXPECT_EQ(bytes.substr(430 * 3 + 2, 8), "04/01/01");
    const auto back = Read(bytes);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].visitor, "E       ");
}

TEST(ScheduleWriter, EmptyListWritesOnlyTheHeader) { EXPECT_EQ(BuildScheduleBytes({}), ScheduleHeader()); }

TEST(ScheduleWriter, FlagTextOtherThanYCountsAsUnset) {
    const std::string bytes = BuildScheduleBytes({Game("04/01/01", "A", "B", "y", "N")});
    // Skips the 430-byte header, the 10 bytes ahead of the first game and its two 8-byte names.
    // The 12 bytes compared are the two 6-byte mark slots. A game field thus takes 28 bytes, and
    // 10 + 15 * 28 gives the 430 of a full record.
    EXPECT_EQ(bytes.substr(430 + 10 + 16, 12), Blanks(12));
}

TEST(ScheduleWriter, RefusesMoreThanFifteenGamesOnADateAndKeepsTheOldFile) {
    TempDir dir;
    dir.Write("old.sch", "previous");
    std::vector<ScheduleGame> rows(16, Game("05/05/05", "A", "B"));
    // One game of an earlier date goes in front, so the overfull run starts at row 1 and a result
    // fixed at row 0 would show.
    rows.insert(rows.begin(), Game("05/04/05", "X", "Y"));
    const auto overfull = FindOverfullDate(rows);
    ASSERT_TRUE(overfull.has_value());
    EXPECT_EQ(overfull->date, "05/05/05");
    EXPECT_EQ(overfull->games, 16u);
    EXPECT_EQ(overfull->firstRow, 1u);
    std::string error;
    EXPECT_FALSE(WriteScheduleFile(dir.File("old.sch"), rows, &error));
    EXPECT_NE(error.find("05/05/05"), std::string::npos);
    EXPECT_NE(error.find("16"), std::string::npos);
    // The refusal has to come before the old file is truncated or replaced.
    EXPECT_EQ(dir.Read("old.sch"), "previous");
    // Fifteen fit exactly; the same date split by another date is two runs.
    rows.erase(rows.begin() + 1);
    EXPECT_FALSE(FindOverfullDate(rows).has_value());
    // Row 0 and eight games of 05/05/05 come before the new date, seven after it, and the next
    // line adds an eighth. The date now has 16 games in all, but as two runs of eight, each within
    // the limit.
    rows.insert(rows.begin() + 9, Game("06/06/06", "A", "B"));
    rows.push_back(Game("05/05/05", "A", "B"));
    EXPECT_FALSE(FindOverfullDate(rows).has_value());
}

TEST(ScheduleWriter, ReportsEveryRowInOrder) {
    std::vector<size_t> seen;
    BuildScheduleBytes({Game("a", "A", "B"), Game("a", "A", "B"), Game("b", "A", "B")},
                       [&](size_t i, size_t n) {
                           // The callback gets the zero-based row and the full row count, which
                           // stays the same throughout.
                           EXPECT_EQ(n, 3u);
                           seen.push_back(i);
                       });
    EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 2}));
}

TEST(ScheduleWriter, BlocksOfAnySizeJoinToTheWholeFile) {
    // Seven dates, the third with a full record, so blocks of one to three records end inside
    // and between runs; every block but the last is full.
    std::vector<ScheduleGame> rows;
    for (int d = 1; d <= 7; ++d) {
        const std::string date = "04/0" + std::to_string(d) + "/01";
        // Day 3 gets 15 games, other odd days two and even days one. Since no date outgrows its
        // record, seven dates and the header make the eight records checked below.
        for (int g = 0; g < (d == 3 ? 15 : d % 2 + 1); ++g) rows.push_back(Game(date, "V" + std::to_string(g), "H"));
    }
    const std::string whole = BuildScheduleBytes(rows);
    ASSERT_EQ(whole.size(), 8u * 430);
    // Eight records in blocks of three give 3, 3 and 2, so the last block is short. At 256
    // everything fits into a single block.
    for (const size_t records : {size_t{1}, size_t{2}, size_t{3}, size_t{256}}) {
        std::vector<std::string> blocks;
        // The callback receives a view, so the block is copied into a string of its own; the view
        // need not stay valid after the call.
        ScheduleBlockBuilder builder([&](std::string_view b) { blocks.emplace_back(b); }, records);
        for (const ScheduleGame& row : rows) builder.Add(row);
        // Finish must follow the last Add, as it hands over what has not yet filled a block.
        builder.Finish();
        std::string joined;
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (i + 1 < blocks.size()) {
                EXPECT_EQ(blocks[i].size(), records * 430) << records;
            }
            joined += blocks[i];
        }
        EXPECT_EQ(joined, whole) << records;
    }
}

TEST(ScheduleRoundTrip, RowsComeBackWithEightCharacterNames) {
    TempDir dir;
    const std::vector<ScheduleGame> rows = {Game("04/01/01", "L", "BEARS", "Y", "Y"),
                                            Game("04/01/01", "ABCDEFGH", "ABCDEFG"),
                                            Game("09/30/01", "LIONS", "B", "", "Y")};
    std::string error;
    ASSERT_TRUE(WriteScheduleFile(dir.File("s.sch"), rows, &error)) << error;
    std::vector<ScheduleGame> back;
    const auto result = ReadScheduleFile(dir.File("s.sch"), GameRule::Editor, &back);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.total, 430u * 3);
    // Short names come back padded with blanks to eight bytes, so the rows read differ from the
    // rows written even though both stand for the same games.
    const std::vector<ScheduleGame> expected = {Game("04/01/01", "L       ", "BEARS   ", "Y", "Y"),
                                                Game("04/01/01", "ABCDEFGH", "ABCDEFG "),
                                                Game("09/30/01", "LIONS   ", "B       ", "", "Y")};
    EXPECT_EQ(back, expected);
    // Written again, the loaded rows give the same bytes.
    EXPECT_EQ(BuildScheduleBytes(back), dir.Read("s.sch"));
}

TEST(ScheduleReader, AcceptsAndSkipsChunksByTheirShape) {
    const std::string rec = DateRecord("04/01/01", {GameField("LIONS", "BEARS")});
    struct Case {
        const char* name;
        std::string bytes;
        size_t rows;
    };
    // 5 + 425 bytes fill exactly one record, so the record after it still starts where the reader
    // looks for it.
    std::string oddHeader = "Xjunk" + Blanks(425);
    std::string noSlash = rec;
    // Byte 4 is the first slash of the date, which starts at byte 2. Without it the chunk is not
    // taken as a date record.
    noSlash[4] = '-';
    // The game without a visitor comes first, to show that it is passed over and does not end the
    // reading of the record.
    std::string blankVisitor = DateRecord("04/01/01", {GameField("", "BEARS", "/vm:+ "), GameField("A", "B")});
    std::string zeroInside = rec;
    zeroInside[100] = '\0';  // text ends there: 100 bytes, too short to be a record
    // The sizes follow the layout: 410 bytes are still taken as a record and 400 are not. In the
    // zero byte case the one row comes from the record after the damaged one, so the zero shortens
    // its own chunk without shifting what follows.
    const std::vector<Case> cases = {
        {"empty file", "", 0},
        {"one byte", "D", 0},
        {"header only", ScheduleHeader(), 0},
        {"no header", rec + rec, 2},
        {"odd header accepted", oddHeader + rec, 1},
        {"byte 4 not a slash", ScheduleHeader() + noSlash, 0},
        {"blank visitor ignored", ScheduleHeader() + blankVisitor, 1},
        {"zero byte cuts the chunk", ScheduleHeader() + zeroInside + rec, 1},
        {"short trailing record padded", ScheduleHeader() + rec.substr(0, 410), 1},
        {"trailing 400 bytes ignored", ScheduleHeader() + rec.substr(0, 400), 0},
        {"line feed skipped", ScheduleHeader() + "\n" + rec + "\n\n" + rec, 2},
        {"all fifteen fields read", DateRecord("01/01/01", std::vector<std::string>(15, GameField("A", "B"))), 15},
    };
    TempDir dir;
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.bytes).size(), c.rows) << c.name;
        // The file reader streams through a buffer; it must read exactly what the bytes give,
        // also through buffers of one and two records, which these cases cross.
        dir.Write("case.sch", c.bytes);
        std::vector<ScheduleGame> fromFile;
        ReadScheduleFile(dir.File("case.sch"), GameRule::Editor, &fromFile);
        EXPECT_EQ(fromFile, Read(c.bytes)) << c.name;
        for (const size_t records : {size_t{1}, size_t{2}}) {
            std::vector<ScheduleGame> small;
            // The empty braces pass no progress callback. The last argument is the buffer size in
            // records; tiny buffers force refills in the middle of these short files.
            ReadScheduleFile(dir.File("case.sch"), GameRule::Editor, &small, {}, records);
            EXPECT_EQ(small, Read(c.bytes)) << c.name << ", buffer of " << records;
        }
    }
}

TEST(ScheduleReader, RecordCutShortByLineFeedPadsItsGamesWithBlanks) {
    // The last game's home name is cut by a line feed: the rest count as blanks.
    std::string rec = DateRecord("04/01/01", std::vector<std::string>(15, GameField("AAAAAAAA", "BBBBBBBB")));
    // The fifteenth game starts at 10 + 14 * 28 = 402 and its home name at 410. Keeping 415 bytes
    // leaves five of the eight letters.
    const std::string cut = rec.substr(0, 415) + "\n";
    const auto rows = Read(ScheduleHeader() + cut);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[14].visitor, "AAAAAAAA");
    EXPECT_EQ(rows[14].home, "BBBBB   ");
}

TEST(ScheduleReader, ReportsProgressPerRecordAndStopsWhenAsked) {
    const std::string rec = DateRecord("04/01/01", {GameField("A", "B")});
    const std::string file = ScheduleHeader() + rec + rec;
    std::vector<std::pair<uint64_t, uint64_t>> reports;
    std::vector<ScheduleGame> rows;
    auto result = ReadScheduleBytes(file, GameRule::Editor, &rows, [&](uint64_t c, uint64_t t) {
        reports.emplace_back(c, t);
        return true;
    });
    EXPECT_FALSE(result.stopped);
    // Each report gives the bytes consumed so far and the total. The header counts as well, so
    // three records make three reports.
    EXPECT_EQ(reports, (std::vector<std::pair<uint64_t, uint64_t>>{{430, 1290}, {860, 1290}, {1290, 1290}}));

    rows.clear();
    // The header's report, 430, lets the reader go on; the first date record's, 860, stops it.
    // That record's game is already stored by then, which is why one row remains.
    result = ReadScheduleBytes(file, GameRule::Editor, &rows, [&](uint64_t c, uint64_t) { return c < 860; });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(rows.size(), 1u);
}

TEST(ScheduleReader, DoubleGameMarksAreKeptAndCounted) {
    const std::string two = "/n:2  ";
    // A double game mark is padded to six bytes so that it fills a mark slot exactly.
    const std::string file =
        ScheduleHeader() + DateRecord("04/01/01", {GameField("A", "B", "/vm:+ ", "/hm:+ "), GameField("C", "D", Blanks(6), two),
                                           GameField("E", "F", two, two), GameField("G", "H", two, Blanks(6))});
    const auto conv = Read(file, GameRule::Converter);
    // The converter's rule turns one field into several rows: a plain game gives one, a mark on
    // either side gives two, and marks on both sides give three. The indexes below follow from
    // that: 0 is A-B, 1 and 2 are C-D, 3 to 5 are E-F.
    ASSERT_EQ(conv.size(), 1u + 2 + 3 + 2);
    EXPECT_EQ(conv[0].vm + conv[0].hm, "YY");
    EXPECT_EQ(conv[1], conv[2]);
    EXPECT_EQ(conv[1].hm, "2");
    EXPECT_EQ(conv[3].visitor, "E       ");
    EXPECT_EQ(conv[5].vm + conv[5].hm, "22");
    // The editor's rule gives one row per game field, its marks as they stand, so the file
    // writes back byte for byte and each row counts its games.
    const auto edit = Read(file, GameRule::Editor);
    ASSERT_EQ(edit.size(), 4u);
    EXPECT_EQ(edit[1].hm, "2");
    EXPECT_EQ(edit[2].vm + edit[2].hm, "22");
    EXPECT_EQ(edit[3].vm + edit[3].hm, "2");
    EXPECT_EQ(BuildScheduleBytes(edit), file);
    size_t games = 0;
    // Summing the games of the editor's four rows has to reach the converter's eight rows, which
    // ties the two rules together.
    for (const ScheduleGame& row : edit) games += GamesOfRow(row);
    EXPECT_EQ(games, conv.size());
}

TEST(ScheduleReader, MissingFileReadsNothingAndSaysWhy) {
    std::vector<ScheduleGame> rows;
    const auto result = ReadScheduleFile("/nonexistent/folder/x.sch", GameRule::Editor, &rows);
    EXPECT_FALSE(result.opened);
    EXPECT_TRUE(rows.empty());
    // The message must carry the path, so that a user can tell which file failed.
    EXPECT_NE(result.error.find("/nonexistent/folder/x.sch"), std::string::npos);
}

TEST(ScheduleReader, FileReaderMatchesTheBytesAcrossBufferEdges) {
    // Records of several megabytes, with line feeds and short chunks scattered through them, so
    // that chunks straddle the reader's buffer boundaries.
    std::mt19937 rng(3);
    std::string bytes = ScheduleHeader();
    const std::string rec = DateRecord("07/04/19", {GameField("LIONS", "BEARS", "/vm:+ "), GameField("A", "B")});
    while (bytes.size() < (3u << 20)) {
        const auto r = rng() % 20;
        if (r == 0) bytes += "\n";
        else if (r == 1) bytes += rec.substr(0, 300 + rng() % 130) + "\n";
        else bytes += rec;
    }
    TempDir dir;
    dir.Write("big.sch", bytes);
    std::vector<ScheduleGame> fromBytes, fromFile;
    std::vector<uint64_t> progressBytes, progressFile;
    ReadScheduleBytes(bytes, GameRule::Converter, &fromBytes, [&](uint64_t c, uint64_t) {
        progressBytes.push_back(c);
        return true;
    });
    const auto result = ReadScheduleFile(dir.File("big.sch"), GameRule::Converter, &fromFile, [&](uint64_t c, uint64_t t) {
        EXPECT_EQ(t, bytes.size());
        progressFile.push_back(c);
        return true;
    });
    EXPECT_EQ(result.total, bytes.size());
    // Guards the comparisons below, which two empty results would also pass.
    EXPECT_GT(fromBytes.size(), 10000u);
    EXPECT_EQ(fromFile, fromBytes);
    // Equal progress lists show that both readers cut the data into the same chunks, beyond
    // yielding the same rows.
    EXPECT_EQ(progressFile, progressBytes);
}

TEST(ScheduleReader, SurvivesGarbage) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(rng() % 5000, '\0');
        for (char& c : bytes) {
            const auto r = rng() % 10;
            // Slashes, line feeds and zero bytes are made far more common than chance would have
            // them, because those are the bytes the reader's rules turn on.
            c = r == 0 ? '/' : r == 1 ? '\n' : r == 2 ? '\0' : static_cast<char>(rng());
        }
        std::vector<ScheduleGame> rows;
        const auto result = ReadScheduleBytes(bytes, round % 2 ? GameRule::Converter : GameRule::Editor, &rows);
        // Bytes in memory count as opened whatever they hold. The row count is left open, since
        // noise may by chance form a record.
        EXPECT_TRUE(result.opened);
    }
    std::string big(4 << 20, 'x');
    // A slash at byte 4 of each 430-byte chunk is enough to make it a record, and the letters
    // around it leave no visitor blank. All 15 fields therefore count: 4194304 / 430 gives 9754
    // records and 146310 rows.
    for (size_t i = 4; i < big.size(); i += 430) big[i] = '/';
    std::vector<ScheduleGame> rows;
    ReadScheduleBytes(big, GameRule::Editor, &rows);
    EXPECT_EQ(rows.size(), 15u * (big.size() / 430));  // the 84-byte tail is no record
}
