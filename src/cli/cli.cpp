#include "cli/cli.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <iomanip>
#include <istream>
#include <ostream>
#include <iterator>
#include <map>
#include <new>
#include <optional>
#include <string_view>

#include "formats/csv.h"
#include "formats/csv_exchange.h"
#include "report/figure_tables.h"
#include "cli/mapped_file.h"
#include "formats/shown_value.h"
#include "report/schedule_check.h"
#include "convert/schedule_convert.h"
#include "cli/season_build.h"
#include "formats/files.h"
#include "formats/roster.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"

#ifndef SLATEWICK_VERSION
#define SLATEWICK_VERSION "unknown"
#endif

namespace slatewick {

namespace {

constexpr const char* kTool = "slatewick-cli";
constexpr const char* kStdinName = "(standard input)";
constexpr size_t kMostErrorsShown = 20;

constexpr const char* kToolHelp =
    "Usage: slatewick-cli COMMAND [OPTIONS] FILE\n"
    "       slatewick-cli --help | --version\n"
    "\n"
    "Checks, converts, exports and imports the season files of the simulation game: schedule\n"
    "files (.sch) and series files (.ser).\n"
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
    "\n"
    "FILE may be \"-\" for standard input, and OUT \"-\" for standard output.\n"
    "Run 'slatewick-cli COMMAND --help' for a command's options.\n"
    "\n"
    "Exit status: 0 clean, 1 problems found in the input, 2 usage or file errors.\n";

constexpr const char* kConvertHelp =
    "Usage: slatewick-cli convert SCHEDULE.sch [-o SERIES.ser]\n"
    "\n"
    "Writes the series file that the converter window writes for the schedule: one line for each\n"
    "pairing of visiting and home team with the number of games it plays anywhere in the season\n"
    "(a game marked /n:2 counts twice, or three times when both of its flags carry the mark),\n"
    "sorted by the two team names with letter case ignored. A schedule without games gives no file.\n"
    "\n"
    "Options:\n"
    "  -o, --output SERIES.ser   the file to write, \"-\" for standard output (default: the\n"
    "                            schedule's name with .ser in place of .sch, beside it)\n"
    "\n"
    "Exit status: 0 written, 1 no games (nothing written), 2 usage or file errors.\n";

constexpr const char* kCheckHelp =
    "Usage: slatewick-cli check SCHEDULE.sch [--teams DIR] [--format text|csv]\n"
    "\n"
    "Reads the schedule as the schedule editor does and reports on standard error each problem with\n"
    "its record number, date and game number: a date that is not a real mm/dd/yy date, a date that\n"
    "stands in more than one record, a team in two games against different opponents on one date, a\n"
    "team playing itself, a blank home team, and records or games the reader skips. The same two\n"
    "teams meeting twice on one date is a doubleheader: a note, not a problem.\n"
    "Then prints each team's figures and the totals of all teams, in two tables:\n"
    "  games, home, away   games in all, at home and away\n"
    "  first, last         its first and last date; off   days between them without a game\n"
    "  streak              most dates in a row with a game; dh   dates with two games or more\n"
    "  series              runs of games against one opponent at one park; short, long   the\n"
    "                      shortest and longest series, in games\n"
    "  stand, trip         the longest home stand and road trip in games (off days do not end\n"
    "                      one); stand-s, trip-s   the same in series\n"
    "  1-stand, 1-trip     home stands and road trips of a single series\n"
    "  semi                series followed at once by one against the same team, parks swapped\n"
    "Dates are read as calendar days, yy 69 to 99 as 1969 to 1999 and 00 to 68 as 2000 to 2068;\n"
    "games on a date that is not a real day count only in games, home and away.\n"
    "\n"
    "Options:\n"
    "  --teams DIR          also report every team without a team data file (NAME.dat) in DIR\n"
    "  --format text|csv    the tables as aligned text (the default) or as one CSV table\n"
    "\n"
    "Exit status: 0 no problems, 1 problems found, 2 usage or file errors.\n";

constexpr const char* kExportHelp =
    "Usage: slatewick-cli export FILE.sch|FILE.ser [-o OUT.csv] [--type schedule|series]\n"
    "\n"
    "Writes the rows of a schedule or series file as CSV with a header line (RFC 4180 quoting).\n"
    "  schedule:  date,visitor,home,vm,hm              one row per game; vm and hm are Y or empty\n"
    "  series:    visitor,home,games,vp,hp,dh,layout   one row per line; layout is editor or\n"
    "             converter and tells import how to write the line back\n"
    "A cell that a spreadsheet would run as a formula (it begins with =, +, -, @, a tab or a CR)\n"
    "is written behind an apostrophe; import takes the apostrophe off again.\n"
    "'export' then 'import' gives back the same file, byte for byte, for every file Slatewick\n"
    "writes; for any other file export says on standard error where the result would differ.\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT.csv        where to write the table (default: standard output)\n"
    "  --type schedule|series      the kind of FILE when its name does not end in .sch or .ser\n"
    "\n"
    "Exit status: 0 clean, 1 the file would not come back byte for byte, 2 usage or file errors.\n";

constexpr const char* kImportHelp =
    "Usage: slatewick-cli import FILE.csv -o OUT.sch|OUT.ser\n"
    "\n"
    "Builds a schedule or series file from CSV in the columns that 'export' writes; the header line\n"
    "says which. A series table may leave out the layout column (every line is then written as the\n"
    "series editor writes it). Each bad line is reported with its line number (a missing column, a\n"
    "team name over 8 bytes, a date not in mm/dd/yy digits, a games number out of range, more than\n"
    "15 games on one date...) and then nothing is written; so is a table with no rows. Cells that\n"
    "export guarded with an apostrophe against spreadsheet formulas are read back without it. The\n"
    "file is replaced only once it is complete.\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT    the file to write, \"-\" for standard output (required)\n"
    "\n"
    "Exit status: 0 written, 1 bad lines (nothing written), 2 usage or file errors.\n";

// An output that is a device, a pipe or a socket (/dev/stdout, /dev/null, a named pipe): a
// temporary file renamed over it would replace the device with a plain file, so it is written
// straight through instead.
bool IsStream(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool WriteStream(const std::string& path, std::string_view bytes, std::string* error) {
    // A named pipe that nobody reads would hold the open forever; without a reader it is refused.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENXIO) {
        *error = path + ": a named pipe that nobody is reading; nothing written";
        return false;
    }
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bool ok = fd >= 0;
    while (ok && !bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) bytes.remove_prefix(static_cast<size_t>(n));
    }
    const int err = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) ok = false;
    if (!ok) *error = path + ": " + std::strerror(err ? err : EIO);
    return ok;
}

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

