#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

// Runs a task to its end in a local event loop and gives its result, rethrowing what it threw.
// (QCoro::waitFor loses a thrown exception and never returns.)
namespace test {

template <class T>
T await(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                result = co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Runs the event loop until `done` holds or `timeoutMs` passes, and tells whether it held. For
// work paced by the event loop itself: QTest::qWaitFor sleeps 10 ms between its turns, and an
// upload from a file, which reads its next piece only when the loop turns, went a piece per
// sleep (a 100 MB upload took most of a minute).
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake; // wakes the loop to look at the deadline while nothing else comes in
    wake.start(50);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace test
