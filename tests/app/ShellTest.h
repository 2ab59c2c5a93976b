#pragma once
// Shared by the shell's tests: a signed-in store against the stand-in service, tours and
// rights made up for a case, and screenshots for a reviewer.

#include "core/AppStore.h"
#include "core/TourAccess.h"
#include "standin/StandinServer.h"

#include <QtCore/QString>

#include <QCoroTask>

class QWidget;

namespace ShellTest {

template <class T>
T wait(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}
inline void wait(QCoro::Task<> &&task)
{
    QCoro::waitFor(std::move(task));
}

// A fresh start: no settings, no keychain item, no cache; the server setting points at the
// stand-in so that nothing ever leaves this machine. Also forgets the section models' state,
// and hands in the areas' part of the navigation and the inbox's count as the program does.
void resetEverything(const standin::Server &server);

// Signs in as the core dataset's user through the real sign-in exchange.
bool signIn(AppStore &store, const standin::Server &server);

// Selects a tour and waits until its days (and rights) have arrived.
bool openTour(AppStore &store, const QString &tourID);

// The day string `offset` days from today.
QString day(int offset);

// A tour record as the service sends it, starting and ending `start`/`end` days from today.
QJsonObject tourJson(const QString &id, int start, int end, const QString &name, const QString &artist = QString());
QByteArray toursBody(const QJsonArray &tours);

// Rights for a case: "admin", "edit" and area names ("money", "merch", …) set to true.
TourAccess access(const QStringList &granted);

// Saves a picture of a widget as PNG under $RB_TEST_OUTPUT (the build's test-output folder).
QString screenshot(QWidget *widget, const QString &name);

} // namespace ShellTest
