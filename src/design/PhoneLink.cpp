/*
 * Turns a phone number into a "tel:" link button, or into a selectable label when url() finds no
 * address.
 */
#include "design/PhoneLink.h"

#include "design/RBLinkButton.h"

#include <QtWidgets/QLabel>

namespace PhoneLink {

std::optional<QUrl> url(const QString &phone)
{
    QString kept;
    for (const QChar c : phone) {
        // "+49 (30) 12-34" is kept as "+49301234".
        if (c.isNumber() || c == QLatin1Char('+'))
            kept += c;
    }
    bool hasDigit = false;
    for (const QChar c : std::as_const(kept)) {
        if (c.unicode() > 0x7F)
            return std::nullopt; // digits of other scripts make no dialable address
        hasDigit = hasDigit || c.isDigit();
    }
    // A lone "+" or a text without digits ends here.
    if (!hasDigit)
        return std::nullopt;
    const QUrl address(QStringLiteral("tel:") + kept, QUrl::StrictMode);
    if (!address.isValid())
        return std::nullopt;
    return address;
}

QWidget *create(const QString &phone, QWidget *parent)
{
    if (const auto address = url(phone))
        return new RBLinkButton(phone, QStringLiteral("phone"), *address, parent);
    auto *label = new QLabel(phone, parent);
    // Keeps Qt from reading markup in the number as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace PhoneLink
