/*
 * Turns a league's TOML text into a League value and back, and works out the names of files that a
 * league file refers to. On reading, the text is scanned by NonAsciiOutsideQuotes, parsed by
 * toml++ and walked by ReadLeague, whose helpers throw a Refusal at the first fault;
 * ReadLeagueText turns that or a parse error into "line:column: reason", and ReadLeagueFile puts
 * the path in front. On writing, LeagueTextProblem checks the names first, then LeagueText formats
 * the whole value. Key names are spelled out separately in the reading and writing halves, so a
 * new setting has to go into both, into the list given to KnownKeysOnly and into operator==.
 */
#include "builder/league_file.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <sstream>

// toml++'s own checks abort a debug build on some malformed files (a table header such as
// [[~x]]), where a release build goes on to a parse error: a bad league file is refused with its
// line and column in every build.
#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/toml.h>

#include "builder/season_builder.h"
#include "formats/calendar_date.h"
#include "formats/files.h"
#include "formats/shown_value.h"
#include "formats/team_name.h"

namespace slatewick {

namespace {

// Given to Whole as the upper bound, this means no bound: the message then says "from 0 up"
// instead of printing a nineteen-digit figure.
constexpr int64_t kMostWhole = std::numeric_limits<int64_t>::max();
// A league file is a page or two of settings; a longer one is no league file, and a device such
// as /dev/zero would be read without end.
constexpr size_t kMostLeagueBytes = size_t{16} << 20;
// No system opens a longer path; a longer name is refused before it is shown in a message whole.
constexpr size_t kMostPathBytes = 4096;

// A reading stops at the first fault: thrown from where it is found, caught in ReadLeagueText.
struct Refusal {
    // Already complete as "line:column: reason", without the file's path, which ReadLeagueText
    // does not know.
    std::string text;
};

// It never returns, which is why Text and Whole can end on a call to it without a return
// statement, and why callers may use a checked pointer or optional straight afterwards.
[[noreturn]] void Refuse(const toml::source_region& at, const std::string& what) {
    throw Refusal{std::to_string(at.begin.line) + ":" + std::to_string(at.begin.column) + ": " + what};
}

// visit hands the lambda the node as its concrete type, so one insertion prints a number, a date,
// an array or a table as TOML writes it; a string keeps its quotes, so "5" in a message can be
// told from 5.
std::string Shown(const toml::node& node) {
    std::ostringstream out;
    node.visit([&out](const auto& value) { out << value; });
    return out.str();
}

// Refuses a misspelt key that would otherwise pass for an absent one and leave a default in force.
// It looks at one level only, so each reader calls it on its own table, and calls it first: an
// unknown key is reported before a missing or bad one.
void KnownKeysOnly(const toml::table& table, std::initializer_list<std::string_view> known) {
    for (auto&& [key, node] : table) {
        if (std::find(known.begin(), known.end(), key.str()) == known.end()) {
            Refuse(key.source(), "unknown key \"" + std::string(key.str()) + "\"");
        }
    }
}

// The reference points into the parsed document and is good only while that lives. A missing key
// has no position of its own, so the refusal gives the table's.
const toml::node& Needed(const toml::table& table, std::string_view key, const std::string& what) {
    const toml::node* node = table.get(key);
    if (!node) Refuse(table.source(), what + " needs " + std::string(key));
    return *node;
}

// The key serves the message only; the node has already been looked up.
std::string Text(const toml::node& node, std::string_view key) {
    if (const auto* text = node.as_string()) return text->get();
    Refuse(node.source(), std::string(key) + " is a text in double quotes, not " + Shown(node));
}

// Both bounds are included. as_integer gives null for a float or a string, so 5.0 and "5" are
// refused as well as 5 out of range. Callers rely on the bounds for their narrowing casts: a value
// held to 0 to 999 fits an int, and one held to 0 or more fits a uint64_t.
int64_t Whole(const toml::node& node, std::string_view key, int64_t low, int64_t high) {
    if (const auto* number = node.as_integer(); number && number->get() >= low && number->get() <= high) {
        return number->get();
    }
    std::string range = "a whole number from " + std::to_string(low);
    range += high == kMostWhole ? std::string(" up") : " to " + std::to_string(high);
    Refuse(node.source(), std::string(key) + " is " + range + ", not " + Shown(node));
}

// Dates are kept as quoted text, so TOML's own bare date, such as first_date = 2019-03-28, is
// refused by Text before CalendarDay is asked.
int32_t Date(const toml::node& node, std::string_view key) {
    const std::string text = Text(node, key);
    const auto day = CalendarDay(text);
    if (!day) Refuse(node.source(), std::string(key) + ": " + NotADate(text));
    return *day;
}

// Dates as the command line's --off takes them: a date or a range, comma-separated.
std::vector<DayRange> Dates(const toml::node& node, std::string_view key, bool someNeeded, std::string_view what) {
    std::string error;
    const auto ranges = ParseDaysOff(Text(node, key), &error, what);
    if (!ranges) Refuse(node.source(), std::string(key) + ": " + error);
    // A closed park or an away wish without a date would ask for nothing, so those callers pass
    // someNeeded; days_off and everyone_plays may come out empty, which simply means none.
    if (someNeeded && ranges->empty()) Refuse(node.source(), std::string(key) + " names no date");
    return *ranges;
}

// The name is checked but returned exactly as written, with no change of case or spacing.
std::string Team(const toml::node& node, std::string_view key) {
    const std::string name = Text(node, key);
    const std::string problem = TeamNameProblem(key, name);
    if (!problem.empty()) Refuse(node.source(), problem);
    return name;
}

// The tables of [[wishes.KEY]].
std::vector<const toml::table*> WishTables(const toml::node& node, std::string_view key) {
    // The pointers lead into the parsed document, so they must be used before it goes. An empty
    // list is accepted and gives no tables.
    std::vector<const toml::table*> tables;
    const auto* array = node.as_array();
    if (array) {
        for (const toml::node& element : *array) {
            if (!element.as_table()) {
                // Clearing the pointer marks the whole list as bad, so that a list with one
                // element that is no table and a value that is no list at all end in the same
                // refusal below. The loop is left at once and the tables gathered so far are
                // dropped.
                array = nullptr;
                break;
            }
            tables.push_back(element.as_table());
        }
    }
    if (!array) {
        Refuse(node.source(), std::string(key) + " is a list of tables, each headed [[wishes." + std::string(key) + "]]");
    }
    return tables;
}

// Serves both kinds of wish, which share one shape. The team has to be read before the dates,
// because its name goes into the words used when the dates are at fault. Any kind other than
// "park_closed" is worded as an away wish.
TeamDates ReadTeamDates(const toml::table& table, std::string_view kind) {
    KnownKeysOnly(table, {"team", "dates"});
    TeamDates wish;
    wish.team = Team(Needed(table, "team", std::string(kind)), "team");
    const std::string what = kind == "park_closed" ? ParkClosedDates(wish.team) : TeamAwayDates(wish.team);
    wish.dates = Dates(Needed(table, "dates", std::string(kind)), "dates", true, what);
    return wish;
}

FixedSeries ReadFixedSeries(const toml::table& table) {
    KnownKeysOnly(table, {"visitor", "home", "games", "date"});
    const std::string what = "fixed_series";
    FixedSeries fixed;
    fixed.visitor = Team(Needed(table, "visitor", what), "visitor");
    // The node is kept, not just its text, so that a series of a team against itself is reported
    // at the place where home is written.
    const toml::node& home = Needed(table, "home", what);
    fixed.home = Team(home, "home");
    if (SameTeam(fixed.visitor, fixed.home)) Refuse(home.source(), "a fixed series is of two teams, not " + fixed.home + " twice");
    fixed.games = static_cast<int>(Whole(Needed(table, "games", what), "games", 1, 99));
    fixed.date = Date(Needed(table, "date", what), "date");
    return fixed;
}

// Keys are looked up by name, so their order in the file does not matter, while the wishes within
// one list keep the file's order. A key left out leaves the default of LeagueWishes in place. With
// several faults, the one reported is the first in the order of these checks, not the first in the
// file.
LeagueWishes ReadWishes(const toml::node& node) {
    const toml::table* table = node.as_table();
    if (!table) Refuse(node.source(), "wishes is a table, headed [wishes]");
    KnownKeysOnly(*table, {"park_closed", "team_away", "fixed_series", "everyone_plays", "weekend_balance", "doubleheaders"});
    LeagueWishes wishes;
    if (const auto* n = table->get("park_closed")) {
        for (const auto* t : WishTables(*n, "park_closed")) wishes.parkClosed.push_back(ReadTeamDates(*t, "park_closed"));
    }
    if (const auto* n = table->get("team_away")) {
        for (const auto* t : WishTables(*n, "team_away")) wishes.teamAway.push_back(ReadTeamDates(*t, "team_away"));
    }
    if (const auto* n = table->get("fixed_series")) {
        for (const auto* t : WishTables(*n, "fixed_series")) wishes.fixedSeries.push_back(ReadFixedSeries(*t));
    }
    if (const auto* n = table->get("everyone_plays")) wishes.everyonePlays = Dates(*n, "everyone_plays", false, kEveryonePlaysDates);
    if (const auto* n = table->get("weekend_balance")) wishes.weekendBalance = static_cast<int>(Whole(*n, "weekend_balance", 0, 999));
    if (const auto* n = table->get("doubleheaders")) wishes.doubleheaders = static_cast<int>(Whole(*n, "doubleheaders", 0, 999));
    return wishes;
}

// No key is required here: an absent one leaves its field as League sets it up, so an empty file
// reads as a league with nothing chosen. Whether enough is set to build a season is not decided
// here.
League ReadLeague(const toml::table& root) {
    KnownKeysOnly(root, {"series", "first_date", "last_date", "days_off", "seed", "most_days_in_a_row",
                         "time_limit", "moves", "parks", "wishes"});
    League league;
    if (const auto* n = root.get("series")) league.series = Text(*n, "series");
    if (const auto* n = root.get("first_date")) league.firstDate = Date(*n, "first_date");
    if (const auto* n = root.get("last_date")) {
        league.lastDate = Date(*n, "last_date");
        // Needs first_date to have been read already, so these two steps cannot be swapped. The
        // dates are compared only when both are given, and equal dates pass as a season of one
        // day.
        if (league.firstDate && *league.lastDate < *league.firstDate) {
            Refuse(n->source(), "the last date " + CalendarDateText(*league.lastDate) + " comes before the first, " +
                                    CalendarDateText(*league.firstDate));
        }
    }
    if (const auto* n = root.get("days_off")) league.daysOff = Dates(*n, "days_off", false, "the days off");
    if (const auto* n = root.get("seed")) league.seed = static_cast<uint64_t>(Whole(*n, "seed", 0, static_cast<int64_t>(kMostSeed)));
    if (const auto* n = root.get("most_days_in_a_row")) league.maxStreak = static_cast<int>(Whole(*n, "most_days_in_a_row", 1, 999));
    if (const auto* n = root.get("time_limit")) {
        const auto seconds = n->value<double>();  // a whole number of seconds as well
        // Written as "not within the range" rather than "below or above" because TOML allows nan:
        // every comparison with nan is false, so it fails the range test and is refused, where
        // "below 0.1 or above 86400" would let it through.
        if (!seconds || !(*seconds >= 0.1 && *seconds <= 86400)) {
            Refuse(n->source(), "time_limit is a number of seconds from 0.1 to 86400, not " + Shown(*n));
        }
        league.timeLimit = *seconds;
    }
    if (const auto* n = root.get("moves")) league.moves = static_cast<uint64_t>(Whole(*n, "moves", 0, static_cast<int64_t>(kMostMoves)));
    if (const auto* n = root.get("parks")) league.parks = Text(*n, "parks");
    if (const auto* n = root.get("wishes")) league.wishes = ReadWishes(*n);
    return league;
}

// Compares the ranges as they are listed, not the days they cover: one range of three days differs
// from the same three days listed singly, and order counts.
bool SameDates(const std::vector<DayRange>& a, const std::vector<DayRange>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const DayRange& x, const DayRange& y) { return x.first == y.first && x.last == y.last; });
}

