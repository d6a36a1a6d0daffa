/*
 * Reads a league's wishes from text, tells before a build why they cannot hold, cuts a request
 * down to the part after a keep date, and checks a season against its wishes and aims. Both the
 * forecast (WishProblems) and the check (CheckSeason) turn schedule rows into a SeasonIndex of
 * games per day and ask it what a team, a park or a pairing does on a date. Names are trimmed
 * before they serve as keys, and dates are day numbers with both ends of a range included. The
 * aims on runs and idle days are counted from the season itself, apart from the search.
 */
#include "builder/build_wishes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/max_cardinality_matching.hpp>

#include "builder/build_model.h"
#include "formats/calendar_date.h"
#include "formats/team_name.h"
#include "formats/text.h"

namespace slatewick {

namespace {

using Pairing = std::pair<std::string, std::string>;  // visitor, home
using DayGames = std::map<int32_t, int>;                // day -> games (a double game counts two)

// Schedule rows, series lines and wishes all pass their team names through here before they become
// map keys. A name that skipped it could stand under a second key, and its games would not be
// found.
std::string Name(std::string_view name) { return std::string(TeamNameText(name)); }

// The wish descriptions also appear in the middle of sentences, so the capital is added only where
// one opens a sentence. The cast to unsigned char is needed because toupper is undefined for
// negative values.
std::string Sentence(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string PairingText(const Pairing& p) { return p.first + " at " + p.second; }

// Both ends of a range count, and an empty list covers no day.
bool Covers(const std::vector<DayRange>& ranges, int32_t day) {
    return std::any_of(ranges.begin(), ranges.end(), [day](const DayRange& r) { return r.first <= day && day <= r.last; });
}

// "a, b and c"
std::string Listed(const std::vector<std::string>& items) {
    // The last item is joined with "and", the others with commas: one item stands alone, two give
    // "a and b".
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// A null pointer is how SeasonIndex says that a team or pairing has no games at all, so it counts
// as zero here and callers need not test for it.
int On(const DayGames* days, int32_t day) {
    if (!days) return 0;
    const auto it = days->find(day);
    return it == days->end() ? 0 : it->second;
}

// A season's games by team, by home team and by pairing, day by day; rows whose date is not a
// real day, or is after `until`, are left out.
struct SeasonIndex {
    // A game is entered here for both of its teams, but in `home` for the home team only. A team's
    // away games are therefore the difference of the two, which is how the weekend balance is
    // worked out.
    std::map<std::string, DayGames> games;
    std::map<std::string, DayGames> home;
    std::map<Pairing, DayGames> pairing;

    // The pointers these lookups return point into the index's own maps, so they hold only while
    // the index lives. Null means no games.
    const DayGames* GamesOf(const std::string& team) const {
        const auto it = games.find(team);
        return it == games.end() ? nullptr : &it->second;
    }
    const DayGames* HomeOf(const std::string& team) const {
        const auto it = home.find(team);
        return it == home.end() ? nullptr : &it->second;
    }
    const DayGames* PairingOf(const Pairing& p) const {
        const auto it = pairing.find(p);
        return it == pairing.end() ? nullptr : &it->second;
    }
};

// Several rows of one day and pairing add up, so two single rows on a date count the same as one
// row for a double game.
SeasonIndex IndexOf(const std::vector<ScheduleGame>& rows, int32_t until = std::numeric_limits<int32_t>::max()) {
    SeasonIndex index;
    for (const ScheduleGame& row : rows) {
        const auto day = CalendarDay(row.date.view());
        if (!day || *day > until) continue;
        const std::string v = Name(row.visitor.view()), h = Name(row.home.view());
        // A row without two different teams would distort the counts, so it is passed over like a
        // row without a real date.
        if (v.empty() || h.empty() || v == h) continue;
        const int n = static_cast<int>(GamesOfRow(row));
        index.games[v][*day] += n;
        index.games[h][*day] += n;
        index.home[h][*day] += n;
        index.pairing[{v, h}][*day] += n;
    }
    return index;
}

// The series list's games by pairing; nothing when a line is one the builder refuses.
struct ListTotals {
    std::map<Pairing, int> games;
    std::set<std::string> teams;
};

// Lines that repeat a pairing add up: 3 games and 4 games of the same visitor and home make 7. The
// two directions of a pair of teams stay apart, as the key is visitor first.
std::optional<ListTotals> TotalsOf(const std::vector<SeriesEntry>& lines) {
    ListTotals totals;
    for (const SeriesEntry& line : lines) {
        const int games = SeriesLineGames(line.games);
        // One refused line gives up the whole list: totals that lacked it would make the later
        // checks name shortages that are not there.
        if (games == 0 || !IsTeamName(line.visitor) || !IsTeamName(line.home) || SameTeam(line.visitor, line.home)) {
            return std::nullopt;
        }
        const std::string v = Name(line.visitor), h = Name(line.home);
        totals.games[{v, h}] += games;
        totals.teams.insert(v);
        totals.teams.insert(h);
    }
    return totals;
}

// The games of each pairing on kept dates.
std::map<Pairing, int> KeptTotals(const SeasonIndex& kept) {
    std::map<Pairing, int> totals;
    for (const auto& [pairing, days] : kept.pairing) {
        for (const auto& [day, n] : days) totals[pairing] += n;
    }
    return totals;
}

// The lines less the kept games, taken from the first lines of each pairing first.
std::vector<SeriesEntry> LinesAfterKeep(const std::vector<SeriesEntry>& lines, std::map<Pairing, int> kept) {
    // `kept` is passed by value because it serves as the balance still to be taken. With lines of
    // 6 and 6 games and 8 kept, the first line is used up (2 left to take) and the second goes on
    // with 4.
    std::vector<SeriesEntry> rest;
    for (SeriesEntry line : lines) {
        int games = SeriesLineGames(line.games);
        if (games == 0) {  // the builder says what is wrong with it
            rest.push_back(line);
            continue;
        }
        // A pairing without kept games gets a new entry of zero here, so nothing is taken from its
        // line.
        int& left = kept[{Name(line.visitor), Name(line.home)}];
        const int taken = std::min(games, left);
        left -= taken;
        games -= taken;
        if (games == 0) continue;
        line.games = std::to_string(games);
        rest.push_back(line);
    }
    return rest;
}

// Cuts each range to first..last, both included; a range wholly outside ends up with its first day
// after its last and is dropped.
std::vector<DayRange> Clipped(const std::vector<DayRange>& ranges, int32_t first, int32_t last) {
    std::vector<DayRange> clipped;
    for (const DayRange& r : ranges) {
        const DayRange c{std::max(r.first, first), std::min(r.last, last)};
        if (c.first <= c.last) clipped.push_back(c);
    }
    return clipped;
}

// A team whose dates all fall outside is dropped with them, so no wish without dates is passed on.
std::vector<TeamDates> Clipped(const std::vector<TeamDates>& wishes, int32_t first, int32_t last) {
    std::vector<TeamDates> clipped;
    for (const TeamDates& w : wishes) {
        TeamDates c{w.team, Clipped(w.dates, first, last)};
        if (!c.dates.empty()) clipped.push_back(std::move(c));
    }
    return clipped;
}

// Whether the season plays the fixed series: its games on consecutive dates from its date, the
// series not begun the day before; *detail says what the season has instead.
bool FixedKept(const SeasonIndex& index, const FixedSeries& f, std::string* detail) {
    // The visitor comes first in the key, so the same two teams meeting at the other park do not
    // count as this series.
    const Pairing p{f.visitor, f.home};
    const DayGames* days = index.PairingOf(p);
    const std::string date = CalendarDateText(f.date);
    if (On(days, f.date) == 0) {
        *detail = PairingText(p) + " is not played on " + date;
        return false;
    }
    // Games of the pairing on the day before mean that the date falls inside a longer series
    // rather than at its start.
    if (On(days, f.date - 1) > 0) {
        *detail = "the series of " + PairingText(p) + " begins before " + date;
        return false;
    }
    int games = 0;
    // Adds up games from the date until the first day without one. For a series of 3, games on
    // three dates running pass; a fourth date running gives 4 and fails.
    for (int32_t d = f.date; On(days, d) > 0; ++d) games += On(days, d);
    if (games != f.games) {
        *detail = PairingText(p) + " plays " + CountText(games, "game", "games") + " from " + date;
        return false;
    }
    return true;
}

// The first of the days in `dates` on which `days` has games, with a count of the rest.
std::string FirstDates(const std::vector<int32_t>& dates) {
    // `dates` must not be empty, which the callers check first. It comes from DaysWithGames in
    // ascending order, so the front is the earliest date.
    std::string text = CalendarDateText(dates.front());
    if (dates.size() > 1) text += " and " + CountText(static_cast<long>(dates.size() - 1), "more date", "more dates");
    return text;
}

// The map runs in day order, so the days come out ascending and each only once, even where ranges
// overlap.
std::vector<int32_t> DaysWithGames(const DayGames* days, const std::vector<DayRange>& ranges) {
    std::vector<int32_t> found;
    if (!days) return found;
    for (const auto& [day, n] : *days) {
        if (n > 0 && Covers(ranges, day)) found.push_back(day);
    }
    return found;
}

// The wishes with their team names without a schedule field's blank fill.
LeagueWishes Trimmed(LeagueWishes w) {
    // Works on its own copy of the wishes, so the request keeps its names as they were given.
    for (TeamDates& t : w.parkClosed) t.team = Name(t.team);
    for (TeamDates& t : w.teamAway) t.team = Name(t.team);
    for (FixedSeries& f : w.fixedSeries) f.visitor = Name(f.visitor), f.home = Name(f.home);
    return w;
}

// The weekday numbers begin with Monday as 0, so Friday, Saturday and Sunday are 4, 5 and 6.
bool IsWeekend(int32_t day) { return WeekdayOfDayNumber(day) >= 4; }  // Friday to Sunday

// The teams left without a game on a date when as many as can are paired off, each pair by an
// edge (a pairing that may be played that day); none when every team can play.
std::vector<std::string> LeftUnpaired(const std::vector<std::string>& teams, const std::set<std::pair<size_t, size_t>>& edges) {
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
    // Vertex numbers are the positions in `teams`, which is why the edges must be given as such
    // positions and why mate[t] below belongs to teams[t].
    Graph g(teams.size());
    for (const auto& [a, b] : edges) boost::add_edge(a, b, g);
    std::vector<Vertex> mate(teams.size(), boost::graph_traits<Graph>::null_vertex());
    // A maximum matching is needed because pairing teams off greedily could leave out more than
    // necessary. If A can play B, C or D and these cannot play one another, one pair is the best
    // there is and two teams are left.
    boost::edmonds_maximum_cardinality_matching(g, mate.data());
    std::vector<std::string> left;
    for (size_t t = 0; t < teams.size(); ++t) {
        if (mate[t] == boost::graph_traits<Graph>::null_vertex()) left.push_back(teams[t]);
    }
    return left;
}

// One game of a team, as the season report reads a team's calendar.
struct Appearance {
    int32_t day;
    // The row's place in the season, which puts two games of one day in order.
    size_t row;
    std::string opponent;
    bool home;
};

// A team's longest run of game days, its longest home stand or road trip (runs of games on one
// side, days off not ending one) in games and in series (runs of one opponent on one side), and
// its stands and trips of a single series, as the season report counts them; of the runs that
// reach `from` only. With the first part of a season kept, the aims cover what is built after it
// and the runs going on from the team's last kept game, whole: the search carries each team's
// streak and stand across the seam, and the kept part before them stands as it is.
//
// Its series straight after one against the same opponent as the search counts them: with the
// parks swapped (semi-repeaters, as the season report counts them too) or not (repeaters). A
// series is played on consecutive days and has at most kLongestSeries games, so a run of games
// against one opponent at one park that a day without a game breaks is two series, and a run of
// n games holds (n + 3) / 4 at least; two short series played straight on read as one. Of those
// beginning after `from` only, the first series after it counted against the kept one before.
struct RunFigures {
    int streak = 0;
    int standGames = 0;
    int standSeries = 0;
    // A count rather than a maximum: CheckSeason adds it up over the teams, as that aim is one for
    // the whole league.
    int singles = 0;
    int semis = 0;
    int repeats = 0;
    // The first of them: the opponent, and the day the run of games against it that holds it begins.
    std::string backToBackOpponent;
    int32_t backToBackDay = 0;
};

// Takes the games by value because it sorts them. `from` is the day of the team's last kept game,
// or the least day there is when nothing is kept, in which case each run counts.
RunFigures RunsOf(std::vector<Appearance> games, int32_t from) {
    std::sort(games.begin(), games.end(),
              [](const Appearance& a, const Appearance& b) { return a.day != b.day ? a.day < b.day : a.row < b.row; });
    RunFigures f;
    int streak = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        if (i > 0 && games[i].day == games[i - 1].day) continue;
        streak = i > 0 && games[i - 1].day == games[i].day - 1 ? streak + 1 : 1;
        const bool ends = i + 1 == games.size() || games[i + 1].day > games[i].day + 1;
        if (ends && games[i].day >= from) f.streak = std::max(f.streak, streak);
    }
    int standGames = 0, standSeries = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        // Only a change between home and away starts a new stand. Home games against A, A, A, B, B
        // and then a road game give a stand of 5 games and 2 series, with or without days off
        // between them.
        const bool newStand = i == 0 || games[i].home != games[i - 1].home;
        if (newStand) standGames = standSeries = 0;
        // Counts changes of opponent, so two series running against one opponent at one park add
        // only one here; they are found as repeaters further down.
        if (newStand || games[i].opponent != games[i - 1].opponent) ++standSeries;
        ++standGames;
        const bool ends = i + 1 == games.size() || games[i + 1].home != games[i].home;
        // A stand is measured from its very first game, even a kept one, but recorded only if its
        // last game falls on or after `from`. A stand that ended earlier belongs to the kept part.
        if (ends && games[i].day >= from) {
            f.standGames = std::max(f.standGames, standGames);
            f.standSeries = std::max(f.standSeries, standSeries);
            if (standSeries == 1) ++f.singles;
        }
    }
    // Rounds up: 4 games fit in one series, 5 need two, and none give zero.
    const auto seriesIn = [](long n) { return (n + kLongestSeries - 1) / kLongestSeries; };
    for (size_t i = 0, j = 0; i < games.size(); i = j) {
        long kept = 0;
        // Gathers games i to j - 1: one opponent at one park, with no day missed between them. Two
        // games on the same day stay in the run, as the day may be equal or one later.
        for (j = i; j < games.size() && games[j].opponent == games[i].opponent && games[j].home == games[i].home &&
                    (j == i || games[j].day <= games[j - 1].day + 1);
             ++j) {
            // The games are sorted by day, so the kept ones are the first `kept` of the run.
            kept += games[j].day <= from;
        }
        const long n = static_cast<long>(j - i);
        // A run made up of kept games alone has nothing built in it to count.
        if (kept == n) continue;
        const int32_t built = games[i + static_cast<size_t>(kept)].day;
        int found = 0;
        // Looks at how a wholly built run follows the game before it. The same opponent on the
        // other side is a semi-repeater; on the same side it is a repeater, split from the earlier
        // run by a day without a game. A run that begins with kept games is left out, as its start
        // was not built.
        if (i > 0 && kept == 0 && games[i - 1].opponent == games[i].opponent) {
            ++(games[i - 1].home == games[i].home ? f.repeats : f.semis);
            ++found;
        }
        // Counts the series beyond the first, or beyond those the kept games already fill. A built
        // run of 5 gives 2 - 1 = 1 repeater. With 3 kept games and 1 built, 1 - 1 = 0: the built
        // game finishes the kept series.
        const long within = seriesIn(n) - std::max(1L, seriesIn(kept));
        if (within > 0) f.repeats += static_cast<int>(within), ++found;
        // Only the first find is named in the message. Its day is that of the run's first built
        // game, so that a run across the seam is not dated into the kept part.
        if (found > 0 && f.backToBackOpponent.empty()) f.backToBackOpponent = games[i].opponent, f.backToBackDay = built;
    }
    return f;
}

// The longest stretch of a team's playable days without a game from `first` to `last` (days off
// neither counted nor ending one), before its first game and after its last too, and the day it
// begins; `playableBefore` holds the playable days before each day from `first`, one more at the
// end. As the search counts idle days.
std::pair<int, int32_t> LongestIdle(const DayGames* games, int32_t first, int32_t last,
                                    const std::vector<int>& playableBefore) {
    // Holds for days from `first` to the day after `last`, the extra entry that closes the final
    // stretch.
    const auto before = [&](int32_t day) { return playableBefore[static_cast<size_t>(day - first)]; };
    std::pair<int, int32_t> longest{0, first};
    int32_t from = first;  // the day after the last game
    const auto stretch = [&](int32_t to) {  // idle from `from` up to the day before `to`
        // With each day playable from day 1 to day 10 and games on days 3 and 8, the stretches are
        // 2, 4 and 2 days, so the result is 4 from day 4. A later stretch of equal length does not
        // replace an earlier one.
        const int idle = before(to) - before(from);
        if (idle > longest.first) longest = {idle, from};
    };
    if (games) {
        for (const auto& [day, n] : *games) {
            // Games outside the span, such as kept ones before it, must neither end a stretch nor
            // be looked up in the table.
            if (n == 0 || day < first || day > last) continue;
            stretch(day);
            from = day + 1;
        }
    }
    // Closes the stretch after the last game. For a team without games, this is the whole span.
    stretch(last + 1);
    while (longest.second < last && before(longest.second + 1) == before(longest.second)) ++longest.second;  // a day off
    return longest;
}

// Each team's runs as the aims count them (see RunFigures), by name; the games up to `keep` are
// the kept ones (none with the least day there is: every run counts).
std::map<std::string, RunFigures> RunsOfTeams(const std::vector<ScheduleGame>& season, int32_t keep) {
    std::map<std::string, std::vector<Appearance>> games;
    std::map<std::string, int32_t> from;
    for (size_t i = 0; i < season.size(); ++i) {
        const ScheduleGame& row = season[i];
        const auto day = CalendarDay(row.date.view());
        if (!day) continue;
        const std::string v = Name(row.visitor.view()), h = Name(row.home.view());
        if (v.empty() || h.empty() || v == h) continue;
        // A row for a double game is entered once for each of its games, so that stands are
        // measured in games.
        for (size_t n = GamesOfRow(row); n > 0; --n) {
            games[v].push_back({*day, i, h, false});
            games[h].push_back({*day, i, v, true});
        }
        // Notes each team's latest kept game. The seam differs from team to team, since a team may
        // have been idle on the keep date itself.
        if (*day <= keep) {
            for (const std::string& t : {v, h}) {
                auto [it, fresh] = from.emplace(t, *day);
                if (!fresh) it->second = std::max(it->second, *day);
            }
        }
    }
    std::map<std::string, RunFigures> runs;
    for (auto& [team, list] : games) {
        const auto f = from.find(team);
        // A team without kept games gets the least day, so that its runs are all taken as built.
        runs[team] = RunsOf(std::move(list), f == from.end() ? std::numeric_limits<int32_t>::min() : f->second);
    }
    return runs;
}

// The first three of `items` and a count of the rest: "a, b, c and 2 more teams".
std::vector<std::string> FirstThree(std::vector<std::string> items) {
    // Four names become three and "1 more team", which Listed then joins as its last item. Up to
    // three stay as they are.
    if (items.size() > 3) {
        const long more = static_cast<long>(items.size() - 3);
        items.resize(3);
        items.push_back(CountText(more, "more team", "more teams"));
    }
    return items;
}

// The aims of how each team's games spread (BuildAims::spread): its series straight after one
// against the same opponent, and its playable days in a row without a game. `runs` are the
// season's runs as RunsOfTeams counts them; with a keep date the calendar is the part after it.
template <typename Check, typename Miss>
void CheckSpread(const std::vector<ScheduleGame>& season, const BuildRequest& request, const BuildAims& aims,
                 const std::map<std::string, RunFigures>& runs, std::optional<int32_t> keep, Check check, Miss miss) {
    const std::string after = keep ? " after " + CalendarDateText(*keep) : std::string();
    std::vector<std::string> allowed;
    // Finds the idle aim that most teams share, which the wish states for the league. On a tie the
    // smaller aim is used, as the map runs upward and max_element returns the first of equals.
    // `spread` must not be empty, or there would be no element to take; the caller checks that.
    std::map<int, int> idleAims;  // aim -> teams
    for (const TeamSpreadAims& t : aims.spread) {
        if (t.backToBack > 0) allowed.push_back(Name(t.team) + " (" + std::to_string(t.backToBack) + " allowed)");
        ++idleAims[t.idleDays];
    }
    // This reference is still in use after the second check is added below, so it relies on the
    // room CheckSeason reserved for the list.
    WishCheck& backToBack =
        check("no semi-repeaters or repeaters: no series straight after one against the same opponent" +
              (allowed.empty() ? std::string() : ", but for " + Listed(FirstThree(allowed))) + after);
    for (const TeamSpreadAims& t : aims.spread) {
        const auto f = runs.find(Name(t.team));
        // Semi-repeaters and repeaters share one allowance: a team allowed 2 may have one of each,
        // and a third of either kind misses the aim. A team without games has no runs and is
        // passed over.
        if (f == runs.end() || f->second.semis + f->second.repeats <= t.backToBack) continue;
        std::vector<std::string> counts;
        if (f->second.semis > 0) counts.push_back(CountText(f->second.semis, "semi-repeater", "semi-repeaters"));
        if (f->second.repeats > 0) counts.push_back(CountText(f->second.repeats, "repeater", "repeaters"));
        const bool one = f->second.semis + f->second.repeats == 1;
        miss(backToBack, Name(t.team) + " has " + Listed(counts) + (one ? ", in" : ", the first in") + " its games against " +
                             f->second.backToBackOpponent + " from " + CalendarDateText(f->second.backToBackDay));
    }

    // The idle days most teams are held to in the wish's words, the other teams named with theirs.
    const int usual = std::max_element(idleAims.begin(), idleAims.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->first;
    std::vector<std::string> others;
    for (const TeamSpreadAims& t : aims.spread) {
        if (t.idleDays != usual) others.push_back(std::to_string(t.idleDays) + " for " + Name(t.team));
    }
    WishCheck& idle = check("every team's games spread over the calendar: no more than " +
                            CountText(usual, "playable day", "playable days") + " in a row without a game" +
                            (others.empty() ? std::string() : ", " + Listed(FirstThree(others))) + after);
    const auto firstDay = CalendarDay(request.firstDate);
    const auto lastDay = CalendarDay(request.lastDate);
    if (!firstDay || !lastDay) return;
    // The idle aim covers the days that were built, so with a keep date the count begins on the
    // day after it.
    const int32_t first = keep ? std::max(*firstDay, *keep + 1) : *firstDay, last = *lastDay;
    if (last < first) return;
    // One entry for each day and one more for the end. With playable, off, playable the table is
    // 0, 1, 1, 2, and any stretch is the difference of two entries.
    std::vector<int> playableBefore(static_cast<size_t>(last - first) + 2, 0);
    for (int32_t d = first; d <= last; ++d) {
        playableBefore[static_cast<size_t>(d - first) + 1] =
            playableBefore[static_cast<size_t>(d - first)] + (Covers(request.daysOff, d) ? 0 : 1);
    }
    const SeasonIndex index = IndexOf(season);
    for (const TeamSpreadAims& t : aims.spread) {
        // A team missing from the index gives a null pointer here, and LongestIdle then counts the
        // whole span as idle.
        const auto [days, from] = LongestIdle(index.GamesOf(Name(t.team)), first, last, playableBefore);
        if (days > t.idleDays) {
            miss(idle, Name(t.team) + " has no game on " + CountText(days, "playable day", "playable days") +
                           " in a row from " + CalendarDateText(from));
        }
    }
}

}  // namespace

// Gives the wish, or nothing with the reason in *error. `error` is written through without a test,
// so it must point to a string. `parkClosed` changes only the words of a message, not how the
// dates are read.
std::optional<TeamDates> ReadTeamDates(std::string_view team, std::string_view dates, bool parkClosed,
                                       std::string* error) {
    const std::string problem = TeamNameProblem("the team", team);
    if (!problem.empty()) {
        *error = problem;
        return std::nullopt;
    }
    TeamDates wish;
    wish.team = Name(team);
    const std::string what = parkClosed ? ParkClosedDates(wish.team) : TeamAwayDates(wish.team);
    auto ranges = ParseDaysOff(dates, error, what);
    if (!ranges) return std::nullopt;
    // A text that names no date is refused rather than kept as a wish that asks for nothing.
    if (ranges->empty()) {
        *error = what + " name no date";
        return std::nullopt;
    }
    wish.dates = std::move(*ranges);
    return wish;
}

// Checks the pairing, then the games, then the date, and reports the first thing wrong. The names
// are trimmed before they are stored, so the result can be compared with the index directly.
std::optional<FixedSeries> ReadFixedSeries(std::string_view pairing, std::string_view games, std::string_view date,
                                           std::string* error) {
    const size_t at = pairing.find('@');
    if (at == std::string_view::npos) {
        *error = "a fixed series is VISITOR@HOME, not '" + std::string(pairing) + "'";
        return std::nullopt;
    }
    const std::string_view visitor = pairing.substr(0, at), home = pairing.substr(at + 1);
    std::string problem = TeamNameProblem("the visitor", visitor);
    if (problem.empty()) problem = TeamNameProblem("the home team", home);
    // Each test runs only while no problem has been found, so the first message is not overwritten
    // by a later one.
    if (problem.empty() && SameTeam(visitor, home)) problem = "a fixed series is of two teams, not " + Name(home) + " twice";
    if (!problem.empty()) {
        *error = problem;
        return std::nullopt;
    }
    FixedSeries f;
    f.visitor = Name(visitor);
    f.home = Name(home);
    const std::string gamesText(games);
    // The length is tested first, so "100" is turned down for its three characters; a zero then
    // stands for any text that is not a usable number of games.
    f.games = gamesText.size() <= 2 ? SeriesLineGames(gamesText) : 0;
    if (f.games == 0) {
        *error = "the games of a fixed series are a whole number from 1 to 99, not '" + gamesText + "'";
        return std::nullopt;
    }
    const auto day = CalendarDay(date);
    if (!day) {
        *error = NotADate(date);
        return std::nullopt;
    }
    f.date = *day;
    return f;
}

// Only the first colon separates; whatever follows it is read as the dates.
std::optional<TeamDates> ReadTeamDatesText(std::string_view text, bool parkClosed, std::string* error) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        *error = "TEAM:DATES, not '" + std::string(text) + "'";
        return std::nullopt;
    }
    return ReadTeamDates(text.substr(0, colon), text.substr(colon + 1), parkClosed, error);
}

