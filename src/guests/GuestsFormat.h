#pragma once

#include "guests/GuestsRecords.h"

#include <QtCore/QString>

#include <optional>
#include <utility>

// The texts the guest-list screens show, worked out from the records: counts, titles,
// captions and the status of a request. Every word passes through the text lookup.
namespace GuestsFormat {

// "1 waiting", else "3 waiting" (the word looked up alone).
QString waiting(qint64 n);
// The list row's count: approved, and "/total" when there is a limit of at least 1.
QString countText(const GuestsShowDay &day);
// The list row's title: the short day, after "Today · " on today's show.
QString dayTitle(const QString &date);
// The same with today's date read by the caller, once for a whole list (reading it looks up
// the time zone's rules).
QString dayTitle(const QString &date, const QString &today);
// The list row's detail: the place, else the city, else "No place yet".
QString dayDetail(const GuestsShowDay &day);

// The show pane's title (the place, else the short day) and subtitle (the long day and the
// city when it adds something).
QString paneTitle(const GuestsDayData &d);
QString paneSubtitle(const GuestsDayData &d);
// "Request deadline: Sat, 1 Mar 18:00".
QString deadlineText(const GuestsSettings &settings);
// The shows before and after `date` in the overview.
std::pair<std::optional<QString>, std::optional<QString>> neighbours(const std::optional<GuestsDaysResponse> &days,
                                                                    const QString &date);
// "Previous show: Fri, 6 Jun (Ctrl+[)": the help of a navigation button.
QString neighbourHelp(const char *english, const std::optional<QString> &date, const QString &shortcut);

// The statistic tiles: value and caption of "Tickets approved", caption of "Waiting for
// approval", value of "Tickets checked in" and whether it has reached the approved count.
QString approvedValue(const GuestsSummary &s);
QString approvedCaption(const GuestsSummary &s);
QString waitingCaption(const GuestsSummary &s);
QString checkedInValue(const GuestsSummary &s);
bool allCheckedIn(const GuestsSummary &s);

// The status pill of a request: text, tone (as an RBTone kind) and symbol.
struct Pill {
    QString text;
    int tone; // RBTone::Kind
    QString icon;
};
Pill statusPill(const GuestsRow &row);
// "Requested by Name (you)".
QString requestedText(const QString &name, bool mine);
// The pass name (looked up) and the request's info line, joined with " · ".
QString detailLine(const GuestsRow &row);

} // namespace GuestsFormat