bool SameTeamDates(const std::vector<TeamDates>& a, const std::vector<TeamDates>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TeamDates& x, const TeamDates& y) {
        return x.team == y.team && SameDates(x.dates, y.dates);
    });
}

// An array holding nothing but tables is written by toml++ under repeated [[...]] headings, the
// form WishTables asks for.
toml::array TeamDatesTables(const std::vector<TeamDates>& list) {
    toml::array tables;
    for (const TeamDates& w : list) tables.push_back(toml::table{{"team", w.team}, {"dates", DatesText(w.dates)}});
    return tables;
}

}  // namespace

// Writes the form that Dates reads back: a range of one day as a single date, others as
// first-last, for example "05/06/19-05/09/19, 05/20/19". An empty list gives an empty text, and
// LeagueText then leaves the key out.
std::string DatesText(const std::vector<DayRange>& ranges) {
    std::string text;
    for (const DayRange& r : ranges) {
        if (!text.empty()) text += ", ";
        text += CalendarDateText(r.first);
        if (r.last != r.first) text += "-" + CalendarDateText(r.last);
    }
    return text;
}

std::string ParkClosedDates(std::string_view team) { return "the dates " + std::string(team) + "'s park is closed"; }
std::string TeamAwayDates(std::string_view team) { return "the dates " + std::string(team) + " is away"; }

