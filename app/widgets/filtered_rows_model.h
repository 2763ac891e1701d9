#pragma once
// A list model whose rows are the positions, in ascending order, of the records a filter keeps.
#include <QAbstractListModel>

#include <algorithm>
#include <utility>
#include <vector>

class FilteredRowsModel : public QAbstractListModel {
protected:
    using QAbstractListModel::QAbstractListModel;

    // Shows `next` in place of `shown` under a layout change, not a reset: a record still shown
    // keeps its persistent indexes (the view's current and hovered rows follow it), one filtered
    // out loses them. Afterwards `shown` holds the new rows and `next` the old ones, which a
    // caller may keep as the buffer of its next filtering.
    void replaceRows(std::vector<int>& shown, std::vector<int>& next)
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before) {
            const int record = index.row() >= 0 && size_t(index.row()) < shown.size() ? shown[size_t(index.row())] : -1;
            const auto it = std::lower_bound(next.begin(), next.end(), record);
            after << (record >= 0 && it != next.end() && *it == record ? createIndex(int(it - next.begin()), index.column())
                                                                       : QModelIndex());
        }
        std::swap(shown, next);
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    }
};
