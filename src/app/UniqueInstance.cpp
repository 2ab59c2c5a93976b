#include "app/UniqueInstance.h"

#include "app/RoadbrindleApp.h"

#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusReply>

namespace {

// What the desktop needs to hand the focus to the window that comes forward: the launcher's
// token of this start (Wayland's activation token, X11's start-up id).
QVariantMap platformData()
{
    QVariantMap data;
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty())
        data.insert(QStringLiteral("activation-token"), QString::fromUtf8(token));
    const QByteArray startup = qgetenv("DESKTOP_STARTUP_ID");
    if (!startup.isEmpty())
        data.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(startup));
    return data;
}

} // namespace

UniqueInstance::UniqueInstance(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus) {}

UniqueInstance::~UniqueInstance()
{
    if (m_holds) {
        m_bus.unregisterService(RoadbrindleApp::desktopId());
        m_bus.unregisterObject(QString::fromLatin1(objectPath));
    }
}

bool UniqueInstance::claim()
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return true;
    const QString name = RoadbrindleApp::desktopId();
    // The object first: a start that finds the name taken calls it at once.
    m_bus.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAllSlots);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_holds = true;
        return true;
    }
    m_bus.unregisterObject(QString::fromLatin1(objectPath));
    if (!reply.isValid())
        return true; // the bus refused to say: better a second client than none
    QDBusMessage call = QDBusMessage::createMethodCall(name, QString::fromLatin1(objectPath),
                                                       QStringLiteral("org.freedesktop.Application"),
                                                       QStringLiteral("Activate"));
    call << platformData();
    // Waited for, so that the call has left before this process ends; events go on meanwhile
    // (the first client may be answering from this very thread, as in the tests).
    const QDBusMessage answer = m_bus.call(call, QDBus::BlockWithGui, 5000);
    if (answer.type() == QDBusMessage::ErrorMessage)
        qWarning("Roadbrindle is running already but did not answer: %s", qPrintable(answer.errorMessage()));
    return false;
}

void UniqueInstance::Activate(const QVariantMap &platformData)
{
    // The window system hands the focus over to the window only with the launcher's token.
    const QString token = platformData.value(QStringLiteral("activation-token")).toString();
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    emit activated();
}

void UniqueInstance::Open(const QStringList &, const QVariantMap &platformData)
{
    Activate(platformData);
}

void UniqueInstance::ActivateAction(const QString &, const QVariantList &, const QVariantMap &platformData)
{
    Activate(platformData);
}
