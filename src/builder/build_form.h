// The season builder's window: a series file and a calendar in, a whole season out, searched for
// while the window stays free to answer, written as a schedule file into the team data folder.
#pragma once

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <string>
#include <vector>

#include "builder/build_run.h"
#include "builder/season_builder.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "report/season_analysis.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QTreeView;
class TeamFiguresModel;
template <typename Row>
class RowListModel;

class TBuildForm : public QDialog {
    Q_OBJECT

public:
    explicit TBuildForm(QWidget* parent = nullptr);
    ~TBuildForm() override;

    // The team data folder, byte for byte: the picker lists it and the schedule goes there.
    void SetTeamsFolder(const std::string& folder);
    const std::string& TeamsFolder() const { return teamsFolder_; }

    QPushButton* LoadButton = nullptr;
    QLabel* SeriesLabel = nullptr;  // the series file loaded and what it holds
    QLabel* ParksLabel = nullptr;   // the parks table travel is counted with, or that there is none
    QLineEdit* FirstDate = nullptr;
    QLineEdit* LastDate = nullptr;
    QLineEdit* DaysOff = nullptr;  // dates and ranges, comma-separated
    QSpinBox* SeedSpin = nullptr;
    QSpinBox* StreakSpin = nullptr;  // most consecutive game days allowed to a team
    QPushButton* MakeButton = nullptr;
    QProgressBar* BuildProgress = nullptr;
    QLabel* BuildStatus = nullptr;  // the best season's figures while the search runs
    QTableView* ResultList = nullptr;
    QTableView* FigureTable = nullptr;
    QLineEdit* FileName = nullptr;
    QPushButton* WriteButton = nullptr;

    // The longest a search runs; it ends sooner once every aim is met.
    double TimeLimit = 60;

    bool Building() const { return building_; }
    const std::vector<slatewick::SeriesEntry>& SeriesLines() const { return lines_; }
    const std::vector<slatewick::ScheduleGame>& ResultRows() const;

public slots:
    void LoadButtonClick();
    void MakeButtonClick();
    void WriteButtonClick();

signals:
    // The search has ended and its season is in the lists.
    void BuildFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void StartBuild();
    void StopBuild();
    void ShowProgress(const slatewick::BuildProgressView& progress);
    void FinishBuild();
    void SetCommandsEnabled(bool enabled);
    void Refuse(const QString& text);
    void ShowParks();
    void ShowSeason(std::vector<slatewick::ScheduleGame> games, std::vector<slatewick::TeamFigures> figures,
                    const slatewick::SeasonTravel* travel = nullptr);

    std::string teamsFolder_;
    std::vector<slatewick::SeriesEntry> lines_;
    std::vector<slatewick::ScheduleGame> games_;  // the season built and shown
    RowListModel<slatewick::ScheduleGame>* gameList_ = nullptr;
    TeamFiguresModel* figures_ = nullptr;
    // The search runs on Qt's thread pool; the watcher hears its end on the window's thread.
    QFutureWatcher<slatewick::BuildResult> watcher_;
    bool building_ = false;
    bool written_ = true;  // the season shown is in a file (or there is none)
    std::atomic<bool> stop_{false};
};

extern TBuildForm* BuildForm;
