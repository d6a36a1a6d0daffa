// Turning a schedule's games into series: one series for each ordered pair of visiting and home
// team, with the number of games that pair plays anywhere in the schedule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/schedule_file.h"

namespace slatewick {

// One series of a converted schedule: the two team fields exactly as the games hold them
// (8-character blank-filled fields when read from a file) and the number of games.
struct SeriesCount {
    std::string visitor;
    std::string home;
    size_t games = 0;

    bool operator==(const SeriesCount& o) const {
        return visitor == o.visitor && home == o.home && games == o.games;
    }
};

// Orders pairs as the texts "visitor,home," sort with letter case ignored, byte by byte (blank
// before comma, comma before digits, digits before letters), but compares the two fields
// separately, so a comma inside a team name cannot join two different pairs. Pairs equal but for
// letter case are ordered by their exact bytes, which keeps each exact pair in one run.
bool SeriesPairLess(std::string_view visitorA, std::string_view homeA, std::string_view visitorB,
                    std::string_view homeB);

// Groups the games into series in the order of SeriesPairLess: a sort and one counting pass, so
// any number of games is grouped in O(n log n). Dates and marks play no part; every row is one
// game (a double game already stands as two or three rows).
std::vector<SeriesCount> GroupIntoSeries(const std::vector<ScheduleGame>& games);

// Counts games pair by pair as they come, so that a schedule of any size is grouped without
// holding its rows. Series() gives exactly what GroupIntoSeries gives for the same games.
class SeriesTally {
public:
    void Add(const ScheduleGame& game);
    size_t games() const { return games_; }
    std::vector<SeriesCount> Series() const;

private:
    // One exact pair of team fields: a field's bytes past its length are zero, so its 8 bytes
    // and its length name it exactly, zero bytes inside a name included.
    struct PairKey {
        uint64_t visitor = 0;
        uint64_t home = 0;
        uint16_t lengths = 0;
        bool operator==(const PairKey& o) const {
            return visitor == o.visitor && home == o.home && lengths == o.lengths;
        }
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const;
    };
    static PairKey KeyOf(const FieldText& visitor, const FieldText& home);

    std::vector<ScheduleGame> firsts_;  // the first game of each pair, in the order met
    std::unordered_map<PairKey, size_t, PairHash> counts_;
    size_t games_ = 0;
};

// Reads a schedule with the converter's game rule and counts its games into the tally a record
// at a time, so the rows never stand in memory all at once.
ScheduleReadResult TallyScheduleBytes(std::string_view scheduleBytes, SeriesTally* tally);
ScheduleReadResult TallyScheduleFile(const std::string& path, SeriesTally* tally);

// The games text of a series as the series list shows it and the line carries it: "/n:" and
// the number.
std::string SeriesGamesText(size_t games);

// One converter-layout line (without CR LF) per series, in order. onLine(i, n) is called
// after line i of n is built.
std::vector<std::string> ConverterLines(const std::vector<SeriesCount>& series,
                                        const std::function<void(size_t, size_t)>& onLine = {});

// The whole road from a schedule file's bytes to the series file's text: read with the
// converter's game rule, group, build the lines, each followed by CR LF. Empty when the schedule
// has no games, in which case no series file is to be written. Records are counted as they are
// read, so the rows never stand in memory all at once.
std::string SeriesTextFromSchedule(std::string_view scheduleBytes);

}  // namespace slatewick
