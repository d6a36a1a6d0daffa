// The season grid's model: one row per team, one column per date of the list, over the editor's
// own rows. It holds no copy of them: after every change of the list it builds its SeasonGrid
// afresh from the rows (the cells' data come from it) and tells the view of the cells that look
// different now, and of those alone, so that a move repaints a few cells and not the window.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include <utility>
#include <vector>

#include "grid/schedule_editing.h"
#include "grid/season_grid.h"

class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // What a cell holds beside its text, for the delegate that draws it.
    enum Role {
        SelectedRole = Qt::UserRole + 1,  // in a selected series
        PlaceRole,                        // a place a dragged series may go
        TargetRole,                       // where the dragged series would go now: 1 allowed, -1 refused
        HomeRole,                         // 1 home, -1 away, 0 no game
    };

    explicit GridModel(ScheduleEditing editing, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The grid built afresh from the editor's rows when they changed since the last time.
    void Refresh();
    bool Stale() const { return stale_; }
    const slatewick::SeasonGrid& Grid() const { return grid_; }
    slatewick::GridSelection& Selection() { return selection_; }
    // The selection has changed: its cells are drawn again.
    void SelectionChanged();

    // While a drag goes on: the moves the selection may make, and the one it would make now.
    void ShowPlaces(std::vector<int> allowed, int current);
    void HidePlaces();

signals:
    // The grid was built afresh.
    void Refreshed();

private:
    void Changed();
    // Tells the view of these cells (team, column), a run of a row's neighbouring cells at once.
    void EmitCells(std::vector<std::pair<size_t, size_t>> cells);
    // The cells that came into the selection or left it since the view last heard of it.
    void AddSelectionChanges(std::vector<std::pair<size_t, size_t>>* cells);
    // The selection's cells moved by each of these days, as cells of the grid.
    void AddShifted(const std::vector<int>& shifts, std::vector<std::pair<size_t, size_t>>* cells) const;
    void MarksChanged();
    bool InSelectionAt(size_t team, int32_t day, int shift) const;
    bool IsProblem(uint32_t row) const;

    ScheduleEditing editing_;
    slatewick::SeasonGrid grid_;
    slatewick::GridSelection selection_;
    std::vector<uint64_t> shownSelection_;  // the selection's cells as the view last heard of them
    std::vector<int32_t> problemOfRow_;
    bool stale_ = true;
    bool dragging_ = false;
    std::vector<int> allowed_;  // sorted
    int current_ = 0;
};
