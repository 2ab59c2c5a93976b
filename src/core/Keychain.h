#pragma once

#include <QtCore/QString>

#include <optional>

// Small secrets in the user's keyring (the Secret Service), one per account name, under the
// application's service name. The application keeps one: the bearer token under "session".
// The calls are synchronous and report no errors: a load that finds nothing usable gives no
// value, and failed saves and deletes say nothing.
namespace Keychain {

inline constexpr const char *service = "app.roadbrindle.desktop";

// Deletes the account's item, then adds one with the value.
void save(const QString &value, const QString &account);
// The stored text; nothing when there is no item, it cannot be read or is not UTF-8.
std::optional<QString> load(const QString &account);
void remove(const QString &account);

// Raw bytes, for tests that need an item that is not UTF-8.
void saveBytesForTesting(const QByteArray &bytes, const QString &account);

} // namespace Keychain
