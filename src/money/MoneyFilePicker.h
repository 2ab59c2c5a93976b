#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A file the user chose or dropped, handed from the receipts page to the receipt editor (and
// read by the ticket-report import).
namespace MoneyFilePicker {

struct Picked {
    QString name;
    QByteArray data;

    bool operator==(const Picked &) const = default;
};

} // namespace MoneyFilePicker
