// slatewick-cli build: a whole season made from a series file, written as a schedule file.
#include "cli/command.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <tuple>

#include "builder/build_run.h"
#include "builder/build_wishes.h"
#include "builder/league_file.h"
#include "builder/season_builder.h"
#include "formats/calendar_date.h"
#include "formats/files.h"
#include "formats/parks.h"
#include "report/figure_tables.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "formats/shown_value.h"
#include "formats/text.h"
#include "report/season_analysis.h"

namespace slatewick::cli {

namespace {

// Turns the settings of one build, from the command line and an optional league file, into a
// season written as a schedule file and a report of its figures. Build gathers the settings as
// text, the league file's first and the given options over them, and loads the series file;
// BuildAndWrite then checks that text, runs the search, commits the file and reports. While the
// search and the write go on, a StopOnSignals object and the signal handler share gStopBuild and
// gEarlier. Usage refusals come before the output is touched, and the output is committed only
// once there is a season to keep.
constexpr const char* kBuildHelp =
    "Usage: slatewick-cli build SERIES.ser --from mm/dd/yy --to mm/dd/yy -o OUT.sch\n"
    "                           [--off mm/dd/yy[-mm/dd/yy]]... [--seed N] [--max-streak N]\n"
    "                           [--time-limit SECONDS] [--moves N] [--parks FILE] [--format text|csv]\n"
    "                           [--park-closed TEAM:DATES]... [--team-away TEAM:DATES]...\n"
    "                           [--fixed VISITOR@HOME:GAMES:DATE]... [--everyone-plays DATES]...\n"
    "                           [--weekend-balance N] [--doubleheaders N]\n"
    "                           [--keep SCHEDULE.sch --keep-until DATE]\n"
    "       slatewick-cli build --league LEAGUE.toml -o OUT.sch [options]\n"
    "\n"
    "Makes a whole season from a series file (either layout) and writes it as a schedule file.\n"
    "A line of at most 4 games is one series; a longer line (a converter line holds a whole\n"
    "season's games of its pairing) is cut into series of 3 and 4 games, 2 where it must. Every\n"
    "line's games are played, a series on consecutive dates at one park, no team twice on a date,\n"
    "at most 15 games a date, none on a day off. Beyond that the search looks for a season to\n"
    "play: at most 17 game days in a row, home stands and road trips of at most 10 games and 3\n"
    "series, few stands and trips of a single series, no semi-repeater (the same two teams twice\n"
    "running with the parks swapped), every team's games spread over the calendar. Aims a league\n"
    "cannot reach are scaled, and said. With a park for every team (--parks) it also shortens\n"
    "travel and long hops. It stops when every aim is met (travel not counted), when the best\n"
    "season has not improved for as many moves as it took to find it, at the time limit, or at\n"
    "Ctrl+C, and writes the best season found; a second Ctrl+C ends at once, writing nothing.\n"
    "Progress goes to standard error; each team's figures and the league's to standard output.\n"
    "\n"
    "Options:\n"
    "  --from, --to DATE        the first and last date of the calendar (required)\n"
    "  --off DATE[-DATE]        league days off, a date or a range; may be given again\n"
    "  -o, --output OUT.sch     the schedule file to write (required)\n"
    "  --seed N                 another seed gives another season (0 to 2147483647, default 1)\n"
    "  --max-streak N           most consecutive game days allowed to a team (default 20)\n"
    "  --time-limit SECONDS     the longest the whole command may take (default 60; with --moves,\n"
    "                           no limit unless given)\n"
    "  --moves N                the moves of each search; the same seed and moves give the same\n"
    "                           season on any machine\n"
    "  --parks FILE             parks table (team,latitude,longitude): travel is counted\n"
    "  --format text|csv        the figures as aligned text (the default) or as CSV\n"
    "\n"
    "Wishes (DATES is a date or a range, several separated by commas, as --off takes them; each\n"
    "wish may be given again). A wish that cannot be kept is said before any search, naming the\n"
    "team, the dates and the wishes that collide, and nothing is written:\n"
    "  --park-closed TEAM:DATES no home games of TEAM on these dates\n"
    "  --team-away TEAM:DATES   no games at all for TEAM on these dates\n"
    "  --fixed VISITOR@HOME:GAMES:DATE\n"
    "                           VISITOR at HOME, GAMES games from DATE: one of the series the\n"
    "                           list makes\n"
    "  --everyone-plays DATES   every team plays on these dates (an opening day)\n"
    "  --weekend-balance N      an aim: each team's home and away games on Fridays to Sundays\n"
    "                           differ by at most N (default 2)\n"
    "  --doubleheaders N        at most N doubleheaders a team, never on consecutive days\n"
    "                           (default 0)\n"
    "  --keep SCHEDULE.sch --keep-until DATE\n"
    "                           keep every game of SCHEDULE.sch up to and including DATE exactly\n"
    "                           as it stands, take them off the series list's totals, and build\n"
    "                           the rest of the season after DATE\n"
    "  --league LEAGUE.toml     the series file, the calendar, the days off, the seed, the limits,\n"
    "                           the parks file and the wishes from a league file; files it names\n"
    "                           are found beside it, and options given here win over it (a wish\n"
    "                           given here takes the place of the file's wishes of its kind)\n"
    "After a build, each aim and wish is said to be met or not.\n"
    "\n"
    "The same input, seed and --moves give the same season. A search ended by the time limit\n"
    "depends on the machine's speed and can differ from run to run; the figures say which\n"
    "--moves builds that season again.\n"
    "Exit status: 0 built and written, 1 the series list cannot be scheduled in the calendar\n"
    "(nothing written), 2 usage or file errors.\n";

// Settings stay as text here, whichever source they came from, so that BuildAndWrite checks league
// file values and options with the same code and the same messages.
struct BuildArguments {
    std::string input;       // the series file's name as messages show it
    std::string seriesText;  // its bytes
    std::string output;      // the schedule file to write
    // Empty means not given by either source, which BuildAndWrite refuses.
    std::string from, to;
    std::vector<std::string> daysOff;  // each --off as given
    // Unset is kept apart from empty: an unset one takes its default, while an empty one goes
    // through the check and is refused.
    std::optional<std::string> seed, maxStreak, timeLimit, moves, parks, format;
    // Wishes: the league file's, then those given here in place of the file's of their kind.
    LeagueWishes wishes;
    // An unset list leaves the league file's wishes of that kind alone; a set one takes their
    // place whole, not merged with them.
    std::optional<std::vector<std::string>> parkClosed, teamAway, fixed, everyonePlays;
    std::optional<std::string> weekendBalance, doubleheaders, keep, keepUntil;
    std::chrono::steady_clock::time_point started;  // when the command began
};

// Takes plain decimals between low and high, both included. The character check comes first
// because strtod would also take signs, exponents, hex, leading spaces and "inf". *value is
// written only on success, so a caller's default survives a refusal.
bool ReadNumber(const std::string& text, double low, double high, double* value) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The end check catches what the character check lets by: "1.2.3" stops at the second point,
    // and "." converts nothing, so end still points at it. errno was cleared above because strtod
    // sets it on overflow but does not reset it.
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

// Whole numbers from low to high, both included, with *value written only on success. Signs and
// spaces are refused, since stoull would take "-1" and wrap it to a huge number; leading zeros are
// accepted, so "007" is 7.
bool ReadWhole(const std::string& text, uint64_t low, uint64_t high, uint64_t* value) {
    // At most 19 digits keeps stoull from throwing: 9999999999999999999 still fits in 64 bits,
    // whose largest value is 18446744073709551615, while 20 digits might not.
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const uint64_t v = std::stoull(text);
    if (v < low || v > high) return false;
    *value = v;
    return true;
}

// Ctrl+C (SIGINT) or SIGTERM while the search runs: the first stops it, and the best season
// found is written; the second ends the program at once as the signal would, its temporary
// files removed, the output left as it was.
std::atomic<bool> gStopBuild{false};
// What each signal did before StopOnSignals took it over, by the same index as kStopSignals. The
// two arrays must keep the same length and order, as the handler and the class look signals up by
// position.
struct sigaction gEarlier[2];
constexpr int kStopSignals[2] = {SIGINT, SIGTERM};

// Runs in signal context, so it keeps to an atomic flag, sigaction and raise; output, allocation
// or locks must not be added here.
extern "C" void StopBuildOnSignal(int sig) {
    // exchange hands back the value before it, so only the first signal finds false and returns.
    // The flag is shared by both signals: a SIGTERM after a Ctrl+C counts as the second.
    if (!gStopBuild.exchange(true)) return;
    for (int i = 0; i < 2; ++i) {
        // The earlier handling has to be back before the raise below, or the signal would come
        // straight back to this handler.
        if (kStopSignals[i] == sig) ::sigaction(sig, &gEarlier[i], nullptr);
    }
    ::raise(sig);  // delivered as the handler returns, to the handler there was before
}

// Holds the stop handler for as long as it lives. Only one may live at a time: a second would save
// this handler into gEarlier as the earlier one, and the way back to the caller's handling would
// be lost.
class StopOnSignals {
public:
    StopOnSignals() {
        // Cleared before the handler is installed. Left true from an earlier build, it would stop
        // the search at once and make the first Ctrl+C act as the second.
        gStopBuild = false;
        struct sigaction action {};
        action.sa_handler = StopBuildOnSignal;
        sigemptyset(&action.sa_mask);
        // The present handling is read first, without changing it, so that an ignored signal can
        // be told and skipped.
        for (int i = 0; i < 2; ++i) {
            ::sigaction(kStopSignals[i], nullptr, &gEarlier[i]);
            // A signal the caller's parent set to be ignored (nohup) stays ignored.
            if (gEarlier[i].sa_handler != SIG_IGN) ::sigaction(kStopSignals[i], &action, nullptr);
        }
    }
    // Puts both signals back, also on an early return out of the search block. For a signal left
    // ignored this sets what is already there.
    ~StopOnSignals() {
        for (int i = 0; i < 2; ++i) ::sigaction(kStopSignals[i], &gEarlier[i], nullptr);
    }
    // A copy would restore the handlers when it died, while the first object still counted on
    // them.
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;
};

// "met      everyone plays on 03/28/19", "not met  A away on 04/07/19: A plays on 04/07/19"
std::string CheckText(const WishCheck& c) {
    // Both openings are nine characters wide, so the wishes line up in a column. The detail is
    // shown only for a wish that is not met.
    return c.met ? "met      " + c.wish : "not met  " + c.wish + ": " + c.detail;
}

// Builds, writes and reports. A usage error returns 2 with its text in *usage and nothing
// printed, so the caller can point at the help; 1 is a series list that cannot be scheduled
// (nothing written), 0 a season written.
int BuildAndWrite(BuildArguments& a, std::ostream& out, std::ostream& err, std::string* usage) {
    // Filling *usage is what marks a usage error for Build, which looks at the text and not at the
    // status. It must be used only before anything is printed or the output is tried, as it is in
    // the checks below.
    auto refuse = [usage](std::string text) {
        *usage = std::move(text);
        return kExitTrouble;
    };
    BuildRequest request;
    if (a.from.empty() || a.to.empty()) return refuse("build needs the calendar: --from mm/dd/yy --to mm/dd/yy");
    if (a.output.empty()) return refuse("build needs -o OUT.sch");
    // A dash is refused here because standard output already carries the figures, and the two
    // would run into each other.
    if (a.output == "-") return refuse("the season goes to a file (-o OUT.sch); the figures go to standard output");
    for (const std::string* date : {&a.from, &a.to}) {
        if (!CalendarDay(*date)) return refuse(NotADate(*date));
    }
    request.firstDate = a.from;
    request.lastDate = a.to;
    // Days off from a league file arrive here as text too, so they pass through the same parse as
    // --off.
    for (const std::string& off : a.daysOff) {
        std::string error;
        const auto range = ParseDayRange(off, &error);
        if (!range) return refuse("--off: " + error);
        request.daysOff.push_back(*range);
    }
    // ReadWhole writes straight into the request, so without --seed, or on a refusal, the
    // request's own default stands.
    if (a.seed && !ReadWhole(*a.seed, 0, kMostSeed, &request.seed)) {
        return refuse("--seed is a whole number from 0 to " + std::to_string(kMostSeed) + ", not '" + *a.seed + "'");
    }
    if (a.maxStreak) {
        uint64_t n = 0;
        if (!ReadWhole(*a.maxStreak, 1, 999, &n)) {
            return refuse("--max-streak is a number of days from 1 to 999, not '" + *a.maxStreak + "'");
        }
        request.maxStreak = static_cast<int>(n);
    }
    // Zero stands for no count given; ReadWhole takes 1 as the least, so a given count cannot be
    // mistaken for it.
    uint64_t moves = 0;
    if (a.moves && !ReadWhole(*a.moves, 1, kMostMoves, &moves)) {
        return refuse("--moves is a whole number from 1 to " + std::to_string(kMostMoves) + ", not '" + *a.moves + "'");
    }
    // Zero means no time limit. With --moves the count alone ends the search, so that a slow
    // machine gives the same season as a fast one, unless --time-limit is given as well; without
    // --moves the limit is 60 seconds.
    double seconds = a.moves ? 0 : 60;
    if (a.timeLimit && (!ReadNumber(*a.timeLimit, 0.1, 86400, &seconds))) {
        return refuse("--time-limit is a number of seconds from 0.1 to 86400, not '" + *a.timeLimit + "'");
    }
    // Starts from the league file's wishes; the blocks below then replace, kind by kind, those
    // given as options. They work on the request's copy through w.
    request.wishes = a.wishes;
    LeagueWishes& w = request.wishes;
    if (a.parkClosed || a.teamAway) {
        // One pass for each of the two kinds, which differ only in their list, their option name
        // and the flag handed to the reader.
        for (const bool closed : {true, false}) {
            const auto& given = closed ? a.parkClosed : a.teamAway;
            if (!given) continue;
            std::vector<TeamDates>& list = closed ? w.parkClosed : w.teamAway;
            // The whole list goes, also the wishes for other teams: if the file closes the parks
            // of A and B and the option names only C, only C's park is closed.
            list.clear();
            for (const std::string& text : *given) {
                std::string error;
                auto wish = ReadTeamDatesText(text, closed, &error);
                if (!wish) return refuse((closed ? "--park-closed: " : "--team-away: ") + error);
                list.push_back(std::move(*wish));
            }
        }
    }
    if (a.fixed) {
        // Cleared once, before the loop, so that several --fixed options add up among themselves.
        w.fixedSeries.clear();
        for (const std::string& text : *a.fixed) {
            std::string error;
            auto wish = ReadFixedSeriesText(text, &error);
            if (!wish) return refuse("--fixed: " + error);
            w.fixedSeries.push_back(*wish);
        }
    }
    if (a.everyonePlays) {
        w.everyonePlays.clear();
        for (const std::string& text : *a.everyonePlays) {
            std::string error;
            // One option may name several dates or ranges, and each further --everyone-plays adds
            // to the same list.
            const auto dates = ParseDaysOff(text, &error, kEveryonePlaysDates);
            // Two failures are told apart: no value means the text could not be read and error
            // says why, while an empty list means it was read but names nothing. Accepting the
            // latter would silently drop the league file's dates, already cleared above.
            if (!dates || dates->empty()) return refuse(dates ? std::string("--everyone-plays names no date") : "--everyone-plays: " + error);
            w.everyonePlays.insert(w.everyonePlays.end(), dates->begin(), dates->end());
        }
    }
    // Both options are whole numbers with the same range, so one loop serves them. The tuples hold
    // pointers, hence the double star: one for the pointer, one for the optional.
    for (const auto& [given, value, name] : {std::tuple{&a.weekendBalance, &w.weekendBalance, "--weekend-balance"},
                                              std::tuple{&a.doubleheaders, &w.doubleheaders, "--doubleheaders"}}) {
        uint64_t n = 0;
        // Not given leaves the league file's value, or the default of the wishes, as copied above.
        if (!*given) continue;
        if (!ReadWhole(**given, 0, 999, &n)) {
            return refuse(std::string(name) + " is a whole number from 0 to 999, not '" + **given + "'");
        }
        *value = static_cast<int>(n);
    }
    // True when exactly one of the two is given. The checks below rely on it: --keep without its
    // date would leave request.keepUntil empty, which is read further down as nothing kept.
    if (a.keep.has_value() != a.keepUntil.has_value()) return refuse("--keep and --keep-until go together");
    if (a.keepUntil) {
        if (!CalendarDay(*a.keepUntil)) return refuse("--keep-until: " + NotADate(*a.keepUntil));
        request.keepUntil = *a.keepUntil;
    }
    // The last of the usage checks. From here on failures are printed directly and do not go
    // through refuse, so Build does not add the usage text to them.
    const std::string format = a.format.value_or("text");
    if (format != "text" && format != "csv") return refuse("--format is text or csv, not '" + format + "'");

    // The output is tried before the search: a folder, a device or a missing folder is refused
    // now rather than after a minute of searching.
    AtomicFileWriter writer(a.output);
    // An empty write tries the path without putting any bytes into the season's file. When it
    // fails, Commit is called only for its message.
    if (!writer.Write({})) {
        std::string error;
        writer.Commit(&error);
        err << "slatewick-cli: " << error << '\n';
        return kExitTrouble;
    }
    if (a.parks) {
        std::string error;
        ParksRead parks = ReadParksFile(*a.parks, &error);
        // Two kinds of failure: error is set when the file as a whole could not be read, while
        // parks.errors, checked next, lists problems found in its contents.
        if (!error.empty()) {
            err << "slatewick-cli: " << EscapeControls(error) << '\n';
            return kExitTrouble;
        }
        if (!parks.errors.empty()) {
            std::string text;
            for (const std::string& e : parks.errors) text += EscapeControls(*a.parks) + ": " + EscapeControls(e) + "\n";
            // The reader may hold back part of a long list of problems; the count of those it did
            // not list is said in one line.
            if (parks.unsaid > 0) text += EscapeControls(*a.parks) + ": " + UnsaidProblemsText(parks.unsaid) + "\n";
            err << text << a.input << ": nothing written\n";
            return kExitTrouble;
        }
        request.parks = std::move(parks.table);
    }

    if (a.keep) {
        std::string error;
        if (!ReadKeptSchedule(*a.keep, &request.kept, &error)) {
            err << "slatewick-cli: " << EscapeControls(error) << '\n';
            return kExitTrouble;
        }
    }
    // Shared by the two refusals before the search: bad lines in the series list, and problems the
    // builder finds. The last argument only chooses the heading, so that a season ruled out by
    // wishes is not blamed on the calendar.
    const auto cannotBeScheduled = [&](const std::vector<std::string>& problems, const std::string& unsaid, bool wishes) {
        const std::string kept = request.keepUntil.empty() ? std::string() : ", the games up to " + request.keepUntil + " kept";
        std::string text = a.input + (wishes ? ": the wishes cannot be met from " : ": cannot be scheduled from ") + a.from +
                           " to " + a.to + kept + ":\n";
        // Team names come from the file: a control byte in them must not reach the terminal.
        for (const std::string& p : problems) text.append("  ").append(EscapeControls(p)).append("\n");
        if (!unsaid.empty()) text.append("  ").append(unsaid).append("\n");
        text.append(a.input).append(": nothing written\n");
        // The message is put together first and written in one piece, then flushed, as the command
        // ends right after it.
        err << text << std::flush;
        return kExitProblems;
    };
    // The list is read as the window reads it, every line held to the builder's rule: a file of
    // millions of bad lines costs 20 messages and a count, and its series are not kept.
    SeriesListRead list = ReadSeriesList(a.seriesText, BuildLineProblem);
    // Swapping with an empty string gives the memory back at once, where clear() would usually
    // keep it for the length of the search. The text must not be read after this.
    std::string().swap(a.seriesText);
    // One bad line is enough to stop: a season built from the remaining lines would lack games
    // without saying so.
    if (!list.problems.empty()) return cannotBeScheduled(list.problems, list.UnsaidText(), false);
    request.lines = std::move(list.entries);
    // The request must be complete by now, with calendar, wishes, parks, kept games and lines,
    // since the builder checks it all on construction and its problems are read on the next line.
    SeasonBuilder builder(request);
    if (!builder.problems().empty()) return cannotBeScheduled(builder.problems(), std::string(), builder.wishesRefused());
    for (const std::string& note : builder.notes()) err << "build: " << EscapeControls(note) << '\n';

    // The time limit counts from the command's start: reading and checking the input are part of it.
    if (seconds > 0) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - a.started).count();
        // Time already used is taken off: of 60 seconds with 2 spent on input, 58 are left. If the
        // input took longer than the limit, the difference would be zero or less, and zero stands
        // for no limit, so at least 0.01 is kept.
        seconds = std::max(0.01, seconds - spent);
    }
    const BuildLimits limits = StandardLimits(seconds, moves);
    // One second before the start, so that the first progress report, even at 0 seconds, is shown
    // at once.
    double shownAt = -1;
    BuildResult result;
    {
        // The block sets how long the handlers are held: through the search and the commit. A
        // first Ctrl+C during the write therefore only sets the flag, and the file is still
        // finished. The earlier handling is back before the figures are printed.
        StopOnSignals signals;
        result = RunBuild(builder, request, limits, &gStopBuild, [&](const BuildProgressView& p) {
            // At most one line a second, save that a report of all aims met is shown at once.
            // Reports at 0, 0.4 and 1.1 seconds give lines for 0 and 1.1.
            if (p.seconds - shownAt < 1 && !p.aimsMet) return;
            shownAt = p.seconds;
            err << "build: " << SecondsText(p.seconds) << ", " << GroupedNumber(p.moves) << " moves: "
                << (p.valid ? "best so far: " + p.figures : std::string("no season keeps every rule yet")) << std::endl;
        });
        // There is no season to write. The writer is left uncommitted, and the hint about a longer
        // limit is dropped when the user stopped the search, since time was not what ended it.
        if (!result.keep) {
            err << a.input << ": " << result.refusal << "; nothing written"
                << (result.stopped ? "\n" : " (a longer --time-limit may find one)\n");
            return kExitProblems;
        }
        std::string error;
        writer.Write(BuildScheduleBytes(result.games));  // a failed write is told by Commit
        if (!writer.Commit(&error)) {
            err << "slatewick-cli: " << error << '\n';
            return kExitTrouble;
        }
    }
    // With CSV, standard output carries the tables alone, so that a program can read it; the
    // summary sentences are left out and the checks go to standard error further down.
    if (format == "csv") {
        out << FigureTablesCsv(result.teams);
    } else {
        out << FigureTablesText(result.teams);
        out << CountText(static_cast<long long>(result.gameCount), "game", "games") << " on "
            << CountText(static_cast<long long>(result.dates), "date", "dates") << ", " << result.teams.size()
            << " teams: " << result.figures << ".\n";
        // The first seven characters of the text give way to the capitalised "Travel: ". The text
        // must be at least that long, as substr throws when the start lies past the end; the check
        // for empty covers the case of no travel.
        if (!result.travelFigures.empty()) out << "Travel: " << result.travelFigures.substr(7) << ".\n";
        out
            << result.verdict << " after " << SecondsText(result.seconds) << " (" << GroupedNumber(result.moves)
            << " moves); written to " << a.output << ".\n";
        // The command shown uses searchMoves and not the total printed above, because --moves
        // counts the moves of each search.
        if (result.rebuild) {
            out << "The same season again: --seed " << request.seed << " --moves " << result.searchMoves << ".\n";
        }
        out << "Aims and wishes:\n";
        for (const WishCheck& c : result.checks) out << "  " << EscapeControls(CheckText(c)) << '\n';
    }
    if (format == "csv") {
        for (const WishCheck& c : result.checks) err << "build: " << EscapeControls(CheckText(c)) << '\n';
    }
    // Flushed before the test, since a full disk or a closed pipe may show only when the buffered
    // text is really written.
    out.flush();
    if (!out) {
        err << "slatewick-cli: " << a.output
            << " was written; the figures could not be shown: standard output cannot be written\n";
        // The season file stays in place; the failing status tells scripts only that the figures
        // were lost, and the message says so.
        return kExitTrouble;
    }
    return kExitClean;
}

