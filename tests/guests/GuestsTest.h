#pragma once

// What the guest-list tests share: a signed-in store against the stand-in's core dataset, the
// requests the stand-in received, canned show lists, and screenshots for a reviewer.

#include "core/AppStore.h"
#include "guests/GuestsModel.h"
#include "standin/StandinServer.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QWidget;

namespace guests {

inline const QString spring = QStringLiteral("t-spring");
inline const QString fall = QStringLiteral("fall/leg 2?");
inline const QString springBase = QStringLiteral("/api/v1/tours/t-spring");
inline const QString berlin = QStringLiteral("2025-03-02");  // the show with every kind of request
inline const QString hamburg = QStringLiteral("2025-03-04"); // cancelled, no requests
inline const QString koeln = QStringLiteral("2025-03-06");   // lies in the future

// Test mode, the texts of the screens, the light look; once per suite.
void prepareSuite();
// No settings (but the stand-in's address and the language), no keychain item, no cache, a
// fresh model and a fresh stand-in.
void resetEverything(standin::Server &server, const QString &language = QStringLiteral("en"));
bool signIn(AppStore &store, const standin::Server &server);
// Signs in, opens the tour, loads the guest list and the selected show.
bool openGuests(AppStore &store, const standin::Server &server, const QString &tour = spring);
// Selects a show and waits for its list.
bool openShow(AppStore &store, const QString &date);
// Starts a case of a suite: one signed-in store for the whole suite (the stand-in's tokens
// outlive its resets), the stand-in's records, a fresh model and the spring tour open, with
// no requests recorded yet.
bool startCase(standin::Server &server, std::unique_ptr<AppStore> &store);

// The bodies of the requests for one method and path, oldest first.
QList<QJsonObject> bodies(const standin::Server &server, const QString &method, const QString &path);

// A request as the service sends it, with the fields a case changes.
QJsonObject row(const QString &id, const QString &status, bool checkedIn = false, qint64 plus = 0);
// A show's list as the service sends it, with these rows.
QJsonObject dayData(const QString &date, const QJsonArray &rows, bool manager = true, bool isFuture = false);
// Makes the stand-in answer a show's list with this body from now on.
void serve(standin::Server &server, const QString &path, const QJsonObject &body, int delayMs = 0);

// The frame of a suite that runs its cases against one stand-in with one signed-in store.
class Suite : public QObject {
    Q_OBJECT

protected:
    standin::Server server;
    std::unique_ptr<AppStore> store;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
};

// Saves a picture of a widget as PNG under $RB_TEST_OUTPUT/guests.
QString shot(QWidget *widget, const QString &name);

} // namespace guests
