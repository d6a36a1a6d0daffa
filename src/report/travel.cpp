/*
 * Works out how far teams move between parks over a season, as great-circle distances.
 * TravelOfSeason numbers the teams, ranks them by name, lays out each team's games as one
 * contiguous run of visits, then walks each run from the team's own park through its games and
 * back, summing the moves. TravelRoute makes the same walk for one team and returns its stops
 * instead of sums. Both skip games with a blank home team, a team playing itself or a date that is
 * not a real day, and both give a team no result when a park it needs is missing.
 */
#include "report/travel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "formats/team_name.h"
#include "formats/text.h"
#include "report/name_table.h"
#include "report/season_analysis.h"

namespace slatewick {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr uint32_t kNone = UINT32_MAX;
constexpr int32_t kNoDay = INT32_MIN;

// A park made ready for many distances: the latitude in radians and its cosine.
struct Point {
    double latitude;   // radians
    double longitude;  // radians
    double cosLatitude;
};

Point PointOf(const Park& p) {
    const double latitude = p.latitude * kRadiansPerDegree;
    return {latitude, p.longitude * kRadiansPerDegree, std::cos(latitude)};
}

// Longitudes on either side of the date line need no wrapping: from 179 to -179 degrees the half
// difference is -179, whose squared sine equals that of 1 degree. Rounding can lift h just over 1
// for opposite points, where asin would give NaN, hence the min.
double Haversine(const Point& a, const Point& b) {
    const double sinLatitude = std::sin((b.latitude - a.latitude) / 2);
    const double sinLongitude = std::sin((b.longitude - a.longitude) / 2);
    const double h = sinLatitude * sinLatitude + a.cosLatitude * b.cosLatitude * sinLongitude * sinLongitude;
    return 2 * kEarthRadiusKm * std::asin(std::sqrt(std::min(1.0, h)));
}

// The day of each row, parsed once for each run of one date text; kNoDay for a date that is not
// a real day.
std::vector<int32_t> DaysOfRows(const std::vector<ScheduleGame>& rows) {
    std::vector<int32_t> day(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0 && std::string_view(rows[i].date) == std::string_view(rows[i - 1].date)) {
            day[i] = day[i - 1];
        } else {
            day[i] = CalendarDay(rows[i].date).value_or(kNoDay);
        }
    }
    return day;
}

bool BlankHome(const ScheduleGame& g) { return std::string_view(g.home).find_first_not_of(' ') == std::string_view::npos; }

// One game of a team: its day, its row and the team whose park it is at.
struct Visit {
    int32_t day;
    uint32_t row;
    // A team's place in TravelOfSeason, an index into the local parkOf in TravelRoute.
    uint32_t park;
};

// The team's games into date order; the rows come in list order, which stays within a date.
void IntoDateOrder(std::vector<Visit>::iterator begin, std::vector<Visit>::iterator end) {
    const auto earlier = [](const Visit& x, const Visit& y) { return x.day < y.day; };
    // Stability matters for two games on one day: their list order decides which park is visited
    // first.
    if (!std::is_sorted(begin, end, earlier)) std::stable_sort(begin, end, earlier);
}

}  // namespace

double GreatCircleKm(double latitude1, double longitude1, double latitude2, double longitude2) {
    return Haversine(PointOf({"", latitude1, longitude1}), PointOf({"", latitude2, longitude2}));
}

double GreatCircleKm(const Park& a, const Park& b) { return Haversine(PointOf(a), PointOf(b)); }