// What a league file gives: its settings as the options would give them, its wishes, and the
// files it names as paths beside it. *input is the series file when none was given.
bool TakeLeague(CommandRun& run, const std::string& path, BuildArguments* a, std::string* input) {
    std::string error;
    const auto league = ReadLeagueFile(path, &error);
    if (!league) {
        run.Trouble(error);
        return false;
    }
    // A series file named on the command line wins, and the league's is then not even looked up,
    // so a missing one does no harm.
    if (input->empty() && !league->series.empty()) {
        const auto series = LeaguePath(path, league->series, &error);
        if (!series) {
            run.Trouble(error);
            return false;
        }
        *input = *series;
    }
    if (!league->parks.empty()) {
        const auto parks = LeaguePath(path, league->parks, &error);
        if (!parks) {
            run.Trouble(error);
            return false;
        }
        a->parks = *parks;
    }
    if (league->firstDate) a->from = CalendarDateText(*league->firstDate);
    if (league->lastDate) a->to = CalendarDateText(*league->lastDate);
    // Turned back into text one range at a time, to match the form of one --off each.
    for (const DayRange& off : league->daysOff) a->daysOff.push_back(DatesText({off}));
    if (league->seed) a->seed = std::to_string(*league->seed);
    if (league->maxStreak) a->maxStreak = std::to_string(*league->maxStreak);
    if (league->timeLimit) {
        std::ostringstream seconds;
        // Stream output writes 90 seconds as "90", where std::to_string would give "90.000000".
        // The text is later read back by ReadNumber, like the option's.
        seconds << *league->timeLimit;
        a->timeLimit = seconds.str();
    }
    // Zero moves counts as not given. Set as text it would fail the check for at least 1, and it
    // would also take away the 60 second default.
    if (league->moves && *league->moves > 0) a->moves = std::to_string(*league->moves);
    a->wishes = league->wishes;
    return true;
}

