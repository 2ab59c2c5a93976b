#pragma once

#include "core/JSONValue.h"
#include "core/Json.h"
#include "money/MoneyBudget.h"
#include "money/MoneyOverview.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// One invoice in the tour's invoice list.
struct MoneyInvoiceRow {
    QString id;
    std::optional<QString> number, kind, refNumber;
    QString status;
    std::optional<bool> isProforma;
    std::optional<QString> issueDate, dueDate, paidOn, customerName, customerCountry, day, artistName, currency;
    std::optional<double> net, vat, gross;
    std::optional<bool> overdue;

    static MoneyInvoiceRow decode(const Json::Object &o);
    bool operator==(const MoneyInvoiceRow &) const = default;
};

// A show an invoice draft can be made from; identity "date|artist".
struct MoneyInvoiceShow {
    QString date;
    std::optional<QString> city;
    MoneyArtist artist;
    std::optional<QString> summary;

    QString id() const;
    static MoneyInvoiceShow decode(const Json::Object &o);
    bool operator==(const MoneyInvoiceShow &) const = default;
};

// The user's company as the issuer of invoices.
struct MoneyIssuer {
    std::optional<QString> country;
    bool ready = false;
    std::optional<bool> smallBusiness;
    std::optional<QString> legalName, vatId;
    std::optional<bool> portugal;

    static MoneyIssuer decode(const Json::Object &o);
    bool operator==(const MoneyIssuer &) const = default;
};

// The invoice list of a tour.
struct MoneyInvoices {
    QList<MoneyInvoiceRow> rows;
    QList<MoneyInvoiceShow> shows;
    MoneyIssuer issuer;
    bool edit = false;
    bool multi = false;
    QList<MoneyKeyLabel> statuses;
    std::optional<QString> csv;

    static MoneyInvoices decode(const Json::Object &o);
    bool operator==(const MoneyInvoices &) const = default;
};

// One line of an invoice. Quantity and price come as numbers or as typed text.
struct MoneyInvLine {
    std::optional<QString> label;
    std::optional<JSONValue> qty, price;

    // The figures the invoice page shows: a missing quantity counts as 1 and a missing price
    // as 0; a value that does not read as a number gives nothing (shown as "–", never as 0).
    std::optional<double> quantity() const;
    std::optional<double> unitPrice() const;
    std::optional<double> total() const;
    // What the editor's field starts with: a text as it is, a number in its editable form,
    // else empty.
    static QString fieldText(const std::optional<JSONValue> &value);

    static MoneyInvLine decode(const Json::Object &o);
    bool operator==(const MoneyInvLine &) const = default;
};

struct MoneyVatSuggestion {
    std::optional<QString> mode;
    std::optional<double> rate;
    std::optional<bool> check, reverseHint;

    static MoneyVatSuggestion decode(const Json::Object &o);
    bool operator==(const MoneyVatSuggestion &) const = default;
};

struct MoneyCountry {
    QString code, name;

    const QString &id() const { return code; }
    static MoneyCountry decode(const Json::Object &o);
    bool operator==(const MoneyCountry &) const = default;
};

// One invoice with what its page and editor need; also the answer of every invoice write.
struct MoneyInvoice {
    QString id;
    std::optional<QString> number, kind, refNumber;
    QString status;
    std::optional<bool> isProforma;
    std::optional<QString> issueDate, dueDate, paidOn, customerName, customerCountry, day, currency;
    std::optional<double> net, vat, gross;
    std::optional<bool> overdue;
    std::optional<QString> lang, serviceDate, customerAddress, customerVatId, customerEmail;
    QList<MoneyInvLine> lines;
    std::optional<QString> vatMode;
    std::optional<double> vatRate;
    std::optional<bool> vatManual;
    std::optional<QString> taxNote, note, refInvoiceId;
    std::optional<MoneyVatSuggestion> suggestion;
    std::optional<MoneyIssuer> issuer;
    std::optional<bool> edit;
    std::optional<qint64> maxLines;
    std::optional<QList<MoneyKeyLabel>> modes;
    std::optional<QList<MoneyCountry>> countries;
    std::optional<QMap<QString, double>> rates;
    std::optional<QString> pdf;

    // "Invoice 2025-014", "Pro forma invoice Draft", "Credit note …".
    QString title() const;
    // The name of the customer's country from `countries`, else the code itself.
    std::optional<QString> countryName() const;

    static MoneyInvoice decode(const Json::Object &o);
    bool operator==(const MoneyInvoice &) const = default;
};
