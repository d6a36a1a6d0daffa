/*
 * Turns season schedule text into schedule rows in two stages. Reading checks the CSV line by line
 * and fills plain game records, taking columns by fixed position or from a header row. Importing
 * filters those records, settles the date and team names of the games it keeps, sorts them and
 * builds the rows. Both stages stop at the first fault they meet, except that codes absent from
 * the teams map are gathered into one message. Sorting has to come before the rows are built,
 * because doubleheader pairing, the year range and the summary's date count all rely on date
 * order.
 */
#include "formats/retrosheet.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "formats/calendar_date.h"
#include "formats/csv.h"
#include "formats/roster.h"
#include "formats/shown_value.h"
#include "formats/team_name.h"
#include "formats/text.h"

namespace slatewick {

const char* const kRetrosheetNotice =
    "The information used here was obtained free of charge from and is copyrighted by Retrosheet. "
    "Interested parties may contact Retrosheet at \"www.retrosheet.org\".";

namespace {

std::string Quoted(std::string_view s) { return "\"" + ShownValue(s) + "\""; }

std::string LineError(size_t line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// The next line's fields and its number: false at the end of the text, and false with *error
// set where the text is no longer well-formed CSV.
bool NextLine(CsvReader& reader, std::vector<std::string_view>* fields, size_t* line, std::string* error) {
    const CsvReader::Status status = reader.Next(fields);
    *line = reader.line();
    // A plain end of text leaves *error untouched, so a caller must clear it before its loop and
    // test it afterwards to tell the end from a failure.
    if (status == CsvReader::Status::Error) *error = LineError(*line, reader.error());
    return status == CsvReader::Status::Record;
}

std::string FieldCount(size_t n) { return std::to_string(n) + (n == 1 ? " field" : " fields"); }

bool IsDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A day of the calendar written yyyymmdd, as that number.
std::optional<int> DateNumber(std::string_view s) {
    // Eight digits make at most 99999999, which fits an int, so the conversion below cannot throw.
    // The calendar test then refuses a number such as 19610231.
    if (s.size() != 8 || !IsDigits(s)) return std::nullopt;
    const int value = std::stoi(std::string(s));
    if (!DayOfCivilDate({value / 10000, value / 100 % 100, value % 100})) return std::nullopt;
    return value;
}

// mm/dd/yy: the year keeps its last two digits, whatever century it is in.
std::string DateText(int yyyymmdd) {
    // The date must already be a real day, as DateNumber ensures, because the result is
    // dereferenced without a test. 19610826 splits into 1961, 8 and 26.
    return CalendarDateText(*DayOfCivilDate({yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100}));
}

// The columns a line is read from; -1 where the file has none.
struct Columns {
    // The defaults are the positions of a file without a header row; HeaderColumns overwrites
    // every one of them when there is one.
    int date = 0, number = 1, visitor = 3, visitorLeague = 4, visitorGame = 5, home = 6, homeLeague = 7,
        homeGame = 8, postponed = 10, makeup = 11;
    size_t fields = 12;  // how many a line must have at least
};

// Keeps only ASCII letters and digits, with letters in lower case, so "Game Date", "game_date" and
// "GAMEDATE" all become "gamedate". The names it is compared with must therefore be written in
// that form.
std::string HeaderKey(std::string_view name) {
    std::string key;
    for (const char c : name) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) key += c;
        else if (c >= 'A' && c <= 'Z') key += static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// Finds the columns by the names of a header row. The names differ between the files' editions,
// so each column is known by any of the names it goes by.
bool HeaderColumns(const std::vector<std::string_view>& header, size_t line, Columns* columns, std::string* error) {
    struct Wanted {
        int* column;
        std::initializer_list<const char*> names;
        const char* what;  // for a required column, how a message names it
    };
    const Wanted wanted[] = {
        {&columns->date, {"date", "gamedate"}, "the date"},
        {&columns->number, {"number", "gamenumber", "game", "gamenum", "num", "dblhdr", "doubleheader"}, nullptr},
        {&columns->visitor, {"visteam", "visitor", "visitingteam", "visiting", "vis", "awayteam", "away"},
         "the visiting team"},
        {&columns->visitorLeague, {"vislg", "visleague", "visitorleague", "visitinglg", "visitingleague"}, nullptr},
        {&columns->visitorGame, {"visgame", "visgamenumber", "visitorgame", "visitinggame"}, nullptr},
        {&columns->home, {"hometeam", "home"}, "the home team"},
        {&columns->homeLeague, {"homelg", "homeleague"}, nullptr},
        {&columns->homeGame, {"homegame", "homegamenumber"}, nullptr},
        {&columns->postponed, {"postponed", "postponement", "ppd", "postponedreason"}, nullptr},
        {&columns->makeup, {"makeup", "makeupdate", "makeupdates", "makeups"}, nullptr},
    };
    int highest = 0;
    for (const Wanted& w : wanted) {
        *w.column = -1;
        // The leftmost header cell that matches any of the names wins; the order of the names in
        // the list plays no part.
        for (size_t i = 0; i < header.size() && *w.column < 0; ++i) {
            const std::string key = HeaderKey(header[i]);
            for (const char* name : w.names) {
                if (key == name) *w.column = static_cast<int>(i);
            }
        }
        // A column without a message text is optional: it stays at -1, and FieldAt then gives an
        // empty field for every line.
        if (*w.column < 0 && w.what) {
            *error = LineError(line, "the header row names no column for " + std::string(w.what));
            return false;
        }
        highest = std::max(highest, *w.column);
    }
    // A line needs to reach only the rightmost column in use. With the header "date,visitor,home"
    // the highest index is 2, so three fields are enough.
    columns->fields = static_cast<size_t>(highest) + 1;
    return true;
}

// No upper bound is tested here: the caller must first have checked that the line has at least
// columns.fields fields.
std::string_view FieldAt(const std::vector<std::string_view>& fields, int column) {
    return column < 0 ? std::string_view() : fields[static_cast<size_t>(column)];
}

bool ReadCount(std::string_view text, const char* what, size_t line, int* value, std::string* error) {
    if (text.empty()) {
        *value = 0;
        return true;
    }
    // The limit of four digits keeps the value at 9999 or less, so std::stoi cannot overflow. An
    // empty field was taken as 0 above, which also covers a file without the column.
    if (!IsDigits(text) || text.size() > 4) {
        *error = LineError(line, std::string(what) + " " + Quoted(text) + " is not a number");
        return false;
    }
    *value = std::stoi(std::string(text));
    return true;
}

}  // namespace

bool ReadRetrosheetSchedule(std::string_view text, std::vector<RetrosheetGame>* games, std::string* error) {
    games->clear();
    CsvReader reader(text);
    std::vector<std::string_view> fields;
    Columns columns;
    bool first = true;
    // Cleared up front because an error text after the loop is the only sign that the reader
    // stopped on malformed CSV rather than at the end.
    error->clear();
    size_t line = 0;
    while (NextLine(reader, &fields, &line, error)) {
        // Old files end with a DOS end-of-file mark on a line of its own.
        if (fields.size() == 1 && (fields[0] == "\x1a" || fields[0].empty())) continue;
        if (first) {
            first = false;
            // The first line that is not passed over counts as a header unless its first field is
            // all digits, as a date would be. Only that line gets this test; a later line with a
            // bad date is refused.
            if (!IsDigits(TrimTrailingBlanks(fields[0]))) {
                if (!HeaderColumns(fields, line, &columns, error)) return false;
                continue;
            }
        }
        // Must come before any FieldAt call, which indexes without a check. Extra fields at the
        // end of a line are accepted.
        if (fields.size() < columns.fields) {
            *error = LineError(line, FieldCount(fields.size()) + "; a schedule line has " + std::to_string(columns.fields));
            return false;
        }
        RetrosheetGame game;
        game.line = line;
        const std::string_view date = FieldAt(fields, columns.date);
        const auto day = DateNumber(date);
        if (!day) {
            *error = LineError(line, "the date " + Quoted(date) + " is not a day written yyyymmdd");
            return false;
        }
        game.date = *day;
        const std::string_view number = FieldAt(fields, columns.number);
        if (!number.empty() && (number.size() != 1 || number[0] < '0' || number[0] > '3')) {
            *error = LineError(line, "the game number " + Quoted(number) +
                                         " is not 0 (a single game) or 1 or 2 (a doubleheader's)");
            return false;
        }
        game.number = number.empty() ? 0 : number[0] - '0';
        for (const auto& [column, team, what] : {std::tuple{columns.visitor, &game.visitor, "visiting"},
                                                 std::tuple{columns.home, &game.home, "home"}}) {
            *team = std::string(TrimTrailingBlanks(FieldAt(fields, column)));
            // Tested after trimming, so a field of blanks alone counts as empty. The trimmed code
            // is also what the comparison below and the import's name lookup work with.
            if (team->empty()) {
                *error = LineError(line, std::string("the ") + what + " team is empty");
                return false;
            }
        }
        if (game.visitor == game.home) {
            *error = LineError(line, "the team " + Quoted(game.visitor) + " plays itself");
            return false;
        }
        game.visitorLeague = std::string(FieldAt(fields, columns.visitorLeague));
        game.homeLeague = std::string(FieldAt(fields, columns.homeLeague));
        if (!ReadCount(FieldAt(fields, columns.visitorGame), "the visiting team's game number", line,
                       &game.visitorGame, error) ||
            !ReadCount(FieldAt(fields, columns.homeGame), "the home team's game number", line, &game.homeGame,
                       error)) {
            return false;
        }
        game.postponed = std::string(FieldAt(fields, columns.postponed));
        game.makeup = std::string(FieldAt(fields, columns.makeup));
        games->push_back(std::move(game));
    }
    // The loop ends the same way on malformed CSV and at the end of the text. Games read before
    // the fault stay in *games, so its contents mean something only when true is returned.
    if (!error->empty()) return false;
    if (games->empty()) {
        *error = "the file holds no games";
        return false;
    }
    return true;
}

bool ReadTeamsMap(std::string_view text, TeamsMap* map, std::string* error) {
    map->clear();
    CsvReader reader(text);
    std::vector<std::string_view> fields;
    // Remembers the line each code was first seen on, so that the message about a repeated code
    // can point back to it.
    std::unordered_map<std::string, size_t> lineOf;
    bool first = true;
    error->clear();
    size_t line = 0;
    while (NextLine(reader, &fields, &line, error)) {
        if (first) {
            first = false;
            // Only the very first record may be the heading, so a later "code,team" line is taken
            // as an ordinary entry.
            if (fields.size() == 2 && EqualsIgnoreCase(fields[0], "code") && EqualsIgnoreCase(fields[1], "team")) {
                continue;
            }
        }
        if (fields.size() != 2) {
            *error = LineError(line, FieldCount(fields.size()) + "; a line is a team code and a team's name: code,team");
            return false;
        }
        const std::string code(TrimTrailingBlanks(fields[0]));
        if (code.empty()) {
            *error = LineError(line, "the team code is empty");
            return false;
        }
        if (const std::string problem = TeamNameProblem("the team", fields[1]); !problem.empty()) {
            *error = LineError(line, problem);
            return false;
        }
        // Codes are compared exactly, after trimming and with letter case counting. A repeat is
        // refused even when it gives the same team name.
        const auto [at, added] = lineOf.emplace(code, line);
        if (!added) {
            *error = LineError(line, "the code " + Quoted(code) + " already stands on line " + std::to_string(at->second));
            return false;
        }
        (*map)[code] = std::string(TrimTrailingBlanks(fields[1]));
    }
    if (!error->empty()) return false;
    if (map->empty()) {
        *error = "the teams map names no team";
        return false;
    }
    return true;
}

bool ImportRetrosheet(const std::vector<RetrosheetGame>& games, const RetrosheetOptions& options,
                      RetrosheetImport* result, std::string* error) {
    *result = RetrosheetImport();

    // Each team code once, with the name it stands as.
    std::unordered_map<std::string, std::string> nameOf;
    std::vector<std::string> missing;
    std::unordered_map<std::string, std::string> codeOf;  // name -> the first code that took it
    // Settles the name of a code the first time a kept game uses it; later calls return at once.
    // False means *error is set and the import must stop.
    const auto nameFor = [&](const std::string& code, size_t line) -> bool {
        if (nameOf.count(code)) return true;
        std::string name = code;
        if (options.teams) {
            const auto found = options.teams->find(code);
            if (found == options.teams->end()) {
                missing.push_back(code);
                // The code stands in as its own name only so that it is listed once. It cannot
                // reach a row, because a non-empty missing list ends the import before any row is
                // built.
                nameOf[code] = code;
                return true;
            }
            name = found->second;
        } else if (const std::string problem = TeamNameProblem("the team code", code); !problem.empty()) {
            *error = LineError(line, problem + "; give the team a name through a teams map");
            return false;
        }
        // Two codes under one name would merge two teams in the schedule. If the map gives both
        // "AAA" and "BBB" the name "Lions", the second one met is refused with both codes in the
        // message.
        const auto [other, fresh] = codeOf.emplace(name, code);
        if (!fresh) {
            *error = "The teams " + Quoted(other->second) + " and " + Quoted(code) + " both stand as " +
                     Quoted(name) + "; every team of a season needs a name of its own.";
            return false;
        }
        nameOf[code] = name;
        return true;
    };

    struct Placed {
        int date;
        bool moved;
        size_t index;
    };
    std::vector<Placed> placed;
    placed.reserve(games.size());
    for (size_t i = 0; i < games.size(); ++i) {
        const RetrosheetGame& g = games[i];
        // Both teams must belong to the league asked for. Because this comes first, a game left
        // out needs no entry in the teams map and its make-up dates are not examined.
        if (!options.league.empty() &&
            !(EqualsIgnoreCase(g.visitorLeague, options.league) && EqualsIgnoreCase(g.homeLeague, options.league))) {
            ++result->otherLeague;
            continue;
        }
        int date = g.date;
        // Without asPlayed a postponed game stays on its planned date, and its make-up field is
        // not read.
        if (options.asPlayed && !g.postponed.empty()) {
            // The last of the make-up dates is the day the game was played to its end.
            std::optional<int> madeUp;
            size_t at = 0;
            while (at < g.makeup.size()) {
                // When no semicolon is left, find gives npos and the minimum turns it into the end
                // of the text. For "19610826; 19610827" the items end at 8 and 18; the second,
                // freed of its leading blank, overwrites the first, so the game goes to 19610827.
                const size_t end = std::min(g.makeup.find(';', at), g.makeup.size());
                std::string_view item = std::string_view(g.makeup).substr(at, end - at);
                at = end + 1;
                while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
                item = TrimTrailingBlanks(item);
                // Empty items are skipped, so a trailing semicolon does no harm, and a field with
                // nothing but blanks leaves madeUp unset.
                if (item.empty()) continue;
                madeUp = DateNumber(item);
                if (!madeUp) {
                    *error = LineError(g.line, "the make-up date " + Quoted(item) + " is not a day written yyyymmdd");
                    return false;
                }
            }
            if (!madeUp) {
                ++result->dropped;
                continue;
            }
            // A game made up on its planned date is not counted as moved, which matches the flag
            // stored with it below.
            if (*madeUp != date) ++result->moved;
            date = *madeUp;
        }
        // Names are settled only for games that stay, so a team whose games were all dropped need
        // not be in the map.
        if (!nameFor(g.visitor, g.line) || !nameFor(g.home, g.line)) return false;
        placed.push_back({date, date != g.date, i});
    }
    // Reported after the whole loop so that one message lists all the codes to add, in the order
    // they were met.
    if (!missing.empty()) {
        std::string list;
        for (const std::string& code : missing) list += (list.empty() ? "" : ", ") + ShownValue(code);
        *error = "The teams map gives no team for " + list + ".";
        return false;
    }
    if (placed.empty()) {
        *error = options.league.empty() ? "No game is left to import."
                                        : "No game is played between two teams of the league " + Quoted(options.league) + ".";
        return false;
    }
    // Date order; on a date its own games first, then those made up on it, each in file order.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        // false sorts before true, which puts a date's own games ahead of those moved to it. The
        // sort must be stable, since file order is not part of the comparison.
        return a.date != b.date ? a.date < b.date : a.moved < b.moved;
    });

