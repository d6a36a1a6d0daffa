/*
 * Decides whether a text may be a team's name and words the refusal. IsTeamName gives the bare
 * answer and stands at the head of both message builders, so acceptable names cost no string
 * building. SeriesTeamProblem wraps the sentence part from TeamNameProblem into a whole message.
 */
#include "formats/team_name.h"

#include "formats/shown_value.h"
#include "formats/text.h"

namespace slatewick {

namespace {

// A name echoed in a message: control bytes escaped, a long one cut.
std::string Quoted(std::string_view s) { return "\"" + ShownValue(s) + "\""; }

}  // namespace

bool IsTeamName(std::string_view name) {
    if (name.size() > kTeamNameMax) return false;
    bool blank = true;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '.') return false;
        // Stays true for an empty name, as the loop never runs, so one test at the end refuses
        // both empty and all-blank names.
        blank = blank && c == ' ';
    }
    return !blank;
}

std::string TeamNameProblem(std::string_view subject, std::string_view name) {
    if (IsTeamName(name)) return {};
    const auto who = [subject] { return std::string(subject); };
    // Tested before the length, so twelve blanks are called blank rather than too long.
    if (name.find_first_not_of(' ') == std::string_view::npos) return who() + " is blank";
    if (name.size() > kTeamNameMax) {
        return who() + " " + Quoted(name) + " has " + std::to_string(name.size()) +
               " bytes; a team name has at most 8";
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return who() + " holds a control character";
    }
    if (name.find('.') != std::string_view::npos) {
        return who() + " " + Quoted(name) + " holds a full stop, which a series line cannot carry";
    }
    // Callers take an empty text as acceptance, so a rule added to IsTeamName needs its own
    // message above.
    return {};
}

std::string SeriesTeamProblem(size_t number, std::string_view visitor, std::string_view home) {
    if (IsTeamName(visitor) && IsTeamName(home)) return {};
    std::string problem = TeamNameProblem("its visiting team", visitor);
    // One of the two names failed above, so if the visitor passes, this call fills in the problem.
    if (problem.empty()) problem = TeamNameProblem("its home team", home);
    return "Series " + std::to_string(number) + " cannot be written: " + problem + ".";
}

std::string_view TeamNameText(std::string_view name) { return TrimTrailingBlanks(name); }

bool SameTeam(std::string_view a, std::string_view b) { return TrimTrailingBlanks(a) == TrimTrailingBlanks(b); }

}  // namespace slatewick
