#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// A file the user chose or dropped, handed from the receipts page to the receipt editor (and
// read by the ticket-report import).
namespace MoneyFilePicker {

struct Picked {
    QString name;
    QByteArray data;

    bool operator==(const Picked &) const = default;
};

// The largest file a money sheet sends.
constexpr qint64 maxFileBytes = 25 * 1024 * 1024;

enum class Failure { tooLarge, unreadable };

// Reads a file whole under its own name. A file over the limit is refused before a byte of it
// is read (and again should it grow while it is read).
std::optional<Picked> read(const QString &path, Failure *failure = nullptr);

} // namespace MoneyFilePicker
