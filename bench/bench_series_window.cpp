// Loads and writes a series file of 100,000 lines through the real series editor, offscreen,
// and prints how long each takes.
// Usage: bench_series_window [lines] [rounds]
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/home_form.h"
#include "app/windows.h"
#include "dialogs/load_form.h"
#include "formats/series_file.h"
#include "series/series_form.h"

using Clock = std::chrono::steady_clock;

namespace {

// Times the series editor by clicking its own controls: a generated series file is loaded through
// the picker, painted, written out again and compared byte for byte with what was loaded, round
// after round. The picker is answered by a timer queued before the load button is clicked, because
// that click returns only when the load is over. Each round adds one figure to each list of times,
// and a wrong row count or differing bytes end the run with exit code 1 before the report.
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Answers the file picker with the given file once it is up, noting when OK was pressed.
void ChooseWhenUp(const QString& name, Clock::time_point* okAt) {
    // A zero timer fires from the event loop, so it can run while the click that opens the picker
    // is still in progress. Until the picker is the active modal window, each firing queues
    // another. The name is copied into the lambda, but okAt is a bare pointer and must outlive the
    // wait.
    QTimer::singleShot(0, [name, okAt] {
        if (QApplication::activeModalWidget() != LoadForm) {
            ChooseWhenUp(name, okAt);
            return;
        }
        const auto found = LoadForm->ListBox1->findItems(name, Qt::MatchExactly);
        if (found.isEmpty()) {
            LoadForm->Button2->click();
            return;
        }
        LoadForm->ListBox1->setCurrentItem(found.first());
        *okAt = Clock::now();
        LoadForm->Button1->click();
    });
}

}  // namespace

int main(int argc, char** argv) {
    // The platform is read when QApplication is constructed, so this has to come first. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const size_t lines = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

    QTemporaryDir league;
    QDir::setCurrent(league.path());
    const char* teams[] = {"ANA", "ARI", "ATL", "BAL", "BOS", "CHA", "CHN", "CIN", "CLE", "COL",
                           "DET", "HOU", "KCA", "LAN", "MIA", "MIL", "MIN", "NYA", "NYN", "OAK",
                           "PHI", "PIT", "SDN", "SEA", "SFN", "SLN", "TBA", "TEX", "TOR", "WAS"};
    for (const char* t : teams) QFile(league.filePath(QString::fromLatin1(t) + ".dat")).open(QIODevice::WriteOnly);

    // A file in the editor's layout, with and without rotations and rules.
    std::vector<std::string> text;
    text.reserve(lines);
    for (size_t i = 0; i < lines; ++i) {
        slatewick::SeriesEntry e;
        e.visitor = teams[i % 30];
        e.home = teams[(i * 7 + 3) % 30];
        e.games = std::to_string(1 + i % 4);
        if (i % 3 == 0) e.vp = std::to_string(3 + i % 3);
        if (i % 5 == 0) e.hp = std::to_string(3 + i % 3);
        // Even lines cycle through H, N and A: i = 0 gives index 0, i = 2 index 2, i = 4 index 1.
        // Odd lines leave the field empty.
        if (i % 2 == 0) e.dh = std::string(1, "HAN"[i % 3]);
        text.push_back(slatewick::EditorSeriesLine(e));
    }
    std::string error;
    if (!slatewick::WriteSeriesLines(league.filePath("bench.ser").toStdString(), text, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    QFile in(league.filePath("bench.ser"));
    in.open(QIODevice::ReadOnly);
    const QByteArray original = in.readAll();

    CreateWindows();
    Form1->show();
    Form5->show();
    QApplication::processEvents();

    std::vector<double> loads, paints, writes, reads;
    for (int r = 0; r < rounds; ++r) {
        Clock::time_point okAt;
        ChooseWhenUp(QStringLiteral("bench.ser"), &okAt);
        Form5->SpeedButton1->click();
        const auto loaded = Clock::now();
        // repaint() paints before it returns, where update() would only queue the paint and leave
        // it out of the measured time.
        Form5->ListView1->viewport()->repaint();  // the first screenful of the new list
        const auto painted = Clock::now();
        if (static_cast<size_t>(Form5->ListView1->model()->rowCount()) != lines) {
            std::fprintf(stderr, "loaded %d rows of %zu\n", Form5->ListView1->model()->rowCount(), lines);
            return 1;
        }
        Form5->Edit1->setText(QStringLiteral("out"));
        const auto w0 = Clock::now();
        Form5->Button2->click();
        const auto w1 = Clock::now();
        QFile out(league.filePath("out.ser"));
        out.open(QIODevice::ReadOnly);
        if (out.readAll() != original) {
            std::fprintf(stderr, "the written file differs from the loaded one\n");
            return 1;
        }
        // The data layer's share of a load: reading and splitting the file into series.
        std::vector<slatewick::SeriesEntry> entries;
        // A second, separate read of the same file after the editor's load, so its time is not
        // part of the load figure.
        const auto d0 = Clock::now();
        slatewick::ReadSeriesFile(league.filePath("bench.ser").toStdString(), &entries, &error);
        reads.push_back(Ms(d0, Clock::now()));
        loads.push_back(Ms(okAt, loaded));
        paints.push_back(Ms(loaded, painted));
        writes.push_back(Ms(w0, w1));
    }
    // The list is taken by value, so sorting leaves the caller's order alone. With 5 rounds the
    // median is element 2; with 4 it is also element 2, the upper of the middle pair.
    const auto report = [](const char* what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%-28s best %8.1f ms   median %8.1f ms\n", what, v.front(), v[v.size() / 2]);
    };
    std::printf("%zu series lines, %.1f MB, %d rounds\n", lines, original.size() / 1e6, rounds);
    report("load (OK to rows in list)", loads);
    report("  of which file to series", reads);
    report("first paint of the list", paints);
    report("write to file", writes);
    Form5->hide();
    DestroyWindows();
    return 0;
}
