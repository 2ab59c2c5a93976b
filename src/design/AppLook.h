#pragma once

#include "design/RBControlSize.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

// The look the user chose: the colour mode ("appearance": "system", "light" or "dark") and
// the text size ("textScale": 1.0, 1.15, 1.3, 1.45; any positive number is honoured; 1.15
// while unset), both in the user settings.
//
// A change of either is announced once through changed(). Every component listens to it and
// re-applies its fonts, metrics and colours in place: the widget tree is never rebuilt, so
// what the user has typed in an open editor survives a change of text size.
class AppLook : public QObject
{
    Q_OBJECT
public:
    static AppLook &shared();

    // Start-up: the Fusion style, the Breeze icon theme, the application font and the
    // palette of the stored colour mode, following the desktop's colour scheme from then on.
    // Tests pass false to keep the desktop's own settings portal out of the run; changes
    // handed to DesktopAppearance are still followed.
    static void install(bool readDesktop = true);

    // The text-size choices of the settings, in order: (scale, English label).
    struct Choice {
        double scale;
        const char *label;
    };
    static const Choice choices[4];

    // The stored settings (textScale 0 while unset, appearance "system" while unset).
    static double textScale();
    // The stored text size as it is: none while unset or not a number.
    static std::optional<double> storedTextScale();
    static QString appearance();

    // Large controls from the text size 1.3 on, regular below.
    static RBControlSize controlSize();

    // Stores a text size, resizes the application font and announces the change.
    void setTextScale(double scale);
    // Stores a colour mode and applies it at once.
    void setAppearance(const QString &mode);

    // Re-reads both settings and applies them (after they were changed elsewhere).
    void reapply();

    // Announces a change of look to every listener; used by AppAppearance.
    void announce();

signals:
    void changed();

private:
    AppLook() = default;
};
