#include "report/season_analysis.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "formats/team_name.h"
#include "formats/text.h"
#include "report/name_table.h"

namespace slatewick {

// ---- Places -----------------------------------------------------------------------------------

std::vector<RowPlace> WrittenPlaces(const std::vector<ScheduleGame>& rows) {
    std::vector<RowPlace> places(rows.size());
    uint32_t record = 1;  // the header
    uint32_t game = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || std::string_view(rows[i].date) != std::string_view(rows[i - 1].date)) {
            ++record;
            game = 0;
        }
        places[i] = {record, ++game};
    }
    return places;
}

// ---- The analysis -----------------------------------------------------------------------------

namespace {

constexpr uint32_t kNoTeam = UINT32_MAX;  // a blank home team


using ProblemAdder = std::function<void(const RowPlace& at, std::string_view date, size_t game, std::string text,
                                       std::vector<size_t> rows, bool note)>;

std::string PlaceText(const RowPlace& p) {
    return "record " + std::to_string(p.record) + ", game " + std::to_string(p.game);
}

// One game in a team's calendar, in two words: a list of millions of teams holds every game
// twice over as these.
struct Appearance {
    int32_t day;
    uint32_t side;  // the opponent times two, and one more at home
    uint32_t opponent() const { return side >> 1; }
    bool home() const { return (side & 1) != 0; }
};

// A team's games, a run of a longer array.
struct GameRun {
    const Appearance* first;
    size_t count;
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const Appearance& operator[](size_t i) const { return first[i]; }
    const Appearance& front() const { return first[0]; }
    const Appearance& back() const { return first[count - 1]; }
};

// The calendar figures of one team from its games in date order.
void CalendarFigures(const GameRun& games, TeamFigures* t, std::vector<TeamDay>* days) {
    if (games.empty()) return;
    days->reserve(std::min(games.size(), static_cast<size_t>(games.back().day - games.front().day + 1)));
    t->first = games.front().day;
    t->last = games.back().day;

    size_t streak = 0;
    for (size_t i = 0; i < games.size();) {
        const int32_t day = games[i].day;
        TeamDay td{day, 0, 0};
        size_t j = i;
        for (; j < games.size() && games[j].day == day; ++j) ++(games[j].home() ? td.home : td.away);
        if (j - i >= 2) ++t->doubleheaderDates;
        streak = !days->empty() && days->back().day == day - 1 ? streak + 1 : 1;
        t->longestStreak = std::max(t->longestStreak, streak);
        days->push_back(td);
        i = j;
    }
    t->offDays = static_cast<size_t>(*t->last - *t->first + 1) - days->size();

    // Stands and trips are runs of one park; series are runs of one park and one opponent, so a
    // stand or trip is a whole number of series.
    size_t standGames = 0, standSeries = 0, seriesGames = 0;
    uint32_t lastSeriesOpponent = kNoTeam;
    bool lastSeriesHome = false;
    auto endSeries = [&](size_t n) {
        ++t->series;
        t->shortestSeries = t->shortestSeries == 0 ? n : std::min(t->shortestSeries, n);
        t->longestSeries = std::max(t->longestSeries, n);
    };
    auto endStand = [&](bool home, size_t gamesIn, size_t seriesIn) {
        if (home) {
            ++t->homeStands;
            t->longestHomeStand = std::max(t->longestHomeStand, gamesIn);
            t->longestHomeStandSeries = std::max(t->longestHomeStandSeries, seriesIn);
            if (seriesIn == 1) ++t->singleSeriesStands;
        } else {
            ++t->roadTrips;
            t->longestRoadTrip = std::max(t->longestRoadTrip, gamesIn);
            t->longestRoadTripSeries = std::max(t->longestRoadTripSeries, seriesIn);
            if (seriesIn == 1) ++t->singleSeriesTrips;
        }
    };
    for (size_t i = 0; i < games.size(); ++i) {
        const Appearance& g = games[i];
        const bool newStand = i == 0 || g.home() != games[i - 1].home();
        const bool newSeries = newStand || g.opponent() != games[i - 1].opponent();
        if (i > 0 && newSeries) {
            endSeries(seriesGames);
            lastSeriesOpponent = games[i - 1].opponent();
            lastSeriesHome = games[i - 1].home();
        }
        if (i > 0 && newStand) endStand(games[i - 1].home(), standGames, standSeries);
        if (newStand) standGames = standSeries = 0;
        if (newSeries) {
            if (i > 0 && lastSeriesOpponent == g.opponent() && lastSeriesHome != g.home()) ++t->semiRepeaters;
            seriesGames = 0;
            ++standSeries;
        }
        ++standGames;
        ++seriesGames;
    }
    endSeries(seriesGames);
    endStand(games.back().home(), standGames, standSeries);
}

}  // namespace

