// The pieces every window is built from: fixed-border dialog flags and controls placed at fixed
// pixel positions, each named for tests and people to find.
#pragma once

#include <QRect>
#include <QString>
#include <Qt>

#include <initializer_list>

class QAbstractItemModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeView;
class QWidget;

// A fixed-border dialog with the system menu and close box only.
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// A plain-text label sized to its text.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at);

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
QTreeView* MakeReportList(QWidget* parent, const QString& name, QAbstractItemModel* model, QRect geometry,
                          std::initializer_list<int> widths);
