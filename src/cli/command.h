// One command of slatewick-cli: its name, its help, the options that take a value and its body,
// and what every body uses of the run (the console, reading an input, writing an output).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "formats/files.h"
#include "formats/shown_value.h"

namespace slatewick::cli {

inline constexpr const char* kTool = "slatewick-cli";
inline constexpr const char* kStdinName = "(standard input)";

class CommandRun;
struct Invocation;

struct Command {
    const char* name;
    const char* help;
    std::vector<std::string> options;  // long names that take a value
    int (*run)(CommandRun& run, const Invocation& inv);
    std::vector<std::string> flags = {};  // long names that take none; given, they stand in options with ""
    const char* inputOption = nullptr;    // an option that may name the input file instead (inv.file empty)
};

// The command line as the dispatcher read it.
struct Invocation {
    const Command* command = nullptr;
    std::map<std::string, std::string> options;  // the last value of each
    std::map<std::string, std::vector<std::string>> every;  // every value, for options given again
    std::string file;
};

// One run of the tool: its console and its limits, and the ways every command reads its input,
// writes its output and says what went wrong.
class CommandRun {
public:
    CommandRun(CliConsole& console, const CliLimits& limits) : console_(console), limits_(limits) {}

    // A usage error (exit status 2), pointing at the command's help when there is a command.
    int Usage(const std::string& message, const Command* command = nullptr);
    // A file or output error (exit status 2).
    int Trouble(const std::string& message);
    std::string Shown(const std::string& path) const { return path == "-" ? kStdinName : EscapeControls(path); }
    bool ReadInput(const std::string& path, std::string* bytes);
    bool Emit(const std::string& path, std::string_view bytes);
    int Print(std::string_view text);
    bool RefusesToOverwrite(const std::string& input, const std::string& output);

    std::istream& In() { return console_.In(); }
    std::ostream& Out() { return console_.Out(); }
    std::ostream& Err() { return console_.Err(); }
    CliConsole& Console() { return console_; }

private:
    CliConsole& console_;
    CliLimits limits_;
};

// Whether the output is a device, a pipe or a socket rather than a file to replace.
bool IsStream(const std::string& path);

// "no games", "1 game", "12 games".
std::string Count(size_t n, const char* one, const char* many);

// Where a streamed command's output goes a block at a time: standard output or a file replaced
// atomically once complete (a device or a pipe is written whole, by Emit, instead).
class BlockOutput {
public:
    BlockOutput(const std::string& path, CliConsole& console) : console_(console) {
        if (path != "-") file_.emplace(path);
    }
    void Write(std::string_view block) {
        if (file_) {
            file_->Write(block);
        } else if (written_) {
            written_ = console_.WriteOut(block);
        }
    }
    // False with *error when the output could not be written whole.
    bool Finish(std::string* error) {
        if (file_) return file_->Commit(error);
        if (!written_) *error = "standard output: cannot be written";
        return written_;
    }

private:
    CliConsole& console_;
    std::optional<AtomicFileWriter> file_;
    bool written_ = true;
};

// The commands, each in its own file.
const Command& ConvertCommand();
const Command& CheckCommand();
const Command& ExportCommand();
const Command& ImportCommand();
const Command& BuildCommand();
const Command& ShiftCommand();
const Command& RetrosheetCommand();
const Command& PrintCommand();

}  // namespace slatewick::cli