long SeasonAnalysis::TeamIndex(std::string_view name) const {
    const std::string_view key = TrimTrailingBlanks(name);
    const auto it = std::lower_bound(teams.begin(), teams.end(), key, [](const TeamFigures& t, std::string_view k) {
        const int c = CompareIgnoreCase(t.team, k);
        return c != 0 ? c < 0 : std::string_view(t.team) < k;
    });
    return it != teams.end() && it->team == key ? static_cast<long>(it - teams.begin()) : -1;
}

size_t SeasonAnalysis::GamesBetween(size_t visitor, size_t home) const {
    const auto it = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(visitor, home),
                                     [](const PairGames& p, const std::pair<size_t, size_t>& k) {
                                         return p.visitor != k.first ? p.visitor < k.first : p.home < k.second;
                                     });
    return it != pairs.end() && it->visitor == visitor && it->home == home ? it->games : 0;
}

namespace {

constexpr int32_t kNoDay = INT32_MIN;

// The list made into numbers once, for the problems and the figures to share: each row's teams
// as indexes into SeasonAnalysis::teams, its day and its date text's number.
struct SeasonIndex {
    const std::vector<ScheduleGame>* list = nullptr;
    size_t rows = 0;
    const std::vector<RowPlace>* given = nullptr;  // the caller's places, or
    std::vector<RowPlace> written;                 // the places the rows take when written
    // Each name by where it first plays, in order of first appearance: its row times two, and one
    // more when it is the home team there. The rows hold the text, so a name costs one number.
    std::vector<uint32_t> seen;
    std::vector<uint32_t> nameOfRank;     // a team's name, by its place in the analysis's teams
    std::vector<uint32_t> homeGames, awayGames;  // of each team, by its place
    std::vector<uint32_t> visitor, home;  // home is kNoTeam when blank
    std::vector<uint8_t> games;           // the games each row stands for (GamesOfRow)
    std::vector<int32_t> day;             // kNoDay for a date that is not a real day
    std::vector<char> placed;             // the row may take part in a calendar
    std::vector<uint32_t> dateOfRow;      // numbers of distinct date texts, in order of first appearance
    size_t dateCount = 0;

