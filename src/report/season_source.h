// What a window with a game list gives the season report and the problem marks: its list (whose
// model is watched for every change and whose rows a problem selects), the rows behind it, the
// schedule's name, and the team names of its team data folder when it has them.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "formats/schedule_file.h"

class QAbstractItemModel;
class QAbstractItemView;

struct SeasonSource {
    QPointer<QAbstractItemView> list;
    std::function<const std::vector<slatewick::ScheduleGame>&()> rows;
    std::function<QString()> name;
    // Empty when the window has no roster to hold the teams to.
    std::function<std::vector<std::string>()> roster;
    std::function<std::string()> folder;  // byte for byte
};

// Whether a model's dataChanged with these roles can change what the rows say (not only how
// they look, as the problem marks do).
bool ChangesRowTexts(const QList<int>& roles);

// Calls changed for every change of the model's rows: inserted, removed, moved, reset, laid out
// again, or their texts changed.
void WatchRows(QAbstractItemModel* model, QObject* receiver, const std::function<void()>& changed);
