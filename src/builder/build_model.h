// The season builder's model of a league: its teams, their series, the calendar's days (and the
// half-week blocks a first season is placed in), and the weights of the search's measure. Shared
// by the builder's own files only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "builder/season_builder.h"
#include "builder/season_calendar.h"
#include "report/travel.h"

namespace slatewick {

// A small generator of our own: the standard distributions may differ between libraries, and
// the same seed must give the same season everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1.
    int Below(int n) { return static_cast<int>((Next() >> 32) * static_cast<uint64_t>(n) >> 32); }
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    uint64_t state_;
};

// Weights of the search's measure. The rule on consecutive game days weighs most; then the
// figures the aims name; a stand or trip of one series weighs least, as there are many.
constexpr double kOverLimitWeight = 100;
constexpr double kStreakWeight = 4;
constexpr double kStandGamesWeight = 4;
constexpr double kStandSeriesWeight = 8;
constexpr double kSingleWeight = 1;
constexpr double kSemiWeight = 12;
constexpr double kRepeatWeight = 12;

// Travel: a thousand km weighs half a stand of one series, a long hop five thousand km. A
// team's km beyond its share (Model::travelShare) weigh three times as much: the team that
// travels most is pulled back. With travel counted a stand of one series weighs twice as much
// as without, as shorter travel would otherwise buy more of them.
constexpr double kTravelWeight = 1.0;
constexpr double kLongHopWeight = 5;
constexpr double kBeyondShareWeight = 2;
constexpr double kTravelSingleWeight = 2;
// Once the home and away pattern meets its aims and is held, travel counted, the single-series
// stands and trips may rise this share beyond their aim (2019: up to 106 for an aim of fewer than
// 100): within the aim the held seasons keep each team's pattern too close to the one drawn without
// a map, and a few more single series buy shorter road trips (seed 1, 2019: 1,794,404 km for
// 105 of them against 1,873,829 km for 99).
constexpr double kTravelSinglesSlack = 0.07;
// So too a team's runs of game days and its home stands and road trips, held with travel counted:
// up to 3 game days and 1 game beyond their aims (2019: 20 days and 11 games, the published
// season's own; never beyond the most in a row the user allows). Held at the aims themselves the
// road trips keep crossing the continent; so loosened, with the far road hops weighed (below),
// five seeds at 60 s travel 2.4% less on the mean (1,729,485 against 1,772,427 km) and make 22
// long hops rather than 30; either alone is within chance (docs/season_builder.md).
constexpr int kTravelStreakSlack = 3;
constexpr int kTravelStandGamesSlack = 1;
// The temperature at which the held stage starts with travel counted (the pattern's starts at 3).
// The held aims leave few seasons within reach of one another, and a cooler walk settles near the
// road trips of the first held season (2019, seeds 1 to 5, 20 million moves of each search: a mean
// of 1,839,441 km started at 3, 1,790,895 km at 6; seed 1 started at 1, 1,892,146 km).
constexpr double kHeldHot = 6;
// A road trip that strings far-apart parks together (an East park and then a West one): each
// change of park of more than kFarInnerHopKm between two road series of one trip weighs
// kFarInnerHopWeight in the pattern's own measure, so the home and away pattern is drawn with the
// map in view although travel is set aside there, and kFarInnerHopHeldWeight more beside its km
// once the pattern is held. Held seasons cannot undo the road trips of the pattern they hold, and
// the built seasons' excess travel over a real league's lay almost wholly in such hops (2019, seed
// 1: 55 between road parks 3,000 km apart or more against the published season's 6). Weighed
// more, or from 3,000 km, the pattern's aims were missed within 20 million moves on some seeds.
constexpr double kFarInnerHopKm = 3500;
constexpr double kFarInnerHopWeight = 0.5;
constexpr double kFarInnerHopHeldWeight = 2;
// A team's share: this much of the league's mean of what its teams would travel going home after
// every road series.
constexpr double kTravelShare = 0.8;
// A playable day without a game beyond a team's aim (its games spread over the calendar).
constexpr double kIdleWeight = 3;
// Each home or away game on Fridays to Sundays beyond the weekend balance.
constexpr double kWeekendWeight = 0.5;
// A day on which everyone was to play and a team does not: a rule, weighed as one.
constexpr double kWishWeight = kOverLimitWeight;

