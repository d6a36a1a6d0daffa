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
    // BOS's series of mid-June, moved to the first other place it may go: the status tells what
    // that did to both teams' figures.
    const long bos = season.Index().TeamOf("BOS");
    const size_t column = *season.ColumnOfDay(*slatewick::CalendarDay("06/11/19"));
    grid->ClickCell(static_cast<int>(bos), static_cast<int>(column), false);
    const std::vector<int> allowed =
        slatewick::AllowedMoves(season.Index(), SchForm->Edits().Rows(), grid->Model->Selection().Series());
    if (!allowed.empty()) grid->MoveSelection(allowed.front());
    const int shown = static_cast<int>(column) + (allowed.empty() ? 0 : allowed.front());
    grid->View->horizontalScrollBar()->setValue(std::max(0, shown - 8) * grid->View->horizontalHeader()->defaultSectionSize());
    QApplication::processEvents();
    const bool ok = grid->grab().save(QString::fromLocal8Bit(argv[2]));
    std::printf("%s\n", argv[2]);
    DestroyWindows();
    return ok ? 0 : 1;
}