    result->rows.reserve(placed.size());
    size_t dateStart = 0;
    for (size_t p = 0; p < placed.size(); ++p) {
        const RetrosheetGame& g = games[placed[p].index];
        // dateStart is an index into the rows, not into placed: the two drift apart as soon as a
        // doubleheader has been joined, because its second game adds no row.
        if (p > 0 && placed[p].date != placed[p - 1].date) dateStart = result->rows.size();
        ScheduleGame row;
        row.date = DateText(placed[p].date);
        row.visitor = nameOf[g.visitor];
        row.home = nameOf[g.home];
        // Counted before the pairing below, so a joined doubleheader still counts as two games.
        ++result->games;
        if (options.doubles == DoubleGames::Mark) {
            // The second game of a pairing on the date joins the first as a double game.
            const auto partner = std::find_if(result->rows.begin() + static_cast<long>(dateStart), result->rows.end(),
                                              [&](const ScheduleGame& r) {
                                                  // Visitor and home must both match, so a game with
                                                  // the sides swapped keeps its own row. The empty
                                                  // mark stops a row from absorbing a third game:
                                                  // three games of one pairing on a date give a marked
                                                  // row and a plain one.
                                                  return r.visitor == row.visitor && r.home == row.home && r.hm.empty();
                                              });
            if (partner != result->rows.end()) {
                partner->hm = GameMark::Of('2');
                ++result->doubleGames;
                continue;
            }
        }
        result->rows.push_back(row);
    }

