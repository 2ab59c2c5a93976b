#include "design/AppLook.h"

#include "core/Settings.h"
#include "design/AppAppearance.h"
#include "design/DesktopAppearance.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RBAppStyle.h"
#include "design/RBKeyboard.h"
#include "design/RBSymbol.h"
#include "design/UnsavedWork.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

const AppLook::Choice AppLook::choices[4] = {
    {1.0, "Small"}, {1.15, "Medium"}, {1.3, "Large"}, {1.45, "Extra large"}};

AppLook &AppLook::shared()
{
    static AppLook *look = new AppLook;
    return *look;
}

void AppLook::install(bool readDesktop)
{
    // Before the first window: a reader listening from the start has every widget described
    // as soon as it is made.
    RBAccessible::install();
    // Every control the keyboard reaches shows it, and every sheet opens in its first field.
    RBKeyboard::install();
    UnsavedWork::watchTyping(); // what is typed into a sheet is asked about before it is dropped
    Fs::awaitPrepared();
    QApplication::setStyle(new RBAppStyle);
    RBSymbol::useBreeze();
    QApplication::setFont(Fs::body());
    DesktopAppearance &desktop = DesktopAppearance::shared();
    static bool following = false;
    if (!following) {
        following = true;
        connect(&desktop, &DesktopAppearance::changed, &shared(),
                [] { AppAppearance::apply(AppLook::appearance()); });
    }
    if (readDesktop)
        desktop.start();
    AppAppearance::apply(appearance());
}

double AppLook::textScale()
{
    return Fs::textScale();
}

std::optional<double> AppLook::storedTextScale()
{
    const QVariant v = Settings::value(QStringLiteral("textScale"));
    bool ok = false;
    const double scale = v.toDouble(&ok);
    if (!v.isValid() || !ok)
        return std::nullopt;
    return scale;
}

QString AppLook::appearance()
{
    return Settings::value(QStringLiteral("appearance"), QStringLiteral("system")).toString();
}

RBControlSize AppLook::controlSize()
{
    return textScale() >= 1.3 ? RBControlSize::Large : RBControlSize::Regular;
}

void AppLook::setTextScale(double scale)
{
    Settings::setValue(QStringLiteral("textScale"), scale);
    reapply();
}

void AppLook::setAppearance(const QString &mode)
{
    Settings::setValue(QStringLiteral("appearance"), mode);
    AppAppearance::apply(mode);
}

void AppLook::reapply()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setFont(Fs::body());
    // Applying the colour mode installs the palette and announces the change.
    AppAppearance::apply(appearance());
}

void AppLook::announce()
{
    emit changed();
}