std::optional<FixedSeries> ReadFixedSeriesText(std::string_view text, std::string* error) {
    const size_t first = text.find(':');
    // Without a first colon there is no second to look for, so "not found" is carried over and one
    // test covers both cases. In A@B:3:DATE the parts are A@B, 3 and DATE.
    const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) {
        *error = "VISITOR@HOME:GAMES:DATE, not '" + std::string(text) + "'";
        return std::nullopt;
    }
    return ReadFixedSeries(text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1),
                           error);
}

bool ReadKeptSchedule(const std::string& path, std::vector<ScheduleGame>* rows, std::string* error) {
    // Emptied first, so that nothing of an earlier schedule stays among the rows.
    rows->clear();
    const ScheduleReadResult result = ReadScheduleFile(path, GameRule::Editor, rows);
    if (!result.opened) {
        *error = result.error;
        return false;
    }
    return true;
}

// These descriptions name a wish both in the problems told before a build and in the checks made
// after it, so a change of wording here shows in both.
std::string DescribeParkClosed(const TeamDates& wish) { return wish.team + "'s park closed on " + DatesText(wish.dates); }
std::string DescribeTeamAway(const TeamDates& wish) { return wish.team + " away on " + DatesText(wish.dates); }
std::string DescribeFixedSeries(const FixedSeries& wish) {
    return wish.visitor + " at " + wish.home + ", " + CountText(wish.games, "game", "games") + " from " +
           CalendarDateText(wish.date);
}
std::string DescribeEveryonePlays(const std::vector<DayRange>& dates) { return "everyone plays on " + DatesText(dates); }

