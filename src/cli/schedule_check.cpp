/*
 * Walks a schedule's bytes chunk by chunk and gathers findings about what the reader would skip or
 * pad, then checks the games it takes. The first pass fills two parallel lists, the games and
 * their places in the file, and the later passes use one index for both. After it come the tally
 * of teams, the meetings on each date and, when a roster is given, the search for team data files.
 * Findings are added in the order of these passes and sorted into file order at the end, when they
 * are also counted.
 */
#include "cli/schedule_check.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "formats/schedule_file.h"
#include "formats/text.h"

namespace slatewick {

namespace {

// True for an empty field too. Only spaces count as blank, so a tab or a zero byte makes a field
// filled.
bool IsBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string Name(std::string_view field) { return std::string(TrimTrailingBlanks(field)); }

// Where a game stands in the file.
struct GamePlace {
    size_t record = 0;
    size_t field = 0;
};

std::string Place(const GamePlace& p) {
    return "record " + std::to_string(p.record) + ", game " + std::to_string(p.field);
}

}  // namespace

// The length is tested before any character is looked at, and the digits before the arithmetic.
// The table gives February 29 days and the last line takes the extra day back: 02/29/23 passes the
// table but fails since 23 % 4 is 3, while 02/29/24 is accepted.
bool IsCalendarDate(std::string_view date) {
    if (date.size() != 8 || date[2] != '/' || date[5] != '/') return false;
    for (const size_t i : {0, 1, 3, 4, 6, 7}) {
        if (date[i] < '0' || date[i] > '9') return false;
    }
    const int month = (date[0] - '0') * 10 + (date[1] - '0');
    const int day = (date[3] - '0') * 10 + (date[4] - '0');
    const int year = (date[6] - '0') * 10 + (date[7] - '0');
    static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    return !(month == 2 && day == 29 && year % 4 != 0);
}

ScheduleCheck CheckSchedule(std::string_view bytes, const std::vector<std::string>* roster,
                            std::string_view folder) {
    ScheduleCheck result;
    std::vector<ScheduleGame> rows;
    std::vector<GamePlace> places;  // one for each row
    std::unordered_map<std::string, size_t> recordOfDate;

    auto add = [&result](size_t record, std::string_view date, size_t game, std::string text, bool note = false) {
        result.findings.push_back({record, std::string(date), game, note, std::move(text)});
    };

    ScheduleChunkReader reader(bytes);
    ScheduleChunk chunk;
    bool seenRecord = false;
    while (reader.Next(&chunk)) {
        const size_t record = chunk.index;
        if (!chunk.IsRecord()) {
            // Say why the chunk came out short, since that is what the user has to mend.
            const size_t end = chunk.offset + chunk.bytes.size();
            std::string why = end >= bytes.size()           ? "at the end of the file"
                              : bytes[end] == '\n'           ? "cut short by a line feed"
                                                             : "cut short by a zero byte";
            add(record, {}, 0,
                "only " + std::to_string(chunk.bytes.size()) + " bytes from byte " +
                    std::to_string(chunk.offset + 1) + ", " + why + ": the reader skips them");
            continue;
        }
        if (!chunk.IsDateRecord()) {
            // The first record is the header, which the reader skips by design.
            if (seenRecord) add(record, {}, 0, "not a date record (no \"/\" at byte 5): the reader skips it");
            // Short chunks do not set this, so one standing before the header does not use up the
            // header's exemption. A date record does set it, and a record without a date after
            // that is reported.
            seenRecord = true;
            continue;
        }
        seenRecord = true;

        // A short date record is filled up with blanks so that the fixed offsets below stay inside
        // the buffer: the date at offset 2, the games from offset 10. The copy relies on a chunk
        // being no longer than a record.
        char padded[kRecordSize];
        std::memset(padded, ' ', kRecordSize);
        std::memcpy(padded, chunk.bytes.data(), chunk.bytes.size());
        const std::string_view full(padded, kRecordSize);
        const std::string_view date = full.substr(2, 8);
        if (chunk.bytes.size() < kRecordSize) {
            add(record, date, 0,
                "only " + std::to_string(chunk.bytes.size()) + " of 430 bytes: the missing bytes are read as blanks");
        }
        if (!IsCalendarDate(date)) add(record, date, 0, "\"" + std::string(date) + "\" is not a real date in mm/dd/yy");
        // emplace keeps the first record for a date, so a third copy is also reported against the
        // first. Unreal dates are entered as well and count towards the number of dates.
        const auto [seen, fresh] = recordOfDate.emplace(std::string(date), record);
        if (!fresh) add(record, date, 0, "the date already stands in record " + std::to_string(seen->second));

        // This call adds the games and the loop below adds their places, so both must pick the
        // same fields: those with a visiting team. If they differed, places[i] would no longer
        // belong to rows[i] and later messages would point at the wrong game.
        AppendDateRecordGames(chunk.bytes, GameRule::Editor, &rows);
        for (size_t g = 0; g < kGamesPerRecord; ++g) {
            const std::string_view field = full.substr(10 + kGameFieldSize * g, kGameFieldSize);
            if (!IsBlank(field.substr(0, kTeamFieldSize))) {
                places.push_back({record, g + 1});
            } else if (!IsBlank(field.substr(kTeamFieldSize, kTeamFieldSize))) {
                add(record, date, g + 1,
                    "home team " + Name(field.substr(kTeamFieldSize, kTeamFieldSize)) +
                        " without a visiting team: the reader skips this game");
            }
        }
    }
    result.games = rows.size();
    result.dates = recordOfDate.size();
    // Record 0 stands for the whole file and sorts ahead of the numbered records.
    if (rows.empty()) add(0, {}, 0, "no games");

    // Tally each team, remembering where it first plays for the roster check.
    std::unordered_map<std::string, size_t> teamIndex;
    std::vector<size_t> firstGame;
    // Finds or adds the team and returns its entry. The reference lasts only until another team is
    // added, since the vector may move, so callers use it at once. firstGame grows in step with
    // result.teams and shares its indexes.
    auto tally = [&](std::string_view field, size_t row) -> TeamTally& {
        const auto [it, fresh] = teamIndex.emplace(Name(field), result.teams.size());
        if (fresh) {
            result.teams.push_back({it->first});
            firstGame.push_back(row);
        }
        return result.teams[it->second];
    };

    std::unordered_map<std::string_view, std::vector<size_t>> gamesOfDate;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ScheduleGame& row = rows[i];
        const GamePlace& at = places[i];
        ++tally(row.visitor, i).away;
        // The visitor has had its away game counted, but without an opponent the game stays out of
        // the check by date. A team that plays itself is left out as well, after counting once at
        // home and once away.
        if (IsBlank(row.home)) {
            add(at.record, row.date, at.field, Name(row.visitor) + " has no home team");
            continue;
        }
        ++tally(row.home, i).home;
        if (row.visitor == row.home) {
            add(at.record, row.date, at.field, Name(row.visitor) + " plays itself");
            continue;
        }
        gamesOfDate[row.date].push_back(i);
    }

