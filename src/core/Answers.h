#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <optional>

class AppStore;
class TourScope;

// Whether an answer still belongs on screen.
//
// A model's request takes a ticket when it starts, naming what it is for: the store's session
// and selected tour are taken from the store, and `what` names the rest that the screen asked
// for (the selection, the filter, the year, the search text). When the answer arrives it is
// applied only while the ticket is still current: the same store, the same session, the same
// selected tour, and the model still showing the same `what`. The store has cached the answer
// under its own key by then, whatever the gate decides, so a stale answer is not lost: it is
// only not shown.
//
//     QCoro::Task<> AdminModel::loadBooks(AppStore &store) {
//         const AnswerGate::Ticket ticket = m_booksGate.ask(store, m_year);
//         auto books = co_await store.fetch<AdminBooks>(path, key);
//         if (!m_booksGate.isCurrent(ticket, m_year))
//             co_return;                       // another year, tour or session by now
//         m_books = books;
//         emit changed();
//     }
//
// A gate also knows which of its requests came last: `isLatest` is true only for the ticket of
// the last ask(), for screens where any newer request replaces the older one whatever it asked
// (a search as the user types).
class AnswerGate {
public:
    class Ticket {
    public:
        Ticket() = default;
        const std::optional<QString> &tourID() const { return m_tour; }
        const QVariant &what() const { return m_what; }
        quint64 session() const { return m_session; }

    private:
        friend class AnswerGate;
        QPointer<const AppStore> m_store;
        quint64 m_session = 0;
        std::optional<QString> m_tour;
        bool m_tourBound = true;
        QVariant m_what;
        quint64 m_serial = 0;
    };

    // A ticket for a request of the selected tour (or of no tour, when none is selected).
    Ticket ask(const AppStore &store, const QVariant &what = {});
    // A ticket for a request that does not belong to the selected tour (the inbox, the
    // company, the console): only the session and `what` must still hold.
    Ticket askOutsideTours(const AppStore &store, const QVariant &what = {});
    // A ticket for a request of the scope's tour, whichever tour is selected now (a write of a
    // sheet bound to its tour): current only while that tour is the selected one again. A
    // scope whose session has ended gives a ticket that is never current.
    Ticket ask(const TourScope &scope, const QVariant &what = {});

    // The store is still there, in the same session, with the same tour selected (for a
    // ticket of a tour), and `what` is what the model shows now.
    bool isCurrent(const Ticket &ticket, const QVariant &what = {}) const;
    // Current, and no other request has asked this gate since.
    bool isLatest(const Ticket &ticket, const QVariant &what = {}) const;

    // Every ticket handed out so far stops being current (a reset).
    void invalidate() { m_floor = m_serial + 1; }

private:
    Ticket make(const AppStore &store, const QVariant &what, bool tourBound);

    quint64 m_serial = 0; // of the last ticket handed out
    quint64 m_floor = 0;  // tickets below it were invalidated
};

// What every model forgets when the signed-in user goes away (sign-out, or a 401 that ends the
// session): one registry, so that a model registers its reset once, when it is made, and no
// store or window has to know the list of models.
namespace SignOut {

// Calls `reset` at every sign-out while `owner` lives.
void forget(QObject *owner, std::function<void()> reset);

// A model made for the whole run that resets itself at every sign-out:
//     static CrewModel *model = SignOut::resetting(new CrewModel);
template <class Model>
Model *resetting(Model *model)
{
    forget(model, [model] { model->reset(); });
    return model;
}

// Runs every registered reset; the store calls it when its session ends.
void happened();

// The living owners of the registered resets, each once: every model made for the whole run
// among them. A screen the shell takes down stops hearing them (RetiredScreens), without the
// shell knowing the areas' models.
QList<const QObject *> owners();

} // namespace SignOut
