#pragma once

#include <QtCore/QSet>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

// Qt's table of hooks for tools that follow objects (its private qhooks_p.h, which is not
// installed): when slot 3 holds a function, every QObject's constructor calls it with the new
// object, and every destructor calls slot 4's. Slot 0 is the table's version, slot 1 its size.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace test {

// Counts the QObjects, and among them the widgets, that are made on this thread while it
// lives: for checking that a refresh bringing the same answer builds nothing, and that one
// changing a record builds only that record's rows.
//
//     test::ObjectsMade made;
//     refreshTheArea();
//     QCOMPARE(made.widgets(), 0); // made.describe() names the classes of those still there
//
// A rebuilt row counts (the old one deleted, a new one made); objects made and deleted again
// inside the block count among the objects. Only one counter may watch at a time; read it once it has stopped (or while it
// watches).
class ObjectsMade {
public:
    ObjectsMade()
    {
        // A counter that could not count would let every check pass: stop instead.
        if (s_current)
            qFatal("ObjectsMade: only one counter may watch at a time");
        if (qtHookData[HookDataSize] <= RemoveQObject)
            qFatal("ObjectsMade: this Qt has no object hooks");
        m_thread = std::this_thread::get_id();
        m_previousAdd = qtHookData[AddQObject];
        m_previousRemove = qtHookData[RemoveQObject];
        s_current = this;
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }

    ~ObjectsMade() { stop(); }

    ObjectsMade(const ObjectsMade &) = delete;
    ObjectsMade &operator=(const ObjectsMade &) = delete;

    // Ends the count early; what was counted stays readable.
    void stop()
    {
        if (s_current != this)
            return;
        // Without the hooks a deletion goes unseen: what the objects are is kept first.
        m_kept = made();
        // Under the hooks' lock: a hook running on another thread (the settings writer ending
        // its save file) has either finished with this counter or will not find it.
        const std::lock_guard<std::mutex> lock(s_mutex);
        m_stopped = true;
        qtHookData[AddQObject] = m_previousAdd;
        qtHookData[RemoveQObject] = m_previousRemove;
        s_current = nullptr;
    }

    int objects() const { return m_objects; }
    // Widgets made while counting and still there. One deleted again inside the block counts
    // among the objects only: while Qt makes or deletes an object it cannot yet (or no longer)
    // be told from a plain one.
    int widgets() const
    {
        const QList<Made> all = made();
        return int(std::count_if(all.cbegin(), all.cend(), [](const Made &m) { return m.widget; }));
    }
    // Objects made and deleted again while counting.
    int deleted() const { return m_deleted; }

    // The widgets made while counting that still exist inside `root` (or are `root`): what one
    // screen built, whatever the rest of the window did meanwhile.
    int widgetsIn(const QWidget *root) const
    {
        int inside = 0;
        for (const Made &m : made()) {
            const auto *widget = m.widget && m.object ? static_cast<const QWidget *>(m.object.data()) : nullptr;
            if (widget && (widget == root || root->isAncestorOf(widget)))
                ++inside;
        }
        return inside;
    }

    // The widgets made while counting that still exist, for saying where they were built.
    QList<QWidget *> widgetsStillThere() const
    {
        QList<QWidget *> out;
        for (const Made &m : made()) {
            if (m.widget && m.object)
                out.append(static_cast<QWidget *>(m.object.data()));
        }
        return out;
    }

    // The widgets made while counting, by class, e.g. "QLabel ×3, MerchRow, 2 deleted again":
    // what a failing check prints.
    QString describe() const
    {
        QMap<QString, int> byClass;
        for (const Made &m : made()) {
            if (m.widget)
                ++byClass[m.className];
        }
        QStringList parts;
        for (auto it = byClass.cbegin(); it != byClass.cend(); ++it)
            parts << (it.value() > 1 ? it.key() + QStringLiteral(" ×") + QString::number(it.value()) : it.key());
        if (m_deleted > 0)
            parts << QStringLiteral("%1 deleted again").arg(m_deleted);
        return QStringLiteral("%1 widgets made (%2 objects): %3")
            .arg(widgets())
            .arg(m_objects)
            .arg(parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", ")));
    }

private:
    enum Slot { HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };
    using Hook = void (*)(QObject *);

    // An object made while counting and not deleted before the count ended.
    struct Made {
        QPointer<QObject> object;
        bool widget = false;
        QString className;
    };

    QList<Made> made() const
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        if (m_stopped)
            return m_kept;
        QList<Made> out;
        for (QObject *object : m_living) {
            // The program's one holder of widgets taken off the screen (and its timer), made
            // when the first is retired, is not what a screen built.
            if (object->objectName().startsWith(QLatin1String("retiredWidgets")))
                continue;
            out.append({object, object->isWidgetType(), QString::fromLatin1(object->metaObject()->className())});
        }
        return out;
    }

    // Called inside QObject's constructor, before the object is a widget or of its class: what
    // it is is asked once it is built. Objects of other threads are left to those threads.
    static void added(QObject *object)
    {
        Hook previous = nullptr;
        {
            const std::lock_guard<std::mutex> lock(s_mutex);
            ObjectsMade *self = s_current;
            if (!self)
                return;
            if (std::this_thread::get_id() == self->m_thread) {
                ++self->m_objects;
                self->m_living.insert(object);
            }
            previous = reinterpret_cast<Hook>(self->m_previousAdd);
        }
        if (previous)
            previous(object);
    }

    static void removed(QObject *object)
    {
        // An object made here may end on another thread (moved there, or deleted by it).
        Hook previous = nullptr;
        {
            const std::lock_guard<std::mutex> lock(s_mutex);
            ObjectsMade *self = s_current;
            if (!self)
                return;
            if (self->m_living.remove(object))
                ++self->m_deleted;
            previous = reinterpret_cast<Hook>(self->m_previousRemove);
        }
        if (previous)
            previous(object);
    }

    // One lock for the hooks of every thread and the counter's end: a counter's own lock would
    // end with it while another thread's hook still waits for it.
    static inline std::mutex s_mutex;
    static inline std::atomic<ObjectsMade *> s_current = nullptr;

    std::thread::id m_thread;
    quintptr m_previousAdd = 0;
    quintptr m_previousRemove = 0;
    int m_objects = 0;
    int m_deleted = 0;
    QSet<QObject *> m_living; // made while counting and not deleted yet
    bool m_stopped = false;
    QList<Made> m_kept;
};

} // namespace test