    // On each date a team meets one opponent; meeting it again is a doubleheader.
    for (const auto& [date, games] : gamesOfDate) {
        std::unordered_map<std::string_view, size_t> firstOfTeam;
        std::unordered_map<std::string, size_t> firstOfPair;
        for (const size_t i : games) {
            const ScheduleGame& row = rows[i];
            const GamePlace& at = places[i];
            // Looks at the game from both sides and compares each team's opponent with the one in
            // its first game that date. After A at B, a game A at C is reported for A, while C is
            // new. A second A at C is reported for A again, and also noted below as a
            // doubleheader.
            for (const auto& [team, opponent] : {std::pair<std::string_view, std::string_view>{row.visitor, row.home},
                                                 std::pair<std::string_view, std::string_view>{row.home, row.visitor}}) {
                const auto [first, fresh] = firstOfTeam.emplace(team, i);
                if (fresh) continue;
                const ScheduleGame& earlier = rows[first->second];
                const std::string_view earlierOpponent = earlier.visitor == team ? earlier.home : earlier.visitor;
                if (earlierOpponent != opponent) {
                    add(at.record, row.date, at.field,
                        Name(team) + " also plays " + Name(earlierOpponent) + " on this date (" +
                            Place(places[first->second]) + ")");
                }
            }
            // Puts the two names in a fixed order, so that A at B and B at A give the same key and
            // count as one pair.
            const bool ordered = row.visitor < row.home;
            const std::string pair = ordered ? row.visitor + ',' + row.home : row.home + ',' + row.visitor;
            const auto [first, fresh] = firstOfPair.emplace(pair, i);
            if (!fresh) {
                add(at.record, row.date, at.field,
                    Name(row.visitor) + " and " + Name(row.home) + " meet again on this date (" +
                        Place(places[first->second]) + "): a doubleheader",
                    true);
            }
        }
    }

    // A null roster skips this check, while an empty one reports every team. It must run before
    // the teams are sorted, because firstGame still follows the order in which they were found.
    if (roster != nullptr) {
        for (size_t t = 0; t < result.teams.size(); ++t) {
            const std::string& team = result.teams[t].team;
            const bool found = std::any_of(roster->begin(), roster->end(),
                                           [&team](const std::string& name) { return EqualsIgnoreCase(name, team); });
            if (found) continue;
            const GamePlace& at = places[firstGame[t]];
            add(at.record, rows[firstGame[t]].date, at.field,
                team + " has no team data file in " + std::string(folder));
        }
    }

    // Game 0 puts findings about a whole record ahead of those about its games. The sort is
    // stable, so several findings on one game stay in the order they were added.
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) {
                         return a.record != b.record ? a.record < b.record : a.game < b.game;
                     });
    for (const CheckFinding& f : result.findings) ++(f.note ? result.notes : result.problems);
    // Names that differ only in letter case compare equal at first; the exact comparison then
    // gives them a fixed order.
    std::sort(result.teams.begin(), result.teams.end(), [](const TeamTally& a, const TeamTally& b) {
        const int c = CompareIgnoreCase(a.team, b.team);
        return c != 0 ? c < 0 : a.team < b.team;
    });
    return result;
}

}  // namespace slatewick
