// The season report window and the problem marks, offscreen, on the sample season and on a list of
// 250,000 games: opening the report (and drawing its calendar), following one edit, and the marks
// of the schedule editor's list following one edit; the map tab shown and drawn. Each figure is
// the median of several runs.
// Usage: QT_QPA_PLATFORM=offscreen bench_report_window [league folder holding 2019.sch]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QImage>
#include <QPainter>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "widgets/prompts.h"
#include "app/windows.h"
#include "dialogs/load_form.h"
#include "formats/schedule_file.h"
#include "report/problem_marks.h"
#include "report/report_form.h"
#include "report/travel_map.h"
#include "schedule/schedule_form.h"
#include "schedule/schedule_rows.h"

using Clock = std::chrono::steady_clock;
using slatewick::ScheduleGame;

namespace {

double Median(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        if (prepare) prepare();
        const auto start = Clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// n games, 15 a date on consecutive days from 1970 on, 30 teams in a round robin whose sides swap
// every turn, names blank-filled as a loaded file gives them.
std::vector<ScheduleGame> Season(size_t n) {
    std::vector<ScheduleGame> rows;
    rows.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t day = i / 15, slot = i % 15;
        const size_t round = day % 29;
        size_t v = slot == 0 ? round : (round + slot) % 29;
        size_t h = slot == 0 ? 29 : (round + 29 - slot) % 29;
        if ((day / 29) % 2) std::swap(v, h);
        char vs[9], hs[9];
        std::snprintf(vs, sizeof vs, "TEAM%02zu  ", v);
        std::snprintf(hs, sizeof hs, "TEAM%02zu  ", h);
        rows.push_back({slatewick::CalendarDateText(static_cast<int32_t>(day)), vs, hs, "", ""});
    }
    return rows;
}

// Loads the file through Load and the file picker, as a user would.
void LoadFromPicker(const QString& name) {
    std::function<void()> pick = [&pick, name] {
        if (QApplication::activeModalWidget() != LoadForm) {
            QTimer::singleShot(0, pick);
            return;
        }
        LoadForm->ListBox1->setCurrentItem(LoadForm->ListBox1->findItems(name, Qt::MatchExactly).value(0));
        LoadForm->Button1->click();
    };
    QTimer::singleShot(0, pick);
    SchForm->SpeedButton1Click();
}

void Measure(const char* what, const QString& file, int runs) {
    LoadFromPicker(file);
    const std::vector<ScheduleGame>& rows = SchForm->Records->Rows();
    // One game added through the slots; each edit after it is an undo or a redo of that Add.
    SchForm->SetDateText(QStringLiteral("04/02/19"));
    SchForm->Slots[0].visitor->setCurrentIndex(0);
    SchForm->Slots[0].home->setCurrentIndex(1);
    SchForm->Button4Click();
    bool undo = true;
    auto edit = [&undo] {
        if (undo) {
            SchForm->UndoClick();
        } else {
            SchForm->RedoClick();
        }
        undo = !undo;
    };
    SchForm->ReportAction->trigger();
    auto* report = SchForm->findChild<ReportForm*>(QStringLiteral("ReportForm"));
    report->Tabs->setCurrentIndex(0);
    QApplication::processEvents();
    const double open = Median(runs, [&] { report->hide(); }, [&] {
        report->Open();
        QApplication::processEvents();
    });
    const double calendar = Median(runs, [&] { report->Tabs->setCurrentIndex(0); }, [&] {
        report->Tabs->setCurrentIndex(3);
        QApplication::processEvents();
    });
    // The map: the tab shown (the route worked out and drawn) and the map drawn alone, at the
    // window's size, with the most-travelled team chosen.
    report->Map->Choose(QStringLiteral("SEA"));
    const double mapShown = Median(runs, [&] { report->Tabs->setCurrentIndex(0); }, [&] {
        report->Tabs->setCurrentIndex(4);
        report->Map->Canvas->repaint();
    });
    QImage picture(report->Map->Canvas->size(), QImage::Format_ARGB32_Premultiplied);
    const double mapDrawn = Median(runs, {}, [&] {
        QPainter painter(&picture);
        report->Map->Paint(painter, picture.rect());
    });
    const double mapFollows = Median(runs, {}, [&] {
        report->Map->Choose(QStringLiteral("BOS"));
        report->Map->Choose(QStringLiteral("SEA"));
        report->Map->Canvas->repaint();
    });
    report->Tabs->setCurrentIndex(0);
    const double follow = Median(runs, {}, [&] {
        edit();
        report->Refresh();
        QApplication::processEvents();
    });
    report->hide();
    // The marks alone: the edit, then the marks as a view asks for them.
    const double marks = Median(runs, {}, [&] {
        edit();
        SchForm->ListView1->model()->index(0, 0).data(Qt::BackgroundRole);
        QApplication::processEvents();
    });
    std::printf("%-24s %9zu games: report opens %8.1f ms, calendar drawn %8.1f ms, report follows an edit %8.1f ms, "
                "marks follow an edit %7.1f ms\n",
                what, rows.size(), open, calendar, follow, marks);
    std::printf("%-24s map tab shown %6.1f ms, map drawn %6.1f ms, two routes chosen and drawn %6.1f ms (%dx%d)\n", what,
                mapShown, mapDrawn, mapFollows, picture.width(), picture.height());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString league = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SLATEWICK_EXAMPLES "/league"))
                               .absolutePath();
    QDir::setCurrent(league);
    // Every question ("close without writing?") is answered OK.
    Prompts::SetResponderForTesting([](Prompts::Kind, const QString&) { return std::optional<QString>(QString()); });
    CreateWindows();
    SchForm->show();
    Measure("2019 sample season", QStringLiteral("2019.sch"), 9);
    // The long list is a file of a folder of its own, loaded the same way.
    QTemporaryDir dir;
    std::string error;
    if (!slatewick::WriteScheduleFile((dir.path() + QStringLiteral("/long.sch")).toStdString(), Season(250000), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (int t = 0; t < 30; ++t) QFile(dir.path() + QStringLiteral("/TEAM%1.dat").arg(t, 2, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
    SchForm->close();
    QDir::setCurrent(dir.path());
    SchForm->SetTeamsFolder(QFile::encodeName(dir.path()).toStdString());
    SchForm->show();
    Measure("long list", QStringLiteral("long.sch"), 5);
    DestroyWindows();
    return 0;
}
