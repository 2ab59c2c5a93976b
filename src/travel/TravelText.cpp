/*
 * Small text helpers for the travel screens: labels, an error translation, colours, distances and
 * query encoding. They keep no state apart from constant tables and strings built on first use.
 * Values that cannot be shown or read come back as nullopt, and an error message that is not
 * recognised is returned unchanged.
 */
#include "travel/TravelText.h"

#include "core/L10n.h"
#include "core/Text.h"

#include <QtCore/QHash>

std::optional<QString> travelRoomType(const std::optional<QString> &key)
{
    if (!key || key->isEmpty())
        return std::nullopt;
    static const QHash<QString, const char *> labels{
        {QStringLiteral("single"), "Single"}, {QStringLiteral("double"), "Double"},
        {QStringLiteral("twin"), "Twin"},     {QStringLiteral("triple"), "Triple"},
        {QStringLiteral("suite"), "Suite"},   {QStringLiteral("bus"), "Bunk / bus"},
    };
    const auto it = labels.constFind(*key);
    // A key outside the table is returned as it came, so a room type unknown here still shows
    // something. The lookup is case-sensitive.
    return it == labels.constEnd() ? *key : L10n::t(it.value());
}

QString travelError(const QString &message)
{
    static const QString head = QStringLiteral("Room ");
    static const QString tail = QStringLiteral(" is a single but has more than one person.");
    if (!L10n::isGerman() || !message.startsWith(head) || !message.endsWith(tail))
        return message;
    // Head and tail can share the one blank between them when no room is named, which makes the
    // length -1. Passing that to mid would return the whole rest of the message, so the room is
    // left empty instead.
    const qsizetype length = message.size() - head.size() - tail.size();
    const QString room = length > 0 ? message.mid(head.size(), length) : QString();
    return QStringLiteral("Zimmer ") + room + QStringLiteral(" ist ein Einzelzimmer, aber mehr als eine Person ist eingetragen.");
}

QString travelTrimmed(const QString &text)
{
    return Text::trimBlanks(text);
}

std::optional<QColor> travelHexColor(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = Text::trimBlanks(*text);
    QStringView view(trimmed);
    if (view.startsWith(QLatin1Char('#')))
        view = view.mid(1);
    if (view.size() != 6)
        return std::nullopt;
    // Digits are checked by hand because toUInt is called without a success flag, and its 0 for
    // unreadable text would pass as black.
    for (QChar c : view) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return std::nullopt;
    }
    const uint value = view.toUInt(nullptr, 16);
    // Each pair of digits is one channel: 1E90FF gives red 30, green 144 and blue 255.
    return QColor::fromRgb((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

std::optional<QString> travelDistanceText(const std::optional<double> &km, bool estimate)
{
    if (!km)
        return std::nullopt;
    // Rounded to whole kilometres, so 12.6 becomes "13 km".
    QString text = QString::asprintf("%.0f km", *km);
    if (estimate)
        text += QStringLiteral(" (") + L10n::t("estimate") + QLatin1Char(')');
    return text;
}

QString travelHiddenText(int count)
{
    if (count == 1)
        return L10n::t("1 more hidden by the filter");
    // The number goes in after translation, so every translation must keep the %d.
    return L10n::t("%d more hidden by the filter").replace(QLatin1String("%d"), QString::number(count));
}

namespace TravelQuery {

QString encode(const QString &value)
{
    // Encodes the UTF-8 bytes, so "a b&c" becomes "a%20b%26c" and "ü" becomes "%C3%BC". The result
    // is pure ASCII, which makes fromLatin1 lossless.
    return QString::fromLatin1(value.toUtf8().toPercentEncoding("-._~"));
}

} // namespace TravelQuery
