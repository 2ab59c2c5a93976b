#pragma once

#include "design/RBTone.h"

#include <QtCore/QString>

#include <optional>

// The visible labels of the service's money keys, already passed through the text lookup
// (except where a key is shown as it came). Keys match exactly, letter case included.
namespace MoneyLabels {

QString invoiceStatus(const QString &key);
QString dealType(const std::optional<QString> &key);
QString contract(const std::optional<QString> &key);
QString vatMode(const std::optional<QString> &key);
QString docStatus(const std::optional<QString> &key);
RBTone docTone(const std::optional<QString> &key);

} // namespace MoneyLabels
