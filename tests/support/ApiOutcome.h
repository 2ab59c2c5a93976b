#pragma once

#include "core/API.h"
#include "core/APIError.h"
#include "support/Await.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>
#include <type_traits>

// The tests of the request road itself send through the client; everything else sends through
// the store, which keeps the client's plain requests to itself.
struct APIProbe {
    static QCoro::Task<QByteArray> data(API &api, QString path, QString method = QStringLiteral("GET"),
                                        std::optional<QJsonObject> json = std::nullopt)
    {
        return api.data(std::move(path), std::move(method), std::move(json));
    }
};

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
