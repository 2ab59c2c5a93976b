#include "design/RBRowSync.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace RBRowSync {

namespace {

// Gives a row made for the list the size it takes there (the viewport's width, its height at
// that width) before it goes in, and returns its hint. A row that went in at the size it was
// made with was shown and laid out there first, and laid out again once the list placed it.
// In a column of rows (`column`) every row is as wide as the view, whatever width its hint
// names: a list makes all its rows as wide as its widest hint, so one row's own width (a note,
// a row whose texts are long) would put every row's right end (its figures, its pills) out of
// a narrow view. A row whose height follows its width is as high as it needs at the view's.
QSize placed(QWidget *row, int width, const std::function<QSize(QWidget *, int)> &hint, bool column = false)
{
    row->ensurePolished();
    QSize size = hint ? hint(row, width)
                      : QSize(0, row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height());
    if (column && hint && width > 0) {
        if (size.width() > 0 && row->hasHeightForWidth())
            size.setHeight(std::max(size.height(), row->heightForWidth(width)));
        size.setWidth(0);
    }
    if (width > 0 && size.height() > 0)
        row->resize(width, size.height());
    return size;
}

// Whether a list's rows stand one under another, each as wide as the view.
bool isColumn(const QListWidget *list)
{
    return list->viewMode() == QListView::ListMode && list->flow() == QListView::TopToBottom && !list->isWrapping();
}

// Draws for a list of widget rows what Qt's delegate draws: the headers' titles, and a row's
// selection and focus under its widget. A row off the selection and the focus with nothing of
// its own (no text, symbol, check or ground: its widget draws it all) is left alone; Qt's
// delegate worked out the whole look of each such row in view, at every paint, to draw nothing.
class BareRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool marked = option.state.testAnyFlags(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (!marked) {
            bool own = false;
            for (const int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::CheckStateRole), int(Qt::BackgroundRole)})
                own = own || index.data(role).isValid();
            if (!own)
                return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// Lays a list's rows out once when it comes on screen, at the width they show at.
// - Its scroll bar shows from its first layout at a size, where its rows are taller than the
//   view: a list that found out only once its rows were laid out at the full width took its bar
//   then, and every row was laid out again beside it. The rows' heights are their items' hints
//   (or what the list's delegate asks for a row without one).
// - Rows made while the list was off screen (a screen made, then put in its place) stood at a
//   width guessed then: they take the view's width before they show, where they would have
//   been laid out at the guess and again at their place.
class ListAhead : public QObject {
public:
    static constexpr const char *name = "rbRowSyncListAhead";

    static void install(QListWidget *list)
    {
        if (!list->findChild<QObject *>(QLatin1StringView(name), Qt::FindDirectChildrenOnly))
            new ListAhead(list);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Resize)
            return false;
        if (watched == m_list) {
            barAhead(static_cast<QResizeEvent *>(event)->size().height());
            return false;
        }
        const int width = static_cast<QResizeEvent *>(event)->size().width();
        const int before = static_cast<QResizeEvent *>(event)->oldSize().width();
        if (before != width)
            heightsAtWidth(width);
        // A list makes its rows as wide as the view was at its last pass over them, and makes
        // no pass of its own when the view narrows (or only a while later): the rows would
        // stand wider than the view, their right ends out of sight. The pass is made right
        // after this resize, once for every resize that comes in the same turn.
        if (before > width && width > 0 && isColumn() && !m_layoutQueued) {
            m_layoutQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_layoutQueued = false;
                    m_list->doItemsLayout();
                },
                Qt::QueuedConnection);
        }
        if (!m_list->viewport()->isVisible())
            rowsAtWidth(width);
        return false;
    }

private:
    explicit ListAhead(QListWidget *list) : QObject(list), m_list(list)
    {
        setObjectName(QLatin1StringView(name));
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }

    // Rows stacked one under another, each as wide as the view: the lists this lays out ahead.
    bool isColumn() const { return RBRowSync::isColumn(m_list); }

public:
    static ListAhead *of(const QListWidget *list)
    {
        return static_cast<ListAhead *>(list->findChild<QObject *>(QLatin1StringView(name), Qt::FindDirectChildrenOnly));
    }
    // The hint the rows were made with (their heights are worked out again at a new width),
    // and the view's width they were made at.
    void madeWith(const std::function<QSize(QWidget *, int)> &rowHint, int width)
    {
        hint = rowHint;
        m_heightsWidth = width;
    }
    std::function<QSize(QWidget *, int)> hint;

