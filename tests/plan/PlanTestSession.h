#pragma once

// The start of every plan test: the stand-in back to its fixtures, fresh settings, no session
// and an empty cache, then a store signed in as the tour manager.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "standin/StandinServer.h"
#include "support/Await.h"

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
    Settings::clear();
    Settings::setValue(QStringLiteral("server"), server.baseUrl());
    Settings::setValue(QStringLiteral("language"), language);
    Settings::settle();
    test::await(Keychain::remove(QStringLiteral("session")));
    Cache::clear();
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
