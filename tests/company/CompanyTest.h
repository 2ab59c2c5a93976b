#pragma once
// Shared by the company tests.

#include "core/AppStore.h"
#include "standin/StandinServer.h"

#include <QtCore/QJsonObject>

#include <memory>

namespace CompanyTest {

// The core dataset on a free port with an empty inbox, and a fresh start against it: no
// settings, keychain item or cache; the account and company models empty; the German texts
// handed in. Null when it can't bind.
std::unique_ptr<standin::Server> startServer();

// Signs in as Tina, the owner of the core dataset's company, and loads her flags.
bool signIn(AppStore &store, const standin::Server &server);

// The one request of a method and path since the last clearRequests(); fails the test when
// there is not exactly one.
standin::Request only(const standin::Server &server, const QString &method, const QString &path);

// Waits until the stand-in has seen `count` requests of a method and path.
bool waitForRequests(const standin::Server &server, const QString &method, const QString &path, int count = 1);

} // namespace CompanyTest
