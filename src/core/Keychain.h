#pragma once

#include <QtCore/QString>

#include <QCoroTask>

#include <chrono>
#include <optional>

// Small secrets in the user's keyring (the Secret Service), one per account name, under the
// application's service name. The application keeps the bearer token of each server under an
// account of its own (AppStore::sessionAccount).
// Every call is awaited: the keyring answers over D-Bus and may ask the user to unlock it, so
// nothing here waits in a nested event loop. Failed saves and deletes say nothing. Each call
// runs in a short companion process, roadbrindle-keyring, installed beside the program or in
// the libexec folder.
namespace Keychain {

inline constexpr const char *service = "app.roadbrindle.desktop";

// The outcome of a read: the stored text (nothing when there is no item, it cannot be read or
// is not UTF-8), or that the keyring gave no answer in time.
struct Read {
    std::optional<QString> value;
    bool timedOut = false;
};

// How long a call waits for the keyring before giving up.
inline constexpr std::chrono::milliseconds readTimeout{10000};

// Deletes the account's item, then adds one with the value.
QCoro::Task<> save(QString value, QString account);
QCoro::Task<Read> load(QString account, std::chrono::milliseconds timeout = readTimeout);
// Starts the read of `account` now, before the application object exists if need be: the
// companion's job then overlaps the program's start, and the first load() of that account
// takes its outcome instead of starting a job of its own (the time-out counts from that load).
// One read ahead at a time; a second call while one waits does nothing.
void readAhead(const QString &account);
QCoro::Task<> remove(QString account);

// Raw bytes, for tests that need an item that is not UTF-8.
QCoro::Task<> saveBytesForTesting(QByteArray bytes, QString account);
// Tests stand for a keyring that never answers: reads then wait until their time-out.
void setSilentForTesting(bool silent);
// Tests run another program in place of the keyring's companion; empty goes back to it.
void setProgramForTesting(QString program);

} // namespace Keychain
