/*
 * Turns the kinds, field keys, time stamps and cell values of an import into the text shown for
 * them. Constant tables map the service's keys to English labels, which are translated on each
 * call. A kind or field key without an entry comes back unchanged, so new service keys still show
 * something. Nothing here keeps state between calls apart from the compiled patterns.
 */
#include "plan/PlanImportFormat.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "plan/PlanModel.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

namespace {

struct KindEntry {
    const char *key;
    const char *label;
    const char *icon;
};

constexpr KindEntry kKinds[] = {
    {"routing", "Routing", "map"},
    {"schedule", "Schedule", "clock"},
    {"event", "Schedule item", "clock"},
    {"crew", "Crew", "person.3"},
    {"hotel", "Hotel", "bed.double"},
    {"flight", "Flight", "airplane"},
    {"contact", "Contact", "person.crop.circle"},
    {"note", "Note", "note.text"},
};

// The match is exact and case-sensitive. An unknown kind gives null, so each caller needs its own
// fallback; a found entry points into the constant table and stays valid.
const KindEntry *kindEntry(const QString &kind)
{
    for (const KindEntry &entry : kKinds) {
        if (kind == QLatin1String(entry.key))
            return &entry;
    }
    return nullptr;
}

// The service's own keys for the check-in date and the arrival time.
constexpr std::pair<const char *, const char *> kFieldLabels[] = {
    {"date", "Date"},
    {"venue", "Venue"},
    {"city", "City"},
    {"address", "Address"},
    {"day_type", "Day type"},
    {"name", "Name"},
    {"start", "Start"},
    {"end", "End"},
    {"note", "Note"},
    {"phone", "Phone"},
    {"check_in_date", "Check-in"},
    {"check_in_time", "Check-in time"},
    {"check_out_date", "Check-out"},
    {"check_out_time", "Check-out time"},
    {"confirmation", "Confirmation"},
    {"notes", "Notes"},
    {"flight_number", "Flight"},
    {"from", "From"},
    {"to", "To"},
    {"dep_time", "Departure"},
    {"arr_time", "Arrival"},
    {"arr_date", "Arrival date"},
    {"passengers", "Passengers"},
    {"record_locator", "Booking code"},
    {"role", "Role"},
    {"company", "Company"},
    {"email", "Email"},
    {"title", "Title"},
    {"body", "Text"},
};

// An internet time stamp: full date, time with colons, and a zone.
std::optional<QDateTime> internetTime(QString text)
{
    static const QRegularExpression fraction(QStringLiteral("\\.\\d+"));
    // The zone is mandatory here because Qt::ISODate also accepts a time without one and would
    // read it as local time.
    static const QRegularExpression shape(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[Tt ]\\d{2}:\\d{2}:\\d{2}([Zz]|[+-]\\d{2}:\\d{2})$"));
    // Fractions go before the check, which allows whole seconds only: "18:30:05.250Z" is matched
    // as "18:30:05Z".
    text.remove(fraction);
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    // The pattern checks digits, not the calendar: month 13 gets this far and is caught by
    // isValid().
    const QDateTime read = QDateTime::fromString(text.replace(QLatin1Char(' '), QLatin1Char('T')).toUpper(), Qt::ISODate);
    if (!read.isValid())
        return std::nullopt;
    return read;
}

} // namespace

QString planKindLabel(const QString &kind)
{
    const KindEntry *entry = kindEntry(kind);
    return entry ? L10n::t(entry->label) : kind;
}

QString planKindIcon(const QString &kind)
{
    const KindEntry *entry = kindEntry(kind);
    return QString::fromLatin1(entry ? entry->icon : "doc");
}

QString planMetaLine(const std::optional<QString> &person, const std::optional<QString> &time, const QString &tail)
{
    QStringList parts;
    if (person)
        parts << *person;
    if (time) {
        // A time stamp that cannot be read is left out, and the rest of the line still appears.
        if (const std::optional<QDateTime> read = internetTime(*time))
            parts << DayFormat::moment(read->toLocalTime());
    }
    parts << tail;
    return parts.join(QStringLiteral(" · "));
}

QString planFill(const char *english, const QStringList &values)
{
    QString text = L10n::t(english);
    static const QRegularExpression placeholder(QStringLiteral("%[d@]"));
    // Each search starts behind the value just inserted, so a "%d" inside a value is never filled
    // by the next one. With "%d of %d" and the values 3 and 12, the second search starts at
    // position 1 and the result is "3 of 12". Surplus values are ignored; surplus placeholders
    // stay in the text.
    qsizetype from = 0;
    for (const QString &value : values) {
        const QRegularExpressionMatch m = placeholder.match(text, from);
        if (!m.hasMatch())
            break;
        text.replace(m.capturedStart(), m.capturedLength(), value);
        from = m.capturedStart() + value.size();
    }
    return text;
}

QString planCount(qint64 count, const char *one, const char *many)
{
    // The singular text is not filled, so it must carry its own number; zero takes the plural.
    return count == 1 ? L10n::t(one) : planFill(many, {QString::number(count)});
}

bool planRequired(const PlanImportJob &job, const QString &key)
{
    for (const QString &entry : job.required) {
        // An entry may list alternatives: "venue|city" marks both keys as required.
        if (entry.split(QLatin1Char('|'), Qt::SkipEmptyParts).contains(key))
            return true;
    }
    return false;
}

QString planMissingText(const PlanImportJob &job, const QList<QString> &missing)
{
    QStringList entries;
    for (const QString &entry : missing) {
        QStringList names;
        for (const QString &piece : entry.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            // A key without a field in the job stands for itself.
            QString name = piece;
            for (const PlanImportField &field : job.fields) {
                if (field.key == piece) {
                    name = field.label;
                    break;
                }
            }
            names << L10n::lookup(L10n::Area::PlanImport, name); // a field label, in the import's words
        }
        // Alternatives are joined by a slash and entries by a comma, so "venue|city" and "date"
        // can read "Venue / City, Date".
        entries << names.join(QStringLiteral(" / "));
    }
    return entries.join(QStringLiteral(", "));
}

QString planImportCell(const PlanImportRow &row, const QString &key)
{
    // The row's own date wins over a "date" among its values, which is used only when the row has
    // none.
    if (key == QLatin1String("date") && row.date) {
        // A date the calendar does not know shows whole, as the service sent it.
        return DayFormat::iso(row.date->left(10)) ? DayFormat::shortText(row.date->left(10)) : *row.date;
    }
    return planVal(row.values, key).value_or(QString());
}

QString planAIFieldLabel(const QString &key)
{
    for (const auto &[field, label] : kFieldLabels) {
        if (key == QLatin1String(field))
            return L10n::lookup(L10n::Area::PlanImport, label);
    }
    return key;
}
