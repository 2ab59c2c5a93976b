#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>

// One client per desktop session: the first one holds the application's well-known name on
// the session bus (the desktop id) and answers org.freedesktop.Application there; a second
// start finds the name taken, asks the holder to show its window (Activate) and ends, instead
// of running a second poller and tray icon on the same settings, cache and keyring. Without a
// session bus every start runs on its own.
class UniqueInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    static constexpr const char *objectPath = "/app/roadbrindle/Roadbrindle";

    explicit UniqueInstance(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~UniqueInstance() override;

    // Takes the name. False when another client holds it: that one has been asked to show its
    // window (the call is sent before this returns). True also without a session bus.
    bool claim();
    // Whether this one holds the name.
    bool holdsName() const { return m_holds; }

public slots:
    // org.freedesktop.Application, as the desktop's launcher and a second start call it.
    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);
    void ActivateAction(const QString &action, const QVariantList &parameter, const QVariantMap &platformData);

signals:
    // The application's window is to come to the front.
    void activated();

private:
    QDBusConnection m_bus;
    bool m_holds = false;
};
