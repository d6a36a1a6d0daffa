/*
 * Converts between the values of the entry controls and the text fields of a series row. A form
 * passes the check for gaps, becomes an entry and is then wrapped as a splice that replaces or
 * appends a row. The other way, a row's teams become roster positions and its numbers go through
 * SpinValue. A blank rotation or DH field means an unticked box in both directions.
 */
#include "series/series_rows.h"

#include <limits>

#include "formats/roster.h"
#include "formats/text.h"

namespace slatewick {

std::string MissingSeriesInput(const SeriesFormValues& form) {
    std::vector<const char*> missing;
    if (form.visitor.empty()) missing.push_back("a visiting team");
    if (form.home.empty()) missing.push_back("a home team");
    if (form.dh && form.dhRule.empty()) missing.push_back("a DH rule");
    if (missing.empty()) return {};
    std::string text = "Select ";
    for (size_t i = 0; i < missing.size(); ++i) {
        // The last item takes "and", earlier ones a comma: "Select a visiting team, a home team
        // and a DH rule."
        if (i > 0) text += (i + 1 == missing.size()) ? " and " : ", ";
        text += missing[i];
    }
    return text + ".";
}

SeriesEntry SeriesFromForm(const SeriesFormValues& form) {
    SeriesEntry e;
    e.visitor = form.visitor;
    e.home = form.home;
    e.games = std::to_string(form.games);
    if (form.visitingRotation) e.vp = std::to_string(form.vp);
    if (form.homeRotation) e.hp = std::to_string(form.hp);
    if (form.dh && !form.dhRule.empty()) e.dh = form.dhRule.substr(0, 1);
    return e;
}

int SpinValue(std::string_view text, int minimum, int maximum) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return minimum;
    // Accumulate with a ceiling: a long run of digits is simply a very large number.
    long long value = 0;
    constexpr long long kCeiling = std::numeric_limits<int>::max();
    for (const char c : text) {
        if (c < '0' || c > '9') return minimum;
        // Growth stops once the value passes the int maximum, so the product cannot overflow a
        // long long. Later characters are still checked, so a letter after many digits still gives
        // the minimum.
        if (value <= kCeiling) value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return static_cast<int>(value);
}

SeriesControls ControlsForRow(const SeriesEntry& row, const std::vector<std::string>& roster) {
    SeriesControls c;
    c.visitorRow = FindRosterTeam(roster, row.visitor);
    c.homeRow = FindRosterTeam(roster, row.home);
    c.games = SpinValue(row.games, kGamesMin, kGamesMax);
    c.visitingRotation = !row.vp.empty();
    c.vp = c.visitingRotation ? SpinValue(row.vp, kRotationMin, kRotationMax) : kRotationMax;
    c.homeRotation = !row.hp.empty();
    c.hp = c.homeRotation ? SpinValue(row.hp, kRotationMin, kRotationMax) : kRotationMax;
    c.dh = !row.dh.empty();
    c.dhRule = -1;
    if (c.dh) {
        c.dhRule = kKeepDhRule;  // a letter the list does not know leaves its choice as it was
        for (int i = 0; i < 3; ++i) {
            // The whole field must equal the initial: "A" gives 1, while "Always" matches nothing
            // and keeps kKeepDhRule.
            if (row.dh == std::string(1, kDhRules[i][0])) c.dhRule = i;
        }
    }
    return c;
}

RowSplice<SeriesEntry> CommitSeries(const std::vector<SeriesEntry>& rows, std::optional<size_t> loaded,
                                    SeriesEntry entry) {
    // An index past the end counts as no loaded row, so the entry is appended below with nothing
    // removed.
    if (loaded && *loaded < rows.size()) return {*loaded, 1, {std::move(entry)}};
    return {rows.size(), 0, {std::move(entry)}};
}

}  // namespace slatewick
