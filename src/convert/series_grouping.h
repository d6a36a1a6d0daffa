// Turning a schedule's games into series: one series for each ordered pair of visiting and home
// team, with the number of games that pair plays anywhere in the schedule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
    size_t pairs() const { return firsts_.size(); }
    std::vector<SeriesCount> Series() const;
    // Hands the series Series() gives to fn one at a time, in the same order, without making
    // the list.
    void ForEachSeries(const std::function<void(const FieldText& visitor, const FieldText& home, size_t games)>& fn) const;

private:
    // A place of the open-addressed table: which pair stands there (its first game's number plus
    // one; zero for an empty place) and the high half of its hash, so that a place of another
    // pair is passed over without reading the pair's game. A season has some hundreds of pairs
    // and thousands of games: a lookup in one small array, with no division and no node to
    // follow, is most of what counting costs.
    struct Slot {
        uint32_t pair = 0;
        uint32_t tag = 0;
    };
    static uint64_t HashOf(const FieldText& visitor, const FieldText& home);
    void Grow();

    std::vector<ScheduleGame> firsts_;  // the first game of each pair, in the order met
    std::vector<size_t> counts_;        // the games of each pair, beside its first game
    std::vector<Slot> slots_;           // a power of two of them, at most half in use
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

// Room for a converter line as a season's are: two 8-byte team fields, a two-digit count, CR LF.
inline constexpr size_t kConverterLineBytes = 42;

// Appends a series' converter line and its CR LF to text.
void AppendConverterLine(std::string* text, std::string_view visitor, std::string_view home, size_t games);

// The series file's text for the series: their converter lines, each followed by CR LF, built
// in one piece (what JoinSeriesLines(ConverterLines(series)) gives).
std::string ConverterText(const std::vector<SeriesCount>& series);

// The whole road from a schedule file's bytes to the series file's text: read with the
// converter's game rule, group, build the lines, each followed by CR LF. Empty when the schedule
// has no games, in which case no series file is to be written. Records are counted as they are
// read, so the rows never stand in memory all at once.
std::string SeriesTextFromSchedule(std::string_view scheduleBytes);

}  // namespace slatewick