// What a league's wishes leave of a team's day (Model::closed).
constexpr char kNoHomeGame = 1;
constexpr char kNoGame = 2;

inline constexpr int kMostTeamsForPairTable = 400;
// The longest series a line is cut into.
inline constexpr int kLongestSeries = 4;

// The aims of one team, where its own series make the league's aims out of reach.
struct TeamAims {
    int standSeries = 3;
    int standGames = 10;
    int backToBack = 0;   // series against the same opponent straight after another
    int idleDays = 0;     // playable days in a row without a game, before the first and after the last too
};

struct SeasonBuilder::Model {
    struct Series {
        int visitor = 0;
        int home = 0;
        int games = 0;
        int pair = 0;  // the unordered pair of teams
    };
    std::vector<std::string> teamNames;
    std::vector<Series> series;
    std::vector<std::vector<int>> pairSeries;  // the series of each pair of teams
    std::vector<std::pair<int, int>> pairTeams;  // the two teams of each pair, lower first
    // The pair of two teams (lower first, teams * lower + higher), or -1; kept for small leagues
    // only (see kMostTeamsForPairTable), where a pair is looked up often.
    std::vector<int> pairTable;
    std::vector<SeasonBlock> blocks;
    std::vector<int> blockOfDay;  // the block of each day of the calendar, -1 for a day off
    std::vector<std::vector<int>> blocksFitting;  // by series length 1 to 4: blocks long enough
    int firstDayNumber = 0;
    int calendarDays = 0;
    int playableDays = 0;
    std::vector<char> playable;       // of each day of the calendar
    std::vector<int> playableBefore;  // playable days before each day, calendarDays + 1 of them
    int mostDoubles = 0;              // doubleheaders allowed to a team
    std::vector<char> weekend;        // of each day: Friday to Sunday
    int weekendBalance = 2;           // most difference of home and away games on weekends, an aim

    // The league's wishes. closed: teams * days of kNoHomeGame and kNoGame, empty when no team
    // has such a wish; pinned: the first day of each series fixed in advance, or -1; everyone
    // plays on these days.
    std::vector<char> closed;
    std::vector<int> pinned;
    // Of each series, when some are: it finishes a series the keep date cut short, pinned to the
    // first date and played straight on from the kept games (one series with them).
    std::vector<char> continues;
    std::vector<int> everyonePlays;
    std::vector<char> everyoneOn;  // of each day, when everyone plays on some
    // The first season is placed day by day rather than block by block: the half-weeks cannot
    // hold the series, or wishes fix days the blocks do not know.
    bool placeByDays = false;

    // Where each team's kept games leave it at the first date, when the first part of the
    // season is kept: its season goes on from there.
    struct Seam {
        int lastDay = -2;  // of its last kept game, counted from the first date (-1: the day before)
        int streak = 0;    // game days in a row up to it
        int standHome = -1, standGames = 0, standSeries = 0;
        int prevOpponent = -1, prevHome = -1;
        int seriesGames = 0;  // games of the series it was playing, up to the seam
        int park = -1;     // the team whose park it was at, -1: its own
        int weekendHome = 0, weekendAway = 0;
    };
    std::vector<Seam> seams;  // empty when nothing is kept
    int maxStreak = kDefaultMaxStreak;
    int blockCapacity = static_cast<int>(kMostGamesOnADate);
    BuildAims aims;
    std::vector<TeamAims> teamAims;
    uint64_t seed = 1;

    // Travel, when every team's park is known.
    bool travel = false;
    std::vector<double> latitude, longitude;  // of each team's park
    std::vector<double> kmTable;               // teams * teams, for leagues up to kMostTeamsForPairTable
    double travelShare = 0;                    // km of a team's travel beyond which they weigh more
    double Km(int a, int b) const {
        if (a == b) return 0;
        if (!kmTable.empty()) return kmTable[static_cast<size_t>(a) * teamNames.size() + static_cast<size_t>(b)];
        return GreatCircleKm(latitude[static_cast<size_t>(a)], longitude[static_cast<size_t>(a)],
                             latitude[static_cast<size_t>(b)], longitude[static_cast<size_t>(b)]);
    }
};

}  // namespace slatewick
