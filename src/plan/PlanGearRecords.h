#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The gear list of one tour with what an ATA carnet asks of each line (GET …/gear, and the
// answer of every gear write). Money values and weights are the service's texts: the client
// shows them and never calculates with them, so a number in their place fails the answer.

struct PlanGearTotals {
    int items = 0;
    int pieces = 0;
    std::optional<QString> value;
    std::optional<QString> weight;
    int missing = 0;
    int cases = 0;

    static PlanGearTotals decode(const Json::Object &o);
    bool operator==(const PlanGearTotals &) const = default;
};

struct PlanGearItem {
    QString id;
    std::optional<QString> caseNo;
    QString description;
    std::optional<QString> manufacturer;
    std::optional<QString> model;
    std::optional<QString> serialNo;
    int qty = 0;
    std::optional<QString> value;
    std::optional<QString> origin;
    std::optional<QString> weightKg;
    std::optional<QString> dims;
    std::optional<QString> notes;

    static PlanGearItem decode(const Json::Object &o);
    bool operator==(const PlanGearItem &) const = default;
};

// Another tour whose gear can be copied into this one.
struct PlanGearTour {
    QString id;
    QString name;
    std::optional<QString> artist;
    std::optional<QString> startDate;
    std::optional<int> n;

    static PlanGearTour decode(const Json::Object &o);
    bool operator==(const PlanGearTour &) const = default;
};

struct PlanGear {
    bool canEdit = false;
    QString currency;
    std::optional<QList<QString>> currencies;
    std::optional<QString> carnetNo;
    std::optional<QString> carnetHolder;
    std::optional<QString> gearCurrency;
    PlanGearTotals totals;
    QList<PlanGearItem> items;
    std::optional<QList<PlanGearTour>> otherTours;
    std::optional<int> imported;
    std::optional<int> copied;

    static PlanGear decode(const Json::Object &o);
    bool operator==(const PlanGear &) const = default;
};

// A value or weight of the gear list (the service's text, "1,450.00") in the interface
// language's form ("1.450,00" in German); a text that is no figure as it came.
QString planGearFigure(const QString &serviceText);
