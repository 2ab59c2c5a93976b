#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>

// A generated year-long tour with realistic day sheets: 365 days around today, most days with
// a 20-item schedule, every tenth day a festival day with 200 items.
namespace BenchTour {

inline const QString tourID = QStringLiteral("year-on-the-road");

QDate firstDay();
QDate dayAt(int index); // 0 … 364
int eventsOn(const QDate &date);

QByteArray toursJson();
QByteArray accessJson();
QByteArray daysJson();
QByteArray daySheetJson(const QDate &date);
QByteArray userJson();

// Writes what a signed-in user's start reads: the service address, the user and the last tour
// in the settings, the session token in the keyring.
void writeSession(const QString &server, const QByteArray &user, const QString &tour, const QString &token);

// The session token in the keyring, for the client signed in to `server`.
void saveToken(const QString &server, const QString &token);

// Writes the signed-in state a returning user has: settings, the session token in the
// keyring and every answer in the cache, with the service address pointing at nothing.
void writeSignedInProfile();

} // namespace BenchTour
