/*
 * Decides whether a late answer may still be shown, and runs the models' resets at sign-out. Each
 * gate numbers its tickets with one rising serial, which the checks for invalidated and latest
 * tickets compare against, while the store's session and tour are read again at check time. The
 * sign-out registry is one list shared by the whole process, filled by forget() and run by
 * happened().
 */
#include "core/Answers.h"

#include "core/AppStore.h"
#include "core/TourScope.h"

#include <QtCore/QList>

AnswerGate::Ticket AnswerGate::make(const AppStore &store, const QVariant &what, bool tourBound)
{
    Ticket ticket;
    ticket.m_store = &store;
    ticket.m_session = store.session();
    ticket.m_tourBound = tourBound;
    if (tourBound)
        ticket.m_tour = store.selectedTourID();
    ticket.m_what = what;
    // Counting starts at 1, so serial 0 marks a ticket that no gate handed out.
    ticket.m_serial = ++m_serial;
    return ticket;
}

AnswerGate::Ticket AnswerGate::ask(const AppStore &store, const QVariant &what)
{
    return make(store, what, true);
}

AnswerGate::Ticket AnswerGate::ask(const TourScope &scope, const QVariant &what)
{
    Ticket ticket;
    // Counted even for a scope that has ended, so an older ticket stops being the latest.
    ticket.m_serial = ++m_serial;
    if (!scope.isSessionAlive() || !scope.isBound())
        return ticket; // no store: never current
    ticket.m_store = scope.store();
    ticket.m_session = scope.session();
    ticket.m_tour = scope.tourID();
    ticket.m_what = what;
    return ticket;
}

AnswerGate::Ticket AnswerGate::askOutsideTours(const AppStore &store, const QVariant &what)
{
    return make(store, what, false);
}

bool AnswerGate::isCurrent(const Ticket &ticket, const QVariant &what) const
{
    const AppStore *store = ticket.m_store.data();
    // After three tickets invalidate() sets the floor to 4: ticket 3 is refused, the next one
    // passes this test.
    if (!store || ticket.m_serial < m_floor || ticket.m_serial == 0)
        return false;
    if (store->session() != ticket.m_session)
        return false;
    if (ticket.m_tourBound && store->selectedTourID() != ticket.m_tour)
        return false;
    return ticket.m_what == what;
}

bool AnswerGate::isLatest(const Ticket &ticket, const QVariant &what) const
{
    return ticket.m_serial == m_serial && isCurrent(ticket, what);
}

namespace SignOut {
namespace {

struct Entry {
    QPointer<QObject> owner;
    std::function<void()> reset;
};

QList<Entry> &entries()
{
    static QList<Entry> list; // main thread only, as every model
    return list;
}

} // namespace

void forget(QObject *owner, std::function<void()> reset)
{
    entries().append(Entry{owner, std::move(reset)});
}

void happened()
{
    QList<Entry> &list = entries();
    list.removeIf([](const Entry &entry) { return entry.owner.isNull(); });
    // A reset may register another model (the first use of a shared instance): run over a copy.
    const QList<Entry> now = list;
    for (const Entry &entry : now) {
        // Checked again because a reset that ran before may have deleted this owner.
        if (entry.owner)
            entry.reset();
    }
}

QList<const QObject *> owners()
{
    QList<const QObject *> living;
    for (const Entry &entry : std::as_const(entries())) {
        if (entry.owner && !living.contains(entry.owner.data()))
            living.append(entry.owner.data());
    }
    return living;
}

} // namespace SignOut
