#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

// The user's settings ("server", "user", "lastTour", "showOffDays", "language", …): one INI
// file under the XDG config folder, read once into memory at the first call. Reads and changes
// are answered from that copy and never wait for the disk; a thread of its own writes the
// file after each change (the last value of every key, in the order changed, the disk's sync
// included), and reads again what another program wrote there. Safe from any thread, also
// before the application object exists; the program's end waits for the writes.
namespace Settings {

QVariant value(const QString &key, const QVariant &fallback = QVariant());
bool contains(const QString &key);
void setValue(const QString &key, const QVariant &value);
// Removes `key` and every key under it ("key/…").
void remove(const QString &key);
// Removes every key.
void clear();

// The file's path.
QString fileName();

// Waits until every change made before it is on disk (the program's end, tests).
void settle();

// The file holds the user's name and e-mail: it and its folder are made readable by the user
// alone, once per run, before anything is written.
void makePrivate(const QString &fileName);

} // namespace Settings
