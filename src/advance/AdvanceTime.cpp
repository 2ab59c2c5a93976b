/*
 * Shortens a service moment to a day and time for display, falling back to the raw text's
 * beginning when it cannot be parsed.
 */
#include "advance/AdvanceTime.h"

#include "core/L10n.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

namespace AdvanceTime {

std::optional<QString> shortText(const std::optional<QString> &moment)
{
    if (!moment)
        return std::nullopt;
    // Cut out before the match, so "18:30:05.123Z" becomes "18:30:05Z" and fits the pattern below.
    static const QRegularExpression fraction(QStringLiteral(R"(\.\d+)"));
    // Full date, "T", full time with seconds and a zone: anything looser is not a moment.
    static const QRegularExpression form(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:?\d{2})$)"));
    QString text = *moment;
    text.remove(fraction);
    QDateTime parsed;
    if (form.match(text).hasMatch())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    // Catches both a text of the wrong form and one of the right form with an impossible date,
    // such as month 13.
    if (!parsed.isValid()) {
        QString head = moment->left(16);
        head.replace(QLatin1Char('T'), QLatin1Char(' '));
        return head;
    }
    const bool german = L10n::isGerman();
    // The locale follows the app's language, so the month name matches the surrounding texts.
    const QLocale locale(german ? QStringLiteral("de_DE") : QStringLiteral("en_GB"));
    return locale.toString(parsed.toLocalTime(),
                           german ? QStringLiteral("d. MMM, HH:mm") : QStringLiteral("d MMM, HH:mm"));
}

} // namespace AdvanceTime
