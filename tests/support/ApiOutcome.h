#pragma once

#include "core/APIError.h"
#include "support/Await.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <QCoroTask>

#include <type_traits>

// How a request of the client ended: its answer's body, or the status and message it failed
// with.
namespace test {

struct ApiOutcome {
    QByteArray body;
    int status = 200;
    QString message;
    bool threw = false;
};

template <class T>
ApiOutcome apiOutcome(QCoro::Task<T> task)
{
    ApiOutcome out;
    try {
        if constexpr (std::is_void_v<T>)
            test::await(std::move(task));
        else
            out.body = test::await(std::move(task));
    } catch (const APIError &e) {
        out.threw = true;
        out.status = e.status();
        out.message = e.message();
    }
    return out;
}

} // namespace test
