#pragma once

#include "core/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One merch item of a tour.
struct MerchItem {
    QString id;

    static MerchItem decode(const Json::Object &o);
    bool operator==(const MerchItem &) const = default;
};

// The merch items of a tour, in the service's order.
struct MerchItemsResponse {
    QList<MerchItem> items;

    static MerchItemsResponse decode(const Json::Object &o);
};
