// slatewick-cli build: a whole season made from a series file, written as a schedule file.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace slatewick {

extern const char* const kBuildHelp;

struct BuildArguments {
    std::string input;       // the series file's name as messages show it
    std::string seriesText;  // its bytes
    std::string output;      // the schedule file to write
    std::string from, to;
    std::vector<std::string> daysOff;  // each --off as given
    std::optional<std::string> seed, maxStreak, timeLimit, format;
};

// Builds, writes and reports. A usage error returns 2 with its text in *usage and nothing
// printed, so the caller can point at the help; 1 is a series list that cannot be scheduled
// (nothing written), 0 a season written.
int RunBuild(const BuildArguments& arguments, std::ostream& out, std::ostream& err, std::string* usage);

}  // namespace slatewick
