// Minimum, median and maximum of a benchmark's runs, and the waits the window benchmarks share.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QProgressBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// "median 12.3 ms (min 11.0, max 15.2, 5 runs)"
inline std::string Spread(std::vector<double> v, const char* unit = "ms") {
    if (v.empty()) return "no runs";
    std::sort(v.begin(), v.end());
    char buf[160];
    std::snprintf(buf, sizeof buf, "median %.1f %s (min %.1f, max %.1f, %zu runs)", v[v.size() / 2], unit, v.front(),
                  v.back(), v.size());
    return buf;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The longest stretch a load goes without looking at input: the gap between two of its progress
// steps. A bar back at 0 starts a new load.
class ProgressGapWatch {
public:
    explicit ProgressGapWatch(QProgressBar* bar)
        : connection_(QObject::connect(bar, &QProgressBar::valueChanged, bar, [this](int value) {
              const auto now = Clock::now();
              if (value > 0 && last_ != Clock::time_point{}) longestMs = std::max(longestMs, Ms(now - last_));
              last_ = value > 0 ? now : Clock::time_point{};
          })) {}
    ~ProgressGapWatch() { QObject::disconnect(connection_); }
    ProgressGapWatch(const ProgressGapWatch&) = delete;
    ProgressGapWatch& operator=(const ProgressGapWatch&) = delete;

    double longestMs = 0;

private:
    Clock::time_point last_{};
    QMetaObject::Connection connection_;
};

// Notes when a widget is painted: after a load, the list's first paint is what the user sees.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    // Only a paint when `shows` says the widget shows what was loaded counts: a list emptied at
    // the start of a load is painted during it, and that is not the paint waited for.
    void Arm(std::function<bool()> shows = {}) {
        painted_ = false;
        shows_ = std::move(shows);
    }
    // Paints from now on are not looked at.
    void Disarm() {
        painted_ = true;
        shows_ = {};
    }
    // Lets events run until the widget has been painted, and says when that was.
    bool WaitForPaint(Clock::time_point* at, int timeoutMs = 10000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!painted_ && Clock::now() < deadline) QApplication::processEvents(QEventLoop::AllEvents, 5);
        *at = when_;
        return painted_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_ && (!shows_ || shows_())) {
            painted_ = true;
            when_ = Clock::now();
        }
        return false;
    }

private:
    bool painted_ = false;
    std::function<bool()> shows_;
    Clock::time_point when_{};
};

}  // namespace bench
