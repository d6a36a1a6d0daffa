// The benchmarks' synthetic season: n games, 15 a date, among 30 teams whose names run from 2 to 8
// characters; a round robin whose home and away sides swap with every turn, so every ordered pair
// plays; every third game marked for the visitor and every fifth for the home team.
#pragma once

#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

#include "formats/schedule_file.h"

namespace slatewick {

inline std::vector<ScheduleGame> SyntheticSeason(size_t n) {
    static const char* const kTeams[30] = {
        "ANA", "ARI",      "ATLANTA", "BAL", "BOSTON", "CHA", "CHN", "CINCI", "CLE", "COLORADO",
        "DET", "HOU",      "KC",      "LAN", "MIA",    "MIL", "MIN", "NYA",   "NYN", "OAKLAND",
        "PHI", "PITTSBUR", "SDN",     "SEA", "SFN",    "SLN", "TBA", "TEX",   "TOR", "WAS"};
    std::vector<ScheduleGame> rows;
    rows.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t day = i / 15, slot = i % 15;
        char date[16];
        std::snprintf(date, sizeof date, "%02zu/%02zu/%02zu", 1 + day % 12, 1 + (day / 12) % 28,
                      (day / 336) % 100);
        const size_t round = day % 29;
        size_t v = slot == 0 ? round : (round + slot) % 29;
        size_t h = slot == 0 ? 29 : (round + 29 - slot) % 29;
        if ((day / 29) % 2) std::swap(v, h);
        rows.push_back({date, kTeams[v], kTeams[h], slot % 3 ? "" : "Y", slot % 5 ? "" : "Y"});
    }
    return rows;
}

}  // namespace slatewick
