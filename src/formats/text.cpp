/*
 * Compares and ranks names with letter case ignored, trims blank fill, and words counts for
 * messages.
 */
#include "formats/text.h"

#include <algorithm>

namespace slatewick {

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        const auto x = static_cast<unsigned char>(FoldCase(a[i]));
        const auto y = static_cast<unsigned char>(FoldCase(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // The common part is equal here, so the shorter name goes first: "LION" before "lions".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::vector<uint32_t> RankByName(const std::vector<std::string_view>& names) {
    const std::vector<uint32_t> order = OrderByName(names.size(), [&names](uint32_t t) { return names[t]; });
    std::vector<uint32_t> rank(names.size());
    // Turns place-to-number into number-to-place: "C", "a", "B" give order 1, 2, 0 and so rank 2,
    // 0, 1.
    for (uint32_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
    return rank;
}

std::string CountText(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string UnsaidProblemsText(size_t unsaid) {
    return "... and " + std::to_string(unsaid) + (unsaid == 1 ? " more problem." : " more problems.");
}

std::string_view TrimTrailingBlanks(std::string_view s) {
    size_t end = s.size();
    while (end > 0 && s[end - 1] == ' ') --end;
    return s.substr(0, end);
}

}  // namespace slatewick
