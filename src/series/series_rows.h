// The series editor's commands on its rows, free of widgets: turning the entry controls' values
// into a series and back, and changing the list while following the row that Modify loaded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/row_splice.h"
#include "formats/series_file.h"

namespace slatewick {

// The designated-hitter rules in the order the editor lists them; a row stores the first letter.
inline constexpr const char* kDhRules[] = {"Home", "Always", "Never"};

// Ranges of the editor's number boxes.
inline constexpr int kGamesMin = 1, kGamesMax = 999;
inline constexpr int kRotationMin = 3, kRotationMax = 5;

// What the entry controls hold.
struct SeriesFormValues {
    std::string visitor;  // the selected roster entry; empty when none is selected
    std::string home;
    int games = kGamesMin;
    bool visitingRotation = false;  // "Visiting Rotation" ticked
    int vp = kRotationMax;
    bool homeRotation = false;
    int hp = kRotationMax;
    bool dh = false;     // "DH" ticked
    std::string dhRule;  // the rule list's text: "Home", "Always", "Never", or empty without a choice
};

// What is missing before the values make a series that can be written and read back, as a
// message for the user ("Select a visiting team and a DH rule."); empty when nothing is.
std::string MissingSeriesInput(const SeriesFormValues& form);

// The series the values describe. The caller has made sure nothing is missing.
SeriesEntry SeriesFromForm(const SeriesFormValues& form);

// A number box's reading of a text: a whole number is brought into the range, anything else
// (empty, a lone sign, letters) reads as the minimum.
int SpinValue(std::string_view text, int minimum, int maximum);


// The entry controls for a row taken up by Modify.
struct SeriesControls {
    int visitorRow = -1;  // roster positions; -1 leaves the list without a selection
    int homeRow = -1;
    int games = kGamesMin;
    bool visitingRotation = false;
    int vp = kRotationMax;
    bool homeRotation = false;
    int hp = kRotationMax;
    bool dh = false;
    int dhRule = -1;  // index into kDhRules; -1 no choice; kKeepDhRule leaves the choice alone
};
inline constexpr int kKeepDhRule = -2;

SeriesControls ControlsForRow(const SeriesEntry& row, const std::vector<std::string>& roster);

// Add after a first press of Modify: the row it loaded is rewritten wherever it stands now (the
// editing core follows it through every change of the list); when it has left the list, or none
// was loaded, the series is appended, so no other series is ever overwritten.
RowSplice<SeriesEntry> CommitSeries(const std::vector<SeriesEntry>& rows, std::optional<size_t> loaded,
                                    SeriesEntry entry);

}  // namespace slatewick
