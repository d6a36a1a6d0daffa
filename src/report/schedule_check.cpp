#include "report/schedule_check.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "formats/calendar_date.h"
#include "formats/schedule_file.h"
#include "formats/text.h"

namespace slatewick {

namespace {

bool IsBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string Name(std::string_view field) { return std::string(TrimTrailingBlanks(field)); }

}  // namespace

ScheduleCheck CheckSchedule(std::string bytes, const std::vector<std::string>* roster,
                            std::string_view folder, const ParksTable* parks, bool teams) {
    ScheduleCheck result;
    std::vector<ScheduleGame> rows;
    std::vector<RowPlace> places;  // one for each row
    // Room for as many games as the records can hold, taken at once: what the games do not fill
    // is never touched, and a list of millions is not copied as it grows.
    const size_t most = (bytes.size() / kRecordSize + 1) * kGamesPerRecord;
    rows.reserve(most);
    places.reserve(most);
    // Records that hold no game are not seen by the analysis; their dates are checked here.
    std::unordered_map<std::string, size_t> recordOfDate;

    auto add = [&result](size_t record, std::string_view date, size_t game, std::string text) {
        result.findings.push_back({record, std::string(date), game, false, std::move(text), {}});
    };

    ScheduleChunkReader reader(bytes);
    ScheduleChunk chunk;
    bool seenRecord = false;
    while (reader.Next(&chunk)) {
        const size_t record = chunk.index;
        if (!chunk.IsRecord()) {
            // Say why the chunk came out short, since that is what the user has to mend.
            const size_t end = chunk.offset + chunk.bytes.size();
            std::string why = end >= bytes.size()           ? "at the end of the file"
                              : bytes[end] == '\n'           ? "cut short by a line feed"
                                                             : "cut short by a zero byte";
            add(record, {}, 0,
                "only " + std::to_string(chunk.bytes.size()) + " bytes from byte " +
                    std::to_string(chunk.offset + 1) + ", " + why + ": the reader skips them");
            continue;
        }
        if (!chunk.IsDateRecord()) {
            // The first record is the header, which the reader skips by design.
            if (seenRecord) add(record, {}, 0, "not a date record (no \"/\" at byte 5): the reader skips it");
            seenRecord = true;
            continue;
        }
        seenRecord = true;

        char padded[kRecordSize];
        std::memset(padded, ' ', kRecordSize);
        std::memcpy(padded, chunk.bytes.data(), chunk.bytes.size());
        const std::string_view full(padded, kRecordSize);
        const std::string_view date = full.substr(2, 8);
        if (chunk.bytes.size() < kRecordSize) {
            add(record, date, 0,
                "only " + std::to_string(chunk.bytes.size()) + " of 430 bytes: the missing bytes are read as blanks");
        }
        const size_t before = rows.size();
        AppendDateRecordGames(chunk.bytes, GameRule::Editor, &rows);
        for (size_t g = 0; g < kGamesPerRecord; ++g) {
            const std::string_view field = full.substr(10 + kGameFieldSize * g, kGameFieldSize);
            if (!IsBlank(field.substr(0, kTeamFieldSize))) {
                places.push_back({static_cast<uint32_t>(record), static_cast<uint32_t>(g + 1)});
            } else if (!IsBlank(field.substr(kTeamFieldSize, kTeamFieldSize))) {
                add(record, date, g + 1,
                    "home team " + Name(field.substr(kTeamFieldSize, kTeamFieldSize)) +
                        " without a visiting team: the reader skips this game");
            }
        }
        const auto [seen, fresh] = recordOfDate.emplace(std::string(date), record);
        if (rows.size() == before) {
            if (!IsCalendarDate(date)) add(record, date, 0, NotARealDate(date));
            if (!fresh) add(record, date, 0, "the date already stands in record " + std::to_string(seen->second));
        }
    }

    // The games read hold all that is needed from here on.
    std::string().swap(bytes);
    AnalysisOptions options;
    options.roster = roster;
    options.folder = folder;
    options.places = &places;
    options.figures = teams;
    options.teams = teams;
    SeasonAnalysis analysis = AnalyzeSeason(rows, options);
    std::vector<RowPlace>().swap(places);

    // The file's own findings first, so that at one place they come before what its games show.
    // The analysis gives its problems in that order already: the two are merged, and a list
    // whose every game is a problem is neither copied nor sorted again.
    const auto byPlace = [](const CheckFinding& a, const CheckFinding& b) {
        return a.record != b.record ? a.record < b.record : a.game < b.game;
    };
    std::stable_sort(result.findings.begin(), result.findings.end(), byPlace);
    if (result.findings.empty()) {
        result.findings = std::move(analysis.problems);
    } else {
        std::vector<CheckFinding> own = std::move(result.findings);
        result.findings.clear();
        result.findings.reserve(own.size() + analysis.problems.size());
        std::merge(std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()),
                   std::make_move_iterator(analysis.problems.begin()), std::make_move_iterator(analysis.problems.end()),
                   std::back_inserter(result.findings), byPlace);
    }
    std::vector<CheckFinding>().swap(analysis.problems);
    for (const CheckFinding& f : result.findings) ++(f.note ? result.notes : result.problems);
    result.teams = std::move(analysis.teams);
    result.teamCount = analysis.teamCount;
    if (parks != nullptr) result.travel = TravelOfSeason(rows, *parks);
    result.games = analysis.games;  // a double game counts two
    result.dates = recordOfDate.size();
    if (!teams) result.rows = std::move(rows);
    return result;
}

}  // namespace slatewick
