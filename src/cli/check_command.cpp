/*
 * Runs the `check` command, which reads one schedule, reports its findings on standard error and
 * writes tables of figures to standard output. Options and side inputs (team folder, parks table)
 * are settled first, so a bad one ends the run before the schedule is read. CheckSchedule then
 * does the analysis and returns one report, into which the travel findings are merged before
 * anything is printed. Findings go out ahead of the tables, and their storage is released in
 * between. The exit status comes from the report's problem count, which the merge must already
 * have raised.
 */
#include "cli/command.h"

#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "formats/files.h"
#include "formats/roster.h"
#include "formats/shown_value.h"
#include "report/figure_tables.h"
#include "report/schedule_check.h"
#include "report/travel_figures.h"

namespace slatewick::cli {

namespace {

// Printed by both `help check` and `check --help`. The text is not tied to the option list at the
// end of the file, so a change to one has to be carried to the other by hand.
constexpr const char* kCheckHelp =
    "Usage: slatewick-cli check SCHEDULE.sch [--teams DIR] [--parks FILE] [--format text|csv]\n"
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
    "With parks, a third table gives each team's travel: km and miles from its home park through\n"
    "the park of each of its games in date order (list order within a date) and home again, the park\n"
    "of a game being the home team's and a distance the great-circle distance on a sphere of radius\n"
    "6,371.0 km; hops, the long hops (a change of park of more than 3,000 km between games on\n"
    "consecutive days); longest, the longest single move in km. A team without a park, or playing at a\n"
    "park not known, is a note and its travel stays empty; the league's total needs every team.\n"
    "Dates are read as calendar days, yy 69 to 99 as 1969 to 1999 and 00 to 68 as 2000 to 2068;\n"
    "games on a date that is not a real day count only in games, home and away.\n"
    "\n"
    "Options:\n"
    "  --teams DIR          also report every team without a team data file (NAME.dat) in DIR\n"
    "  --parks FILE         the parks table (a header, then team,latitude,longitude in decimal\n"
    "                       degrees; further columns ignored); by default parks.csv in the --teams\n"
    "                       folder when it is there. Each bad row is a problem.\n"
    "  --format text|csv    the tables as aligned text (the default) or as one CSV table\n"
    "\n"
    "Exit status: 0 no problems, 1 problems found, 2 usage or file errors.\n";

// Gives kExitClean, kExitProblems or kExitTrouble on a finished or unreadable run; a bad --format
// goes through run.Usage instead. Every early return up to the schedule's reading happens before a
// finding or table has been written.
int Check(CommandRun& run, const Invocation& inv) {
    std::string format = "text";
    if (const auto it = inv.options.find("--format"); it != inv.options.end()) format = it->second;
    if (format != "text" && format != "csv") return run.Usage("--format is text or csv, not '" + ShownValue(format) + "'", inv.command);

    std::optional<std::vector<std::string>> roster;
    std::string folder;
    if (const auto it = inv.options.find("--teams"); it != inv.options.end()) {
        folder = it->second;
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return run.Trouble(folder + ": no such folder");
        // A folder that cannot be listed would make every team look missing.
        std::string error;
        // Called for its error alone: the list it returns is dropped, and ScanTeamRoster reads the
        // folder for the names.
        ListFolder(folder, "*.dat", &error);
        if (!error.empty()) return run.Trouble(error + " (the team data folder cannot be listed)");
        // The optional keeps "no --teams given" apart from "a folder with no team files". The
        // first passes a null roster to CheckSchedule, the second a pointer to an empty or
        // near-empty one.
        roster = ScanTeamRoster(folder);
    }
    SeasonParks parks;
    // An explicit --parks wins over the team folder, and the folder is searched for a table only
    // when --teams was given. With neither option, parks stays as constructed.
    if (const auto it = inv.options.find("--parks"); it != inv.options.end()) {
        parks = ParksOfFile(it->second);
    } else if (roster) {
        parks = ParksOfFolder(folder);
    }
    // A parks table named but not there is a file error, as a schedule not there is.
    if (!parks.readError.empty()) return run.Trouble(parks.readError);

    std::string bytes;
    // No message is added here, unlike the other failures, which go through run.Trouble; only the
    // status is passed on.
    if (!run.ReadInput(inv.file, &bytes)) return kExitTrouble;
    // The figures are written a team at a time: a list of millions of teams never stands in
    // memory as a table of figures, nor as text.
    ScheduleCheck report = CheckSchedule(std::move(bytes), roster ? &*roster : nullptr, folder,
                                         parks.path.empty() ? nullptr : &parks.read.table, false);
    if (report.travel) {
        // Before every record's findings: the parks' bad rows, then the teams not counted.
        std::vector<CheckFinding> travel = TravelFindings(parks, *report.travel);
        // Counted before the move below empties these entries. With 3 problems and 0 notes in the
        // report, two bad park rows and one note make it 5 and 1, and those totals feed both the
        // summary and the exit status.
        for (const CheckFinding& f : travel) ++(f.note ? report.notes : report.problems);
        report.findings.insert(report.findings.begin(), std::make_move_iterator(travel.begin()),
                               std::make_move_iterator(travel.end()));
    }
    // Points into report, so it is good only as long as report is. Null means no travel was worked
    // out, and the writers below are handed that null as it is.
    const SeasonTravel* travel = report.travel ? &*report.travel : nullptr;

    // Gathered first: standard error writes through at every insertion.
    const std::string name = run.Shown(inv.file);
    std::string findings;
    for (const CheckFinding& f : report.findings) {
        // A finding with record 12, date 04/05/99 and game 3 becomes "NAME: record 12 (04/05/99),
        // game 3: TEXT". With record 0 the date and game are left out too, even if set, and the
        // text follows the name directly.
        std::string line = name + ": ";
        if (f.record > 0) {
            line.append("record ").append(std::to_string(f.record));
            if (!f.date.empty()) line.append(" (").append(f.date).append(")");
            if (f.game > 0) line.append(", game ").append(std::to_string(f.game));
            line.append(": ");
        }
        // The line break is added after the escaping, outside the escaped text, so it stays a real
        // line break.
        line.append(f.note ? "note: " : "").append(f.text);
        // Names and dates come from the file: a control byte in them must not reach the terminal.
        findings.append(EscapeControls(line)).append("\n");
    }
    run.Err() << findings;
    // Said: the tables need only their counts.
    std::string().swap(findings);
    // Swapping with an empty temporary hands the storage back at once; clear() would keep the
    // capacity. From here on report.findings is empty, and only report.problems and report.notes
    // still tell what was found.
    std::vector<CheckFinding>().swap(report.findings);

    const TeamFiguresWalk figures(report.rows);
    // Captures figures by reference, so it may be called only while figures lives. The writers get
    // a walk rather than a list, which lets them take one team at a time.
    const TeamWalk walk = [&figures](const std::function<void(const TeamFigures&)>& each) { figures.Walk(each); };
    if (format == "csv") {
        // The CSV branch leaves out the league travel line and the season summary, so the output
        // holds table rows alone for a program to read.
        WriteFigureTablesCsv(run.Out(), figures.teams(), walk, travel);
    } else {
        WriteFigureTablesText(run.Out(), figures.teams(), walk, travel);
        if (travel != nullptr) run.Out() << EscapeControls(LeagueTravelText(*travel)) << '\n';
        run.Out() << SeasonSummary(report.games, report.dates, report.teamCount, report.problems, report.notes)
                  << '\n';
    }
    // Buffered bytes may fail only when they are pushed out, so the flush has to come before the
    // stream's state is tested.
    run.Out().flush();
    // A table that never reached its reader is a failure, as it is for every other command.
    if (!run.Out()) return run.Trouble("standard output: cannot be written");
    // Notes alone, such as a doubleheader, leave the status clean.
    return report.problems > 0 ? kExitProblems : kExitClean;
}

}  // namespace

const Command& CheckCommand() {
    // Built on the first call and kept for the rest of the run, so its address can be stored in
    // the command list. An option that Check looks up must be named here as well, or Dispatch
    // turns it down as unknown before Check runs.
    static const Command command{"check", kCheckHelp, {"--teams", "--parks", "--format"}, &Check};
    return command;
}
}  // namespace slatewick::cli
