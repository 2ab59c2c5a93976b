#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// A key of the service with its English label (budget categories, VAT modes, statuses,
// document kinds); screens pass the label through the text lookup.
struct MoneyKeyLabel {
    QString key, label;

    const QString &id() const { return key; }
    static MoneyKeyLabel decode(const Json::Object &o);
    bool operator==(const MoneyKeyLabel &) const = default;
};

// The planned and spent figures of one budget category.
struct MoneyCat {
    QString key, label;
    std::optional<double> planned, actual, diff;
    std::optional<qint64> pct, nReceipts, nLines;

    const QString &id() const { return key; }
    static MoneyCat decode(const Json::Object &o);
    bool operator==(const MoneyCat &) const = default;
};

// One planned budget line.
struct MoneyLine {
    QString id;
    std::optional<QString> category;
    QString label;
    std::optional<double> planned;
    std::optional<QString> note;

    static MoneyLine decode(const Json::Object &o);
    bool operator==(const MoneyLine &) const = default;
};

struct MoneyPayDays {
    std::optional<qint64> show, off, travel, all;

    static MoneyPayDays decode(const Json::Object &o);
    bool operator==(const MoneyPayDays &) const = default;
};

struct MoneyPaySum {
    std::optional<double> fees, perDiems, total;

    static MoneyPaySum decode(const Json::Object &o);
    bool operator==(const MoneyPaySum &) const = default;
};

struct MoneyPayRates {
    std::optional<double> showRate, offRate, travelRate, perDiem;
    std::optional<QString> firstDay, lastDay, note;

    static MoneyPayRates decode(const Json::Object &o);
    bool operator==(const MoneyPayRates &) const = default;
};

// The fee of one crew or band member.
struct MoneyCrewPay {
    QString memberId;
    std::optional<QString> name, role;
    std::optional<MoneyPayDays> days;
    std::optional<MoneyPaySum> sum;
    std::optional<MoneyPayRates> pay;

    const QString &id() const { return memberId; }
    static MoneyCrewPay decode(const Json::Object &o);
    bool operator==(const MoneyCrewPay &) const = default;
};

// One receipt: an entry of the budget, and the answer of saving one.
struct MoneyReceipt {
    QString id;
    std::optional<QString> day, vendor, category, lineId, lineLabel;
    std::optional<double> amount;
    std::optional<QString> currency;
    std::optional<double> rate;
    std::optional<QString> rateSource;
    std::optional<double> amountBase, tax;
    std::optional<QString> paidBy, note, aiStatus, fileName, fileMime, fileUrl;
    std::optional<bool> aiFailed;

    static MoneyReceipt decode(const Json::Object &o);
    bool operator==(const MoneyReceipt &) const = default;
};

// An earlier tour whose budget can be copied.
struct MoneySource {
    QString id;
    std::optional<QString> name, artist, startDate;
    std::optional<qint64> nLines, nPay;

    static MoneySource decode(const Json::Object &o);
    bool operator==(const MoneySource &) const = default;
};

struct MoneyEditRight {
    bool edit = false;

    static MoneyEditRight decode(const Json::Object &o);
    bool operator==(const MoneyEditRight &) const = default;
};

struct MoneyTourDates {
    std::optional<QString> startDate, endDate;

    static MoneyTourDates decode(const Json::Object &o);
    bool operator==(const MoneyTourDates &) const = default;
};

// The budget of a tour; every amount is in the base currency but a receipt's own amount and tax.
struct MoneyBudget {
    QString base;
    std::optional<double> planned, actual, left, incomeExpected, incomeSettled, resultPlanned, resultActual;
    std::optional<QStringList> otherCurrencies;
    std::optional<qint64> missingRate;
    std::optional<double> crewTotal;
    QList<MoneyCat> cats;
    QList<MoneyLine> lines;
    QList<MoneyCrewPay> crew;
    QList<MoneyReceipt> receipts;
    QList<MoneyKeyLabel> categories;
    std::optional<QList<MoneySource>> sources;
    MoneyEditRight rights;
    std::optional<bool> ai;
    std::optional<QString> zip;
    std::optional<MoneyTourDates> tour;

    // Nothing planned, spent or listed yet.
    bool isEmpty() const;
    // The label of a category key through the text lookup; "Other" for none or an unknown key.
    QString categoryLabel(const std::optional<QString> &key) const;

    static MoneyBudget decode(const Json::Object &o);
    bool operator==(const MoneyBudget &) const = default;
};

// The exchange-rate suggestion for a receipt in another currency.
struct MoneyFX {
    std::optional<QString> currency, base, day;
    std::optional<double> rate;

    static MoneyFX decode(const Json::Object &o);
};

// The answer of copying an earlier tour's budget: how many lines and fee rates came over.
struct MoneyCopied {
    qint64 lines = 0, rates = 0;

    static MoneyCopied decode(const Json::Object &o);
};
