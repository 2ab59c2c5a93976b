#pragma once

#include <QtCore/QMutex>
#include <QtCore/QSettings>

#include <memory>

// The user's settings ("server", "user", "lastTour", "showOffDays", "language", …): one INI
// file under the XDG config folder. Each call opens a handle (cheap: QSettings shares the
// parsed file), so it is safe from any thread.
namespace Settings {

// The file holds the user's name and e-mail: it and its folder are made readable by the user
// alone, once per run, before anything is written.
void makePrivate(const QString &fileName);

inline std::unique_ptr<QSettings> open()
{
    auto settings = std::make_unique<QSettings>(QStringLiteral("Roadbrindle"), QStringLiteral("Roadbrindle"));
    static const bool privateOnce = (makePrivate(settings->fileName()), true);
    Q_UNUSED(privateOnce);
    return settings;
}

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
