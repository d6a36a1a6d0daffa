// slatewick-cli build: a whole season made from a series file, written as a schedule file.
#include "cli/command.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>

#include "builder/build_run.h"
#include "builder/season_builder.h"
#include "formats/calendar_date.h"
#include "report/figure_tables.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "formats/shown_value.h"
#include "report/season_analysis.h"

namespace slatewick::cli {

namespace {

constexpr const char* kBuildHelp =
    "Usage: slatewick-cli build SERIES.ser --from mm/dd/yy --to mm/dd/yy -o OUT.sch\n"
    "                           [--off mm/dd/yy[-mm/dd/yy]]... [--seed N] [--max-streak N]\n"
    "                           [--time-limit SECONDS] [--format text|csv]\n"
    "\n"
    "Makes a whole season from a series file (either layout) and writes it as a schedule file.\n"
    "A line of at most 4 games is one series; a longer line (a converter line holds a whole\n"
    "season's games of its pairing) is cut into series of 3 and 4 games, 2 where it must. Every\n"
    "line's games are played, a series on consecutive dates at one park, no team twice on a date,\n"
    "at most 15 games a date, none on a day off. Beyond that the search looks for a season to\n"
    "play: at most 17 game days in a row, home stands and road trips of at most 10 games and 3\n"
    "series, few stands and trips of a single series, no semi-repeater (the same two teams twice\n"
    "running with the parks swapped). It stops when every aim is met or at the time limit, and\n"
    "writes the best season found. Progress goes to standard error; each team's figures and the\n"
    "league's to standard output.\n"
    "\n"
    "Options:\n"
    "  --from, --to DATE        the first and last date of the calendar (required)\n"
    "  --off DATE[-DATE]        league days off, a date or a range; may be given again\n"
    "  -o, --output OUT.sch     the schedule file to write (required)\n"
    "  --seed N                 another seed gives another season (default 1)\n"
    "  --max-streak N           most consecutive game days allowed to a team (default 20)\n"
    "  --time-limit SECONDS     the longest the search may take (default 60)\n"
    "  --format text|csv        the figures as aligned text (the default) or as CSV\n"
    "\n"
    "The same input, seed and amount of search give the same season.\n"
    "Exit status: 0 built and written, 1 the series list cannot be scheduled in the calendar\n"
    "(nothing written), 2 usage or file errors.\n";

struct BuildArguments {
    std::string input;       // the series file's name as messages show it
    std::string seriesText;  // its bytes
    std::string output;      // the schedule file to write
    std::string from, to;
    std::vector<std::string> daysOff;  // each --off as given
    std::optional<std::string> seed, maxStreak, timeLimit, format;
};

bool ReadNumber(const std::string& text, double low, double high, double* value) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

// Builds, writes and reports. A usage error returns 2 with its text in *usage and nothing
// printed, so the caller can point at the help; 1 is a series list that cannot be scheduled
// (nothing written), 0 a season written.
int RunBuild(const BuildArguments& a, std::ostream& out, std::ostream& err, std::string* usage) {
    auto refuse = [usage](std::string text) {
        *usage = std::move(text);
        return kExitTrouble;
    };
    BuildRequest request;
    if (a.from.empty() || a.to.empty()) return refuse("build needs the calendar: --from mm/dd/yy --to mm/dd/yy");
    if (a.output.empty()) return refuse("build needs -o OUT.sch");
    if (a.output == "-") return refuse("the season goes to a file (-o OUT.sch); the figures go to standard output");
    for (const std::string* date : {&a.from, &a.to}) {
        if (!CalendarDay(*date)) return refuse(NotADate(*date));
    }
    request.firstDate = a.from;
    request.lastDate = a.to;
    for (const std::string& off : a.daysOff) {
        std::string error;
        const auto range = ParseDayRange(off, &error);
        if (!range) return refuse("--off: " + error);
        request.daysOff.push_back(*range);
    }
    double number = 0;
    if (a.seed) {
        if (!ReadNumber(*a.seed, 0, 1e15, &number) || a.seed->find('.') != std::string::npos) {
            return refuse("--seed is a whole number, not '" + *a.seed + "'");
        }
        request.seed = static_cast<uint64_t>(number);
    }
    if (a.maxStreak) {
        if (!ReadNumber(*a.maxStreak, 1, 999, &number) || a.maxStreak->find('.') != std::string::npos) {
            return refuse("--max-streak is a number of days from 1 to 999, not '" + *a.maxStreak + "'");
        }
        request.maxStreak = static_cast<int>(number);
    }
    BuildLimits limits = StandardLimits(60);
    if (a.timeLimit && (!ReadNumber(*a.timeLimit, 0.1, 86400, &limits.seconds))) {
        return refuse("--time-limit is a number of seconds from 0.1 to 86400, not '" + *a.timeLimit + "'");
    }
    const std::string format = a.format.value_or("text");
    if (format != "text" && format != "csv") return refuse("--format is text or csv, not '" + format + "'");

    request.lines = ParseSeriesText(a.seriesText);
    SeasonBuilder builder(request);
    if (!builder.problems().empty()) {
        std::string text = a.input + ": cannot be scheduled from " + a.from + " to " + a.to + ":\n";
        // Team names come from the file: a control byte in them must not reach the terminal.
        for (const std::string& p : builder.problems()) text.append("  ").append(EscapeControls(p)).append("\n");
        text.append(a.input).append(": nothing written\n");
        err << text << std::flush;
        return kExitProblems;
    }

    double shownAt = -1;
    const BuildResult result = RunBuild(builder, request.maxStreak, limits, nullptr, [&](const BuildProgressView& p) {
        if (p.seconds - shownAt < 1 && !p.aimsMet) return;
        shownAt = p.seconds;
        err << "build: " << SecondsText(p.seconds) << ", " << GroupedNumber(p.moves) << " moves: "
            << (p.valid ? "best so far: " + p.figures : std::string("no season keeps every rule yet")) << std::endl;
    });
    if (!result.keep) {
        err << a.input << ": " << result.refusal << "; nothing written"
            << (result.stopped ? "\n" : " (a longer --time-limit may find one)\n");
        return kExitProblems;
    }
    std::string error;
    if (!WriteScheduleFile(a.output, result.games, &error)) {
        err << "slatewick-cli: " << error << '\n';
        return kExitTrouble;
    }
    if (format == "csv") {
        out << FigureTablesCsv(result.teams);
    } else {
        out << FigureTablesText(result.teams);
        out << result.games.size() << " games on " << result.dates << " dates, " << result.teams.size()
            << " teams: " << result.figures << ".\n"
            << result.verdict << " after " << SecondsText(result.seconds) << " (" << GroupedNumber(result.moves)
            << " moves); written to " << a.output << ".\n";
    }
    out.flush();
    return kExitClean;
}

int Build(CommandRun& run, const Invocation& inv) {
    BuildArguments arguments;
    arguments.input = run.Shown(inv.file);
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
    if (run.RefusesToOverwrite(inv.file, arguments.output)) return kExitTrouble;
    if (!run.ReadInput(inv.file, &arguments.seriesText)) return kExitTrouble;
    std::string usage;
    const int status = RunBuild(arguments, run.Out(), run.Err(), &usage);
    return usage.empty() ? status : run.Usage(usage, inv.command);
}

}  // namespace

const Command& BuildCommand() {
    static const Command command{
        "build", kBuildHelp, {"--output", "--from", "--to", "--off", "--seed", "--max-streak", "--time-limit", "--format"}, &Build};
    return command;
}

}  // namespace slatewick::cli
