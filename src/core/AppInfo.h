#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace AppInfo {

// The application's version ("dev" when the build has none); goes into the "User-Agent".
QString version();
// The build number of this release, from the build ("0" when unknown).
QString build();

// The service's default address, used when no server is stored or the stored one is not
// usable. $RB_DEFAULT_SERVER overrides it (the demo points it at the local stand-in).
QString defaultServer();

// Addresses the client will talk to: https anywhere, plain http only on this machine, so a
// password or token never crosses a network unencrypted.
bool isUsableServiceAddress(const QUrl &url);
bool isLoopbackHost(const QString &host);

} // namespace AppInfo
