#include "design/RBTabOrder.h"

#include <QtCore/QChildEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "core/AppEvents.h"
#include "design/RBWidgets.h"

#include <utility>

namespace {

// Whether `w` is inside a widget that takes the focus for it (a compound control: its focus
// proxy is a child of its own), which Qt keeps in the chain together with it.
bool insideCompound(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (p->focusProxy() && p->isAncestorOf(p->focusProxy()))
            return true;
    }
    return false;
}

// Marks the tabs of a bar that is one stop: those the Tab key does not reach at the moment
// take no focus, yet keep their place, as the key reaches them once they are current.
constexpr const char *kOneStopTab = "rbOneStopTab";

// The controls of a window's Tab chain, in its order.
QList<QWidget *> stopsOf(QWidget *window)
{
    QList<QWidget *> stops;
    int guard = 0;
    for (QWidget *w = window->nextInFocusChain(); w && w != window && guard < 100000; w = w->nextInFocusChain(), ++guard) {
        if ((w->focusPolicy() != Qt::NoFocus || RBWidgets::mark(w, kOneStopTab).toBool()) && w->window() == window
            && !insideCompound(w))
            stops.append(w);
    }
    return stops;
}

// The tabs of one bar and which of them the Tab key reaches.
class OneStop : public QObject {
public:
    using QObject::QObject;

    void set(const QList<QAbstractButton *> &tabs, QAbstractButton *current)
    {
        // A bar sets its tabs again at every refresh, mostly the same ones: those it had are
        // watched and marked already (each mark set again sends the tab an event).
        const QList<QPointer<QAbstractButton>> before = std::exchange(m_tabs, {});
        for (QAbstractButton *tab : tabs) {
            m_tabs.append(tab);
            if (before.contains(tab))
                continue;
            tab->installEventFilter(this);
            tab->setProperty(kOneStopTab, true);
        }
        m_current = current;
        if (!m_current || !tabs.contains(m_current.data()))
            m_current = firstShown();
        for (QAbstractButton *tab : tabs)
            if (!tab->hasFocus())
                tab->setFocusPolicy(tab == m_current ? Qt::TabFocus : Qt::NoFocus);
        if (m_current)
            m_current->setFocusPolicy(Qt::TabFocus);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *tab = qobject_cast<QAbstractButton *>(watched);
        const qsizetype at = tab ? indexOf(tab) : -1;
        if (at < 0)
            return false;
        if (event->type() == QEvent::FocusOut && tab != m_current) {
            tab->setFocusPolicy(Qt::NoFocus);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key->key()) {
        case Qt::Key_Left:
            return go(at, -1);
        case Qt::Key_Right:
            return go(at, 1);
        case Qt::Key_Home:
            return go(-1, 1);
        case Qt::Key_End:
            return go(m_tabs.size(), -1);
        default:
            return false;
        }
    }

private:
    qsizetype indexOf(QAbstractButton *tab) const
    {
        for (qsizetype i = 0; i < m_tabs.size(); ++i)
            if (m_tabs.at(i) == tab)
                return i;
        return -1;
    }

    QAbstractButton *firstShown() const
    {
        for (const QPointer<QAbstractButton> &tab : m_tabs)
            if (tab && tab->isVisibleTo(tab->window()))
                return tab;
        return nullptr;
    }

