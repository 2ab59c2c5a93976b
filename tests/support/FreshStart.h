#pragma once

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "support/Await.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

namespace test {

// What a first start with `server` finds: no settings but the service's address and the language
// (none: the desktop's), nothing cached, and no session in the keyring for the service, neither
// in its own item nor in the one kept before each service had one, which a start would move to it.
inline void startAfresh(const QString &server, const std::optional<QString> &language = QStringLiteral("en"))
{
    Settings::clear();
    Settings::setValue(QStringLiteral("server"), server);
    if (language)
        Settings::setValue(QStringLiteral("language"), *language);
    Settings::settle();
    test::await(Keychain::remove(AppStore::sessionAccount(QUrl(server))));
    test::await(Keychain::remove(QStringLiteral("session")));
    Cache::clear();
}

} // namespace test
