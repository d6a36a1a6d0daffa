/*
 * Creates the labels, buttons, progress bars and report lists of the windows at fixed pixel
 * places. Each helper gives its widget to the parent, which then deletes it, so callers may keep
 * the returned pointer but need not free it.
 */
#include "app/form_parts.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Names from files may hold '<' or '&'; automatic detection could take them for markup.
    label->setTextFormat(Qt::PlainText);
    label->move(at);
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
    // Steps are hundredths of a percent: a value of 2500 fills a quarter of the bar.
    bar->setRange(0, 10000);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QTreeView* MakeReportList(QWidget* parent, const QString& name, QAbstractItemModel* model, QRect geometry,
                          std::initializer_list<int> widths) {
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setGeometry(geometry);
    // The model must be set before the widths, because the header has no columns to size until
    // then.
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    int column = 0;
    for (const int width : widths) view->setColumnWidth(column++, width);
    // With three widths and a five-column model, columns 3 and 4 are hidden.
    for (; column < model->columnCount(); ++column) view->setColumnHidden(column, true);
    return view;
}
