/*
 * Builds the list of teams from the data files in a folder and looks names up in it, ignoring
 * trailing blanks and letter case.
 */
#include "formats/roster.h"

#include "formats/files.h"
#include "formats/team_name.h"
#include "formats/text.h"

namespace slatewick {

std::string ShortBaseName(std::string_view fileName) {
    // "Cardinals.dat" is cut to "Cardinal", while the shorter "Yankees.dat" just loses its last
    // four characters.
    if (fileName.size() >= 12) return std::string(fileName.substr(0, 8));
    if (fileName.size() < 4) return {};
    return std::string(fileName.substr(0, fileName.size() - 4));
}

std::vector<std::string> ScanTeamRoster(const std::string& folder) {
    std::vector<std::string> roster;
    for (const std::string& name : ListFolder(folder, "*.dat")) roster.push_back(ShortBaseName(name));
    return roster;
}

int FindRosterTeam(const std::vector<std::string>& roster, std::string_view team) {
    const std::string_view wanted = TrimTrailingBlanks(team);
    for (size_t i = 0; i < roster.size(); ++i) {
        if (EqualsIgnoreCase(TrimTrailingBlanks(roster[i]), wanted)) return static_cast<int>(i);
    }
    return -1;
}

int OfferTeam(std::vector<std::string>* offered, std::string_view team) {
    const int at = FindRosterTeam(*offered, team);
    // A name already offered gives its existing index; an empty one gives -1 and is not added.
    if (at >= 0 || TeamNameText(team).empty()) return at;
    offered->emplace_back(TeamNameText(team));
    return static_cast<int>(offered->size()) - 1;
}

}  // namespace slatewick
