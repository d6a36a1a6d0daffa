/*
 * Checks how a table of team parks is read from CSV text and from a file. ReadParks returns the
 * good rows together with one message for a bad row, so most tests look at both halves of the
 * result: the errors with their line numbers and the parks that remain. A bad header or a broken
 * quote ends the reading, while a bad row does not. ReadParksFile adds the problems of opening and
 * reading, which it reports through a separate error string.
 */
#include "formats/parks.h"

#include <gtest/gtest.h>

#include "formats/files.h"
#include "formats/text.h"
#include "support/temp_dir.h"

using namespace slatewick;

TEST(Parks, ColumnsAreFoundByTheirNamesAndOthersAreIgnored) {
    // The byte order mark, the blanks around TEAM and the letter case must not keep a column from
    // being found. Longitude stands before the team and latitude after it, so a reader that went
    // by position would fail here.
    const ParksRead read = ReadParks(
        "\xEF\xBB\xBFPark,Longitude, TEAM ,latitude\r\n"
        "\"Field, North\",-122.3325,SEA,47.591\r\n"
        "Home,+2.5,LIONS   ,-3e1\r\n"
        "\r\n"
        "Lot,  -180 ,BEARS,90\r\n");
    EXPECT_EQ(read.errors, std::vector<std::string>{});
    // The count is asserted because the indexing below would run past a shorter vector. The empty
    // line adds neither a park nor an error.
    ASSERT_EQ(read.table.parks.size(), 3u);
    EXPECT_EQ(read.table.parks[0].team, "SEA");
    EXPECT_DOUBLE_EQ(read.table.parks[0].latitude, 47.591);
    EXPECT_DOUBLE_EQ(read.table.parks[0].longitude, -122.3325);
    EXPECT_EQ(read.table.parks[1].team, "LIONS");  // the blank fill is no part of the name
    // Exponents and a leading plus sign are accepted: -3e1 is -30 and +2.5 is 2.5.
    EXPECT_DOUBLE_EQ(read.table.parks[1].latitude, -30);
    EXPECT_DOUBLE_EQ(read.table.parks[1].longitude, 2.5);
    // The ends of the ranges belong to them: this park has longitude -180 and latitude 90, and the
    // blanks around the number are dropped.
    EXPECT_DOUBLE_EQ(read.table.parks[2].longitude, -180);

    ASSERT_NE(read.table.Find("LIONS   "), nullptr);  // as a schedule's field names it
    EXPECT_EQ(read.table.Find("LIONS   ")->team, "LIONS");
    EXPECT_EQ(read.table.Find("lions"), nullptr);  // a team is its exact name
    EXPECT_EQ(read.table.Find("CUBS"), nullptr);
}

TEST(Parks, EachBadRowIsNamedByItsLineAndTheGoodRowsStay) {
    const ParksRead read = ReadParks(
        "team,latitude,longitude,city\n"
        "SEA,47.591,-122.3325,Seattle\n"   // 2
        ",40,-70\n"                         // 3
        "   ,40,-70\n"                      // 4
        "LONGNAME9,40,-70\n"                // 5
        "ST.LOUIS,38.6,-90.2\n"             // 6
        "CUBS,north,-87.6\n"                // 7
        "CUBS,41.9,\n"                      // 8
        "CUBS,41.9\n"                       // 9
        "CUBS,91,-87.6\n"                   // 10
        "CUBS,-90.5,-87.6\n"                // 11
        "CUBS,41.9,180.01\n"                // 12
        "CUBS,41.9,-181\n"                  // 13
        "CUBS,nan,-87.6\n"                  // 14
        "CUBS,inf,-87.6\n"                  // 15
        "CUBS,41.9,0x1p4\n"                 // 16
        "CUBS,41.9.2,-87.6\n"               // 17
        "CUBS,41.9,-87.6 W\n"               // 18
        "SEA   ,47,-122\n"                  // 19
        "CUBS,41.9484,-87.6553\n");         // 20
    EXPECT_EQ(read.errors, (std::vector<std::string>{
                               "line 3: the team is missing",
                               "line 4: the team is missing",
                               "line 5: the team \"LONGNAME9\" has 9 bytes; a team name has at most 8",
                               "line 6: the team \"ST.LOUIS\" holds a full stop, which a series line cannot carry",
                               "line 7: latitude \"north\" is not a number",
                               "line 8: the longitude is missing",
                               "line 9: the longitude is missing",
                               "line 10: latitude \"91\" is outside -90..90",
                               "line 11: latitude \"-90.5\" is outside -90..90",
                               "line 12: longitude \"180.01\" is outside -180..180",
                               "line 13: longitude \"-181\" is outside -180..180",
                               "line 14: latitude \"nan\" is not a number",
                               "line 15: latitude \"inf\" is not a number",
                               "line 16: longitude \"0x1p4\" is not a number",
                               "line 17: latitude \"41.9.2\" is not a number",
                               "line 18: longitude \"-87.6 W\" is not a number",
                               "line 19: \"SEA\" is listed twice; its park is on line 2",
                           }));
    ASSERT_EQ(read.table.parks.size(), 2u);
    EXPECT_EQ(read.table.parks[0].team, "SEA");
    EXPECT_DOUBLE_EQ(read.table.parks[0].latitude, 47.591);  // the first of the two
    EXPECT_EQ(read.table.parks[1].team, "CUBS");
}

