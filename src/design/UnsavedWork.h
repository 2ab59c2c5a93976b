#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>

// The pages and sheets that hold typed, unsaved input, for whatever would drop it: quitting
// (the quit command, closing the last window) and choosing another tour (the switcher, a
// notification's click). A page registers once and says, when asked, whether it holds such
// input and how to save it; before the input would be dropped the user is asked
// (Ask::unsaved).
//
//     UnsavedWork::add(this, [this] { return m_model.dirty(); },
//                      [this]() -> QCoro::Task<bool> { co_return co_await m_model.save(m_store, false); });
//
// A page without a save of its own (its groups save one by one) passes no save: the question
// then offers only to drop the input or stay. A page that would keep its input somewhere by
// itself when it is left passes `discard`, run when the user drops the input. An entry goes
// with its page.
//
// A sheet (a dialog over a window) needs no entry of its own: once a key has been typed into
// one of its fields it holds typed input until it closes (watchTyping()).
namespace UnsavedWork {

struct Entry {
    QPointer<QWidget> page;
    std::function<bool()> dirty;
    std::function<QCoro::Task<bool>()> save; // true when saved; empty: no save of its own
    std::function<void()> discard;            // forgets the input; empty: leaving drops it
};

void add(QWidget *page, std::function<bool()> dirty, std::function<QCoro::Task<bool>()> save = {},
         std::function<void()> discard = {});
// The pages and open sheets that hold unsaved input.
QList<Entry> pending();

// Notes the sheets that a key is typed into (once per run; every window's maker calls it).
void watchTyping();

// Runs `go` now when nothing typed would be dropped; otherwise asks `question` first: "Save"
// (offered when every page can save) saves them all and then goes, "Don't Save" goes, "Cancel"
// stays and keeps everything typed.
void beforeDropping(const QString &question, std::function<void()> go);
// beforeDropping() for a change of the selected tour.
void beforeSwitchingTour(std::function<void()> go);

} // namespace UnsavedWork
