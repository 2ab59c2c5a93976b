#include "design/RBRowSync.h"

#include <QtCore/QHash>
#include <QtWidgets/QListWidget>

#include <algorithm>

namespace RBRowSync {

namespace {

// Roles of our own on the items, far from the areas' Qt::UserRole + n.
constexpr int KeyRole = Qt::UserRole + 0x5200;
constexpr int ContentRole = Qt::UserRole + 0x5201;

// Which entries of `seq` (old positions, -1 for none) form a longest rising run: those rows
// can stay where they are while the others are taken out and built again around them.
QList<bool> longestRisingRun(const QList<int> &seq)
{
    QList<int> tails;     // per run length, the index in seq of the smallest last value
    QList<int> previous(seq.size(), -1);
    for (int i = 0; i < seq.size(); ++i) {
        if (seq[i] < 0)
            continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), seq[i],
                                         [&seq](int index, int value) { return seq[index] < value; });
        const int length = int(at - tails.begin());
        if (length > 0)
            previous[i] = tails[length - 1];
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QList<bool> stays(seq.size(), false);
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous[i])
        stays[i] = true;
    return stays;
}

} // namespace

Result sync(QListWidget *list, const QList<Row> &rows)
{
    Result result;
    QHash<QString, int> oldRows;
    oldRows.reserve(list->count());
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        const QVariant key = item->data(KeyRole);
        if (key.isValid())
            oldRows.insert(key.toString(), i);
    }
    // For each new row, the old row it can keep: same key and the same content.
    QList<int> keep(rows.size(), -1);
    for (int j = 0; j < rows.size(); ++j) {
        const auto it = oldRows.find(rows[j].key);
        if (it == oldRows.end())
            continue;
        if (list->item(*it)->data(ContentRole).toString() == rows[j].content)
            keep[j] = *it;
        oldRows.erase(it); // a key met twice builds its second row
    }
    const QList<bool> stays = longestRisingRun(keep);
    QList<bool> oldStays(list->count(), false);
    for (int j = 0; j < rows.size(); ++j) {
        if (stays[j])
            oldStays[keep[j]] = true;
    }
    for (int i = list->count(); i-- > 0;) {
        if (oldStays[i])
            continue;
        delete list->takeItem(i);
        ++result.removed;
    }
    // Every item stands before any widget goes in: putting an item in among rows that already
    // have widgets costs more with each widget there (300 rows: 170 ms one by one, 4 ms so).
    QList<std::pair<QListWidgetItem *, const Row *>> made;
    for (int j = 0; j < rows.size(); ++j) {
        if (stays[j]) {
            ++result.kept;
            continue;
        }
        const Row &row = rows[j];
        auto *item = new QListWidgetItem;
        item->setData(KeyRole, row.key);
        item->setData(ContentRole, row.content);
        list->insertItem(j, item);
        made.append({item, &row});
        ++result.made;
    }
    for (const auto &[item, row] : made) {
        if (row->setUp)
            row->setUp(item);
        if (row->make)
            list->setItemWidget(item, row->make());
    }
    return result;
}

QListWidgetItem *find(QListWidget *list, const QString &key)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(KeyRole).toString() == key)
            return list->item(i);
    }
    return nullptr;
}

QString keyOf(const QListWidgetItem *item)
{
    return item ? item->data(KeyRole).toString() : QString();
}

} // namespace RBRowSync
