// Export then import, as `slatewick-cli export` and `import` do it: any schedule or series bytes
// whose export has no note come back byte for byte, and a table of rows built from the input
// (names of any bytes a file can hold, formula-like cells among them) comes back exactly too.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/csv_exchange.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "formats/team_name.h"
#include "fuzz_check.h"

using namespace slatewick;

namespace {

// Export's promise: no note means import gives the same bytes. Bytes the writers made from good
// rows (clean) must export without a note.
void CheckRoundTrip(std::string_view bytes, bool schedule, bool clean = false) {
    const CsvExport table = schedule ? ExportScheduleCsv(bytes) : ExportSeriesCsv(bytes);
    if (clean) FUZZ_CHECK(table.notes.empty());
    if (!table.notes.empty()) return;
    const CsvImport back = ImportCsv(table.csv);
    FUZZ_CHECK(back.errors.empty());
    FUZZ_CHECK(back.kind == (schedule ? SeasonFileKind::Schedule : SeasonFileKind::Series));
    const std::string again = schedule ? BuildScheduleBytes(back.games) : JoinSeriesLines(back.lines);
    FUZZ_CHECK(again == bytes);
}

// Rows of a built table. Every row's cells go through the same export and import, so a few dozen
// rows (several records, dates and layouts) find what hundreds would, at a fraction of the cost.
constexpr size_t kMostRows = 16;

// A team name as a roster could give it: 1 to 8 bytes, any but a line break's, a zero byte or
// the full stop that ends a name in a series line.
std::string Name(FuzzedDataProvider& in) {
    std::string name = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(1, 8));
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '.') c = '=';
    }
    // (The input may run out: a name is never empty or blanks only.)
    if (name.find_first_not_of(' ') == std::string::npos) name.assign(1, '@');
    return name;
}

std::string Digits(FuzzedDataProvider& in, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + in.ConsumeIntegralInRange<int>(0, 9)));
    return s;
}

void BuiltSchedule(FuzzedDataProvider& in) {
    std::vector<ScheduleGame> rows;
    while (in.remaining_bytes() > 0 && rows.size() < kMostRows) {
        const std::string date = Digits(in, 2) + "/" + Digits(in, 2) + "/" + Digits(in, 2);
        for (size_t g = in.ConsumeIntegralInRange<size_t>(1, kGamesPerRecord); g > 0; --g) {
            ScheduleGame game;
            game.date = date;
            game.visitor = Name(in);
            game.home = Name(in);
            static const char* kMarks[] = {"", "Y", "2"};  // "2": the double-game mark
            game.vm = kMarks[in.ConsumeIntegralInRange<int>(0, 2)];
            game.hm = kMarks[in.ConsumeIntegralInRange<int>(0, 2)];
            rows.push_back(game);
        }
    }
    if (rows.empty() || FindOverfullDate(rows)) return;
    const std::string bytes = BuildScheduleBytes(rows);
    CheckRoundTrip(bytes, true, /*clean=*/true);  // a table of good rows exports cleanly
}

void BuiltSeries(FuzzedDataProvider& in) {
    static const char* kDigits[] = {"", "3", "4", "5"};
    static const char* kRules[] = {"", "H", "A", "N"};
    std::vector<std::string> lines;
    while (in.remaining_bytes() > 0 && lines.size() < kMostRows) {
        const std::string visitor = Name(in), home = Name(in);
        const std::string games = std::to_string(in.ConsumeIntegralInRange<uint32_t>(1, 999999999));
        if (in.ConsumeBool()) {
            lines.push_back(ConverterSeriesLine(visitor + std::string(8 - visitor.size(), ' '),
                                                home + std::string(8 - home.size(), ' '), "/n:" + games));
        } else {
            SeriesEntry e{visitor, home, games, kDigits[in.ConsumeIntegralInRange<int>(0, 3)],
                          kDigits[in.ConsumeIntegralInRange<int>(0, 3)], kRules[in.ConsumeIntegralInRange<int>(0, 3)]};
            lines.push_back(EditorSeriesLine(e));
        }
    }
    if (lines.empty()) return;
    CheckRoundTrip(JoinSeriesLines(lines), false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    FuzzedDataProvider in(bytes + 1, size - 1);
    switch (bytes[0] % 4) {
        case 0: CheckRoundTrip(rest, true); break;
        case 1: CheckRoundTrip(rest, false); break;
        case 2: BuiltSchedule(in); break;
        default: BuiltSeries(in); break;
    }
    return 0;
}
