/*
 * Turns guest list records into drafts that a form can edit, and the drafts back into JSON request
 * bodies. A draft is filled by from() or use(), changed in place and read out by body(). Limits
 * and quotas are held as text, so that an unset one can be an empty field; blanks around them are
 * trimmed when they are compared or sent. The limits draft also keeps its starting values, from
 * which dirty() and body() work out what was changed. The remaining functions make labels, dates
 * and file names.
 */
#include "guests/GuestsDrafts.h"

#include "core/L10n.h"
#include "guests/GuestsText.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QStringList>

using GuestsText::trimBlanks;

// --- Request editor ------------------------------------------------------------------------

GuestsRequestDraft GuestsRequestDraft::from(const GuestsRow &row)
{
    // Missing optional texts become empty ones, and body() sends every key, so a field that was
    // missing goes back as an empty text.
    GuestsRequestDraft d;
    d.first = row.firstName.value_or(QString());
    d.last = row.lastName;
    d.affiliation = row.affiliation.value_or(QString());
    // Clamped before the cast, so a large number cannot overflow the int. A stored 60 opens as 49,
    // and saving then sends 49.
    d.plus = int(std::clamp<qint64>(row.plus, 0, 49));
    d.passID = row.passTypeId.value_or(QString());
    d.aftershow = row.aftershow;
    d.email = row.email.value_or(QString());
    d.phone = row.phone.value_or(QString());
    d.notes = row.notes.value_or(QString());
    return d;
}

bool GuestsRequestDraft::canSave() const
{
    // One of the two names is enough, and blanks alone do not count. The trimming is for this
    // check only: body() sends the names as typed.
    return !trimBlanks(first).isEmpty() || !trimBlanks(last).isEmpty();
}

QJsonObject GuestsRequestDraft::body() const
{
    return QJsonObject{{QStringLiteral("first_name"), first},     {QStringLiteral("last_name"), last},
                       {QStringLiteral("affiliation"), affiliation}, {QStringLiteral("plus"), plus},
                       {QStringLiteral("pass_type_id"), passID}, {QStringLiteral("aftershow"), aftershow},
                       {QStringLiteral("email"), email},         {QStringLiteral("phone"), phone},
                       {QStringLiteral("notes"), notes}};
}

QString GuestsRequestDraft::title(bool editing, bool manager)
{
    if (editing)
        return L10n::t("Edit guest");
    return manager ? L10n::t("Add guest") : L10n::t("Request guests");
}

QString GuestsRequestDraft::saveTitle(bool editing, bool manager)
{
    return editing || manager ? L10n::t("Save") : L10n::t("Send request");
}

QString GuestsRequestDraft::companionsText(int plus)
{
    if (plus == 0)
        return L10n::t("Guest only");
    // The ticket count includes the guest: 2 companions give "+2 · 3 tickets".
    return QStringLiteral("+%1 · %2 ").arg(plus).arg(plus + 1) + L10n::t("tickets");
}

QString GuestsRequestDraft::passLabel(const GuestsPass &pass)
{
    QString label = L10n::t(pass.name);
    // With 3 used of a quota of 10 this adds " (3/10)"; an unknown use counts as 0, and a pass
    // without a quota shows its name alone.
    if (pass.quota)
        label += QStringLiteral(" (%1/%2)").arg(pass.used.value_or(0)).arg(*pass.quota);
    return label;
}

