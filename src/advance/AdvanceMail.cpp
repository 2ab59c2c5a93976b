/*
 * Turns a show's link and draft into a percent-encoded "mailto:" address. url() puts together
 * recipient, subject and body, and passes each through encode() before joining them, so that a "&"
 * or line break in the text cannot end its part early.
 */
#include "advance/AdvanceMail.h"

#include "core/DayFormat.h"
#include "core/L10n.h"

namespace AdvanceMail {

QString encode(const QString &text)
{
    QString out;
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        // char may be signed; without the cast a byte such as 0xC3 would be formatted as a
        // negative number.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-'
            || u == '.' || u == '_' || u == '~' || u == '@';
        // "é" is the bytes C3 A9 and becomes "%C3%A9"; a line break becomes "%0A", padded to two
        // digits.
        if (plain)
            out.append(QLatin1Char(c));
        else
            out.append(QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper());
    }
    return out;
}

std::optional<QUrl> url(const std::optional<QString> &link, const QHash<QString, QString> &draft,
                        const QString &artist, const QString &date, const QString &userName)
{
    if (!link)
        return std::nullopt;
    QString to;
    // The production address wins when both are filled in. With neither, `to` stays empty and the
    // mail opens without a recipient.
    for (const char *key : {"production_email", "promoter_email"}) {
        const QString value = draft.value(QString::fromLatin1(key));
        if (!value.isEmpty()) {
            to = value;
            break;
        }
    }
    const QString day = DayFormat::longText(date);
    const QString subject = QStringLiteral("Advance ") + artist + QStringLiteral(" – ") + day;
    QString sentence = L10n::t("please fill in the advance for {artist} on {date} here:");
    sentence.replace(QStringLiteral("{artist}"), artist);
    sentence.replace(QStringLiteral("{date}"), day);
    const QString body = L10n::t("Hi,") + QStringLiteral("\n\n") + sentence + QLatin1Char('\n') + *link
        + QStringLiteral("\n\n") + L10n::t("Thanks!") + QLatin1Char('\n') + userName;
    // Strict mode makes QUrl reject a malformed address instead of repairing it, which the check
    // below relies on.
    const QUrl address(QStringLiteral("mailto:") + encode(to) + QStringLiteral("?subject=") + encode(subject)
                           + QStringLiteral("&body=") + encode(body),
                       QUrl::StrictMode);
    if (!address.isValid())
        return std::nullopt;
    return address;
}

} // namespace AdvanceMail
