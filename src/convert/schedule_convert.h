// The converter's road from a schedule file to series lines, taken a record at a time so that a
// schedule of millions of games never stands in memory as rows.
#pragma once

#include <string>
#include <string_view>

namespace slatewick {

struct ConvertedSchedule {
    bool read = false;               // false when the file could not be read (see error)
    std::string error;               // "path: reason"
    size_t games = 0;                // games counted, double games as two or three
    std::string text;                // the series file: its lines, each ending CR LF; empty when there are no games
    std::string refusal;             // a team a series line cannot carry; then there is no text
};

// Exactly the text SeriesTextFromSchedule builds for the same bytes.
ConvertedSchedule ConvertScheduleFile(const std::string& path);
ConvertedSchedule ConvertScheduleBytes(std::string_view bytes);

}  // namespace slatewick
