#pragma once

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

} // namespace Settings