private:
    // The view's width changed: made rows whose height follows their width (wrapped texts)
    // take the height they need at the new width, where the one worked out at the old one
    // would cut their last line or leave a gap.
    void heightsAtWidth(int width)
    {
        if (!hint || width <= 0 || width == m_heightsWidth || !isColumn())
            return;
        m_heightsWidth = width;
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem *item = m_list->item(i);
            QWidget *row = m_list->itemWidget(item);
            if (!row || !row->hasHeightForWidth())
                continue;
            const QSize size = placed(row, width, hint, true);
            if (size.height() > 0 && item->sizeHint() != size)
                item->setSizeHint(size);
        }
    }
    int m_heightsWidth = -1;
    bool m_layoutQueued = false;

    // The height the list gives an item's row: its hint, or what the delegate asks for it.
    int rowHeight(const QListWidgetItem *item) const
    {
        const QSize hint = item->sizeHint();
        return hint.isValid() ? hint.height() : m_list->sizeHintForIndex(m_list->indexFromItem(item)).height();
    }

    void barAhead(int listHeight)
    {
        if (m_list->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded || !isColumn())
            return;
        QScrollBar *bar = m_list->verticalScrollBar();
        if (bar->maximum() > bar->minimum())
            return; // shown already: the list's own pass keeps or hides it
        const int height = listHeight - 2 * m_list->frameWidth();
        if (height <= 0)
            return;
        const int spacing = 2 * m_list->spacing();
        int total = 0;
        for (int i = 0; i < m_list->count() && total <= height; ++i) {
            const QListWidgetItem *item = m_list->item(i);
            if (item->isHidden())
                continue;
            total += rowHeight(item) + spacing;
        }
        // The list sets the bar's true range once its rows are laid out; until then any range
        // shows the bar.
        if (total > height)
            bar->setRange(0, total - height);
    }

    // The view is about to show (or is off screen): its rows are not on screen yet either, and
    // take its width at their height.
    void rowsAtWidth(int width)
    {
        if (width <= 0 || !isColumn())
            return;
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem *item = m_list->item(i);
            QWidget *row = m_list->itemWidget(item);
            // At the height the list gives it, so that it is not laid out once more at its place.
            if (row && row->width() != width)
                row->resize(width, rowHeight(item));
        }
    }

    QListWidget *m_list;
};

} // namespace

namespace {

// Roles of our own on the items, far from the areas' Qt::UserRole + n.
constexpr int KeyRole = Qt::UserRole + 0x5200;
constexpr int ContentRole = Qt::UserRole + 0x5201;

// Which entries of `seq` (old positions, -1 for none) form a longest rising run: those rows
// can stay where they are while the others are taken out and built again around them.
std::vector<bool> longestRisingRun(const QList<int> &seq)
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
    std::vector<bool> stays(size_t(seq.size()), false);
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = previous[i])
        stays[i] = true;
    return stays;
}

// The rows of a long list that wait to be made, and what makes them as they come into view.
class Deferred : public QObject {
public:
    explicit Deferred(QListWidget *list) : QObject(list), m_list(list)
    {
        list->viewport()->installEventFilter(this);
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
    }

    static Deferred *of(const QListWidget *list)
    {
        // No meta-object of its own, so not findChild (which would take any child for it).
        for (QObject *child : list->children()) {
            if (auto *deferred = dynamic_cast<Deferred *>(child))
                return deferred;
        }
        return nullptr;
    }

    struct Unmade {
        std::function<QWidget *()> make;
        int shape = -1;
    };
    QHash<QString, Unmade> unmade;
    std::function<QSize(QWidget *, int)> hint;

    // The hint of a row of that shape at that width, from one made and thrown away where the
    // rows are (their font and style).
    QSize shapeHint(const Unmade &row, int width)
    {
        if (width != m_shapeWidth) {
            // A shape whose height does not follow the width (the common case) keeps it: the
            // list's scroll bar coming in as the rows go in would otherwise make every sample
            // again. A hint as wide as the list stays as wide as the list.
            for (auto it = m_shapeHints.begin(); it != m_shapeHints.end();) {
                if (it->followsWidth) {
                    it = m_shapeHints.erase(it);
                    continue;
                }
                if (it->size.width() == m_shapeWidth)
                    it->size.setWidth(width);
                ++it;
            }
            m_shapeWidth = width;
        }
        const auto known = m_shapeHints.constFind(row.shape);
        if (known != m_shapeHints.cend())
            return known->size;
        std::unique_ptr<QWidget> sample(row.make());
        sample->setParent(m_list->viewport());
        const QSize size = placed(sample.get(), width, hint, isColumn(m_list));
        m_shapeHints.insert(row.shape, {size, sample->hasHeightForWidth()});
        return size;
    }

