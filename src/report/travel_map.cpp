/*
 * Draws the parks of a season on a flat map, with one team's route over them. Set stores the
 * caller's tables, picks the parks to draw and refills the chooser; a change of team then leads to
 * Route, which works out the stops and the summary line and asks the canvas to repaint. The canvas
 * holds no data and calls back into Paint, which only reads what Set and Route left behind, so it
 * can draw into other painters as well. Because shown_ and parks_ point into the caller's table,
 * Set has to be called again before that table is changed or freed.
 */
#include "report/travel_map.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "formats/text.h"
#include "widgets/qt_text.h"

using slatewick::Park;
using slatewick::RouteStop;

namespace {

const QColor kHomeColor(46, 125, 50);
const QColor kTripColor(33, 102, 172);
const QColor kHopColor(198, 40, 40);
const QColor kParkColor(96, 96, 96);
const QColor kGridColor(222, 222, 222);
const QColor kWater(246, 249, 252);

constexpr double kPi = 3.14159265358979323846;

// Whole km with a comma between thousands: "75,526".
QString Km(double km) { return QLocale(QLocale::English).toString(static_cast<qlonglong>(std::llround(km))); }

// "no long hops", "1 long hop", "3 long hops".
QString Count(size_t n, const char* one, const char* many) {
    if (n == 0) return QStringLiteral("no %1").arg(QLatin1String(many));
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// The canvas paints through its map.
class MapCanvas : public QWidget {
public:
    explicit MapCanvas(TravelMap* map) : QWidget(map), map_(map) {
        setObjectName(QStringLiteral("MapCanvas"));
        setMinimumSize(400, 300);
        // Qt no longer clears the background before painting, so Paint must cover the whole
        // rectangle itself, which its first fill does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        map_->Paint(painter, rect());
    }

private:
    TravelMap* map_;
};

// A plain latitude/longitude projection of a box of the globe into a rectangle, east-west
// distances shortened by the cosine of the middle latitude so that shapes keep their look.
class Projection {
public:
    Projection(double south, double north, double west, double east, const QRectF& area) {
        const double middle = (south + north) / 2 * kPi / 180;
        // At a middle latitude of 40 degrees the cosine is about 0.77, so a degree of longitude is
        // drawn 0.77 times as wide as a degree of latitude is high. The floor of 0.2 keeps the
        // width from shrinking to nothing near a pole.
        squeeze_ = std::max(0.2, std::cos(middle));
        const double width = (east - west) * squeeze_, height = north - south;
        // The smaller of the two scales serves both axes, so the whole box fits without being
        // stretched; the room left over on the other axis is shared equally by centring the
        // origin.
        scale_ = std::min(area.width() / width, area.height() / height);
        west_ = west;
        north_ = north;
        origin_ = QPointF(area.center().x() - width * scale_ / 2, area.center().y() - height * scale_ / 2);
    }
    QPointF At(double latitude, double longitude) const {
        // Latitude is subtracted from the north edge because y grows downwards on a painter.
        return origin_ + QPointF((longitude - west_) * squeeze_ * scale_, (north_ - latitude) * scale_);
    }

private:
    double squeeze_ = 1, scale_ = 1, west_ = 0, north_ = 0;
    QPointF origin_;
};

// A graticule step that draws a handful of lines over the span.
double GridStep(double span) {
    for (const double step : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0}) {
        // Takes the first step that cuts the span into at most eight parts: a span of 60 degrees
        // rejects 5 (12 parts) and takes 10 (6 parts). Spans over 240 degrees fall through to 45,
        // which cuts even 360 into eight.
        if (span / step <= 8) return step;
    }
    return 45.0;
}

QString Degrees(double value, bool latitude) {
    const QString side = latitude ? (value < 0 ? QStringLiteral("S") : QStringLiteral("N"))
                                  : (value < 0 ? QStringLiteral("W") : QStringLiteral("E"));
    // The letter replaces the sign, so -75 as a longitude reads 75°W; zero lies on neither side
    // and gets no letter.
    return QStringLiteral("%1\u00B0%2").arg(std::abs(value)).arg(value == 0 ? QString() : side);
}

void Arrowhead(QPainter& painter, QPointF from, QPointF to) {
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // On so short a line a head 7 pixels long would hide most of the move, so the line stays bare.
    if (length < 14) return;
    const QPointF unit = d / length, across(-unit.y(), unit.x());
    // A little past the middle, so that the moves out and back between the same two parks do not
    // put their tips on one point: on a 100-pixel line they fall 55 and 45 pixels from the same
    // end.
    const QPointF tip = from + d * 0.55;
    QPolygonF head;
    head << tip << tip - unit * 7 + across * 3.5 << tip - unit * 7 - across * 3.5;
    painter.drawPolygon(head);
}

}  // namespace

