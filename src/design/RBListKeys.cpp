#include "design/RBListKeys.h"

#include <QtCore/QItemSelectionModel>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLayout>
#include <QtWidgets/QListView>

namespace {

bool movesCurrent(const QAbstractItemView *view, int key)
{
    // A strip of chips lies from left to right: its arrows are Left and Right.
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const auto *list = qobject_cast<const QListView *>(view);
        return list && list->flow() == QListView::LeftToRight;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// A row the keys may land on: enabled, selectable and shown (a header row is neither).
QModelIndex choosable(const QAbstractItemView *view, int row)
{
    const QModelIndex current = view->currentIndex();
    const QModelIndex index = view->model()->index(row, current.isValid() ? current.column() : 0, view->rootIndex());
    const Qt::ItemFlags flags = index.flags();
    if (!(flags & Qt::ItemIsEnabled) || !(flags & Qt::ItemIsSelectable))
        return {};
    if (const auto *list = qobject_cast<const QListView *>(view); list && list->isRowHidden(row))
        return {};
    return index;
}

// Home and End: the first and the last row that can be chosen.
QModelIndex end(const QAbstractItemView *view, bool last)
{
    const int n = view->model()->rowCount(view->rootIndex());
    for (int i = 0; i < n; ++i) {
        if (const QModelIndex index = choosable(view, last ? n - 1 - i : i); index.isValid())
            return index;
    }
    return {};
}

// Page Down and Page Up: the furthest row that can be chosen within a page (the viewport's
// height) below or above the current row, and at least the next one that can be chosen. The
// view's own keys look for a row a page away minus two rows, which goes nowhere when the rows
// are nearly as tall as the list, and stop at a header row.
QModelIndex page(const QAbstractItemView *view, bool down)
{
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return end(view, !down);
    const int height = view->viewport()->height();
    const QRect from = view->visualRect(current);
    const int n = view->model()->rowCount(view->rootIndex());
    QModelIndex chosen;
    for (int row = current.row() + (down ? 1 : -1); row >= 0 && row < n; row += down ? 1 : -1) {
        const QModelIndex index = choosable(view, row);
        if (!index.isValid())
            continue;
        const QRect rect = view->visualRect(index);
        const bool within = down ? rect.bottom() <= from.top() + height : rect.top() >= from.bottom() - height;
        if (!within && chosen.isValid())
            break;
        chosen = index;
        if (!within)
            break;
    }
    return chosen;
}

// Home, End, Page Up and Page Down, past the header rows many of the lists begin with or
// have between their sections (the view's own keys land on a header, a disabled row, and do
// nothing). True when the key was handled here.
bool moveFar(QAbstractItemView *view, QKeyEvent *event)
{
    const int key = event->key();
    if ((key != Qt::Key_Home && key != Qt::Key_End && key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        || event->modifiers() != Qt::NoModifier || !view->model())
        return false;
    const QModelIndex index = key == Qt::Key_Home || key == Qt::Key_End ? end(view, key == Qt::Key_End)
                                                                        : page(view, key == Qt::Key_PageDown);
    if (!index.isValid())
        return key == Qt::Key_PageUp || key == Qt::Key_PageDown; // no row further on: stay
    if (index != view->currentIndex())
        view->setCurrentIndex(index);
    view->scrollTo(index);
    return true;
}

// Watches a view's keys; the view handles them as always (Home, End and the page keys are
// handled here), and the row a key makes current is chosen at once, while the key is handled.
// Chosen a turn of the event loop later, a refresh that came in between (an answer arriving)
// would have put the old selection back on the row, and the key would be lost.
class ListFollower : public QObject {
public:
    ListFollower(QAbstractItemView *view, std::function<void(const QModelIndex &)> choose)
        : QObject(view), m_view(view), m_choose(std::move(choose))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_view || event->type() != QEvent::KeyPress || !movesCurrent(m_view, static_cast<QKeyEvent *>(event)->key()))
            return false;
        QObject::disconnect(m_moved);
        if (QItemSelectionModel *selection = m_view->selectionModel()) {
            m_moved = connect(selection, &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &now) {
                QObject::disconnect(m_moved);
                if (now.isValid())
                    m_choose(now);
            });
            // Only the key's own move is chosen: a change after it (a refresh restoring the
            // selection) reports nothing.
            QTimer::singleShot(0, this, [this] { QObject::disconnect(m_moved); });
        }
        return moveFar(m_view, static_cast<QKeyEvent *>(event));
    }

private:
    QPointer<QAbstractItemView> m_view;
    std::function<void(const QModelIndex &)> m_choose;
    QMetaObject::Connection m_moved;
};