std::optional<QString> GuestsRequestDraft::limitHint(const std::optional<GuestsDayData> &detail, bool editing)
{
    if (!detail)
        return std::nullopt;
    QStringList parts;
    // The personal limit and the approval note are for those who are not managers; the tickets
    // left are shown to both.
    if (!detail->manager) {
        if (const auto max = detail->settings.maxPerPerson)
            parts.append(GuestsText::counted(*max, "Up to 1 ticket per person", "Up to {n} tickets per person"));
        if (detail->settings.requireApproval && !editing)
            parts.append(L10n::t("The tour manager approves your request."));
    }
    if (const auto left = detail->summary.left)
        parts.append(GuestsText::counted(*left, "1 ticket left", "{n} tickets left"));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

QString GuestsRequestDraft::savedToast(bool editing, const QByteArray &answer)
{
    if (editing)
        return L10n::t("Saved");
    // An answer that is not a JSON object, an empty one included, is reported as a sent request
    // and not as an added guest.
    const QJsonDocument doc = QJsonDocument::fromJson(answer);
    const bool added = doc.isObject() && doc.object().value(QLatin1String("status")) == QLatin1String("approved");
    return added ? L10n::t("Guest added") : L10n::t("Request sent");
}

// --- Rules sheet -----------------------------------------------------------------------------

void GuestsSettingsDraft::use(const GuestsSettingsResponse &response, const QString &showDate)
{
    const GuestsSettings &s = response.settings;
    // A total of 0 shows as an empty field. The personal limit is optional instead, so a stored 0
    // would show as "0".
    total = s.totalTickets > 0 ? QString::number(s.totalTickets) : QString();
    maxPer = s.maxPerPerson ? QString::number(*s.maxPerPerson) : QString();
    hasCutoff = s.cutoffDate.has_value();
    // A readable stored cutoff date comes first, then the show's date as a proposal. If neither
    // can be read, the draft keeps the day it had.
    if (const auto day = s.cutoffDate ? GuestsLocalDate::read(*s.cutoffDate) : std::nullopt)
        cutoffDay = *day;
    else if (const auto show = GuestsLocalDate::read(showDate))
        cutoffDay = *show;
    cutoffTime = s.cutoffTime.value_or(QStringLiteral("18:00"));
    requireApproval = s.requireApproval;
    showAll = s.showAllRequests;
    adminOnly = s.adminOnly;
    passes = response.passes;
    // The draft can be filled more than once, and without this the quotas of passes missing from
    // the new response would stay.
    quotas.clear();
    for (const GuestsPass &pass : passes)
        quotas.insert(pass.id, pass.quota ? QString::number(*pass.quota) : QString());
}

QJsonObject GuestsSettingsDraft::body() const
{
    QJsonObject quotaObject;
    // Goes by the passes of the last response; a pass without an entry sends an empty text.
    for (const GuestsPass &pass : passes)
        quotaObject.insert(pass.id, trimBlanks(quotas.value(pass.id)));
    QJsonObject body{{QStringLiteral("scope"), scope},
                     {QStringLiteral("total_tickets"), trimBlanks(total)},
                     {QStringLiteral("max_per_person"), trimBlanks(maxPer)},
                     {QStringLiteral("require_approval"), requireApproval},
                     {QStringLiteral("show_all_requests"), showAll},
                     {QStringLiteral("admin_only"), adminOnly},
                     {QStringLiteral("quotas"), quotaObject},
                     {QStringLiteral("new_pass"), newPass}};
    // The cutoff belongs to a single day. In another scope, or with the cutoff switched off, both
    // keys are absent rather than empty.
    if (scope == QLatin1String("day") && hasCutoff) {
        body.insert(QStringLiteral("cutoff_date"), GuestsLocalDate::write(cutoffDay));
        body.insert(QStringLiteral("cutoff_time"), cutoffTime);
    }
    return body;
}

// --- Limits pane -----------------------------------------------------------------------------

void GuestsLimitsDraft::use(const GuestsLimits &limits)
{
    data = limits;
    def = limits.defaultLimit > 0 ? QString::number(limits.defaultLimit) : QString();
    QMap<QString, QString> own;
    for (const GuestsLimitDay &day : limits.days) {
        // A day's own limit of 0 is written as "0", because an empty text would look like a day
        // without a limit of its own.
        if (day.own)
            own.insert(day.date, day.total > 0 ? QString::number(day.total) : QStringLiteral("0"));
    }
    values = own;
    initial = own;
}

bool GuestsLimitsDraft::dirty() const
{
    if (!data)
        return false;
    // Built the same way as in use(), so that an untouched default compares as equal.
    const QString start = data->defaultLimit > 0 ? QString::number(data->defaultLimit) : QString();
    if (trimBlanks(def) != start)
        return true;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A day without a starting value reads as an empty text, so typing a limit there and
        // clearing it again is no change.
        if (trimBlanks(it.value()) != initial.value(it.key()))
            return true;
    }
    return false;
}

QJsonObject GuestsLimitsDraft::body() const
{
    const QString d = trimBlanks(def);
    QJsonObject days;
    if (data) {
        for (const GuestsLimitDay &day : data->days) {
            const QString v = trimBlanks(values.value(day.date));
            // Unchanged days are left out, so the request carries only what was edited.
            if (v == initial.value(day.date))
                continue;
            // A cleared day is sent with the default as it now stands in the form: with a default
            // of "100", emptying a day that had "50" sends "100".
            days.insert(day.date, v.isEmpty() ? d : v);
        }
    }
    return QJsonObject{{QStringLiteral("default"), d}, {QStringLiteral("days"), days}};
}

QString GuestsLimitsDraft::placeLine(const GuestsLimitDay &day)
{
    QStringList where;
    if (day.place && !day.place->isEmpty())
        where.append(*day.place);
    if (day.city && !day.city->isEmpty())
        where.append(*day.city);
    QString line = where.join(QStringLiteral(", "));
    if (const std::optional<QString> capacity = day.capacity ? day.capacity->text() : std::nullopt) {
        // The dot only separates: without a place and a city the line starts with the capacity.
        if (!line.isEmpty())
            line += QStringLiteral(" · ");
        line += L10n::t("Capacity") + QLatin1Char(' ') + *capacity;
    }
    return line;
}

QString GuestsLimitsDraft::ticketText(const GuestsLimitDay &day)
{
    QString text = QString::number(day.approved);
    // 12 approved and 3 pending tickets give "12 (+3)".
    if (day.pending > 0)
        text += QStringLiteral(" (+%1)").arg(day.pending);
    return text;
}

// --- Dates and names -------------------------------------------------------------------------

namespace GuestsLocalDate {

std::optional<QDate> read(const QString &text)
{
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // A date that does not exist, such as "2025-02-30", gives nothing, which lets use() fall back
    // to the show's date.
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

QString write(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace GuestsLocalDate

QString guestsDoorListName(const std::optional<QString> &tourName, const QString &date, const QString &kind)
{
    // The name is copied before its spaces are replaced, which leaves the caller's text alone.
    // "North Run" on 2025-04-12 with kind "pdf" gives "North_Run-2025-04-12-guestlist.pdf".
    const QString tour = tourName ? QString(*tourName).replace(QLatin1Char(' '), QLatin1Char('_')) : QStringLiteral("Tour");
    return tour + QLatin1Char('-') + date + QStringLiteral("-guestlist.") + kind;
}
