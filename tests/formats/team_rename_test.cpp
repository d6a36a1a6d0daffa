/*
 * Checks the list of names GatherOldNames offers.
 */
#include "formats/team_rename.h"

#include <gtest/gtest.h>

using namespace slatewick;

TEST(GatherOldNames, SortsCaseIgnoredAndDropsDuplicatesWithoutBlankFill) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> offered;
    };
    // Only exact duplicates merge, once the blank fill is gone: "lions" and "LIONS" both stay,
    // capitals first. An empty list still offers one entry, the empty name.
    const std::vector<Case> cases = {
        {{"C", "A", "B", "A"}, {"A", "B", "C"}},
        {{"LIONS   "}, {"LIONS"}},
        {{"LIONS   ", "LIONS", "BEARS   "}, {"BEARS", "LIONS"}},  // a loaded and an added LIONS are one
        {{}, {""}},
        {{"lions", "LIONS", "lions", "Bears", "LIONS"}, {"Bears", "LIONS", "lions"}},
        {{"ABC", "AB", "AB D"}, {"AB", "AB D", "ABC"}},
    };
    for (const auto& c : cases) EXPECT_EQ(GatherOldNames(c.names), c.offered);
}
