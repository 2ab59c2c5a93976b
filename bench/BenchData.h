#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The stand-in's datasets the areas are measured on: the demo as it is, and a large tour made
// from it.
namespace BenchData {

// The demo's tour, which both datasets open.
inline const QString tourID = QStringLiteral("winter-run");
inline const QByteArray userJson = QByteArrayLiteral(R"({"id":"u-dana","name":"Dana Demo","email":"demo@roadbrindle.app"})");
inline const QString token = QStringLiteral("demo-token-dana");

// Writes the dataset "large" under `root`: the demo dataset `demo` (a folder) with its tour
// grown to a year: 365 days, 1,000 travel items (400 flights, 400 ground trips, 200 stays), 300
// crew, 200 merch items with counts for 150 shows, 150 shows with deals, 300 invoices and 500
// files, and the lists of the other areas in proportion. Grown lists repeat the demo's records
// with ids, names and dates of their own. False when a file could not be read or written.
bool writeLarge(const QString &demo, const QString &root);

} // namespace BenchData
