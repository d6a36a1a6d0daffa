#include "convert/schedule_convert.h"

#include <gtest/gtest.h>

#include <random>

#include "convert/series_grouping.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "formats/team_name.h"
#include "support/temp_dir.h"

using namespace slatewick;

namespace {

// A schedule file's bytes with the awkward things a season can hold: names that differ only in
// letter case, names with a comma or an inner blank, 8-character names, double and triple games
// marked with "/n:2  ", a field with a home team and no visitor, a line feed, a short last record.
std::string AwkwardSchedule(std::mt19937& rng) {
    const char* names[] = {"LIONS", "lions", "Lions", "BEARS", "A,B", "A", "A B", "ABCDEFGH", "ABCDEFG", "Z9", "z9"};
    std::vector<ScheduleGame> rows;
    for (size_t d = 0, dates = 1 + rng() % 20; d < dates; ++d) {
        const std::string date = "05/" + std::to_string(10 + d) + "/19";
        for (size_t g = 1 + rng() % 15; g > 0; --g) rows.push_back({date, names[rng() % 11], names[rng() % 11], "", ""});
    }
    std::string bytes = BuildScheduleBytes(rows);
    for (size_t at = kRecordSize + 10; at + kGameFieldSize <= bytes.size(); at += kGameFieldSize) {
        if (at % kRecordSize < 10) at += 10 - at % kRecordSize;
        switch (rng() % 12) {
            case 0: bytes.replace(at + 16, 6, "/n:2  "); break;
            case 1: bytes.replace(at + 16, 12, "/n:2  /n:2  "); break;
            case 2: bytes.replace(at, 8, "        "); break;
            default: break;
        }
    }
    if (rng() % 3 == 0) bytes.insert(kRecordSize * (1 + rng() % (bytes.size() / kRecordSize)), "\n");
    if (rng() % 3 == 0) bytes.resize(bytes.size() - rng() % 29);
    return bytes;
}

// What the converter window writes: every row read first, then grouped at once.
std::string WindowText(std::string_view bytes) {
    std::vector<ScheduleGame> rows;
    ReadScheduleBytes(bytes, GameRule::Converter, &rows);
    return JoinSeriesLines(ConverterLines(GroupIntoSeries(rows)));
}

}  // namespace

TEST(ScheduleConvert, GivesExactlyTheConvertersTextForTheSameBytes) {
    std::mt19937 rng(2019);
    TempDir dir;
    for (int round = 0; round < 200; ++round) {
        const std::string bytes = AwkwardSchedule(rng);
        const std::string expected = WindowText(bytes);
        ASSERT_EQ(SeriesTextFromSchedule(bytes), expected);
        ASSERT_FALSE(expected.empty());
        // A cut-short last record can leave a home team blank: then nothing is to be written, and
        // the refusal is the one the converter window gives.
        std::vector<ScheduleGame> rows;
        ReadScheduleBytes(bytes, GameRule::Converter, &rows);
        const std::string refusal = SeriesTeamsProblem(GroupIntoSeries(rows));
        const std::string written = refusal.empty() ? expected : "";
        const ConvertedSchedule fromBytes = ConvertScheduleBytes(bytes);
        ASSERT_EQ(fromBytes.refusal, refusal) << "round " << round;
        ASSERT_EQ(fromBytes.text, written) << "round " << round;
        dir.Write("s.sch", bytes);
        const ConvertedSchedule fromFile = ConvertScheduleFile(dir.File("s.sch"));
        ASSERT_TRUE(fromFile.read);
        ASSERT_EQ(fromFile.text, written) << "round " << round;
        EXPECT_EQ(fromFile.games, rows.size());
    }
}

TEST(ScheduleConvert, CountsEveryPairOfALargeSchedule) {
    // More games than one read buffer holds, so the counts run across many records and buffers.
    std::vector<ScheduleGame> rows;
    for (size_t i = 0; i < 60000; ++i) {
        rows.push_back({"06/" + std::to_string(1 + (i / 15) % 28) + "/19", "T" + std::to_string(i % 7),
                        "T" + std::to_string(i % 5), "", ""});
    }
    const std::string bytes = BuildScheduleBytes(rows);
    TempDir dir;
    dir.Write("big.sch", bytes);
    const ConvertedSchedule c = ConvertScheduleFile(dir.File("big.sch"));
    EXPECT_EQ(c.games, rows.size());
    EXPECT_EQ(SplitSeriesLines(c.text).size(), 35u);
    EXPECT_EQ(c.text, WindowText(bytes));
}

TEST(ScheduleConvert, NoGamesGiveNoLinesAndAnUnreadableFileSaysWhy) {
    EXPECT_TRUE(ConvertScheduleBytes("").text.empty());
    EXPECT_TRUE(ConvertScheduleBytes(BuildScheduleBytes({})).text.empty());
    TempDir dir;
    const ConvertedSchedule missing = ConvertScheduleFile(dir.File("none.sch"));
    EXPECT_FALSE(missing.read);
    EXPECT_EQ(missing.error, dir.File("none.sch") + ": No such file or directory");
}
