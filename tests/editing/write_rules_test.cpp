/*
 * Checks the rules around writing a season file: which typed names are refused before a path is
 * made from them, and the texts that report progress, success and failure.
 */
#include "editing/write_rules.h"

#include <gtest/gtest.h>

#include "formats/files.h"

using namespace slatewick;

TEST(WriteRules, WriteTarget) {
    struct Case {
        const char* name;
        bool refused;
    };
    const Case cases[] = {
        {"season", false}, {"", true}, {"a/b", true}, {"a\\b", true}, {"..", true}, {".", true}, {"x.y", false},
        {" ", true}, {"  ", true}, {"        ", true}, {" a", false}, {"a ", false}, {"a b", false},
    };
    for (const Case& c : cases) {
        // A target holds either a refusal or a path, not both. Blanks around a real name are kept,
        // so " a" leads to a file named " a.ser".
        const WriteTarget target = CheckWriteTarget("/teams", c.name, ".ser");
        EXPECT_EQ(!target.refusal.empty(), c.refused) << c.name;
        EXPECT_EQ(target.path.empty(), c.refused) << c.name;
        if (!c.refused) {
            EXPECT_EQ(target.path, JoinPath("/teams", std::string(c.name) + ".ser"));
        }
    }
    EXPECT_EQ(CheckWriteTarget("/teams", "", ".sch").refusal, "You need to input a file name to save to file.");
    // Blanks only are no name either: the builder and both editors would write " .sch".
    EXPECT_EQ(CheckWriteTarget("/teams", " ", ".sch").refusal, "You need to input a file name to save to file.");
    EXPECT_EQ(CheckWriteTarget("/teams", "   ", ".ser").refusal, "You need to input a file name to save to file.");
}

TEST(WriteRules, ProgressPercentagesAndCaptions) {
    struct Case {
        size_t n;
        std::vector<int> shown;
    };
    // Percentages are rounded down and the index counts from 0, so the last of 3 items shows 66
    // and the last of 100000 shows 99. No item reaches 100, which is why completion has a caption
    // of its own.
    const std::vector<Case> cases = {
        {1, {0}},
        {3, {0, 33, 66}},
        {4, {0, 25, 50, 75}},
    };
    for (const auto& c : cases) {
        std::vector<int> shown;
        for (size_t i = 0; i < c.n; ++i) shown.push_back(WriteProgressPercent(i, c.n));
        EXPECT_EQ(shown, c.shown) << c.n;
    }
    // Exact arithmetic: 29 of 100 is 29, where a double gives 28.999...
    EXPECT_EQ(WriteProgressPercent(29, 100), 29);
    EXPECT_EQ(WriteProgressPercent(57, 100), 57);
    EXPECT_EQ(WriteProgressPercent(99999, 100000), 99);
    EXPECT_EQ(WriteProgressText("abc.sch", 29, 100), "Creating abc.sch - 29% Complete");
    EXPECT_EQ(WriteDoneText("abc.ser"), "Creating abc.ser - done.");
    EXPECT_EQ(WriteFailedText("abc.ser"), "Creating abc.ser - failed.");
}
