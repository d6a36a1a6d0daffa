// Feeds any file names to the name-cutting rule and to the wildcard match the roster scan uses.
// The cut name is a prefix of at most 8 bytes; the wildcard agrees with a plain table-driven match.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/files.h"
#include "formats/roster.h"
#include "formats/text.h"
#include "fuzz_check.h"

using namespace slatewick;

namespace {

// Whether the name matches the pattern ('*' any run, '?' one byte, letters case ignored), by
// filling the whole table of prefix pairs: slow, but too simple to be wrong.
bool ReferenceMatch(std::string_view name, std::string_view pattern) {
    const size_t n = name.size();
    std::vector<char> row(n + 1, 0), next(n + 1, 0);
    row[0] = 1;  // the empty pattern matches the empty name
    for (const char p : pattern) {
        next.assign(n + 1, 0);
        if (p == '*') {
            char seen = 0;
            for (size_t i = 0; i <= n; ++i) next[i] = seen = static_cast<char>(seen | row[i]);
        } else {
            for (size_t i = 1; i <= n; ++i) {
                next[i] = row[i - 1] && (p == '?' || FoldCase(p) == FoldCase(name[i - 1]));
            }
        }
        row.swap(next);
    }
    return row[n] != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider in(bytes, size);
    const std::string pattern = in.ConsumeRandomLengthString(64);
    const std::string name = in.ConsumeRemainingBytesAsString();

    const std::string cut = ShortBaseName(name);
    FUZZ_CHECK(cut.size() <= 8);
    FUZZ_CHECK(std::string_view(name).substr(0, cut.size()) == cut);
    if (name.size() >= 12) FUZZ_CHECK(cut.size() == 8);
    else if (name.size() >= 4) FUZZ_CHECK(cut.size() == name.size() - 4);
    else FUZZ_CHECK(cut.empty());

    const bool matches = MatchesWildcard(name, pattern);
    if (name.size() <= 512) FUZZ_CHECK(matches == ReferenceMatch(name, pattern));
    FUZZ_CHECK(MatchesWildcard(name, "*"));
    FUZZ_CHECK(MatchesWildcard(name, name));
    FUZZ_CHECK(MatchesWildcard(name, "*.dat") == (name.size() >= 4 && EqualsIgnoreCase(name.substr(name.size() - 4), ".dat")));

    // A plain name never leaves its folder when joined to it.
    if (IsPlainFileName(name)) {
        FUZZ_CHECK(name.find('/') == std::string::npos && name.find('\\') == std::string::npos);
        FUZZ_CHECK(name != "." && name != "..");
    }
    return 0;
}