SeasonTravel TravelOfSeason(const std::vector<ScheduleGame>& rows, const ParksTable& parks) {
    SeasonTravel result;
    const size_t n = rows.size();

    // Team names to numbers, then to places in the analysis's order.
    NameTable ids(2 * n);
    std::vector<std::string_view> names;
    names.reserve(2 * n);
    std::vector<uint32_t> visitor(n), home(n);
    const auto intern = [&](std::string_view field) {
        const std::string_view name = TeamNameText(field);
        const uint32_t id = ids.Find(name);
        // This relies on Find numbering new names 0, 1, 2 and so on: a number equal to
        // names.size() marks a first sighting, and names[id] stays that id's name.
        if (id == names.size()) names.push_back(name);
        return id;
    };
    for (size_t i = 0; i < n; ++i) {
        visitor[i] = intern(rows[i].visitor);
        // A blank home field is not numbered as a team, but the row's visitor is, so a team whose
        // games are all uncounted still gets an entry.
        home[i] = BlankHome(rows[i]) ? kNone : intern(rows[i].home);
    }
    const std::vector<uint32_t> rank = RankByName(names);
    const size_t teams = names.size();
    result.teams.resize(teams);
    for (uint32_t t = 0; t < teams; ++t) result.teams[rank[t]].team = std::string(names[t]);

    // Each team's park, by place.
    std::unordered_map<std::string_view, const Park*> parkOf;
    // emplace keeps the first park when two entries carry the same team name.
    for (const Park& p : parks.parks) parkOf.emplace(p.team, &p);
    std::vector<Point> point(teams);
    std::vector<char> hasPark(teams, 0);
    for (uint32_t t = 0; t < teams; ++t) {
        const auto it = parkOf.find(result.teams[t].team);
        if (it == parkOf.end()) continue;
        hasPark[t] = 1;
        point[t] = PointOf(*it->second);
    }

    // Every counted game twice, once for each team, grouped by team in list order.
    const std::vector<int32_t> day = DaysOfRows(rows);
    // Counts go one slot up, so the running sum turns start[t] into the beginning of team t's run
    // and start[t + 1] into its end. For the games 0 at 2 and 1 at 2, the counts 0, 1, 1, 2 become
    // 0, 1, 2, 4, and team 2 owns visits 2 and 3.
    std::vector<uint32_t> start(teams + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        if (home[i] == kNone || home[i] == visitor[i] || day[i] == kNoDay) {
            // The next pass tests only visitor; home keeps its unranked number in such a row.
            visitor[i] = kNone;  // not counted
            continue;
        }
        visitor[i] = rank[visitor[i]];
        home[i] = rank[home[i]];
        ++start[visitor[i] + 1];
        ++start[home[i] + 1];
    }
    for (size_t t = 0; t < teams; ++t) start[t + 1] += start[t];
    std::vector<Visit> visits(start[teams]);
    {
        std::vector<uint32_t> fill(start.begin(), start.end() - 1);
        for (size_t i = 0; i < n; ++i) {
            if (visitor[i] == kNone) continue;
            const Visit v{day[i], static_cast<uint32_t>(i), home[i]};
            visits[fill[visitor[i]]++] = v;
            visits[fill[home[i]]++] = v;
        }
    }

    // Distances between the parks of teams, each worked out once when a league is small enough
    // for a square of them.
    const bool square = teams <= 1024;
    std::vector<double> known;  // -1 until worked out
    if (square) known.assign(teams * teams, -1.0);
    const auto distance = [&](uint32_t a, uint32_t b) -> double {
        if (!square) return Haversine(point[a], point[b]);
        double& km = known[static_cast<size_t>(a) * teams + b];
        if (km < 0) km = known[static_cast<size_t>(b) * teams + a] = Haversine(point[a], point[b]);
        return km;
    };

    for (uint32_t t = 0; t < teams; ++t) {
        TeamTravel& team = result.teams[t];
        if (!hasPark[t]) {
            result.notes.push_back(team.team + " has no park: its travel is not counted");
            continue;
        }
        const auto begin = visits.begin() + start[t], end = visits.begin() + start[t + 1];
        IntoDateOrder(begin, end);
        // Checked before the walk, so a missing park leaves the figures unset rather than partly
        // summed; after the sort, the note names the park of the earliest such game.
        const auto noPark = std::find_if(begin, end, [&hasPark](const Visit& v) { return !hasPark[v.park]; });
        if (noPark != end) {
            result.notes.push_back(team.team + " plays at " + result.teams[noPark->park].team +
                                   ", which has no park: its travel is not counted");
            continue;
        }
        TravelFigures f;
        uint32_t at = t;
        int32_t lastDay = kNoDay;
        for (auto v = begin; v != end; ++v) {
            if (v->park != at) {
                const double km = distance(at, v->park);
                f.km += km;
                f.longestMoveKm = std::max(f.longestMoveKm, km);
                // lastDay is unset until the first game, so leaving home for it is not a long hop,
                // and the trip back after the last game is not tested either. For home A, then B
                // on day 10 and C on day 11, only B to C is.
                if (lastDay != kNoDay && IsLongHop(lastDay, v->day, km)) ++f.longHops;
                at = v->park;
            }
            lastDay = v->day;
        }
        const double back = distance(at, t);
        f.km += back;
        f.longestMoveKm = std::max(f.longestMoveKm, back);
        team.figures = f;
    }

    bool everyone = !result.teams.empty();
    TravelFigures league;
    for (size_t t = 0; t < teams; ++t) {
        const std::optional<TravelFigures>& f = result.teams[t].figures;
        if (!f) {
            everyone = false;
            continue;
        }
        league.km += f->km;
        league.longHops += f->longHops;
        league.longestMoveKm = std::max(league.longestMoveKm, f->longestMoveKm);
        // The strict comparison leaves a tie with the team earlier in name order. Teams without
        // figures are passed over, so most and least can be set even when league is not.
        if (result.most < 0 || f->km > result.teams[static_cast<size_t>(result.most)].figures->km) {
            result.most = static_cast<long>(t);
        }
        if (result.least < 0 || f->km < result.teams[static_cast<size_t>(result.least)].figures->km) {
            result.least = static_cast<long>(t);
        }
    }
    if (everyone) result.league = league;
    return result;
}

