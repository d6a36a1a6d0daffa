// The season builder's window: a series file and a calendar in, a whole season out, searched for
// while the window stays free to answer, written as a schedule file into the team data folder.
#pragma once

#include <QDialog>

#include <atomic>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "builder/season_builder.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QTreeView;
class BuiltGameModel;
class BuiltFigureModel;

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

    bool Building() const { return worker_.joinable(); }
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
    void ShowProgress(const slatewick::BuildProgress& progress, const QString& figures);
    void FinishBuild(std::shared_ptr<slatewick::BuildOutcome> outcome);
    void SetCommandsEnabled(bool enabled);

    std::string teamsFolder_;
    std::vector<slatewick::SeriesEntry> lines_;
    BuiltGameModel* games_ = nullptr;
    BuiltFigureModel* figures_ = nullptr;
    std::unique_ptr<slatewick::SeasonBuilder> builder_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

extern TBuildForm* BuildForm;
