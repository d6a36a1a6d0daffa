// How far the teams of a season travel, in one definition for the report, the command line's
// check and the season builder.
//
// A team starts at its home park, goes to the park of each of its games in date order (list
// order within a date) and ends at home. The park of a game is its home team's. A distance is
// the great-circle distance between two parks on a sphere of radius 6,371.0 km. A long hop is a
// change of park of more than 3,000 km between two games on consecutive days.
//
// The games counted are those of the calendar figures: on a real day, with a home team, between
// two teams. A team is counted only when its own park and the park of every game it plays are
// known; otherwise its figures stay empty and a note says why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/parks.h"
#include "formats/schedule_file.h"

namespace slatewick {

inline constexpr double kEarthRadiusKm = 6371.0;
inline constexpr double kKmPerMile = 1.609344;
inline constexpr double kLongHopKm = 3000.0;

// The great-circle distance in km between two points given in decimal degrees (haversine).
double GreatCircleKm(double latitude1, double longitude1, double latitude2, double longitude2);
double GreatCircleKm(const Park& a, const Park& b);

inline double Miles(double km) { return km / kKmPerMile; }

// Whether a move between the parks of two games is a long hop; days as CalendarDay counts them.
inline bool IsLongHop(int32_t fromDay, int32_t toDay, double km) { return toDay - fromDay == 1 && km > kLongHopKm; }

struct TravelFigures {
    double km = 0;
    size_t longHops = 0;
    double longestMoveKm = 0;  // the longest single move, the ones from and to home included
};

struct TeamTravel {
    std::string team;                      // the name without the field's trailing blanks
    std::optional<TravelFigures> figures;  // empty when the team is not counted
};

struct SeasonTravel {
    // Every team of the list, in the order of SeasonAnalysis::teams for the same list.
    std::vector<TeamTravel> teams;
    // Why a team is not counted, one line for each such team, in the order of teams.
    std::vector<std::string> notes;
    // The league: every team counted, or nothing (a total without some teams is no total).
    std::optional<TravelFigures> league;
    // Among the teams counted; -1 when none is.
    long most = -1;
    long least = -1;
};

SeasonTravel TravelOfSeason(const std::vector<ScheduleGame>& rows, const ParksTable& parks);

// One stop of a team's season: where it plays (the home team's name, or its own for the start
// and the end at home).
struct RouteStop {
    std::optional<int32_t> day;  // empty for the start and the end at home
    std::string park;            // the team whose park it is
    bool home = false;           // at the team's own park
    size_t row = 0;              // the game's row in the list; 0 for the start and the end
    double km = 0;               // the move here from the stop before; 0 for the start
    bool longHop = false;        // that move is a long hop
};

// The stops of one team in order, its home park first and last; empty when the team is not
// counted (it has no park, or plays at a park not known) or plays no game.
std::vector<RouteStop> TravelRoute(const std::vector<ScheduleGame>& rows, const ParksTable& parks,
                                   std::string_view team);

}  // namespace slatewick
