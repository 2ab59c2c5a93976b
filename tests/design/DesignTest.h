#pragma once

// Shared set-up of the design tests: the user settings of a run live in a folder of their own,
// and the look (text size, colour mode, language) is set the way the settings screen sets it.

#include "core/Settings.h"
#include "design/AppAppearance.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "support/AllTexts.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <optional>

namespace DesignTest {

// Points the user settings at `dir`; call from initTestCase before anything reads them.
inline bool useSettingsIn(const QTemporaryDir &dir)
{
    if (!dir.isValid())
        return false;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    Areas::provideTexts();
    return Settings::fileName().startsWith(dir.path());
}

inline void setSetting(const QString &key, const QVariant &value)
{
    if (value.isValid())
        Settings::setValue(key, value);
    else
        Settings::remove(key);
}

// Stores a text size (an invalid variant removes it) and lets the live widgets follow.
inline void setTextScale(const QVariant &scale)
{
    setSetting(QStringLiteral("textScale"), scale);
    AppLook::shared().reapply();
}

inline void setAppearance(const QString &mode)
{
    AppLook::shared().setAppearance(mode);
}

inline void setGerman(bool german)
{
    setSetting(QStringLiteral("language"), german ? QStringLiteral("de") : QStringLiteral("en"));
}

// The colour of a pixel of a widget as drawn.
inline QColor pixel(QWidget *widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

} // namespace DesignTest
