#include "design/RBListKeys.h"

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLayout>
#include <QtWidgets/QListView>

namespace {

bool movesCurrent(int key)
{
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

// Home and End: to the first and the last row that can be chosen. The view's own keys go to
// the very first and last row and do nothing when that is a header (a disabled row), as many
// of the lists begin with one. True when the key was handled here.
bool moveToEnd(QAbstractItemView *view, QKeyEvent *event)
{
    if ((event->key() != Qt::Key_Home && event->key() != Qt::Key_End) || event->modifiers() != Qt::NoModifier)
        return false;
    QAbstractItemModel *model = view->model();
    if (!model)
        return false;
    const auto *list = qobject_cast<const QListView *>(view);
    const int n = model->rowCount(view->rootIndex());
    for (int i = 0; i < n; ++i) {
        const int row = event->key() == Qt::Key_Home ? i : n - 1 - i;
        const QModelIndex index = model->index(row, view->currentIndex().isValid() ? view->currentIndex().column() : 0,
                                               view->rootIndex());
        const Qt::ItemFlags flags = index.flags();
        if (!(flags & Qt::ItemIsEnabled) || !(flags & Qt::ItemIsSelectable) || (list && list->isRowHidden(row)))
            continue;
        if (index != view->currentIndex())
            view->setCurrentIndex(index);
        view->scrollTo(index);
        return true;
    }
    return false;
}

// Watches a view's keys; the view handles them as always, and once it has, a changed current
// row is chosen.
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
        if (watched == m_view && event->type() == QEvent::KeyPress
            && movesCurrent(static_cast<QKeyEvent *>(event)->key())) {
            const QPersistentModelIndex before = m_view->currentIndex();
            QTimer::singleShot(0, this, [this, before] {
                const QModelIndex now = m_view->currentIndex();
                if (now.isValid() && now != QModelIndex(before))
                    m_choose(now);
            });
            return moveToEnd(m_view, static_cast<QKeyEvent *>(event));
        }
        return false;
    }

private:
    QPointer<QAbstractItemView> m_view;
    std::function<void(const QModelIndex &)> m_choose;
};

class EndKeys : public QObject {
public:
    explicit EndKeys(QAbstractItemView *view) : QObject(view), m_view(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == m_view && event->type() == QEvent::KeyPress
               && moveToEnd(m_view, static_cast<QKeyEvent *>(event));
    }

private:
    QAbstractItemView *m_view;
};

class RowKeys : public QObject {
public:
    RowKeys(QWidget *row, std::function<void()> open) : QObject(row), m_row(row), m_open(std::move(open))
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
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            if (QWidget *next = neighbour(key == Qt::Key_Down ? 1 : -1))
                next->setFocus(Qt::OtherFocusReason);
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
};

} // namespace

void RBListKeys::follow(QAbstractItemView *view, std::function<void(const QModelIndex &)> choose)
{
    new ListFollower(view, std::move(choose));
}

void RBListKeys::ends(QAbstractItemView *view)
{
    new EndKeys(view);
}

void RBListKeys::rowKeys(QWidget *row, std::function<void()> open)
{
    new RowKeys(row, std::move(open));
}
