/*
 * Plans date changes of games in a schedule: series moved or swapped, or the games from some date
 * on shifted together. SeasonIndex first turns the rows into day numbers, team numbers and
 * per-team game lists, from which the series functions read runs of games. Each operation then
 * lists its moves, one per row; CheckMoves tests them against the rules and MoveSplices turns them
 * into a splice. The result holds either a refusal text or the splices, and the rows themselves
 * are not modified. An index stores row numbers, so it must be used with the rows it was built
 * from.
 */
#include "editing/season_moves.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <unordered_map>

#include "formats/text.h"
#include "formats/calendar_date.h"

namespace slatewick {

// ---- The index --------------------------------------------------------------------------------

SeasonIndex::SeasonIndex(const std::vector<ScheduleGame>& rows) {
    const size_t n = rows.size();
    rowDay_.resize(n);
    visitor_.resize(n);
    home_.resize(n);

    // Teams get provisional numbers in order of first appearance, trailing blanks ignored; the
    // ranks computed below replace them once all names are known. The keys are views into the
    // rows, not copies.
    std::unordered_map<std::string_view, uint32_t> ids;
    std::vector<std::string_view> names;
    auto intern = [&](std::string_view field) {
        const std::string_view name = TrimTrailingBlanks(field);
        const auto [it, fresh] = ids.emplace(name, static_cast<uint32_t>(names.size()));
        if (fresh) names.push_back(name);
        return it->second;
    };
    for (size_t i = 0; i < n; ++i) {
        const ScheduleGame& g = rows[i];
        if (i > 0 && g.date == rows[i - 1].date) {
            rowDay_[i] = rowDay_[i - 1];
        } else {
            rowDay_[i] = CalendarDay(g.date).value_or(kNoDay);
        }
        visitor_[i] = intern(g.visitor);
        const std::string_view home = g.home;
        home_[i] = home.find_first_not_of(' ') == std::string_view::npos ? kNoTeam : intern(home);
        if (rowDay_[i] == kNoDay) continue;
        if (!first_ || rowDay_[i] < *first_) first_ = rowDay_[i];
        if (!last_ || rowDay_[i] > *last_) last_ = rowDay_[i];
    }

    // Teams by name as the season report orders them.
    const std::vector<uint32_t> rank = RankByName(names);
    // rank maps a provisional number to its place in name order: names {"B", "A"} give rank {1,
    // 0}, and teams_ becomes {"A", "B"}.
    teams_.resize(names.size());
    for (uint32_t t = 0; t < rank.size(); ++t) teams_[rank[t]] = std::string(names[t]);
    games_.resize(teams_.size());
    if (first_) dayGames_.assign(static_cast<size_t>(*last_ - *first_) + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        visitor_[i] = rank[visitor_[i]];
        if (home_[i] != kNoTeam) home_[i] = rank[home_[i]];
        const int32_t day = rowDay_[i];
        if (day == kNoDay) continue;
        // Counted before the team check below, since a row without two different teams still takes
        // a slot of its date although it enters no team's list.
        ++dayGames_[static_cast<size_t>(day - *first_)];
        if (home_[i] == kNoTeam || home_[i] == visitor_[i]) continue;
        const auto row = static_cast<uint32_t>(i);
        games_[visitor_[i]].push_back({day, row, home_[i], false});
        games_[home_[i]].push_back({day, row, visitor_[i], true});
    }
    for (std::vector<Game>& games : games_) {
        // Stable, so a team's games on one day keep their row order; the binary search in GamesOn
        // depends on this sort by day.
        std::stable_sort(games.begin(), games.end(), [](const Game& a, const Game& b) { return a.day < b.day; });
    }
}

// Binary search over teams_, so the comparison must match the order of that list: first ignoring
// case, then by exact text for names that differ only in case. The final test is exact, so another
// letter case is not the same team; -1 means no such team.
long SeasonIndex::TeamOf(std::string_view name) const {
    const std::string_view key = TrimTrailingBlanks(name);
    const auto it = std::lower_bound(teams_.begin(), teams_.end(), key, [](const std::string& t, std::string_view k) {
        const int c = CompareIgnoreCase(t, k);
        return c != 0 ? c < 0 : std::string_view(t) < k;
    });
    return it != teams_.end() && *it == key ? static_cast<long>(it - teams_.begin()) : -1;
}

// Gives a half-open range of positions in Games(team), not row numbers. Without a game on the day
// both ends are equal and may be the size of the list, so a caller must check before reading.
std::pair<size_t, size_t> SeasonIndex::GamesOn(size_t team, int32_t day) const {
    const std::vector<Game>& games = games_[team];
    const auto less = [](const Game& g, int32_t d) { return g.day < d; };
    const auto first = std::lower_bound(games.begin(), games.end(), day, less);
    auto last = first;
    while (last != games.end() && last->day == day) ++last;
    return {static_cast<size_t>(first - games.begin()), static_cast<size_t>(last - games.begin())};
}

size_t SeasonIndex::GamesOnDay(int32_t day) const {
    if (!first_ || day < *first_ || day > *last_) return 0;
    return dayGames_[static_cast<size_t>(day - *first_)];
}

// ---- Series -----------------------------------------------------------------------------------

namespace {

// The run must hold at least one game, and its first one settles visitor and home, since
// SameSeries holds for all of it. rows and days stay parallel, in date order.
SeasonSeries SeriesOfRun(const std::vector<SeasonIndex::Game>& games, size_t team, size_t first, size_t last) {
    SeasonSeries s;
    const SeasonIndex::Game& g = games[first];
    s.visitor = g.home ? g.opponent : static_cast<uint32_t>(team);
    s.home = g.home ? static_cast<uint32_t>(team) : g.opponent;
    for (size_t i = first; i < last; ++i) {
        s.rows.push_back(games[i].row);
        s.days.push_back(games[i].day);
    }
    return s;
}

bool SameSeries(const SeasonIndex::Game& a, const SeasonIndex::Game& b) {
    return a.opponent == b.opponent && a.home == b.home;
}

}  // namespace

// Grows outward from the team's first game on that day until the opponent or the side changes.
// Dates are not compared, so a day off does not split a series: games at one opponent on days 10,
// 11 and 13 form one. An unknown team or a day without a game gives nothing.
std::optional<SeasonSeries> SeriesAt(const SeasonIndex& index, size_t team, int32_t day) {
    if (team >= index.TeamCount()) return std::nullopt;
    const std::vector<SeasonIndex::Game>& games = index.Games(team);
    const size_t at = index.GamesOn(team, day).first;
    if (at == games.size() || games[at].day != day) return std::nullopt;
    size_t first = at, last = at + 1;
    while (first > 0 && SameSeries(games[first - 1], games[at])) --first;
    while (last < games.size() && SameSeries(games[last], games[at])) ++last;
    return SeriesOfRun(games, team, first, last);
}

// Cuts the team's list into consecutive runs by the same rule as SeriesAt, so each listed game
// lands in exactly one series. Meeting the same opponent again after other games starts a new one.
std::vector<SeasonSeries> TeamSeries(const SeasonIndex& index, size_t team) {
    std::vector<SeasonSeries> all;
    if (team >= index.TeamCount()) return all;
    const std::vector<SeasonIndex::Game>& games = index.Games(team);
    for (size_t first = 0; first < games.size();) {
        size_t last = first + 1;
        while (last < games.size() && SameSeries(games[last], games[first])) ++last;
        all.push_back(SeriesOfRun(games, team, first, last));
        first = last;
    }
    return all;
}

std::string SeriesText(const SeasonIndex& index, const SeasonSeries& series) {
    std::string text = index.Team(series.visitor) + " at " + index.Team(series.home);
    if (series.days.empty()) return text;
    const int32_t first = *std::min_element(series.days.begin(), series.days.end());
    const int32_t last = *std::max_element(series.days.begin(), series.days.end());
    text += ", " + CalendarDateText(first);
    if (last != first) text += " to " + CalendarDateText(last);
    return text;
}

// ---- The rules --------------------------------------------------------------------------------

DayBounds TwoDigitYearBounds() { return {*CalendarDay("01/01/69"), *CalendarDay("12/31/68"), false}; }

namespace {

std::string GameText(const ScheduleGame& row) {
    return std::string(TrimTrailingBlanks(row.visitor)) + " at " + std::string(TrimTrailingBlanks(row.home)) + " on " +
           row.date.str();
}

std::string OutOfBounds(const ScheduleGame& row, int32_t day, const DayBounds& bounds) {
    const DayBounds calendar = TwoDigitYearBounds();
    std::string text = GameText(row) + " would move ";
    if (!bounds.season) {
        return text + (day < bounds.first ? "before 01/01/69, the first date a two-digit year can hold (1969)"
                                          : "past 12/31/68, the last date a two-digit year can hold (2068)");
    }
    // Outside the calendar range a two-digit year would name a date in another century, so the
    // target is then left out of the text.
    if (day >= calendar.first && day <= calendar.last) text += "to " + CalendarDateText(day) + ", ";
    return text + (day < bounds.first ? "before the season's first date " + CalendarDateText(bounds.first)
                                      : "after the season's last date " + CalendarDateText(bounds.last));
}

}  // namespace

// Returns the text of the first broken rule, or an empty string when the moves may be done. The
// rules run in a fixed order: target days within bounds, no team twice on a date, no date over its
// slots. moves is taken by value because it is sorted here, and firstOutside stays valid because
// nothing reorders it afterwards.
std::string CheckMoves(const SeasonIndex& index, const std::vector<ScheduleGame>& rows, std::vector<GameMove> moves,
                       const DayBounds& bounds) {
    if (moves.empty()) return {};
    // In date order, so that the first rule a change breaks is the earliest.
    std::sort(moves.begin(), moves.end(), [&](const GameMove& a, const GameMove& b) {
        const int32_t x = index.DayOfRow(a.row), y = index.DayOfRow(b.row);
        return x != y ? x < y : a.row < b.row;
    });

    size_t outside = 0;
    const GameMove* firstOutside = nullptr;
    for (const GameMove& m : moves) {
        if (m.day >= bounds.first && m.day <= bounds.last) continue;
        if (outside++ == 0) firstOutside = &m;
    }
    if (outside > 0) {
        std::string text = OutOfBounds(rows[firstOutside->row], firstOutside->day, bounds);
        if (outside > 1) text += ", and so would " + CountText(outside - 1, "more game", "more games");
        return text + ".";
    }

    // A team twice on a date: a moved game meets a game of the team that stays, or two moved
    // games meet that came from different dates.
    std::vector<uint32_t> movedRows;
    movedRows.reserve(moves.size());
    for (const GameMove& m : moves) movedRows.push_back(m.row);
    std::sort(movedRows.begin(), movedRows.end());
    const auto isMoved = [&](uint32_t row) { return std::binary_search(movedRows.begin(), movedRows.end(), row); };
    // A team's arrival on a date. `from` lets two games that already shared a date move together
    // without counting as a clash.
    struct Landing {
        int32_t day;
        uint32_t team;
        int32_t from;
    };
    std::vector<Landing> landings;
    for (const GameMove& m : moves) {
        const uint32_t v = index.VisitorOfRow(m.row), h = index.HomeOfRow(m.row);
        if (h == SeasonIndex::kNoTeam || h == v) continue;
        const int32_t from = index.DayOfRow(m.row);
        landings.push_back({m.day, v, from});
        landings.push_back({m.day, h, from});
    }
    // With `from` as the last key, the first and last landing of a day and team hold the smallest
    // and largest origin, so comparing those two is enough: origins 3 and 3 pass, 3 and 4 clash.
    std::sort(landings.begin(), landings.end(), [](const Landing& a, const Landing& b) {
        return std::tie(a.day, a.team, a.from) < std::tie(b.day, b.team, b.from);
    });
    size_t clashes = 0;
    const Landing* firstClash = nullptr;
    for (size_t i = 0; i < landings.size();) {
        size_t j = i + 1;
        while (j < landings.size() && landings[j].day == landings[i].day && landings[j].team == landings[i].team) ++j;
        bool clash = landings[j - 1].from != landings[i].from;
        const auto [first, last] = index.GamesOn(landings[i].team, landings[i].day);
        // A game already on the date counts only if it stays; one that is itself in moves is
        // either leaving or already among the landings.
        for (size_t g = first; g < last && !clash; ++g) clash = !isMoved(index.Games(landings[i].team)[g].row);
        if (clash && clashes++ == 0) firstClash = &landings[i];
        i = j;
    }
    if (clashes > 0) {
        std::string text = index.Team(firstClash->team) + " would play twice on " + CalendarDateText(firstClash->day);
        if (clashes > 1) text += " (and " + CountText(clashes - 1, "more clash", "more clashes") + ")";
        return text + ".";
    }

    // Game slots of a date: the rows that stay and those that come, a row with the double-game
    // mark taking one slot as it does in the record.
    std::vector<int32_t> from, to;
    for (const GameMove& m : moves) {
        const int32_t day = index.DayOfRow(m.row);
        if (day == m.day) continue;
        from.push_back(day);
        to.push_back(m.day);
    }
    std::sort(from.begin(), from.end());
    std::sort(to.begin(), to.end());
    for (size_t i = 0; i < to.size();) {
        size_t j = i;
        while (j < to.size() && to[j] == to[i]) ++j;
        const auto leaving = std::equal_range(from.begin(), from.end(), to[i]);
        // Each leaving row was counted by GamesOnDay, so the unsigned subtraction does not drop
        // below zero. With 15 rows on the date, 3 leaving and 4 coming, slots is 15 - 3 + 4 = 16.
        const size_t slots = index.GamesOnDay(to[i]) - static_cast<size_t>(leaving.second - leaving.first) + (j - i);
        if (slots > kGamesPerRecord) {
            return CalendarDateText(to[i]) + " would fill " + std::to_string(slots) + " game slots, more than the " +
                   std::to_string(kGamesPerRecord) + " a date's record holds.";
        }
        i = j;
    }
    return {};
}

// ---- Building the change ----------------------------------------------------------------------

namespace {

// The list with the moved games taken out and put back at their new dates: each joins the
// first run of its date among the rows that stay; on a date without one it keeps its own place
// when that lies between the earlier and the later dates, and otherwise goes in front of the
// first row of a later date. One splice from the first row that differs to the last.
std::vector<RowSplice<ScheduleGame>> MoveSplices(const std::vector<ScheduleGame>& rows, const SeasonIndex& index,
                                                 std::vector<GameMove> moves) {
    const size_t n = rows.size();
    // Sorted by row, so that one walk over the list separates moved rows from staying ones. A row
    // may appear in moves only once, as the walk steps past one move per row.
    std::sort(moves.begin(), moves.end(), [](const GameMove& a, const GameMove& b) { return a.row < b.row; });
    std::vector<uint32_t> stay;
    std::vector<size_t> ownPlace;  // for each move, the rows that stay before it
    stay.reserve(n - moves.size());
    ownPlace.reserve(moves.size());
    for (size_t i = 0, m = 0; i < n; ++i) {
        if (m < moves.size() && moves[m].row == i) {
            ownPlace.push_back(stay.size());
            ++m;
        } else {
            stay.push_back(static_cast<uint32_t>(i));
        }
    }

    // The end of each day's first run among the rows that stay, the latest day up to each of
    // them and the earliest from each on (rows on no real day count as neither).
    std::unordered_map<int32_t, size_t> runEnd;
    // Neither array ever decreases from front to back, latest being a running maximum and earliest
    // a minimum taken from the end. That lets the binary searches below work even on a list that
    // is not in date order.
    std::vector<int32_t> latest(stay.size()), earliest(stay.size());
    int32_t latestDay = SeasonIndex::kNoDay;
    for (size_t k = 0; k < stay.size(); ++k) {
        const int32_t day = index.DayOfRow(stay[k]);
        latestDay = std::max(latestDay, day);
        latest[k] = latestDay;
        if (day == SeasonIndex::kNoDay || runEnd.count(day)) continue;
        size_t end = k + 1;
        while (end < stay.size() && rows[stay[end]].date == rows[stay[k]].date) ++end;
        runEnd.emplace(day, end);
    }
    int32_t earliestDay = INT32_MAX;
    for (size_t k = stay.size(); k-- > 0;) {
        const int32_t day = index.DayOfRow(stay[k]);
        if (day != SeasonIndex::kNoDay) earliestDay = std::min(earliestDay, day);
        earliest[k] = earliestDay;
    }

    struct Insert {
        size_t before;  // in stay
        int32_t day;
        uint32_t row;
    };
    std::vector<Insert> inserts;
    inserts.reserve(moves.size());
    for (size_t m = 0; m < moves.size(); ++m) {
        const int32_t day = moves[m].day;
        size_t before;
        if (const auto run = runEnd.find(day); run != runEnd.end()) {
            before = run->second;
        } else {
            // lo is just behind the last staying row of an earlier date, hi at the first row of a
            // later one. Staying days 2, none, 5 and target 3 give latest 2, 2, 5 and earliest 2,
            // 5, 5, so lo is 1, hi is 2 and the own place is clamped between them. Days 5, 1, 9
            // give lo 2 and hi 0: the list is out of order there, and hi is used.
            const auto lo = static_cast<size_t>(std::upper_bound(earliest.begin(), earliest.end(), day) - earliest.begin());
            const auto hi = static_cast<size_t>(std::upper_bound(latest.begin(), latest.end(), day) - latest.begin());
            before = lo <= hi ? std::clamp(ownPlace[m], lo, hi) : hi;
        }
        inserts.push_back({before, day, moves[m].row});
    }
    // Several games may go to one spot: the earlier date comes first, and games of one date keep
    // their row order because inserts was filled by row.
    std::stable_sort(inserts.begin(), inserts.end(), [](const Insert& a, const Insert& b) {
        return a.before != b.before ? a.before < b.before : a.day < b.day;
    });

    std::vector<ScheduleGame> after;
    after.reserve(n);
    size_t q = 0;
    // Adds the games waiting in front of staying row k. q only moves forward, so k must ascend;
    // the call after the loop places the games that go behind the last staying row.
    const auto put = [&](size_t k) {
        for (; q < inserts.size() && inserts[q].before == k; ++q) {
            ScheduleGame game = rows[inserts[q].row];
            game.date = CalendarDateText(inserts[q].day);
            after.push_back(game);
        }
    };
    for (size_t k = 0; k < stay.size(); ++k) {
        put(k);
        after.push_back(rows[stay[k]]);
    }
    put(stay.size());

    // Both lists have n rows, so they can be compared place by place from each end. The splice
    // replaces equal numbers of rows, which EditList reports as a rewrite in place and which lets
    // a pending Modify keep its row.
    size_t first = 0;
    while (first < n && rows[first] == after[first]) ++first;
    if (first == n) return {};
    size_t end = n;
    while (end > first && rows[end - 1] == after[end - 1]) --end;
    return {{first, end - first, std::vector<ScheduleGame>(after.begin() + static_cast<std::ptrdiff_t>(first),
                                                           after.begin() + static_cast<std::ptrdiff_t>(end))}};
}

// Shared last step of moves, swaps and shifts. The check comes before anything is built, and the
// games are counted before std::move hands the list away. An empty splice list becomes a refusal,
// so a change that is not refused has something to do.
SeasonChange MakeChange(const std::vector<ScheduleGame>& rows, const SeasonIndex& index, std::vector<GameMove> moves,
                        const DayBounds& bounds) {
    SeasonChange change;
    change.refusal = CheckMoves(index, rows, moves, bounds);
    if (change.Refused()) return change;
    for (const GameMove& m : moves) {
        if (index.DayOfRow(m.row) != m.day) change.games += GamesOfRow(rows[m.row]);  // a double game moves two
    }
    change.splices = MoveSplices(rows, index, std::move(moves));
    if (change.splices.empty()) change.refusal = "Nothing would change.";
    return change;
}

DayBounds SeasonBounds(const SeasonIndex& index) {
    // Without a dated row the range 1 to 0 is empty, so a move to any day falls outside it.
    if (!index.FirstDay()) return {1, 0, true};
    return {*index.FirstDay(), *index.LastDay(), true};
}

std::vector<GameMove> SeriesMoves(const std::vector<SeasonSeries>& series, int days) {
    std::vector<GameMove> moves;
    for (const SeasonSeries& s : series) {
        for (size_t i = 0; i < s.rows.size(); ++i) moves.push_back({s.rows[i], s.days[i] + days});
    }
    // Two series given that share games move those games once.
    std::sort(moves.begin(), moves.end(), [](const GameMove& a, const GameMove& b) { return a.row < b.row; });
    moves.erase(std::unique(moves.begin(), moves.end(), [](const GameMove& a, const GameMove& b) { return a.row == b.row; }),
                moves.end());
    return moves;
}

bool Share(const SeasonSeries& a, const SeasonSeries& b) {
    for (const uint32_t row : a.rows) {
        if (std::find(b.rows.begin(), b.rows.end(), row) != b.rows.end()) return true;
    }
    return false;
}

}  // namespace

// Gives the refusal MoveSeries would give for a broken rule without building splices, and supplies
// its texts for an empty selection or a shift of 0.
std::string CheckMoveSeries(const SeasonIndex& index, const std::vector<ScheduleGame>& rows,
                            const std::vector<SeasonSeries>& series, int days) {
    if (series.empty()) return "No series is selected.";
    if (days == 0) return "Nothing would change.";
    return CheckMoves(index, rows, SeriesMoves(series, days), SeasonBounds(index));
}

SeasonChange MoveSeries(const std::vector<ScheduleGame>& rows, const SeasonIndex& index,
                        const std::vector<SeasonSeries>& series, int days) {
    SeasonChange change;
    change.days = days;
    if (series.empty() || days == 0) {
        change.refusal = CheckMoveSeries(index, rows, series, days);
        return change;
    }
    change = MakeChange(rows, index, SeriesMoves(series, days), SeasonBounds(index));
    // MakeChange returned a new SeasonChange, so days has to be set again.
    change.days = days;
    return change;
}

// Pairs the series by position: game i of each takes the date of game i of the other. With a on
// days 10, 11, 12 and b on 20, 21, 23, the third game of a goes to 23 and that of b to 12. Unequal
// row counts are refused first, as the loop indexes both series with the same i.
SeasonChange SwapSeries(const std::vector<ScheduleGame>& rows, const SeasonIndex& index, const SeasonSeries& a,
                        const SeasonSeries& b) {
    SeasonChange change;
    if (a == b || Share(a, b)) {
        change.refusal = "Two different series are needed for a swap.";
    } else if (a.rows.size() != b.rows.size()) {
        // Game for game, dates for dates: a double game is two games on one date.
        const auto length = [&rows](const SeasonSeries& s) {
            size_t games = 0;
            for (const uint32_t row : s.rows) games += GamesOfRow(rows[row]);
            std::string text = CountText(games, "game", "games");
            // Dates are named only when a row counts as more than one game: 3 rows on 3 dates, one
            // of them double, read "4 games on 3 dates".
            if (games != s.rows.size()) {
                std::vector<int32_t> days = s.days;
                days.erase(std::unique(days.begin(), days.end()), days.end());
                text += " on " + CountText(days.size(), "date", "dates");
            }
            return text;
        };
        change.refusal = "Only series of equal length swap: " + SeriesText(index, a) + " has " + length(a) + ", " +
                         SeriesText(index, b) + " " + length(b) + ".";
    } else if (a.days == b.days) {
        change.refusal = "The two series are on the same dates; a swap would change nothing.";
    }
    if (change.Refused()) return change;
    std::vector<GameMove> moves;
    for (size_t i = 0; i < a.rows.size(); ++i) {
        moves.push_back({a.rows[i], b.days[i]});
        moves.push_back({b.rows[i], a.days[i]});
    }
    return MakeChange(rows, index, std::move(moves), SeasonBounds(index));
}

// Rounds to the nearest multiple of 7. The % operator keeps the sign of the dividend, so 7 is
// added to bring rest into 0 to 6: 10 has rest 3 and becomes 7, 11 has rest 4 and becomes 14, -3
// has rest 4 and becomes 0.
int RoundToWeeks(int days) {
    const int rest = ((days % 7) + 7) % 7;
    return rest <= 3 ? days - rest : days + 7 - rest;
}

SeasonChange ShiftGames(const std::vector<ScheduleGame>& rows, const SeasonIndex& index, const ShiftRequest& request) {
    SeasonChange change;
    std::vector<GameMove> moves;
    int32_t first = SeasonIndex::kNoDay;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t day = index.DayOfRow(i);
        if (day == SeasonIndex::kNoDay || (request.from && day < *request.from)) continue;
        if (first == SeasonIndex::kNoDay || day < first) first = day;
        // Holds the current day for now; the shift is added later, as it may depend on the
        // earliest of these days.
        moves.push_back({static_cast<uint32_t>(i), day});
    }
    if (moves.empty()) {
        change.refusal = request.from ? "No game is on or after " + CalendarDateText(*request.from) + "."
                                      : std::string("The list has no game on a real date.");
        return change;
    }
    // A target date fixes where the earliest of these games goes: earliest day 100 and target 110
    // ask for 10 days. With keepWeekdays that becomes 7, and the first game lands on 107.
    const int asked = request.to ? *request.to - first : request.by;
    const int days = request.keepWeekdays ? RoundToWeeks(asked) : asked;
    if (days == 0) {
        change.refusal = request.keepWeekdays && asked != 0
                             ? CountText(static_cast<size_t>(std::abs(asked)), "day", "days") +
                                   " rounded to whole weeks is no shift at all, so nothing would change."
                             : std::string("A shift of 0 days changes nothing.");
        return change;
    }
    for (GameMove& m : moves) m.day += days;
    // Bounded by the calendar instead of the season, so a shift may carry games past the season's
    // present first or last date.
    change = MakeChange(rows, index, std::move(moves), TwoDigitYearBounds());
    change.days = days;
    return change;
}

}  // namespace slatewick
