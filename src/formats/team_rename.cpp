#include "formats/team_rename.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "formats/text.h"

namespace slatewick {

std::vector<std::string> GatherOldNames(std::vector<std::string> all) {
    if (all.empty()) return {std::string()};
    // A list holds few teams in many rows: the distinct names are found first, and only they are
    // sorted, so the dialog opens at once on a list of any length.
    std::unordered_set<std::string_view> seen;
    std::vector<std::string> names;
    for (const std::string& name : all) {
        if (seen.insert(TeamNameText(name)).second) names.emplace_back(TeamNameText(name));
    }
    // Case ignored first; the exact text breaks ties, so exact duplicates end up side by side.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareIgnoreCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace slatewick