    const std::vector<RowPlace>& Places() const { return given ? *given : written; }
    size_t Teams() const { return seen.size(); }
    // The name numbered id in order of first appearance, and the row it first plays in.
    std::string_view NameOf(uint32_t id) const {
        const ScheduleGame& g = (*list)[seen[id] / 2];
        return TrimTrailingBlanks(seen[id] % 2 != 0 ? std::string_view(g.home) : std::string_view(g.visitor));
    }
    size_t FirstRow(uint32_t id) const { return seen[id] / 2; }
    std::string Name(uint32_t team) const { return std::string(NameOf(nameOfRank[team])); }
};

// Numbers the teams and dates, names the teams in order and counts their games. Places are
// made only when asked for; a's counts are set when a is given, and a->teams is filled with each
// team's name and games when it is to be kept. Dates are numbered only for a (the problems).
SeasonIndex IndexSeason(const std::vector<ScheduleGame>& rows, const std::vector<RowPlace>* places, bool needPlaces,
                        bool keepTeams, SeasonAnalysis* a) {
    SeasonIndex x;
    const size_t n = rows.size();
    x.list = &rows;
    x.rows = n;
    x.given = places;
    if (x.given == nullptr && needPlaces) x.written = WrittenPlaces(rows);

    x.visitor.resize(n);
    x.home.resize(n);
    x.games.resize(n);
    size_t games = 0;
    for (size_t i = 0; i < n; ++i) {
        x.games[i] = static_cast<uint8_t>(GamesOfRow(rows[i]));
        games += x.games[i];
    }
    {
        // Team names to numbers, in order of first appearance; renumbered by name below. The
        // table goes before the numbering, so the two never stand in memory together.
        NameTable ids(2 * n);
        x.seen.reserve(2 * n);
        auto intern = [&](std::string_view field, size_t row, uint32_t side) {
            const uint32_t id = ids.Find(TrimTrailingBlanks(field));
            if (id == x.seen.size()) x.seen.push_back(static_cast<uint32_t>(row * 2 + side));
            return id;
        };
        for (size_t i = 0; i < n; ++i) {
            x.visitor[i] = intern(rows[i].visitor, i, 0);
            const std::string_view h = rows[i].home;
            x.home[i] = h.find_first_not_of(' ') == std::string_view::npos ? kNoTeam : intern(h, i, 1);
        }
    }
    x.nameOfRank = OrderByName(x.Teams(), [&x](uint32_t id) { return x.NameOf(id); });
    {
        std::vector<uint32_t> rankOfName(x.Teams());
        for (uint32_t r = 0; r < rankOfName.size(); ++r) rankOfName[x.nameOfRank[r]] = r;
        for (size_t i = 0; i < n; ++i) {
            x.visitor[i] = rankOfName[x.visitor[i]];
            if (x.home[i] != kNoTeam) x.home[i] = rankOfName[x.home[i]];
        }
    }

    // The day of each row, parsed once for each run of one date text.
    x.day.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && std::string_view(rows[i].date) == std::string_view(rows[i - 1].date)) {
            x.day[i] = x.day[i - 1];
        } else {
            x.day[i] = CalendarDay(rows[i].date).value_or(kNoDay);
        }
    }

    // Tally, and the rows that may take part in a calendar.
    x.placed.assign(n, 0);
    for (size_t i = 0; i < n; ++i) x.placed[i] = x.home[i] != kNoTeam && x.home[i] != x.visitor[i];
    // The tallies are wanted for the teams kept, or for a walk over them (no analysis given).
    if (a == nullptr || keepTeams) {
        x.homeGames.assign(x.Teams(), 0);
        x.awayGames.assign(x.Teams(), 0);
        for (size_t i = 0; i < n; ++i) {
            x.awayGames[x.visitor[i]] += x.games[i];
            if (x.home[i] != kNoTeam) x.homeGames[x.home[i]] += x.games[i];
        }
    }
    if (a != nullptr && keepTeams) {
        a->teams.resize(x.Teams());
        for (uint32_t t = 0; t < a->teams.size(); ++t) {
            TeamFigures& f = a->teams[t];
            f.team = x.Name(t);
            f.home = x.homeGames[t];
            f.away = x.awayGames[t];
            f.games = f.home + f.away;
        }
    }

    if (a == nullptr) return x;
    // Distinct date texts, and the rows of each, in list order.
    std::unordered_map<std::string_view, uint32_t> dateIndex;
    x.dateOfRow.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && std::string_view(rows[i].date) == std::string_view(rows[i - 1].date)) {
            x.dateOfRow[i] = x.dateOfRow[i - 1];
        } else {
            x.dateOfRow[i] =
                dateIndex.emplace(std::string_view(rows[i].date), static_cast<uint32_t>(dateIndex.size())).first->second;
        }
    }
    x.dateCount = dateIndex.size();
    if (a != nullptr) {
        a->games = games;
        a->dateTexts = x.dateCount;
        a->teamCount = x.Teams();
    }
    return x;
}