// Gathers the arguments in order of precedence: the league file, then the options over it, then
// the series file's bytes. BuildAndWrite does the checking.
int Build(CommandRun& run, const Invocation& inv) {
    BuildArguments arguments;
    // Taken before any file is read, as the time limit counts from here.
    arguments.started = std::chrono::steady_clock::now();
    // A missing option comes back as no value, so the code below can leave a league setting alone
    // and override only what was given.
    auto option = [&inv](const char* name) -> std::optional<std::string> {
        const auto it = inv.options.find(name);
        return it == inv.options.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // For options that may be given several times: all their values in one list, or no value when
    // the option was not used.
    auto every = [&inv](const char* name) -> std::optional<std::vector<std::string>> {
        const auto it = inv.every.find(name);
        return it == inv.every.end() ? std::nullopt : std::optional<std::vector<std::string>>(it->second);
    };
    std::string input = inv.file;
    if (const auto league = option("--league")) {
        if (!TakeLeague(run, *league, &arguments, &input)) return kExitTrouble;
        // Checked after the league file is read, as either source may name the series file.
        if (input.empty()) return run.Usage("the league file names no series file: give SERIES.ser", inv.command);
    }
    arguments.input = run.Shown(input);
    arguments.output = option("--output").value_or("");
    if (const auto from = option("--from")) arguments.from = *from;
    if (const auto to = option("--to")) arguments.to = *to;
    // The given days off replace the league file's list and are not added to it.
    if (const auto off = every("--off")) arguments.daysOff = *off;
    // These five may already hold a league value, so they are assigned only when given. The fields
    // after the loop are not set by TakeLeague and can be assigned outright.
    for (const auto& [name, value] : {std::pair{"--seed", &arguments.seed}, std::pair{"--max-streak", &arguments.maxStreak},
                                      std::pair{"--time-limit", &arguments.timeLimit}, std::pair{"--moves", &arguments.moves},
                                      std::pair{"--parks", &arguments.parks}}) {
        if (const auto given = option(name)) *value = *given;
    }
    arguments.format = option("--format");
    arguments.parkClosed = every("--park-closed");
    arguments.teamAway = every("--team-away");
    arguments.fixed = every("--fixed");
    arguments.everyonePlays = every("--everyone-plays");
    arguments.weekendBalance = option("--weekend-balance");
    arguments.doubleheaders = option("--doubleheaders");
    arguments.keep = option("--keep");
    arguments.keepUntil = option("--keep-until");
    // Asked before the input is loaded and well before the output is tried, so a refusal leaves
    // both files as they were.
    if (run.RefusesToOverwrite(input, arguments.output)) return kExitTrouble;
    if (!run.ReadInput(input, &arguments.seriesText)) return kExitTrouble;
    std::string usage;
    const int status = BuildAndWrite(arguments, run.Out(), run.Err(), &usage);
    // A text in usage means BuildAndWrite refused the arguments without printing, so it is shown
    // here with the command's usage; otherwise the messages are already out and the status is
    // passed on.
    return usage.empty() ? status : run.Usage(usage, inv.command);
}

}  // namespace

const Command& BuildCommand() {
    // Made once, on the first call, so the reference returned stays good for the rest of the
    // program. Each option Build looks up is named in this list; a new one has to be added in both
    // places.
    static const Command command{
        "build", kBuildHelp,
        {"--output", "--from", "--to", "--off", "--seed", "--max-streak", "--time-limit", "--moves", "--parks", "--format",
         "--park-closed", "--team-away", "--fixed", "--everyone-plays", "--weekend-balance", "--doubleheaders", "--keep",
         "--keep-until", "--league"},
        &Build, {}, "--league"};
    return command;
}

}  // namespace slatewick::cli