    // The sort makes the first and last entries the earliest and latest dates, and placed cannot
    // be empty here. 19610411 / 10000 gives 1961.
    result->firstYear = placed.front().date / 10000;
    result->lastYear = placed.back().date / 10000;
    // Years outside the window do not fail the import; the rows are kept and the caller gets a
    // note to show.
    if (result->firstYear < kCenturyWindowFirstYear || result->lastYear > kCenturyWindowLastYear) {
        const std::string years = result->firstYear == result->lastYear
                                      ? std::to_string(result->firstYear)
                                      : std::to_string(result->firstYear) + " to " + std::to_string(result->lastYear);
        result->notes.push_back("The season is played in " + years + ", outside " + std::to_string(kCenturyWindowFirstYear) +
                                " to " + std::to_string(kCenturyWindowLastYear) +
                                ", the years a date's two digits stand for here: its dates keep their last two "
                                "digits and are read as days of that window (weekdays included).");
    }
    return true;
}

bool ImportRetrosheetText(std::string_view text, const RetrosheetOptions& options, RetrosheetImport* result,
                          std::string* error) {
    std::vector<RetrosheetGame> games;
    // If reading fails, the import is not started and *result stays as it was.
    return ReadRetrosheetSchedule(text, &games, error) && ImportRetrosheet(games, options, result, error);
}

