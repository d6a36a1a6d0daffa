// Pictures of the season report's tabs on the sample season, for the README:
//   QT_QPA_PLATFORM=offscreen build-release/tools/report_screenshots examples/league docs
// The schedule editor loads 2019.sch from the league folder as a user would, then the report is
// opened with its action and each tab is saved as report_TAB.png, the problem marks in the
// editor as schedule_marks.png: the names the README shows.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>

#include <cstdio>
#include <functional>
#include <string>

#include "app/windows.h"
#include "dialogs/load_form.h"
#include "formats/schedule_file.h"
#include "report/report_form.h"
#include "report/travel_map.h"
#include "schedule/schedule_form.h"
#include "schedule/schedule_rows.h"

namespace {

// Loads the file through Load and the file picker, as a user would.
void LoadFromPicker(const QString& name) {
    std::function<void()> pick = [&pick, name] {
        if (QApplication::activeModalWidget() != LoadForm) {
            QTimer::singleShot(0, pick);
            return;
        }
        LoadForm->ListBox1->setCurrentItem(LoadForm->ListBox1->findItems(name, Qt::MatchExactly).value(0));
        LoadForm->Button1->click();
    };
    QTimer::singleShot(0, pick);
    SchForm->SpeedButton1Click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: report_screenshots LEAGUE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QString league = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString output = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir::setCurrent(league);  // the settings file, and so the team data folder, are here
    CreateWindows();
    SchForm->show();

    LoadFromPicker(QStringLiteral("2019.sch"));
    SchForm->ReportAction->trigger();
    auto* report = SchForm->findChild<ReportForm*>(QStringLiteral("ReportForm"));
    const char* const names[] = {"teams", "head_to_head", "calendar", "map"};
    const int tabs[] = {0, 1, 3, 4};
    report->Map->Choose(QStringLiteral("SEA"));
    int status = 0;
    auto shoot = [&status, &output](QWidget* window, const char* name) {
        QApplication::processEvents();
        if (!window->grab().save(output + QStringLiteral("/%1.png").arg(QLatin1String(name)))) status = 1;
    };
    for (int i = 0; i < 4; ++i) {
        report->Tabs->setCurrentIndex(tabs[i]);
        shoot(report, (std::string("report_") + names[i]).c_str());
    }
    // One game more, on a date that already stands, gives the problem list and the marks
    // something to show.
    SchForm->SetDateText(QStringLiteral("04/02/19"));
    SchForm->Slots[0].visitor->setCurrentIndex(SchForm->Slots[0].visitor->findText(QStringLiteral("ANA")));
    SchForm->Slots[0].home->setCurrentIndex(SchForm->Slots[0].home->findText(QStringLiteral("BOS")));
    SchForm->Button4Click();
    report->Refresh();
    report->Tabs->setCurrentIndex(2);
    shoot(report, "report_problems");
    report->ProblemList->setCurrentIndex(report->ProblemList->model()->index(0, 0));
    emit report->ProblemList->doubleClicked(report->ProblemList->model()->index(0, 0));
    shoot(SchForm, "schedule_marks");
    DestroyWindows();
    return status;
}
