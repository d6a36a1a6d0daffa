/*
 * Writes a schedule or series file as a CSV table and reports where importing it would not restore
 * the input. Export settles the kind, the output and the overwrite check, then takes one of two
 * routes. A schedule bound for standard output or a file goes through ExportSchedule, which passes
 * blocks from the reader to a BlockOutput; a series, or a table bound for a device or pipe, is
 * built whole and handed to Emit. On both routes the notes follow the finished table and decide
 * the exit status.
 */
#include "cli/command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <ostream>

#include "formats/csv_exchange.h"
#include "formats/shown_value.h"

namespace slatewick::cli {

namespace {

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

// A schedule's table is streamed: the schedule is read a record at a time and the table written
// a block at a time, so the command's memory is the same for a season and for millions of games.
int ExportSchedule(CommandRun& run, const std::string& input, const std::string& output) {
    std::string bytes;
    // Anything but a readable regular file goes the old way, with its old messages.
    bool fromFile = false;
    if (input != "-") {
        const int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // The type is asked of the opened descriptor, so a file that exists but cannot be opened
        // for reading also falls to ReadInput, which reports the problem.
        fromFile = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (fd >= 0) ::close(fd);
    }
    // Only this fallback is held to the input size limit; a regular file is streamed from its path
    // and bytes stays empty.
    if (!fromFile && !run.ReadInput(input, &bytes)) return kExitTrouble;
    BlockOutput out(output, run.Console());
    const CsvBlockSink write = [&out](std::string_view block) { out.Write(block); };
    const ScheduleCsvStream table = fromFile ? StreamScheduleCsvFile(input, write) : StreamScheduleCsv(bytes, write);
    // Returning before Finish means the output file is never committed when the schedule could not
    // be opened.
    if (!table.read.opened) return run.Trouble(table.read.error);
    std::string error;
    // Finish must succeed before any note is printed, because the notes describe a table that has
    // been delivered in full. For a file, this is the step that commits it.
    if (!out.Finish(&error)) return run.Trouble(error);
    const std::string name = run.Shown(input);
    std::string notes;
    for (const std::string& note : table.notes) notes.append(EscapeControls(name + ": " + note)).append("\n");
    if (!notes.empty()) run.Err() << notes;
    // Notes do not undo the export: the table stands complete, and the status only tells a script
    // that the round trip would differ.
    return table.notes.empty() ? kExitClean : kExitProblems;
}

int Export(CommandRun& run, const Invocation& inv) {
    std::optional<SeasonFileKind> kind = KindOfPath(inv.file);
    // An explicit --type wins over the file's ending, so a schedule named "old.ser" can still be
    // exported with --type schedule. The short forms sch and ser are accepted as well.
    if (const auto it = inv.options.find("--type"); it != inv.options.end()) {
        const std::string& t = it->second;
        if (t == "schedule" || t == "sch") {
            kind = SeasonFileKind::Schedule;
        } else if (t == "series" || t == "ser") {
            kind = SeasonFileKind::Series;
        } else {
            return run.Usage("--type is schedule or series, not '" + ShownValue(t) + "'", inv.command);
        }
    }
    // Standard input and names with another ending reach this point without a kind unless --type
    // gave one.
    if (!kind) return run.Usage(run.Shown(inv.file) + ": name a .sch or .ser file, or give --type schedule|series", inv.command);
    const auto out = inv.options.find("--output");
    const std::string output = out == inv.options.end() ? "-" : out->second;
    if (run.RefusesToOverwrite(inv.file, output)) return kExitTrouble;

    // A schedule going to a device or pipe skips the streaming route, so it is read whole and the
    // input size limit applies to it.
    if (*kind == SeasonFileKind::Schedule && !IsStream(output)) return ExportSchedule(run, inv.file, output);
    std::string bytes;
    if (!run.ReadInput(inv.file, &bytes)) return kExitTrouble;
    const CsvExport table = *kind == SeasonFileKind::Schedule ? ExportScheduleCsv(bytes) : ExportSeriesCsv(bytes);
    if (!run.Emit(output, table.csv)) return kExitTrouble;
    const std::string name = run.Shown(inv.file);
    std::string notes;
    for (const std::string& note : table.notes) notes.append(EscapeControls(name + ": " + note)).append("\n");
    if (!notes.empty()) run.Err() << notes;
    return table.notes.empty() ? kExitClean : kExitProblems;
}

}  // namespace

const Command& ExportCommand() {
    // The options are listed by their long names, the same keys that Export looks up in
    // inv.options.
    static const Command command{"export", kExportHelp, {"--output", "--type"}, &Export};
    return command;
}
}  // namespace slatewick::cli
