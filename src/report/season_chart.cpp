#include "report/season_chart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCategoryAxis>
#include <QFontMetrics>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

#include "formats/calendar_date.h"
#include "widgets/qt_text.h"

using slatewick::SeasonAnalysis;

namespace {

// The plots' x is the day number, a date taking the day from its number to the next.
double X(int32_t day) { return static_cast<double>(day); }

// At most this many dates are labelled, one every so many days from the first.
constexpr int32_t kMostDateLabels = 8;

const QColor kHomeColor(46, 125, 50);
const QColor kAwayColor(33, 102, 172);
const QColor kOffColor(200, 200, 200);

}  // namespace

void FillSeasonChart(QChartView* gamesView, QChartView* stripView, const SeasonAnalysis& a) {
    int32_t first = 0, last = 0;
    if (!a.dates.empty()) {
        first = a.dates.front().day;
        last = a.dates.back().day;
    }
    const double from = X(first), to = X(last + 1);

    // Each label stands at the start of its date; the axis ends where the last date does, so its
    // last label is the last date. A list without a real day labels none.
    auto makeDateAxis = [&](QChart* chart) {
        auto* x = new QCategoryAxis();
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->setRange(from, to);
        if (!a.dates.empty()) {
            const int32_t days = last - first + 1;
            const int32_t step = (days + kMostDateLabels - 1) / kMostDateLabels;
            for (int32_t day = first; day <= last; day += step) x->append(ToQ(slatewick::CalendarDateText(day)), X(day));
        }
        chart->addAxis(x, Qt::AlignBottom);
        return x;
    };
    auto clear = [](QChart* chart) {
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
    };

    // Games per date as steps: a date is a day wide, a day without games stands at zero.
    QChart* games = gamesView->chart();
    clear(games);
    auto* upper = new QLineSeries();
    size_t most = 0;
    for (size_t i = 0; i < a.dates.size(); ++i) {
        const slatewick::DateGames& d = a.dates[i];
        if (i > 0 && a.dates[i - 1].day != d.day - 1) {
            upper->append(X(a.dates[i - 1].day + 1), 0);
            upper->append(X(d.day), 0);
        }
        upper->append(X(d.day), static_cast<double>(d.games));
        upper->append(X(d.day + 1), static_cast<double>(d.games));
        most = std::max(most, d.games);
    }
    auto* lower = new QLineSeries();
    lower->append(from, 0);
    lower->append(to, 0);
    auto* area = new QAreaSeries(upper, lower);
    upper->setParent(area);  // an area series does not own its lines
    lower->setParent(area);
    area->setName(QStringLiteral("Games"));
    area->setColor(QColor(120, 144, 156));
    area->setBorderColor(QColor(69, 90, 100));
    games->addSeries(area);
    games->legend()->hide();
    QCategoryAxis* gx = makeDateAxis(games);
    auto* gy = new QValueAxis();
    gy->setRange(0, static_cast<double>(std::max<size_t>(most, 1)));
    gy->setLabelFormat(QStringLiteral("%d"));
    gy->setTickCount(3);
    games->addAxis(gy, Qt::AlignLeft);
    area->attachAxis(gx);
    area->attachAxis(gy);

    // One strip per team, the first team on top: a run of home dates, away dates or off days is
    // one step of the strip's outline, so the strips cost as much as the runs, not the dates.
    QChart* strips = stripView->chart();
    clear(strips);
    const int teams = static_cast<int>(a.teams.size());
    auto* sx = makeDateAxis(strips);
    // A bar category axis puts category i at the value i, the middle of strip i.
    auto* sy = new QBarCategoryAxis();
    sy->setGridLineVisible(false);
    sy->setTruncateLabels(false);
    QFont small = sy->labelsFont();
    small.setPixelSize(teams > 40 ? 7 : 9);
    sy->setLabelsFont(small);
    // Categories go upwards: the last team's strip is the lowest.
    QStringList labels;
    for (int t = teams - 1; t >= 0; --t) labels << ToQ(a.teams[static_cast<size_t>(t)].team);
    sy->append(labels);
    strips->addAxis(sy, Qt::AlignLeft);
    enum Kind { kHome, kAway, kOff };
    const QColor colors[3] = {kHomeColor, kAwayColor, kOffColor};
    const QString names[3] = {QStringLiteral("Home"), QStringLiteral("Away"), QStringLiteral("Off day")};
    for (int t = 0; t < teams; ++t) {
        const std::vector<slatewick::TeamDay>& days = a.calendar[static_cast<size_t>(t)];
        if (days.empty()) continue;
        const double base = teams - 1 - t - 0.38, top = teams - 1 - t + 0.38;
        QLineSeries* outline[3];
        for (QLineSeries*& s : outline) s = new QLineSeries();
        auto run = [&](int kind, int32_t start, int32_t end) {
            for (int k = 0; k < 3; ++k) {
                const double y = k == kind ? top : base;
                outline[k]->append(X(start), y);
                outline[k]->append(X(end), y);
            }
        };
        int kind = -1;
        int32_t start = days.front().day, next = start;
        for (const slatewick::TeamDay& d : days) {
            const int k = d.home > 0 ? kHome : kAway;
            if (d.day != next) {  // off days before this date
                run(kind, start, next);
                kind = kOff;
                start = next;
            }
            if (k != kind) {
                if (kind >= 0) run(kind, start, d.day);
                kind = k;
                start = d.day;
            }
            next = d.day + 1;
        }
        run(kind, start, next);
        for (int k = 0; k < 3; ++k) {
            auto* floor = new QLineSeries();
            floor->append(X(days.front().day), base);
            floor->append(X(next), base);
            auto* strip = new QAreaSeries(outline[k], floor);
            outline[k]->setParent(strip);
            floor->setParent(strip);
            strip->setName(names[k]);
            strip->setColor(colors[k]);
            strip->setBorderColor(colors[k]);
            strips->addSeries(strip);
            strip->attachAxis(sx);
            strip->attachAxis(sy);
        }
    }
    // One legend entry for each kind of day.
    const QList<QLegendMarker*> markers = strips->legend()->markers();
    for (int m = 0; m < markers.size(); ++m) markers[m]->setVisible(m < 3);
    strips->legend()->setAlignment(Qt::AlignTop);
    // The two plots share their left edge, so a date stands at one place in both: the games per
    // date take as much more margin as the team names are wider than its numbers.
    int namesWidth = 0;
    const QFontMetrics nameMetrics(small);
    for (const QString& label : labels) namesWidth = std::max(namesWidth, nameMetrics.horizontalAdvance(label));
    const int numbersWidth = QFontMetrics(gy->labelsFont()).horizontalAdvance(QString::number(std::max<size_t>(most, 1)));
    games->setMargins(QMargins(4 + std::max(0, namesWidth - numbersWidth), 4, 4, 4));
    stripView->setMinimumHeight(std::min(teams, 60) * 15 + 110);
}