// A relative name is taken from the league file's folder, not from the working directory:
// "series.csv" named in "leagues/east.toml" becomes "leagues/series.csv". An absolute name comes
// back unchanged. Nothing is looked up on disk, so the result may name a file that does not exist.
std::optional<std::string> LeaguePath(const std::string& leagueFile, const std::string& named, std::string* error) {
    // System calls take a path as ending at its first zero byte, so a name holding one would open
    // a different file from the one shown.
    if (named.empty() || named.find('\0') != std::string::npos) {
        *error = leagueFile + ": a file's name cannot be empty or hold a zero byte";
        return std::nullopt;
    }
    if (named.size() > kMostPathBytes) {
        *error = leagueFile + ": a file's name of " + std::to_string(named.size()) + " bytes is longer than a path can be (" +
                 std::to_string(kMostPathBytes) + "): " + ShownValue(named);
        return std::nullopt;
    }
    namespace fs = std::filesystem;
    const fs::path path(named);
    if (path.is_absolute()) return named;
    fs::path folder = fs::path(leagueFile).parent_path();
    // A league file given by its bare name has an empty parent path; its folder is then the
    // working directory.
    if (folder.empty()) folder = ".";
    return (folder / path).string();
}

// The way back from LeaguePath, for a path about to be stored in a league file. With the league in
// /data/east, "/data/east/in/series.csv" becomes "in/series.csv", while "/data/west/series.csv"
// stays absolute because it lies outside the folder. A relative path given here is taken from the
// working directory.
std::string PathInLeague(const std::string& leagueFile, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::absolute(fs::path(leagueFile), ec).parent_path();
    const fs::path target = fs::absolute(fs::path(path), ec);
    if (ec) return path;
    // Works on the text of the paths alone: "." and ".." are folded away, but symbolic links are
    // not followed and neither file has to exist.
    const fs::path relative = target.lexically_normal().lexically_relative(folder.lexically_normal());
    // The result is empty when no relative path exists, as between two Windows drives; testing
    // that first also keeps begin() from being read on an empty path.
    if (relative.empty() || *relative.begin() == "..") return target.lexically_normal().string();
    return relative.string();
}

