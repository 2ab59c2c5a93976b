#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

class QWidget;

// A phone number of a day record as a call link: "tel:" with the number's digits and plus
// signs, shown with the number as written; a number that makes no usable link stays text.
namespace PhoneLink {

// The "tel:" address of a number, or nothing when the kept characters make none (no digits,
// or digits of other scripts).
std::optional<QUrl> url(const QString &phone);
// The link (or the plain text) as a widget.
QWidget *create(const QString &phone, QWidget *parent = nullptr);

} // namespace PhoneLink