// Each record: a real date, not one that stands in an earlier record, no more games than fit.
void RecordProblems(const std::vector<ScheduleGame>& rows, const SeasonIndex& x, const ProblemAdder& add) {
    const std::vector<RowPlace>& places = x.Places();
    const size_t n = x.rows;
    std::vector<size_t> recordOfDate(x.dateCount, 0);
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && places[j].record == places[i].record) ++j;
        const std::string_view date = rows[i].date;
        std::vector<size_t> involved;
        for (size_t r = i; r < j; ++r) involved.push_back(r);
        if (x.day[i] == kNoDay) add(places[i], date, 0, NotARealDate(date), involved, false);
        size_t& first = recordOfDate[x.dateOfRow[i]];
        if (first == 0) {
            first = places[i].record;
        } else if (first != places[i].record) {
            add(places[i], date, 0, "the date already stands in record " + std::to_string(first), involved, false);
        }
        if (j - i > kGamesPerRecord) {
            add(places[i], date, 0,
                std::to_string(j - i) + " games on this date: a record holds " + std::to_string(kGamesPerRecord),
                involved, false);
        }
        i = j;
    }
}

// On each date a team meets one opponent; meeting it again is a doubleheader.
void DateProblems(const std::vector<ScheduleGame>& rows, const SeasonIndex& x, const ProblemAdder& add) {
    const std::vector<RowPlace>& places = x.Places();
    const size_t n = x.rows;
    const std::vector<uint32_t>& visitor = x.visitor;
    const std::vector<uint32_t>& home = x.home;
    // The rows of a date, wherever they stand, in list order.
    std::vector<uint32_t> byDate(n);
    {
        std::vector<uint32_t> start(x.dateCount + 1, 0);
        for (size_t i = 0; i < n; ++i) ++start[x.dateOfRow[i] + 1];
        for (size_t d = 0; d < x.dateCount; ++d) start[d + 1] += start[d];
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (size_t i = 0; i < n; ++i) byDate[fill[x.dateOfRow[i]]++] = static_cast<uint32_t>(i);
    }
    std::vector<uint32_t> stamp(x.Teams(), UINT32_MAX);  // the date a team was last seen on
    std::vector<uint32_t> firstOfTeam(x.Teams(), 0);
    for (size_t k = 0; k < n;) {
        const uint32_t date = x.dateOfRow[byDate[k]];
        const size_t begin = k;
        for (; k < n && x.dateOfRow[byDate[k]] == date; ++k) {
            const size_t i = byDate[k];
            if (!x.placed[i]) continue;
            const uint32_t v = visitor[i], h = home[i];
            // A row with the double-game mark meets its pair again on the same date, once for
            // each further game it stands for.
            for (size_t repeat = 0; repeat < x.games[i]; ++repeat) {
                bool bothSeen = true;
                // The row's further games meet only its own pair: what it says of others is said once.
                for (const auto& [team, opponent] : {std::pair<uint32_t, uint32_t>{v, h}, {h, v}}) {
                    if (repeat > 0) break;
                    if (stamp[team] != date) {
                        stamp[team] = date;
                        firstOfTeam[team] = static_cast<uint32_t>(i);
                        bothSeen = false;
                        continue;
                    }
                    const size_t e = firstOfTeam[team];
                    const uint32_t earlierOpponent = visitor[e] == team ? home[e] : visitor[e];
                    if (earlierOpponent != opponent) {
                        add(places[i], rows[i].date, places[i].game,
                            x.Name(team) + " also plays " + x.Name(earlierOpponent) + " on this date (" +
                                PlaceText(places[e]) + ")",
                            {i, e}, false);
                    }
                }
                if (!bothSeen) continue;
                // Both teams already play on this date: count the games they met each other in.
                size_t met = repeat;  // this row's own games before this one
                size_t e = i;         // where they first met
                for (size_t m = begin; m < k; ++m) {
                    const size_t f = byDate[m];
                    if (!x.placed[f] || (std::min(visitor[f], home[f]) != std::min(v, h)) ||
                        (std::max(visitor[f], home[f]) != std::max(v, h))) {
                        continue;
                    }
                    if (e == i) e = f;
                    met += x.games[f];
                }
                if (met == 0) continue;
                // A second game of the pair is a doubleheader; a third is one game too many.
                if (met == 1) {
                    const std::string again = e == i ? " play a double game on this date"
                                                     : " meet again on this date (" + PlaceText(places[e]) + ")";
                    add(places[i], rows[i].date, places[i].game,
                        x.Name(v) + " and " + x.Name(h) + again + ": a doubleheader", {i, e}, true);
                } else {
                    add(places[i], rows[i].date, places[i].game,
                        x.Name(v) + " and " + x.Name(h) + " meet " + std::to_string(met + 1) +
                            " times on this date (first at " + PlaceText(places[e]) + "): two games a day at most",
                        {i, e}, false);
                }
            }
        }
    }
}

