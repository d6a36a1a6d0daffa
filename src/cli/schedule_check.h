// Soundness check of a schedule file as the schedule editor reads it: what the reader skips,
// dates that are not real or stand twice, teams booked twice on one date, and a per-team tally.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slatewick {

struct CheckFinding {
    size_t record = 0;  // 1-based chunk of the file, as the reader takes them; 0 for the whole file
    std::string date;   // the record's date text; empty for a record without one
    size_t game = 0;    // 1-based game field of the record; 0 for the record as a whole
    bool note = false;  // worth knowing, not a problem (a doubleheader)
    std::string text;
};

struct TeamTally {
    std::string team;  // the name without the field's trailing blanks
    size_t home = 0;
    size_t away = 0;
    size_t games() const { return home + away; }
};

struct ScheduleCheck {
    std::vector<CheckFinding> findings;  // in file order
    std::vector<TeamTally> teams;        // sorted by name, letter case ignored
    size_t games = 0;                    // games the reader takes
    size_t dates = 0;                    // distinct date texts
    size_t problems = 0;                 // findings that are not notes
    size_t notes = 0;
};

// mm/dd/yy naming a day of the calendar. Every year yy divisible by 4 is a leap year (1904 to
// 2096 and 2000 are; the two-digit year leaves 1900 and 2100 out of reach).
bool IsCalendarDate(std::string_view date);

// Checks the schedule's bytes. With a roster (the team names of a team data folder), every team
// without a team data file there is a problem; folder names that folder in the message.
ScheduleCheck CheckSchedule(std::string_view bytes, const std::vector<std::string>* roster = nullptr,
                            std::string_view folder = {});

}  // namespace slatewick
