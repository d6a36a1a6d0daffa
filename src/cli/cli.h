// slatewick-cli: checks, converts, exports and imports season files from the command line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace slatewick {

// Exit statuses: a clean run, problems found in the input, and usage or file errors.
inline constexpr int kExitClean = 0;
inline constexpr int kExitProblems = 1;
inline constexpr int kExitTrouble = 2;

// Runs the tool with its arguments (the program name left out). Results go to out, problems to
// err; "-" names in (for an input) or out (for an output).
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace slatewick
