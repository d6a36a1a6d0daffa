// The season report of a game list, beside the window that holds the list: each team's figures,
// the games of every pairing, the problems (a double-click selects the problem's row in the list),
// the season drawn as games per date over one strip per team, and the map of the parks with a
// team's route. With a parks table (parks.csv in the team data folder) the teams' travel stands
// beside their figures. It follows every change of the list while it is open, and saves its
// tables as CSV and its chart or map as PNG or SVG.
#pragma once

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

#include "report/season_analysis.h"
#include "report/travel.h"
#include "report/travel_figures.h"
#include "report/season_source.h"

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QTimer;
class QWidget;
class TeamFiguresModel;
class TotalsLastProxy;
class TravelMap;
class HeadToHeadModel;
class ProblemListModel;

class ReportForm : public QDialog {
    Q_OBJECT

public:
    explicit ReportForm(SeasonSource source, QWidget* parent);
    ~ReportForm() override;

    QTabWidget* Tabs = nullptr;
    QTableView* TeamTable = nullptr;
    QTableView* HeadToHead = nullptr;
    QTableView* ProblemList = nullptr;
    QWidget* SeasonChart = nullptr;  // the games per date above the team strips
    QChartView* GamesChart = nullptr;
    QChartView* StripChart = nullptr;
    TravelMap* Map = nullptr;  // "TravelMap"
    QLabel* Summary = nullptr;
    QPushButton* SaveTableButton = nullptr;
    QPushButton* SaveChartButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // Shows the window in front and the rows as they are now.
    void Open();
    // Works the report out from the rows now (a change is otherwise followed a moment later).
    void Refresh();

    // The shown table (Teams, Head to head or Problems) as CSV, in its shown order.
    std::string TableCsv() const;
    enum class ChartFormat { Png, Svg };
    // Write the file atomically, byte for byte the path given; false with the reason shown in
    // the error box. The chart saved is the one shown.
    bool SaveTable(const std::string& path);
    bool SaveChart(const std::string& path, ChartFormat format);

public slots:
    void SaveTableClick();
    void SaveChartClick();

private:
    void RowsChanged();
    void FillChart();
    QWidget* ShownChart() const;  // the chart tab shown, or the calendar
    void ProblemDoubleClicked(const QModelIndex& index);

    SeasonSource source_;
    slatewick::SeasonAnalysis analysis_;
    slatewick::SeasonParks parks_;
    std::optional<slatewick::SeasonTravel> travel_;
    TeamFiguresModel* teams_ = nullptr;
    TotalsLastProxy* sortedTeams_ = nullptr;
    HeadToHeadModel* pairs_ = nullptr;
    ProblemListModel* problems_ = nullptr;
    QTimer* refresh_ = nullptr;
    bool chartStale_ = true;
    int lastRefreshMs_ = 0;
};