// Every team without a team data file in the folder, at the row it first plays in.
void RosterProblems(const std::vector<ScheduleGame>& rows, const SeasonIndex& x, const AnalysisOptions& options,
                    const ProblemAdder& add) {
    const std::vector<RowPlace>& places = x.Places();
    std::unordered_set<std::string> known;
    for (const std::string& name : *options.roster) {
        std::string folded(name);
        for (char& c : folded) c = FoldCase(c);
        known.insert(std::move(folded));
    }
    for (uint32_t t = 0; t < x.Teams(); ++t) {
        std::string folded(x.NameOf(t));
        for (char& c : folded) c = FoldCase(c);
        if (known.count(folded) > 0) continue;
        const size_t i = x.FirstRow(t);
        add(places[i], rows[i].date, places[i].game,
            std::string(x.NameOf(t)) + " has no team data file in " + std::string(options.folder), {i}, false);
    }
}

void FindProblems(const std::vector<ScheduleGame>& rows, const SeasonIndex& x, const AnalysisOptions& options,
                  SeasonAnalysis* a) {
    std::vector<SeasonProblem>& out = a->problems;
    const ProblemAdder add = [&out](const RowPlace& at, std::string_view date, size_t game, std::string text,
                                    std::vector<size_t> involved, bool note) {
        out.push_back({at.record, std::string(date), game, note, std::move(text), std::move(involved)});
    };
    if (x.rows == 0) out.push_back({0, {}, 0, false, "no games", {}});
    RecordProblems(rows, x, add);
    const std::vector<RowPlace>& places = x.Places();
    for (size_t i = 0; i < x.rows; ++i) {
        if (x.home[i] == kNoTeam) {
            add(places[i], rows[i].date, places[i].game, x.Name(x.visitor[i]) + " has no home team", {i}, false);
        } else if (x.home[i] == x.visitor[i]) {
            add(places[i], rows[i].date, places[i].game, x.Name(x.visitor[i]) + " plays itself", {i}, false);
        }
    }
    DateProblems(rows, x, add);
    // Every name a team may not have, where it first plays: what the converter and the editors
    // refuse to write is a problem here too.
    for (uint32_t t = 0; t < x.Teams(); ++t) {
        if (IsTeamName(x.NameOf(t))) continue;
        const size_t i = x.FirstRow(t);
        add(places[i], rows[i].date, places[i].game, TeamNameProblem("the team name", x.NameOf(t)), {i}, false);
    }
    if (options.roster != nullptr) RosterProblems(rows, x, options, add);

    std::stable_sort(out.begin(), out.end(), [](const SeasonProblem& p, const SeasonProblem& q) {
        return p.record != q.record ? p.record < q.record : p.game < q.game;
    });
    for (const SeasonProblem& p : out) ++(p.note ? a->noteCount : a->problemCount);
}

