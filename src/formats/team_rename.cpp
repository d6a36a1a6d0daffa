#include "formats/team_rename.h"

#include <algorithm>

#include "formats/text.h"

namespace slatewick {

std::vector<std::string> GatherOldNames(std::vector<std::string> names) {
    if (names.empty()) return {std::string()};
    for (std::string& name : names) name.resize(TeamNameText(name).size());
    // Case ignored first; the exact text breaks ties, so exact duplicates end up side by side.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareIgnoreCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace slatewick