// The day `until` itself is included. Rows keep their order, and a row whose date is not a real
// day is left out.
std::vector<ScheduleGame> GamesUpTo(const std::vector<ScheduleGame>& games, int32_t until) {
    std::vector<ScheduleGame> kept;
    for (const ScheduleGame& g : games) {
        const auto day = CalendarDay(g.date.view());
        if (day && *day <= until) kept.push_back(g);
    }
    return kept;
}

// Returns one sentence for each conflict it finds. It splits the season at the keep date, tests
// each wish against the calendar, the series list and the kept games, then the wishes against one
// another, and last each team's games against the dates left to it. An empty answer means that
// none of these tests failed, not that a season must exist.
std::vector<std::string> WishProblems(const BuildRequest& request) {
    std::vector<std::string> out;
    const auto first = CalendarDay(request.firstDate);
    const auto last = CalendarDay(request.lastDate);
    if (!first || !last || *last < *first || *last - *first + 1 > kLongestCalendar) return out;  // the builder says why
    const auto list = TotalsOf(request.lines);
    if (!list) return out;
    // The ranges are cut to the calendar, so a range that reaches far beyond it adds no needless
    // days.
    std::set<int32_t> off;
    for (const DayRange& r : request.daysOff) {
        for (int32_t d = std::max(r.first, *first); d <= std::min(r.last, *last); ++d) off.insert(d);
    }
    const std::string calendar = "(" + CalendarDateText(*first) + " to " + CalendarDateText(*last) + ")";
    const LeagueWishes w = Trimmed(request.wishes);

    // The keep: what stands, and what is left of each pairing after it.
    std::optional<int32_t> keep;
    SeasonIndex kept;
    // Begins as the whole list and loses the kept games below; without a keep date it stays the
    // whole list.
    std::map<Pairing, int> restGames = list->games;
    if (!request.keepUntil.empty()) {
        keep = CalendarDay(request.keepUntil);
        // An unusable keep date is returned as the only problem, since the tests below all depend
        // on where the season is split.
        if (!keep) return {"The keep date " + NotADate(request.keepUntil) + "."};
        if (*keep < *first) {
            return {"The keep date " + request.keepUntil + " comes before the first date " + CalendarDateText(*first) + "."};
        }
        if (*keep >= *last) {
            return {"The keep date " + request.keepUntil + " is not before the last date " + CalendarDateText(*last) +
                    ": nothing would be left to build."};
        }
        kept = IndexOf(request.kept, *keep);
        for (const auto& [pairing, games] : KeptTotals(kept)) {
            const auto it = list->games.find(pairing);
            const int total = it == list->games.end() ? 0 : it->second;
            if (games > total) {
                out.push_back(PairingText(pairing) + ": the kept schedule has " + CountText(games, "game", "games") + " up to " +
                              request.keepUntil + ", the series list " + (total == 0 ? "none" : std::to_string(total)) + ".");
            } else {
                // Subtracted only when the list has that many games, so no pairing falls below
                // zero. A pairing with too many kept games is reported and keeps its full total.
                restGames[pairing] -= games;
            }
        }
    }
    const int32_t restFirst = keep ? *keep + 1 : *first;
    const std::string after = keep ? " after the keep date " + request.keepUntil : std::string();
    // True only for days up to a keep date that is set; without one, each day is still to be
    // built.
    auto isKept = [&keep](int32_t day) { return keep && day <= *keep; };

    // Teams the list does not have, and dates outside the calendar.
    auto known = [&](const std::string& wish, const std::string& team) {
        if (list->teams.count(team)) return true;
        out.push_back(Sentence(wish) + ": " + team + " is not a team of the series list.");
        return false;
    };
    // Stops at the first range outside the calendar, so a wish is reported once however many of
    // its ranges lie outside.
    auto within = [&](const std::string& wish, const std::vector<DayRange>& ranges) {
        for (const DayRange& r : ranges) {
            if (r.first < *first || r.last > *last) {
                out.push_back(Sentence(wish) + ": " + DatesText({r}) + " is not within the calendar " + calendar + ".");
                return false;
            }
        }
        return true;
    };

    // One entry for each wish, in the order of the wishes. The tests further down pass over a wish
    // marked false, so a wrong team or date does not lead to further messages that only follow
    // from it.
    std::vector<bool> parkOk, awayOk;
    for (const TeamDates& pc : w.parkClosed) {
        const std::string wish = DescribeParkClosed(pc);
        bool ok = known(wish, pc.team);
        // `within` stands before `ok` so that it is called even when the team is unknown; both
        // problems are then told at once.
        ok = within(wish, pc.dates) && ok;
        if (ok && keep) {
            // A closed park is broken only by home games, so the home index is asked. The wish to
            // be away, further down, asks for the team's games at either park.
            const auto played = DaysWithGames(kept.HomeOf(pc.team), pc.dates);
            if (!played.empty()) {
                out.push_back(Sentence(wish) + ": the kept schedule has " + pc.team + " at home on " + FirstDates(played) + ".");
            }
        }
        parkOk.push_back(ok);
    }
    for (const TeamDates& ta : w.teamAway) {
        const std::string wish = DescribeTeamAway(ta);
        bool ok = known(wish, ta.team);
        ok = within(wish, ta.dates) && ok;
        if (ok && keep) {
            const auto played = DaysWithGames(kept.GamesOf(ta.team), ta.dates);
            if (!played.empty()) {
                out.push_back(Sentence(wish) + ": the kept schedule has " + ta.team + " playing on " + FirstDates(played) + ".");
            }
        }
        awayOk.push_back(ok);
    }

    // Fixed series: within the calendar, one of the series the list makes, on dates free for both teams.
    std::map<Pairing, std::vector<int>> seriesLeft;  // lengths of the series the list makes after the keep
    // The fixed series are matched against the lengths the list is cut into. Pairings that the
    // kept games have used up get no entry.
    for (const auto& [pairing, games] : restGames) {
        if (games > 0) seriesLeft[pairing] = CutIntoSeries(games);
    }
    std::vector<bool> fixedOk;
    for (const FixedSeries& f : w.fixedSeries) {
        const std::string wish = DescribeFixedSeries(f);
        const Pairing p{f.visitor, f.home};
        bool ok = known(wish, f.visitor);
        ok = known(wish, f.home) && ok;
        // The last date at one game a day: 3 games from day 10 end on day 12.
        const int32_t end = f.date + f.games - 1;
        if (ok && (f.date < *first || end > *last)) {
            out.push_back(Sentence(wish) + ": " + DatesText({{f.date, end}}) + " is not within the calendar " + calendar + ".");
            ok = false;
        }
        if (ok && isKept(f.date)) {
            std::string detail;
            // A series that begins by the keep date must also end by it, and then the kept
            // schedule must already play it. One that crosses the date is refused, as its start
            // can no longer be placed.
            if (end > *keep) {
                out.push_back(Sentence(wish) + ": the series would begin on or before the keep date " + request.keepUntil +
                              " and end after it.");
            } else if (!FixedKept(kept, f, &detail)) {
                out.push_back(Sentence(wish) + ": the kept schedule stands as it is up to " + request.keepUntil +
                              ", and there " + detail + ".");
            }
            // False takes it out of the collision tests below, which concern only series still to
            // be placed.
            fixedOk.push_back(false);  // kept as it stands: nothing to place
            continue;
        }
        if (ok) {
            auto it = seriesLeft.find(p);
            if (it == seriesLeft.end()) {
                const bool listHas = list->games.count(p) > 0;
                out.push_back(Sentence(wish) + ": the series list has no games of " + PairingText(p) +
                              (listHas ? after : std::string()) + ".");
                ok = false;
            } else {
                std::vector<int>& lengths = it->second;
                // Lengths must match exactly. With series of 3, 3 and 4 games, two fixed series of
                // 3 are accepted and a third is not.
                const auto length = std::find(lengths.begin(), lengths.end(), f.games);
                if (length == lengths.end()) {
                    std::vector<std::string> shown;
                    for (const int n : lengths) shown.push_back(std::to_string(n));
                    out.push_back(Sentence(wish) + ": not one of the series the list makes; " + PairingText(p) +
                                  (lengths.empty() ? " has no series left that another fixed series does not take"
                                                   : " is played" + after + " in series of " + Listed(shown) + " games") +
                                  ".");
                    ok = false;
                } else {
                    // Takes the length out, so that two wishes cannot claim the same series.
                    lengths.erase(length);
                }
            }
        }
        if (ok) {
            for (int32_t d = f.date; d <= end; ++d) {
                if (off.count(d)) {
                    out.push_back(Sentence(wish) + ": " + CalendarDateText(d) + " is a league day off.");
                    ok = false;
                    break;
                }
            }
        }
        if (ok) {
            // Reports only the first date on which the series meets the other wish, then stops:
            // one message for each pair of wishes is enough.
            auto collide = [&](const std::string& other, const std::vector<DayRange>& dates) {
                for (int32_t d = f.date; d <= end; ++d) {
                    if (Covers(dates, d)) {
                        out.push_back(Sentence(wish) + " and " + other + " collide on " + CalendarDateText(d) + ".");
                        return;
                    }
                }
            };
            for (size_t i = 0; i < w.parkClosed.size(); ++i) {
                // A closed park concerns only the home team of the series, while a team that is
                // away, below, can play neither as visitor nor at home.
                if (parkOk[i] && w.parkClosed[i].team == f.home) collide(DescribeParkClosed(w.parkClosed[i]), w.parkClosed[i].dates);
            }
            for (size_t i = 0; i < w.teamAway.size(); ++i) {
                const std::string& t = w.teamAway[i].team;
                if (awayOk[i] && (t == f.home || t == f.visitor)) collide(DescribeTeamAway(w.teamAway[i]), w.teamAway[i].dates);
            }
        }
        fixedOk.push_back(ok);
    }
    for (size_t i = 0; i < w.fixedSeries.size(); ++i) {
        // Starts after i, so each pair of fixed series is compared once and never with itself.
        for (size_t j = i + 1; j < w.fixedSeries.size(); ++j) {
            if (!fixedOk[i] || !fixedOk[j]) continue;
            const FixedSeries& a = w.fixedSeries[i];
            const FixedSeries& b = w.fixedSeries[j];
            std::string shared;
            for (const std::string& t : {a.visitor, a.home}) {
                if (t == b.visitor || t == b.home) shared = t;
            }
            // Date plus games is the day after a series ends, hence the 1 taken off. Three games
            // from day 10 and three from day 12 overlap from day 12 to min(13, 15) - 1 = 12, so
            // they collide on day 12.
            const int32_t from = std::max(a.date, b.date), to = std::min(a.date + a.games, b.date + b.games) - 1;
            if (!shared.empty() && from <= to) {
                out.push_back(Sentence(DescribeFixedSeries(a)) + " and " + DescribeFixedSeries(b) + " collide on " +
                              CalendarDateText(from) + ": " + shared + " cannot play both.");
            }
        }
    }

    // Everyone plays: a day the league plays, every team free, and a league that pairs off.
    if (!w.everyonePlays.empty()) {
        const std::string wish = DescribeEveryonePlays(w.everyonePlays);
        const long teams = static_cast<long>(list->teams.size());
        if (within(wish, w.everyonePlays)) {
            if (teams > 2 * static_cast<long>(kMostGamesOnADate)) {
                out.push_back(Sentence(wish) + ": the league has " + std::to_string(teams) + " teams, a date holds at most " +
                              std::to_string(kMostGamesOnADate) + " games.");
            } else if (teams % 2 == 1) {  // a doubleheader is two games of one pair: no help
                out.push_back(Sentence(wish) + ": the league has " + std::to_string(teams) +
                              " teams, and a date's games pair them off.");
            }
            // With an odd number of teams, or too many for one date, no pairing can succeed. That
            // has been said above, so the matching is not tried for each date.
            const bool pairable = teams % 2 == 0 && teams <= 2 * static_cast<long>(kMostGamesOnADate);
            const std::vector<std::string> teamList(list->teams.begin(), list->teams.end());
            // The dates on which the pairings with games left cannot pair every team off, with
            // the teams left out on the first.
            std::vector<int32_t> unpairedDates;
            std::vector<std::string> unpaired;
            // The teams that still have games after the keep. One missing here can never be
            // paired, and is named by a message of its own further down.
            std::set<std::string> restTeams;
            for (const auto& [pairing, games] : restGames) {
                if (games > 0) restTeams.insert(pairing.first), restTeams.insert(pairing.second);
            }
            for (const DayRange& r : w.everyonePlays) {
                for (int32_t d = r.first; d <= r.last; ++d) {
                    const std::string date = CalendarDateText(d);
                    if (isKept(d)) {
                        std::vector<std::string> idle;
                        // Kept dates cannot be changed, so they are tested as they were played and
                        // then left; the tests for dates still to be built do not apply to them.
                        for (const std::string& t : list->teams) {
                            if (On(kept.GamesOf(t), d) == 0) idle.push_back(t);
                        }
                        if (!idle.empty()) {
                            out.push_back(Sentence(wish) + ": the kept schedule stands as it is up to " + request.keepUntil +
                                          ", and " + Listed(idle) + (idle.size() == 1 ? " does" : " do") +
                                          " not play on " + date + ".");
                        }
                        continue;
                    }
                    if (off.count(d)) {
                        out.push_back(Sentence(wish) + ": " + date + " is a league day off.");
                        continue;
                    }
                    bool away = false;
                    for (size_t i = 0; i < w.teamAway.size(); ++i) {
                        if (awayOk[i] && Covers(w.teamAway[i].dates, d)) {
                            out.push_back(Sentence(wish) + " and " + DescribeTeamAway(w.teamAway[i]) + " collide on " + date + ".");
                            away = true;
                        }
                    }
                    // The matching is tried only where no simpler reason already explains a team
                    // left out. The sizes can be compared because restTeams holds only teams of
                    // the list.
                    if (!pairable || away || restTeams.size() != list->teams.size()) continue;
                    std::set<std::pair<size_t, size_t>> edges;
                    for (const auto& [pairing, games] : restGames) {
                        bool closed = false;
                        for (size_t i = 0; i < w.parkClosed.size(); ++i) {
                            // A closed park rules out only the pairing played there. The same two
                            // teams may still meet at the other park if that pairing has games
                            // left, and its own turn in the loop then adds the edge.
                            closed = closed || (parkOk[i] && w.parkClosed[i].team == pairing.second && Covers(w.parkClosed[i].dates, d));
                        }
                        if (games <= 0 || closed) continue;
                        const auto a = static_cast<size_t>(std::distance(list->teams.begin(), list->teams.find(pairing.first)));
                        const auto b = static_cast<size_t>(std::distance(list->teams.begin(), list->teams.find(pairing.second)));
                        // Lower position first, so A at B and B at A give one edge. The positions
                        // follow the set's order, the same order in which teamList was filled.
                        edges.insert({std::min(a, b), std::max(a, b)});
                    }
                    std::vector<std::string> left = LeftUnpaired(teamList, edges);
                    if (left.empty()) continue;
                    // Keeps the names for the first such date only, the one the message names;
                    // later dates are just counted.
                    if (unpairedDates.empty()) unpaired = std::move(left);
                    unpairedDates.push_back(d);
                }
            }
            // A game on each of the dates after the keep: no fewer games left than dates, and no
            // more of them in a row than a team may play.
            std::set<int32_t> dates;
            for (const DayRange& r : w.everyonePlays) {
                for (int32_t d = r.first; d <= r.last; ++d) dates.insert(d);
            }
            // `dates` is a set, so ranges that overlap do not count a date twice. Kept dates and
            // days off need no further game.
            const long datesLeft = std::count_if(dates.begin(), dates.end(), [&](int32_t d) { return !isKept(d) && !off.count(d); });
            std::map<std::string, int> gamesLeft;
            for (const auto& [pairing, games] : restGames) gamesLeft[pairing.first] += games, gamesLeft[pairing.second] += games;
            for (const auto& [team, n] : gamesLeft) {
                // A team with 2 games left cannot play on 3 dates. A team with none is left to the
                // message below, so it is not named twice.
                if (n > 0 && n < datesLeft) {
                    out.push_back(Sentence(wish) + ": " + team + " has " + CountText(n, "game", "games") + " left" + after +
                                  ", for " + CountText(datesLeft, "date", "dates") + ".");
                }
            }
            int run = 0, longest = 0;
            for (auto it = dates.begin(); it != dates.end(); ++it) {
                // The set is in day order, so the run grows when the date before is exactly one
                // day earlier and starts again at 1 otherwise: days 4, 5, 6 and 9 give a longest
                // run of 3.
                run = it != dates.begin() && *std::prev(it) == *it - 1 ? run + 1 : 1;
                longest = std::max(longest, run);
            }
            if (longest > request.maxStreak) {
                out.push_back(Sentence(wish) + ": " + std::to_string(longest) + " dates in a row, and a team plays at most " +
                              CountText(request.maxStreak, "game day", "game days") + " in a row.");
            }
            if (!unpairedDates.empty()) {
                const long playing = teams - static_cast<long>(unpaired.size());
                out.push_back(Sentence(wish) + ": the pairings with games left" + after +
                              " cannot pair every team off on " + FirstDates(unpairedDates) + "; at most " +
                              std::to_string(playing) + " of the " + std::to_string(teams) +
                              " teams can play (paired as well as they can be, " + Listed(unpaired) + " are left out).");
            }
            // If the dates all lie in the kept part, a team may have used up its games without
            // harm to the wish.
            const bool anyAfterKeep = std::any_of(w.everyonePlays.begin(), w.everyonePlays.end(),
                                                  [&](const DayRange& r) { return !isKept(r.last); });
            for (const std::string& t : list->teams) {
                if (anyAfterKeep && !restTeams.count(t)) {
                    out.push_back(Sentence(wish) + ": " + t + " has no games left" + after + ".");
                }
            }
        }
    }

    // Every team's games, and home games, in the dates its wishes leave it.
    std::map<std::string, int> games, homeGames;
    for (const auto& [pairing, n] : restGames) {
        // A game counts for both teams here but as a home game for one only, as the two limits
        // below differ: a closed park takes home dates, a date away takes any.
        games[pairing.first] += n;
        games[pairing.second] += n;
        homeGames[pairing.second] += n;
    }
    const int dh = w.doubleheaders;
    // Each team's dates after the keep taken by its wishes (1 away, 2 park closed), and the
    // wishes that take them.
    const size_t span = static_cast<size_t>(*last - restFirst + 1);
    struct Taken {
        std::vector<char> days;
        std::vector<std::string> away, closed;
    };
    std::map<std::string, Taken> taken;
    // Marks the dates one wish takes from its team and notes the wish's text in the list chosen by
    // the member pointer, away or closed. Days off are passed over because they are not playable
    // and would otherwise be taken off twice.
    auto take = [&](const TeamDates& wish, char how, std::vector<std::string> Taken::*said, const std::string& text) {
        Taken& t = taken[wish.team];
        t.days.resize(span, 0);
        bool any = false;
        for (const DayRange& r : wish.dates) {
            for (int32_t d = std::max(r.first, restFirst); d <= std::min(r.last, *last); ++d) {
                if (off.count(d)) continue;
                char& day = t.days[static_cast<size_t>(d - restFirst)];
                // The smaller mark wins, so a date both away and closed counts as away (1)
                // whichever wish comes first. Each date thus falls in one of the two counts below
                // and is not subtracted twice.
                day = std::min<char>(day == 0 ? how : day, how);
                any = true;
            }
        }
        // A wish that takes no playable date after the keep is not noted, so the message does not
        // blame it.
        if (any) (t.*said).push_back(text);
    };
    for (size_t i = 0; i < w.teamAway.size(); ++i) {
        if (awayOk[i]) take(w.teamAway[i], 1, &Taken::away, DescribeTeamAway(w.teamAway[i]));
    }
    for (size_t i = 0; i < w.parkClosed.size(); ++i) {
        if (parkOk[i]) take(w.parkClosed[i], 2, &Taken::closed, DescribeParkClosed(w.parkClosed[i]));
    }
    int playable = 0;
    for (int32_t d = restFirst; d <= *last; ++d) playable += off.count(d) == 0;
    for (const auto& [team, t] : taken) {
        const std::vector<std::string>& away = t.away;
        const std::vector<std::string>& closed = t.closed;
        const int awayDays = static_cast<int>(std::count(t.days.begin(), t.days.end(), 1));
        const int closedDays = static_cast<int>(std::count(t.days.begin(), t.days.end(), 2));
        // With 100 playable dates, 5 away and 10 more closed, the team has 95 dates for its games
        // and 85 of them for home games.
        const int free = playable - awayDays, homeFree = playable - awayDays - closedDays;
        const std::string extra = dh > 0 ? " (and " + CountText(dh, "doubleheader", "doubleheaders") + ")" : std::string();
        // A doubleheader places one game more on a date, so the limits below are the free dates
        // plus the number allowed. The home limit is tested only when the first test finds
        // nothing, so a team gets one message at most.
        const int g = games[team], h = homeGames[team];
        // Said only where the wishes make the difference: the builder tells a calendar too short.
        if (g > free + dh && g <= playable + dh) {
            out.push_back(team + " has " + CountText(g, "game", "games") + after + ", and " + Listed(away) +
                          (away.size() == 1 ? " leaves" : " leave") + " it " + CountText(free, "date", "dates") + extra +
                          " for them.");
        } else if (h > homeFree + dh && h <= playable + dh) {
            // Dates away also cost home dates, so both kinds of wish are named for a shortage of
            // home games.
            std::vector<std::string> both = closed;
            both.insert(both.end(), away.begin(), away.end());
            out.push_back(team + " has " + CountText(h, "home game", "home games") + after + ", and " + Listed(both) +
                          (both.size() == 1 ? " leaves" : " leave") + " it " + CountText(homeFree, "date", "dates") + extra +
                          " for them.");
        }
    }
    // Keeps the first problems in the order they were found and turns the rest into one closing
    // line with their number.
    if (out.size() > kMostProblemsSaid) {
        const size_t unsaid = out.size() - kMostProblemsSaid;
        out.resize(kMostProblemsSaid);
        out.push_back(UnsaidProblemsText(unsaid));
    }
    return out;
}

