#include "formats/field_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formats/schedule_file.h"

using namespace slatewick;

// A field keeps exactly the bytes it was given, up to 8: blank fill stays, names keep their
// length, a longer text is cut to the file's width.
TEST(FieldText, KeepsTheGivenBytesUpToEight) {
    struct Case {
        std::string given;
        std::string kept;
    };
    const Case cases[] = {
        {"", ""},
        {"LIONS", "LIONS"},
        {"LIONS   ", "LIONS   "},
        {"  CUBS", "  CUBS"},
        {"ABCDEFGH", "ABCDEFGH"},
        {"ABCDEFGHIJ", "ABCDEFGH"},
        {std::string("A\0B", 3), std::string("A\0B", 3)},
    };
    for (const Case& c : cases) {
        const FieldText fromString = c.given, fromView = std::string_view(c.given);
        EXPECT_EQ(std::string(fromString), c.kept) << c.given;
        EXPECT_EQ(fromView, fromString) << c.given;
        EXPECT_EQ(fromString.size(), c.kept.size()) << c.given;
    }
    // "LIONS" and its blank-filled field are different texts, as they were as strings.
    EXPECT_NE(FieldText("LIONS"), FieldText("LIONS   "));
    EXPECT_TRUE(FieldText("LIONS") == "LIONS" && "LIONS" == FieldText("LIONS"));
    EXPECT_TRUE(FieldText("LIONS") == std::string("LIONS") && std::string_view("LIONS") == FieldText("LIONS"));
    EXPECT_TRUE(FieldText("BEARS") < FieldText("LIONS") && FieldText("LION") < "LIONS");
    EXPECT_EQ(FieldText("LIONS") + "," + FieldText("BEARS"), "LIONS,BEARS");

    FieldText grown = "AB";
    grown.resize(5);
    EXPECT_EQ(grown, "AB   ");
    grown.resize(1);
    EXPECT_EQ(grown, FieldText("A"));  // shortened bytes leave nothing behind to compare
}

TEST(GameMark, HoldsOneByteAndComparesAsItsText) {
    EXPECT_EQ(GameMark(), "");
    EXPECT_EQ(GameMark("Y"), "Y");
    EXPECT_EQ(GameMark("2"), std::string("2"));
    EXPECT_EQ(GameMark("Y") + GameMark("2"), "Y2");
    for (const char* other : {"YY", "Yes", "N"}) {
        const GameMark m = other;
        EXPECT_NE(m, "Y") << other;
        EXPECT_NE(m, "") << other;
        EXPECT_NE(m, "2") << other;
    }
}

TEST(ScheduleGame, IsACompactValue) {
    EXPECT_LE(sizeof(ScheduleGame), 32u);
    const ScheduleGame a{"04/01/19", "LIONS   ", "BEARS", "Y", ""};
    ScheduleGame b = a;
    EXPECT_EQ(a, b);
    b.hm = "Y";
    EXPECT_NE(a, b);
}