class FarKeys : public QObject {
public:
    explicit FarKeys(QAbstractItemView *view) : QObject(view), m_view(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == m_view && event->type() == QEvent::KeyPress
               && moveFar(m_view, static_cast<QKeyEvent *>(event));
    }

private:
    QAbstractItemView *m_view;
};

// The keys of a strip (one item chosen at a time, chosen by the store rather than by the view's
// selection): Tab lands on the chosen item, Return, Enter and Space choose the current one.
class StripKeys : public QObject {
public:
    StripKeys(QAbstractItemView *view, std::function<void(const QModelIndex &)> choose,
              std::function<QModelIndex()> chosen)
        : QObject(view), m_view(view), m_choose(std::move(choose)), m_chosen(std::move(chosen))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_view)
            return false;
        if (event->type() == QEvent::FocusIn) {
            if (const QModelIndex index = m_chosen(); index.isValid() && index != m_view->currentIndex()) {
                m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
                m_view->scrollTo(index);
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
            return false;
        if (const QModelIndex index = m_view->currentIndex(); index.isValid())
            m_choose(index);
        return true;
    }

private:
    QAbstractItemView *m_view;
    std::function<void(const QModelIndex &)> m_choose;
    std::function<QModelIndex()> m_chosen;
};

class RowKeys : public QObject {
public:
    RowKeys(QWidget *row, std::function<void()> open, std::function<void()> remove)
        : QObject(row), m_row(row), m_open(std::move(open)), m_remove(std::move(remove))
    {
        row->setFocusPolicy(Qt::StrongFocus);
        row->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_row || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            m_open();
            return true;
        }
        // The menu key and Shift+F10 open the row's context menu, as a right click does.
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        if ((key == Qt::Key_Menu || (key == Qt::Key_F10 && keyEvent->modifiers() == Qt::ShiftModifier))
            && m_row->contextMenuPolicy() == Qt::CustomContextMenu) {
            emit m_row->customContextMenuRequested(m_row->rect().center());
            return true;
        }
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && m_remove) {
            m_remove();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Moved by the keyboard, as Tab moves it: the row shows its focus.
            if (QWidget *next = neighbour(key == Qt::Key_Down ? 1 : -1))
                next->setFocus(key == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return false;
    }

private:
    // The row above or below in the layout that holds the rows.
    QWidget *neighbour(int step) const
    {
        QWidget *host = m_row->parentWidget();
        QLayout *layout = host ? host->layout() : nullptr;
        if (!layout)
            return nullptr;
        for (int i = layout->indexOf(m_row) + step; i >= 0 && i < layout->count(); i += step) {
            QWidget *w = layout->itemAt(i)->widget();
            if (w && w->isVisible() && w->focusPolicy() == Qt::StrongFocus)
                return w;
        }
        return nullptr;
    }

    QWidget *m_row;
    std::function<void()> m_open;
    std::function<void()> m_remove;
};

} // namespace

void RBListKeys::follow(QAbstractItemView *view, std::function<void(const QModelIndex &)> choose)
{
    new ListFollower(view, std::move(choose));
}

void RBListKeys::strip(QAbstractItemView *view, std::function<void(const QModelIndex &)> choose,
                       std::function<QModelIndex()> chosen)
{
    new ListFollower(view, choose);
    new StripKeys(view, std::move(choose), std::move(chosen));
}

void RBListKeys::farKeys(QAbstractItemView *view)
{
    new FarKeys(view);
}

void RBListKeys::rowKeys(QWidget *row, std::function<void()> open, std::function<void()> remove)
{
    new RowKeys(row, std::move(open), std::move(remove));
}
