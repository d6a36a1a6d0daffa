#include "grid/grid_view.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

#include "grid/grid_model.h"

namespace {

constexpr int kMinZoom = -3;
constexpr int kMaxZoom = 4;

// Draws a cell as the model says, and over it what the selection and a drag add: a selected
// series in a dark frame, the places a dragged series may go in a dashed green frame, where it
// would go now in green (allowed) or red (refused). The cell the keys are on has a dotted frame
// inside, drawn here rather than by the style, which shows it only after some keys.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        const int target = index.data(GridModel::TargetRole).toInt();
        if (target != 0) {
            painter->fillRect(option.rect, target > 0 ? QColor(0x9be3a0) : QColor(0xf2a0a0));
        }
        QStyledItemDelegate::paint(painter, plain, index);
        const QRect r = option.rect.adjusted(1, 1, -2, -2);
        if (index.data(GridModel::PlaceRole).toBool()) {
            painter->save();
            painter->setPen(QPen(QColor(0x1f8a2e), 1, Qt::DashLine));
            painter->drawRect(r);
            painter->restore();
        }
        if (index.data(GridModel::SelectedRole).toBool()) {
            painter->save();
            painter->setPen(QPen(QColor(0x1a3d8f), 3));
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
            painter->restore();
        }
        if (option.state & QStyle::State_HasFocus) {
            // Black dots on white: seen on every colour a cell may have, within a selection's frame.
            const QRect inside = option.rect.adjusted(3, 3, -4, -4);
            painter->save();
            painter->setPen(QPen(Qt::white, 1));
            painter->drawRect(inside);
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter->drawRect(inside);
            painter->restore();
        }
    }
};

}  // namespace

GridView::GridView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("GridView"));
    setItemDelegate(new GridDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setMouseTracking(false);
    // Fixed sizes: the view then finds the cells in sight by arithmetic, whatever the season's length.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(true);
    verticalHeader()->setHighlightSections(false);
    ApplyZoom();
}

void GridView::Zoom(int steps) {
    const int zoom = std::clamp(zoom_ + steps, kMinZoom, kMaxZoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    ApplyZoom();
}

void GridView::ApplyZoom() {
    QFont f = QApplication::font();
    const double scale = 1.0 + 0.2 * zoom_;
    if (f.pointSizeF() > 0) {
        f.setPointSizeF(std::max(4.0, f.pointSizeF() * scale));
    } else {
        f.setPixelSize(std::max(6, static_cast<int>(f.pixelSize() * scale)));
    }
    setFont(f);
    const QFontMetrics metrics(f);
    horizontalHeader()->setFont(f);
    verticalHeader()->setFont(f);
    horizontalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setMinimumSectionSize(4);
    horizontalHeader()->setDefaultSectionSize(std::max(12, metrics.horizontalAdvance(QStringLiteral("@WWWWW")) + 4));
    verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    horizontalHeader()->setFixedHeight(2 * metrics.height() + 8);
}

void GridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    // The table's own way repaints everything for a range of more than one cell; accessibility
    // hears of the change through it.
    if (topLeft == bottomRight || !topLeft.isValid() || !bottomRight.isValid() || QAccessible::isActive()) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const QRect changed = visualRect(topLeft).united(visualRect(bottomRight)) & viewport()->rect();
    if (!changed.isEmpty()) viewport()->update(changed);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    setFocus(Qt::MouseFocusReason);
    if (!at.isValid()) return;
    const bool add = event->modifiers() & Qt::ShiftModifier;
    // A press on a selected series keeps the selection, for a drag; let go without one, it picks
    // that series alone. Elsewhere a press picks at once.
    if (add || !at.data(GridModel::SelectedRole).toBool()) emit CellClicked(at.row(), at.column(), add);
    pressed_ = !add && at.data(GridModel::SelectedRole).toBool();
    pressRow_ = at.row();
    dragging_ = false;
    pressColumn_ = at.column();
    pressAt_ = event->position().toPoint();
    lastShift_ = 0;
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPoint at = event->position().toPoint();
    if (!dragging_) {
        if ((at - pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
        dragging_ = true;
        emit DragStarted(pressColumn_);
    }
    // Off the cells a drop moves nothing, and the drag shows the selection where it stands.
    const int column = OverCells(at) ? columnAt(at.x()) : pressColumn_;
    const int shift = column - pressColumn_;
    if (shift == lastShift_) return;
    lastShift_ = shift;
    emit DragMoved(shift);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (dragging_) {
        const QPoint at = event->position().toPoint();
        emit Dropped(OverCells(at) ? columnAt(at.x()) - pressColumn_ : 0);
    } else if (pressed_) {
        emit CellClicked(pressRow_, pressColumn_, false);
    }
    pressed_ = false;
    dragging_ = false;
}

// Whether a point of the viewport is on a cell in sight: not past the last date or team, not
// over the headers and not out of the window.
bool GridView::OverCells(QPoint at) const { return viewport()->rect().contains(at) && indexAt(at).isValid(); }

void GridView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void GridView::keyPressEvent(QKeyEvent* event) {
    // Space picks the series of the cell the arrow keys are on, as a click does; Shift+Space adds
    // it, as Shift+click does.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        const QModelIndex at = currentIndex();
        if (at.isValid()) emit CellClicked(at.row(), at.column(), modifiers == Qt::ShiftModifier);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta != 0) Zoom(delta > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}
