#pragma once

#include "core/Json.h"
#include "merch/MerchItem.h"
#include "merch/MerchRights.h"
#include "merch/MerchSheet.h"
#include "merch/MerchStock.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One size and quantity of a supplier order; identified by the size's id.
struct MerchOrderLine {
    QString variantId;
    QString itemName;
    QString label;
    qint64 qty = 0;

    static MerchOrderLine decode(const Json::Object &o);
    bool operator==(const MerchOrderLine &) const = default;
};

// One supplier order with its lines and the mail the service prepared for the supplier
// (GET …/merch/orders/<id>, and the answer of every action on it).
struct MerchOrderDetail {
    QString id;
    QString status;
    std::optional<QString> supplierId;
    std::optional<QString> supplierName;
    std::optional<QString> supplierCompany;
    std::optional<QString> supplierEmail;
    std::optional<QString> artistName;
    std::optional<QString> deliverDay;
    std::optional<QString> deliverTo;
    std::optional<QString> notes;
    std::optional<QString> tracking;
    QList<MerchOrderLine> lines;
    qint64 total = 0; // as the service counts it; never the sum of the lines
    QString subject;
    QString body;
    QString mailto;
    bool multi = false;
    QString tourStart;
    QString tourEnd;

    static MerchOrderDetail decode(const Json::Object &o);
};

// One size in the order form, with the service's suggested quantity; identified by the
// size's id.
struct MerchOrderRow {
    MerchVariant variant;
    qint64 stock = 0;
    qint64 onOrder = 0;
    MerchForecast forecast;
    qint64 suggest = 0; // only above 0 a suggestion

    static MerchOrderRow decode(const Json::Object &o);
    bool operator==(const MerchOrderRow &) const = default;
};

// A place and day an order can be delivered to: an upcoming show or hotel of the routing.
struct MerchDest {
    QString key; // sent as "dest"
    QString date;
    std::optional<QString> label;
    QString kind; // "hotel" marks a hotel
    std::optional<QString> text;
    bool late = false;

    static MerchDest decode(const Json::Object &o);
    bool operator==(const MerchDest &) const = default;
};

// What a new supplier order starts from (GET …/merch/orders/new).
struct MerchOrderForm {
    QList<MerchSupplier> suppliers;
    std::optional<MerchSupplier> supplier;
    QList<MerchOrderRow> rows;
    qint64 lead = 0; // delivery time in days; below 1 none
    std::optional<QString> minDate;
    QList<MerchDest> options;
    QString currency;
    MerchRights rights;

    static MerchOrderForm decode(const Json::Object &o);
};
