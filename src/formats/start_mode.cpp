/*
 * Joins command-line parameters into one text, looking one and two places ahead to decide where a
 * blank goes.
 */
#include "formats/start_mode.h"

namespace slatewick {

std::string BuildStartMode(const std::vector<std::string>& params) {
    const auto param = [&params](size_t k) -> const std::string& {
        static const std::string empty;
        return k >= 1 && k <= params.size() ? params[k - 1] : empty;
    };
    std::string mode;
    for (size_t k = 1; k <= params.size(); ++k) {
        if (param(k).empty()) continue;
        if (param(k + 1).empty()) {
            mode += param(k);
            continue;
        }
        if (k != 1) mode += ' ';
        mode += param(k);
        // The final parameter adds no blank itself, so the one before it does: "a", "b", "c"
        // append "a", " b " and "c".
        if (param(k + 2).empty()) mode += ' ';
    }
    return mode;
}

}  // namespace slatewick
