/*
 * Turns the kinds a window can save into a dialog filter, and the dialog's answer back into a path
 * and a kind. SaveFilter and KindOfFilter both build their text through FilterOf, so a picked
 * filter part leads back to its index. ResolveSaveTarget takes such an index, but a recognised
 * extension in the name overrules it.
 */
#include "formats/save_name.h"

#include "formats/text.h"

namespace slatewick {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string FilterOf(const FileKind& kind) { return kind.name + " (*." + kind.extension + ")"; }

// The extensions offered, as a sentence part: ".png or .svg".
std::string Offered(const std::vector<FileKind>& kinds) {
    std::string text;
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (k > 0) text += k + 1 == kinds.size() ? " or " : ", ";
        text += "." + kinds[k].extension;
    }
    return text;
}

}  // namespace

std::string SaveFilter(const std::vector<FileKind>& kinds) {
    std::string filter;
    for (const FileKind& kind : kinds) {
        if (!filter.empty()) filter += ";;";
        filter += FilterOf(kind);
    }
    return filter;
}

size_t KindOfFilter(const std::vector<FileKind>& kinds, std::string_view filter) {
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (FilterOf(kinds[k]) == filter) return k;
    }
    return 0;
}

SaveTarget ResolveSaveTarget(std::string_view chosen, const std::vector<FileKind>& kinds, size_t chosenKind) {
    SaveTarget target;
    // Looks at the last part alone, so the full stop in "v1.old/chart" starts no extension.
    const size_t slash = chosen.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? chosen : chosen.substr(slash + 1);
    const size_t dot = name.rfind('.');
    std::string_view extension;
    // A full stop that opens the name starts no extension either: ".png" with PNG chosen becomes
    // ".png.png".
    if (dot != std::string_view::npos && dot > 0) extension = name.substr(dot + 1);
    bool letters = !extension.empty() && extension.size() <= 5;
    for (const char c : extension) letters = letters && IsLetter(c);
    if (letters) {
        for (size_t k = 0; k < kinds.size(); ++k) {
            if (EqualsIgnoreCase(extension, kinds[k].extension)) {
                target.path = std::string(chosen);
                target.kind = k;
                return target;
            }
        }
        target.problem = std::string(name) + ": cannot be saved as ." + std::string(extension) +
                         "; choose a name ending in " + Offered(kinds);
        return target;
    }
    // An index out of range falls back to the first kind, so kinds must hold at least one.
    if (chosenKind >= kinds.size()) chosenKind = 0;
    std::string_view stem = chosen;
    // "plots/chart." gives "plots/chart.png"; a name of "." alone keeps its full stop.
    if (!name.empty() && name.back() == '.' && name.size() > 1) stem.remove_suffix(1);
    target.path = std::string(stem) + "." + kinds[chosenKind].extension;
    target.kind = chosenKind;
    return target;
}

}  // namespace slatewick