    // The next shown tab from `from` in steps of `step`: the focus moves there, as Tab would.
    bool go(qsizetype from, int step)
    {
        for (qsizetype i = from + step; i >= 0 && i < m_tabs.size(); i += step) {
            QAbstractButton *next = m_tabs.at(i);
            if (next && next->isVisibleTo(next->window()) && next->isEnabled()) {
                next->setFocusPolicy(Qt::TabFocus);
                next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        return true;
    }

    QList<QPointer<QAbstractButton>> m_tabs;
    QPointer<QAbstractButton> m_current;
};

// Sets a holder's parts in order again after a control was made inside it. Qt puts a widget
// made or moved after its window was built at the end of the window's chain; the order is set
// again once the event that made it is done (its rows made with it), and before a Tab key
// press that would follow the chain as it stands.
class Keeper : public QObject {
public:
    Keeper(QWidget *holder, std::function<QList<QWidget *>()> parts) : QObject(holder), m_holder(holder), m_parts(std::move(parts))
    {
        // Controls are made anywhere under the holder, not only as its own children: only the
        // application sees every child arrive.
        AppEvents::add(this, {QEvent::ChildAdded, QEvent::KeyPress});
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, &Keeper::flush);
        flush();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (!m_timer.isActive() && watched->isWidgetType() && static_cast<QChildEvent *>(event)->child()->isWidgetType()
                && (watched == m_holder || m_holder->isAncestorOf(static_cast<QWidget *>(watched))))
                m_timer.start();
            break;
        case QEvent::KeyPress:
            if (m_timer.isActive() && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_holder->window()) {
                const auto *key = static_cast<QKeyEvent *>(event);
                if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                    flush();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void flush()
    {
        m_timer.stop();
        RBTabOrder::chain(m_parts());
    }

    QWidget *m_holder;
    std::function<QList<QWidget *>()> m_parts;
    QTimer m_timer;
};

} // namespace

void RBTabOrder::keep(QWidget *holder, std::function<QList<QWidget *>()> parts)
{
    new Keeper(holder, std::move(parts));
}

void RBTabOrder::oneStop(QWidget *bar, const QList<QAbstractButton *> &tabs, QAbstractButton *current)
{
    // Found by its name: a class without a meta object of its own is any QObject to findChild.
    const QString name = QStringLiteral("rbOneTabStop");
    auto *stop = static_cast<OneStop *>(bar->findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
    if (!stop) {
        stop = new OneStop(bar);
        stop->setObjectName(name);
    }
    stop->set(tabs, current);
}

void RBTabOrder::placeAfter(QWidget *previous, const QList<QWidget *> &parts)
{
    for (QWidget *part : parts) {
        if (!part)
            continue;
        for (QWidget *w : part->findChildren<QWidget *>()) {
            if (!(w->focusPolicy() & Qt::TabFocus))
                continue;
            if (previous)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

void RBTabOrder::chain(const QList<QWidget *> &parts)
{
    QWidget *window = nullptr;
    for (QWidget *part : parts) {
        if (part) {
            window = part->window();
            break;
        }
    }
    if (!window)
        return;
    const QList<QWidget *> stops = stopsOf(window);
    QList<QList<QWidget *>> byPart(parts.size());
    QList<QWidget *> before, after;
    bool reached = false; // a control of the parts came already
    for (QWidget *w : stops) {
        qsizetype part = 0;
        while (part < parts.size() && !(parts.at(part) && (parts.at(part) == w || parts.at(part)->isAncestorOf(w))))
            ++part;
        if (part < parts.size()) {
            byPart[part].append(w);
            reached = true;
        } else {
            (reached ? after : before).append(w);
        }
    }
    QList<QWidget *> order = before;
    for (const QList<QWidget *> &part : byPart)
        order += part;
    order += after;
    // Already in that order (as after most refreshes): nothing to set, and on a window with
    // many controls setting each pair again is not free.
    if (order == stops)
        return;
    // Qt orders no pair with a control that takes no focus: a tab the key does not reach at the
    // moment takes the Tab focus while its place is set.
    QList<QWidget *> resting;
    for (QWidget *w : order)
        if (w->focusPolicy() == Qt::NoFocus) {
            resting.append(w);
            w->setFocusPolicy(Qt::TabFocus);
        }
    // The first control stays first in the window; each of the others follows the one before
    // it (Qt leaves a pair already in order as it is).
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
    for (QWidget *w : std::as_const(resting))
        w->setFocusPolicy(Qt::NoFocus);
}
