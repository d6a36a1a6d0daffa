#include "widgets/form_parts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QTableView>

void ShowCentredModal(QDialog* window, QWidget* over) {
    if (window == nullptr) return;
    if (over == nullptr) {
        window->exec();
        return;
    }
    QWidget* opener = over->window();
    // A dialog shared by several windows (the file picker, Rename Team) follows its opener.
    if (window->parentWidget() != opener) window->setParent(opener, window->windowFlags());
    const QSize size = window->size();
    QRect target(opener->geometry().center() - QPoint(size.width() / 2, size.height() / 2), size);
    if (const QScreen* screen = opener->screen()) {
        const QRect desk = screen->availableGeometry();
        target.moveLeft(qBound(desk.left(), target.left(), qMax(desk.left(), desk.right() - size.width())));
        target.moveTop(qBound(desk.top(), target.top(), qMax(desk.top(), desk.bottom() - size.height())));
    }
    window->move(target.topLeft());
    window->exec();
    // Input goes back to the opener. A desktop does this itself; without one (tests, a virtual
    // display) the focus would stay with the hidden window and the opener's keys would not work.
    if (opener->isVisible()) {
        if (QWindow* handle = opener->windowHandle()) {
            handle->requestActivate();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
}

namespace {

// Closes its window when the owner it watches is hidden by the program (closed), not by the
// window system (minimized).
class OwnerWatch : public QObject {
public:
    OwnerWatch(QWidget* window, QWidget* owner) : QObject(window), window_(window) { owner->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous() && window_ && window_->isVisible()) window_->close();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void CloseWithOwner(QWidget* window, QWidget* owner) {
    if (window != nullptr && owner != nullptr) new OwnerWatch(window, owner);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    label->adjustSize();
    return label;
}

QLabel* MakeHeading(QWidget* parent, const QString& name, const QString& text, QPoint at) {
    QLabel* label = MakeLabel(parent, name, text, at);
    QFont underlined = label->font();
    underlined.setUnderline(true);
    label->setFont(underlined);
    label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint,
                        QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    if (!hint.isEmpty()) button->setToolTip(hint);
    return button;
}

QProgressBar* MakeProgressBar(QWidget* parent, const QString& name, QRect geometry) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setGeometry(geometry);
    bar->setRange(0, 10000);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QTableView* MakeReportList(QWidget* parent, const QString& name, QAbstractItemModel* model, QRect geometry,
                           std::initializer_list<int> widths) {
    // A table view lays out only the rows on the screen: a change of a long list (a load, a
    // rename, their undo) costs the same at a million rows as at a hundred.
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setGeometry(geometry);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setTabKeyNavigation(false);
    view->setCornerButtonEnabled(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 3);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setStretchLastSection(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int column = 0;
    for (const int width : widths) view->setColumnWidth(column++, width);
    for (; column < model->columnCount(); ++column) view->setColumnHidden(column, true);
    return view;
}

void FitCaption(QWidget* control, const QString& caption, int room) {
    QFont font = control->font();
    const auto fits = [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(caption) <= room; };
    if (!fits(font)) font.setStretch(QFont::Condensed);
    if (font.pixelSize() <= 0) font.setPixelSize(QFontInfo(font).pixelSize());
    while (!fits(font) && font.pixelSize() > 8) font.setPixelSize(font.pixelSize() - 1);
    control->setFont(font);
}

void FitCaption(QLabel* label, int room) {
    FitCaption(label, label->text(), room);
    label->adjustSize();
}

QStringList FolderPathLines(const QString& path, const QFontMetrics& metrics, int width, int maxLines) {
    const auto isBreak = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(' '); };
    // Greedy lines: as many characters as fit, cut after the last separator among them if any.
    QStringList lines;
    qsizetype start = 0;
    while (start < path.size()) {
        qsizetype end = start + 1;
        while (end < path.size() && metrics.horizontalAdvance(path.mid(start, end + 1 - start)) <= width) ++end;
        if (end < path.size()) {
            for (qsizetype i = end - 1; i > start; --i) {
                if (isBreak(path[i])) {
                    end = i + 1;
                    break;
                }
            }
        }
        lines << path.mid(start, end - start);
        start = end;
    }
    if (maxLines < 1 || lines.size() <= maxLines) return lines;
    // Too long: keep the first lines, and fill the last with the path's end after an ellipsis.
    QStringList shown = lines.mid(0, maxLines - 1);
    const QString rest = lines.mid(maxLines - 1).join(QString());
    shown << metrics.elidedText(rest, Qt::ElideLeft, width);
    return shown;
}

void FolderLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = contentsRect();
    const QFontMetrics metrics(font());
    const int maxLines = qMax(1, box.height() / metrics.lineSpacing());
    int y = box.top();
    for (const QString& line : FolderPathLines(text(), metrics, box.width(), maxLines)) {
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(QRect(box.left(), y, box.width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignTop, line);
        y += metrics.lineSpacing();
    }
}