/*
 * Turns a schedule into a series file. Convert settles the output name first, refuses to write
 * over its own input, then converts either from the file directly or from bytes that ReadInput has
 * gathered. The converted result is tested in order for a failed read, a refusal and an empty
 * text, and the output is touched only after those tests have passed.
 */
#include "cli/command.h"

#include <ostream>

#include "convert/schedule_convert.h"
#include "formats/csv_exchange.h"
#include "formats/files.h"

namespace slatewick::cli {

namespace {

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

int Convert(CommandRun& run, const Invocation& inv) {
    std::string output;
    if (const auto it = inv.options.find("--output"); it != inv.options.end()) {
        output = it->second;
        if (KindOfPath(output) == SeasonFileKind::Schedule) {
            return run.Usage(output + ": a series file is not to be named .sch", inv.command);
        }
    } else if (inv.file == "-") {
        output = "-";
    } else {
        // Only a .sch ending is cut off, and it is four characters long: "season.sch" becomes
        // "season.ser", while "games.txt" becomes "games.txt.ser".
        const bool sch = KindOfPath(inv.file) == SeasonFileKind::Schedule;
        output = (sch ? inv.file.substr(0, inv.file.size() - 4) : inv.file) + ".ser";
    }
    // This has to come before any writing, and it covers the default name too, since that name may
    // be a link to the input.
    if (run.RefusesToOverwrite(inv.file, output)) return kExitTrouble;

    ConvertedSchedule converted;
    // A file is read a record at a time; standard input, a pipe or a device is read whole first,
    // within the limit on what a command holds.
    if (inv.file == "-" || !NotAFileKind(inv.file).empty()) {
        std::string bytes;
        if (!run.ReadInput(inv.file, &bytes)) return kExitTrouble;
        converted = ConvertScheduleBytes(bytes);
    } else {
        converted = ConvertScheduleFile(inv.file);
        // Only this branch needs the check: on the other one ReadInput has already reported its
        // failure and the command has returned.
        if (!converted.read) return run.Trouble(converted.error);
    }
    if (!converted.refusal.empty()) {
        run.Err() << run.Shown(inv.file) << ": " << converted.refusal << " No series file written\n";
        return kExitProblems;
    }
    // An empty text means there were no games. Returning here leaves a series file from an earlier
    // run as it was.
    if (converted.text.empty()) {
        run.Err() << run.Shown(inv.file) << ": no games: no series file written\n";
        return kExitProblems;
    }
    // Emit reports its own failure, so only the status is chosen here; the atomic write below
    // returns its error as text and needs Trouble to print it.
    if (output == "-" || IsStream(output)) return run.Emit(output, converted.text) ? kExitClean : kExitTrouble;
    std::string error;
    if (!WriteFileAtomically(output, converted.text, &error)) return run.Trouble(error);
    return kExitClean;
}

}  // namespace

const Command& ConvertCommand() {
    static const Command command{"convert", kConvertHelp, {"--output"}, &Convert};
    return command;
}
}  // namespace slatewick::cli
