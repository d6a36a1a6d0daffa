/*
 * Turns a Qt item model's several change signals into one callback, and lets dataChanged through
 * only when its roles can touch the rows' texts.
 */
#include "report/season_source.h"

#include <QAbstractItemModel>

bool ChangesRowTexts(const QList<int>& roles) {
    // Qt sends an empty role list when anything may have changed, so empty counts as a text
    // change.
    return roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole);
}

void WatchRows(QAbstractItemModel* model, QObject* receiver, const std::function<void()>& changed) {
    if (model == nullptr) return;
    // With receiver as the context, the connections end when it is destroyed; a second call for
    // the same pair would run changed twice per signal.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, receiver, [changed] { changed(); });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, receiver, [changed] { changed(); });
    QObject::connect(model, &QAbstractItemModel::rowsMoved, receiver, [changed] { changed(); });
    QObject::connect(model, &QAbstractItemModel::modelReset, receiver, [changed] { changed(); });
    QObject::connect(model, &QAbstractItemModel::layoutChanged, receiver, [changed] { changed(); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, receiver,
                     [changed](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                         if (ChangesRowTexts(roles)) changed();
                     });
}