// Equality of settings as written, not of their effect: lists must match in order, names letter
// for letter, and an unset optional differs from one set to any value. A field added to League or
// LeagueWishes goes unnoticed here until it is compared too.
bool operator==(const League& a, const League& b) {
    const LeagueWishes& x = a.wishes;
    const LeagueWishes& y = b.wishes;
    const bool sameFixed = std::equal(x.fixedSeries.begin(), x.fixedSeries.end(), y.fixedSeries.begin(), y.fixedSeries.end(),
                                      [](const FixedSeries& p, const FixedSeries& q) {
                                          return p.visitor == q.visitor && p.home == q.home && p.games == q.games &&
                                                 p.date == q.date;
                                      });
    return a.series == b.series && a.firstDate == b.firstDate && a.lastDate == b.lastDate &&
           SameDates(a.daysOff, b.daysOff) && a.seed == b.seed && a.maxStreak == b.maxStreak &&
           a.timeLimit == b.timeLimit && a.moves == b.moves && a.parks == b.parks &&
           SameTeamDates(x.parkClosed, y.parkClosed) && SameTeamDates(x.teamAway, y.teamAway) && sameFixed &&
           SameDates(x.everyonePlays, y.everyonePlays) && x.weekendBalance == y.weekendBalance &&
           x.doubleheaders == y.doubleheaders;
}

