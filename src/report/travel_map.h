// The report's Map tab: every park at its place on a plain latitude/longitude map with a
// graticule and the teams' names, and the season's route of the team chosen in MapTeam, in date
// order: the moves of a road trip, the moves out of and back to a home stand, and the long hops
// each told apart.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "formats/parks.h"
#include "formats/schedule_file.h"
#include "report/travel.h"

class QComboBox;
class QLabel;

class TravelMap : public QWidget {
    Q_OBJECT

public:
    explicit TravelMap(QWidget* parent);

    QComboBox* MapTeam = nullptr;  // the team whose route is drawn
    QLabel* RouteSummary = nullptr;
    QWidget* Canvas = nullptr;     // the map itself, what Save Chart saves

    // The season anew: its rows, its parks and its teams in the analysis's order. Both tables
    // stay the caller's and must outlive the next Set. The chosen team stays chosen while it is
    // in the season.
    void Set(const std::vector<slatewick::ScheduleGame>* rows, const slatewick::ParksTable* parks,
             const std::vector<std::string>& teams);
    // Chooses a team, as the chooser does; a name not in the season changes nothing.
    void Choose(const QString& team);
    // The map drawn into any painter (the canvas, a picture, an SVG drawing).
    void Paint(QPainter& painter, const QRect& area) const;

private:
    void Route();

    const std::vector<slatewick::ScheduleGame>* rows_ = nullptr;
    const slatewick::ParksTable* parks_ = nullptr;
    std::vector<const slatewick::Park*> shown_;  // the parks drawn: the season's teams', or every one
    std::vector<slatewick::RouteStop> route_;
};
