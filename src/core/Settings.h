#pragma once

#include <QtCore/QSettings>

#include <memory>

// The user's settings ("server", "user", "lastTour", "showOffDays", "language", …): one INI
// file under the XDG config folder. Each call opens a handle (cheap: QSettings shares the
// parsed file), so it is safe from any thread.
namespace Settings {

inline std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(QStringLiteral("Roadbrindle"), QStringLiteral("Roadbrindle"));
}

} // namespace Settings
