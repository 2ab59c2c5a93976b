#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtDBus/QDBusConnection>

#include <optional>

class QDBusMessage;
class QDBusVariant;

// The desktop's look preferences, read from the freedesktop settings portal
// (org.freedesktop.portal.Settings, namespace org.freedesktop.appearance): the colour scheme
// ("color-scheme": 1 prefers dark, 0 and 2 do not) and reduced motion ("reduced-motion": 1
// asks for it). Without a session bus or portal the desktop states no preference: light,
// full motion. Changes arrive live through the portal's SettingChanged signal.
class DesktopAppearance : public QObject
{
    Q_OBJECT
public:
    static DesktopAppearance &shared();

    // Connects to the portal: reads both values (without blocking) and subscribes to changes.
    // The subscription is made once the event loop runs, on the bus's own thread, and a
    // subscription the bus refuses is said on the log. Starting again does nothing.
    void start();
    // The same on another bus (tests give one with a portal of their own).
    void start(const QDBusConnection &bus);
    // Whether changes from the portal are heard.
    bool following() const { return m_following; }

    bool prefersDark() const { return m_prefersDark; }
    bool reduceMotion() const { return m_reduceMotion; }

    // The portal wraps values in one or more variants; returns the number inside, if any.
    static std::optional<uint> unwrap(const QVariant &value);

public slots:
    // The portal's SettingChanged(namespace, key, value).
    void settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

signals:
    void changed();

private slots:
    // SettingChanged as the bus delivers it: taken whole, since a slot with a D-Bus variant
    // among its arguments is not always one the bus can connect.
    void portalSignal(const QDBusMessage &message);

private:
    DesktopAppearance() : m_bus(QString()) {}
    void subscribe();
    void read(const QString &key);
    void set(const QString &key, const QVariant &value);

    QDBusConnection m_bus;
    bool m_started = false;
    bool m_following = false;
    bool m_prefersDark = false;
    bool m_reduceMotion = false;
};
