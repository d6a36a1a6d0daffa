// slatewick-cli: checks, converts, exports and imports season files from the command line.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "formats/files.h"

namespace slatewick {

// Exit statuses: a clean run, problems found in the input, and usage or file errors.
inline constexpr int kExitClean = 0;
inline constexpr int kExitProblems = 1;
inline constexpr int kExitTrouble = 2;

// The most bytes of one input a command holds in memory; a longer input is refused with exit
// status 2.
inline constexpr size_t kMaxInputBytes = kMostInputBytes;

struct CliLimits {
    size_t maxInputBytes = kMaxInputBytes;
};

// The tool's standard input, output and error, each made when first asked for. The program's
// own (ProcessConsole) set up the stream library only then: a command whose result goes out in
// one piece and that has nothing to say never pays for it, and that is much of a short run.
class CliConsole {
public:
    virtual ~CliConsole() = default;
    virtual std::istream& In() = 0;
    virtual std::ostream& Out() = 0;
    virtual std::ostream& Err() = 0;
    // Writes bytes to standard output after anything Out() holds; false when they could not all
    // be written.
    virtual bool WriteOut(std::string_view bytes);
};

// Runs the tool with its arguments (the program name left out). Results go to the console's
// output, problems to its error; "-" names its input (for an input) or output (for an output).
int RunCli(const std::vector<std::string>& args, CliConsole& console, const CliLimits& limits = {});

// The same with streams of the caller's.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliLimits& limits = {});

}  // namespace slatewick
