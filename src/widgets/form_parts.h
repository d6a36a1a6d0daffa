// The pieces every window is built from: fixed-border dialog flags and controls placed at fixed
// pixel positions, each named for tests and people to find.
#pragma once

#include <QLabel>
#include <QRect>
#include <QStringList>
#include <QString>
#include <Qt>

#include <initializer_list>

class QAbstractItemModel;
class QDialog;
class QFontMetrics;
class QProgressBar;
class QPushButton;
class QTableView;
class QWidget;

// A fixed-border dialog with the system menu and close box only.
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Shows a window modally over the window that opens it, centred on that one but never pushed off
// the desktop. The window is given `over` as its parent, so the desktop keeps it above its opener;
// with no opener it keeps the parent it has.
void ShowCentredModal(QDialog* window, QWidget* over);

// A window that shows what another window holds (the season grid and the season report over an
// editor's list) closes when that one is closed, rather than staying on over an emptied list.
// Minimizing the owner leaves it be.
void CloseWithOwner(QWidget* window, QWidget* owner);

// A plain-text label sized to its text.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at);

// A plain-text label, underlined, over the folder path it names.
QLabel* MakeHeading(QWidget* parent, const QString& name, const QString& text, QPoint at);

// A push button that never answers Enter on its own; the hint, when there is one, is its tool tip.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint,
                        QRect geometry);
inline QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
    return MakeButton(parent, name, caption, QString(), geometry);
}

// A progress bar running from 0 to 10000, without a percentage text.
QProgressBar* MakeProgressBar(QWidget* parent, const QString& name, QRect geometry);

// A read-only report list over a model: whole-row, single selection, fixed column widths.
// Columns beyond the widths given are hidden.
QTableView* MakeReportList(QWidget* parent, const QString& name, QAbstractItemModel* model, QRect geometry,
                           std::initializer_list<int> widths);

// Narrows a caption's font until the caption fits the room its place leaves (in pixels): first a
// condensed face of the same family, then smaller sizes down to 8 pixels. The places are drawn
// for a narrow face; where the system offers only a wide one, the caption would otherwise run
// into the next control or past the window's edge.
// The label is then sized to its text; any other control keeps its size.
void FitCaption(QLabel* label, int room);
void FitCaption(QWidget* control, const QString& caption, int room);

// The lines a folder path is shown in, in a box of `maxLines` lines of `width` pixels: broken
// after a separator where one falls within a line, anywhere else otherwise; a path too long
// for the box loses its middle to an ellipsis, so that its start and its last folders show.
QStringList FolderPathLines(const QString& path, const QFontMetrics& metrics, int width, int maxLines);

// A label for a folder path: its text stays the whole path (its hint and tests read it there) and
// it paints FolderPathLines of it.
class FolderLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
