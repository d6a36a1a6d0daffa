// Drives the real schedule editor offscreen: loads the sample season and a stress schedule of
// 250,000 games through Load (file picker and all), writes each back through Write To File, and
// measures how long the editor takes to answer Escape while the stress load runs.
// Usage: bench_schedule_window [league folder holding 2019.sch and the team data files]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTableView>
#include <QKeyEvent>
#include <QLineEdit>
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
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/home_form.h"
#include "app/prompts.h"
#include "app/windows.h"
#include "dialogs/load_form.h"
#include "dialogs/rename_form.h"
#include "formats/schedule_file.h"
#include "schedule/schedule_form.h"

using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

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

struct Figures {
    double loadMs = 0;
    double writeMs = 0;
    size_t rows = 0;
    bool sameBytes = false;
};

Figures LoadAndWrite(const QDir& league, const QString& file, const QString& copyName) {
    Figures f;
    Clock::time_point picked;
    PickWhenUp(file, &picked);
    SchForm->SpeedButton1->click();
    f.loadMs = Ms(Clock::now() - picked);
    f.rows = SchForm->Records->Rows().size();

    SchForm->Edit1->setText(copyName);
    const auto w0 = Clock::now();
    SchForm->Button2->click();
    f.writeMs = Ms(Clock::now() - w0);

    QFile a(league.filePath(file));
    QFile b(league.filePath(copyName + ".sch"));
    f.sameBytes = a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
    return f;
}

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

    // Questions are answered Cancel, and the moment each is asked is noted.
    std::mutex mutex;
    std::vector<Clock::time_point> asked;
    bool answerOk = false;
    Prompts::SetResponderForTesting([&](Prompts::Kind kind, const QString&) -> std::optional<QString> {
        if (kind == Prompts::Kind::Warning) {
            std::lock_guard<std::mutex> lock(mutex);
            asked.push_back(Clock::now());
        }
        if (answerOk) return QString();
        return std::nullopt;
    });

    const Figures season = LoadAndWrite(league, QStringLiteral("2019.sch"), QStringLiteral("SEASON2"));

    // The longest the load goes without looking at input: the gap between two progress steps.
    Clock::time_point lastStep{};
    double longestGapMs = 0;
    QObject::connect(SchForm->ProgressBar1, &QProgressBar::valueChanged, SchForm, [&](int value) {
        const auto now = Clock::now();
        if (value > 0 && lastStep != Clock::time_point{}) longestGapMs = std::max(longestGapMs, Ms(now - lastStep));
        lastStep = value > 0 ? now : Clock::time_point{};
    });

    // While the stress file loads, another thread types Escape every 200 ms, as a keyboard would.
    // (The first key event makes the keyboard device; it belongs to this thread.)
    QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    std::atomic<bool> loading{true};
    std::vector<Clock::time_point> typed;
    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        while (loading) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                typed.push_back(Clock::now());
            }
            QCoreApplication::postEvent(SchForm->Edit1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(SchForm->Edit1, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    Clock::time_point picked;
    PickWhenUp(QStringLiteral("STRESS.sch"), &picked);
    SchForm->SpeedButton1->click();
    const double stressLoadMs = Ms(Clock::now() - picked);
    loading = false;
    typist.join();
    const size_t stressRows = SchForm->Records->Rows().size();

    SchForm->Edit1->setText(QStringLiteral("STRESS2"));
    auto t0 = Clock::now();
    SchForm->Button2->click();
    const double stressWriteMs = Ms(Clock::now() - t0);
    QFile a(league.filePath(QStringLiteral("STRESS.sch")));
    QFile b(league.filePath(QStringLiteral("STRESS2.sch")));
    const bool stressSame = a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();

    t0 = Clock::now();
    SchForm->close();
    const double closeMs = Ms(Clock::now() - t0);

    // Each question answers the Escape typed before it; Escapes typed after the load ended are unanswered.
    std::vector<double> latencies;
    for (size_t i = 0; i < std::min(typed.size(), asked.size()); ++i) latencies.push_back(Ms(asked[i] - typed[i]));
    std::sort(latencies.begin(), latencies.end());

    std::printf("sample season: %zu games, load %.1f ms, write %.1f ms, written bytes %s\n", season.rows,
                season.loadMs, season.writeMs, season.sameBytes ? "identical" : "DIFFER");
    std::printf("stress file:   %zu games, load %.1f ms, write %.1f ms, written bytes %s\n", stressRows,
                stressLoadMs, stressWriteMs, stressSame ? "identical" : "DIFFER");
    if (!latencies.empty()) {
        std::printf("Escape during the stress load: %zu answered, latency median %.2f ms, max %.2f ms\n",
                    latencies.size(), latencies[latencies.size() / 2], latencies.back());
    }
    std::printf("longest stretch of the stress load without looking at input: %.2f ms\n", longestGapMs);
    std::printf("closing with %zu rows: %.1f ms\n", stressRows, closeMs);

    // Editing long lists: 1,000,000 games in which one date stands in 6,667 runs (every tenth
    // record), then the 250,000-game stress list for Rename Team. Questions are answered OK now.
    answerOk = true;
    std::vector<slatewick::ScheduleGame> runs;
    const size_t runGames = 1000000;
    runs.reserve(runGames);
    for (size_t i = 0; i < runGames; ++i) {
        const size_t record = i / slatewick::kGamesPerRecord;
        char date[16];
        if (record % 10 == 0) {
            std::snprintf(date, sizeof date, "01/01/01");
        } else {
            std::snprintf(date, sizeof date, "%02zu/%02zu/%02zu", 2 + record % 11, 1 + (record / 11) % 28, (record / 308) % 100);
        }
        runs.push_back({date, teams[i % teams.size()], teams[(i * 7 + 3) % teams.size()], "", ""});
    }
    {
        const std::string bytes = slatewick::BuildScheduleBytes(runs);
        QFile file(league.filePath(QStringLiteral("RUNS.sch")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) return 1;
    }
    const auto timed = [](const std::function<void()>& step) {
        const auto start = Clock::now();
        step();
        return Ms(Clock::now() - start);
    };
    const auto selectRow = [](int row) {
        SchForm->ListView1->setCurrentIndex(SchForm->ListView1->model()->index(row, 0));
    };
    SchForm->show();
    longestGapMs = 0;
    PickWhenUp(QStringLiteral("RUNS.sch"), &picked);
    SchForm->SpeedButton1->click();
    const double runsLoadMs = Ms(Clock::now() - picked);
    std::printf("1,000,000 games: load %.1f ms (%zu rows), longest stretch without looking at input %.2f ms\n",
                runsLoadMs, SchForm->Edits().Rows().size(), longestGapMs);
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
    return season.sameBytes && stressSame && stressRows == stressGames ? 0 : 1;
}
