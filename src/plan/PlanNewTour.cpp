/*
 * Decodes the service's answers around creating a tour and holds the form's rules as free
 * functions. The decoded options feed artistHits, which proposes known names, and canSave, which
 * decides whether the form may go out. Both canSave and body trim artist and name the same way, so
 * a text that passes the check is not blank in the request.
 */
#include "plan/PlanNewTour.h"

#include "core/JsonFields.h"

#include "core/DayFormat.h"
#include "core/Text.h"

#include <QtCore/QTimeZone>

PlanNewTourOptions PlanNewTourOptions::decode(const Json::Object &o)
{
    PlanNewTourOptions options;
    RB_JSON_READ(o, options, canCreate);
    // When this read yields nothing, artistNames stays unset, which artistHits treats as an empty
    // list.
    if (auto names = o.optional<QList<QString>>(QStringLiteral("artistNames")))
        options.artistNames = QStringList(*names);
    RB_JSON_READ(o, options, tz);
    return options;
}

RB_JSON_DECODE(PlanCreated, id)

namespace PlanNewTour {

QString trimmed(const QString &text)
{
    return Text::trimBlanks(text);
}

QStringList artistHits(const QString &artist, const std::optional<PlanNewTourOptions> &options)
{
    const QString q = trimmed(artist).toLower();
    const QStringList names = options && options->artistNames ? *options->artistNames : QStringList();
    if (q.isEmpty())
        return names.mid(0, 8);
    QStringList hits;
    // A known name typed in full, case ignored, ends the offers, even if longer names contain it.
    for (const QString &name : names) {
        if (name.toLower() == q)
            return {};
    }
    for (const QString &name : names) {
        if (name.toLower().contains(q) && hits.size() < 8)
            hits << name;
    }
    return hits;
}

QStringList tzHits(const QString &query, const QStringList &zones)
{
    // Zone identifiers have underscores for blanks: "New York" becomes "new_york" and is found in
    // "America/New_York".
    const QString q = trimmed(query).toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
    if (q.size() < 2)
        return {};
    QStringList hits;
    for (const QString &zone : zones) {
        if (zone.toLower().contains(q)) {
            hits << zone;
            if (hits.size() == 8)
                break;
        }
    }
    return hits;
}

QStringList tzHits(const QString &query)
{
    static const QStringList zones = [] {
        QStringList out;
        for (const QByteArray &id : QTimeZone::availableTimeZoneIds())
            out << QString::fromLatin1(id);
        return out;
    }();
    return tzHits(query, zones);
}

int days(const QString &start, const QString &end)
{
    const std::optional<QDate> from = DayFormat::iso(start.left(10));
    const std::optional<QDate> to = DayFormat::iso(end.left(10));
    if (!from || !to)
        return 0;
    // daysTo counts the steps between the dates, hence the one added: 1 to 3 May gives 2 + 1 = 3.
    // An end before the start gives 0 or less.
    return int(from->daysTo(*to)) + 1;
}

bool canSave(const std::optional<PlanNewTourOptions> &options, const QString &artist, const QString &name,
             const QString &start, const QString &end)
{
    // The dates are compared as text, which puts ISO dates in day order; equal dates pass, for a
    // tour of one day.
    return options && options->canCreate && !trimmed(artist).isEmpty() && !trimmed(name).isEmpty() && !(end < start);
}

QJsonObject body(const QString &artist, const QString &name, const QString &start, const QString &end, const QString &tz)
{
    return QJsonObject{{QStringLiteral("artist"), trimmed(artist)},
                       {QStringLiteral("name"), trimmed(name)},
                       {QStringLiteral("start_date"), start},
                       {QStringLiteral("end_date"), end},
                       {QStringLiteral("tz"), tz}};
}

} // namespace PlanNewTour
