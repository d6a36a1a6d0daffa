// Drives the real converter window offscreen through the whole road: Load .SCH of a schedule of
// 250,000 games (to the game list's first paint), Convert, Write To File; and times Escape during
// the load, which stops it at once. Each figure is the median, minimum and maximum of several runs.
// Usage: bench_convert_window [games] [runs]
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/home_form.h"
#include "widgets/qt_text.h"
#include "app/windows.h"
#include "convert/convert_form.h"
#include "convert/series_grouping.h"
#include "dialogs/load_form.h"
#include "formats/files.h"
#include "formats/schedule_file.h"

#include "bench_stats.h"

using namespace slatewick;
using bench::Clock;
using bench::Ms;
using bench::Spread;

namespace {

// Chooses the file in the picker once it is up.
void PickWhenUp(const QString& name) {
    QTimer::singleShot(0, [name] {
        if (QApplication::activeModalWidget() != LoadForm) {
            PickWhenUp(name);
            return;
        }
        const auto items = LoadForm->ListBox1->findItems(name, Qt::MatchExactly);
        if (!items.isEmpty()) LoadForm->ListBox1->setCurrentItem(items.first());
        LoadForm->Button1->click();
    });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 250000;
    const int runs = argc > 2 ? std::max(3, std::atoi(argv[2])) : 5;

    QTemporaryDir folder;
    QDir::setCurrent(folder.path());

    // Fifteen games a date among thirty clubs, every game a pairing drawn at random.
    const char* clubs[] = {"ANA", "ARI", "ATL", "BAL", "BOS", "CHA", "CHN", "CIN", "CLE", "COL",
                           "DET", "HOU", "KCA", "LAN", "MIA", "MIL", "MIN", "NYA", "NYN", "OAK",
                           "PHI", "PIT", "SDN", "SEA", "SFN", "SLN", "TBA", "TEX", "TOR", "WAS"};
    std::mt19937 random(7);
    std::vector<ScheduleGame> games;
    games.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t day = i / 15;
        char date[9];
        std::snprintf(date, sizeof date, "%02zu/%02zu/%02zu", 1 + day % 12, 1 + (day / 12) % 28, (day / 336) % 100);
        const size_t v = random() % 30;
        const size_t h = (v + 1 + random() % 29) % 30;
        games.push_back({date, clubs[v], clubs[h], "", ""});
    }
    const std::string schedulePath = JoinPath(PathFromQ(folder.path()), "STRESS.sch");
    std::string error;
    if (!WriteScheduleFile(schedulePath, games, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    CreateWindows();
    Form1->show();
    Form3->show();
    QApplication::processEvents();

    bench::PaintWatch watch(Form3->ListView1->viewport());

    const bench::ProgressGapWatch gaps(Form3->ProgressBar1);

    std::vector<double> load, paint, convert, write, whole;
    bool same = true;
    size_t series = 0, loaded = 0;
    for (int r = 0; r < runs; ++r) {
        PickWhenUp(QStringLiteral("STRESS.sch"));
        // The list is painted as the picker closes and emptied as the load starts: only a paint
        // once the load (which moved the bar) has ended counts.
        bool began = false;
        const auto moved = QObject::connect(Form3->ProgressBar1, &QProgressBar::valueChanged, Form3,
                                            [&began](int value) { began = began || value > 0; });
        watch.Arm([&began, count] { return began && Form3->Loading == 0 && Form3->GameRows().size() == count; });
        const auto t0 = Clock::now();
        Form3->Button1->click();
        const auto t1 = Clock::now();
        Clock::time_point painted;
        watch.WaitForPaint(&painted);
        watch.Disarm();
        QObject::disconnect(moved);
        const auto waited = Clock::now() - t1;  // not the user's: the list paints while they reach for Convert
        loaded = Form3->GameRows().size();
        const auto t2 = Clock::now();
        Form3->Button3->click();
        const auto t3 = Clock::now();
        Form3->Edit1->setText(QStringLiteral("STRESS"));
        Form3->Button4->click();
        const auto t4 = Clock::now();
        load.push_back(Ms(t1 - t0));
        paint.push_back(Ms(painted - t0));
        convert.push_back(Ms(t3 - t2));
        write.push_back(Ms(t4 - t3));
        whole.push_back(Ms((t4 - t0) - waited));
        std::string schedule, written;
        ReadWholeFile(schedulePath, &schedule, &error);
        ReadWholeFile(JoinPath(PathFromQ(folder.path()), "STRESS.ser"), &written, &error);
        same = same && written == SeriesTextFromSchedule(schedule);
        series = Form3->SeriesRows().size();
    }

    // Escape during the load, typed from another thread as a keyboard would once the bar moves:
    // the converter stops at once, asking nothing. Timed from the key to the load's end.
    QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);  // the keyboard device belongs to this thread
    std::vector<double> stop;
    int late = 0;
    for (int r = 0; r < runs; ++r) {
        std::atomic<bool> started{false};
        Clock::time_point typed{};
        std::thread typist([&] {
            while (!started) std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::milliseconds(1 + r % 3));
            typed = Clock::now();
            QCoreApplication::postEvent(Form3->Edit1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
        const auto moved = QObject::connect(Form3->ProgressBar1, &QProgressBar::valueChanged, Form3,
                                            [&](int value) { if (value > 0) started = true; });
        PickWhenUp(QStringLiteral("STRESS.sch"));
        Form3->Button1->click();
        const auto ended = Clock::now();
        QObject::disconnect(moved);
        started = true;
        typist.join();
        QApplication::processEvents();
        if (Form3->GameRows().size() < count && ended > typed) {
            stop.push_back(Ms(ended - typed));
        } else {
            ++late;  // the load was over before the key came
        }
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("games %zu, rows loaded %zu, series %zu, output %s; %d runs each\n", count, loaded, series,
                same ? "identical to the data layer's" : "DIFFERS from the data layer's", runs);
    std::printf("load (OK in the picker to the load's end): %s\n", Spread(load).c_str());
    std::printf("to the game list's first paint:            %s\n", Spread(paint).c_str());
    std::printf("convert:                                   %s\n", Spread(convert).c_str());
    std::printf("write:                                     %s\n", Spread(write).c_str());
    std::printf("whole road (load, convert, write):         %s\n", Spread(whole).c_str());
    std::printf("longest stretch of a load without looking at input: %.2f ms\n", gaps.longestMs);
    std::printf("Escape during the load until it has stopped: %s; %d typed after the load\n", Spread(stop).c_str(),
                late);
    std::printf("peak memory %ld MB\n", usage.ru_maxrss / 1024);
    DestroyWindows();
    return same && loaded == count ? 0 : 1;
}
