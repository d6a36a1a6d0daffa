// Takes the README's picture of the season grid: the sample league's 2019 season in the schedule
// editor, its grid opened with Ctrl+G's action, a series picked and moved.
//   slatewick-grid-screenshot LEAGUE-FOLDER OUT.png   (under xvfb-run, or QT_QPA_PLATFORM=offscreen)
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/windows.h"
#include "dialogs/load_form.h"
#include "formats/calendar_date.h"
#include "grid/grid_form.h"
#include "grid/grid_model.h"
#include "grid/grid_view.h"
#include "grid/season_grid.h"
#include "schedule/schedule_form.h"

namespace {

const QString kLeague = QStringLiteral("/tmp/league");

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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Slatewick"));
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LEAGUE-FOLDER OUT.png\n", argv[0]);
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    QDir(kLeague).removeRecursively();
    QDir().mkpath(kLeague);
    for (const QString& name : source.entryList(QDir::Files)) {
        if (name != QLatin1String("Slatewick.ini")) QFile::copy(source.filePath(name), kLeague + '/' + name);
    }
    QDir::setCurrent(kLeague);

    CreateWindows();
    SchForm->show();
    PickWhenUp(QStringLiteral("2019.sch"));
    SchForm->SpeedButton1->click();
    SchForm->GridAction->trigger();
    auto* grid = SchForm->findChild<GridForm*>(QStringLiteral("GridForm"));
    if (grid == nullptr) return 1;
    grid->resize(1100, 640);
    const slatewick::SeasonGrid& season = grid->Model->Grid();
    // The first series from mid-June on that may move a few days (a team's series picked in
    // both rows), moved to the nearest other place it may go: the status tells what that did to
    // both teams' figures.
    const std::vector<slatewick::ScheduleGame>& rows = SchForm->Edits().Rows();
    const int32_t from = *slatewick::CalendarDay("06/11/19");
    std::optional<slatewick::SeasonSeries> pick;
    int days = 0;
    for (size_t t = 0; t < season.TeamCount() && !pick; ++t) {
        for (const slatewick::SeasonSeries& s : slatewick::TeamSeries(season.Index(), t)) {
            if (s.days.front() < from || s.home != t) continue;
            for (const int d : slatewick::AllowedMoves(season.Index(), rows, {s})) {
                if (std::abs(d) <= 3 && (days == 0 || std::abs(d) < std::abs(days))) days = d;
            }
            if (days != 0) {
                pick = s;
                break;
            }
        }
    }
    if (!pick) return 1;
    const size_t column = *season.ColumnOfDay(pick->days.front());
    grid->ClickCell(static_cast<int>(pick->home), static_cast<int>(column), false);
    grid->MoveSelection(days);
    const int shown = static_cast<int>(column) + days;
    grid->View->scrollTo(grid->Model->index(static_cast<int>(pick->home), shown), QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    const bool ok = grid->grab().save(QString::fromLocal8Bit(argv[2]));
    std::printf("%s\n", argv[2]);
    DestroyWindows();
    return ok ? 0 : 1;
}
