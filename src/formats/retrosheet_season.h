// Reading a season schedule in the CSV form of tests/data/retrosheet (see NOTICE.txt there) into
// schedule rows, for the tests and benchmarks that work on real seasons.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "formats/schedule_file.h"

namespace slatewick {

// One row per game: "yyyymmdd","n","Day","VIS","LG",n,"HOM",... A doubleheader is two lines, so
// its pair comes twice on its date. Lines stand in date order.
inline std::vector<ScheduleGame> SeasonRows(std::string_view text) {
    std::vector<ScheduleGame> rows;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() != '"') continue;  // 1961 ends with a DOS end-of-file mark
        std::vector<std::string> fields;
        for (size_t f = 0; f <= line.size();) {
            const size_t comma = std::min(line.find(',', f), line.size());
            std::string field(line.substr(f, comma - f));
            if (field.size() >= 2 && field.front() == '"') field = field.substr(1, field.size() - 2);
            fields.push_back(field);
            f = comma + 1;
        }
        const std::string& d = fields.at(0);  // yyyymmdd
        ScheduleGame game;
        game.date = d.substr(4, 2) + "/" + d.substr(6, 2) + "/" + d.substr(2, 2);
        game.visitor = fields.at(3);
        game.home = fields.at(6);
        rows.push_back(game);
    }
    return rows;
}

}  // namespace slatewick