    // Makes the rows in view that wait (or every row). They are found first and made after:
    // each row made lays the list out again.
    void fill(bool all = false)
    {
        if (unmade.isEmpty() || m_filling)
            return;
        m_filling = true;
        QList<QListWidgetItem *> due;
        if (all) {
            for (int i = 0; i < m_list->count(); ++i) {
                if (!m_list->itemWidget(m_list->item(i)) && unmade.contains(keyOf(m_list->item(i))))
                    due.append(m_list->item(i));
            }
        } else if (m_list->isVisible()) {
            // A list not shown yet has no view to fill: its rows are made when it is shown,
            // at the size it is shown at.
            due = dueRows(m_list->viewport()->height());
        }
        for (QListWidgetItem *item : std::as_const(due))
            make(item);
        m_filling = false;
    }

    // Makes the rows of the screen below the view, after the view has been painted, a few at a
    // time, so that a page down usually finds them made and no turn of the event loop waits
    // long for them. Nothing in view changes, so nothing is painted again.
    void fillBelow()
    {
        m_belowQueued = false;
        if (unmade.isEmpty() || m_filling || !m_list->isVisible())
            return;
        const int height = m_list->viewport()->height();
        // Finding the rows lays the list out first if it waits for that (and paints it, as
        // it must): below, the only pass the list makes is the one the rows made here ask for.
        if (!dueRows(height).isEmpty()) {
            // Rows came into view meanwhile: made as any row in view, painted after.
            fill();
            return;
        }
        const QList<QListWidgetItem *> due = dueRows(2 * height);
        if (due.isEmpty())
            return;
        m_filling = true;
        QElapsedTimer clock;
        clock.start();
        int done = 0;
        {
            // Each row that goes in asks the list for a new pass over its items, which paints
            // the whole view again: the pass is made here, with nothing in view moved, and its
            // paint is held back.
            QWidget *viewport = m_list->viewport();
            const bool hold = viewport->updatesEnabled();
            if (hold)
                viewport->setAttribute(Qt::WA_UpdatesDisabled, true);
            while (done < due.size()) {
                make(due.at(done++));
                if (clock.nsecsElapsed() >= sliceNs)
                    break;
            }
            static_cast<QAbstractItemView *>(m_list)->doItemsLayout();
            if (hold)
                viewport->setAttribute(Qt::WA_UpdatesDisabled, false);
        }
        m_filling = false;
        if (done < due.size())
            queueBelow();
    }

