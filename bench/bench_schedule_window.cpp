// Drives the real schedule editor offscreen: loads the sample season and a stress schedule of
// 250,000 games through Load (file picker and all) until the list's first paint, writes each back
// through Write To File, and times how long the editor takes to put up the real "Stop Loading?"
// box after Escape during a load of 1,000,000 games (answered Cancel, so the load goes on). Each
// of these is the median, minimum and maximum of several runs. Then edits on long lists, once each.
// Usage: bench_schedule_window [league folder holding 2019.sch and the team data files] [runs]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTableView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/home_form.h"
#include "widgets/prompts.h"
#include "app/windows.h"
#include "dialogs/load_form.h"
#include "dialogs/rename_form.h"
#include "formats/schedule_file.h"
#include "schedule/schedule_form.h"

#include "bench_stats.h"

using bench::Clock;
using bench::Ms;
using bench::Spread;

namespace {

long PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Picks the file in the file picker once it is up, and notes when the load begins.
void PickWhenUp(const QString& name, Clock::time_point* picked) {
    QTimer::singleShot(0, [name, picked] {
        if (QApplication::activeModalWidget() != LoadForm) {
            PickWhenUp(name, picked);
            return;
        }
        LoadForm->ListBox1->setCurrentItem(LoadForm->ListBox1->findItems(name, Qt::MatchExactly).value(0));
        *picked = Clock::now();
        LoadForm->Button1->click();
    });
}

struct Load {
    double loadMs = 0;        // from OK in the picker to the end of the load
    double firstPaintMs = 0;  // from OK in the picker to the list's first paint
    size_t rows = 0;
};

Load LoadTimed(const QString& file, bench::PaintWatch* watch) {
    Load f;
    Clock::time_point picked, painted;
    PickWhenUp(file, &picked);
    // The list is painted as the picker closes, before the load: only a paint after the load
    // (which moved the bar) counts.
    bool began = false;
    const auto moved = QObject::connect(SchForm->ProgressBar1, &QProgressBar::valueChanged, SchForm,
                                        [&began](int value) { began = began || value > 0; });
    watch->Arm([&began] { return began && SchForm->Loading == 0; });
    SchForm->SpeedButton1->click();
    f.loadMs = Ms(Clock::now() - picked);
    watch->WaitForPaint(&painted);
    watch->Disarm();
    QObject::disconnect(moved);
    f.firstPaintMs = Ms(painted - picked);
    f.rows = SchForm->Records->Rows().size();
    return f;
}

// Writes the list through Write To File and says whether the bytes are the loaded file's.
bool WriteTimed(const QDir& league, const QString& file, const QString& copyName, std::vector<double>* ms) {
    SchForm->Edit1->setText(copyName);
    const auto w0 = Clock::now();
    SchForm->Button2->click();
    ms->push_back(Ms(Clock::now() - w0));
    QFile a(league.filePath(file));
    QFile b(league.filePath(copyName + ".sch"));
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
}

// Answers the real "Stop Loading?" box with Cancel as soon as it is up, noting when that was.
class BoxAnswerer : public QObject {
public:
    std::vector<Clock::time_point> shown;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(object);
        if (box && event->type() == QEvent::Show) {
            shown.push_back(Clock::now());
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Cancel)->click(); });
        }
        return false;
    }
};