// Gives a request whose calendar, lines and wishes cover only the days after the keep date.
// Without a keep date, or when a date cannot be read, the request comes back unchanged.
BuildRequest RestOfSeason(const BuildRequest& request) {
    if (request.keepUntil.empty()) return request;
    const auto keep = CalendarDay(request.keepUntil);
    const auto first = CalendarDay(request.firstDate);
    const auto last = CalendarDay(request.lastDate);
    if (!keep || !first || !last) return request;
    BuildRequest rest = request;
    // The kept games stay with the request, cut at the keep date, although its calendar now begins
    // after them.
    rest.kept = GamesUpTo(request.kept, *keep);
    // With the date cleared, the result describes a plain calendar, and passing it through here
    // again changes nothing.
    rest.keepUntil.clear();
    const int32_t restFirst = std::max(*first, *keep + 1);
    rest.firstDate = CalendarDateText(restFirst);
    // Counted from the games already cut at the keep date, so later rows of the kept schedule do
    // not shorten the lines.
    rest.lines = LinesAfterKeep(request.lines, KeptTotals(IndexOf(rest.kept)));
    rest.daysOff = Clipped(request.daysOff, restFirst, *last);
    const LeagueWishes whole = Trimmed(request.wishes);
    LeagueWishes& w = rest.wishes;
    w.parkClosed = Clipped(whole.parkClosed, restFirst, *last);
    w.teamAway = Clipped(whole.teamAway, restFirst, *last);
    w.everyonePlays = Clipped(whole.everyonePlays, restFirst, *last);
    w.fixedSeries.clear();
    for (const FixedSeries& f : whole.fixedSeries) {
        // A series that begins by the keep date belongs to the kept part and is not asked for
        // again.
        if (f.date >= restFirst) w.fixedSeries.push_back(f);
    }
    return rest;
}

