// The start mode: the command line's parameters joined into one text.
#pragma once

#include <string>
#include <vector>

namespace slatewick {

inline constexpr const char* kScheduleSwitch = "-schedule";
inline constexpr const char* kSeriesSwitch = "-series";

// Joins the parameters (the program's own path excluded) with single blanks. An empty
// parameter makes the one before it count as the last, so the next follows without a blank.
std::string BuildStartMode(const std::vector<std::string>& params);

}  // namespace slatewick
