/*
 * Supplies the build's version texts and decides which server addresses the client accepts;
 * defaultServer() puts its override through the same check.
 */
#include "core/AppInfo.h"

#include "core/Version.h"

#include <QtNetwork/QHostAddress>

namespace AppInfo {

QString version()
{
    const QString v = QStringLiteral(RB_PROJECT_VERSION);
    return v.isEmpty() ? QStringLiteral("dev") : v;
}

QString build()
{
    const QString b = QStringLiteral(RB_BUILD_NUMBER);
    return b.isEmpty() ? QStringLiteral("0") : b;
}

QString defaultServer()
{
    // An override that fails the check is dropped silently for the built-in address.
    const QString fromEnv = qEnvironmentVariable("RB_DEFAULT_SERVER").trimmed();
    if (!fromEnv.isEmpty() && isUsableServiceAddress(QUrl(fromEnv, QUrl::StrictMode)))
        return fromEnv;
    return QStringLiteral("https://roadbrindle.app");
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // setAddress() parses numeric addresses and looks up no names, which is why "localhost" is
    // compared as text above.
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

bool isUsableServiceAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

} // namespace AppInfo
