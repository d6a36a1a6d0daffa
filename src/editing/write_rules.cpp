#include "editing/write_rules.h"

#include "formats/files.h"

namespace slatewick {

WriteTarget CheckWriteTarget(std::string_view folder, std::string_view name, std::string_view extension) {
    // A name of blanks only would make a file " .sch" that no picker shows as a name.
    if (IsBlankFileName(name)) return {{}, "You need to input a file name to save to file."};
    // The name becomes part of a path: it must not lead out of the team data folder.
    if (!IsPlainFileName(name)) return {{}, kNotAPlainFileName};
    return {JoinPath(folder, std::string(name) + std::string(extension)), {}};
}

int WriteProgressPercent(size_t i, size_t n) {
    if (n == 0) return 0;
    return static_cast<int>(static_cast<unsigned long long>(i) * 100ULL / n);
}

std::string WriteProgressText(std::string_view fileName, size_t i, size_t n) {
    return "Creating " + std::string(fileName) + " - " + std::to_string(WriteProgressPercent(i, n)) + "% Complete";
}

std::string WriteDoneText(std::string_view fileName) { return "Creating " + std::string(fileName) + " - done."; }

std::string WriteFailedText(std::string_view fileName) {
    return "Creating " + std::string(fileName) + " - failed.";
}

}  // namespace slatewick
