// slatewick-cli: checks, converts, exports and imports season files from the command line.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace slatewick {

// Exit statuses: a clean run, problems found in the input, and usage or file errors.
inline constexpr int kExitClean = 0;
inline constexpr int kExitProblems = 1;
inline constexpr int kExitTrouble = 2;

// The most bytes of one input a command holds in memory; a longer input is refused with exit
// status 2. A real season is some hundred kilobytes, a million games under 30 MB.
inline constexpr size_t kMaxInputBytes = size_t{256} << 20;

struct CliLimits {
    size_t maxInputBytes = kMaxInputBytes;
};

// Runs the tool with its arguments (the program name left out). Results go to out, problems to
// err; "-" names in (for an input) or out (for an output).
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliLimits& limits = {});

}  // namespace slatewick
