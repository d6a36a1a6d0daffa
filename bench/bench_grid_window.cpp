// Drives the real schedule editor and its season grid offscreen: the grid of the sample 2019
// season opened with its first paint; a series moved a day, two series swapped, and each undone,
// every time until both windows have drawn what the change touched (as the screen would show
// it), then the same with the season report open until it has followed; a drag's feedback over
// one date; then the grid of 250,000 games opened and scrolled a screen at a time. Each is the
// median, minimum and maximum of several runs.
// Usage: bench_grid_window [league folder holding 2019.sch and the team data files] [runs]
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/windows.h"
#include "dialogs/load_form.h"
#include "editing/season_moves.h"
#include "formats/schedule_file.h"
#include "grid/grid_form.h"
#include "grid/grid_model.h"
#include "grid/grid_view.h"
#include "schedule/schedule_form.h"

#include "bench_stats.h"
#include "synthetic_season.h"

using bench::Clock;
using bench::Ms;
using bench::Spread;

namespace {

void PickWhenUp(const QString& name) {
    QTimer::singleShot(0, [name] {
        if (QApplication::activeModalWidget() != LoadForm) {
            PickWhenUp(name);
            return;
        }
        LoadForm->ListBox1->setCurrentItem(LoadForm->ListBox1->findItems(name, Qt::MatchExactly).value(0));
        LoadForm->Button1->click();
    });
}

void Load(const QString& name) {
    PickWhenUp(name);
    SchForm->SpeedButton1->click();
    while (SchForm->Loading != 0) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

GridForm* Grid() { return SchForm->findChild<GridForm*>(QStringLiteral("GridForm")); }

// Ctrl+G's action to the grid's first paint, from a grid made afresh.
double OpenGrid() {
    delete Grid();
    QApplication::processEvents();
    const auto start = Clock::now();
    SchForm->GridAction->trigger();
    bench::PaintWatch watch(Grid()->View->viewport());
    watch.Arm();
    Clock::time_point painted;
    if (!watch.WaitForPaint(&painted)) std::fprintf(stderr, "the grid was never painted\n");
    return Ms(painted - start);
}

// The season report, when it is open: it follows a change of the list after a pause of its own.
QWidget* Report() { return SchForm->findChild<QWidget*>(QStringLiteral("ReportForm")); }

bool ReportFollowing() {
    QWidget* report = Report();
    if (report == nullptr || !report->isVisible()) return false;
    for (const QTimer* timer : report->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->isActive()) return true;
    }
    return false;
}

// A step, then events until everything it set off is done: the list's signals, the problem
// marks worked out again, each window drawing what changed in it (the screen's paints, not a
// forced repaint of everything) and an open report's own refresh.
template <typename Step>
double Timed(Step step, bool paints = true) {
    bench::PaintWatch watch(Grid()->View->viewport());
    watch.Arm();
    const auto start = Clock::now();
    step();
    do {
        QApplication::processEvents();
        QApplication::processEvents();
    } while (ReportFollowing());
    const double ms = Ms(Clock::now() - start);
    Clock::time_point painted;
    if (paints && !watch.WaitForPaint(&painted, 0)) std::fprintf(stderr, "a step left the grid unpainted\n");
    return ms;
}

struct Steps {
    std::vector<double> move, moveUndo, swap, swapUndo;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SLATEWICK_EXAMPLES "/league");
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    QTemporaryDir dir;
    for (const QString& name : QDir(source).entryList(QDir::Files)) {
        if (name != QLatin1String("Slatewick.ini")) QFile::copy(source + '/' + name, dir.filePath(name));
    }
    std::string error;
    slatewick::WriteScheduleFile(dir.filePath(QStringLiteral("big.sch")).toStdString(), slatewick::SyntheticSeason(250000),
                                 &error);
    QDir::setCurrent(dir.path());
    CreateWindows();
    SchForm->show();
    Load(QStringLiteral("2019.sch"));
    std::printf("2019 season: %zu games\n", SchForm->Edits().Rows().size());

    std::vector<double> open;
    for (int r = 0; r < runs; ++r) open.push_back(OpenGrid());
    std::printf("grid opens (Ctrl+G to first paint):   %s\n", Spread(open).c_str());

