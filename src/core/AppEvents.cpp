/*
 * Keeps one event filter on the application object and passes an event only to the filters
 * registered for its type. Registration edits one list per type, and delivery walks that list from
 * the back. A filter may register or remove filters while a walk runs, so a removal then only
 * blanks places, and the outermost walk closes the gaps when it ends.
 */
#include "core/AppEvents.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Qt's own event types lie below this and are found in a table; others (a type registered at
// run time) in a hash.
constexpr int tabled = 256;

class Dispatcher : public QObject {
public:
    static Dispatcher *shared(bool make)
    {
        // The application object is the parent and deletes the dispatcher; the QPointer then reads
        // null, so a late remove() finds nothing instead of a dangling pointer.
        static QPointer<Dispatcher> dispatcher;
        if (!dispatcher && make && QCoreApplication::instance()) {
            dispatcher = new Dispatcher(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(dispatcher);
        }
        return dispatcher;
    }

    void add(QObject *filter, std::initializer_list<QEvent::Type> types)
    {
        // Clearing the old entry first makes the new types replace the old ones, and puts the
        // filter at the end of its lists, where it is asked first.
        remove(filter);
        Watching &watching = m_watching[filter];
        watching.destroyed = connect(filter, &QObject::destroyed, this, [this, filter] { remove(filter); });
        for (const QEvent::Type type : types) {
            // A type given twice would otherwise list the filter twice and hand it the same event
            // twice.
            if (watching.types.contains(int(type)))
                continue;
            watching.types.append(int(type));
            watchersOf(int(type), true)->push_back(filter);
        }
    }

    void remove(QObject *filter)
    {
        const auto found = m_watching.find(filter);
        if (found == m_watching.end())
            return;
        disconnect(found->destroyed);
        for (const int type : std::as_const(found->types)) {
            Watchers *watchers = watchersOf(type, false);
            if (!watchers)
                continue;
            if (m_depth > 0) {
                // An event is being handed round: the list is walked by position, so the place
                // stays, empty, until the walk ends.
                std::replace(watchers->begin(), watchers->end(), filter, static_cast<QObject *>(nullptr));
                m_gaps = true;
            } else {
                watchers->erase(std::remove(watchers->begin(), watchers->end(), filter), watchers->end());
            }
        }
        m_watching.erase(found);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Watchers *watchers = watchersOf(int(event->type()), false);
        if (!watchers || watchers->empty())
            return false;
        // Watchers added meanwhile (at the end) hear from the next event on.
        ++m_depth;
        bool stopped = false;
        // The index is checked against the vector afresh at each step, because a push_back() from
        // inside a filter may move its storage. With three watchers i runs 2, 1, 0, so one added
        // meanwhile at place 3 is not visited.
        for (std::size_t i = watchers->size(); i-- > 0 && !stopped;) {
            if (QObject *filter = (*watchers)[i])
                stopped = filter->eventFilter(watched, event);
        }
        // A filter can cause another event, whose walk ends here at depth 1; erasing then would
        // shift places under the outer walk.
        if (--m_depth == 0 && m_gaps)
            closeGaps();
        return stopped;
    }

private:
    using QObject::QObject;
    using Watchers = std::vector<QObject *>;

    struct Watching {
        QList<int> types;
        QMetaObject::Connection destroyed;
    };

    // The lists are held by pointer, so one being walked keeps its address even when a new type
    // makes m_others rehash.
    Watchers *watchersOf(int type, bool make)
    {
        std::unique_ptr<Watchers> *slot = nullptr;
        if (type >= 0 && type < tabled) {
            slot = &m_table[std::size_t(type)];
        } else {
            const auto found = m_others.find(type);
            if (found == m_others.end() && !make)
                return nullptr;
            slot = &m_others[type];
        }
        if (!*slot && make)
            *slot = std::make_unique<Watchers>();
        return slot->get();
    }

    void closeGaps()
    {
        m_gaps = false;
        const auto close = [](std::unique_ptr<Watchers> &watchers) {
            if (watchers)
                watchers->erase(std::remove(watchers->begin(), watchers->end(), nullptr), watchers->end());
        };
        for (std::unique_ptr<Watchers> &watchers : m_table)
            close(watchers);
        for (auto &entry : m_others)
            close(entry.second);
    }

    std::array<std::unique_ptr<Watchers>, tabled> m_table;
    std::unordered_map<int, std::unique_ptr<Watchers>> m_others;
    QHash<QObject *, Watching> m_watching;
    // Walks now nested, counted over all types together, so a removal during any walk blanks
    // places in every list.
    int m_depth = 0;
    bool m_gaps = false;
};

} // namespace

void AppEvents::add(QObject *filter, std::initializer_list<QEvent::Type> types)
{
    if (!filter)
        return;
    if (Dispatcher *dispatcher = Dispatcher::shared(true))
        dispatcher->add(filter, types);
}

void AppEvents::remove(QObject *filter)
{
    if (Dispatcher *dispatcher = Dispatcher::shared(false))
        dispatcher->remove(filter);
}
