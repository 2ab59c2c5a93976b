/*
 * Holds everything the money page of one show needs, as plain values that can be copied and
 * compared. MoneyShow is the root; the deal and settlement hold what was entered, while the box
 * office and result hold figures worked out by the service. Most fields are optional, so that a
 * value nobody gave stays distinct from a zero. The structs do no calculation; MoneyShowLines
 * turns them into text.
 */
#pragma once

#include "core/JSONValue.h"
#include "core/Json.h"
#include "money/MoneyOverview.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The deal of a show, as entered from the contract.
struct MoneyDeal {
    // The display code tells "guarantee", "door", "versus" and "plus" apart. An unset type is
    // shown with both the guarantee and the percentage, if there is one.
    std::optional<QString> dealType, currency;
    // breakEven is the split point of a "plus" deal; when unset, the deal table explains that
    // empty means costs plus guarantee.
    std::optional<double> guarantee, percent, breakEven, production, buyouts, deposit;
    // Unset is shown like false, as a deposit not received yet.
    std::optional<bool> depositPaid;
    std::optional<double> withholdingPct, agencyPct, managementPct;
    // The two dates are shown only with the matching contractStatus, "sent" or "signed".
    std::optional<QString> merchTerms, notes, contractStatus, contractSentOn, contractSignedOn;

    static MoneyDeal decode(const Json::Object &o);
    bool operator==(const MoneyDeal &) const = default;
};

// A deal type the deal editor offers.
struct MoneyDealType {
    QString key, label;
    std::optional<QString> hint;

    const QString &id() const { return key; }
    static MoneyDealType decode(const Json::Object &o);
    bool operator==(const MoneyDealType &) const = default;
};

// A further line of a settlement; the amount is kept as the service stores it.
struct MoneyExtra {
    std::optional<QString> label;
    std::optional<JSONValue> amount;

    static MoneyExtra decode(const Json::Object &o);
    // A defaulted comparison needs every member type to be comparable, so JSONValue must keep its
    // own operator==.
    bool operator==(const MoneyExtra &) const = default;
};

// The settlement as entered for the show. Cash and transfer payments are kept apart here, while
// MoneyResult has a single paid figure.
struct MoneySettlement {
    std::optional<qint64> sold, comps;
    std::optional<double> gross, ticketTax, ticketFees, expenses, paidCash, paidTransfer;
    std::optional<QString> notes, settledAt;
    std::optional<QList<MoneyExtra>> extras;
    std::optional<bool> settled;

    static MoneySettlement decode(const Json::Object &o);
    bool operator==(const MoneySettlement &) const = default;
};

// One ticket count of a show.
struct MoneyCount {
    QString id;
    std::optional<QString> countedOn;
    std::optional<qint64> sold, comps;
    std::optional<double> gross;
    std::optional<QString> note, source;
    std::optional<qint64> delta, pct;

    static MoneyCount decode(const Json::Object &o);
    bool operator==(const MoneyCount &) const = default;
};

// The currency here belongs to the ticket price and goes before the show's own currency, which is
// the fallback.
struct MoneyDetails {
    std::optional<qint64> capacity;
    std::optional<double> ticketPrice;
    std::optional<QString> currency, promoterName;

    static MoneyDetails decode(const Json::Object &o);
    bool operator==(const MoneyDetails &) const = default;
};

// The payout prints tax and fees as deductions between gross and net, and expenses as a deduction
// between net and after. All six figures arrive ready, so a change to one does not update the
// others.
struct MoneyBox {
    std::optional<double> gross, tax, fees, net, expenses, after;

    static MoneyBox decode(const Json::Object &o);
    bool operator==(const MoneyBox &) const = default;
};

// Unlike MoneyExtra, the amount is already a number here and needs no reading before display.
struct MoneyResultExtra {
    std::optional<QString> label;
    std::optional<double> amount;

    static MoneyResultExtra decode(const Json::Object &o);
    bool operator==(const MoneyResultExtra &) const = default;
};

// The payout of a show as the service works it out; the percentage texts come ready to show.
struct MoneyResult {
    // The payout treats a missing type as a guarantee when it lists the fee.
    std::optional<QString> type;
    std::optional<double> guarantee, percent;
    std::optional<QString> pct, whtPct;
    // door is the amount printed beside the percentage in "door" and "versus" deals; split is the
    // threshold above which the bonus of a "plus" deal counts.
    std::optional<double> door, split, bonus, fee;
    // Names the side of a "versus" deal that gets the check mark: "guarantee" or "percent".
    std::optional<QString> versusWon;
    std::optional<double> production, buyouts;
    std::optional<QList<MoneyResultExtra>> extras;
    std::optional<double> total, withholding, deposit, depositOpen, due, paid, open, agency;
    std::optional<QString> agencyPct;
    std::optional<double> management;
    std::optional<QString> managementPct;
    std::optional<double> artistNet;

    static MoneyResult decode(const Json::Object &o);
    bool operator==(const MoneyResult &) const = default;
};

struct MoneyMerchItem {
    std::optional<QString> name;
    std::optional<qint64> sold;
    std::optional<double> gross;

    static MoneyMerchItem decode(const Json::Object &o);
    bool operator==(const MoneyMerchItem &) const = default;
};

// Merch carries its own currency, used for its gross and net instead of the show's.
struct MoneyMerch {
    std::optional<QString> currency;
    std::optional<JSONValue> pieces; // a number or a text, as the service sends it
    std::optional<double> gross, net, venueCut;
    std::optional<QList<MoneyMerchItem>> items;

    static MoneyMerch decode(const Json::Object &o);
    bool operator==(const MoneyMerch &) const = default;
};

// Rights start out false, so a default-made object grants nothing.
struct MoneyShowRights {
    bool edit = false;
    bool countsEdit = false;
    bool reopen = false;

    static MoneyShowRights decode(const Json::Object &o);
    bool operator==(const MoneyShowRights &) const = default;
};

// Download paths of a show's documents.
struct MoneyPDF {
    std::optional<QString> settlement, dealMemo;

    static MoneyPDF decode(const Json::Object &o);
    bool operator==(const MoneyPDF &) const = default;
};

// The money of one show.
struct MoneyShow {
    // Part of the selection key as it stands; for display only the first ten characters are read
    // as the day.
    QString date;
    MoneyArtist artist;
    std::optional<QString> city, place, status, type, currency;
    std::optional<MoneyDeal> deal;
    std::optional<MoneySettlement> settlement;
    QList<MoneyCount> counts;
    std::optional<MoneyDetails> details;
    std::optional<MoneyBox> box;
    std::optional<QString> source;
    std::optional<MoneyResult> result;
    std::optional<MoneyMerch> merch;
    QList<MoneyDealType> dealTypes;
    std::optional<qint64> maxExtras;
    std::optional<MoneyPDF> pdf;
    MoneyShowRights rights;

    // The selection key of this show's page.
    QString showKey() const;

    static MoneyShow decode(const Json::Object &o);
    // Compares member by member down through the nested structs, with doubles compared exactly, so
    // the smallest difference in one amount makes two shows unequal.
    bool operator==(const MoneyShow &) const = default;
};