// Makes one check for each aim and wish, met until something in the season speaks against it.
// `season` is the whole season, kept games included. Without `aims` only the wishes are checked.
std::vector<WishCheck> CheckSeason(const std::vector<ScheduleGame>& season, const BuildRequest& request,
                                   const BuildAims* aims) {
    const LeagueWishes w = Trimmed(request.wishes);
    std::vector<WishCheck> checks;
    // Room for every check made below: each is filled in through a reference to it.
    checks.reserve(9 + w.parkClosed.size() + w.teamAway.size() + w.fixedSeries.size());
    const SeasonIndex index = IndexOf(season);
    auto check = [&checks](std::string wish) -> WishCheck& {
        checks.push_back({std::move(wish), true, {}});
        return checks.back();
    };
    // Only the first miss is recorded. Later ones leave the detail as it is, so the loops may go
    // on without testing.
    auto miss = [](WishCheck& c, std::string detail) {
        if (c.met) c.met = false, c.detail = std::move(detail);
    };

    if (aims) {
        // With a keep date the aims are those of the part built after it (the search's own):
        // counted on what they cover, and said so.
        const std::optional<int32_t> keepDay =
            request.keepUntil.empty() ? std::nullopt : CalendarDay(request.keepUntil);
        // With nothing kept this is the least day there is, which no game reaches, so the runs all
        // count as built.
        const int32_t keep = keepDay.value_or(std::numeric_limits<int32_t>::min());
        const std::string covered =
            keepDay ? " after " + CalendarDateText(keep) + " (runs across it whole)" : std::string();
        // Teams with longer stands allowed. The pointers lead into `aims`, which the caller keeps
        // alive during this call.
        std::map<std::string, const TeamStandAims*> own;
        std::vector<std::string> ownText;
        for (const TeamStandAims& t : aims->teams) {
            own[Name(t.team)] = &t;
            ownText.push_back(Name(t.team) + " (" + CountText(t.standGames, "game", "games") + ", " +
                              CountText(t.standSeries, "series", "series") + ")");
        }
        WishCheck& streak = check("at most " + CountText(aims->streak, "game day", "game days") + " in a row" + covered);
        WishCheck& stands = check("home stands and road trips of at most " + CountText(aims->standGames, "game", "games") +
                                  " and " + CountText(aims->standSeries, "series", "series") +
                                  (ownText.empty() ? std::string() : ", longer for " + Listed(FirstThree(ownText))) + covered);
        int singles = 0;
        const std::map<std::string, RunFigures> runs = RunsOfTeams(season, keep);
        for (const auto& [team, f] : runs) {
            if (f.streak > aims->streak) miss(streak, team + " plays " + std::to_string(f.streak) + " game days in a row");
            const auto mine = own.find(team);
            // A team with an aim of its own is held to that one in place of the league's.
            const int standGames = mine == own.end() ? aims->standGames : mine->second->standGames;
            const int standSeries = mine == own.end() ? aims->standSeries : mine->second->standSeries;
            if (f.standGames > standGames) {
                miss(stands, team + " has a home stand or road trip of " + std::to_string(f.standGames) + " games");
            } else if (f.standSeries > standSeries) {
                miss(stands, team + " has a home stand or road trip of " + std::to_string(f.standSeries) + " series");
            }
            singles += f.singles;
        }
        WishCheck& single = check("fewer than " + std::to_string(aims->singleSeries) +
                                  " home stands and road trips of a single series" + covered);
        // The aim is "fewer than", so reaching the number already misses it: for an aim of 100, 99
        // passes and 100 does not.
        if (singles >= std::max(aims->singleSeries, 0)) miss(single, "the season has " + std::to_string(singles));
        if (!aims->spread.empty()) CheckSpread(season, request, *aims, runs, keepDay, check, miss);
    }

    WishCheck& weekend = check("weekend balance " + std::to_string(w.weekendBalance) +
                               ": home and away games on Fridays to Sundays differ by at most " +
                               std::to_string(w.weekendBalance) + " for every team");
    // Counts the whole season, the kept games too, unlike the aims above.
    for (const auto& [team, days] : index.games) {
        int home = 0, all = 0;
        for (const auto& [day, n] : days) {
            if (IsWeekend(day)) all += n;
        }
        if (const DayGames* h = index.HomeOf(team)) {
            for (const auto& [day, n] : *h) {
                if (IsWeekend(day)) home += n;
            }
        }
        const int away = all - home;
        // With a balance of 2, a team with 30 home and 28 away games on weekends passes; one with
        // 30 and 27 does not.
        if (std::abs(home - away) > w.weekendBalance) {
            miss(weekend, team + " has " + std::to_string(home) + " home and " + std::to_string(away) +
                              " away games on Fridays to Sundays");
        }
    }

    WishCheck& doubles = check(w.doubleheaders == 0 ? std::string("no doubleheaders")
                                                    : "at most " + CountText(w.doubleheaders, "doubleheader", "doubleheaders") +
                                                          " a team, never on consecutive days");
    for (const auto& [team, days] : index.games) {
        int count = 0;
        // The day of the last doubleheader, beginning with a day no season reaches, so the first
        // one is not taken to follow another.
        int32_t previous = std::numeric_limits<int32_t>::min();
        for (const auto& [day, n] : days) {
            // Days with one game are passed over without touching `previous`, which therefore
            // compares doubleheaders only with each other.
            if (n < 2) continue;
            if (n > 2) miss(doubles, team + " plays " + std::to_string(n) + " games on " + CalendarDateText(day));
            if (day == previous + 1) {
                miss(doubles, team + " plays doubleheaders on " + CalendarDateText(previous) + " and " + CalendarDateText(day));
            }
            previous = day;
            ++count;
        }
        if (count > w.doubleheaders) miss(doubles, team + " plays " + CountText(count, "doubleheader", "doubleheaders"));
    }

    for (const TeamDates& pc : w.parkClosed) {
        WishCheck& c = check(DescribeParkClosed(pc));
        const auto played = DaysWithGames(index.HomeOf(pc.team), pc.dates);
        if (!played.empty()) miss(c, pc.team + " plays at home on " + FirstDates(played));
    }
    for (const TeamDates& ta : w.teamAway) {
        WishCheck& c = check(DescribeTeamAway(ta));
        const auto played = DaysWithGames(index.GamesOf(ta.team), ta.dates);
        if (!played.empty()) miss(c, ta.team + " plays on " + FirstDates(played));
    }
    for (const FixedSeries& f : w.fixedSeries) {
        WishCheck& c = check(DescribeFixedSeries(f));
        std::string detail;
        // The same test that WishProblems makes on the kept games, here on the whole season; its
        // text becomes the detail.
        if (!FixedKept(index, f, &detail)) miss(c, detail);
    }
    if (!w.everyonePlays.empty()) {
        WishCheck& c = check(DescribeEveryonePlays(w.everyonePlays));
        std::set<std::string> league;
        // Teams come from the series list as well as the season, because a team without a single
        // game is missing from the index and would otherwise not be noticed as idle.
        for (const SeriesEntry& line : request.lines) league.insert(Name(line.visitor)), league.insert(Name(line.home));
        for (const auto& [team, days] : index.games) league.insert(team);
        for (const DayRange& r : w.everyonePlays) {
            // Ends at the first date with an idle team, in the later ranges too, since c.met is
            // then false and only one detail is kept.
            for (int32_t d = r.first; d <= r.last && c.met; ++d) {
                std::vector<std::string> idle;
                for (const std::string& t : league) {
                    if (On(index.GamesOf(t), d) == 0) idle.push_back(t);
                }
                if (idle.empty()) continue;
                // Up to three teams are named in full; five idle teams read as the first one "and
                // 4 more teams".
                const std::string who = idle.size() <= 3 ? Listed(idle)
                                                         : idle[0] + " and " + CountText(static_cast<long>(idle.size() - 1),
                                                                                     "more team", "more teams");
                miss(c, who + (idle.size() == 1 ? " does" : " do") + " not play on " + CalendarDateText(d));
            }
        }
    }
    return checks;
}

}  // namespace slatewick
