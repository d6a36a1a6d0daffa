#include "convert/schedule_convert.h"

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
    // The text is built as the series come, so their list is never made; the first team a line
    // cannot carry stops it.
    out.text.reserve(tally.pairs() * kConverterLineBytes);
    size_t number = 0;
    tally.ForEachSeries([&out, &number](const FieldText& visitor, const FieldText& home, size_t games) {
        if (!out.refusal.empty()) return;
        out.refusal = SeriesTeamProblem(++number, visitor, home);
        if (out.refusal.empty()) AppendConverterLine(&out.text, visitor, home, games);
    });
    if (!out.refusal.empty()) out.text.clear();
    return out;
}

}  // namespace

ConvertedSchedule ConvertScheduleFile(const std::string& path) {
    // Read a buffer at a time, so memory stays flat at any size; for a season this is as quick
    // as mapping the file, and another program cutting the file short cannot stop the read.
    SeriesTally tally;
    const ScheduleReadResult read = TallyScheduleFile(path, &tally);
    return Converted(read, tally);
}

ConvertedSchedule ConvertScheduleBytes(std::string_view bytes) {
    SeriesTally tally;
    const ScheduleReadResult read = TallyScheduleBytes(bytes, &tally);
    return Converted(read, tally);
}

}  // namespace slatewick
