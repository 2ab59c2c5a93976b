#pragma once
// Shared by the console's tests: the core dataset served with Tina as an operator, a signed-in
// store, and small helpers to look at widgets and requests.

#include "core/AppStore.h"
#include "standin/StandinServer.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <memory>

namespace AdminTest {

// Texts, a fresh start and a signed-in superadmin against the core dataset; null when any
// step fails. The console model starts from its start values with the books' year 2025.
struct Session {
    std::unique_ptr<standin::Server> server;
    std::unique_ptr<AppStore> store;
};
Session start(bool superadmin = true);
void finish(Session &session);

// The bodies of the requests for a method and path, oldest first.
QList<QJsonObject> bodies(const standin::Server &server, const QString &method, const QString &path);
// The raw paths-with-queries of the GETs under a prefix.
QStringList gets(const standin::Server &server, const QString &prefix);
// Every text of the visible labels under a widget, in order.
QStringList texts(const QWidget *widget);
bool showsText(const QWidget *widget, const QString &text);

} // namespace AdminTest
