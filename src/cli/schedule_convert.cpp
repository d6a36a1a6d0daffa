#include "cli/schedule_convert.h"

#include <functional>

#include "convert/series_grouping.h"
#include "formats/schedule_file.h"

namespace slatewick {

namespace {

// Counts each record's games as the reader hands them over: the rows never pile up.
ConvertedSchedule Convert(const std::function<ScheduleReadResult(std::vector<ScheduleGame>*, const RecordProgress&)>& read) {
    SeriesTally tally;
    std::vector<ScheduleGame> record;
    const auto takeRecord = [&tally, &record](uint64_t, uint64_t) {
        for (const ScheduleGame& game : record) tally.Add(game);
        record.clear();
        return true;
    };
    const ScheduleReadResult result = read(&record, takeRecord);
    ConvertedSchedule out;
    if (!result.opened) {
        out.error = result.error;
        return out;
    }
    takeRecord(0, 0);
    out.read = true;
    out.games = tally.games();
    out.lines = ConverterLines(tally.Series());
    return out;
}

}  // namespace

ConvertedSchedule ConvertScheduleFile(const std::string& path) {
    return Convert([&path](std::vector<ScheduleGame>* rows, const RecordProgress& onRecord) {
        return ReadScheduleFile(path, GameRule::Converter, rows, onRecord);
    });
}

ConvertedSchedule ConvertScheduleBytes(std::string_view bytes) {
    return Convert([bytes](std::vector<ScheduleGame>* rows, const RecordProgress& onRecord) {
        return ReadScheduleBytes(bytes, GameRule::Converter, rows, onRecord);
    });
}

}  // namespace slatewick
