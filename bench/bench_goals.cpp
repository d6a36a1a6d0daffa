// Times what a user meets against standard tools doing the same job on the same file, in the
// same run: reading a schedule against dd, convert against an awk pair count, export then
// import against Python's csv module. Every figure is the minimum, median and maximum of
// several runs; the machine may be shared, so the ratios matter, not the times.
//
//   bench_goals [--runs N] [--games N[,N...]] [--folder DIR] [--skip-python]
//   bench_goals --read-once FILE      (used by the benchmark itself: one read in a fresh process)
//   bench_goals --peak COMMAND...     (used by the benchmark itself: a command's peak memory)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "formats/schedule_file.h"
#include "synthetic_season.h"

extern char** environ;

using namespace slatewick;
using Clock = std::chrono::steady_clock;

namespace {

struct Stats {
    double min = 0, median = 0, max = 0;
};

Stats Summarize(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

std::string Show(const Stats& s, const char* unit = "s") {
    char buf[128];
    if (std::strcmp(unit, "s") == 0) {
        std::snprintf(buf, sizeof buf, "%.4f s (min %.4f, max %.4f)", s.median, s.min, s.max);
    } else {
        std::snprintf(buf, sizeof buf, "%.0f %s (min %.0f, max %.0f)", s.median, unit, s.min, s.max);
    }
    return buf;
}

// One verdict line: the figure as a ratio to its anchor, both medians of the same run.
void Verdict(const char* goal, double ratio, double limit, bool atMost) {
    const bool met = atMost ? ratio <= limit : ratio >= limit;
    std::printf("  => %-58s %6.2fx  (goal %s %.0fx)  %s\n", goal, ratio, atMost ? "<=" : ">=", limit,
                met ? "MET" : "NOT MET");
}

struct RunResult {
    double seconds = 0;
    std::string out;  // standard output, when asked for
    int status = 0;
};

// Runs a program (no shell unless the caller asks for one) and times it from spawn to exit.
RunResult Run(const std::vector<std::string>& argv, bool captureOut = false, const std::string& outFile = {}) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string outPath = "/tmp/bench_goals-" + std::to_string(::getpid()) + ".out";
    if (captureOut || !outFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, captureOut ? outPath.c_str() : outFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    RunResult r;
    pid_t pid = 0;
    const auto t0 = Clock::now();
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s\n", args[0]);
        std::exit(2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    posix_spawn_file_actions_destroy(&actions);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    if (captureOut) {
        std::ifstream in(outPath);
        std::stringstream ss;
        ss << in.rdbuf();
        r.out = ss.str();
        std::remove(outPath.c_str());
    }
    return r;
}

RunResult Shell(const std::string& command) { return Run({"/bin/sh", "-c", command}); }

// A command's peak resident memory in KB. The kernel counts into a child's peak the memory of
// the process it was started from, so the command is started from a small process of its own
// (this program afresh) rather than from the benchmark, which holds whole schedules.
long PeakKb(const std::string& self, std::vector<std::string> argv) {
    argv.insert(argv.begin(), {self, "--peak"});
    const RunResult r = Run(argv, true);
    return std::strtol(r.out.c_str(), nullptr, 10);
}

int Peak(char** argv) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execvp(argv[0], argv);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

// The benchmarks' synthetic season, written as a schedule file.
void WriteSeason(size_t n, const std::string& path) {
    const std::vector<ScheduleGame> rows = SyntheticSeason(n);
    std::string error;
    if (!WriteScheduleFile(path, rows, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(2);
    }
}

long RssKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// The child's side of the first read: one read into rows, as the editors and the tool do.
int ReadOnce(const char* path) {
    const long before = RssKb();
    const auto t0 = Clock::now();
    std::vector<ScheduleGame> rows;
    const ScheduleReadResult r = ReadScheduleFile(path, GameRule::Editor, &rows);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    const long after = RssKb();
    std::printf("%.6f %zu %zu %ld\n", s, rows.size(), rows.capacity() * sizeof(ScheduleGame), after - before);
    return r.opened ? 0 : 2;
}

const char* kAwkCount =
    "substr($0, 5, 1) == \"/\" { for (g = 0; g < 15; g++) { f = substr($0, 11 + 28 * g, 28); "
    "v = substr(f, 1, 8); if (length(v) < 8 || v == \"        \") continue; "
    "c[v \",\" substr(f, 9, 8)] += 1 + (substr(f, 17, 6) == \"/n:2  \") + (substr(f, 23, 6) == \"/n:2  \") } } "
    "END { for (k in c) print k \",\" c[k] }";

// The same round trip in Python's csv module: records to rows to CSV, CSV to rows to records.
const char* kPythonExport = R"PY(
import csv, sys
data = open(sys.argv[1], 'rb').read()
with open(sys.argv[2], 'w', newline='', encoding='latin-1') as out:
    w = csv.writer(out)
    w.writerow(['date', 'visitor', 'home', 'vm', 'hm'])
    for off in range(430, len(data) - 429, 430):
        rec = data[off:off + 430].decode('latin-1')
        if rec[4] != '/':
            continue
        date = rec[2:10]
        for g in range(15):
            f = rec[10 + 28 * g:38 + 28 * g]
            if f[:8] == '        ':
                continue
            w.writerow([date, f[:8].rstrip(' '), f[8:16].rstrip(' '),
                        'Y' if f[16:22] == '/vm:+ ' else '', 'Y' if f[22:28] == '/hm:+ ' else ''])
)PY";

const char* kPythonImport = R"PY(
import csv, sys
out = open(sys.argv[2], 'wb')
out.write(b'D' + b' ' * 429)
with open(sys.argv[1], newline='', encoding='latin-1') as f:
    r = csv.reader(f)
    next(r)
    date, rec, n = None, None, 0
    def flush():
        if rec is not None:
            out.write(''.join(rec).ljust(430).encode('latin-1'))
    for row in r:
        d, v, h, vm, hm = row
        if len(d) != 8 or len(v) > 8 or len(h) > 8 or vm not in ('', 'Y') or hm not in ('', 'Y'):
            sys.exit('bad line')
        if d != date:
            flush()
            date, rec, n = d, ['  ' + d], 0
        n += 1
        if n > 15:
            sys.exit('overfull date')
        rec.append(v.ljust(8) + h.ljust(8) + ('/vm:+ ' if vm == 'Y' else '      ') + ('/hm:+ ' if hm == 'Y' else '      '))
    flush()
out.close()
)PY";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--read-once") == 0) return ReadOnce(argv[2]);
    if (argc > 2 && std::strcmp(argv[1], "--peak") == 0) return Peak(argv + 2);

    int runs = 5;
    std::vector<size_t> sizes = {10000, 1000000};
    std::string folder = "/tmp";
    bool python = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::max(3, std::atoi(argv[++i]));
        } else if (a == "--games" && i + 1 < argc) {
            sizes.clear();
            std::stringstream list(argv[++i]);
            std::string item;
            while (std::getline(list, item, ',')) sizes.push_back(std::strtoul(item.c_str(), nullptr, 10));
        } else if (a == "--folder" && i + 1 < argc) {
            folder = argv[++i];
        } else if (a == "--skip-python") {
            python = false;
        } else {
            std::fprintf(stderr, "usage: bench_goals [--runs N] [--games N[,N...]] [--folder DIR] [--skip-python]\n");
            return 2;
        }
    }
    const std::string self = argv[0];
    const std::string cli = SLATEWICK_CLI;
    const std::string base = folder + "/bench_goals-" + std::to_string(::getpid());
    const std::string awkFile = base + ".awk", pyExport = base + "-export.py", pyImport = base + "-import.py";
    std::ofstream(awkFile) << kAwkCount << "\n";
    std::ofstream(pyExport) << kPythonExport;
    std::ofstream(pyImport) << kPythonImport;

    std::printf("%d runs of each; figures are medians (min, max) of wall time, processes timed from\n"
                "start to exit\n", runs);
    for (const size_t games : sizes) {
        const std::string sch = base + ".sch", ser = base + ".ser", csv = base + ".csv", back = base + "-back.sch";
        WriteSeason(games, sch);
        const std::string scheduleBytes = [&] {
            std::ifstream in(sch, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        }();
        const double mb = static_cast<double>(scheduleBytes.size()) / 1e6;
        std::printf("\n== %zu games, schedule file %.1f MB\n", games, mb);

        // Reading into rows: a fresh process each time, against dd copying the same file.
        std::vector<double> dd, fresh, freshInside;
        size_t rowBytes = 0;
        long rssKb = 0;
        for (int r = 0; r < runs; ++r) {
            dd.push_back(Run({"dd", "if=" + sch, "of=/dev/null", "bs=1M", "status=none"}).seconds);
            const RunResult child = Run({self, "--read-once", sch}, true);
            fresh.push_back(child.seconds);
            double inside = 0;
            size_t rows = 0;
            std::sscanf(child.out.c_str(), "%lf %zu %zu %ld", &inside, &rows, &rowBytes, &rssKb);
            freshInside.push_back(inside);
            if (rows != games) {
                std::fprintf(stderr, "the fresh read gave %zu games of %zu\n", rows, games);
                return 1;
            }
        }
        const Stats ddS = Summarize(dd), freshS = Summarize(fresh), insideS = Summarize(freshInside);
        std::printf("first read in a fresh process: %s whole process; the read itself %s\n", Show(freshS).c_str(),
                    Show(insideS).c_str());
        std::printf("dd of the same file (bs=1M):   %s\n", Show(ddS).c_str());
        Verdict("first read, process to process, times dd", freshS.median / ddS.median, 5, true);

        std::vector<ScheduleGame> rows;
        std::vector<double> rates;
        for (int r = 0; r < runs + 1; ++r) {
            rows.clear();
            const auto t0 = Clock::now();
            ReadScheduleFile(sch, GameRule::Editor, &rows);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            if (r > 0) rates.push_back(mb / s);  // the first pass is the first read
        }
        const Stats rateS = Summarize(rates);
        std::printf("repeated reads into the same rows: %s\n", Show(rateS, "MB/s").c_str());
        Verdict("repeated reads, MB/s over 600 MB/s", rateS.median / 600, 1, false);
        std::printf("rows: %zu bytes a game; room taken by the fresh read %.1f MB; its resident growth %.1f MB\n",
                    sizeof(ScheduleGame), static_cast<double>(rowBytes) / 1e6, static_cast<double>(rssKb) / 1024);
        if (games == 1000000) {
            Verdict("rows of 1,000,000 games, MB over 40 MB", static_cast<double>(rowBytes) / 1e6 / 40, 1, true);
        }

        // convert against awk counting the pairs in a hash, start-up of each included.
        std::vector<double> conv, convStream, awk, startUp;
        const long convPeak = PeakKb(self, {cli, "convert", sch, "-o", ser});
        for (int r = 0; r < runs; ++r) {
            const RunResult c = Run({cli, "convert", sch, "-o", ser});
            conv.push_back(c.seconds);
            convStream.push_back(Run({cli, "convert", sch, "-o", "-"}, false, ser).seconds);
            startUp.push_back(Run({cli, "--version"}, false, "/dev/null").seconds);
            awk.push_back(
                Shell("fold -w 430 '" + sch + "' | LC_ALL=C awk -f '" + awkFile + "' > '" + base + ".awk.out'").seconds);
        }
        const Stats convS = Summarize(conv), awkS = Summarize(awk), streamS = Summarize(convStream);
        std::printf("convert to a file:       %s, peak %ld KB\n", Show(convS).c_str(), convPeak);
        std::printf("convert to a redirect:   %s\n", Show(streamS).c_str());
        std::printf("fold | LC_ALL=C awk hash: %s\n", Show(awkS).c_str());
        // What a conversion costs beyond starting the program, and what the durable write adds.
        const Stats startS = Summarize(startUp);
        std::printf("  slatewick-cli --version (start-up alone): %s; the durable write (sync, rename) "
                    "adds %.4f s\n", Show(startS).c_str(), convS.median - streamS.median);
        Verdict("convert to a file (synced, renamed), times faster than awk", awkS.median / convS.median, 5, false);
        Verdict("convert to a redirect as awk writes, times faster than awk", awkS.median / streamS.median, 5, false);

        // export then import against the same two steps in Python's csv module.
        std::vector<double> ours, oursStream, py;
        const long exportPeak = PeakKb(self, {cli, "export", sch, "-o", csv});
        const long importPeak = PeakKb(self, {cli, "import", csv, "-o", back});
        for (int r = 0; r < runs; ++r) {
            const RunResult e = Run({cli, "export", sch, "-o", csv});
            const RunResult i = Run({cli, "import", csv, "-o", back});
            if (e.status != 0 || i.status != 0) {
                std::fprintf(stderr, "export/import failed (%d, %d)\n", e.status, i.status);
                return 1;
            }
            ours.push_back(e.seconds + i.seconds);
            // As the Python script writes: to plain files, neither synced nor renamed.
            const RunResult es = Run({cli, "export", sch, "-o", "-"}, false, csv + ".out");
            const RunResult is = Run({cli, "import", csv, "-o", "-"}, false, back + ".out");
            oursStream.push_back(es.seconds + is.seconds);
            if (python) {
                const RunResult pe = Run({"python3", pyExport, sch, csv + ".py"});
                const RunResult pi = Run({"python3", pyImport, csv + ".py", back + ".py"});
                py.push_back(pe.seconds + pi.seconds);
            }
        }
        std::printf("export + import:         %s; peak export %ld KB, import %ld KB\n", Show(Summarize(ours)).c_str(),
                    exportPeak, importPeak);
        {
            std::ifstream in(back, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            if (ss.str() != scheduleBytes) std::printf("  !! the imported schedule differs from the original\n");
        }
        if (python) {
            std::printf("python3 csv, same steps: %s\n", Show(Summarize(py)).c_str());
            Verdict("export + import, times faster than python csv", Summarize(py).median / Summarize(ours).median, 5,
                    false);
            std::printf("export + import to redirects (no sync or rename, as python writes): %s\n",
                        Show(Summarize(oursStream)).c_str());
            Verdict("the same to redirects, times faster than python csv",
                    Summarize(py).median / Summarize(oursStream).median, 5, false);
        }
        Verdict("export peak, MB over 16 MB", static_cast<double>(exportPeak) / 1024 / 16, 1, true);
        for (const std::string& f :
             {sch, ser, csv, back, csv + ".py", back + ".py", csv + ".out", back + ".out", base + ".awk.out"}) {
            std::remove(f.c_str());
        }
    }
    for (const std::string& f : {awkFile, pyExport, pyImport}) std::remove(f.c_str());
    return 0;
}
