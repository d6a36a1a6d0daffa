// Games per team counted two ways, to hold an imported season against what its source plans.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "convert/series_grouping.h"
#include "formats/retrosheet.h"
#include "formats/text.h"

namespace test_support {

// What a Retrosheet schedule plans for each team: the game number of its last game.
inline std::map<std::string, size_t> PlannedGames(const std::vector<slatewick::RetrosheetGame>& games) {
    std::map<std::string, size_t> planned;
    for (const slatewick::RetrosheetGame& g : games) {
        planned[g.visitor] = std::max<size_t>(planned[g.visitor], static_cast<size_t>(g.visitorGame));
        planned[g.home] = std::max<size_t>(planned[g.home], static_cast<size_t>(g.homeGame));
    }
    return planned;
}

// The games each team plays in the series a schedule was counted into.
inline std::map<std::string, size_t> GamesPerTeam(const slatewick::SeriesTally& tally) {
    std::map<std::string, size_t> counted;
    tally.ForEachSeries([&](const slatewick::FieldText& visitor, const slatewick::FieldText& home, size_t n) {
        counted[std::string(slatewick::TrimTrailingBlanks(visitor.view()))] += n;
        counted[std::string(slatewick::TrimTrailingBlanks(home.view()))] += n;
    });
    return counted;
}

}  // namespace test_support
