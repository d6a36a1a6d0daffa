#include "app/schedule_loading.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

#include "app/qt_text.h"

namespace {

// Often enough that Escape is answered at once and the count runs smoothly. The records of a
// season's length (some 180 dates) are each shown; a file far longer than any season is not
// slowed by a repaint per record.
constexpr qint64 kShowEveryMs = 15;
constexpr uint64_t kRecordsShownEach = 256;

}  // namespace

slatewick::ScheduleReadResult LoadScheduleShowingProgress(const std::string& path, slatewick::GameRule rule,
                                                          std::vector<slatewick::ScheduleGame>* rows,
                                                          QLabel* byteCount, QProgressBar* bar,
                                                          const std::function<bool()>& goOn) {
    // Room for as many games as the file can hold is taken at once: growing the list step by step
    // would move every row gathered so far, and a long file would stop answering Escape meanwhile.
    const qint64 size = QFileInfo(PathToQ(path)).size();
    if (size > 0) {
        const size_t mostGames = static_cast<size_t>(size) / slatewick::kRecordSize * slatewick::kGamesPerRecord;
        rows->reserve(std::min<size_t>(mostGames, size_t{1} << 21));  // a huge file grows the list beyond
    }
    QElapsedTimer sinceShown;
    sinceShown.start();
    uint64_t records = 0;
    return slatewick::ReadScheduleFile(path, rule, rows, [&](uint64_t consumed, uint64_t total) {
        if (++records > kRecordsShownEach && consumed < total && sinceShown.elapsed() < kShowEveryMs) return true;
        sinceShown.restart();
        byteCount->setText(QStringLiteral("Loading - %1 of %2 bytes read").arg(consumed).arg(total));
        bar->setValue(total > 0 ? static_cast<int>(consumed * 10000 / total) : 0);
        QCoreApplication::processEvents();
        return goOn();
    });
}
