// Small text helpers shared by every format: byte-wise case folding and comparisons.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slatewick {

// Folds a-z to A-Z and leaves every other byte alone; the files are single-byte text.
inline char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Byte-by-byte comparison after folding a-z to A-Z (bytes compared as unsigned).
int CompareIgnoreCase(std::string_view a, std::string_view b);

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

// Numbers in order of first appearance made into places in the order of names, letter case
// ignored (and the exact bytes between names equal so): rank[number] is the name's place. Every
// list of teams the program shows or reports is in this order.
std::vector<uint32_t> RankByName(const std::vector<std::string_view>& names);

// The same order the other way round, for names a caller does not hold as texts: order[place]
// is the number of the name at that place, nameOf(number) its text.
template <typename NameOf>
std::vector<uint32_t> OrderByName(size_t count, const NameOf& nameOf) {
    std::vector<uint32_t> order(count);
    for (uint32_t t = 0; t < count; ++t) order[t] = t;
    std::sort(order.begin(), order.end(), [&nameOf](uint32_t x, uint32_t y) {
        const std::string_view a = nameOf(x), b = nameOf(y);
        const int c = CompareIgnoreCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return order;
}

// The most problems of one list (a file's bad lines, a request's faults) said one by one.
inline constexpr size_t kMostProblemsSaid = 20;

// The last line of a list of problems that says only the first of them, counting the rest:
// "... and 12 more problems." Every such list in the program ends in this one line.
std::string UnsaidProblemsText(size_t unsaid);

// The text without its trailing blanks.
std::string_view TrimTrailingBlanks(std::string_view s);

// A count with its noun, singular for one: "1 game", "0 games", "12 games".
std::string CountText(long long n, const char* one, const char* many);

}  // namespace slatewick