std::vector<std::string> TeamsWithoutDataFile(const std::vector<ScheduleGame>& rows,
                                              const std::vector<std::string>& roster) {
    std::vector<std::string> missing;
    std::unordered_set<std::string> seen;
    for (const ScheduleGame& row : rows) {
        for (const FieldText* team : {&row.visitor, &row.home}) {
            const std::string name(TrimTrailingBlanks(team->view()));
            // The insertion comes first, so a name is looked up in the roster only the first time
            // it is met.
            if (seen.insert(name).second && FindRosterTeam(roster, name) < 0) missing.push_back(name);
        }
    }
    return missing;
}

std::string RetrosheetSummary(const RetrosheetImport& result) {
    size_t dateCount = 0;
    for (size_t i = 0; i < result.rows.size(); ++i) {
        // Counts changes between neighbouring rows, which is right only while the rows stand in
        // date order, as the import leaves them.
        if (i == 0 || result.rows[i].date != result.rows[i - 1].date) ++dateCount;
    }
    std::string text = CountText(static_cast<long long>(result.games), "game", "games") + " on " +
                       CountText(static_cast<long long>(dateCount), "date", "dates");
    if (result.doubleGames > 0) {
        text += ", " + CountText(static_cast<long long>(result.doubleGames), "doubleheader as a double game",
                                 "doubleheaders as double games");
    }
    text += ".";
    // One count above zero brings in the whole sentence, so the other may appear in it as 0.
    if (result.moved > 0 || result.dropped > 0) {
        text += " Postponed games: " + std::to_string(result.moved) + " moved to their make-up dates, " +
                std::to_string(result.dropped) + " never made up and left out.";
    }
    if (result.otherLeague > 0) {
        text += " " + CountText(static_cast<long long>(result.otherLeague), "game", "games") +
                " against the other league left out.";
    }
    return text;
}

}  // namespace slatewick
