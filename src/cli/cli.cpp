/*
 * Turns the argument list into a call of one command and its result into an exit status. RunCli
 * wraps the whole run and catches memory exhaustion; inside it, Dispatch answers help and version
 * requests, finds the command by name, and sorts the remaining arguments into files, flags and
 * valued options by that command's own lists. Only an Invocation that passes these checks reaches
 * the command's run function. Output goes through a CliConsole, and the stream overload of RunCli
 * adapts plain streams to that interface.
 */
#include "cli/cli.h"

#include <algorithm>
#include <istream>
#include <new>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "formats/shown_value.h"

#ifndef SLATEWICK_VERSION
// Used when the build does not define the macro. A definition from the build must be a string
// literal as well, since it is joined into the --version line.
#define SLATEWICK_VERSION "unknown"
#endif

namespace slatewick {

namespace cli {

namespace {

constexpr const char* kToolHelp =
    "Usage: slatewick-cli COMMAND [OPTIONS] FILE\n"
    "       slatewick-cli --help | --version\n"
    "\n"
    "Checks, converts, exports, imports, builds, shifts and prints the season files of the\n"
    "simulation game: schedule files (.sch) and series files (.ser).\n"
    "\n"
    "Commands:\n"
    "  convert SCHEDULE.sch [-o SERIES.ser]\n"
    "                    count the games of every pairing into a series file, as the\n"
    "                    converter window does\n"
    "  check SCHEDULE.sch [--teams DIR] [--format text|csv]\n"
    "                    report what is wrong with a schedule and tally each team's games\n"
    "  export FILE.sch|FILE.ser [-o OUT.csv]\n"
    "                    write a schedule's games or a series file's lines as CSV\n"
    "  import FILE.csv -o OUT.sch|OUT.ser\n"
    "                    build a schedule or series file from CSV in the export's columns\n"
    "  build SERIES.ser --from DATE --to DATE [--off DATE[-DATE]]... -o OUT.sch\n"
    "                    make a whole season from a series file and write it as a schedule\n"
    "  shift SCHEDULE.sch (--by DAYS | --to DATE) [--from DATE] [--keep-weekdays] -o OUT.sch\n"
    "                    move the season, or its games from a date on, to other dates\n"
    "  retrosheet FILE.TXT [--teams-map FILE] [--as-played] [--doubles mark|split]\n"
    "             [--league AL|NL] -o OUT.sch\n"
    "                    make a schedule of a real season from a Retrosheet schedule file\n"
    "  print SCHEDULE.sch [--team TEAM] -o OUT.pdf\n"
    "                    the season by date, or a team's pocket schedule, as a PDF file\n"
    "\n"
    "FILE may be \"-\" for standard input, and OUT \"-\" for standard output.\n"
    "Run 'slatewick-cli COMMAND --help' for a command's options.\n"
    "\n"
    "Exit status: 0 clean, 1 problems found in the input, 2 usage or file errors.\n";

// The one place a command is registered: lookup and `help NAME` both walk this list, so a command
// missing here can be neither run nor explained. It holds pointers, so each function listed must
// return an object that lasts for the whole run.
const std::vector<const Command*>& Commands() {
    static const std::vector<const Command*> commands = {&ConvertCommand(), &CheckCommand(), &ExportCommand(),
                                                         &ImportCommand(), &BuildCommand(), &ShiftCommand(),
                                                         &RetrosheetCommand(), &PrintCommand()};
    return commands;
}

// Parses from left to right and stops at the first argument it cannot accept. Checks that concern
// the arguments as a whole, such as the number of files, wait until the loop is done.
int Dispatch(CommandRun& run, const std::vector<std::string>& args) {
    if (args.empty()) return run.Usage("no command given");
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "help") {
        // Only the word `help` looks at a second argument: `help check` prints the check text,
        // while `--help check` prints the general one.
        if (first == "help" && args.size() > 1) {
            for (const Command* c : Commands()) {
                if (args[1] == c->name) return run.Print(c->help);
            }
            return run.Usage("no command named '" + ShownValue(args[1]) + "'");
        }
        return run.Print(kToolHelp);
    }
    if (first == "--version" || first == "-V") return run.Print(std::string(kTool) + " " + SLATEWICK_VERSION + "\n");
    Invocation inv;
    for (const Command* c : Commands()) {
        if (first == c->name) inv.command = c;
    }
    if (inv.command == nullptr) {
        if (!first.empty() && first[0] == '-') return run.Usage("unknown option '" + ShownValue(first) + "' (give a command first)");
        return run.Usage("no command named '" + ShownValue(first) + "'");
    }
    const Command& command = *inv.command;