TravelMap::TravelMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TravelMap"));
    MapTeam = new QComboBox(this);
    MapTeam->setObjectName(QStringLiteral("MapTeam"));
    MapTeam->setMinimumContentsLength(10);
    MapTeam->setToolTip(QStringLiteral("The team whose season is drawn (a click on its row in Teams chooses it too)"));
    auto* teamLabel = new QLabel(QStringLiteral("Route of"), this);
    teamLabel->setBuddy(MapTeam);
    RouteSummary = new QLabel(this);
    RouteSummary->setObjectName(QStringLiteral("RouteSummary"));
    Canvas = new MapCanvas(this);

    auto* top = new QHBoxLayout();
    top->addWidget(teamLabel);
    top->addWidget(MapTeam);
    top->addWidget(RouteSummary, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Canvas, 1);
    // Both a choice by hand and Choose reach Route through this signal; Set blocks it and calls
    // Route itself.
    connect(MapTeam, &QComboBox::currentTextChanged, this, [this] { Route(); });
}

void TravelMap::Set(const std::vector<slatewick::ScheduleGame>* rows, const slatewick::ParksTable* parks,
                    const std::vector<std::string>& teams) {
    rows_ = rows;
    parks_ = parks;
    // The old pointers may belong to a table that is being replaced, so they go before anything
    // can paint from them.
    shown_.clear();
    if (parks_ != nullptr) {
        for (const std::string& team : teams) {
            if (const Park* p = parks_->Find(team)) shown_.push_back(p);
        }
        // When none of the teams has a park, or there are no teams, the whole table is shown
        // instead of an empty map.
        if (shown_.empty()) {
            for (const Park& p : parks_->parks) shown_.push_back(&p);
        }
    }
    // Read before the chooser is cleared, since clearing loses the text that is looked up again
    // below.
    const QString chosen = MapTeam->currentText();
    {
        // Clearing and refilling change the current text, and each change would run Route on a
        // half-filled list.
        const QSignalBlocker quiet(MapTeam);
        MapTeam->clear();
        for (const std::string& team : teams) MapTeam->addItem(ToQ(team));
        const int again = MapTeam->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A team that has left the season gives way to the first one; with no teams nothing is
        // selected.
        MapTeam->setCurrentIndex(again >= 0 ? again : (teams.empty() ? -1 : 0));
    }
    // Needed even when the same team stays chosen, because the rows and parks behind its route may
    // be new.
    Route();
}

