// Feeds any bytes to the series file reader: the splitter, the line reader, the whole-text parse
// and the list reader that holds names to the team-name rule. Lines hold no breaks and lie in the
// text in order; the reader never reads outside a line and never cuts a name; a line built from
// what was read is readable again, giving the same series when its fields are ones the line layout
// can carry; and the list reader refuses exactly the lines with a name no team may have.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/series_file.h"
#include "formats/team_name.h"
#include "formats/text.h"
#include "fuzz_check.h"

using namespace slatewick;

namespace {

void CheckEntry(std::string_view line, const SeriesEntry& e) {
    // The visitor is the whole name the line spells from its fourth character: up to the full
    // stop, or to the end of the line; never cut to a team's 8 bytes.
    FUZZ_CHECK(line.substr(3, e.visitor.size()) == e.visitor);
    FUZZ_CHECK(3 + e.visitor.size() == line.size() || line[3 + e.visitor.size()] == '.');
    FUZZ_CHECK(e.visitor.find('.') == std::string::npos);
    FUZZ_CHECK(e.home.find('.') == std::string::npos);
    FUZZ_CHECK(e.vp.size() <= 1 && e.hp.size() <= 1 && e.dh.size() <= 1);
    // Games runs from the character two after its tag up to the next blank.
    FUZZ_CHECK(e.games.size() <= 1 || e.games.find(' ', 1) == std::string::npos);
}

// Fields an editor line carries unchanged: a games text that is there and holds no blank.
bool LayoutCarries(const SeriesEntry& e) { return !e.games.empty() && e.games.find(' ') == std::string::npos; }

void CheckLine(std::string_view line) {
    // The line is copied so that AddressSanitizer sees any read past its end.
    const std::string copy(line);
    const auto entry = ReadSeriesLine(copy);
    FUZZ_CHECK(entry.has_value() == (copy.size() > 20));
    if (!entry) return;
    CheckEntry(copy, *entry);

    const std::string rebuilt = EditorSeriesLine(*entry);
    const auto again = ReadSeriesLine(rebuilt);
    if (LayoutCarries(*entry)) {
        FUZZ_CHECK(again.has_value() && *again == *entry);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const std::string_view text = data.substr(0, data.find('\0'));

    const std::vector<std::string_view> lines = SplitSeriesLines(data);
    const char* cursor = text.data();
    bool first = true;
    for (const std::string_view line : lines) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos);
        FUZZ_CHECK(line.data() >= cursor && line.data() + line.size() <= text.data() + text.size());
        // The first line starts the text; one line break (CR LF, CR or LF) stands between two lines.
        const std::string_view gap(cursor, static_cast<size_t>(line.data() - cursor));
        FUZZ_CHECK(first ? gap.empty() : (gap == "\r\n" || gap == "\r" || gap == "\n"));
        first = false;
        cursor = line.data() + line.size();
        CheckLine(line);
    }
    const std::string_view tail(cursor, static_cast<size_t>(text.data() + text.size() - cursor));
    FUZZ_CHECK(tail.empty() || tail == "\r\n" || tail == "\r" || tail == "\n");

    // Joining the lines and splitting again gives the same lines.
    const std::vector<std::string> owned(lines.begin(), lines.end());
    const std::string joined = JoinSeriesLines(owned);
    const std::vector<std::string_view> resplit = SplitSeriesLines(joined);
    FUZZ_CHECK(resplit.size() == lines.size());
    for (size_t i = 0; i < lines.size(); ++i) FUZZ_CHECK(resplit[i] == lines[i]);

    size_t readable = 0;
    for (const std::string_view line : lines) readable += line.size() > 20;
    const std::vector<SeriesEntry> parsed = ParseSeriesText(data);
    FUZZ_CHECK(parsed.size() == readable);

    // The list reader refuses the lines whose names break the rule, says the first of them and
    // counts the rest, and keeps the series only when it refuses none.
    size_t refused = 0;
    for (const SeriesEntry& e : parsed) refused += !IsTeamName(e.visitor) || !IsTeamName(e.home);
    const SeriesListRead list = ReadSeriesList(data);
    FUZZ_CHECK(list.problems.size() == std::min(refused, kMostProblemsSaid));
    FUZZ_CHECK(list.problems.size() + list.unsaid == refused);
    FUZZ_CHECK(refused == 0 ? list.entries == parsed : list.entries.empty());
    for (const std::string& p : list.problems) FUZZ_CHECK(p.rfind("Line ", 0) == 0);

    // The whole input as one line, breaks and zero bytes included.
    CheckLine(data);
    return 0;
}
