#pragma once

#include <QtCore/QMutex>
#include <QtCore/QSettings>

#include <memory>

// The user's settings ("server", "user", "lastTour", "showOffDays", "language", …): one INI
// file under the XDG config folder. Each thread has handles of its own (QSettings shares the
// parsed file between them), so it is safe from any thread.
namespace Settings {

// The file holds the user's name and e-mail: it and its folder are made readable by the user
// alone, once per run, before anything is written.
void makePrivate(const QString &fileName);

// A handle of the calling thread's own, made once and lent again after it was given back.
// Making a handle, and ending one, writes what was changed through any handle of the file,
// the disk's sync included: tens of milliseconds on a slow disk, which held up the window at
// every toggle and inbox poll. A lent handle does neither: giving it back asks a writer thread
// to write the file (the changes land in their order, the last value of every key, and a file
// changed by another program is read again there). Reads through any handle of the process
// see a change at once, before it is on disk; the program's end waits for the writer.
struct Lender;
struct HandOver {
    Lender *lender = nullptr;
    void operator()(QSettings *settings) const;
};
using Handle = std::unique_ptr<QSettings, HandOver>;
Handle open();

// Waits until what was changed through the handles given back is on disk (the program's end,
// tests).
void settle();

// One value, read through a handle kept for the whole process: opening a handle checks the
// file on disk, which costs far more than the read, and some values are read for every text
// or font on screen. Handles of one process share what is written, so a change made through
// any handle shows at the next read. Safe from any thread, also before the application object
// exists.
inline QVariant value(const QString &key)
{
    static QMutex mutex;
    static QSettings *settings = nullptr;
    QMutexLocker lock(&mutex);
    if (!settings)
        settings = new QSettings(QStringLiteral("Roadbrindle"), QStringLiteral("Roadbrindle"));
    return settings->value(key);
}

} // namespace Settings