void TravelMap::Choose(const QString& team) {
    const int at = MapTeam->findText(team, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Choosing the team already shown emits no signal, so the route is not worked out again.
    if (at >= 0) MapTeam->setCurrentIndex(at);
}

void TravelMap::Route() {
    // Cleared first, so that the branches that find no route leave none of the previous team's
    // stops to be painted.
    route_.clear();
    const QString team = MapTeam->currentText();
    QString summary;
    if (parks_ == nullptr || parks_->empty()) {
        summary = QStringLiteral("No parks: put parks.csv in the team data folder to see where the teams play.");
    } else if (!team.isEmpty() && rows_ != nullptr) {
        route_ = slatewick::TravelRoute(*rows_, *parks_, FromQ(team));
        if (route_.empty()) {
            // An empty route has several causes; a missing park of the team's own is told apart
            // here, and the others share one message.
            summary = parks_->Find(FromQ(team)) == nullptr
                          ? QStringLiteral("%1 has no park: its travel is not counted.").arg(team)
                          : QStringLiteral("%1: no route (a game at a park not known, or no game on a real day).").arg(team);
        } else {
            double km = 0, longest = 0;
            size_t hops = 0, trips = 0;
            // Starts at the second stop, as the first is the start at home and has no move leading
            // to it.
            for (size_t i = 1; i < route_.size(); ++i) {
                km += route_[i].km;
                longest = std::max(longest, route_[i].km);
                hops += route_[i].longHop ? 1 : 0;
                // A trip is counted at the move that leaves home, however many parks it takes in:
                // home, away, away, home, away, home makes two.
                trips += !route_[i].home && route_[i - 1].home ? 1 : 0;
            }
            summary = QStringLiteral("%1: %2 km (%3 miles), %4, %5, longest move %6 km")
                          .arg(team, Km(km), Km(slatewick::Miles(km)), Count(trips, "road trip", "road trips"),
                               Count(hops, "long hop", "long hops"), Km(longest));
        }
    }
    RouteSummary->setText(summary);
    Canvas->update();
}

void TravelMap::Paint(QPainter& painter, const QRect& area) const {
    // The painter is the caller's, so both ways out of this method restore its pen, brush and
    // font.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, kWater);
    if (shown_.empty()) {
        painter.setPen(kParkColor);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("No parks to draw"));
        painter.restore();
        return;
    }

    // The box of the parks, with a margin, on whole graticule steps.
    double south = 90, north = -90, west = 180, east = -180;
    for (const Park* p : shown_) {
        south = std::min(south, p->latitude);
        north = std::max(north, p->latitude);
        west = std::min(west, p->longitude);
        east = std::max(east, p->longitude);
    }
    // At least one degree on each side, so a single park still gives a box with some width and
    // height and Projection does not divide by zero.
    const double margin = std::max(1.0, std::max(north - south, east - west) * 0.08);
    south = std::max(-90.0, south - margin);
    north = std::min(90.0, north + margin);
    west = std::max(-180.0, west - margin);
    east = std::min(180.0, east + margin);
    // The left strip holds the latitude labels; the bottom one holds the longitude labels with the
    // legend beneath them.
    const QRectF inner = QRectF(area).adjusted(44, 12, -12, -56);
    const Projection map(south, north, west, east, inner);

    // Graticule.
    QFont small = painter.font();
    small.setPixelSize(10);
    painter.setFont(small);
    // One step from the longer span serves both directions, so the lines lie equally many degrees
    // apart each way.
    const double step = GridStep(std::max(north - south, east - west));
    painter.setPen(QPen(kGridColor, 1));
    const QPointF topLeft = map.At(north, west), bottomRight = map.At(south, east);
    // Begins at the first multiple of the step inside the box: a south edge of 23.4 with a step of
    // 5 gives 25. Rounding up works for negative edges too, -126 with a step of 10 giving -120.
    for (double lat = std::ceil(south / step) * step; lat <= north; lat += step) {
        const double y = map.At(lat, west).y();
        painter.setPen(QPen(kGridColor, 1));
        painter.drawLine(QPointF(topLeft.x(), y), QPointF(bottomRight.x(), y));
        painter.setPen(Qt::gray);
        painter.drawText(QRectF(area.left(), y - 7, topLeft.x() - area.left() - 3, 14), Qt::AlignRight | Qt::AlignVCenter,
                         Degrees(lat, true));
    }
    for (double lon = std::ceil(west / step) * step; lon <= east; lon += step) {
        const double x = map.At(north, lon).x();
        painter.setPen(QPen(kGridColor, 1));
        painter.drawLine(QPointF(x, topLeft.y()), QPointF(x, bottomRight.y()));
        painter.setPen(Qt::gray);
        painter.drawText(QRectF(x - 30, bottomRight.y() + 2, 60, 14), Qt::AlignHCenter | Qt::AlignTop, Degrees(lon, false));
    }

    // The route in date order: each move with its direction.
    const Park* own = route_.empty() ? nullptr : parks_->Find(route_.front().park);
    auto where = [this, &map](const std::string& team) {
        const Park* p = parks_->Find(team);
        // No null check is needed as long as route_ was made from this same parks_: TravelRoute
        // returns no stops when a park is not known.
        return map.At(p->latitude, p->longitude);
    };
    for (size_t i = 1; i < route_.size(); ++i) {
        const RouteStop& from = route_[i - 1];
        const RouteStop& to = route_[i];
        // Further games at the same park are stops without a move, and there is nothing to draw
        // between them.
        if (to.park == from.park) continue;
        const QPointF a = where(from.park), b = where(to.park);
        // A long hop takes precedence over the home colour, so one that starts or ends at home is
        // still drawn as a thick solid line in the hop colour.
        const QColor color = to.longHop ? kHopColor : (from.home || to.home ? kHomeColor : kTripColor);
        QPen pen(color, to.longHop ? 2.6 : 1.3);
        if (!to.longHop && (from.home || to.home)) pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        // The line ignores the brush; it fills the arrowhead in the colour of the move.
        painter.setBrush(color);
        painter.drawLine(a, b);
        Arrowhead(painter, a, b);
    }
    painter.setBrush(Qt::NoBrush);

    // Parks, the chosen team's home and the parks of its road trips marked, and their names.
    std::vector<QRectF> taken;
    const QFontMetricsF metrics(small);
    for (const Park* p : shown_) {
        const QPointF at = map.At(p->latitude, p->longitude);
        bool visited = false;
        // Only stops away from home count, so a park is marked when the chosen team plays there as
        // a visitor.
        for (const RouteStop& s : route_) visited = visited || (!s.home && s.park == p->team);
        if (p == own) {
            painter.setPen(QPen(kHomeColor.darker(130), 1.5));
            painter.setBrush(kHomeColor);
            painter.drawRect(QRectF(at - QPointF(5, 5), QSizeF(10, 10)));
        } else {
            painter.setPen(QPen(visited ? kTripColor : kParkColor, 1));
            painter.setBrush(visited ? kTripColor : QColor(Qt::white));
            painter.drawEllipse(at, 3.5, 3.5);
        }
        // The name where it covers no other name: right, left, below, above.
        const QString name = ToQ(p->team);
        const QSizeF size(metrics.horizontalAdvance(name) + 2, metrics.height());
        const QPointF offsets[] = {{7, -size.height() / 2}, {-7 - size.width(), -size.height() / 2},
                                   {-size.width() / 2, 5}, {-size.width() / 2, -5 - size.height()}};
        // Declared outside the loop so that the last place tried, above the park, is kept when all
        // four are taken; the name is then drawn over another rather than left out. Parks earlier
        // in shown_ get first choice.
        QRectF box;
        for (const QPointF& o : offsets) {
            box = QRectF(at + o, size);
            if (std::none_of(taken.begin(), taken.end(), [&box](const QRectF& t) { return t.intersects(box); })) break;
        }
        taken.push_back(box);
        painter.setPen(p == own ? kHomeColor.darker(150) : QColor(40, 40, 40));
        QFont face = small;
        face.setBold(p == own);
        painter.setFont(face);
        painter.drawText(box, Qt::AlignCenter, name);
        // Back to the plain face, which the legend below is both measured and drawn in.
        painter.setFont(small);
    }

    // The legend.
    const double y = area.bottom() - 18;
    double x = area.left() + 44;
    struct Key {
        QColor color;
        Qt::PenStyle style;
        double width;
        QString text;
    };
    // These repeat the colours, styles and widths of the route's pens above, and the last text
    // spells out the limit held in kLongHopKm; a change to either must be made here too.
    const Key keys[] = {
        {kHomeColor, Qt::DashLine, 1.3, QStringLiteral("out of or back to a home stand")},
        {kTripColor, Qt::SolidLine, 1.3, QStringLiteral("on a road trip")},
        {kHopColor, Qt::SolidLine, 2.6, QStringLiteral("long hop: over 3,000 km between consecutive days")},
    };
    for (const Key& k : keys) {
        painter.setPen(QPen(k.color, k.width, k.style));
        painter.drawLine(QPointF(x, y), QPointF(x + 24, y));
        painter.setPen(QColor(40, 40, 40));
        const double width = metrics.horizontalAdvance(k.text);
        painter.drawText(QRectF(x + 28, y - 8, width + 4, 16), Qt::AlignLeft | Qt::AlignVCenter, k.text);
        // Moves past the line sample and its gap (28), the text, and 18 pixels of space: a text
        // 100 wide puts the next key 146 further right.
        x += 28 + width + 18;
    }
    painter.restore();
}
