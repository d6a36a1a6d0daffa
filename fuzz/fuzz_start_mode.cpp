// Splits any bytes into command-line parameters at zero bytes (which a real command line cannot
// hold) and builds the start mode from them. Non-empty parameters are joined with single blanks;
// empty ones only take blanks away; the parameters' own bytes all appear, in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/start_mode.h"
#include "fuzz_check.h"

using namespace slatewick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    std::vector<std::string> params;
    for (size_t start = 0; start <= data.size();) {
        const size_t end = std::min(data.find('\0', start), data.size());
        params.emplace_back(data.substr(start, end - start));
        start = end + 1;
    }
    if (size == 0) params.clear();

    const std::string mode = BuildStartMode(params);

    std::string joined, squeezed;
    bool anyEmpty = false;
    for (const std::string& p : params) {
        if (p.empty()) {
            anyEmpty = true;
            continue;
        }
        if (!joined.empty()) joined += ' ';
        joined += p;
        squeezed += p;
    }
    if (!anyEmpty) FUZZ_CHECK(mode == joined);

    // Taking the blanks the joining added out of the mode leaves the parameters run together.
    FUZZ_CHECK(mode.size() >= squeezed.size() && mode.size() <= squeezed.size() + params.size());
    size_t m = 0;
    for (const char c : squeezed) {
        while (m < mode.size() && mode[m] != c && mode[m] == ' ') ++m;
        FUZZ_CHECK(m < mode.size() && mode[m] == c);
        ++m;
    }
    while (m < mode.size()) FUZZ_CHECK(mode[m++] == ' ');

    // Empty parameters at the end change nothing.
    std::vector<std::string> trimmed = params;
    while (!trimmed.empty() && trimmed.back().empty()) trimmed.pop_back();
    FUZZ_CHECK(BuildStartMode(trimmed) == mode);

    // A switch opens an editor only when it is the whole command line.
    if (mode == kScheduleSwitch || mode == kSeriesSwitch) FUZZ_CHECK(squeezed == mode);
    return 0;
}
