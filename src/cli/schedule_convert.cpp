#include "cli/schedule_convert.h"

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
            SetKey(game.visitor, game.home);
            const auto it = counts_.find(key_);
            if (it != counts_.end()) {
                ++it->second;
            } else {
                counts_.emplace(key_, 1);
                representatives_.push_back(game);
            }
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
            SetKey(s.visitor, s.home);
            s.games = counts_.at(key_);
        }
        out.lines = ConverterLines(series);
        return out;
    }

private:
    // The visitor's length, a colon and the exact bytes of both fields: a key that names one
    // pair, built in one reused buffer.
    void SetKey(const std::string& visitor, const std::string& home) {
        key_.assign(std::to_string(visitor.size())).append(1, ':').append(visitor).append(home);
    }

    std::vector<ScheduleGame> rows_;
    std::vector<ScheduleGame> representatives_;  // the first game of each pair, in file order
    std::unordered_map<std::string, size_t> counts_;
    std::string key_;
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