// Head to head, every game with both teams named: a square of counts for a league, a map for a
// list of thousands of names.
void PairFigures(const SeasonIndex& x, SeasonAnalysis* a) {
    const size_t teamCount = a->teams.size();
    const size_t n = x.rows;
    if (teamCount <= 1024) {
        std::vector<uint32_t> square(teamCount * teamCount, 0);
        for (size_t i = 0; i < n; ++i) {
            if (x.home[i] != kNoTeam) square[x.visitor[i] * teamCount + x.home[i]] += x.games[i];
        }
        for (size_t k = 0; k < square.size(); ++k) {
            if (square[k] > 0) {
                a->pairs.push_back({static_cast<uint32_t>(k / teamCount), static_cast<uint32_t>(k % teamCount), square[k]});
            }
        }
        return;
    }
    std::unordered_map<uint64_t, size_t> pairCount;
    for (size_t i = 0; i < n; ++i) {
        if (x.home[i] != kNoTeam) pairCount[(uint64_t{x.visitor[i]} << 32) | x.home[i]] += x.games[i];
    }
    a->pairs.reserve(pairCount.size());
    for (const auto& [key, games] : pairCount) {
        a->pairs.push_back({static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu), games});
    }
    std::sort(a->pairs.begin(), a->pairs.end(), [](const PairGames& p, const PairGames& q) {
        return p.visitor != q.visitor ? p.visitor < q.visitor : p.home < q.home;
    });
}

// Every team's games on real days in one array, a run for each team in date order and list
// order within a date: one allocation for any number of teams. A double game is two games of the
// pair on the day, each in the teams' calendars.
struct TeamGames {
    std::vector<uint32_t> start;  // team t's games are [start[t], start[t + 1])
    std::vector<Appearance> games;
    GameRun Of(size_t team) const { return {games.data() + start[team], start[team + 1] - start[team]}; }
};

TeamGames GamesOfTeams(const SeasonIndex& x) {
    const size_t n = x.rows;
    TeamGames g;
    // Each team's count, then where its run ends; the runs are filled from the last row back, so
    // that start[t] comes down to where team t's run begins, with no second table of places.
    g.start.assign(x.Teams() + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        if (x.placed[i] && x.day[i] != kNoDay) {
            g.start[x.visitor[i]] += x.games[i];
            g.start[x.home[i]] += x.games[i];
        }
    }
    for (size_t t = 1; t < g.start.size(); ++t) g.start[t] += g.start[t - 1];
    g.games.resize(g.start.back());
    for (size_t i = n; i-- > 0;) {
        if (!x.placed[i] || x.day[i] == kNoDay) continue;
        for (uint8_t k = 0; k < x.games[i]; ++k) {
            g.games[--g.start[x.visitor[i]]] = {x.day[i], x.home[i] * 2};
            g.games[--g.start[x.home[i]]] = {x.day[i], x.visitor[i] * 2 + 1};
        }
    }
    // Filled in list order, so a stable sort by day keeps list order within a day.
    const auto earlier = [](const Appearance& p, const Appearance& q) { return p.day < q.day; };
    for (size_t t = 0; t + 1 < g.start.size(); ++t) {
        const auto first = g.games.begin() + static_cast<std::ptrdiff_t>(g.start[t]);
        const auto last = g.games.begin() + static_cast<std::ptrdiff_t>(g.start[t + 1]);
        if (!std::is_sorted(first, last, earlier)) std::stable_sort(first, last, earlier);
    }
    return g;
}

// The games of each date and every team's calendar figures.
void CalendarOfTeams(const SeasonIndex& x, SeasonAnalysis* a) {
    const size_t n = x.rows;
    std::vector<std::pair<int32_t, size_t>> perDay;
    for (size_t i = 0; i < n; ++i) {
        if (!x.placed[i] || x.day[i] == kNoDay) continue;
        if (perDay.empty() || perDay.back().first != x.day[i]) perDay.push_back({x.day[i], 0});
        perDay.back().second += x.games[i];
    }
    auto byDay = [](const auto& p, const auto& q) { return p.first < q.first; };
    std::stable_sort(perDay.begin(), perDay.end(), byDay);
    for (const auto& [d, g] : perDay) {
        if (!a->dates.empty() && a->dates.back().day == d) {
            a->dates.back().games += g;
        } else {
            a->dates.push_back({d, g});
        }
    }
    const TeamGames games = GamesOfTeams(x);
    a->calendar.resize(a->teams.size());
    for (size_t t = 0; t < a->teams.size(); ++t) CalendarFigures(games.Of(t), &a->teams[t], &a->calendar[t]);
}

}  // namespace

