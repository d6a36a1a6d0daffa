// The one schedule load of the windows (schedule editor and converter): reads the file into rows
// out of sight, shows the bytes read in a label and a bar, and lets the window answer input, so
// Escape is seen while a long file loads.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formats/schedule_file.h"

class QLabel;
class QProgressBar;

// `goOn` is asked whenever input has been handled; false stops the load (result.stopped). The
// label and the bar are brought up to date, and input handled, after the first record and then
// at most every few milliseconds: a repaint per record would cost more than reading the file.
slatewick::ScheduleReadResult LoadScheduleShowingProgress(const std::string& path, slatewick::GameRule rule,
                                                          std::vector<slatewick::ScheduleGame>* rows,
                                                          QLabel* byteCount, QProgressBar* bar,
                                                          const std::function<bool()>& goOn);
