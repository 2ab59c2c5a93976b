#pragma once

// The start of every plan test: the stand-in back to its fixtures, fresh settings, no session
// and an empty cache, then a store signed in as the tour manager.

#include "core/AppStore.h"
#include "standin/StandinServer.h"
#include "support/Await.h"
#include "support/FreshStart.h"

#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace test {

// `resetModels` empties the models the test uses before the store starts. Null when the
// sign-in failed.
inline std::unique_ptr<AppStore> planSignIn(standin::Server &server, const std::function<void()> &resetModels,
                                            const QString &language = QStringLiteral("en"),
                                            const QString &email = QStringLiteral("tm@example.com"),
                                            const QString &password = QStringLiteral("secret"))
{
    server.reset();
    server.clearReplies();
    test::startAfresh(server.baseUrl(), language);
    resetModels();
    auto store = std::make_unique<AppStore>();
    if (test::await(store->login(email, password, server.baseUrl())))
        return nullptr;
    return store;
}

// The rows of a case run in each language the app speaks: its "language" column, "en" and "de"
// (German is the longer).
inline void inBothLanguages()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("German") << QStringLiteral("de");
}

} // namespace test
