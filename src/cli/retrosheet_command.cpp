// slatewick-cli retrosheet: a real season from Retrosheet's schedule file, written as a schedule file.
#include "cli/command.h"

#include <ostream>
#include <string>
#include <vector>

#include "formats/csv_exchange.h"
#include "formats/files.h"
#include "formats/retrosheet.h"
#include "formats/roster.h"
#include "formats/schedule_file.h"
#include "formats/shown_value.h"

namespace slatewick::cli {

namespace {

constexpr const char* kRetrosheetHelp =
    "Usage: slatewick-cli retrosheet FILE.TXT [--teams-map FILE] [--as-played]\n"
    "                                [--doubles mark|split] [--league AL|NL] -o OUT.sch\n"
    "\n"
    "Makes a schedule file from one of Retrosheet's season schedule files, in either layout (the\n"
    "older one without a header row or the newer one with one; fields quoted or bare). A team\n"
    "stands as its three-letter code, or as the name a teams map gives it. The two games of a\n"
    "doubleheader become one game with the double-game mark, which the converter counts as two.\n"
    "The season is written as planned unless --as-played is given. A date with more than 15\n"
    "games is refused with the date named, and nothing is written. Then the teams without a team\n"
    "data file (NAME.dat) in the output's folder are listed. The data is Retrosheet's: its notice\n"
    "is printed with every season made from it and goes wherever the season goes.\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT.sch     the schedule file to write, \"-\" for standard output (required)\n"
    "  --teams-map FILE         a CSV file of lines code,team: the team data file's name that\n"
    "                           stands for each code (every code of the season needs one)\n"
    "  --as-played              a postponed game on its make-up date, and left out when it was\n"
    "                           never made up (default: the season as planned)\n"
    "  --doubles mark|split     a doubleheader as one double game (the default) or as two games\n"
    "  --league AL|NL           only the games between two teams of that league\n"
    "\n"
    "Exit status: 0 written, 1 bad lines in either file or a season that a schedule file cannot\n"
    "hold (nothing written), 2 usage or file errors.\n";

// The folder a file is in, as a path to list ("." for a bare name).
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Settles the options first, then reads the teams map, then the season, so a usage error is told
// before any input is read. The output is written only once the import and the check for overfull
// dates have passed, and the account of the season is printed last.
int Retrosheet(CommandRun& run, const Invocation& inv) {
    const auto out = inv.options.find("--output");
    if (out == inv.options.end()) return run.Usage("retrosheet needs -o OUT.sch", inv.command);
    const std::string& output = out->second;
    if (KindOfPath(output) == SeasonFileKind::Series) {
        return run.Usage(output + ": a schedule file is not to be named .ser", inv.command);
    }
    RetrosheetOptions options;
    options.asPlayed = inv.options.count("--as-played") > 0;
    if (const auto it = inv.options.find("--doubles"); it != inv.options.end()) {
        if (it->second == "split") {
            // Only split changes the field; "mark" passes the check below and leaves the default
            // in place, just as leaving the option out does.
            options.doubles = DoubleGames::Split;
        } else if (it->second != "mark") {
            return run.Usage("--doubles is mark or split, not '" + ShownValue(it->second) + "'", inv.command);
        }
    }
    if (const auto it = inv.options.find("--league"); it != inv.options.end()) {
        // Only an empty value is refused here; any other text goes on to the importer as it was
        // typed.
        if (it->second.empty()) return run.Usage("--league names a league: AL or NL", inv.command);
        options.league = it->second;
    }
    if (run.RefusesToOverwrite(inv.file, output)) return kExitTrouble;

    // Declared out here because options.teams keeps a pointer to it: the map has to live until the
    // import below is done, not just to the end of the block that fills it.
    TeamsMap map;
    if (const auto it = inv.options.find("--teams-map"); it != inv.options.end()) {
        std::string bytes, error;
        if (!run.ReadInput(it->second, &bytes)) return kExitTrouble;
        if (!ReadTeamsMap(bytes, &map, &error)) {
            // The message can carry text from the map file, so control bytes are escaped before it
            // reaches the terminal. A map that cannot be read counts as trouble, one with bad
            // lines as a problem.
            run.Err() << EscapeControls(run.Shown(it->second) + ": " + error) << '\n'
                      << run.Shown(inv.file) << ": nothing written\n";
            return kExitProblems;
        }
        // Without --teams-map the pointer is left alone, which is how the importer can tell that
        // no map was given.
        options.teams = &map;
    }

    std::string text, error;
    if (!run.ReadInput(inv.file, &text)) return kExitTrouble;
    const std::string name = run.Shown(inv.file);
    RetrosheetImport season;
    if (!ImportRetrosheetText(text, options, &season, &error)) {
        run.Err() << EscapeControls(name + ": " + error) << '\n' << name << ": nothing written\n";
        return kExitProblems;
    }
    // Has to come before any writing, so that a refused season leaves no output behind. Splitting
    // can cause the refusal by itself: 14 pairings of which two are doubleheaders fill 14 slots
    // when marked but 16 when split, one more than a date holds. That is why the hint about mark
    // is added only for split.
    if (const auto overfull = FindOverfullDate(season.rows)) {
        run.Err() << EscapeControls(name + ": " + OverfullDateMessage(*overfull)) << '\n';
        if (options.doubles == DoubleGames::Split) run.Err() << name << ": --doubles mark puts a doubleheader in one slot\n";
        run.Err() << name << ": nothing written\n";
        return kExitProblems;
    }

    // A stream gets the whole schedule as one block of bytes through Emit, while an ordinary path
    // goes to the file writer. The flag also decides further down whether there is a folder to
    // search for team data files.
    const bool toStream = output == "-" || IsStream(output);
    if (toStream) {
        if (!run.Emit(output, BuildScheduleBytes(season.rows))) return kExitTrouble;
    } else if (!WriteScheduleFile(output, season.rows, &error)) {
        return run.Trouble(error);
    }

    // The account goes where the season does not.
    std::ostream& report = output == "-" ? run.Err() : run.Out();
    // The lines are gathered first and then escaped one at a time, so the line breaks added
    // between them survive while control bytes from team names or notes do not get through.
    std::vector<std::string> account = {name + ": " + RetrosheetSummary(season)};
    for (const std::string& note : season.notes) account.push_back("note: " + note);
    if (!toStream) {
        const std::string folder = FolderOf(output);
        const std::vector<std::string> missing = TeamsWithoutDataFile(season.rows, ScanTeamRoster(folder));
        if (!missing.empty()) {
            std::string list;
            for (const std::string& team : missing) list += (list.empty() ? "" : ", ") + team;
            account.push_back(Count(missing.size(), "team has", "teams have") + " no team data file in " + folder +
                              ": " + list);
        }
    }
    account.push_back(kRetrosheetNotice);
    std::string lines;
    for (const std::string& line : account) lines += EscapeControls(line) + "\n";
    // The flush brings out a failed write now, so that the test on the next line sees it. By then
    // the season has been written, and the run still ends as trouble because its account was lost.
    report << lines << std::flush;
    if (!report) return run.Trouble("standard output: cannot be written");
    return kExitClean;
}

}  // namespace

const Command& RetrosheetCommand() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. The first list names the options whose values are read above; --as-played stands apart
    // because only its presence counts.
    static const Command command{"retrosheet", kRetrosheetHelp, {"--output", "--teams-map", "--doubles", "--league"},
                                 &Retrosheet, {"--as-played"}};
    return command;
}
}  // namespace slatewick::cli
