/*
 * Checks how BuildStartMode joins a list of parameters into one string.
 */
#include "formats/start_mode.h"

#include <gtest/gtest.h>

using slatewick::BuildStartMode;

TEST(StartMode, JoinsParametersAsTheCommandLineGivesThem) {
    struct Case {
        std::vector<std::string> params;
        std::string mode;
    };
    // An empty parameter adds no blank of its own: {"a", "", "c"} gives "ac", and {"a", "b", ""}
    // gives "a b" with no blank at the end.
    const std::vector<Case> cases = {
        {{}, ""},
        {{"-schedule"}, "-schedule"},
        {{"-series"}, "-series"},
        {{"-Schedule"}, "-Schedule"},
        {{"-schedule", "x"}, "-schedule x"},
        {{"a", "b", "c"}, "a b c"},
        {{"a", "b", "c", "d"}, "a b c d"},
        {{"a", "", "c"}, "ac"},
        {{"", "-series"}, "-series"},
        {{"a", "b", ""}, "a b"},
        {{"", ""}, ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& p : c.params) shown += "[" + p + "]";
        EXPECT_EQ(BuildStartMode(c.params), c.mode) << shown;
    }
}