// TOML allows characters beyond ASCII only in strings and comments, and toml++ 3.3 meets some of
// them elsewhere (U+00A1 to U+0499, for one) in a branch it holds unreachable: it is undefined what
// happens next. Such a character is refused here, with its line and column, before toml++ reads.
// toml++ meets them so in a quoted key too (it keeps the key's text for its messages), so a string
// that may be a key (one not written straight after "=") holds only ASCII: every key of a league
// file is ASCII, and every string a league file holds for the builder comes after "=".
namespace {

// Walks the bytes once, tracking which kind of string or comment it is in, and returns
// "line:column: reason" for the first fault or nothing. It judges no other syntax: a string left
// open, for one, passes here and is left to toml++.
std::optional<std::string> NonAsciiOutsideQuotes(std::string_view text) {
    enum class In { Plain, Comment, Basic, Literal, LongBasic, LongLiteral };
    In in = In::Plain;
    int line = 1;
    int column = 0;  // in characters, as toml++ counts them
    int lastMark = -1;  // none yet on this line; else the last character before this one on its line outside strings, not a blank
    bool mayBeKey = false;  // the string read was not opened straight after "="
    const auto startsWith = [&](size_t i, std::string_view s) { return text.substr(i, s.size()) == s; };
    // A long string ends at the last quote of a run of three to five.
    const auto closeLong = [&](size_t& i, char quote) {
        // Called with i on the first of at least three quotes, so run - 1 cannot wrap. In a run of
        // four, the first quote belongs to the string and the last three close it: i moves on by
        // three, and the loop's own step passes the fourth.
        size_t run = 0;
        while (run < 5 && i + run < text.size() && text[i + run] == quote) ++run;
        i += run - 1;
        column += static_cast<int>(run) - 1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte
        // character moves the column by one.
        if ((c & 0xC0) != 0x80) ++column;
        if (c == '\n') {
            ++line;
            column = 0;
            // With no mark on the new line yet, a quote may open there, as a quoted key or as an
            // element of an array spread over lines.
            lastMark = -1;
            // A comment ends with its line, and so does a one-line string, even an unclosed one;
            // only the long strings run on.
            if (in != In::LongBasic && in != In::LongLiteral) in = In::Plain;
            continue;
        }
        if (mayBeKey && c >= 0x80 && in != In::Plain && in != In::Comment)
            return std::to_string(line) + ":" + std::to_string(column) +
                   ": a character beyond ASCII stands in a string that is not a value after =";
        switch (in) {
        case In::Plain:
            if (c >= 0x80) return std::to_string(line) + ":" + std::to_string(column) +
                                  ": a character beyond ASCII stands outside quotes and comments";
            // A quote opens a string only where TOML lets one begin; elsewhere the text is no
            // TOML, and what toml++ makes of the rest of the line is not for this scan to guess.
            if ((c == '"' || c == '\'') && lastMark != -1 && std::string_view("=[,{.").find(static_cast<char>(lastMark)) == std::string_view::npos)
                return std::to_string(line) + ":" + std::to_string(column) + ": a quote where no string can begin";
            // Must come before lastMark takes the quote itself. In series = "x" the last mark is
            // "=", so the string is a value and may hold any character; at the start of a line, or
            // after "[", "," or "{", it is treated as a possible key and held to ASCII.
            if (c == '"' || c == '\'') mayBeKey = lastMark != '=';
            if (c != ' ' && c != '\t' && c != '\r') lastMark = c;
            if (c == '#') {
                in = In::Comment;
            } else if (startsWith(i, "\"\"\"")) {
                in = In::LongBasic;
                // Steps over the other two opening quotes, which would otherwise count towards the
                // closing ones. The test for three quotes has to precede the test for one, or a
                // long string would be taken for an empty short one.
                i += 2;
                column += 2;
            } else if (startsWith(i, "'''")) {
                in = In::LongLiteral;
                i += 2;
                column += 2;
            } else if (c == '"') {
                in = In::Basic;
            } else if (c == '\'') {
                in = In::Literal;
            }
            break;
        case In::Comment:
            break;
        case In::Basic:
        case In::LongBasic:
            // Without this step, the quote in \" would end the string early and the rest would be
            // scanned as plain text. A backslash before a line break is left alone, so that the
            // loop meets the break and counts the line.
            if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
                ++i;  // an escaped character, never the string's end
                if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
            } else if (in == In::Basic && c == '"') {
                in = In::Plain;
                // The closing quote becomes the last mark, so a second string straight after the
                // first, as in "a" "b", is refused as a quote where none can begin.
                lastMark = '"';
            } else if (in == In::LongBasic && startsWith(i, "\"\"\"")) {
                closeLong(i, '"');
                in = In::Plain;
                lastMark = '"';
            }
            break;
        // Single-quoted strings have no escapes in TOML: a backslash is an ordinary character and
        // the next quote closes.
        case In::Literal:
            if (c == '\'') {
                in = In::Plain;
                lastMark = '\'';
            }
            break;
        case In::LongLiteral:
            if (startsWith(i, "'''")) {
                closeLong(i, '\'');
                in = In::Plain;
                lastMark = '\'';
            }
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

// The error is set only on failure and carries no path. The scan has to come before the parse,
// since it keeps from toml++ the characters described above.
std::optional<League> ReadLeagueText(std::string_view text, std::string* error) {
    if (auto fault = NonAsciiOutsideQuotes(text)) {
        *error = *fault;
        return std::nullopt;
    }
    try {
        // The parsed table is a temporary that lives until ReadLeague returns. That is long enough
        // for the node pointers used inside, and the League handed back holds copies of its texts.
        return ReadLeague(toml::parse(text));
    } catch (const toml::parse_error& e) {
        const auto& at = e.source().begin;
        *error = std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + std::string(e.description());
    } catch (const Refusal& refusal) {
        *error = refusal.text;
    }
    return std::nullopt;
}

// Settings that are unset or empty are left out, so they read back as unset, but weekend_balance
// and doubleheaders are plain numbers and are written each time, so a [wishes] table is always
// there. toml++ keeps a table's keys sorted, so the order of the inserts does not show in the
// text. Comments in a file that was read are not part of League and do not come back.
std::string LeagueText(const League& league) {
    toml::table root;
    if (!league.series.empty()) root.insert("series", league.series);
    if (league.firstDate) root.insert("first_date", CalendarDateText(*league.firstDate));
    if (league.lastDate) root.insert("last_date", CalendarDateText(*league.lastDate));
    if (!league.daysOff.empty()) root.insert("days_off", DatesText(league.daysOff));
    // TOML integers are signed 64-bit numbers, hence the cast; Whole turns it round on reading,
    // where the lower bound of 0 keeps the sign out.
    if (league.seed) root.insert("seed", static_cast<int64_t>(*league.seed));
    if (league.maxStreak) root.insert("most_days_in_a_row", *league.maxStreak);
    if (league.timeLimit) root.insert("time_limit", *league.timeLimit);
    if (league.moves) root.insert("moves", static_cast<int64_t>(*league.moves));
    if (!league.parks.empty()) root.insert("parks", league.parks);

    const LeagueWishes& w = league.wishes;
    toml::table wishes;
    if (!w.everyonePlays.empty()) wishes.insert("everyone_plays", DatesText(w.everyonePlays));
    wishes.insert("weekend_balance", w.weekendBalance);
    wishes.insert("doubleheaders", w.doubleheaders);
    if (!w.parkClosed.empty()) wishes.insert("park_closed", TeamDatesTables(w.parkClosed));
    if (!w.teamAway.empty()) wishes.insert("team_away", TeamDatesTables(w.teamAway));
    if (!w.fixedSeries.empty()) {
        toml::array tables;
        for (const FixedSeries& f : w.fixedSeries) {
            tables.push_back(toml::table{{"visitor", f.visitor}, {"home", f.home}, {"games", f.games},
                                         {"date", CalendarDateText(f.date)}});
        }
        wishes.insert("fixed_series", std::move(tables));
    }
    root.insert("wishes", std::move(wishes));

    std::ostringstream out;
    // With no flags set, toml++ does not use its optional string forms, such as single-quoted or
    // multi-line ones.
    out << toml::toml_formatter(root, toml::format_flags::none) << '\n';
    return out.str();
}

std::optional<League> ReadLeagueFile(const std::string& path, std::string* error) {
    std::string text;
    if (!ReadWholeFile(path, &text, error, ReadLimits{kMostLeagueBytes, true})) return std::nullopt;
    auto league = ReadLeagueText(text, error);
    // Joined without a space, so that a fault reads "east.toml:3:14: reason". A failure of
    // ReadWholeFile has returned above with its message as it stands.
    if (!league) *error = path + ":" + *error;
    return league;
}

namespace {

// Decodes each character in full, because well-formed lead and continuation bytes alone do not
// make valid UTF-8. For C3 A9 the lead gives 3, and 3 << 6 | 0x29 is 0xE9, the character é. An
// empty text passes.
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        uint32_t code = c;
        if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07u;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // The mask keeps the payload bits of the lead byte: three of them in a four-byte
            // character, four in a three-byte one and five in a two-byte one.
            code = c & 0x0Fu;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1Fu;
        } else if (c >= 0x80) {
            // What is left is a continuation byte with no lead, or C0, C1 and F5 to FF, which
            // start no character. Since C0 and C1 are out, a two-byte form can never be too long,
            // and the check below covers only three and four bytes.
            return false;
        }
        // A character cut off by the end of the text is refused before the loop would read past
        // it.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3Fu);
        }
        // No longer form of a shorter character, no surrogate, nothing past U+10FFFF.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

// Returns the first problem found, or an empty text when the league can be written. Only file and
// team names are looked at, since all else in a League is numbers and dates that LeagueText spells
// out itself; number ranges and the rules for team names are checked on reading, not here.
std::string LeagueTextProblem(const League& league) {
    // TOML holds only UTF-8 text: another byte would be written as some other character, and the
    // file read back would name another file or team.
    const auto notText = [](const std::string& what, const std::string& value) {
        return what + " " + ShownValue(value) + " is not UTF-8 text, which a league file cannot hold";
    };
    if (!IsUtf8(league.series)) return notText("the series file's name", league.series);
    if (!IsUtf8(league.parks)) return notText("the parks file's name", league.parks);
    for (const auto* list : {&league.wishes.parkClosed, &league.wishes.teamAway}) {
        for (const TeamDates& w : *list) {
            if (!IsUtf8(w.team)) return notText("team", w.team);
        }
    }
    for (const FixedSeries& f : league.wishes.fixedSeries) {
        if (!IsUtf8(f.visitor)) return notText("team", f.visitor);
        if (!IsUtf8(f.home)) return notText("team", f.home);
    }
    return {};
}

// The check comes before anything touches the path, so a league refused for its text leaves an
// existing file as it was.
bool WriteLeagueFile(const std::string& path, const League& league, std::string* error) {
    if (std::string problem = LeagueTextProblem(league); !problem.empty()) {
        *error = path + ": " + problem + "; nothing was written";
        return false;
    }
    return WriteFileAtomically(path, LeagueText(league), error);
}

}  // namespace slatewick
