// Feeds any text to the league file reader, and a league it reads to the checks of its wishes.
// A league read is written and read back equal; the checks before a search, the keep step and
// the check of a season take any wishes in any calendar without a fault, and say at most a
// bounded number of problems.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "builder/build_wishes.h"
#include "builder/league_file.h"
#include "formats/calendar_date.h"
#include "fuzz_check.h"

using namespace slatewick;

namespace {

std::vector<SeriesEntry> FourTeams() {
    std::vector<SeriesEntry> lines;
    const char* names[] = {"TBA", "MIA", "BOS", "NYA"};
    for (const char* v : names) {
        for (const char* h : names) {
            if (std::string_view(v) == h) continue;
            SeriesEntry e;
            e.visitor = v;
            e.home = h;
            e.games = "10";
            lines.push_back(e);
        }
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto league = ReadLeagueText(text, &error);
    if (!league) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    const auto again = ReadLeagueText(LeagueText(*league), &error);
    FUZZ_CHECK(again && *again == *league);

    BuildRequest request;
    request.lines = FourTeams();
    request.firstDate = CalendarDateText(league->firstDate.value_or(*CalendarDay("03/28/19")));
    request.lastDate = CalendarDateText(league->lastDate.value_or(*CalendarDay("09/29/19")));
    request.daysOff = league->daysOff;
    request.wishes = league->wishes;
    const std::vector<std::string> problems = WishProblems(request);
    FUZZ_CHECK(problems.size() <= kMostProblemsSaid + 1);
    // Kept up to a day inside the calendar, with a few games before it.
    const int32_t first = *CalendarDay(request.firstDate);
    request.kept = {{CalendarDateText(first).c_str(), "TBA", "MIA", "", ""},
                    {CalendarDateText(first + 1).c_str(), "BOS", "NYA", "", ""}};
    request.keepUntil = CalendarDateText(first + 1);
    WishProblems(request);
    const BuildRequest rest = RestOfSeason(request);
    FUZZ_CHECK(rest.keepUntil.empty());
    if (problems.empty()) CheckSeason(request.kept, request, nullptr);
    return 0;
}
