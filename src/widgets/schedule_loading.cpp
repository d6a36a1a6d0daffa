#include "widgets/schedule_loading.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <filesystem>
#include <system_error>


namespace {

// Often enough that Escape is answered at once and the count runs smoothly. The records of a
// season's length (some 180 dates) each go into the label and the bar, and input is handled after
// each; a file far longer than any season is not slowed by doing so for every record.
constexpr qint64 kShowEveryMs = 15;
constexpr uint64_t kRecordsShownEach = 256;

// Holds the drawing of the label and the bar between the moments they are shown on screen. A bar
// redraws itself at once whenever its value moves, so a drawing per record of a season would take
// longer than reading the season; the figures still go in at every record.
class DrawingHeld {
public:
    DrawingHeld(QWidget* a, QWidget* b) : widgets_{a, b} {}
    ~DrawingHeld() { Set(false); }
    DrawingHeld(const DrawingHeld&) = delete;
    DrawingHeld& operator=(const DrawingHeld&) = delete;
    void Set(bool held) {
        if (held == held_) return;
        held_ = held;
        for (QWidget* w : widgets_) w->setUpdatesEnabled(!held);
    }

private:
    QWidget* widgets_[2];
    bool held_ = false;
};

}  // namespace

slatewick::ScheduleReadResult LoadScheduleShowingProgress(const std::string& path, slatewick::GameRule rule,
                                                          std::vector<slatewick::ScheduleGame>* rows,
                                                          QLabel* byteCount, QProgressBar* bar,
                                                          const std::function<bool()>& goOn) {
    // Room for as many games as the file can hold is taken at once: growing the list step by step
    // would move every row gathered so far, and a long file would stop answering Escape meanwhile.
    // The size is asked of the path's own bytes: a name that is not UTF-8 has no exact QString.
    std::error_code noSize;
    const std::uintmax_t size = std::filesystem::file_size(path, noSize);
    if (!noSize && size > 0) {
        const size_t mostGames = static_cast<size_t>(size) / slatewick::kRecordSize * slatewick::kGamesPerRecord;
        rows->reserve(std::min<size_t>(mostGames, size_t{1} << 21));  // a huge file grows the list beyond
    }
    DrawingHeld held(byteCount, bar);
    QElapsedTimer sinceShown;
    sinceShown.start();
    uint64_t records = 0;
    return slatewick::ReadScheduleFile(path, rule, rows, [&](uint64_t consumed, uint64_t total) {
        // The first record, the last and one every few milliseconds are drawn on screen.
        const bool drawn = ++records == 1 || consumed >= total || sinceShown.elapsed() >= kShowEveryMs;
        if (!drawn && records > kRecordsShownEach) return true;
        if (drawn) sinceShown.restart();
        held.Set(!drawn);
        byteCount->setText(QStringLiteral("Loading - %1 of %2 bytes read").arg(consumed).arg(total));
        bar->setValue(total > 0 ? static_cast<int>(consumed * 10000 / total) : 0);
        QCoreApplication::processEvents();
        return goOn();
    });
}
