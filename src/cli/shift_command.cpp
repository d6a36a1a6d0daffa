// slatewick-cli shift: every game of a schedule, or every game from a date on, to other dates.
#include "cli/command.h"

#include <cstdlib>
#include <ostream>

#include "editing/row_splice.h"
#include "editing/season_moves.h"
#include "formats/calendar_date.h"
#include "formats/schedule_file.h"
#include "formats/shown_value.h"

namespace slatewick::cli {

namespace {

constexpr const char* kShiftHelp =
    "Usage: slatewick-cli shift SCHEDULE.sch (--by DAYS | --to DATE) [--from DATE] [--keep-weekdays] -o OUT.sch\n"
    "\n"
    "Moves every game of the schedule, or every game from a first date on, to other dates and\n"
    "writes the result as a new schedule: some days later or earlier (--by), or so that the first\n"
    "game moved falls on a given date (--to). With --keep-weekdays the shift is rounded to the\n"
    "nearest whole weeks (three days or fewer down, four or more up), so that a weekend game stays\n"
    "on a weekend. Games on a date that is not a real mm/dd/yy day stay where they are. Moved games\n"
    "join the record of their new date; no team may then play twice on a date or a date hold more\n"
    "than 15 games. Dates are read as calendar days, yy 69 to 99 as 1969 to 1999 and 00 to 68 as\n"
    "2000 to 2068; a shift that would take a game outside those years is refused. The schedule is\n"
    "read and written as the schedule editor reads and writes it. When a shift is refused the\n"
    "reason is given and nothing is written.\n"
    "\n"
    "Options:\n"
    "  --by DAYS           move the games this many days, later or (negative) earlier\n"
    "  --to DATE           move the games so that the first of them falls on this date\n"
    "  --from DATE         move only the games on this date and later (default: every game)\n"
    "  --keep-weekdays     round the shift to whole weeks\n"
    "  -o, --output OUT.sch  the schedule to write, \"-\" for standard output (required)\n"
    "\n"
    "Exit status: 0 written, 1 the shift is refused (nothing written), 2 usage or file errors.\n";

// A whole number of days with an optional sign; far beyond any date a schedule can hold it is
// still read, so that the refusal names the date rather than the number.
bool ReadDays(const std::string& text, int* days) {
    // Index of the first digit: 1 after a sign, otherwise 0. An empty text or a lone sign leaves
    // nothing behind it and is refused. At most six digits are let through, so atoi cannot
    // overflow an int, and the last line then applies the real limit.
    size_t digits = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (digits == text.size() || text.size() - digits > 6) return false;
    if (text.find_first_not_of("0123456789", digits) != std::string::npos) return false;
    *days = std::atoi(text.c_str());
    return std::abs(*days) <= kLongestShift;
}

// Whole weeks are added in brackets: 7 gives "7 days (1 week) later", -14 gives "14 days (2 weeks)
// earlier" and 1 just "1 day later". Zero counts as a multiple of seven and reads "0 days (0
// weeks) later".
std::string DaysText(int days) {
    const int n = std::abs(days);
    std::string text = std::to_string(n) + (n == 1 ? " day" : " days");
    if (n % 7 == 0) text += " (" + std::to_string(n / 7) + (n == 7 ? " week)" : " weeks)");
    return text + (days < 0 ? " earlier" : " later");
}

// Checks the whole request before the schedule is read, works out the change as a list of splices,
// and applies and writes them only if the change is not refused. The rows are changed in memory,
// so a refusal leaves nothing half done in the output.
int Shift(CommandRun& run, const Invocation& inv) {
    // Null means the option was not given. Otherwise the pointer leads into inv.options and is
    // good for as long as inv is.
    auto option = [&inv](const char* name) -> const std::string* {
        const auto it = inv.options.find(name);
        return it == inv.options.end() ? nullptr : &it->second;
    };
    const std::string* output = option("--output");
    if (output == nullptr) return run.Usage("shift needs -o OUT.sch", inv.command);
    const std::string* by = option("--by");
    const std::string* to = option("--to");
    // Both null or both set makes the two sides equal, so one test refuses a missing choice as
    // well as a double one.
    if ((by == nullptr) == (to == nullptr)) return run.Usage("shift needs either --by DAYS or --to DATE", inv.command);

    ShiftRequest request;
    request.keepWeekdays = option("--keep-weekdays") != nullptr;
    if (by != nullptr && !ReadDays(*by, &request.by)) {
        return run.Usage("--by is a whole number of days from -" + std::to_string(kLongestShift) + " to " +
                             std::to_string(kLongestShift) + ", not '" + ShownValue(*by) + "'",
                         inv.command);
    }
    // Pairs each option with the field it fills, so both dates are read and refused in the same
    // way. An option that was not given leaves its field as it was.
    for (const auto& [name, day] : {std::pair{"--to", &request.to}, std::pair{"--from", &request.from}}) {
        const std::string* text = option(name);
        if (text == nullptr) continue;
        *day = CalendarDay(*text);
        if (!*day) return run.Usage(std::string(name) + ": " + NotADate(ShownValue(*text)), inv.command);
    }
    if (run.RefusesToOverwrite(inv.file, *output)) return kExitTrouble;

    std::string bytes;
    if (!run.ReadInput(inv.file, &bytes)) return kExitTrouble;
    std::vector<ScheduleGame> rows;
    const ScheduleReadResult read = ReadScheduleBytes(bytes, GameRule::Editor, &rows);
    if (!read.error.empty()) return run.Trouble(run.Shown(inv.file) + ": " + read.error);
    // The games are in rows now, and clear alone would keep the memory, so the text is let go
    // before the shift and the output need room of their own. Nothing after this may refer to
    // these bytes.
    bytes.clear();
    bytes.shrink_to_fit();

    const std::string name = run.Shown(inv.file);
    const SeasonIndex index(rows);
    const SeasonChange change = ShiftGames(rows, index, request);
    if (change.Refused()) {
        // Team names come from the file: a control byte in them must not reach the terminal.
        run.Err() << EscapeControls(name + ": " + change.refusal) << " Nothing written.\n";
        return kExitProblems;
    }
    // Applied in the order given, each to the rows as the one before left them. From here on index
    // describes the old rows and must not be used for the new ones.
    for (const RowSplice<ScheduleGame>& splice : change.splices) ApplySplice(&rows, splice);

    if (*output == "-" || IsStream(*output)) {
        if (!run.Emit(*output, BuildScheduleBytes(rows))) return kExitTrouble;
    } else {
        std::string error;
        if (!WriteScheduleFile(*output, rows, &error)) return run.Trouble(error);
    }
    // A fresh index over the changed rows, needed for the first and last day reported below.
    const SeasonIndex after(rows);
    // With the schedule itself on standard output, the report goes to standard error so that the
    // two do not mix.
    std::ostream& say = *output == "-" ? run.Err() : run.Out();
    // The shift reported is the one made, not the one asked for: --to gives no number of days, and
    // --keep-weekdays can round --by 10 to 7.
    say << name << ": " << change.games << (change.games == 1 ? " game" : " games") << " moved "
        << DaysText(change.days);
    // The first day can be absent, and the sentence then ends after the shift.
    if (after.FirstDay()) say << "; the season now runs " << CalendarDateText(*after.FirstDay()) << " to "
                              << CalendarDateText(*after.LastDay());
    say << ".\n";
    say.flush();
    return kExitClean;
}

}  // namespace

const Command& ShiftCommand() {
    static const Command command{
        "shift", kShiftHelp, {"--output", "--by", "--to", "--from"}, &Shift, {"--keep-weekdays"}};
    return command;
}

}  // namespace slatewick::cli
