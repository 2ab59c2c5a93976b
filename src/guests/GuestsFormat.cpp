/*
 * Turns guest-list records into the titles, captions and pills that the screens show. The
 * functions keep no state: apart from today's date, which the shorter dayTitle reads itself, the
 * texts come from the arguments, with words looked up through L10n and day texts made by
 * GuestsText. In the counts, a limit below 1 means no limit. A missing optional either drops its
 * part of the text or falls back to another value.
 */
#include "guests/GuestsFormat.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBTone.h"
#include "guests/GuestsText.h"

#include <QtCore/QStringList>

namespace GuestsFormat {

QString waiting(qint64 n)
{
    // One is looked up as a whole phrase; for 0 and from 2 up the number is put before the
    // looked-up word, so 0 gives "0 waiting".
    return n == 1 ? L10n::t("1 waiting") : QString::number(n) + QLatin1Char(' ') + L10n::t("waiting");
}

QString countText(const GuestsShowDay &day)
{
    // A missing approved count reads as 0: with a total of 40 the text is "0/40", with a total of
    // 0 or none it is just "0".
    const qint64 approved = day.approved.value_or(0);
    if (day.total && *day.total >= 1)
        return QStringLiteral("%1/%2").arg(approved).arg(*day.total);
    return QString::number(approved);
}

QString dayTitle(const QString &date)
{
    return dayTitle(date, DayFormat::todayISO());
}

QString dayTitle(const QString &date, const QString &today)
{
    const QString text = GuestsText::shortDay(date);
    // The days are compared as text, so both must be written in the same form.
    return date == today ? L10n::t("Today") + QStringLiteral(" · ") + text : text;
}

QString dayDetail(const GuestsShowDay &day)
{
    if (day.place)
        return *day.place;
    if (day.city)
        return *day.city;
    return L10n::t("No place yet");
}

QString paneTitle(const GuestsDayData &d)
{
    if (d.entry && d.entry->place && !d.entry->place->isEmpty())
        return *d.entry->place;
    return GuestsText::shortDay(d.date);
}

QString paneSubtitle(const GuestsDayData &d)
{
    const QString day = GuestsText::longDay(d.date);
    if (!d.entry || !d.entry->city || d.entry->city->isEmpty())
        return day;
    // The title already shows the place, so a city of the same name would only appear twice.
    const std::optional<QString> &place = d.entry->place;
    if (place && *place == *d.entry->city)
        return day;
    return day + QStringLiteral(" · ") + *d.entry->city;
}

QString deadlineText(const GuestsSettings &settings)
{
    QString text = L10n::t("Request deadline") + QStringLiteral(": ") + GuestsText::shortDay(settings.cutoffDate.value_or(QString()));
    if (settings.cutoffTime)
        text += QLatin1Char(' ') + *settings.cutoffTime;
    return text;
}

std::pair<std::optional<QString>, std::optional<QString>> neighbours(const std::optional<GuestsDaysResponse> &days,
                                                                    const QString &date)
{
    std::pair<std::optional<QString>, std::optional<QString>> out;
    if (!days)
        return out;
    const QList<GuestsShowDay> &list = days->days;
    // Neighbours go by position in the list, not by comparing dates. With the shows A, B and C, B
    // gives A and C, and A gives nothing and B; a date that is not listed leaves both empty.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).date != date)
            continue;
        if (i > 0)
            out.first.emplace(list.at(i - 1).date);
        if (i + 1 < list.size())
            out.second.emplace(list.at(i + 1).date);
        break;
    }
    return out;
}

QString neighbourHelp(const char *english, const std::optional<QString> &date, const QString &shortcut)
{
    QString text = L10n::t(english);
    if (date)
        text += QStringLiteral(": ") + GuestsText::shortDay(*date);
    return text + QStringLiteral(" (") + shortcut + QLatin1Char(')');
}

QString approvedValue(const GuestsSummary &s)
{
    return s.total < 1 ? QString::number(s.approved) : QStringLiteral("%1 / %2").arg(s.approved).arg(s.total);
}

QString approvedCaption(const GuestsSummary &s)
{
    if (s.total < 1)
        return L10n::t("No limit set");
    return GuestsText::counted(s.left.value_or(0), "1 ticket left", "{n} tickets left");
}

QString waitingCaption(const GuestsSummary &s)
{
    return GuestsText::counted(s.pending, "1 ticket", "{n} tickets");
}

QString checkedInValue(const GuestsSummary &s)
{
    return QStringLiteral("%1 / %2").arg(s.checkedIn).arg(s.approved);
}

bool allCheckedIn(const GuestsSummary &s)
{
    // The first test keeps a list without approved tickets, 0 of 0, from counting as complete.
    return s.approved >= 1 && s.checkedIn >= s.approved;
}

Pill statusPill(const GuestsRow &row)
{
    if (row.status == QLatin1String("pending"))
        return Pill{L10n::t("Waiting"), RBTone::Warning, QString()};
    if (row.status == QLatin1String("approved")) {
        if (row.checkedIn) {
            QString text = L10n::t("Arrived");
            if (row.checkedInLocal)
                text += QLatin1Char(' ') + *row.checkedInLocal;
            return Pill{text, RBTone::Accent, QStringLiteral("checkmark")};
        }
        return Pill{L10n::t("Approved"), RBTone::Neutral, QString()};
    }
    // Every status other than the two above ends here, an unknown one included.
    return Pill{L10n::t("Declined"), RBTone::Danger, QString()};
}

QString requestedText(const QString &name, bool mine)
{
    QString text = L10n::t("Requested by") + QLatin1Char(' ') + name;
    if (mine)
        text += QLatin1Char(' ') + L10n::t("(you)");
    return text;
}

QString detailLine(const GuestsRow &row)
{
    QStringList parts;
    if (row.passName && !row.passName->isEmpty())
        parts.append(L10n::t(*row.passName));
    const QString info = row.info();
    if (!info.isEmpty())
        parts.append(info);
    return parts.join(QStringLiteral(" · "));
}

} // namespace GuestsFormat
