#pragma once

#include "comms/CommsItem.h"

#include <QtCore/QString>

#include <optional>

// A group or tag the compose page can tick; the message keeps its key.
struct CommsAudienceOption {
    QString id;
    QString key;
    QString name;
    std::optional<QString> color;
    static CommsAudienceOption decode(const Json::Object &o);
    bool operator==(const CommsAudienceOption &) const = default;
};

// One person who can be addressed singly.
struct CommsPerson {
    QString id;
    QString key;
    QString name;
    std::optional<QString> group;
    static CommsPerson decode(const Json::Object &o);
    bool operator==(const CommsPerson &) const = default;
};

// One message sent in the tour, with its read counts.
struct CommsSent {
    QString id;
    QString kind;
    std::optional<QString> title;
    std::optional<QString> body;
    std::optional<QString> sender;
    std::optional<QString> created;
    std::optional<QStringList> audience;
    int nTo = 0;
    int nRead = 0;
    int nPush = 0;
    static CommsSent decode(const Json::Object &o);
    bool operator==(const CommsSent &) const = default;
};

// The messages page of one tour.
struct CommsMessages {
    bool canSend = false;
    QList<CommsItem> received;
    std::optional<QList<CommsSent>> sent;
    std::optional<int> nMembers;
    std::optional<int> nConnected;
    std::optional<int> nPush;
    std::optional<QList<CommsAudienceOption>> groups;
    std::optional<QList<CommsAudienceOption>> tags;
    std::optional<QList<CommsPerson>> people;
    static CommsMessages decode(const Json::Object &o);
    bool operator==(const CommsMessages &) const = default;
};

// One recipient of a sent message.
struct CommsRecipient {
    std::optional<QString> name;
    std::optional<QString> group;
    std::optional<QString> readAt;
    std::optional<QString> deliveredAt;
    std::optional<int> pushed;
    static CommsRecipient decode(const Json::Object &o);
    bool operator==(const CommsRecipient &) const = default;
};

// One sent message with its read receipts.
struct CommsMessageDetail : CommsSent {
    std::optional<QStringList> audienceNames;
    QList<CommsRecipient> recipients;
    static CommsMessageDetail decode(const Json::Object &o);
    bool operator==(const CommsMessageDetail &) const = default;
};

// The answer of a send.
struct CommsSendResult {
    std::optional<int> recipients;
    std::optional<QString> message;
    static CommsSendResult decode(const Json::Object &o);
};