TEST(Parks, AHeaderWithoutTheColumnsOrAnUnreadableLineEndsTheReading) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "the table is empty: its first line names the columns team, latitude and longitude"},
        {"SEA,47.591,-122.3325\n",
         "line 1: the header names no \"team\" column; the first line names the columns team, latitude and longitude"},
        {"\n\nteam,lat,longitude\n",
         "line 3: the header names no \"latitude\" column; the first line names the columns team, latitude and longitude"},
    };
    for (const auto& [text, message] : cases) {
        const ParksRead read = ReadParks(text);
        EXPECT_EQ(read.errors, std::vector<std::string>{message}) << text;
        EXPECT_TRUE(read.table.empty());
    }

    // The quote before CUBS is never closed, so the rest of the text falls into one field and the
    // reading ends there. SEA was complete before that and stays in the table.
    const ParksRead cut = ReadParks("team,latitude,longitude\nSEA,47.591,-122.3325\n\"CUBS,41.9,-87.6\n");
    ASSERT_EQ(cut.errors.size(), 1u);
    EXPECT_EQ(cut.errors[0].rfind("line 3: ", 0), 0u) << cut.errors[0];
    ASSERT_EQ(cut.table.parks.size(), 1u);
}

TEST(Parks, OnlyTheFirstBadRowsAreKeptAndTheRestCounted) {
    std::string text = "team,latitude,longitude\n";
    for (int i = 0; i < 25; ++i) text += "T" + std::to_string(i) + ",north,0\n";
    text += "SEA,47.591,-122.3325\n";
    const ParksRead read = ReadParks(text);
    ASSERT_EQ(read.errors.size(), kMostProblemsSaid);
    EXPECT_EQ(read.errors.front().rfind("line 2: ", 0), 0u) << read.errors.front();
    EXPECT_EQ(read.errors.back().rfind("line 21: ", 0), 0u) << read.errors.back();
    EXPECT_EQ(read.unsaid, 5u);
    EXPECT_EQ(read.table.parks.size(), 1u);
}

TEST(Parks, AFileIsReadOrItsProblemIsSaid) {
    TempDir dir;
    const std::string path = JoinPath(dir.path(), kParksFileName);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "team,latitude,longitude\nSEA,47.591,-122.3325\n", &error)) << error;
    // The old text must be gone after a good read, so that an empty error string can be taken to
    // mean success.
    error = "stale";
    const ParksRead read = ReadParksFile(path, &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(read.table.parks.size(), 1u);

    const std::string missing = JoinPath(dir.path(), "none.csv");
    EXPECT_TRUE(ReadParksFile(missing, &error).table.empty());
    EXPECT_EQ(error, missing + ": No such file or directory");
    // A folder exists, unlike the missing file above, but cannot be read as one; the message still
    // has to name the path.
    EXPECT_TRUE(ReadParksFile(dir.path(), &error).table.empty());
    EXPECT_NE(error.find(dir.path()), std::string::npos);
}
