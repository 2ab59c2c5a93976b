#pragma once

#include "core/Json.h"

#include <QtCore/QString>

#include <optional>

// Where a notification leads: a tour with a section and day, an area outside the tours, or a
// web path on the service's server. Any field may be missing.
struct CommsTarget {
    std::optional<QString> tourId;
    std::optional<QString> section;
    std::optional<QString> date;
    std::optional<QString> area;
    std::optional<QString> path;

    static CommsTarget decode(const Json::Object &o);
    bool operator==(const CommsTarget &) const = default;
};

// One notification of the personal inbox.
struct CommsItem {
    QString id;
    QString kind;
    std::optional<QString> title;
    std::optional<QString> body;
    std::optional<QString> url;
    std::optional<CommsTarget> target;
    std::optional<QString> tourId;
    std::optional<QString> tourName;
    std::optional<QString> artist;
    std::optional<QString> sender;
    std::optional<QString> created;
    bool read = false;
    std::optional<QString> readAt;

    static CommsItem decode(const Json::Object &o);
    bool operator==(const CommsItem &) const = default;

    // The title, else artist and tour name (those present) joined by " – "; may be empty.
    QString displayTitle() const;
    // Artist and tour name joined by " – ", those present (an empty one counts as present).
    QString tourLine() const;
    // The line under a row: tour line, sender and creation date, joined by " · ".
    QString meta() const;
};

// The inbox list answer.
struct CommsInbox {
    int unread = 0;
    QList<CommsItem> items;
    static CommsInbox decode(const Json::Object &o);
};

// The unread count and the newest notification's identifier.
struct CommsCount {
    int n = 0;
    std::optional<QString> latestId;
    std::optional<QString> latestAt;
    static CommsCount decode(const Json::Object &o);
};

// The unread count after a read mark.
struct CommsUnread {
    int unread = 0;
    static CommsUnread decode(const Json::Object &o);
};

// The answer of a simple action, with an optional text of the service's own.
struct CommsOK {
    std::optional<QString> message;
    static CommsOK decode(const Json::Object &o);
};
