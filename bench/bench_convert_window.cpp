// Drives the real converter window offscreen through the whole road: Load .SCH of a schedule of
// 250,000 games, Convert, Write To File; prints the time of each step.
// Usage: bench_convert_window [games]
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/home_form.h"
#include "app/qt_text.h"
#include "app/windows.h"
#include "convert/convert_form.h"
#include "convert/series_grouping.h"
#include "dialogs/load_form.h"
#include "formats/files.h"
#include "formats/schedule_file.h"

using namespace slatewick;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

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

    // The longest the load goes without looking at input: the gap between two progress steps.
    Clock::time_point lastStep{};
    double longestGap = 0;
    QObject::connect(Form3->ProgressBar1, &QProgressBar::valueChanged, Form3, [&](int value) {
        const auto now = Clock::now();
        if (value > 0 && lastStep != Clock::time_point{}) longestGap = std::max(longestGap, Seconds(lastStep, now));
        lastStep = value > 0 ? now : Clock::time_point{};
    });

    PickWhenUp(QStringLiteral("STRESS.sch"));
    const auto t0 = Clock::now();
    Form3->Button1->click();
    const auto t1 = Clock::now();
    Form3->Button3->click();
    const auto t2 = Clock::now();
    Form3->Edit1->setText(QStringLiteral("STRESS"));
    Form3->Button4->click();
    const auto t3 = Clock::now();

    std::string schedule, written;
    ReadWholeFile(schedulePath, &schedule, &error);
    ReadWholeFile(JoinPath(PathFromQ(folder.path()), "STRESS.ser"), &written, &error);
    const bool same = written == SeriesTextFromSchedule(schedule);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("games %zu (file %.1f MB), rows loaded %zu, series %zu, output %s\n", count,
                schedule.size() / 1e6, Form3->GameRows().size(), Form3->SeriesRows().size(),
                same ? "identical to the data layer's" : "DIFFERS from the data layer's");
    std::printf("load:    %.3f s\n", Seconds(t0, t1));
    std::printf("convert: %.3f s\n", Seconds(t1, t2));
    std::printf("write:   %.3f s\n", Seconds(t2, t3));
    std::printf("whole road: %.3f s, peak memory %ld MB\n", Seconds(t0, t3), usage.ru_maxrss / 1024);
    std::printf("longest stretch of the load without looking at input: %.2f ms\n", longestGap * 1000);

    // Escape typed from another thread, as a keyboard would, 100 ms into a second load: the
    // time from the key to the load's end.
    QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);  // the keyboard device is this thread's
    Clock::time_point typed{};
    std::thread typist;
    QObject::connect(Form3, &QWidget::windowTitleChanged, Form3, [&](const QString& title) {
        if (!title.startsWith(QStringLiteral("Loading")) || typist.joinable()) return;
        typist = std::thread([&typed] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            typed = Clock::now();
            QCoreApplication::postEvent(Form3->Edit1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
    });
    PickWhenUp(QStringLiteral("STRESS.sch"));
    Form3->Button1->click();
    const auto stopped = Clock::now();
    typist.join();
    std::printf("Escape during a load: stopped %.2f ms after the key, %zu rows kept\n",
                std::chrono::duration<double, std::milli>(stopped - typed).count(), Form3->GameRows().size());
    DestroyWindows();
    return same && Form3 == nullptr ? 0 : 1;
}
