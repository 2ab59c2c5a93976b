#pragma once

#include "guests/GuestsRecords.h"

#include <QtCore/QDate>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// What the guest-list editors hold while the user types, and the request bodies they send.
// Number inputs stay text from the form to the body: the service decides what they mean.

// The guest request editor's fields.
struct GuestsRequestDraft {
    QString first;
    QString last;
    QString affiliation;
    int plus = 0; // 0 to 49
    QString passID; // empty: no pass
    bool aftershow = false;
    QString email;
    QString phone;
    QString notes;

    // The fields of an existing request.
    static GuestsRequestDraft from(const GuestsRow &row);
    // Either name, without blanks at its ends, is enough.
    bool canSave() const;
    // The nine keys, each exactly as typed.
    QJsonObject body() const;

    // "Add guest", "Request guests" or "Edit guest"; the save button "Save" or "Send request".
    static QString title(bool editing, bool manager);
    static QString saveTitle(bool editing, bool manager);
    // "Guest only", else "+2 · 3 tickets".
    static QString companionsText(int plus);
    // The pass picker's label: its name, and "(used/quota)" when it has a quota.
    static QString passLabel(const GuestsPass &pass);
    // The hint under the guest fields for a show's list; nothing without one.
    static std::optional<QString> limitHint(const std::optional<GuestsDayData> &detail, bool editing);
    // The toast after saving: a new request's answer body decides between the two.
    static QString savedToast(bool editing, const QByteArray &answer);
};

// The rules sheet's fields.
struct GuestsSettingsDraft {
    QString scope = QStringLiteral("day"); // "day" or "tour"
    QString total;
    QString maxPer;
    bool hasCutoff = false;
    QDate cutoffDay = QDate::currentDate();
    QString cutoffTime = QStringLiteral("18:00");
    bool requireApproval = true;
    bool showAll = false;
    bool adminOnly = false;
    QList<GuestsPass> passes;
    QMap<QString, QString> quotas; // pass id → typed quota
    QString newPass;

    // Fills the fields from the service's rules of the show on `showDate`.
    void use(const GuestsSettingsResponse &response, const QString &showDate);
    QJsonObject body() const;
};

// The ticket limits pane's inputs.
struct GuestsLimitsDraft {
    std::optional<GuestsLimits> data;
    QString def;
    QMap<QString, QString> values;  // show date → typed own limit
    QMap<QString, QString> initial; // the own limits as read

    // Replaces every input by the record's.
    void use(const GuestsLimits &limits);
    // Whether an input differs from what was read (blanks at the ends don't count).
    bool dirty() const;
    // The default and only the changed shows; a cleared show gets the default's text.
    QJsonObject body() const;
    // "Place, City · Capacity 800".
    static QString placeLine(const GuestsLimitDay &day);
    // "12 (+3)".
    static QString ticketText(const GuestsLimitDay &day);
};

// Day texts of the rules sheet's deadline: a picked calendar day is the day sent, in every
// time zone of the user.
namespace GuestsLocalDate {
std::optional<QDate> read(const QString &text);
QString write(const QDate &day);
} // namespace GuestsLocalDate

// The file name of a door list: "<tour name with _ for blanks>-<date>-guestlist.<kind>"
// ("Tour" without a tour).
QString guestsDoorListName(const std::optional<QString> &tourName, const QString &date, const QString &kind);
