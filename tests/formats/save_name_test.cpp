/*
 * Checks how a save dialog's filter text is built and matched back to a file kind, and how a
 * chosen name becomes a path. An extension of a known kind outranks the filter, a missing one is
 * filled in from it, and another kind's extension is refused with a message.
 */
#include "formats/save_name.h"

#include <gtest/gtest.h>

using namespace slatewick;

TEST(SaveName, TheNameGetsTheChosenKindOrIsSavedAsItsOwnOrRefused) {
    const std::vector<FileKind> kinds = {{"PNG pictures", "png"}, {"SVG drawings", "svg"}};
    EXPECT_EQ(SaveFilter(kinds), "PNG pictures (*.png);;SVG drawings (*.svg)");
    EXPECT_EQ(KindOfFilter(kinds, "SVG drawings (*.svg)"), 1u);
    // A filter text that matches no kind falls back to index 0.
    EXPECT_EQ(KindOfFilter(kinds, "something else"), 0u);
    struct Case {
        const char* chosen;
        size_t chosenKind;
        const char* path;  // "" when refused
        size_t kind;
        const char* problem;
    };
    const Case cases[] = {
        {"/d/chart", 0, "/d/chart.png", 0, ""},
        {"/d/chart", 1, "/d/chart.svg", 1, ""},
        {"/d/chart.png", 1, "/d/chart.png", 0, ""},  // the name asks for PNG whatever the filter
        {"/d/chart.SVG", 0, "/d/chart.SVG", 1, ""},
        {"/d/chart.", 0, "/d/chart.png", 0, ""},
        {"/d/week.12", 1, "/d/week.12.svg", 1, ""},    // digits: no extension
        {"/d.old/chart", 0, "/d.old/chart.png", 0, ""},  // a full stop in a folder is no extension
        {"/d/.chart", 0, "/d/.chart.png", 0, ""},
        {"/d/chart.jpg", 0, "", 0, "chart.jpg: cannot be saved as .jpg; choose a name ending in .png or .svg"},
        {"/d/chart.jpeg", 1, "", 0, "chart.jpeg: cannot be saved as .jpeg; choose a name ending in .png or .svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const SaveTarget t = ResolveSaveTarget(c.chosen, kinds, c.chosenKind);
        EXPECT_EQ(t.problem, c.problem);
        // Path and kind are compared just for accepted names, so a refused row's "" and 0 are
        // placeholders.
        if (t.problem.empty()) {
            EXPECT_EQ(t.path, c.path);
            EXPECT_EQ(t.kind, c.kind);
        }
    }
    // With one kind the message names a single ending, without "or".
    const SaveTarget csv = ResolveSaveTarget("teams.txt", {{"CSV files", "csv"}}, 0);
    EXPECT_EQ(csv.problem, "teams.txt: cannot be saved as .txt; choose a name ending in .csv");
}
