#include "report/season_analysis.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "formats/text.h"
#include "report/name_table.h"

namespace slatewick {

// ---- Places -----------------------------------------------------------------------------------

std::vector<RowPlace> WrittenPlaces(const std::vector<ScheduleGame>& rows) {
    std::vector<RowPlace> places(rows.size());
    size_t record = 1;  // the header
    size_t game = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || std::string_view(rows[i].date) != std::string_view(rows[i - 1].date)) {
            ++record;
            game = 0;
        }
        places[i] = {record, ++game};
    }
    return places;
}

std::vector<uint32_t> RankByName(const std::vector<std::string_view>& names) {
    std::vector<uint32_t> order(names.size());
    for (uint32_t t = 0; t < order.size(); ++t) order[t] = t;
    std::sort(order.begin(), order.end(), [&names](uint32_t x, uint32_t y) {
        const int c = CompareIgnoreCase(names[x], names[y]);
        return c != 0 ? c < 0 : names[x] < names[y];
    });
    std::vector<uint32_t> rank(names.size());
    for (uint32_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
    return rank;
}

// ---- The analysis -----------------------------------------------------------------------------

namespace {

constexpr uint32_t kNoTeam = UINT32_MAX;  // a blank home team


std::string PlaceText(const RowPlace& p) {
    return "record " + std::to_string(p.record) + ", game " + std::to_string(p.game);
}

// One game in a team's calendar.
struct Appearance {
    int32_t day;
    uint32_t row;
    uint32_t opponent;
    bool home;
};

// The calendar figures of one team from its games in date order.
void CalendarFigures(const std::vector<Appearance>& games, TeamFigures* t, std::vector<TeamDay>* days) {
    if (games.empty()) return;
    days->reserve(std::min(games.size(), static_cast<size_t>(games.back().day - games.front().day + 1)));
    t->first = games.front().day;
    t->last = games.back().day;

    size_t streak = 0;
    for (size_t i = 0; i < games.size();) {
        const int32_t day = games[i].day;
        TeamDay td{day, 0, 0};
        size_t j = i;
        for (; j < games.size() && games[j].day == day; ++j) ++(games[j].home ? td.home : td.away);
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
        const bool newStand = i == 0 || g.home != games[i - 1].home;
        const bool newSeries = newStand || g.opponent != games[i - 1].opponent;
        if (i > 0 && newSeries) {
            endSeries(seriesGames);
            lastSeriesOpponent = games[i - 1].opponent;
            lastSeriesHome = games[i - 1].home;
        }
        if (i > 0 && newStand) endStand(games[i - 1].home, standGames, standSeries);
        if (newStand) standGames = standSeries = 0;
        if (newSeries) {
            if (i > 0 && lastSeriesOpponent == g.opponent && lastSeriesHome != g.home) ++t->semiRepeaters;
            seriesGames = 0;
            ++standSeries;
        }
        ++standGames;
        ++seriesGames;
    }
    endSeries(seriesGames);
    endStand(games.back().home, standGames, standSeries);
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

SeasonAnalysis AnalyzeSeason(const std::vector<ScheduleGame>& rows, const AnalysisOptions& options) {
    SeasonAnalysis a;
    const size_t n = rows.size();
    a.games = n;
    std::vector<RowPlace> written;
    if (options.places == nullptr) written = WrittenPlaces(rows);
    const std::vector<RowPlace>& places = options.places ? *options.places : written;

    // Team names to numbers, in order of first appearance; renumbered by name below.
    NameTable ids;
    std::vector<std::string_view> names;
    std::vector<size_t> firstRow;  // where each team first plays, for the roster check
    std::vector<uint32_t> visitor(n), home(n);
    auto intern = [&](std::string_view field, size_t row) {
        const std::string_view name = TrimTrailingBlanks(field);
        const uint32_t id = ids.Find(name, static_cast<uint32_t>(names.size()));
        if (id == names.size()) {
            names.push_back(name);
            firstRow.push_back(row);
        }
        return id;
    };
    for (size_t i = 0; i < n; ++i) {
        visitor[i] = intern(rows[i].visitor, i);
        const std::string_view h = rows[i].home;
        home[i] = h.find_first_not_of(' ') == std::string_view::npos ? kNoTeam : intern(h, i);
    }
    const std::vector<uint32_t> rank = RankByName(names);
    a.teams.resize(names.size());
    for (uint32_t t = 0; t < rank.size(); ++t) a.teams[rank[t]].team = std::string(names[t]);
    for (size_t i = 0; i < n; ++i) {
        visitor[i] = rank[visitor[i]];
        if (home[i] != kNoTeam) home[i] = rank[home[i]];
    }

    // The day of each row, parsed once for each run of one date text.
    std::vector<int32_t> day(n);
    constexpr int32_t kNoDay = INT32_MIN;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && std::string_view(rows[i].date) == std::string_view(rows[i - 1].date)) {
            day[i] = day[i - 1];
        } else {
            day[i] = CalendarDay(rows[i].date).value_or(kNoDay);
        }
    }

    // Tally, and the rows that may take part in a calendar.
    std::vector<char> placed(n, 0);
    for (size_t i = 0; i < n; ++i) {
        ++a.teams[visitor[i]].away;
        if (home[i] != kNoTeam) ++a.teams[home[i]].home;
        placed[i] = home[i] != kNoTeam && home[i] != visitor[i];
    }
    for (TeamFigures& t : a.teams) t.games = t.home + t.away;

    // Distinct date texts, and the rows of each, in list order.
    std::unordered_map<std::string_view, uint32_t> dateIndex;
    std::vector<uint32_t> dateOfRow(n);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && std::string_view(rows[i].date) == std::string_view(rows[i - 1].date)) {
            dateOfRow[i] = dateOfRow[i - 1];
        } else {
            dateOfRow[i] = dateIndex.emplace(std::string_view(rows[i].date), static_cast<uint32_t>(dateIndex.size()))
                               .first->second;
        }
    }
    a.dateTexts = dateIndex.size();

    if (options.problems) {
        std::vector<SeasonProblem>& out = a.problems;
        auto add = [&out](const RowPlace& at, std::string_view date, size_t game, std::string text,
                          std::vector<size_t> involved, bool note = false) {
            out.push_back({at.record, std::string(date), game, note, std::move(text), std::move(involved)});
        };
        if (n == 0) out.push_back({0, {}, 0, false, "no games", {}});

        // Each record: a real date, not one that stands in an earlier record, no more games than fit.
        std::vector<size_t> recordOfDate(dateIndex.size(), 0);
        for (size_t i = 0; i < n;) {
            size_t j = i + 1;
            while (j < n && places[j].record == places[i].record) ++j;
            const std::string_view date = rows[i].date;
            std::vector<size_t> involved;
            for (size_t r = i; r < j; ++r) involved.push_back(r);
            if (day[i] == kNoDay) add(places[i], date, 0, NotARealDate(date), involved);
            size_t& first = recordOfDate[dateOfRow[i]];
            if (first == 0) {
                first = places[i].record;
            } else if (first != places[i].record) {
                add(places[i], date, 0, "the date already stands in record " + std::to_string(first), involved);
            }
            if (j - i > kGamesPerRecord) {
                add(places[i], date, 0,
                    std::to_string(j - i) + " games on this date: a record holds " + std::to_string(kGamesPerRecord),
                    involved);
            }
            i = j;
        }

        for (size_t i = 0; i < n; ++i) {
            if (home[i] == kNoTeam) {
                add(places[i], rows[i].date, places[i].game, a.teams[visitor[i]].team + " has no home team", {i});
            } else if (home[i] == visitor[i]) {
                add(places[i], rows[i].date, places[i].game, a.teams[visitor[i]].team + " plays itself", {i});
            }
        }

        // On each date a team meets one opponent; meeting it again is a doubleheader. The rows of
        // a date, wherever they stand, in list order.
        std::vector<uint32_t> byDate;
        byDate.reserve(n);
        {
            std::vector<uint32_t> start(dateIndex.size() + 1, 0);
            for (size_t i = 0; i < n; ++i) ++start[dateOfRow[i] + 1];
            for (size_t d = 0; d < dateIndex.size(); ++d) start[d + 1] += start[d];
            byDate.resize(n);
            std::vector<uint32_t> fill(start.begin(), start.end() - 1);
            for (size_t i = 0; i < n; ++i) byDate[fill[dateOfRow[i]]++] = static_cast<uint32_t>(i);
        }
        std::vector<uint32_t> stamp(a.teams.size(), UINT32_MAX);  // the date a team was last seen on
        std::vector<uint32_t> firstOfTeam(a.teams.size(), 0);
        for (size_t k = 0; k < n;) {
            const uint32_t date = dateOfRow[byDate[k]];
            const size_t begin = k;
            for (; k < n && dateOfRow[byDate[k]] == date; ++k) {
                const size_t i = byDate[k];
                if (!placed[i]) continue;
                const uint32_t v = visitor[i], h = home[i];
                bool bothSeen = true;
                for (const auto& [team, opponent] : {std::pair<uint32_t, uint32_t>{v, h}, {h, v}}) {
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
                            a.teams[team].team + " also plays " + a.teams[earlierOpponent].team +
                                " on this date (" + PlaceText(places[e]) + ")",
                            {i, e});
                    }
                }
                if (!bothSeen) continue;
                // Both teams already play on this date: find whether they met each other.
                for (size_t m = begin; m < k; ++m) {
                    const size_t e = byDate[m];
                    if (!placed[e] || (std::min(visitor[e], home[e]) != std::min(v, h)) ||
                        (std::max(visitor[e], home[e]) != std::max(v, h))) {
                        continue;
                    }
                    add(places[i], rows[i].date, places[i].game,
                        a.teams[v].team + " and " + a.teams[h].team + " meet again on this date (" +
                            PlaceText(places[e]) + "): a doubleheader",
                        {i, e}, true);
                    break;
                }
            }
        }

        if (options.roster != nullptr) {
            std::unordered_set<std::string> known;
            for (const std::string& name : *options.roster) {
                std::string folded(name);
                for (char& c : folded) c = FoldCase(c);
                known.insert(std::move(folded));
            }
            for (uint32_t t = 0; t < names.size(); ++t) {
                std::string folded(names[t]);
                for (char& c : folded) c = FoldCase(c);
                if (known.count(folded) > 0) continue;
                const size_t i = firstRow[t];
                add(places[i], rows[i].date, places[i].game,
                    std::string(names[t]) + " has no team data file in " + std::string(options.folder), {i});
            }
        }

        std::stable_sort(out.begin(), out.end(), [](const SeasonProblem& x, const SeasonProblem& y) {
            return x.record != y.record ? x.record < y.record : x.game < y.game;
        });
        for (const SeasonProblem& p : out) ++(p.note ? a.noteCount : a.problemCount);
    }

    if (options.figures) {
        // Head to head, every game with both teams named: a square of counts for a league, a
        // map for a list of thousands of names.
        const size_t teamCount = a.teams.size();
        if (teamCount <= 1024) {
            std::vector<uint32_t> square(teamCount * teamCount, 0);
            for (size_t i = 0; i < n; ++i) {
                if (home[i] != kNoTeam) ++square[visitor[i] * teamCount + home[i]];
            }
            for (size_t k = 0; k < square.size(); ++k) {
                if (square[k] > 0) {
                    a.pairs.push_back({static_cast<uint32_t>(k / teamCount), static_cast<uint32_t>(k % teamCount), square[k]});
                }
            }
        } else {
            std::unordered_map<uint64_t, size_t> pairCount;
            for (size_t i = 0; i < n; ++i) {
                if (home[i] != kNoTeam) ++pairCount[(uint64_t{visitor[i]} << 32) | home[i]];
            }
            a.pairs.reserve(pairCount.size());
            for (const auto& [key, games] : pairCount) {
                a.pairs.push_back({static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu), games});
            }
            std::sort(a.pairs.begin(), a.pairs.end(), [](const PairGames& x, const PairGames& y) {
                return x.visitor != y.visitor ? x.visitor < y.visitor : x.home < y.home;
            });
        }

        // Each team's games on real days, in date order and list order within a date.
        std::vector<std::vector<Appearance>> games(a.teams.size());
        std::vector<size_t> count(a.teams.size(), 0);
        for (size_t i = 0; i < n; ++i) {
            if (placed[i] && day[i] != kNoDay) {
                ++count[visitor[i]];
                ++count[home[i]];
            }
        }
        for (size_t t = 0; t < games.size(); ++t) games[t].reserve(count[t]);
        std::vector<std::pair<int32_t, size_t>> perDay;
        for (size_t i = 0; i < n; ++i) {
            if (!placed[i] || day[i] == kNoDay) continue;
            const uint32_t r = static_cast<uint32_t>(i);
            games[visitor[i]].push_back({day[i], r, home[i], false});
            games[home[i]].push_back({day[i], r, visitor[i], true});
            if (perDay.empty() || perDay.back().first != day[i]) perDay.push_back({day[i], 0});
            ++perDay.back().second;
        }
        auto byDay = [](const auto& x, const auto& y) { return x.first < y.first; };
        std::stable_sort(perDay.begin(), perDay.end(), byDay);
        for (const auto& [d, g] : perDay) {
            if (!a.dates.empty() && a.dates.back().day == d) {
                a.dates.back().games += g;
            } else {
                a.dates.push_back({d, g});
            }
        }
        a.calendar.resize(a.teams.size());
        for (size_t t = 0; t < games.size(); ++t) {
            std::vector<Appearance>& g = games[t];
            const auto earlier = [](const Appearance& x, const Appearance& y) {
                return x.day != y.day ? x.day < y.day : x.row < y.row;
            };
            if (!std::is_sorted(g.begin(), g.end(), earlier)) std::sort(g.begin(), g.end(), earlier);
            CalendarFigures(g, &a.teams[t], &a.calendar[t]);
        }
    }
    return a;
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
    for (const TeamFigures& t : teams) {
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
    return sum;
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
