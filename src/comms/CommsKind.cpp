/*
 * Maps a notification's kind, as the service spells it, to a symbol name and a translated label,
 * with a general pair for kinds not listed.
 */
#include "comms/CommsKind.h"

#include "core/L10n.h"

namespace CommsKind {

QString icon(const QString &kind)
{
    if (kind == u"message")
        return QStringLiteral("paperplane");
    if (kind == u"schedule_change")
        return QStringLiteral("clock.arrow.circlepath");
    if (kind == u"profile_request")
        return QStringLiteral("person.text.rectangle");
    if (kind == u"guest_request" || kind == u"guest_decision")
        return QStringLiteral("ticket");
    // Reminders end here as well: they have a label of their own but share the bell with unknown
    // kinds.
    return QStringLiteral("bell");
}

QString label(const QString &kind)
{
    if (kind == u"message")
        return L10n::t("Message");
    if (kind == u"schedule_change")
        return L10n::t("Time changed");
    if (kind == u"reminder")
        return L10n::t("Reminder");
    if (kind == u"profile_request")
        return L10n::t("Profile");
    if (kind == u"guest_request" || kind == u"guest_decision")
        return L10n::t("Guest list");
    return L10n::t("Notification");
}

} // namespace CommsKind
