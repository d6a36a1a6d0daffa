#include "cli/schedule_convert.h"

#include "cli/mapped_file.h"

#include "convert/series_grouping.h"
#include "formats/schedule_file.h"
#include "formats/team_name.h"

namespace slatewick {

namespace {

ConvertedSchedule Converted(const ScheduleReadResult& read, const SeriesTally& tally) {
    ConvertedSchedule out;
    if (!read.opened) {
        out.error = read.error;
        return out;
    }
    out.read = true;
    out.games = tally.games();
    const std::vector<SeriesCount> series = tally.Series();
    out.refusal = SeriesTeamsProblem(series);
    if (out.refusal.empty()) out.lines = ConverterLines(series);
    return out;
}

}  // namespace

ConvertedSchedule ConvertScheduleFile(const std::string& path) {
    // A season's file is mapped: a small conversion is mostly start-up, and a read buffer would
    // be fresh memory of its own. A longer file is read a record at a time, so memory stays flat.
    constexpr uint64_t kMappedUpTo = 4 << 20;
    SeriesTally tally;
    const MappedFile mapped(path, kMappedUpTo);
    const ScheduleReadResult read = mapped.mapped() ? TallyScheduleBytes(mapped.bytes(), &tally)
                                                    : TallyScheduleFile(path, &tally);
    return Converted(read, tally);
}

ConvertedSchedule ConvertScheduleBytes(std::string_view bytes) {
    SeriesTally tally;
    const ScheduleReadResult read = TallyScheduleBytes(bytes, &tally);
    return Converted(read, tally);
}

}  // namespace slatewick