    // A series that may move a day later, and two of equal length that may trade dates.
    GridForm* grid = Grid();
    grid->resize(1280, 800);
    QApplication::processEvents();
    const slatewick::SeasonIndex& index = grid->Model->Grid().Index();
    const std::vector<slatewick::ScheduleGame>& rows = SchForm->Edits().Rows();
    std::optional<slatewick::SeasonSeries> movable;
    std::optional<std::pair<slatewick::SeasonSeries, slatewick::SeasonSeries>> swappable;
    for (size_t t = 0; t < index.TeamCount() && (!movable || !swappable); ++t) {
        const std::vector<slatewick::SeasonSeries> all = slatewick::TeamSeries(index, t);
        for (size_t i = 0; i < all.size() && (!movable || !swappable); ++i) {
            if (!movable && slatewick::CheckMoveSeries(index, rows, {all[i]}, 1).empty()) movable = all[i];
            for (size_t j = i + 1; j < all.size() && !swappable; ++j) {
                if (all[i].rows.size() == all[j].rows.size() && !slatewick::SwapSeries(rows, index, all[i], all[j]).Refused()) {
                    swappable = std::make_pair(all[i], all[j]);
                }
            }
        }
    }
    if (!movable || !swappable) {
        std::fprintf(stderr, "no series to move or swap\n");
        return 1;
    }
    const auto columnOf = [&](const slatewick::SeasonSeries& s) {
        return static_cast<int>(*grid->Model->Grid().ColumnOfDay(s.days.front()));
    };
    const auto run = [&](Steps* steps) {
        for (int r = 0; r < runs; ++r) {
            grid->ClickCell(static_cast<int>(movable->home), columnOf(*movable), false);
            steps->move.push_back(Timed([&] { grid->MoveSelection(1); }));
            steps->moveUndo.push_back(Timed([&] { grid->UndoAction->trigger(); }));
            const auto& [a, b] = *swappable;
            grid->ClickCell(static_cast<int>(a.home), columnOf(a), false);
            grid->ClickCell(static_cast<int>(b.home), columnOf(b), true);
            steps->swap.push_back(Timed([&] { grid->SwapSelection(); }));
            steps->swapUndo.push_back(Timed([&] { grid->UndoAction->trigger(); }));
        }
    };
    Steps alone, reported;
    run(&alone);
    SchForm->ReportAction->trigger();
    Timed([] {}, false);
    run(&reported);
    Report()->close();
    std::vector<double> drag;
    // A drag over the dates: each step of the pointer one frame.
    grid->ClickCell(static_cast<int>(movable->home), columnOf(*movable), false);
    emit grid->View->DragStarted(columnOf(*movable));
    QApplication::processEvents();
    // Over the dates in sight, where each step is drawn.
    const int inSight = grid->View->columnAt(grid->View->viewport()->width() - 1) - columnOf(*movable) -
                        static_cast<int>(movable->days.size());
    for (int d = -10; d <= std::min(10, inSight); ++d) {
        drag.push_back(Timed([&] { emit grid->View->DragMoved(d); }));
    }
    emit grid->View->Dropped(0);
    for (const auto& [title, steps] : {std::make_pair("", &alone), std::make_pair(" + report", &reported)}) {
        std::printf("move a series a day + both windows%s: %s\n", title, Spread(steps->move).c_str());
        std::printf("  its undo:                           %s\n", Spread(steps->moveUndo).c_str());
        std::printf("swap two series + both windows%s:     %s\n", title, Spread(steps->swap).c_str());
        std::printf("  its undo:                           %s\n", Spread(steps->swapUndo).c_str());
    }
    std::printf("drag feedback, one date a frame:     %s\n", Spread(drag).c_str());

    delete Grid();
    Load(QStringLiteral("big.sch"));
    std::printf("stress schedule: %zu games\n", SchForm->Edits().Rows().size());
    std::vector<double> bigOpen, scroll;
    for (int r = 0; r < std::min(runs, 3); ++r) bigOpen.push_back(OpenGrid());
    std::printf("grid of 250,000 games opens:          %s\n", Spread(bigOpen).c_str());
    grid = Grid();
    grid->resize(1280, 800);
    QApplication::processEvents();
    QScrollBar* bar = grid->View->horizontalScrollBar();
    for (int r = 0; r < 30; ++r) {
        scroll.push_back(Timed([&] { bar->setValue(bar->value() + bar->pageStep()); }));
    }
    std::printf("  scrolled a screen across:           %s (%d columns)\n", Spread(scroll).c_str(),
                grid->Model->columnCount());
    DestroyWindows();
    return 0;
}