SeasonAnalysis AnalyzeSeason(const std::vector<ScheduleGame>& rows, const AnalysisOptions& options) {
    SeasonAnalysis a;
    const SeasonIndex index = IndexSeason(rows, options.places, options.problems, options.teams, &a);
    if (options.problems) FindProblems(rows, index, options, &a);
    if (options.figures && options.teams) {
        PairFigures(index, &a);
        CalendarOfTeams(index, &a);
    }
    return a;
}

// ---- Walking the figures ----------------------------------------------------------------------

struct TeamFiguresWalk::Parts {
    SeasonIndex index;  // the names and tallies; the numbers of each row let go once games is made
    TeamGames games;
};

TeamFiguresWalk::TeamFiguresWalk(const std::vector<ScheduleGame>& rows) : parts_(std::make_unique<Parts>()) {
    SeasonIndex& x = parts_->index;
    x = IndexSeason(rows, nullptr, false, false, nullptr);
    parts_->games = GamesOfTeams(x);
    std::vector<uint32_t>().swap(x.visitor);
    std::vector<uint32_t>().swap(x.home);
    std::vector<uint8_t>().swap(x.games);
    std::vector<int32_t>().swap(x.day);
    std::vector<char>().swap(x.placed);
}

TeamFiguresWalk::~TeamFiguresWalk() = default;

size_t TeamFiguresWalk::teams() const { return parts_->index.Teams(); }

void TeamFiguresWalk::Walk(const std::function<void(const TeamFigures&)>& each) const {
    const SeasonIndex& x = parts_->index;
    std::vector<TeamDay> days;  // one team's at a time
    for (uint32_t t = 0; t < x.Teams(); ++t) {
        TeamFigures f;
        f.team = x.Name(t);
        f.home = x.homeGames[t];
        f.away = x.awayGames[t];
        f.games = f.home + f.away;
        days.clear();
        CalendarFigures(parts_->games.Of(t), &f, &days);
        each(f);
    }
}

// ---- Columns ----------------------------------------------------------------------------------

namespace {

enum Figure {
    kTeam, kGames, kHome, kAway, kFirst, kLast, kOffDays, kStreak, kDoubleheaders,
    kSeries, kShortest, kLongest, kStand, kTrip, kStandSeries, kTripSeries, kSingleStands, kSingleTrips,
    kSemiRepeaters, kFigures
};

}  // namespace

const std::vector<FigureColumn>& TeamFigureColumns() {
    static const std::vector<FigureColumn> columns = {
        {"team", "Team", "team", false},
        {"games", "Games", "games", false},
        {"home", "Home", "home", false},
        {"away", "Away", "away", false},
        {"first", "First", "first", false},
        {"last", "Last", "last", false},
        {"off_days", "Off\ndays", "off", false},
        {"longest_streak", "Days\nin a row", "streak", false},
        {"doubleheader_dates", "Double-\nheaders", "dh", false},
        {"series", "Series", "series", true},
        {"shortest_series", "Shortest\nseries", "short", true},
        {"longest_series", "Longest\nseries", "long", true},
        {"longest_home_stand", "Longest\nhome stand", "stand", true},
        {"longest_road_trip", "Longest\nroad trip", "trip", true},
        {"longest_home_stand_series", "Home stand\n(series)", "stand-s", true},
        {"longest_road_trip_series", "Road trip\n(series)", "trip-s", true},
        {"single_series_stands", "One-series\nstands", "1-stand", true},
        {"single_series_trips", "One-series\ntrips", "1-trip", true},
        {"semi_repeaters", "Semi-\nrepeaters", "semi", true},
    };
    return columns;
}

