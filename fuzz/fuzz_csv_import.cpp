// Feeds any bytes to CSV import, as `slatewick-cli import` reads a table. A table with any error
// gives nothing to write; a table it takes gives a file whose rows read back as the rows of the
// table, and that file goes through export and import again byte for byte, with no note.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/csv_exchange.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "formats/text.h"
#include "fuzz_check.h"

using namespace slatewick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view csv(reinterpret_cast<const char*>(bytes), size);
    const CsvImport table = ImportCsv(csv);
    if (!table.errors.empty()) {
        FUZZ_CHECK(table.games.empty() && table.lines.empty());
        for (const CsvError& e : table.errors) FUZZ_CHECK(!e.text.empty());
        return 0;
    }
    // Nothing is written from a table without rows.
    FUZZ_CHECK(!table.games.empty() || !table.lines.empty());

    std::string written;
    CsvExport again;
    if (table.kind == SeasonFileKind::Schedule) {
        FUZZ_CHECK(table.lines.empty());
        FUZZ_CHECK(!FindOverfullDate(table.games));
        written = BuildScheduleBytes(table.games);
        std::vector<ScheduleGame> read;
        ReadScheduleBytes(written, GameRule::Editor, &read);
        FUZZ_CHECK(read.size() == table.games.size());
        for (size_t i = 0; i < read.size(); ++i) {
            const ScheduleGame& a = read[i];
            const ScheduleGame& b = table.games[i];
            FUZZ_CHECK(std::string_view(a.date) == std::string_view(b.date));
            FUZZ_CHECK(TrimTrailingBlanks(a.visitor) == TrimTrailingBlanks(b.visitor));
            FUZZ_CHECK(TrimTrailingBlanks(a.home) == TrimTrailingBlanks(b.home));
            FUZZ_CHECK(a.vm == b.vm && a.hm == b.hm);
        }
        again = ExportScheduleCsv(written);
    } else {
        FUZZ_CHECK(table.games.empty());
        written = JoinSeriesLines(table.lines);
        const std::vector<SeriesEntry> read = ParseSeriesText(written);
        FUZZ_CHECK(read.size() == table.lines.size());
        again = ExportSeriesCsv(written);
    }
    FUZZ_CHECK(again.notes.empty());
    const CsvImport back = ImportCsv(again.csv);
    FUZZ_CHECK(back.errors.empty() && back.kind == table.kind);
    const std::string rewritten = back.kind == SeasonFileKind::Schedule ? BuildScheduleBytes(back.games)
                                                                        : JoinSeriesLines(back.lines);
    FUZZ_CHECK(rewritten == written);
    return 0;
}