std::string StressSchedule(const std::vector<std::string>& teams, size_t games) {
    std::vector<slatewick::ScheduleGame> rows;
    rows.reserve(games);
    for (size_t i = 0; i < games; ++i) {
        const size_t day = i / slatewick::kGamesPerRecord;
        char date[16];
        std::snprintf(date, sizeof date, "%02zu/%02zu/%02zu", 1 + day % 12, 1 + (day / 12) % 28, (day / 336) % 100);
        rows.push_back({date, teams[i % teams.size()], teams[(i * 7 + 3) % teams.size()], i % 4 ? "" : "Y",
                        i % 9 ? "" : "Y"});
    }
    return slatewick::BuildScheduleBytes(rows);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir sample(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SLATEWICK_EXAMPLES "/league"));
    const int runs = argc > 2 ? std::max(3, std::atoi(argv[2])) : 5;
    if (!sample.exists(QStringLiteral("2019.sch"))) {
        std::fprintf(stderr, "no 2019.sch in %s\n", qPrintable(sample.path()));
        return 1;
    }

    QTemporaryDir folder;
    const QDir league(folder.path());
    std::vector<std::string> teams;
    for (const QString& name : sample.entryList({QStringLiteral("*.dat")})) {
        QFile(league.filePath(name)).open(QIODevice::WriteOnly);
        teams.push_back(name.chopped(4).toStdString());
    }
    QFile::copy(sample.filePath(QStringLiteral("2019.sch")), league.filePath(QStringLiteral("2019.sch")));
    const size_t stressGames = 250000;
    {
        QFile stress(league.filePath(QStringLiteral("STRESS.sch")));
        const std::string bytes = StressSchedule(teams, stressGames);
        if (!stress.open(QIODevice::WriteOnly) || stress.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
            std::fprintf(stderr, "cannot write the stress schedule\n");
            return 1;
        }
    }
    QDir::setCurrent(league.path());
    CreateWindows();
    Form1->show();
    SchForm->show();

    QApplication::processEvents();
    bench::PaintWatch watch(SchForm->ListView1->viewport());

    bench::ProgressGapWatch gaps(SchForm->ProgressBar1);

    std::vector<double> seasonLoad, seasonPaint, stressLoad, stressPaint, seasonWrite, stressWrite;
    bool same = true;
    size_t seasonRows = 0, stressRows = 0;
    for (int r = 0; r < runs; ++r) {
        const Load season = LoadTimed(QStringLiteral("2019.sch"), &watch);
        seasonLoad.push_back(season.loadMs);
        seasonPaint.push_back(season.firstPaintMs);
        seasonRows = season.rows;
        same = WriteTimed(league, QStringLiteral("2019.sch"), QStringLiteral("SEASON2"), &seasonWrite) && same;
        const Load stress = LoadTimed(QStringLiteral("STRESS.sch"), &watch);
        stressLoad.push_back(stress.loadMs);
        stressPaint.push_back(stress.firstPaintMs);
        stressRows = stress.rows;
        same = WriteTimed(league, QStringLiteral("STRESS.sch"), QStringLiteral("STRESS2"), &stressWrite) && same;
    }
    const double stressGapMs = gaps.longestMs;

    // 1,000,000 games in which one date stands in 6,667 runs (every tenth record): Escape is typed
    // during its load, and the editing below uses it.
    std::vector<slatewick::ScheduleGame> runGamesRows;
    const size_t runGames = 1000000;
    runGamesRows.reserve(runGames);
    for (size_t i = 0; i < runGames; ++i) {
        const size_t record = i / slatewick::kGamesPerRecord;
        char date[16];
        if (record % 10 == 0) {
            std::snprintf(date, sizeof date, "01/01/01");
        } else {
            std::snprintf(date, sizeof date, "%02zu/%02zu/%02zu", 2 + record % 11, 1 + (record / 11) % 28, (record / 308) % 100);
        }
        runGamesRows.push_back({date, teams[i % teams.size()], teams[(i * 7 + 3) % teams.size()], "", ""});
    }
    {
        const std::string bytes = slatewick::BuildScheduleBytes(runGamesRows);
        QFile file(league.filePath(QStringLiteral("RUNS.sch")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) return 1;
    }

    // Escape during the load of 1,000,000 games, as a keyboard types it: the editor puts up the
    // real box, which is answered Cancel, so the load goes on. One Escape a run, each at another
    // moment. (The 250,000 games load in little more than the time between two looks at input.)
    BoxAnswerer answerer;
    app.installEventFilter(&answerer);
    QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);  // the keyboard device belongs to this thread
    std::vector<double> boxLatency;
    int late = 0;
    for (int r = 0; r < runs; ++r) {
        std::atomic<bool> started{false};
        Clock::time_point typed{};
        std::thread typist([&] {
            while (!started) std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::this_thread::sleep_for(std::chrono::milliseconds(1 + 3 * (r % 5)));
            typed = Clock::now();
            QCoreApplication::postEvent(SchForm->Edit1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(SchForm->Edit1, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        });
        // The load has begun once the bar first moves.
        const auto moved = QObject::connect(SchForm->ProgressBar1, &QProgressBar::valueChanged, SchForm,
                                            [&](int value) { if (value > 0) started = true; });
        const size_t before = answerer.shown.size();
        Clock::time_point picked;
        PickWhenUp(QStringLiteral("RUNS.sch"), &picked);
        SchForm->SpeedButton1->click();
        QObject::disconnect(moved);
        started = true;
        typist.join();
        QApplication::processEvents();  // a key that came after the load is handled here, and asks nothing
        if (answerer.shown.size() > before && answerer.shown.back() > typed) {
            boxLatency.push_back(Ms(answerer.shown.back() - typed));
        } else {
            ++late;
        }
    }
    app.removeEventFilter(&answerer);
    const size_t afterEscape = SchForm->Records->Rows().size();

    auto t0 = Clock::now();
    SchForm->close();
    const double closeMs = Ms(Clock::now() - t0);

    std::printf("2019 season (%zu games), %d runs each:\n", seasonRows, runs);
    std::printf("  load (OK in the picker to the load's end): %s\n", Spread(seasonLoad).c_str());
    std::printf("  to the list's first paint:                 %s => goal under 20 ms: %s\n",
                Spread(seasonPaint).c_str(), bench::Median(seasonPaint) < 20 ? "MET" : "NOT MET");
    std::printf("  Write To File:                             %s\n", Spread(seasonWrite).c_str());
    std::printf("stress file (%zu games):\n", stressRows);
    std::printf("  load (OK in the picker to the load's end): %s\n", Spread(stressLoad).c_str());
    std::printf("  to the list's first paint:                 %s => goal under 500 ms: %s\n",
                Spread(stressPaint).c_str(), bench::Median(stressPaint) < 500 ? "MET" : "NOT MET");
    std::printf("  Write To File:                             %s\n", Spread(stressWrite).c_str());
    std::printf("  longest stretch of a load without looking at input: %.2f ms\n", stressGapMs);
    std::printf("written bytes: %s\n", same ? "identical to the loaded files" : "DIFFER");
    std::printf("Escape during a load of 1,000,000 games to the real \"Stop Loading?\" box: %s; %d typed after the load;"
                " answered Cancel, the load went on (%zu rows)\n",
                Spread(boxLatency).c_str(), late, afterEscape);
    std::printf("closing with %zu rows: %.1f ms\n", stressRows, closeMs);

    // Editing long lists: the 1,000,000 games, then the 250,000-game stress list for Rename Team.
    // Questions are answered OK from here on, by the program's own hook for answering them.
    Prompts::SetResponderForTesting([](Prompts::Kind, const QString&) -> std::optional<QString> { return QString(); });
    const auto timed = [](const std::function<void()>& step) {
        const auto start = Clock::now();
        step();
        return Ms(Clock::now() - start);
    };
    const auto selectRow = [](int row) {
        SchForm->ListView1->setCurrentIndex(SchForm->ListView1->model()->index(row, 0));
    };
    SchForm->show();
    gaps.longestMs = 0;
    Clock::time_point picked;
    PickWhenUp(QStringLiteral("RUNS.sch"), &picked);
    SchForm->SpeedButton1->click();
    const double runsLoadMs = Ms(Clock::now() - picked);
    std::printf("1,000,000 games: load %.1f ms (%zu rows), longest stretch without looking at input %.2f ms\n",
                runsLoadMs, SchForm->Edits().Rows().size(), gaps.longestMs);
    selectRow(0);
    const double removeDateMs = timed([] { SchForm->Button3->click(); });
    const size_t left = SchForm->Edits().Rows().size();
    const double removeUndoMs = timed([] { SchForm->Undo.undo->trigger(); });
    const double removeRedoMs = timed([] { SchForm->Undo.redo->trigger(); });
    std::printf("Remove Date of a date in 6,667 runs of 1,000,000 rows: %.1f ms (%zu rows left), undo %.1f ms, "
                "redo %.1f ms\n", removeDateMs, left, removeUndoMs, removeRedoMs);

    PickWhenUp(QStringLiteral("STRESS.sch"), &picked);
    SchForm->SpeedButton1->click();
    const size_t listed = SchForm->Edits().Rows().size();
    const double loadUndoMs = timed([] { SchForm->Undo.undo->trigger(); });
    const double loadRedoMs = timed([] { SchForm->Undo.redo->trigger(); });
    Clock::time_point clicked, up, confirmed;
    std::function<void()> renameWhenUp = [&] {
        QTimer::singleShot(0, [&] {
            if (QApplication::activeModalWidget() != Form4) {
                renameWhenUp();
                return;
            }
            up = Clock::now();
            Form4->ComboBox1->setCurrentIndex(0);
            Form4->ComboBox2->setEditText(QStringLiteral("RENAMED"));
            confirmed = Clock::now();
            Form4->Button1->click();
        });
    };
    renameWhenUp();
    clicked = Clock::now();
    SchForm->Button10->click();
    const double renameMs = Ms(Clock::now() - confirmed);
    const double renameUndoMs = timed([] { SchForm->Undo.undo->trigger(); });
    const double renameRedoMs = timed([] { SchForm->Undo.redo->trigger(); });
    selectRow(static_cast<int>(listed / 2));
    const double removeGameMs = timed([] { SchForm->Button9->click(); });
    const double removeGameUndoMs = timed([] { SchForm->Undo.undo->trigger(); });
    const double removeGameRedoMs = timed([] { SchForm->Undo.redo->trigger(); });
    std::printf("%zu rows: undo of the load %.1f ms, redo %.1f ms\n", listed, loadUndoMs, loadRedoMs);
    std::printf("%zu rows: Rename Team opens in %.1f ms, renames in %.1f ms, undo %.1f ms, redo %.1f ms\n", listed,
                Ms(up - clicked), renameMs, renameUndoMs, renameRedoMs);
    std::printf("%zu rows: Remove Game %.1f ms, undo %.1f ms, redo %.1f ms\n", listed, removeGameMs, removeGameUndoMs,
                removeGameRedoMs);
    // The same undo and redo with the list view hidden: what the view costs of each.
    SchForm->ListView1->hide();
    const double hiddenUndoMs = timed([] { SchForm->Undo.undo->trigger(); });
    const double hiddenRedoMs = timed([] { SchForm->Undo.redo->trigger(); });
    std::printf("%zu rows, list view hidden: undo of Remove Game %.1f ms, redo %.1f ms\n", listed, hiddenUndoMs, hiddenRedoMs);
    SchForm->Undo.undo->trigger();
    const double hiddenRenameUndoMs = timed([] { SchForm->Undo.undo->trigger(); });
    const double hiddenRenameRedoMs = timed([] { SchForm->Undo.redo->trigger(); });
    std::printf("%zu rows, list view hidden: undo of Rename Team %.1f ms, redo %.1f ms\n", listed, hiddenRenameUndoMs,
                hiddenRenameRedoMs);
    SchForm->ListView1->show();
    std::printf("peak memory: %ld MB\n", PeakRssMb());
    DestroyWindows();
    return same && stressRows == stressGames && afterEscape == runGames ? 0 : 1;
}
