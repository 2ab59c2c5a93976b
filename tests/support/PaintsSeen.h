#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QMetaEnum>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <QtTest/QTest>

#include <functional>

namespace test {

// Counts the paints of `root` and of every widget inside it while it lives: for checking that
// a refresh bringing the same answer leaves a screen's pixels alone (no row laid out again, no
// button given its icon anew).
//
//     test::PaintsSeen paints(list);
//     refreshTheArea();
//     QVERIFY2(paints.count() == 0, qPrintable(paints.describe()));
class PaintsSeen : public QObject {
public:
    explicit PaintsSeen(QWidget *root) : m_root(root) { qApp->installEventFilter(this); }
    ~PaintsSeen() override { qApp->removeEventFilter(this); }

    // Paints that fall wholly inside `area` (a busy indicator that is meant to move) are not
    // counted.
    void ignoreInside(QWidget *area) { m_ignored << area; }

    int count() const { return int(m_painted.size()); }
    // The widgets painted, once each, in the order of their first paint (those still there).
    QList<QWidget *> widgets() const
    {
        QList<QWidget *> out;
        for (const QPointer<QWidget> &widget : m_widgets) {
            if (widget && !out.contains(widget.data()))
                out << widget.data();
        }
        return out;
    }
    // The classes of the painted widgets, e.g. "QToolButton, QWidget": what a failing check prints.
    // Events that repaint a whole screen without the app asking (the window losing or gaining
    // the activation, a resize) are listed after it, to tell them from the app's own updates.
    QString describe() const
    {
        QString text = QStringLiteral("%1 paints: %2").arg(count()).arg(m_painted.join(QStringLiteral(", ")));
        if (!m_meanwhile.isEmpty())
            text += QStringLiteral(" (meanwhile: %1)").arg(m_meanwhile.join(QStringLiteral(", ")));
        return text;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_root && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if ((widget == m_root || m_root->isAncestorOf(widget)) && !ignored(widget, static_cast<QPaintEvent *>(event)->rect())) {
                m_painted << QString::fromLatin1(widget->metaObject()->className());
                m_widgets << widget;
            }
        }
        if (m_root && watched == m_root) {
            switch (event->type()) {
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate:
            case QEvent::Resize:
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::PaletteChange:
            case QEvent::StyleChange:
            case QEvent::FontChange:
            case QEvent::LayoutDirectionChange:
            case QEvent::Hide:
            case QEvent::Show:
                m_meanwhile << QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()));
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    bool ignored(QWidget *widget, const QRect &rect) const
    {
        const QRect inWindow(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
        for (const QPointer<QWidget> &area : m_ignored) {
            if (area && area->isVisible() && area->window() == widget->window()
                && QRect(area->mapTo(area->window(), QPoint(0, 0)), area->size()).contains(inWindow))
                return true;
        }
        return false;
    }

    QPointer<QWidget> m_root;
    QList<QPointer<QWidget>> m_ignored;
    QList<QPointer<QWidget>> m_widgets;
    QStringList m_painted;
    QStringList m_meanwhile;
};

// Waits until `root` has gone `quietMs` without a paint (at most five seconds): the screen has
// settled, so the paints counted next are the ones that follow. A fixed short wait is not
// enough on a loaded machine, where the first paints can come late.
inline bool waitForStillPaint(QWidget *root, int quietMs = 50)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        PaintsSeen paints(root);
        QTest::qWait(quietMs);
        if (paints.count() == 0)
            return true;
    }
    return false;
}

// Calls `seen` at the first paint of `widget`, before the widget paints: what the widget's
// first paint shows.
inline void onFirstPaint(QWidget *widget, std::function<void()> seen)
{
    struct Watch : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && seen) {
                seen();
                seen = nullptr;
            }
            return false;
        }
    };
    auto *watch = new Watch;
    watch->setParent(widget);
    watch->seen = std::move(seen);
    widget->installEventFilter(watch);
}

} // namespace test
