// The one list model every report list uses: a table over a vector of rows, its columns given
// as a table of titles, alignment and the text each row shows. The rows belong to the window
// (or its editing core); the model only shows them and hears of every change as it happens,
// so the view follows rows that came, went or changed without rebuilding a long list.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

#include "widgets/qt_text.h"
#include "editing/edit_list.h"

template <typename Row>
struct ListColumn {
    const char* title;
    bool centred;
    std::string (*text)(const Row&);
};

template <typename Row>
class RowListModel : public QAbstractTableModel, public slatewick::ListObserver {
public:
    RowListModel(const std::vector<Row>* rows, std::vector<ListColumn<Row>> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), rows_(rows), columns_(std::move(columns)) {}

    const std::vector<Row>& Rows() const { return *rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_->size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (!index.isValid() || static_cast<size_t>(index.row()) >= rows_->size() ||
            static_cast<size_t>(index.column()) >= columns_.size()) {
            return {};
        }
        const ListColumn<Row>& column = columns_[static_cast<size_t>(index.column())];
        if (role == Qt::TextAlignmentRole) return Alignment(column);
        if (role != Qt::DisplayRole) return {};
        return ToQ(column.text((*rows_)[static_cast<size_t>(index.row())]));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
        if (orientation != Qt::Horizontal || section < 0 || static_cast<size_t>(section) >= columns_.size()) return {};
        const ListColumn<Row>& column = columns_[static_cast<size_t>(section)];
        if (role == Qt::TextAlignmentRole) return Alignment(column);
        if (role == Qt::DisplayRole) return QString::fromLatin1(column.title);
        return {};
    }

    // slatewick::ListObserver
    void BeginSplice(size_t start, size_t removed, size_t added) override {
        const size_t common = std::min(removed, added);
        if (added > common) {
            beginInsertRows({}, Int(start + common), Int(start + added - 1));
        } else if (removed > common) {
            beginRemoveRows({}, Int(start + common), Int(start + removed - 1));
        }
    }
    void EndSplice(size_t start, size_t removed, size_t added) override {
        const size_t common = std::min(removed, added);
        if (added > common) {
            endInsertRows();
        } else if (removed > common) {
            endRemoveRows();
        }
        if (common > 0) RowsRewritten(start, start + common - 1);
    }
    void RowsRewritten(size_t first, size_t last) override {
        emit dataChanged(index(Int(first), 0), index(Int(last), columnCount() - 1));
    }
    void BeginReset() override { beginResetModel(); }
    void EndReset() override { endResetModel(); }

private:
    static int Int(size_t n) { return static_cast<int>(n); }
    static QVariant Alignment(const ListColumn<Row>& column) {
        return column.centred ? QVariant(int(Qt::AlignCenter)) : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    }

    const std::vector<Row>* rows_;
    std::vector<ListColumn<Row>> columns_;
};
