// Two real seasons (1961 and 2019, tests/data/retrosheet, see NOTICE.txt there) made into
// schedule files, read back, edited, written and read again without losing a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "formats/files.h"
#include "formats/schedule_file.h"
#include "formats/text.h"
#include "formats/retrosheet.h"
#include "support/game_rows.h"
#include "support/temp_dir.h"

using namespace slatewick;

namespace {

// A record holds 15 games. The games of a date beyond that go into a second record of the same
// date, placed after the next date so that the two records do not run together.
std::vector<ScheduleGame> FitIntoRecords(const std::vector<ScheduleGame>& rows) {
    std::vector<ScheduleGame> out, held;
    for (size_t i = 0; i < rows.size();) {
        size_t end = i;
        while (end < rows.size() && rows[end].date == rows[i].date) ++end;
        const size_t fits = std::min(end - i, kGamesPerRecord);
        out.insert(out.end(), rows.begin() + static_cast<long>(i), rows.begin() + static_cast<long>(i + fits));
        out.insert(out.end(), held.begin(), held.end());
        held.assign(rows.begin() + static_cast<long>(i + fits), rows.begin() + static_cast<long>(end));
        i = end;
    }
    out.insert(out.end(), held.begin(), held.end());
    return out;
}

using Game = std::tuple<std::string, std::string, std::string>;  // date, visitor, home

// The games as a multiset, team names without the blanks a schedule file pads them with.
std::map<Game, int> Games(const std::vector<ScheduleGame>& rows) {
    std::map<Game, int> games;
    for (const auto& r : rows) ++games[{r.date, std::string(TrimTrailingBlanks(r.visitor)), std::string(TrimTrailingBlanks(r.home))}];
    return games;
}

std::map<std::string, int> PerTeam(const std::map<Game, int>& games) {
    std::map<std::string, int> counts;
    for (const auto& [g, n] : games) {
        counts[std::get<1>(g)] += n;
        counts[std::get<2>(g)] += n;
    }
    return counts;
}

std::map<std::string, int> PerDate(const std::map<Game, int>& games) {
    std::map<std::string, int> counts;
    for (const auto& [g, n] : games) counts[std::get<0>(g)] += n;
    return counts;
}

std::string Padded(const std::string& name) { return name + std::string(kTeamFieldSize - name.size(), ' '); }

struct Season {
    const char* file;
    size_t games;          // lines of the file
    size_t overfullDates;  // dates with more than 15 games (doubleheaders)
    const char* team;      // renamed in the edit
    const char* newName;
};

}  // namespace

TEST(RealSeasons, LoadEditAndWriteWithoutLosingAGame) {
    for (const Season& season : {Season{"1961SKED.TXT", 1426, 2, "KC1", "ATHLETIC"},
                                 Season{"2019SKED.TXT", 2430, 0, "ANA", "ANGELS"}}) {
        SCOPED_TRACE(season.file);
        std::string text, error;
        ASSERT_TRUE(ReadWholeFile(JoinPath(SLATEWICK_RETROSHEET_DIR, season.file), &text, &error)) << error;
        // Every game in a slot of its own, doubleheaders too, as the season was planned.
        RetrosheetOptions split;
        split.doubles = DoubleGames::Split;
        RetrosheetImport imported;
        ASSERT_TRUE(ImportRetrosheetText(text, split, &imported, &error)) << error;
        const std::vector<ScheduleGame>& original = imported.rows;
        ASSERT_EQ(original.size(), season.games);
        const std::map<Game, int> games = Games(original);

        // A date with more games than a record holds is refused whole, naming the date.
        TempDir dir;
        const std::string path = dir.File("SEASON.sch");
        const auto perDate = PerDate(games);
        EXPECT_EQ(std::count_if(perDate.begin(), perDate.end(), [](const auto& d) { return d.second > 15; }),
                  static_cast<long>(season.overfullDates));
        const auto overfull = FindOverfullDate(original);
        EXPECT_EQ(overfull.has_value(), season.overfullDates > 0);
        if (overfull) {
            EXPECT_FALSE(WriteScheduleFile(path, original, &error));
            EXPECT_EQ(error, "The date " + overfull->date + " fills " + std::to_string(overfull->games) +
                                 " game slots; a date's record holds at most 15.");
            EXPECT_FALSE(PathExists(path));
        }

        // Written and read back: every row, names padded to their 8-byte fields.
        const std::vector<ScheduleGame> rows = FitIntoRecords(original);
        ASSERT_FALSE(FindOverfullDate(rows));
        ASSERT_TRUE(WriteScheduleFile(path, rows, &error)) << error;
        std::vector<ScheduleGame> loaded;
        ASSERT_TRUE(ReadScheduleFile(path, GameRule::Editor, &loaded).opened);
        ASSERT_EQ(loaded.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const ScheduleGame expected{rows[i].date, Padded(rows[i].visitor), Padded(rows[i].home), "", ""};
            ASSERT_EQ(loaded[i], expected) << "row " << i;
        }
        EXPECT_EQ(Games(loaded), games);

        // Edited: one team renamed, the busiest date removed (split over two records in 1961).
        const std::string removed =
            std::max_element(perDate.begin(), perDate.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        EXPECT_GT(test_support::RenameInList(&loaded, Padded(season.team), season.newName), 0u);
        loaded.erase(std::remove_if(loaded.begin(), loaded.end(), [&](const ScheduleGame& g) { return g.date == removed; }),
                     loaded.end());
        ASSERT_TRUE(WriteScheduleFile(path, loaded, &error)) << error;
        std::vector<ScheduleGame> edited, converted;
        ReadScheduleFile(path, GameRule::Editor, &edited);
        ReadScheduleFile(path, GameRule::Converter, &converted);

        std::map<Game, int> expected;
        for (const auto& [g, n] : games) {
            auto [date, visitor, home] = g;
            if (date == removed) continue;
            if (visitor == season.team) visitor = season.newName;
            if (home == season.team) home = season.newName;
            expected[{date, visitor, home}] += n;
        }
        EXPECT_EQ(Games(edited), expected);
        EXPECT_EQ(Games(converted), expected);
        EXPECT_EQ(PerTeam(Games(edited)), PerTeam(expected));
        EXPECT_EQ(PerDate(Games(edited)), PerDate(expected));
        EXPECT_EQ(PerTeam(Games(edited)).count(season.team), 0u);
        EXPECT_EQ(PerDate(Games(edited)).count(removed), 0u);
        EXPECT_EQ(edited.size(), season.games - static_cast<size_t>(perDate.at(removed)));
    }
}