class Runner {
public:
    Runner(CliConsole& console, const CliLimits& limits) : console_(console), limits_(limits) {}

    int Run(const std::vector<std::string>& args);

private:
    struct Invocation;
    struct Command {
        const char* name;
        const char* help;
        std::vector<std::string> options;  // long names that take a value
        int (Runner::*run)(const Invocation&);
    };
    struct Invocation {
        const Command* command = nullptr;
        std::map<std::string, std::string> options;  // the last value of each
        std::map<std::string, std::vector<std::string>> every;  // every value, for options given again
        std::string file;
    };
    static const std::vector<Command>& Commands();

    int Usage(const std::string& message, const Command* command = nullptr);
    int Trouble(const std::string& message);
    std::string Shown(const std::string& path) const { return path == "-" ? kStdinName : EscapeControls(path); }
    bool ReadInput(const std::string& path, std::string* bytes);
    bool Emit(const std::string& path, std::string_view bytes);
    int Print(std::string_view text);
    bool RefusesToOverwrite(const std::string& input, const std::string& output);

    int Convert(const Invocation& inv);
    int Check(const Invocation& inv);
    int Export(const Invocation& inv);
    int ExportSchedule(const std::string& input, const std::string& output);
    int Import(const Invocation& inv);
    int Build(const Invocation& inv);

    std::istream& In() { return console_.In(); }
    std::ostream& Out() { return console_.Out(); }
    std::ostream& Err() { return console_.Err(); }

    CliConsole& console_;
    CliLimits limits_;
};

const std::vector<Runner::Command>& Runner::Commands() {
    static const std::vector<Command> commands = {
        {"convert", kConvertHelp, {"--output"}, &Runner::Convert},
        {"check", kCheckHelp, {"--teams", "--format"}, &Runner::Check},
        {"export", kExportHelp, {"--output", "--type"}, &Runner::Export},
        {"import", kImportHelp, {"--output"}, &Runner::Import},
        {"build", kBuildHelp, {"--output", "--from", "--to", "--off", "--seed", "--max-streak", "--time-limit", "--format"}, &Runner::Build},
    };
    return commands;
}

