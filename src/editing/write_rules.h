// What the three writers (schedule editor, series editor, converter) check and show alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace slatewick {

// The typed file name as a file in the team data folder, or why it cannot be written to.
struct WriteTarget {
    std::string path;     // folder, separator, name and extension; empty when refused
    std::string refusal;  // the message for the user; empty when the name will do
};
WriteTarget CheckWriteTarget(std::string_view folder, std::string_view name, std::string_view extension);

// The percentage a write shows for row i of n: i * 100 / n in whole numbers, so 29 of 100 shows
// 29 and 100 never shows.
int WriteProgressPercent(size_t i, size_t n);

// The caption text while writing and at its end: "Creating NAME.EXT - 12% Complete",
// "Creating NAME.EXT - done.", "Creating NAME.EXT - failed.".
std::string WriteProgressText(std::string_view fileName, size_t i, size_t n);
std::string WriteDoneText(std::string_view fileName);
std::string WriteFailedText(std::string_view fileName);

}  // namespace slatewick