int64_t FigureValue(const TeamFigures& t, size_t column) {
    switch (column) {
        case kGames: return static_cast<int64_t>(t.games);
        case kHome: return static_cast<int64_t>(t.home);
        case kAway: return static_cast<int64_t>(t.away);
        case kFirst: return t.first ? *t.first : INT64_MIN;
        case kLast: return t.last ? *t.last : INT64_MIN;
        case kOffDays: return static_cast<int64_t>(t.offDays);
        case kStreak: return static_cast<int64_t>(t.longestStreak);
        case kDoubleheaders: return static_cast<int64_t>(t.doubleheaderDates);
        case kSeries: return static_cast<int64_t>(t.series);
        case kShortest: return static_cast<int64_t>(t.shortestSeries);
        case kLongest: return static_cast<int64_t>(t.longestSeries);
        case kStand: return static_cast<int64_t>(t.longestHomeStand);
        case kTrip: return static_cast<int64_t>(t.longestRoadTrip);
        case kStandSeries: return static_cast<int64_t>(t.longestHomeStandSeries);
        case kTripSeries: return static_cast<int64_t>(t.longestRoadTripSeries);
        case kSingleStands: return static_cast<int64_t>(t.singleSeriesStands);
        case kSingleTrips: return static_cast<int64_t>(t.singleSeriesTrips);
        case kSemiRepeaters: return static_cast<int64_t>(t.semiRepeaters);
        default: return 0;
    }
}

std::string FigureText(const TeamFigures& t, size_t column) {
    switch (column) {
        case kTeam: return t.team;
        case kFirst: return t.first ? CalendarDateText(*t.first) : std::string();
        case kLast: return t.last ? CalendarDateText(*t.last) : std::string();
        default: return std::to_string(FigureValue(t, column));
    }
}

TeamFigures TotalFigures(const std::vector<TeamFigures>& teams, std::string label) {
    TeamFigures sum;
    sum.team = std::move(label);
    for (const TeamFigures& t : teams) AddToTotal(&sum, t);
    return sum;
}

void AddToTotal(TeamFigures* total, const TeamFigures& t) {
    TeamFigures& sum = *total;
    sum.games += t.games;
    sum.home += t.home;
    sum.away += t.away;
    if (t.first && (!sum.first || *t.first < *sum.first)) sum.first = t.first;
    if (t.last && (!sum.last || *t.last > *sum.last)) sum.last = t.last;
    sum.offDays += t.offDays;
    sum.longestStreak = std::max(sum.longestStreak, t.longestStreak);
    sum.doubleheaderDates += t.doubleheaderDates;
    sum.homeStands += t.homeStands;
    sum.roadTrips += t.roadTrips;
    sum.longestHomeStand = std::max(sum.longestHomeStand, t.longestHomeStand);
    sum.longestRoadTrip = std::max(sum.longestRoadTrip, t.longestRoadTrip);
    sum.longestHomeStandSeries = std::max(sum.longestHomeStandSeries, t.longestHomeStandSeries);
    sum.longestRoadTripSeries = std::max(sum.longestRoadTripSeries, t.longestRoadTripSeries);
    sum.singleSeriesStands += t.singleSeriesStands;
    sum.singleSeriesTrips += t.singleSeriesTrips;
    if (t.series > 0) {
        sum.shortestSeries = sum.series == 0 ? t.shortestSeries : std::min(sum.shortestSeries, t.shortestSeries);
    }
    sum.series += t.series;
    sum.longestSeries = std::max(sum.longestSeries, t.longestSeries);
    sum.semiRepeaters += t.semiRepeaters;
}

std::vector<int32_t> ProblemOfRow(const SeasonAnalysis& analysis, size_t rowCount, bool notes) {
    std::vector<int32_t> of(rowCount, -1);
    for (size_t p = 0; p < analysis.problems.size(); ++p) {
        if (analysis.problems[p].note && !notes) continue;
        for (const size_t r : analysis.problems[p].rows) {
            if (r < rowCount && of[r] < 0) of[r] = static_cast<int32_t>(p);
        }
    }
    return of;
}

}  // namespace slatewick
