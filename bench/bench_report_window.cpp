// The season report window and the problem marks, offscreen, on the sample season and on a list of
// 250,000 games: opening the report (and drawing its calendar), following one edit, and the marks
// of the schedule editor's list following one edit. Each figure is the median of several runs.
// Usage: QT_QPA_PLATFORM=offscreen bench_report_window [league folder holding 2019.sch]
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/windows.h"
#include "formats/schedule_file.h"
#include "report/problem_marks.h"
#include "report/report_form.h"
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

void Measure(const char* what, const std::vector<ScheduleGame>& rows, int runs) {
    SchForm->Records->SetRows(rows);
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
    report->Tabs->setCurrentIndex(0);
    // One game added at the end and taken away again; the report follows each on its own.
    const ScheduleGame extra{"04/02/19", "TEAM01  ", "TEAM02  ", "", ""};
    bool add = true;
    const double follow = Median(runs, {}, [&] {
        const auto& now = SchForm->Records->Rows();
        SchForm->Records->Apply(add ? slatewick::AppendGames(now, {extra}) : slatewick::RemoveGameRow(now.size() - 1));
        add = !add;
        report->Refresh();
        QApplication::processEvents();
    });
    report->hide();
    // The marks alone: the edit, then the marks as a view asks for them.
    const double marks = Median(runs, {}, [&] {
        const auto& now = SchForm->Records->Rows();
        SchForm->Records->Apply(add ? slatewick::AppendGames(now, {extra}) : slatewick::RemoveGameRow(now.size() - 1));
        add = !add;
        SchForm->ListView1->model()->index(0, 0).data(Qt::BackgroundRole);
        QApplication::processEvents();
    });
    std::printf("%-24s %9zu games: report opens %8.1f ms, calendar drawn %8.1f ms, report follows an edit %8.1f ms, "
                "marks follow an edit %7.1f ms\n",
                what, rows.size(), open, calendar, follow, marks);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString league = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SLATEWICK_EXAMPLES "/league"))
                               .absolutePath();
    QDir::setCurrent(league);
    CreateWindows();
    SchForm->show();
    std::vector<ScheduleGame> sample;
    slatewick::ReadScheduleFile((league + QStringLiteral("/2019.sch")).toStdString(), slatewick::GameRule::Editor, &sample);
    Measure("2019 sample season", sample, 9);
    Measure("stress list", Season(250000), 5);
    DestroyWindows();
    return 0;
}
