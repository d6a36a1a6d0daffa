// The team roster: the names of the team data files in the team data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace slatewick {

// The name-cutting rule: 12 or more characters give the first 8; otherwise the name without
// its last 4 characters (the extension, whatever it is).
std::string ShortBaseName(std::string_view fileName);

// The folder's "*.dat" entries (case ignored), cut by ShortBaseName, in the platform's order.
// Not sorted, duplicates kept; a missing or unreadable folder gives an empty roster.
std::vector<std::string> ScanTeamRoster(const std::string& folder);

// The position of a team in the roster, letter case ignored and the blank fill of a schedule
// file's team field disregarded; -1 when the roster has no such team.
int FindRosterTeam(const std::vector<std::string>& roster, std::string_view team);

// The position of a team among the names a team chooser offers, found as FindRosterTeam finds
// it. A team the chooser lacks (it has no team data file) is added at the end, without its blank
// fill, so Modify can show it in its slot and a second press keeps it. -1 for a blank name.
int OfferTeam(std::vector<std::string>* offered, std::string_view team);

}  // namespace slatewick
