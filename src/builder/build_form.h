// The season builder's window: a series file and a calendar in, a whole season out, searched for
// while the window stays free to answer, written as a schedule file into the team data folder.
#pragma once

#include <QDialog>
#include <QFutureWatcher>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "builder/build_run.h"
#include "builder/build_wishes.h"
#include "builder/league_file.h"
#include "builder/season_builder.h"
#include "formats/schedule_file.h"
#include "formats/series_file.h"
#include "report/season_analysis.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;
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

    QPushButton* OpenLeagueButton = nullptr;  // fills the controls from a league file
    QPushButton* SaveLeagueButton = nullptr;  // writes them to one
    QPushButton* LoadButton = nullptr;
    QLabel* SeriesLabel = nullptr;  // the series file loaded and what it holds
    QLabel* ParksLabel = nullptr;   // the parks table travel is counted with, or that there is none
    QLineEdit* FirstDate = nullptr;
    QLineEdit* LastDate = nullptr;
    QLineEdit* DaysOff = nullptr;  // dates and ranges, comma-separated
    QSpinBox* SeedSpin = nullptr;
    QSpinBox* StreakSpin = nullptr;  // most consecutive game days allowed to a team
    // A row a wish: its kind, chosen from a list (WishKinds), the team (VISITOR@HOME for a fixed
    // series, none for everyone plays), the dates (the first date of a fixed series) and the
    // games of a fixed series.
    QTableWidget* WishTable = nullptr;
    QPushButton* AddWishButton = nullptr;
    QPushButton* RemoveWishButton = nullptr;
    QSpinBox* WeekendSpin = nullptr;       // weekend balance: home and away games on Fridays to Sundays
    QSpinBox* DoubleheaderSpin = nullptr;  // most doubleheaders a team
    // Keep and rebuild: the games of a schedule picked in the team data folder, up to and
    // including KeepDate, stand as they are and the rest is built after it.
    QCheckBox* KeepBox = nullptr;
    QPushButton* KeepButton = nullptr;
    QLabel* KeepLabel = nullptr;
    QLineEdit* KeepDate = nullptr;
    QPushButton* MakeButton = nullptr;
    QProgressBar* BuildProgress = nullptr;
    QLabel* BuildStatus = nullptr;  // the best season's figures while the search runs
    QTableView* ResultList = nullptr;
    QTableView* FigureTable = nullptr;
    QTableWidget* CheckTable = nullptr;  // after a build: each aim and wish, met or not
    QLineEdit* FileName = nullptr;
    QPushButton* WriteButton = nullptr;

    // The longest a search runs; it ends sooner once every aim is met.
    double TimeLimit = 60;

    bool Building() const { return building_; }
    const std::vector<slatewick::SeriesEntry>& SeriesLines() const { return lines_; }
    const std::vector<slatewick::ScheduleGame>& ResultRows() const;

    // The kinds of wish the table's list offers, in this order.
    enum WishKind { ParkClosed, TeamAway, Fixed, EveryonePlays };
    static QStringList WishKinds();
    // Adds a row; its team cell is edited next when the row comes from the Add button.
    void AddWish(WishKind kind, const QString& team = {}, const QString& dates = {}, const QString& games = {});

public slots:
    void OpenLeagueButtonClick();
    void SaveLeagueButtonClick();
    void AddWishButtonClick();
    void RemoveWishButtonClick();
    void KeepButtonClick();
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
    void SetStatus(const QString& text);
    void ShowParks();
    std::string ParksPath() const;
    // Reads a series file into the window; false, with an error box, when it cannot be.
    bool LoadSeries(const std::string& path, const QString& shown);
    // The wishes of the table and the spins; nothing, with *error naming the row, when a row is wrong.
    std::optional<slatewick::LeagueWishes> TableWishes(QString* error) const;
    void ShowWishes(const slatewick::LeagueWishes& wishes);
    void ShowChecks(const std::vector<slatewick::WishCheck>& checks);
    void ShowSeason(std::vector<slatewick::ScheduleGame> games, std::vector<slatewick::TeamFigures> figures,
                    const slatewick::SeasonTravel* travel = nullptr);

    std::string teamsFolder_;
    std::vector<slatewick::SeriesEntry> lines_;
    std::string seriesPath_;  // the series file loaded
    std::string parksPath_;   // a league file's parks table; empty: the team data folder's
    std::string keepPath_;    // the schedule to keep
    slatewick::League league_;  // the league file opened last, for what the window has no control of
    std::vector<slatewick::ScheduleGame> games_;  // the season built and shown
    RowListModel<slatewick::ScheduleGame>* gameList_ = nullptr;
    TeamFiguresModel* figures_ = nullptr;
    QWidget* results_ = nullptr;  // the widgets under the status line
    // The search runs on Qt's thread pool; the watcher hears its end on the window's thread.
    QFutureWatcher<slatewick::BuildResult> watcher_;
    bool building_ = false;
    bool written_ = true;  // the season shown is in a file (or there is none)
    std::atomic<bool> stop_{false};
};

extern TBuildForm* BuildForm;
