/*
 * Turns crew records into what the screens show: colours, status pills, help texts and sorted key
 * lists. pill() and help() both put the passport warning before the invitation status, so pill and
 * help text agree on what matters first.
 */
#include "crew/CrewStatus.h"

#include "core/L10n.h"
#include "crew/CrewName.h"

#include <algorithm>

namespace CrewHex {

QColor gray()
{
    return QColor(0x8E, 0x8E, 0x93);
}

QColor color(const std::optional<QString> &hex)
{
    if (!hex)
        return gray();
    QString t = crewTrimmed(*hex);
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    // Short forms such as "#FFF" are not expanded; they end up grey.
    if (t.size() != 6)
        return gray();
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    if (!ok)
        return gray();
    // Each byte is one channel: "#FF8000" gives red 255, green 128, blue 0.
    return QColor::fromRgb((v >> 16) & 255, (v >> 8) & 255, v & 255);
}

} // namespace CrewHex

namespace CrewStatus {

std::optional<Pill> pill(const CrewMember &m, bool showComplete)
{
    // Tests whether a number is present, not its value, so 0 days still warns. It comes first and
    // so shows for people who are not connected too.
    if (m.profile && m.profile->passportWarn)
        return Pill{L10n::t("Passport"), RBTone::Danger, QStringLiteral("exclamationmark.triangle.fill")};
    if (m.inviteStatus == QLatin1String("connected")) {
        if (!m.profile)
            return std::nullopt;
        // With 7 of 10 fields filled the English text is "Profile 7 of 10".
        if (m.profile->filled < m.profile->total)
            return Pill{L10n::t("Profile") + QLatin1Char(' ') + QString::number(m.profile->filled) + QLatin1Char(' ')
                            + L10n::t("of") + QLatin1Char(' ') + QString::number(m.profile->total),
                        RBTone::Neutral, QString()};
        if (showComplete)
            return Pill{L10n::t("Profile complete"), RBTone::Accent, QStringLiteral("checkmark")};
        // A complete profile gets no pill unless the caller asked for one.
        return std::nullopt;
    }
    if (m.inviteStatus == QLatin1String("pending"))
        return Pill{L10n::t("Invited"), RBTone::Warning, QString()};
    return Pill{L10n::t("Not invited"), RBTone::Neutral, QString()};
}

std::optional<QString> help(const CrewMember &m)
{
    if (m.profile && m.profile->passportWarn)
        return L10n::t("Passport expires in days") + QStringLiteral(": ") + QString::number(*m.profile->passportWarn);
    // People who are not connected get no list of missing fields, only a passport warning if there
    // is one.
    if (m.inviteStatus == QLatin1String("connected"))
        return missingHelp(m);
    return std::nullopt;
}

QString missingLine(const QStringList &missing)
{
    QStringList shown;
    for (const QString &label : missing)
        shown.append(L10n::t(label));
    return L10n::t("Missing") + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
}

std::optional<QString> missingHelp(const CrewMember &m)
{
    if (!m.profile || m.profile->missing.isEmpty())
        return std::nullopt;
    return missingLine(m.profile->missing);
}

} // namespace CrewStatus

void crewToggle(QSet<QString> &set, const QString &key, bool on)
{
    if (on)
        set.insert(key);
    else
        set.remove(key);
}

QStringList crewSorted(const QSet<QString> &set)
{
    // A QSet has no dependable order; sorting gives equal sets equal lists.
    QStringList out(set.begin(), set.end());
    std::sort(out.begin(), out.end());
    return out;
}
