// Soundness check of a schedule file as the schedule editor reads it: what the reader skips, and
// the season analysis of the games it takes (problems and each team's figures), placed by record
// and game field of the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/parks.h"
#include "report/season_analysis.h"
#include "report/travel.h"

namespace slatewick {

// A finding carries the rows of the games it concerns; the file's own findings (a short chunk, a
// record that is not a date record) concern none.
using CheckFinding = SeasonProblem;
using TeamTally = TeamFigures;

struct ScheduleCheck {
    std::vector<CheckFinding> findings;  // in file order
    std::vector<TeamTally> teams;        // sorted by name, letter case ignored (when asked for)
    size_t teamCount = 0;                // teams of the list, whether or not teams holds them
    std::vector<ScheduleGame> rows;      // the games read, kept when teams was not asked for
    size_t games = 0;                    // games the reader takes
    size_t dates = 0;                    // distinct date texts
    size_t problems = 0;                 // findings that are not notes
    size_t notes = 0;
    std::optional<SeasonTravel> travel;  // with parks: each team's travel, in the order of teams
};

// Checks the schedule's bytes, which it lets go once their games are read. With a roster (the team names of a team data folder), every team
// without a team data file there is a problem; folder names that folder in the message. With
// parks, the travel of each team is worked out too. Without teams, the teams' figures are not
// made and the games read are kept instead, for a TeamFiguresWalk to hand the figures on a team
// at a time.
ScheduleCheck CheckSchedule(std::string bytes, const std::vector<std::string>* roster = nullptr,
                            std::string_view folder = {}, const ParksTable* parks = nullptr, bool teams = true);

}  // namespace slatewick
