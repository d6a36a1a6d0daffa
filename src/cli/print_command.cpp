// slatewick-cli print: a schedule as printable pages in a PDF file.
#include "cli/command.h"

#include <ostream>
#include <string>
#include <vector>

#include "formats/pdf_file.h"
#include "formats/schedule_file.h"
#include "formats/shown_value.h"
#include "formats/text.h"
#include "report/schedule_pages.h"

namespace slatewick::cli {

namespace {

// Lays a schedule out as PDF pages, either the whole season by date or one team's pocket schedule.
// Print reads the whole input into rows, builds a PageDocument from them and only then opens the
// output, so a wrong team name or a schedule that does not fit leaves an existing PDF alone. The
// two layouts differ only in how the pages are made; the writing at the end is shared.
constexpr const char* kPrintHelp =
    "Usage: slatewick-cli print SCHEDULE.sch [--team TEAM] -o OUT.pdf\n"
    "\n"
    "Lays a schedule out as printable pages (US Letter) and writes them as a PDF file. Without\n"
    "--team, the whole season by date: every date headed by its weekday and mm/dd/yy with its\n"
    "games, as many pages as it takes, a date never split over two pages; each page's foot\n"
    "carries the file name and its page number. With --team, that team's pocket schedule on one\n"
    "page: a calendar for each month of its season, each game day naming the opponent (BEARS at\n"
    "home, in bold on gray; @BEARS away), days off blank, the team's figures at the foot. A game\n"
    "with the double-game mark counts two. The pages print in black and white as they show.\n"
    "\n"
    "Options:\n"
    "  --team TEAM            the team whose pocket schedule to print (letter case ignored)\n"
    "  -o, --output OUT.pdf   the PDF file to write, \"-\" for standard output (required)\n"
    "\n"
    "Exit status: 0 written, 2 usage or file errors (a team that plays no game in the schedule\n"
    "included).\n";

// The file name a page names: the last part of the path.
std::string BaseName(const std::string& path) {
    // Standard input has no path to cut, so the page gets this label instead. Otherwise
    // "out/season.sch" gives "season.sch", and a path without a slash is used as it stands.
    if (path == "-") return "(standard input)";
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int Print(CommandRun& run, const Invocation& inv) {
    const auto out = inv.options.find("--output");
    // Unlike convert and export, this command has no default output, so a missing one is a usage
    // error before anything is read.
    if (out == inv.options.end()) return run.Usage("print needs -o OUT.pdf", inv.command);
    const std::string& output = out->second;
    if (run.RefusesToOverwrite(inv.file, output)) return kExitTrouble;

    std::string bytes;
    if (!run.ReadInput(inv.file, &bytes)) return kExitTrouble;
    // One row per game field, a double game one row that counts two.
    std::vector<ScheduleGame> rows;
    ReadScheduleBytes(bytes, GameRule::Editor, &rows);
    const std::string fileName = BaseName(inv.file);

    PageDocument pages;
    if (const auto team = inv.options.find("--team"); team != inv.options.end()) {
        const std::vector<std::string> teams = ScheduleTeams(rows);
        std::string found;
        for (const std::string& t : teams) {
            // The team is kept as the schedule spells it, not as it was typed, because the page
            // functions below are given this name. Trailing blanks in the option are ignored:
            // "bears " finds "BEARS".
            if (EqualsIgnoreCase(t, TrimTrailingBlanks(team->second))) found = t;
        }
        // The message lists the teams that do play, so a misspelt name can be corrected without
        // opening the schedule. It counts as a usage error and points at the command's help.
        if (found.empty()) {
            std::string list;
            for (const std::string& t : teams) list += (list.empty() ? "" : ", ") + t;
            return run.Usage("no team '" + ShownValue(team->second) + "' plays in " + run.Shown(inv.file) +
                                 (teams.empty() ? std::string(", which has no games") : "; its teams: " + list),
                             inv.command);
        }
        // Asked before the pages are built: a non-empty answer is the reason this team's pocket
        // schedule cannot be made, and the command stops there with exit status 2.
        if (const std::string problem = PocketScheduleProblem(rows, found); !problem.empty()) {
            return run.Trouble(run.Shown(inv.file) + ": " + problem + "; nothing written");
        }
        pages = PocketSchedulePages(rows, found, fileName);
    } else {
        pages = SeasonByDatePages(rows, fileName);
    }

    // A stream needs the whole PDF as bytes for Emit, which prints its own error. For a plain file
    // WritePdfFile takes the pages themselves and returns the error for Trouble to print.
    if (output == "-" || IsStream(output)) return run.Emit(output, PdfBytes(pages)) ? kExitClean : kExitTrouble;
    std::string error;
    if (!WritePdfFile(output, pages, &error)) return run.Trouble(error);
    return kExitClean;
}

}  // namespace

const Command& PrintCommand() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const Command command{"print", kPrintHelp, {"--output", "--team"}, &Print};
    return command;
}
}  // namespace slatewick::cli
