#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

// A notification for the desktop, made from an inbox item.
struct CommsLocalNotification {
    QString identifier; // "rb-" + the item's id
    QString title;
    QString subtitle;   // empty when none
    QString body;
    QString thread;     // the tour, else "roadbrindle"
    QMap<QString, QString> info; // what a click hands back: "id" and the target's fields

    bool operator==(const CommsLocalNotification &) const = default;
};

// The desktop's notification service and the launcher's unread count, behind one small
// interface: the running app talks to the freedesktop services over D-Bus, tests to a
// recording stand-in.
class CommsNotificationCenter : public QObject {
    Q_OBJECT

public:
    // What the desktop allows. On the freedesktop bus there is no permission to ask for: a
    // running notification service counts as allowed.
    enum class Authorization { NotDetermined, Denied, Authorized, Provisional, Ephemeral };

    using QObject::QObject;

    // Whether this run can reach a notification service at all (a session bus).
    virtual bool isAvailable() const = 0;
    // What is known now. Where finding out takes a round trip (the freedesktop bus), the
    // answer comes later through authorizationChanged(); until then it is NotDetermined.
    virtual Authorization authorization() = 0;
    // Asks again; on the freedesktop bus this looks for the service once more.
    virtual Authorization requestAuthorization() = 0;
    virtual void post(const CommsLocalNotification &notification) = 0;
    // Withdraws shown notifications by identifier.
    virtual void remove(const QStringList &identifiers) = 0;
    virtual void removeAll() = 0;
    // The unread count on the launcher's icon; 0 hides it.
    virtual void setBadge(int count) = 0;

signals:
    // A shown notification was clicked; `info` is what it was posted with.
    void clicked(const QMap<QString, QString> &info);
    // What authorization() answers has changed.
    void authorizationChanged();
};
