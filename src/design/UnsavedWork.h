#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>

// The pages that hold typed, unsaved input, for the application's quit: a page registers once
// and says, when asked, whether it holds such input and how to save it. Quitting (the quit
// command, closing the last window) asks before that input is dropped (Ask::unsaved).
//
//     UnsavedWork::add(this, [this] { return m_model.dirty(); },
//                      [this]() -> QCoro::Task<bool> { co_return co_await m_model.save(m_store, false); });
//
// A page without a save of its own (its groups save one by one) passes no save: the question
// then offers only to drop the input or stay. An entry goes with its page.
namespace UnsavedWork {

struct Entry {
    QPointer<QWidget> page;
    std::function<bool()> dirty;
    std::function<QCoro::Task<bool>()> save; // true when saved; empty: no save of its own
};

void add(QWidget *page, std::function<bool()> dirty, std::function<QCoro::Task<bool>()> save = {});
// The pages that still exist and hold unsaved input.
QList<Entry> pending();

} // namespace UnsavedWork
