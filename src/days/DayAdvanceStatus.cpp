/*
 * Turns a day's advancing status and point counts into a label and a matching tone. Both functions
 * ask isDone() first, so text and colour agree on what counts as finished.
 */
#include "days/DayAdvanceStatus.h"

#include "core/L10n.h"

namespace {

bool isDone(const DayAdvanceInfo &info)
{
    // The status alone is not enough: "done" with 3 of 5 points reads "In progress · 3 of 5" with
    // the Info tone, while 0 of 0 is done.
    return info.status == QLatin1String("done") && info.done >= info.total;
}

} // namespace

namespace DayAdvanceStatus {

QString label(const DayAdvanceInfo &info)
{
    // The advancing states in advancing's words, also on the day sheet.
    if (isDone(info))
        return L10n::lookup(L10n::Area::Advance, "Done");
    QString base;
    if (info.status == QLatin1String("open"))
        base = L10n::lookup(L10n::Area::Advance, "Not started");
    else if (info.status == QLatin1String("sent"))
        base = L10n::lookup(L10n::Area::Advance, "Sent to venue");
    else
        base = L10n::lookup(L10n::Area::Advance, "In progress");
    if (info.total > 0) {
        QString count = L10n::t("%d of %d");
        count.replace(count.indexOf(QLatin1String("%d")), 2, QString::number(info.done));
        // The first placeholder is already replaced, so this search finds the second one, for the
        // total.
        count.replace(count.indexOf(QLatin1String("%d")), 2, QString::number(info.total));
        base += QStringLiteral(" · ") + count;
    }
    return base;
}

RBTone tone(const DayAdvanceInfo &info)
{
    if (isDone(info))
        return RBTone::Accent;
    if (info.status == QLatin1String("open"))
        return RBTone::Neutral;
    if (info.status == QLatin1String("sent"))
        return RBTone::Warning;
    return RBTone::Info;
}

} // namespace DayAdvanceStatus