int Runner::Usage(const std::string& message, const Command* command) {
    Err() << kTool << ": " << EscapeControls(message) << '\n';
    Err() << "Try '" << kTool << (command ? std::string(" ") + command->name : std::string()) << " --help'.\n";
    return kExitTrouble;
}

int Runner::Trouble(const std::string& message) {
    Err() << kTool << ": " << EscapeControls(message) << '\n';
    return kExitTrouble;
}

std::string Megabytes(size_t bytes) {
    if (bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool Runner::ReadInput(const std::string& path, std::string* bytes) {
    const size_t limit = limits_.maxInputBytes;
    auto tooLong = [&] {
        bytes->clear();
        bytes->shrink_to_fit();
        Trouble(Shown(path) + ": more than " + Megabytes(limit) + "; a command holds at most " + Megabytes(limit) +
                " of one input in memory, so this one is refused");
        return false;
    };
    if (path == "-") {
        bytes->clear();
        char buffer[1 << 16];
        while (In().read(buffer, sizeof buffer) || In().gcount() > 0) {
            const auto n = static_cast<size_t>(In().gcount());
            if (n > limit - bytes->size()) return tooLong();
            bytes->append(buffer, n);
        }
        if (In().bad()) {
            Trouble(std::string(kStdinName) + ": cannot be read");
            return false;
        }
        return true;
    }
    std::string error;
    bool longer = false;
    if (!ReadWholeFile(path, bytes, &error, ReadLimits{limit, false}, &longer)) {
        if (longer) return tooLong();
        Trouble(error);
        return false;
    }
    return true;
}

bool Runner::Emit(const std::string& path, std::string_view bytes) {
    if (path == "-") {
        if (!console_.WriteOut(bytes)) {
            Trouble("standard output: cannot be written");
            return false;
        }
        return true;
    }
    std::string error;
    if (IsStream(path) ? !WriteStream(path, bytes, &error) : !WriteFileAtomically(path, bytes, &error)) {
        Trouble(error);
        return false;
    }
    return true;
}

// Help and the version, written as they stand.
int Runner::Print(std::string_view text) {
    return console_.WriteOut(text) ? kExitClean : Trouble("standard output: cannot be written");
}

// Writing over the file being read would lose it once the new bytes turned out wrong.
bool Runner::RefusesToOverwrite(const std::string& input, const std::string& output) {
    if (input == "-" || output == "-") return false;
    struct stat a {}, b {};
    if (::stat(input.c_str(), &a) != 0 || ::stat(output.c_str(), &b) != 0) return false;
    if (a.st_dev != b.st_dev || a.st_ino != b.st_ino) return false;
    Trouble(output + ": is the input file; name another output");
    return true;
}

int Runner::Run(const std::vector<std::string>& args) {
    if (args.empty()) return Usage("no command given");
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "help") {
        if (first == "help" && args.size() > 1) {
            for (const Command& c : Commands()) {
                if (args[1] == c.name) return Print(c.help);
            }
            return Usage("no command named '" + ShownValue(args[1]) + "'");
        }
        return Print(kToolHelp);
    }
    if (first == "--version" || first == "-V") return Print(std::string(kTool) + " " + SLATEWICK_VERSION + "\n");
    Invocation inv;
    for (const Command& c : Commands()) {
        if (first == c.name) inv.command = &c;
    }
    if (inv.command == nullptr) {
        if (!first.empty() && first[0] == '-') return Usage("unknown option '" + ShownValue(first) + "' (give a command first)");
        return Usage("no command named '" + ShownValue(first) + "'");
    }
    const Command& command = *inv.command;

    std::vector<std::string> files;
    bool optionsEnded = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
            files.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        if (a == "--help" || a == "-h") return Print(command.help);
        std::string name = a;
        std::optional<std::string> value;
        if (const size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        }
        if (name == "-o") name = "--output";
        if (std::find(command.options.begin(), command.options.end(), name) == command.options.end()) {
            return Usage("unknown option '" + ShownValue(a) + "'", &command);
        }
        if (!value) {
            if (i + 1 >= args.size()) return Usage("option '" + a + "' needs a value", &command);
            value = args[++i];
        }
        inv.options[name] = *value;
        inv.every[name].push_back(*value);
    }
    if (files.empty()) return Usage("no input file given", &command);
    for (const std::string& f : files) {
        if (f.empty()) return Usage("an input file name is empty", &command);
    }
    if (const auto o = inv.options.find("--output"); o != inv.options.end() && o->second.empty()) {
        return Usage("the output file name is empty (give -o - for standard output)", &command);
    }
    if (files.size() > 1) return Usage("one input file at a time ('" + ShownValue(files[1]) + "' is one too many)", &command);
    inv.file = files[0];

    return (this->*command.run)(inv);
}

