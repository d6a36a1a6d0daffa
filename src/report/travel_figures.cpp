/*
 * Turns travel already computed for a season into what the tables and messages show: cell texts,
 * sort keys, the league's line and a list of findings. A column is passed around as its index, so
 * TravelColumns, TravelValue and TravelText have to agree on one order. The parks functions load
 * the table the travel is measured with, and TravelFindings joins its read errors with the
 * travel's own notes.
 */
#include "report/travel_figures.h"

#include <sys/stat.h>

#include <cmath>

#include "formats/files.h"
#include "formats/text.h"

namespace slatewick {

namespace {

// These values are indexes into the list TravelColumns returns; a column added or moved there must
// be added or moved here too.
enum TravelColumn { kKm, kMiles, kLongHops, kLongestMove };

// A whole number with a comma between thousands: 1672242 -> "1,672,242".
std::string Grouped(double value) {
    std::string digits = std::to_string(static_cast<long long>(std::llround(value)));
    // Working from the right keeps the positions still to come unshifted: 1672242 becomes 1672,242
    // and then 1,672,242.
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

const std::vector<FigureColumn>& TravelColumns() {
    static const std::vector<FigureColumn> columns = {
        {"travel_km", "Travel\n(km)", "km", false},
        {"travel_miles", "Travel\n(miles)", "miles", false},
        {"long_hops", "Long\nhops", "hops", false},
        {"longest_move_km", "Longest\nmove (km)", "longest", false},
    };
    return columns;
}

double TravelValue(const std::optional<TravelFigures>& f, size_t column) {
    if (!f) return -1;
    switch (column) {
        case kKm: return f->km;
        case kMiles: return Miles(f->km);
        case kLongHops: return static_cast<double>(f->longHops);
        case kLongestMove: return f->longestMoveKm;
        default: return -1;
    }
}

std::string TravelText(const std::optional<TravelFigures>& f, size_t column) {
    // Leaves before TravelValue's -1, a sort key only, could be printed as a figure.
    if (!f || column > kLongestMove) return {};
    return std::to_string(std::llround(TravelValue(f, column)));
}

std::string LeagueTravelText(const SeasonTravel& travel) {
    std::string text;
    if (travel.league) {
        text = "travel " + Grouped(travel.league->km) + " km (" + Grouped(Miles(travel.league->km)) + " miles), " +
               std::to_string(travel.league->longHops) + (travel.league->longHops == 1 ? " long hop" : " long hops");
    } else {
        text = "travel not counted for every team";
    }
    // Stands apart from the total: with some teams not counted, the most and least among the
    // others are still named.
    if (travel.most >= 0) {
        const TeamTravel& most = travel.teams[static_cast<size_t>(travel.most)];
        const TeamTravel& least = travel.teams[static_cast<size_t>(travel.least)];
        text += "; most " + most.team + " " + Grouped(most.figures->km) + " km, least " + least.team + " " +
                Grouped(least.figures->km) + " km";
    }
    return text;
}

SeasonParks ParksOfFolder(const std::string& folder) {
    if (folder.empty()) return {};
    const std::string path = JoinPath(folder, kParksFileName);
    struct stat st {};
    // A folder without the file gives empty parks and no readError, so its absence is not reported
    // as a problem.
    if (::stat(path.c_str(), &st) != 0) return {};
    return ParksOfFile(path);
}

SeasonParks ParksOfFile(const std::string& path) {
    SeasonParks parks;
    parks.path = path;
    parks.read = ReadParksFile(path, &parks.readError);
    return parks;
}

std::vector<SeasonProblem> TravelFindings(const SeasonParks& parks, const SeasonTravel& travel) {
    std::vector<SeasonProblem> findings;
    if (!parks.readError.empty()) findings.push_back({0, {}, 0, false, parks.readError, {}});
    for (const std::string& e : parks.read.errors) findings.push_back({0, {}, 0, false, parks.path + ": " + e, {}});
    if (parks.read.unsaid > 0) {
        findings.push_back({0, {}, 0, false, parks.path + ": " + UnsaidProblemsText(parks.read.unsaid), {}});
    }
    // The flag that is true here and false above is what makes these notes rather than problems.
    for (const std::string& note : travel.notes) findings.push_back({0, {}, 0, true, note, {}});
    return findings;
}

}  // namespace slatewick