std::vector<RouteStop> TravelRoute(const std::vector<ScheduleGame>& rows, const ParksTable& parks,
                                   std::string_view team) {
    const std::string_view name = TeamNameText(team);
    const Park* own = parks.Find(name);
    // The route is empty when the team has no park, when a park among its counted games is
    // unknown, or when it has no counted games.
    if (own == nullptr) return {};
    const std::vector<int32_t> day = DaysOfRows(rows);
    std::vector<Visit> visits;
    std::vector<const Park*> parkOf;  // by the number a visit carries
    std::vector<std::string_view> parkName;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string_view v = TeamNameText(rows[i].visitor), h = TeamNameText(rows[i].home);
        if (day[i] == kNoDay || BlankHome(rows[i]) || v == h || (v != name && h != name)) continue;
        const Park* p = parks.Find(h);
        if (p == nullptr) return {};
        uint32_t k = 0;
        while (k < parkOf.size() && parkOf[k] != p) ++k;
        if (k == parkOf.size()) {
            parkOf.push_back(p);
            parkName.push_back(h);
        }
        visits.push_back({day[i], static_cast<uint32_t>(i), k});
    }
    if (visits.empty()) return {};
    IntoDateOrder(visits.begin(), visits.end());

    std::vector<RouteStop> route;
    route.reserve(visits.size() + 2);
    route.push_back({std::nullopt, std::string(name), true, 0, 0, false});
    const Park* at = own;
    int32_t lastDay = kNoDay;
    for (const Visit& v : visits) {
        const Park* p = parkOf[v.park];
        const double km = p == at ? 0 : GreatCircleKm(*at, *p);
        route.push_back({v.day, std::string(parkName[v.park]), p == own, v.row, km,
                         lastDay != kNoDay && IsLongHop(lastDay, v.day, km)});
        at = p;
        lastDay = v.day;
    }
    // The closing stop has no day, like the opening one. Games at home, X and X give five stops
    // with legs of 0, 0, d, 0 and d, where d is the distance from home to X.
    route.push_back({std::nullopt, std::string(name), true, 0, at == own ? 0 : GreatCircleKm(*at, *own), false});
    return route;
}

}  // namespace slatewick
