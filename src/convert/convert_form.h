// The converter: loads a schedule file into its game list, groups the games into one series per
// pairing, and writes those series as a series file.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "widgets/row_list_model.h"
#include "convert/series_grouping.h"
#include "formats/schedule_file.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

using ConverterGameModel = RowListModel<slatewick::ScheduleGame>;
using ConvertedSeriesModel = RowListModel<slatewick::SeriesCount>;

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // The team data folder, byte for byte: the picker lists it and the series file goes there.
    void SetTeamsFolder(const std::string& folder);
    const std::string& TeamsFolder() const { return teamsFolder_; }

    // 1 while a load runs; 1 once Escape asked the running load to stop.
    int Loading = 0;
    int CancelLoading = 0;

    QPushButton* Button1 = nullptr;  // "Load .SCH"
    QPushButton* Button3 = nullptr;  // "Convert"
    QPushButton* Button4 = nullptr;  // "Write To File"
    QLabel* Label7 = nullptr;
    QLineEdit* Edit1 = nullptr;  // name of the series file to write, without extension
    QLabel* Label1 = nullptr;    // byte count of a running load
    QLabel* Label6 = nullptr;    // base name of the loaded schedule
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label5 = nullptr;  // progress text of Write To File
    QProgressBar* ProgressBar2 = nullptr;
    QLabel* Label2 = nullptr;
    QTableView* ListView1 = nullptr;  // the game list
    QLabel* Label4 = nullptr;
    QTableView* ListView3 = nullptr;  // the series list

    // The rows behind the two lists.
    const std::vector<slatewick::ScheduleGame>& GameRows() const;
    const std::vector<slatewick::SeriesCount>& SeriesRows() const;

public slots:
    void Button1Click();
    void Button3Click();
    void Button4Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FinishLoading();
    void StopLoading();
    void SetCommandsEnabled(bool enabled);
    void SetGames(std::vector<slatewick::ScheduleGame> rows);
    void SetSeries(std::vector<slatewick::SeriesCount> rows);

    std::string teamsFolder_;
    std::vector<slatewick::ScheduleGame> gameRows_;
    std::vector<slatewick::SeriesCount> seriesRows_;

    ConverterGameModel* games_ = nullptr;
    ConvertedSeriesModel* series_ = nullptr;
};

extern TForm3* Form3;
