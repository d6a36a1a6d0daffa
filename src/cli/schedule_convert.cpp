#include "cli/schedule_convert.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "convert/series_grouping.h"
#include "formats/schedule_file.h"

namespace slatewick {

namespace {

// Takes the games of each record as the reader hands them over, keeping one count for each exact
// pair of team fields. At the end one game of each pair goes through the converter's grouping,
// which gives the series, their order and their pairing rules; the counts are then put back.
class PairTally {
public:
    // The reader's onRecord: the games of the record just read stand in rows_.
    bool TakeRecord() {
        for (const ScheduleGame& game : rows_) {
            size_t& count = CountOf(game.visitor, game.home);
            if (count++ == 0) representatives_.push_back(game);
        }
        games_ += rows_.size();
        rows_.clear();
        return true;
    }

    std::vector<ScheduleGame>* rows() { return &rows_; }

    ConvertedSchedule Finish() {
        TakeRecord();
        ConvertedSchedule out;
        out.read = true;
        out.games = games_;
        std::vector<SeriesCount> series = GroupIntoSeries(representatives_);
        for (SeriesCount& s : series) {
            s.games = CountOf(s.visitor, s.home);
        }
        out.lines = ConverterLines(series);
        return out;
    }

private:
    // The count of one exact pair of fields. The reader's team fields are 8 bytes and hold no
    // zero byte (a zero byte ends a record's text), so each packs into one number exactly.
    size_t& CountOf(const std::string& visitor, const std::string& home) {
        PackedPair key;
        std::memcpy(&key.visitor, visitor.data(), std::min<size_t>(visitor.size(), kTeamFieldSize));
        std::memcpy(&key.home, home.data(), std::min<size_t>(home.size(), kTeamFieldSize));
        return counts_[key];
    }

    struct PackedPair {
        uint64_t visitor = 0;
        uint64_t home = 0;
        bool operator==(const PackedPair& o) const { return visitor == o.visitor && home == o.home; }
    };
    struct PackedHash {
        size_t operator()(const PackedPair& p) const {
            const uint64_t mixed = (p.visitor ^ (p.home * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
            return static_cast<size_t>(mixed ^ (mixed >> 31));
        }
    };

    std::vector<ScheduleGame> rows_;
    std::vector<ScheduleGame> representatives_;  // the first game of each pair, in file order
    std::unordered_map<PackedPair, size_t, PackedHash> counts_;
    size_t games_ = 0;
};

}  // namespace

ConvertedSchedule ConvertScheduleFile(const std::string& path) {
    PairTally tally;
    const ScheduleReadResult read =
        ReadScheduleFile(path, GameRule::Converter, tally.rows(), [&tally](uint64_t, uint64_t) { return tally.TakeRecord(); });
    if (!read.opened) {
        ConvertedSchedule failed;
        failed.error = read.error;
        return failed;
    }
    return tally.Finish();
}

ConvertedSchedule ConvertScheduleBytes(std::string_view bytes) {
    PairTally tally;
    ReadScheduleBytes(bytes, GameRule::Converter, tally.rows(), [&tally](uint64_t, uint64_t) { return tally.TakeRecord(); });
    return tally.Finish();
}

}  // namespace slatewick
