#include "convert/series_grouping.h"

#include <algorithm>
#include <cstdint>

#include "formats/series_file.h"
#include "formats/text.h"

namespace slatewick {

namespace {

// Compares the texts "a," and "b," with letter case ignored, without building them.
int CompareFieldAndComma(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    const int common = CompareIgnoreCase(a.substr(0, n), b.substr(0, n));
    if (common != 0 || a.size() == b.size()) return common;
    // The shorter field's comma meets the longer field's next byte: a name that is a prefix of
    // another sorts first unless the other goes on with a byte below the comma (a blank).
    const bool aShorter = a.size() < b.size();
    const auto next = static_cast<unsigned char>(FoldCase(aShorter ? b[n] : a[n]));
    int order = static_cast<unsigned char>(',') < next ? -1 : 1;
    if (next == ',') order = -1;  // the longer one goes on after its own comma
    return aShorter ? order : -order;
}

}  // namespace

bool SeriesPairLess(std::string_view visitorA, std::string_view homeA, std::string_view visitorB,
                    std::string_view homeB) {
    if (const int v = CompareFieldAndComma(visitorA, visitorB)) return v < 0;
    if (const int h = CompareFieldAndComma(homeA, homeB)) return h < 0;
    if (const int v = visitorA.compare(visitorB)) return v < 0;
    return homeA.compare(homeB) < 0;
}

std::vector<SeriesCount> GroupIntoSeries(const std::vector<ScheduleGame>& games) {
    std::vector<const ScheduleGame*> order;
    order.reserve(games.size());
    for (const ScheduleGame& g : games) order.push_back(&g);
    std::sort(order.begin(), order.end(), [](const ScheduleGame* a, const ScheduleGame* b) {
        return SeriesPairLess(a->visitor, a->home, b->visitor, b->home);
    });

    std::vector<SeriesCount> series;
    for (size_t i = 0; i < order.size();) {
        size_t j = i + 1;
        while (j < order.size() && order[j]->visitor == order[i]->visitor && order[j]->home == order[i]->home) ++j;
        series.push_back({order[i]->visitor, order[i]->home, j - i});
        i = j;
    }
    return series;
}

std::string SeriesGamesText(size_t games) { return "/n:" + std::to_string(games); }

std::vector<std::string> ConverterLines(const std::vector<SeriesCount>& series,
                                        const std::function<void(size_t, size_t)>& onLine) {
    std::vector<std::string> lines;
    lines.reserve(series.size());
    for (size_t i = 0; i < series.size(); ++i) {
        lines.push_back(ConverterSeriesLine(series[i].visitor, series[i].home, SeriesGamesText(series[i].games)));
        if (onLine) onLine(i, series.size());
    }
    return lines;
}

std::string SeriesTextFromSchedule(std::string_view scheduleBytes) {
    std::vector<ScheduleGame> games;
    ReadScheduleBytes(scheduleBytes, GameRule::Converter, &games);
    return JoinSeriesLines(ConverterLines(GroupIntoSeries(games)));
}

}  // namespace slatewick
