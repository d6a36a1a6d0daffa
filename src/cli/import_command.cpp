#include "cli/command.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/mapped_file.h"
#include "formats/csv.h"
#include "formats/csv_exchange.h"
#include "formats/series_file.h"
#include "formats/text.h"

namespace slatewick::cli {

namespace {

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

int Import(CommandRun& run, const Invocation& inv) {
    const auto out = inv.options.find("--output");
    if (out == inv.options.end()) return run.Usage("import needs -o OUT.sch or -o OUT.ser", inv.command);
    const std::string& output = out->second;
    if (run.RefusesToOverwrite(inv.file, output)) return kExitTrouble;

    // A schedule's table is never held as rows. Into a file it goes in one pass: the schedule is
    // written a block at a time to the atomic writer's temporary file while every line is
    // checked, and the file is put in place only when no line was bad (otherwise the temporary
    // file goes and the old file stays whole). Anywhere else nothing may go out before every
    // line is checked, so the table is read twice: once to check, then to write.
    const MappedFile mapped(inv.file == "-" ? std::string() : inv.file);
    std::string read;
    if (!mapped.mapped() && !run.ReadInput(inv.file, &read)) return kExitTrouble;
    const std::string_view csv = mapped.mapped() ? mapped.bytes() : std::string_view(read);
    const auto wanted = KindOfPath(output);
    const bool toFile = output != "-" && !IsStream(output);
    std::optional<BlockOutput> file;  // opened with the first block: a series table has none
    const CsvBlockSink writeFile = [&](std::string_view block) {
        if (!file) file.emplace(output, run.Console());
        file->Write(block);
    };
    const CsvBlockSink checkOnly = [](std::string_view) {};
    const bool onePass = toFile && wanted != SeasonFileKind::Series;
    const CsvImport table = ImportCsvStream(csv, onePass ? &writeFile : &checkOnly);
    const std::string name = run.Shown(inv.file);
    if (!table.errors.empty()) {
        for (const CsvError& e : table.errors) {
            run.Err() << EscapeControls(name + ": " + (e.line > 0 ? "line " + std::to_string(e.line) + ": " : "") + e.text)
                 << '\n';
        }
        if (table.unsaid > 0) run.Err() << EscapeControls(name + ": " + UnsaidProblemsText(table.unsaid)) << '\n';
        run.Err() << name << ": nothing written\n";
        return kExitProblems;
    }
    if (wanted && *wanted != table.kind) {
        const bool schedule = table.kind == SeasonFileKind::Schedule;
        return run.Trouble(output + ": " + name + " holds a " + (schedule ? "schedule" : "series file") +
                       " (by its header), so name a ." + (schedule ? "sch" : "ser") + " file");
    }
    std::string error;
    bool written;
    if (table.kind == SeasonFileKind::Schedule && toFile) {
        if (!file) file.emplace(output, run.Console());  // not reached: a schedule without errors has a header record
        written = file->Finish(&error);
    } else if (table.kind == SeasonFileKind::Schedule && output == "-") {
        BlockOutput out(output, run.Console());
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
        written = run.Emit(output, bytes);
        if (!written) return kExitTrouble;
    } else {
        written = WriteSeriesLines(output, table.lines, &error);
    }
    if (!written) return run.Trouble(error);
    return kExitClean;
}

}  // namespace

const Command& ImportCommand() {
    static const Command command{"import", kImportHelp, {"--output"}, &Import};
    return command;
}
}  // namespace slatewick::cli