    std::vector<std::string> files;
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is a file name here, and after "--" so is anything, even "-x.sch". An empty
        // argument is also kept as a file, so that it gets its own message below instead of
        // passing for a missing one.
        if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
            files.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // Takes effect only when the loop reaches it: an unknown option further left is reported
        // first, and a --help standing where an option's value is due is taken as that value.
        if (a == "--help" || a == "-h") return run.Print(command.help);
        std::string name = a;
        std::optional<std::string> value;
        // Split at the first "=", so --parks=a=b.csv has the value "a=b.csv". Only names starting
        // with "--" are split; "-o=x" stays whole and is refused as unknown.
        if (const size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        }
        // Both spellings are stored under --output, so command lists and lookups need to know the
        // long name only.
        if (name == "-o") name = "--output";
        if (std::find(command.flags.begin(), command.flags.end(), name) != command.flags.end()) {
            if (value) return run.Usage("option '" + ShownValue(name) + "' takes no value", &command);
            // Indexing alone creates the entry, with an empty value. A flag is therefore read by
            // its presence in the map, not by its content.
            inv.options[name];
            continue;
        }
        if (std::find(command.options.begin(), command.options.end(), name) == command.options.end()) {
            return run.Usage("unknown option '" + ShownValue(a) + "'", &command);
        }
        if (!value) {
            if (i + 1 >= args.size()) return run.Usage("option '" + a + "' needs a value", &command);
            // The next argument is taken whatever it looks like, which is what lets "-o -" name
            // standard output and a negative number follow an option. Advancing i keeps it from
            // being parsed again.
            value = args[++i];
        }
        // A repeated option keeps its last value in options and all of its values, in order, in
        // every. After --off A --off B, options holds B and every holds A and B, so a command that
        // allows repeats must read the latter.
        inv.options[name] = *value;
        inv.every[name].push_back(*value);
    }
    // A command may name an option that stands in for the input file; inputOption is null for the
    // others, hence the test before the lookup. When that option is given without a file, the
    // command runs with inv.file left unset.
    if (files.empty() && !(command.inputOption && inv.options.count(command.inputOption))) {
        return run.Usage("no input file given", &command);
    }
    for (const std::string& f : files) {
        if (f.empty()) return run.Usage("an input file name is empty", &command);
    }
    if (const auto o = inv.options.find("--output"); o != inv.options.end() && o->second.empty()) {
        return run.Usage("the output file name is empty (give -o - for standard output)", &command);
    }
    if (files.size() > 1) return run.Usage("one input file at a time ('" + ShownValue(files[1]) + "' is one too many)", &command);
    if (!files.empty()) inv.file = files[0];

    return command.run(run, inv);
}

}  // namespace

}  // namespace cli

// Writes through Out(), so the bytes follow whatever that stream already holds. The flush brings a
// late failure to light before the state is read; an earlier failure that was never cleared also
// gives false.
bool CliConsole::WriteOut(std::string_view bytes) {
    std::ostream& out = Out();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

int RunCli(const std::vector<std::string>& args, CliConsole& console, const CliLimits& limits) {
    try {
        // Made inside the try block so that it is destroyed before the handler runs. Only
        // bad_alloc is caught; other exceptions pass on to the caller.
        cli::CommandRun run(console, limits);
        return cli::Dispatch(run, args);
    } catch (const std::bad_alloc&) {
        // What the limit on inputs does not foresee (a schedule of millions of distinct pairings)
        // still ends with a message rather than an abort. What the command held is freed by now;
        // should even the message find no memory, the status still tells.
        try {
            console.Err() << cli::kTool << ": out of memory; nothing written\n";
        } catch (const std::bad_alloc&) {
        }
        return kExitTrouble;
    }
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliLimits& limits) {
    // Holds references only, so the caller's streams must last through the call. WriteOut is
    // inherited and ends up in the stream that Out() returns here.
    class StreamConsole final : public CliConsole {
    public:
        StreamConsole(std::istream& in, std::ostream& out, std::ostream& err) : in_(in), out_(out), err_(err) {}
        std::istream& In() override { return in_; }
        std::ostream& Out() override { return out_; }
        std::ostream& Err() override { return err_; }

    private:
        std::istream& in_;
        std::ostream& out_;
        std::ostream& err_;
    } console(in, out, err);
    return RunCli(args, console, limits);
}

}  // namespace slatewick