std::string Count(size_t n, const char* one, const char* many) {
    if (n == 0) return std::string("no ") + many;
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

int Runner::Convert(const Invocation& inv) {
    std::string output;
    if (const auto it = inv.options.find("--output"); it != inv.options.end()) {
        output = it->second;
        if (KindOfPath(output) == SeasonFileKind::Schedule) {
            return Usage(output + ": a series file is not to be named .sch", inv.command);
        }
    } else if (inv.file == "-") {
        output = "-";
    } else {
        const bool sch = KindOfPath(inv.file) == SeasonFileKind::Schedule;
        output = (sch ? inv.file.substr(0, inv.file.size() - 4) : inv.file) + ".ser";
    }
    if (RefusesToOverwrite(inv.file, output)) return kExitTrouble;

    ConvertedSchedule converted;
    // A file is read a record at a time; standard input, a pipe or a device is read whole first,
    // within the limit on what a command holds.
    if (inv.file == "-" || !NotAFileKind(inv.file).empty()) {
        std::string bytes;
        if (!ReadInput(inv.file, &bytes)) return kExitTrouble;
        converted = ConvertScheduleBytes(bytes);
    } else {
        converted = ConvertScheduleFile(inv.file);
        if (!converted.read) return Trouble(converted.error);
    }
    if (!converted.refusal.empty()) {
        Err() << Shown(inv.file) << ": " << converted.refusal << " No series file written\n";
        return kExitProblems;
    }
    if (converted.text.empty()) {
        Err() << Shown(inv.file) << ": no games: no series file written\n";
        return kExitProblems;
    }
    if (output == "-" || IsStream(output)) return Emit(output, converted.text) ? kExitClean : kExitTrouble;
    std::string error;
    if (!WriteFileAtomically(output, converted.text, &error)) return Trouble(error);
    return kExitClean;
}

int Runner::Check(const Invocation& inv) {
    std::string format = "text";
    if (const auto it = inv.options.find("--format"); it != inv.options.end()) format = it->second;
    if (format != "text" && format != "csv") return Usage("--format is text or csv, not '" + ShownValue(format) + "'", inv.command);

    std::optional<std::vector<std::string>> roster;
    std::string folder;
    if (const auto it = inv.options.find("--teams"); it != inv.options.end()) {
        folder = it->second;
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Trouble(folder + ": no such folder");
        // A folder that cannot be listed would make every team look missing.
        std::string error;
        ListFolder(folder, "*.dat", &error);
        if (!error.empty()) return Trouble(error + " (the team data folder cannot be listed)");
        roster = ScanTeamRoster(folder);
    }
    std::string bytes;
    if (!ReadInput(inv.file, &bytes)) return kExitTrouble;
    const ScheduleCheck report = CheckSchedule(bytes, roster ? &*roster : nullptr, folder);

    // Gathered first: standard error writes through at every insertion.
    const std::string name = Shown(inv.file);
    std::string findings;
    for (const CheckFinding& f : report.findings) {
        std::string line = name + ": ";
        if (f.record > 0) {
            line.append("record ").append(std::to_string(f.record));
            if (!f.date.empty()) line.append(" (").append(f.date).append(")");
            if (f.game > 0) line.append(", game ").append(std::to_string(f.game));
            line.append(": ");
        }
        line.append(f.note ? "note: " : "").append(f.text);
        // Names and dates come from the file: a control byte in them must not reach the terminal.
        findings.append(EscapeControls(line)).append("\n");
    }
    Err() << findings;

    if (format == "csv") {
        Out() << FigureTablesCsv(report.teams);
    } else {
        Out() << FigureTablesText(report.teams);
        Out() << Count(report.games, "game", "games") << " on " << Count(report.dates, "date", "dates") << ", "
             << Count(report.teams.size(), "team", "teams") << ": " << Count(report.problems, "problem", "problems")
             << ", " << Count(report.notes, "note", "notes") << '\n';
    }
    Out().flush();
    // A table that never reached its reader is a failure, as it is for every other command.
    if (!Out()) return Trouble("standard output: cannot be written");
    return report.problems > 0 ? kExitProblems : kExitClean;
}

int Runner::Export(const Invocation& inv) {
    std::optional<SeasonFileKind> kind = KindOfPath(inv.file);
    if (const auto it = inv.options.find("--type"); it != inv.options.end()) {
        const std::string& t = it->second;
        if (t == "schedule" || t == "sch") {
            kind = SeasonFileKind::Schedule;
        } else if (t == "series" || t == "ser") {
            kind = SeasonFileKind::Series;
        } else {
            return Usage("--type is schedule or series, not '" + ShownValue(t) + "'", inv.command);
        }
    }
    if (!kind) return Usage(Shown(inv.file) + ": name a .sch or .ser file, or give --type schedule|series", inv.command);
    const auto out = inv.options.find("--output");
    const std::string output = out == inv.options.end() ? "-" : out->second;
    if (RefusesToOverwrite(inv.file, output)) return kExitTrouble;

    if (*kind == SeasonFileKind::Schedule && !IsStream(output)) return ExportSchedule(inv.file, output);
    std::string bytes;
    if (!ReadInput(inv.file, &bytes)) return kExitTrouble;
    const CsvExport table = *kind == SeasonFileKind::Schedule ? ExportScheduleCsv(bytes) : ExportSeriesCsv(bytes);
    if (!Emit(output, table.csv)) return kExitTrouble;
    const std::string name = Shown(inv.file);
    std::string notes;
    for (const std::string& note : table.notes) notes.append(EscapeControls(name + ": " + note)).append("\n");
    if (!notes.empty()) Err() << notes;
    return table.notes.empty() ? kExitClean : kExitProblems;
}

// A schedule's table is streamed: the schedule is read a record at a time and the table written
// a block at a time, so the command's memory is the same for a season and for millions of games.
int Runner::ExportSchedule(const std::string& input, const std::string& output) {
    std::string bytes;
    // Anything but a readable regular file goes the old way, with its old messages.
    bool fromFile = false;
    if (input != "-") {
        const int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        fromFile = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (fd >= 0) ::close(fd);
    }
    if (!fromFile && !ReadInput(input, &bytes)) return kExitTrouble;
    BlockOutput out(output, console_);
    const CsvBlockSink write = [&out](std::string_view block) { out.Write(block); };
    const ScheduleCsvStream table = fromFile ? StreamScheduleCsvFile(input, write) : StreamScheduleCsv(bytes, write);
    if (!table.read.opened) return Trouble(table.read.error);
    std::string error;
    if (!out.Finish(&error)) return Trouble(error);
    const std::string name = Shown(input);
    std::string notes;
    for (const std::string& note : table.notes) notes.append(EscapeControls(name + ": " + note)).append("\n");
    if (!notes.empty()) Err() << notes;
    return table.notes.empty() ? kExitClean : kExitProblems;
}

int Runner::Import(const Invocation& inv) {
    const auto out = inv.options.find("--output");
    if (out == inv.options.end()) return Usage("import needs -o OUT.sch or -o OUT.ser", inv.command);
    const std::string& output = out->second;
    if (RefusesToOverwrite(inv.file, output)) return kExitTrouble;

    // A schedule's table is never held as rows. Into a file it goes in one pass: the schedule is
    // written a block at a time to the atomic writer's temporary file while every line is
    // checked, and the file is put in place only when no line was bad (otherwise the temporary
    // file goes and the old file stays whole). Anywhere else nothing may go out before every
    // line is checked, so the table is read twice: once to check, then to write.
    const MappedFile mapped(inv.file == "-" ? std::string() : inv.file);
    std::string read;
    if (!mapped.mapped() && !ReadInput(inv.file, &read)) return kExitTrouble;
    const std::string_view csv = mapped.mapped() ? mapped.bytes() : std::string_view(read);
    const auto wanted = KindOfPath(output);
    const bool toFile = output != "-" && !IsStream(output);
    std::optional<BlockOutput> file;  // opened with the first block: a series table has none
    const CsvBlockSink writeFile = [&](std::string_view block) {
        if (!file) file.emplace(output, console_);
        file->Write(block);
    };
    const CsvBlockSink checkOnly = [](std::string_view) {};
    const bool onePass = toFile && wanted != SeasonFileKind::Series;
    const CsvImport table = ImportCsvStream(csv, onePass ? &writeFile : &checkOnly);
    const std::string name = Shown(inv.file);
    if (!table.errors.empty()) {
        const size_t shown = std::min(table.errors.size(), kMostErrorsShown);
        for (size_t i = 0; i < shown; ++i) {
            const CsvError& e = table.errors[i];
            Err() << EscapeControls(name + ": " + (e.line > 0 ? "line " + std::to_string(e.line) + ": " : "") + e.text)
                 << '\n';
        }
        if (table.errors.size() > shown) Err() << name << ": " << table.errors.size() - shown << " more bad lines\n";
        Err() << name << ": nothing written\n";
        return kExitProblems;
    }
    if (wanted && *wanted != table.kind) {
        const bool schedule = table.kind == SeasonFileKind::Schedule;
        return Trouble(output + ": " + name + " holds a " + (schedule ? "schedule" : "series file") +
                       " (by its header), so name a ." + (schedule ? "sch" : "ser") + " file");
    }
    std::string error;
    bool written;
    if (table.kind == SeasonFileKind::Schedule && toFile) {
        if (!file) file.emplace(output, console_);  // not reached: a schedule without errors has a header record
        written = file->Finish(&error);
    } else if (table.kind == SeasonFileKind::Schedule && output == "-") {
        BlockOutput out(output, console_);
        const CsvBlockSink write = [&out](std::string_view block) { out.Write(block); };
        ImportCsvStream(csv, &write);
        written = out.Finish(&error);
    } else if (!toFile) {
        std::string bytes;
        if (table.kind == SeasonFileKind::Schedule) {
            const CsvBlockSink gather = [&bytes](std::string_view block) { bytes.append(block); };
            ImportCsvStream(csv, &gather);
        } else {
            bytes = JoinSeriesLines(table.lines);
        }
        written = Emit(output, bytes);
        if (!written) return kExitTrouble;
    } else {
        written = WriteSeriesLines(output, table.lines, &error);
    }
    if (!written) return Trouble(error);
    return kExitClean;
}

int Runner::Build(const Invocation& inv) {
    BuildArguments arguments;
    arguments.input = Shown(inv.file);
    auto option = [&inv](const char* name) -> std::optional<std::string> {
        const auto it = inv.options.find(name);
        return it == inv.options.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    arguments.output = option("--output").value_or("");
    arguments.from = option("--from").value_or("");
    arguments.to = option("--to").value_or("");
    if (const auto it = inv.every.find("--off"); it != inv.every.end()) arguments.daysOff = it->second;
    arguments.seed = option("--seed");
    arguments.maxStreak = option("--max-streak");
    arguments.timeLimit = option("--time-limit");
    arguments.format = option("--format");
    if (RefusesToOverwrite(inv.file, arguments.output)) return kExitTrouble;
    if (!ReadInput(inv.file, &arguments.seriesText)) return kExitTrouble;
    std::string usage;
    const int status = RunBuild(arguments, Out(), Err(), &usage);
    return usage.empty() ? status : Usage(usage, inv.command);
}

}  // namespace

bool CliConsole::WriteOut(std::string_view bytes) {
    std::ostream& out = Out();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

int RunCli(const std::vector<std::string>& args, CliConsole& console, const CliLimits& limits) {
    try {
        return Runner(console, limits).Run(args);
    } catch (const std::bad_alloc&) {
        // What the limit on inputs does not foresee (a schedule of millions of distinct pairings)
        // still ends with a message rather than an abort. What the command held is freed by now;
        // should even the message find no memory, the status still tells.
        try {
            console.Err() << kTool << ": out of memory; nothing written\n";
        } catch (const std::bad_alloc&) {
        }
        return kExitTrouble;
    }
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const CliLimits& limits) {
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