    void queueBelow()
    {
        if (m_belowQueued)
            return;
        m_belowQueued = true;
        QMetaObject::invokeMethod(this, [this] { fillBelow(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_list->viewport() || unmade.isEmpty())
            return false;
        if (event->type() == QEvent::Show) {
            fill();
        } else if (event->type() == QEvent::Resize) {
            const int width = m_list->viewport()->width();
            if (width != m_shapeWidth) {
                // Rows not made yet take the height of their shape at the new width.
                for (int i = 0; i < m_list->count(); ++i) {
                    QListWidgetItem *item = m_list->item(i);
                    const auto row = unmade.constFind(keyOf(item));
                    if (row != unmade.cend() && !m_list->itemWidget(item))
                        item->setSizeHint(shapeHint(*row, width));
                }
            }
            fill();
        } else if (event->type() == QEvent::Paint && !m_filling && !m_belowQueued
                   && !dueRows(2 * m_list->viewport()->height()).isEmpty()) {
            // The screen below the view is made right after this paint, and rows that came
            // into view some other way (shown again after a search, say) before it.
            queueBelow();
        }
        return false;
    }

private:
    QList<QListWidgetItem *> dueRows(int bottom) const
    {
        QList<QListWidgetItem *> due;
        QListWidgetItem *first = m_list->itemAt(QPoint(1, 1));
        // In a plain column of rows each row stands its height and the same gap below the one
        // before: the gap is read off the first two rows, and the rows after are placed from it
        // (the list's own answer walks its layout for every row asked for).
        const bool stacked = m_list->viewMode() == QListView::ListMode && m_list->flow() == QListView::TopToBottom
            && !m_list->isWrapping() && !m_list->gridSize().isValid() && !m_list->uniformItemSizes();
        int top = 0; // where this row stands
        int gap = 0; // from a row's foot to the next row's top
        int asked = 0; // rows in a run placed by the list (the second gives the gap)
        int previousHeight = 0;
        for (int i = first ? m_list->row(first) : 0; i < m_list->count(); ++i) {
            QListWidgetItem *item = m_list->item(i);
            if (item->isHidden())
                continue;
            if (asked < 2) {
                const int placed = m_list->visualItemRect(item).top();
                if (asked == 1)
                    gap = placed - top - previousHeight;
                top = placed;
                ++asked;
            }
            if (top > bottom)
                break;
            if (!m_list->itemWidget(item) && unmade.contains(keyOf(item)))
                due.append(item);
            const QSize hint = item->sizeHint();
            if (!stacked || !hint.isValid())
                asked = 0;
            else if (asked == 2)
                top += hint.height() + gap;
            previousHeight = hint.height();
        }
        return due;
    }

    void make(QListWidgetItem *item)
    {
        const Unmade row = unmade.take(keyOf(item));
        QWidget *widget = row.make();
        const QSize size = placed(widget, m_list->viewport()->width(), hint, isColumn(m_list));
        m_list->setItemWidget(item, widget);
        if (item->sizeHint() != size)
            item->setSizeHint(size);
    }

    // The time a slice of the rows below the view may take.
    static constexpr qint64 sliceNs = 3'000'000;

    QListWidget *m_list;
    struct ShapeHint {
        QSize size;
        bool followsWidth = true; // its height is worked out for a width
    };
    QHash<int, ShapeHint> m_shapeHints;
    int m_shapeWidth = -1;
    bool m_filling = false;
    bool m_belowQueued = false;
};

} // namespace

Result sync(QListWidget *list, const QList<Row> &rows, const Options &options)
{
    // A list drawn by Qt's own delegate leaves its widget rows alone. A delegate of the list's
    // own is kept: one without a meta-object of its own passes for Qt's by its meta-object, so
    // the delegate's very type is asked.
    if (const QAbstractItemDelegate *delegate = list->itemDelegate(); delegate && typeid(*delegate) == typeid(QStyledItemDelegate))
        list->setItemDelegate(new BareRowDelegate(list));
    ListAhead::install(list);
    ListAhead::of(list)->madeWith(options.hint, list->viewport()->width());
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
    const std::vector<bool> stays = longestRisingRun(keep);
    std::vector<bool> oldStays(size_t(list->count()), false);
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
    int shaped = 0;
    for (const Row &row : rows)
        shaped += row.shape >= 0 ? 1 : 0;
    const bool lazy = options.hint && options.eagerRows >= 0 && shaped > options.eagerRows;
    Deferred *deferred = Deferred::of(list);
    if (lazy && !deferred)
        deferred = new Deferred(list);
    if (deferred)
        deferred->hint = options.hint;
    const int width = list->viewport()->width();
    QHash<QString, Deferred::Unmade> unmade; // the rows that wait to be made after this sync
    QList<QListWidgetItem *> makeNow;        // kept rows that waited, in a list no longer long
    QList<std::pair<QListWidgetItem *, const Row *>> made;
    for (int j = 0; j < rows.size(); ++j) {
        if (stays[j]) {
            ++result.kept;
            if (deferred) {
                const auto waiting = deferred->unmade.constFind(rows[j].key);
                if (waiting != deferred->unmade.cend()) {
                    if (lazy)
                        unmade.insert(rows[j].key, *waiting);
                    else
                        makeNow.append(list->item(j));
                }
            }
            continue;
        }
        const Row &row = rows[j];
        auto *item = new QListWidgetItem;
        item->setData(KeyRole, row.key);
        item->setData(ContentRole, row.content);
        ++result.made;
        if (lazy && row.shape >= 0 && row.make) {
            // Waits to be made: its data and height go on before it is in the list, where
            // each change would be announced to the view (300 rows: some 50 ms).
            const Deferred::Unmade waiting{row.make, row.shape};
            if (row.setUp)
                row.setUp(item);
            item->setSizeHint(deferred->shapeHint(waiting, width));
            unmade.insert(row.key, waiting);
            list->insertItem(j, item);
            continue;
        }
        list->insertItem(j, item);
        made.append({item, &row});
    }
    const bool column = isColumn(list);
    const auto place = [&](QListWidgetItem *item, QWidget *widget) {
        const QSize size = placed(widget, width, options.hint, column);
        list->setItemWidget(item, widget);
        if (options.hint && item->sizeHint() != size)
            item->setSizeHint(size);
    };
    if (deferred) {
        for (QListWidgetItem *item : std::as_const(makeNow))
            place(item, deferred->unmade.value(keyOf(item)).make());
        deferred->unmade = std::move(unmade);
    }
    for (const auto &[item, row] : made) {
        if (row->setUp)
            row->setUp(item);
        if (!row->make)
            continue;
        place(item, row->make());
    }
    if (deferred)
        deferred->fill();
    return result;
}

void followWidth(QListWidget *list)
{
    ListAhead::install(list);
}

void fillView(QListWidget *list)
{
    if (Deferred *deferred = Deferred::of(list))
        deferred->fill();
}

void makeAll(QListWidget *list)
{
    if (Deferred *deferred = Deferred::of(list))
        deferred->fill(true);
}

int unmadeCount(const QListWidget *list)
{
    const Deferred *deferred = Deferred::of(list);
    return deferred ? int(deferred->unmade.size()) : 0;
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
