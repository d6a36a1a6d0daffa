#include "builder/season_builder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <thread>

#include "builder/build_wishes.h"
#include "builder/season_search.h"
#include "formats/calendar_date.h"
#include "formats/team_name.h"
#include "formats/text.h"
#include "report/season_analysis.h"  // the figures DescribeLeagueFigures puts into words

namespace slatewick {

namespace {

std::string Plural(long n, const char* one, const char* many) {
    if (n == 0) return std::string("no ") + many;
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int SeriesLineGames(const std::string& text) {
    if (text.empty() || text.size() > 3) return 0;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string BuildLineProblem(size_t number, const SeriesEntry& line) {
    const std::string visitorProblem = TeamNameProblem("its visiting team", line.visitor);
    const std::string homeProblem = TeamNameProblem("its home team", line.home);
    if (!visitorProblem.empty() || !homeProblem.empty()) {
        return "Line " + std::to_string(number) + ": " + (visitorProblem.empty() ? homeProblem : visitorProblem) + ".";
    }
    const std::string visitor(TeamNameText(line.visitor));
    const std::string home(TeamNameText(line.home));
    const std::string where = "Line " + std::to_string(number) + " (" + visitor + " at " + home + ")";
    if (SameTeam(visitor, home)) return where + ": a team cannot play itself.";
    if (SeriesLineGames(line.games) == 0) return where + ": \"" + line.games + "\" is not a number of games from 1 to 999.";
    return {};
}

namespace {
void SetWishes(SeasonBuilder::Model& m, const BuildRequest& request);
}  // namespace

std::string DescribeLeagueFigures(const TeamFigures& league) {
    const size_t stand = std::max(league.longestHomeStand, league.longestRoadTrip);
    const size_t standSeries = std::max(league.longestHomeStandSeries, league.longestRoadTripSeries);
    const size_t singles = league.singleSeriesStands + league.singleSeriesTrips;
    const std::string lengths =
        league.shortestSeries == league.longestSeries
            ? CountText(static_cast<long long>(league.longestSeries), "game", "games")
            : std::to_string(league.shortestSeries) + " to " + std::to_string(league.longestSeries) + " games";
    return Plural(static_cast<long>(league.longestStreak), "game day", "game days") +
           " in a row at most; home stands and road trips up to " + Plural(static_cast<long>(stand), "game", "games") +
           ", " + Plural(static_cast<long>(standSeries), "series", "series") + "; " + std::to_string(singles) +
           " of a single series; series of " + lengths + "; " +
           Plural(static_cast<long>(league.semiRepeaters), "semi-repeater", "semi-repeaters");
}

std::vector<int> CutIntoSeries(int games) {
    if (games <= 0) return {};
    if (games <= 4) return {games};
    const int count = (games + 3) / 4;
    std::vector<int> cut(static_cast<size_t>(count), games / count);
    for (int i = 0; i < games % count; ++i) ++cut[static_cast<size_t>(i)];
    return cut;
}

SeasonBuilder::~SeasonBuilder() = default;

size_t SeasonBuilder::teams() const { return model_ ? model_->teamNames.size() : 0; }
size_t SeasonBuilder::series() const { return model_ ? model_->series.size() : 0; }
size_t SeasonBuilder::blocks() const { return model_ ? model_->blocks.size() : 0; }
size_t SeasonBuilder::dates() const { return model_ ? static_cast<size_t>(model_->playableDays) : 0; }

SeasonBuilder::SeasonBuilder(const BuildRequest& whole) : model_(std::make_unique<Model>()) {
    // The wishes and the kept schedule are checked first; with a keep date the model is made of
    // what is left to build after it.
    problems_ = WishProblems(whole);
    wishesRefused_ = !problems_.empty();
    if (wishesRefused_) return;
    // Without a keep date the request is used as it stands: a copy would double what its lines cost.
    std::optional<BuildRequest> rest;
    if (!whole.keepUntil.empty()) rest = RestOfSeason(whole);
    const BuildRequest& request = rest ? *rest : whole;
    Model& m = *model_;
    m.seed = request.seed;
    m.maxStreak = request.maxStreak;
    // The first problems are said; a file of a million bad lines gives a count of the rest.
    size_t unsaid = 0;
    auto problem = [this, &unsaid](std::string text) {
        if (problems_.size() < kMostProblemsSaid) {
            problems_.push_back(std::move(text));
        } else {
            ++unsaid;
        }
    };
    struct SayUnsaid {
        std::vector<std::string>& problems;
        const size_t& unsaid;
        ~SayUnsaid() {
            if (unsaid > 0) problems.push_back(UnsaidProblemsText(unsaid));
        }
    } sayUnsaid{problems_, unsaid};

    // The calendar.
    const auto first = CalendarDay(request.firstDate);
    const auto last = CalendarDay(request.lastDate);
    if (!first) problem("The first date " + NotADate(request.firstDate) + ".");
    if (!last) problem("The last date " + NotADate(request.lastDate) + ".");
    if (first && last && *last < *first) {
        problem("The last date " + request.lastDate + " comes before the first date " + request.firstDate + ".");
    } else if (first && last && *last - *first + 1 > kLongestCalendar) {
        problem("The calendar from " + request.firstDate + " to " + request.lastDate + " is longer than two years.");
    }
    if (request.maxStreak < 1) problem("At least one game day in a row has to be allowed.");
    std::vector<bool> playable;
    if (problems_.empty()) {
        m.firstDayNumber = *first;
        m.calendarDays = *last - *first + 1;
        playable.assign(static_cast<size_t>(m.calendarDays), true);
        for (const DayRange& off : request.daysOff) {
            if (off.last < *first || off.first > *last) {
                const std::string text = off.first == off.last
                                             ? "The day off " + CalendarDateText(off.first)
                                             : "The days off " + CalendarDateText(off.first) + "-" + CalendarDateText(off.last);
                problem(text + (off.first == off.last ? " is" : " are") + " not within the calendar (" + request.firstDate + " to " + request.lastDate + ").");
                continue;
            }
            for (int d = std::max(off.first, *first); d <= std::min(off.last, *last); ++d) {
                playable[static_cast<size_t>(d - *first)] = false;
            }
        }
        m.playableDays = static_cast<int>(std::count(playable.begin(), playable.end(), true));
        if (problems_.empty() && m.playableDays == 0) problem("Every date of the calendar is a day off.");
    }

    // The lines.
    if (request.lines.empty()) problem("The series list holds no series.");
    std::map<std::string, int> teamIndex;
    auto team = [&](const std::string& name) {
        const auto [it, fresh] = teamIndex.emplace(name, static_cast<int>(m.teamNames.size()));
        if (fresh) m.teamNames.push_back(name);
        return it->second;
    };
    std::map<std::pair<int, int>, int> pairIndex;
    for (size_t i = 0; i < request.lines.size(); ++i) {
        const SeriesEntry& line = request.lines[i];
        std::string lineProblem = BuildLineProblem(i + 1, line);
        if (!lineProblem.empty()) {
            problem(std::move(lineProblem));
            continue;
        }
        const int games = SeriesLineGames(line.games);
        const int v = team(std::string(TeamNameText(line.visitor))), h = team(std::string(TeamNameText(line.home)));
        const auto [pit, freshPair] = pairIndex.emplace(std::minmax(v, h), static_cast<int>(m.pairSeries.size()));
        if (freshPair) {
            m.pairSeries.emplace_back();
            m.pairTeams.push_back(std::minmax(v, h));
        }
        for (const int length : CutIntoSeries(games)) {
            m.pairSeries[static_cast<size_t>(pit->second)].push_back(static_cast<int>(m.series.size()));
            m.series.push_back({v, h, length, pit->second});
        }
    }
    if (!problems_.empty()) return;
    // A series is played on consecutive days: none may be longer than the run of game days allowed.
    const auto longest = std::max_element(m.series.begin(), m.series.end(),
                                          [](const Model::Series& a, const Model::Series& b) { return a.games < b.games; });
    if (longest != m.series.end() && longest->games > m.maxStreak) {
        problem("A series of " + Plural(longest->games, "game", "games") + " (" + m.teamNames[static_cast<size_t>(longest->visitor)] +
                " at " + m.teamNames[static_cast<size_t>(longest->home)] + ") takes " + std::to_string(longest->games) +
                " days in a row, more than the " + Plural(m.maxStreak, "game day", "game days") + " in a row allowed.");
        return;
    }

    const size_t teamCount = m.teamNames.size();
    if (teamCount <= static_cast<size_t>(kMostTeamsForPairTable)) {
        m.pairTable.assign(teamCount * teamCount, -1);
        for (size_t p = 0; p < m.pairTeams.size(); ++p) {
            m.pairTable[static_cast<size_t>(m.pairTeams[p].first) * teamCount + static_cast<size_t>(m.pairTeams[p].second)] =
                static_cast<int>(p);
        }
    }

    m.playable.assign(playable.begin(), playable.end());
    SetWishes(m, request);
    m.playableBefore.assign(static_cast<size_t>(m.calendarDays) + 1, 0);
    for (int d = 0; d < m.calendarDays; ++d) {
        m.playableBefore[static_cast<size_t>(d) + 1] = m.playableBefore[static_cast<size_t>(d)] + (playable[static_cast<size_t>(d)] ? 1 : 0);
    }
    m.blocks = CutIntoBlocks(m.firstDayNumber, playable);
    // The dates of series that finish ones the keep date cut short are a block of their own, so
    // that the blocks after them trade series freely.
    int goingOn = 0;
    for (size_t s = 0; s < m.continues.size(); ++s) {
        if (m.continues[s]) goingOn = std::max(goingOn, m.series[s].games);
    }
    if (goingOn > 0 && !m.blocks.empty() && m.blocks[0].firstDay == 0 && m.blocks[0].days > goingOn) {
        m.blocks.insert(m.blocks.begin(), SeasonBlock{0, goingOn});
        m.blocks[1].firstDay = goingOn;
        m.blocks[1].days -= goingOn;
    }
    m.blockOfDay.assign(static_cast<size_t>(m.calendarDays), -1);
    for (size_t b = 0; b < m.blocks.size(); ++b) {
        for (int d = 0; d < m.blocks[b].days; ++d) m.blockOfDay[static_cast<size_t>(m.blocks[b].firstDay + d)] = static_cast<int>(b);
    }
    m.blocksFitting.assign(5, {});
    for (int length = 1; length <= 4; ++length) {
        for (size_t b = 0; b < m.blocks.size(); ++b) {
            if (m.blocks[b].days >= length) m.blocksFitting[static_cast<size_t>(length)].push_back(static_cast<int>(b));
        }
    }

    // What no season in this calendar can give, team by team and for the league. Each check is
    // one a commissioner can act on: fewer games, more dates, fewer days off, doubleheaders.
    m.mostDoubles = std::max(0, request.wishes.doubleheaders);
    std::vector<long> games(teamCount), seriesCount(teamCount), doubleable(teamCount), longestSeries(teamCount);
    std::vector<std::array<long, 5>> seriesAtLeast(teamCount, std::array<long, 5>{});
    long totalGames = 0;
    for (const Model::Series& s : m.series) {
        for (const int t : {s.visitor, s.home}) {
            const size_t i = static_cast<size_t>(t);
            games[i] += s.games;
            ++seriesCount[i];
            if (s.games >= 2) ++doubleable[i];
            longestSeries[i] = std::max<long>(longestSeries[i], s.games);
            for (int length = 1; length <= s.games; ++length) ++seriesAtLeast[i][static_cast<size_t>(length)];
        }
        totalGames += s.games;
    }
    // A series that finishes one cut by the keep date is fixed on the first dates, beside the
    // half-weeks: the blocks hold the others.
    std::vector<long> blockSeriesCount = seriesCount;
    std::vector<std::array<long, 5>> blockSeriesAtLeast = seriesAtLeast;
    for (size_t s = 0; s < m.continues.size(); ++s) {
        if (!m.continues[s]) continue;
        for (const int t : {m.series[s].visitor, m.series[s].home}) {
            --blockSeriesCount[static_cast<size_t>(t)];
            for (int length = 1; length <= m.series[s].games; ++length) --blockSeriesAtLeast[static_cast<size_t>(t)][static_cast<size_t>(length)];
        }
    }
    // Game days a team can have without more than maxStreak in a row, and the longest run of dates.
    long roomWithRests = 0, longestRun = 0;
    for (int d = 0; d < m.calendarDays;) {
        if (!playable[static_cast<size_t>(d)]) {
            ++d;
            continue;
        }
        int run = 0;
        while (d < m.calendarDays && playable[static_cast<size_t>(d)]) ++run, ++d;
        roomWithRests += run - run / (m.maxStreak + 1);
        longestRun = std::max<long>(longestRun, run);
    }
    const std::string allowing =
        m.mostDoubles > 0 ? " (with " + Plural(m.mostDoubles, "doubleheader", "doubleheaders") + " a team)" : std::string();
    for (size_t t = 0; t < teamCount; ++t) {
        const std::string& name = m.teamNames[t];
        // A doubleheader saves a date; a team has at most one in each series of two games or more.
        const long gameDays = games[t] - std::min<long>(m.mostDoubles, doubleable[t]);
        if (gameDays > m.playableDays) {
            problem(name + " has " + Plural(games[t], "game", "games") + allowing + ", the calendar has " +
                    Plural(m.playableDays, "date", "dates") + ".");
            continue;
        }
        if (gameDays > roomWithRests) {
            problem(name + " has " + Plural(games[t], "game", "games") + allowing + "; with at most " +
                    Plural(m.maxStreak, "game day", "game days") + " in a row the calendar has room for " +
                    std::to_string(roomWithRests) + ".");
            continue;
        }
        const long need = longestSeries[t] - (m.mostDoubles > 0 && longestSeries[t] >= 2 ? 1 : 0);
        if (need > longestRun) {
            problem(name + " has a series of " + Plural(longestSeries[t], "game", "games") + allowing + ", the calendar has no " +
                    std::to_string(need) + " dates in a row.");
        }
    }
    const long dateRoom = static_cast<long>(kMostGamesOnADate) * m.playableDays;
    if (m.mostDoubles == 0 && totalGames > dateRoom) {
        problem("The series list has " + Plural(totalGames, "game", "games") + ", the calendar holds at most " +
                std::to_string(dateRoom) + " (" + std::to_string(kMostGamesOnADate) + " a date on " +
                Plural(m.playableDays, "date", "dates") + ").");
    }
    // The first season goes block by block where the half-weeks hold every team's series;
    // otherwise day by day. Wishes that fix a series' days, close a park or keep a team away
    // are kept by the placing in blocks as long as it finds room (see Search::Step).
    std::array<long, 5> blocksAtLeast{};
    for (const SeasonBlock& b : m.blocks) {
        for (int length = 1; length <= b.days; ++length) ++blocksAtLeast[static_cast<size_t>(length)];
    }
    const long blockCount = static_cast<long>(m.blocks.size());
    const long blockSeries = static_cast<long>(m.series.size() - static_cast<size_t>(std::count(m.continues.begin(), m.continues.end(), 1)));
    m.placeByDays = blockSeries > m.blockCapacity * blockCount;
    for (size_t t = 0; t < teamCount && !m.placeByDays; ++t) {
        if (blockSeriesCount[t] > blockCount) m.placeByDays = true;
        for (int length = 2; length <= 4; ++length) {
            if (blockSeriesAtLeast[t][static_cast<size_t>(length)] > blocksAtLeast[static_cast<size_t>(length)]) m.placeByDays = true;
        }
    }
    if (!m.placeByDays && (!m.closed.empty() || !m.pinned.empty())) {
        // A team kept away from some blocks (away on all their days, or playing a fixed series
        // there) may have more series than the blocks left to it: day by day from the start.
        const size_t days = static_cast<size_t>(m.calendarDays);
        std::vector<char> free(teamCount * days, 1);
        if (!m.closed.empty()) {
            for (size_t i = 0; i < free.size(); ++i) free[i] = (m.closed[i] & kNoGame) == 0;
        }
        std::vector<long> loose = blockSeriesCount;  // series the blocks must hold
        std::vector<int> shortest(teamCount, kLongestSeries);
        for (size_t s = 0; s < m.series.size(); ++s) {
            const auto& x = m.series[s];
            const bool fixed = !m.pinned.empty() && m.pinned[s] >= 0;
            for (const int t : {x.visitor, x.home}) {
                const size_t team = static_cast<size_t>(t);
                if (!fixed) {
                    shortest[team] = std::min(shortest[team], x.games);
                    continue;
                }
                if (m.continues.empty() || !m.continues[s]) --loose[team];
                for (int d = m.pinned[s]; d < m.pinned[s] + x.games && d < m.calendarDays; ++d) free[team * days + static_cast<size_t>(d)] = 0;
            }
        }
        for (size_t t = 0; t < teamCount && !m.placeByDays; ++t) {
            long room = 0;
            for (const SeasonBlock& b : m.blocks) {
                int run = 0, longest = 0;
                for (int d = b.firstDay; d < b.firstDay + b.days; ++d) {
                    run = free[t * days + static_cast<size_t>(d)] ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
                if (longest >= shortest[t]) ++room;
            }
            if (loose[t] > room) m.placeByDays = true;
        }
    }

    if (!problems_.empty()) return;
    SetAims(request);
    SetTravel(request.parks);
}

// Each team's aims from its own series, where the league's cannot be reached: home stands and
// road trips long enough for a team with few series on one side, series against one opponent
// back to back where one opponent has more than half, and idle days spread evenly.
void SeasonBuilder::SetAims(const BuildRequest&) {
    Model& m = *model_;
    const size_t teamCount = m.teamNames.size();
    m.aims.streak = std::min(17, m.maxStreak);
    std::vector<int> home(teamCount), away(teamCount), gameDays(teamCount);
    std::vector<std::map<int, int>> against(teamCount);
    for (const Model::Series& x : m.series) {
        ++home[static_cast<size_t>(x.home)];
        ++away[static_cast<size_t>(x.visitor)];
        gameDays[static_cast<size_t>(x.home)] += x.games;
        gameDays[static_cast<size_t>(x.visitor)] += x.games;
        ++against[static_cast<size_t>(x.home)][x.visitor];
        ++against[static_cast<size_t>(x.visitor)][x.home];
    }
    m.teamAims.assign(teamCount, TeamAims{});
    long forcedSingles = 0;
    int widestStand = m.aims.standSeries;
    std::string standTeam, backTeam;
    long backToBack = 0;
    for (size_t t = 0; t < teamCount; ++t) {
        TeamAims& a = m.teamAims[t];
        const int h = home[t], w = away[t], all = h + w;
        // Home stands and road trips alternate, so a side's stands are at most one more than the
        // other side's series: h home series need stands of h / (w + 1) series, rounded up.
        a.standSeries = std::max({3, (h + w) / (w + 1), (w + h) / (h + 1)});
        a.standGames = a.standSeries > 3 ? (10 * a.standSeries + 2) / 3 : 10;
        if (a.standSeries > widestStand) widestStand = a.standSeries, standTeam = m.teamNames[t];
        // Stands of one series this team cannot avoid with stands of at most a.standSeries series.
        int fewest = all;
        for (int hs = h > 0 ? 1 : 0; hs <= h; ++hs) {
            if (hs * a.standSeries < h) continue;
            for (int as = std::max(w > 0 ? 1 : 0, hs - 1); as <= std::min(w, hs + 1); ++as) {
                if (as * a.standSeries < w) continue;
                fewest = std::min(fewest, std::max(0, 2 * hs - h) + std::max(0, 2 * as - w));
            }
        }
        forcedSingles += fewest;
        // One opponent with more than half the series: some must follow each other.
        int most = 0;
        for (const auto& [opponent, n] : against[t]) most = std::max(most, n);
        a.backToBack = std::max(0, most - (all - most + 1));
        if (a.backToBack > 0 && backTeam.empty()) backTeam = m.teamNames[t];
        backToBack += a.backToBack;
        // Idle days spread evenly between the series, before the first and after the last: an even
        // share, rounded up, and a day more.
        const int idle = std::max(0, m.playableDays - gameDays[t]);
        a.idleDays = (idle + all) / (all + 1) + 1;
    }
    const long scaled = std::max<long>(1, (100 * 2 * static_cast<long>(m.series.size()) + 1559) / 1560);
    m.aims.singleSeries = static_cast<int>(std::max(scaled, forcedSingles + 1));
    if (!standTeam.empty()) {
        notes_.push_back("Home stands and road trips may run to " + std::to_string(widestStand) +
                         " series: " + standTeam + " has too few series on the other side to keep them to 3.");
    }
    if (forcedSingles + 1 > scaled) {
        notes_.push_back("Stands and trips of a single series: the aim is fewer than " + std::to_string(m.aims.singleSeries) +
                         ", as this league cannot have fewer than " + std::to_string(forcedSingles) + ".");
    }
    if (backToBack > 0) {
        notes_.push_back("Series against the same team back to back cannot all be avoided (" + backTeam +
                         " plays more than half its series against one team): " + std::to_string(backToBack) +
                         " are allowed.");
    }
    aims_ = m.aims;
    for (size_t t = 0; t < teamCount; ++t) {
        const TeamAims& a = m.teamAims[t];
        if (a.standGames != m.aims.standGames || a.standSeries != m.aims.standSeries) {
            aims_.teams.push_back({m.teamNames[t], a.standGames, a.standSeries});
        }
        aims_.spread.push_back({m.teamNames[t], a.backToBack, a.idleDays});
    }
}

void SeasonBuilder::SetTravel(const ParksTable& parks) {
    Model& m = *model_;
    if (parks.empty()) return;
    std::vector<std::string> missing;
    for (const std::string& name : m.teamNames) {
        const Park* park = parks.Find(name);
        if (!park) {
            missing.push_back(name);
            continue;
        }
        m.latitude.push_back(park->latitude);
        m.longitude.push_back(park->longitude);
    }
    if (!missing.empty()) {
        std::string names;
        for (size_t i = 0; i < missing.size() && i < 5; ++i) names += (i ? ", " : "") + missing[i];
        if (missing.size() > 5) names += " and " + std::to_string(missing.size() - 5) + " more";
        notes_.push_back("Travel not counted: no park for " + names + ".");
        m.latitude.clear();
        m.longitude.clear();
        return;
    }
    m.travel = true;
    const size_t n = m.teamNames.size();
    if (n <= static_cast<size_t>(kMostTeamsForPairTable)) {
        m.kmTable.assign(n * n, 0);
        for (size_t a = 0; a < n; ++a) {
            for (size_t b = 0; b < n; ++b) {
                m.kmTable[a * n + b] = GreatCircleKm(m.latitude[a], m.longitude[a], m.latitude[b], m.longitude[b]);
            }
        }
    }
    // Each team's share of travel, from what its teams would travel going home after every road
    // series (there and back for each).
    double roundTrips = 0;
    for (const Model::Series& x : m.series) roundTrips += 2 * m.Km(x.visitor, x.home);
    m.travelShare = kTravelShare * roundTrips / static_cast<double>(n);
}

// The wishes as the search keeps them: days closed to a team or to its home games, series fixed
// in advance, days everyone plays, the weekend balance aimed at, and where each team's kept games
// leave it at the first date.
namespace {

// A series the keep date cut short goes on at once: where two teams' kept games end with a run
// against each other at one park on the last kept date, and the pairing still has a series that
// makes the run one of at most four games, that series is played on the first dates. The
// shortest such is chosen; a leftover game or two would otherwise be a series of its own.
void ContinueSeamSeries(SeasonBuilder::Model& m) {
    using Model = SeasonBuilder::Model;
    for (size_t t = 0; t < m.seams.size(); ++t) {
        const Model::Seam& seam = m.seams[t];
        if (seam.lastDay != -1 || seam.prevOpponent < 0 || static_cast<size_t>(seam.prevOpponent) < t) continue;
        const Model::Seam& other = m.seams[static_cast<size_t>(seam.prevOpponent)];
        if (other.lastDay != -1 || other.prevOpponent != static_cast<int>(t) || other.prevHome == seam.prevHome) continue;
        const int visitor = seam.prevHome ? seam.prevOpponent : static_cast<int>(t);
        const int home = seam.prevHome ? static_cast<int>(t) : seam.prevOpponent;
        int best = -1;
        for (size_t s = 0; s < m.series.size(); ++s) {
            const Model::Series& x = m.series[s];
            if (x.visitor != visitor || x.home != home || seam.seriesGames + x.games > kLongestSeries) continue;
            if (best < 0 || x.games < m.series[static_cast<size_t>(best)].games) best = static_cast<int>(s);
        }
        if (best < 0) continue;
        bool open = true;
        for (int d = 0; d < m.series[static_cast<size_t>(best)].games; ++d) {
            open = open && d < m.calendarDays && m.playable[static_cast<size_t>(d)] &&
                   (m.closed.empty() || (!m.closed[t * static_cast<size_t>(m.calendarDays) + static_cast<size_t>(d)] &&
                                         !m.closed[static_cast<size_t>(seam.prevOpponent) * static_cast<size_t>(m.calendarDays) + static_cast<size_t>(d)]));
        }
        if (!open) continue;
        if (m.pinned.empty()) m.pinned.assign(m.series.size(), -1);
        if (m.continues.empty()) m.continues.assign(m.series.size(), 0);
        if (m.pinned[static_cast<size_t>(best)] >= 0) continue;  // fixed by a wish
        m.pinned[static_cast<size_t>(best)] = 0;
        m.continues[static_cast<size_t>(best)] = 1;
    }
}

void SetWishes(SeasonBuilder::Model& m, const BuildRequest& request) {
    using Model = SeasonBuilder::Model;
    const size_t days = static_cast<size_t>(m.calendarDays);
    const size_t teamCount = m.teamNames.size();
    m.weekendBalance = std::max(0, request.wishes.weekendBalance);
    m.weekend.assign(days, 0);
    for (size_t d = 0; d < days; ++d) m.weekend[d] = WeekdayOfDayNumber(m.firstDayNumber + static_cast<int>(d)) >= 4;
    auto teamOf = [&m](const std::string& name) {
        for (size_t t = 0; t < m.teamNames.size(); ++t) {
            if (SameTeam(m.teamNames[t], name)) return static_cast<int>(t);
        }
        return -1;
    };
    auto close = [&](const std::vector<TeamDates>& wishes, char what) {
        for (const TeamDates& wish : wishes) {
            const int t = teamOf(wish.team);
            if (t < 0) continue;
            if (m.closed.empty()) m.closed.assign(teamCount * days, 0);
            for (const DayRange& r : wish.dates) {
                for (int d = std::max(r.first, m.firstDayNumber); d <= std::min(r.last, m.firstDayNumber + m.calendarDays - 1); ++d) {
                    m.closed[static_cast<size_t>(t) * days + static_cast<size_t>(d - m.firstDayNumber)] |= what;
                }
            }
        }
    };
    close(request.wishes.parkClosed, kNoHomeGame);
    close(request.wishes.teamAway, kNoGame);
    for (const FixedSeries& f : request.wishes.fixedSeries) {
        const int v = teamOf(f.visitor), h = teamOf(f.home);
        if (v < 0 || h < 0 || f.date < m.firstDayNumber) continue;
        if (m.pinned.empty()) m.pinned.assign(m.series.size(), -1);
        for (size_t s = 0; s < m.series.size(); ++s) {
            const Model::Series& x = m.series[s];
            if (x.visitor == v && x.home == h && x.games == f.games && m.pinned[s] < 0) {
                m.pinned[s] = f.date - m.firstDayNumber;
                break;
            }
        }
    }
    for (const DayRange& r : request.wishes.everyonePlays) {
        for (int d = std::max(r.first, m.firstDayNumber); d <= std::min(r.last, m.firstDayNumber + m.calendarDays - 1); ++d) {
            m.everyonePlays.push_back(d - m.firstDayNumber);
            if (m.everyoneOn.empty()) m.everyoneOn.assign(days, 0);
            m.everyoneOn[static_cast<size_t>(d - m.firstDayNumber)] = 1;
        }
    }
    if (request.kept.empty()) return;
    // The kept games in date order (list order within a date), each team's walked as the search
    // walks its series: a series is a run of games against one opponent at one park.
    std::vector<std::pair<int, size_t>> order;
    for (size_t i = 0; i < request.kept.size(); ++i) {
        if (const auto day = CalendarDay(std::string(request.kept[i].date))) order.push_back({*day, i});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m.seams.assign(teamCount, Model::Seam{});
    std::vector<int> lastGameDay(teamCount, std::numeric_limits<int>::min());
    for (const auto& [day, i] : order) {
        const ScheduleGame& g = request.kept[i];
        const int v = teamOf(std::string(TeamNameText(g.visitor))), h = teamOf(std::string(TeamNameText(g.home)));
        const int rel = day - m.firstDayNumber;
        const int n = static_cast<int>(GamesOfRow(g));
        for (const int t : {v, h}) {
            if (t < 0) continue;
            Model::Seam& seam = m.seams[static_cast<size_t>(t)];
            const int other = t == v ? h : v;
            const int home = t == h ? 1 : 0;
            if (rel != seam.lastDay) seam.streak = rel == seam.lastDay + 1 ? seam.streak + 1 : 1;
            const bool sameSeries = other == seam.prevOpponent && home == seam.prevHome && rel <= seam.lastDay + 1 &&
                                    lastGameDay[static_cast<size_t>(t)] != std::numeric_limits<int>::min();
            seam.seriesGames = sameSeries ? seam.seriesGames + n : n;
            if (home == seam.standHome) {
                seam.standGames += n;
                if (!sameSeries) ++seam.standSeries;
            } else {
                seam.standHome = home, seam.standGames = n, seam.standSeries = 1;
            }
            if (WeekdayOfDayNumber(day) >= 4) (home ? seam.weekendHome : seam.weekendAway) += n;
            seam.prevOpponent = other, seam.prevHome = home;
            seam.park = home ? -1 : h;
            seam.lastDay = rel;
            lastGameDay[static_cast<size_t>(t)] = rel;
        }
    }
    ContinueSeamSeries(m);
}

}  // namespace

bool SeasonBuilder::countsTravel() const { return model_ && model_->travel; }

using season_search::Better;
using season_search::Search;

BuildOutcome SeasonBuilder::Run(const BuildLimits& limits, const std::atomic<bool>* stop,
                                const std::function<void(const BuildProgress&)>& onProgress) {
    BuildOutcome outcome;
    if (!problems_.empty()) return outcome;
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&started]() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const int count = std::max(1, limits.searches);
    std::vector<std::unique_ptr<Search>> searches;
    for (int i = 0; i < count; ++i) {
        Rng mix(model_->seed * 0x100000001B3ull + static_cast<uint64_t>(i));
        searches.push_back(std::make_unique<Search>(*model_, mix.Next()));
    }
    const uint64_t round = std::max<uint64_t>(1, limits.movesPerRound);
    season_search::StopSignal signal;
    signal.flag = stop;
    if (limits.seconds > 0) signal.deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(limits.seconds));
    size_t best = 0;
    double reportedCost = -1;
    size_t reportedLeader = 0;
    double bestCost = 0;
    bool bestValid = false;
    uint64_t betterAt = 0;  // moves of the first search when the best season last improved
    int stageChangesSeen = 0;
    double roundSeconds = 0;
    for (;;) {
        uint64_t budget = round;
        if (limits.moves > 0) {
            const uint64_t left = limits.moves > searches[0]->moves() ? limits.moves - searches[0]->moves() : 0;
            budget = std::min(budget, left);
        }
        const double roundStart = elapsed();
        if (count == 1) {
            searches[0]->Step(budget, signal);
        } else {
            std::vector<std::thread> threads;
            for (int i = 1; i < count; ++i) {
                threads.emplace_back([&searches, &signal, i, budget]() { searches[static_cast<size_t>(i)]->Step(budget, signal); });
            }
            searches[0]->Step(budget, signal);
            for (std::thread& t : threads) t.join();
        }
        roundSeconds = elapsed() - roundStart;
        best = 0;
        uint64_t moves = 0;
        bool anyMet = false;
        for (size_t i = 0; i < searches.size(); ++i) {
            moves += searches[i]->moves();
            if (Better(*searches[i], *searches[best])) best = i;
            anyMet = anyMet || searches[i]->aimsMet();
        }
        const Search& leader = *searches[best];
        // A search that turned to another measure starts its count of moves without a better
        // season afresh, as its best cost is counted anew.
        int stageChanges = 0;
        for (const auto& s : searches) stageChanges += s->stageChanges();
        if (leader.valid() && (!bestValid || leader.bestCost() < bestCost - 1e-9 || stageChanges != stageChangesSeen)) {
            bestValid = true;
            bestCost = leader.bestCost();
            betterAt = searches[0]->moves();
        }
        stageChangesSeen = stageChanges;
        if (onProgress) {
            BuildProgress p;
            p.moves = moves;
            p.seconds = elapsed();
            p.valid = leader.valid();
            p.wishesKept = leader.valid() && leader.bestWishesKept();
            p.aimsMet = leader.aimsMet();
            if (leader.valid()) {
                p.best = leader.bestFigures();
                p.improved = leader.bestCost() != reportedCost || best != reportedLeader;
                reportedCost = leader.bestCost();
                reportedLeader = best;
                if (p.improved && limits.progressGames) p.games = leader.BestGames();
            }
            onProgress(p);
        }
        outcome.moves = moves;
        outcome.searchMoves = searches[0]->moves();
        if (stop && stop->load()) {
            outcome.stopped = true;
            outcome.cutShort = true;
            break;
        }
        if (limits.seconds > 0 && elapsed() >= limits.seconds) {
            outcome.cutShort = true;
            break;
        }
        if (anyMet && !model_->travel) break;
        if (limits.moves > 0 && searches[0]->moves() >= limits.moves) break;
        // Settled: no better season for as many moves as the best took to find, and at least
        // kSettleMoves. Counted in moves, so that the same seed settles in the same place.
        if (!model_->travel && bestValid && searches[0]->moves() - betterAt >= std::max(kSettleMoves, betterAt)) {
            outcome.settled = true;
            break;
        }
        // A round that might run past the time limit is not begun (rounds vary in length: twice
        // the last one's is kept free).
        if (limits.seconds > 0 && elapsed() + 2 * roundSeconds > limits.seconds) break;
    }
    const Search& leader = *searches[best];
    outcome.seconds = elapsed();
    // A season that misses a day everyone was to play is no season to write.
    outcome.valid = leader.valid() && leader.bestWishesKept();
    outcome.travel = model_->travel;
    if (outcome.valid) {
        outcome.streakKept = leader.bestStreakKept();
        outcome.aimsMet = leader.aimsMet();
        outcome.figures = leader.bestFigures();
        outcome.games = leader.BestGames();
    }
    return outcome;
}

}  // namespace slatewick
