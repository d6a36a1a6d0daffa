// The season grid's table: team names down the side and dates across the top stay in place
// while the cells scroll; only the cells in sight are drawn. A click picks a series, Shift+click
// a second (Space and Shift+Space on the cell the arrow keys are on), a click on a team's name its
// whole season; a selected series is dragged to other
// dates; Ctrl+wheel zooms. What the clicks and drags mean is the window's business: the view
// reports them.
#pragma once

#include <QTableView>

class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(QWidget* parent = nullptr);

    // Zoom steps from the smallest to the largest cells; 0 is the usual size.
    int ZoomLevel() const { return zoom_; }
    void Zoom(int steps);

signals:
    void CellClicked(int team, int column, bool add);
    // A drag of the selection began at a column, is now over another, and was let go there; off
    // the cells it is over its own column, and let go there it moves nothing (0 columns).
    void DragStarted(int column);
    void DragMoved(int columns);
    void Dropped(int columns);

protected:
    // Only the part of a changed range that is in sight is drawn again, not the whole table.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ApplyZoom();
    bool OverCells(QPoint at) const;

    int zoom_ = 0;
    bool pressed_ = false;
    bool dragging_ = false;
    int pressColumn_ = -1;
    int pressRow_ = -1;
    QPoint pressAt_;
    int lastShift_ = 0;
};
