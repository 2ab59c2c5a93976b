/*
 * Keeps two flags, dark and reduced motion, in step with the desktop settings portal over D-Bus.
 * After start, values come in two ways: as replies to the two Read calls, and as SettingChanged
 * signals, which pass through portalSignal and settingChanged. Both end in set, which unwraps the
 * value and emits changed only when a flag flips.
 */
#include "design/DesktopAppearance.h"

#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusError>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtDBus/QDBusVariant>
#include <QtCore/QTimer>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kReducedMotion = QStringLiteral("reduced-motion");
} // namespace

DesktopAppearance &DesktopAppearance::shared()
{
    // Created at first use and not deleted, so no destructor runs at exit.
    static DesktopAppearance *desktop = new DesktopAppearance;
    return *desktop;
}

void DesktopAppearance::start()
{
    start(QDBusConnection::sessionBus());
}

void DesktopAppearance::start(const QDBusConnection &bus)
{
    if (m_started)
        return;
    // Set before the connection is checked, so a later start does nothing even when this bus was
    // not connected.
    m_started = true;
    m_bus = bus;
    if (!m_bus.isConnected())
        return;
    // Subscribed from the running loop: the start calls this before the loop runs.
    QTimer::singleShot(0, this, &DesktopAppearance::subscribe);
    read(kColorScheme);
    read(kReducedMotion);
}

void DesktopAppearance::subscribe()
{
    m_following = m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                                SLOT(portalSignal(QDBusMessage)));
    if (!m_following)
        qWarning("The desktop's colour scheme is not followed: %s", qPrintable(m_bus.lastError().message()));
}

void DesktopAppearance::portalSignal(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 3)
        return;
    const QVariant value = arguments.at(2);
    // The value may come as a QDBusVariant or already unpacked; the second is wrapped again, so
    // settingChanged gets one type.
    const QDBusVariant wrapped = value.metaType() == QMetaType::fromType<QDBusVariant>() ? value.value<QDBusVariant>()
                                                                                        : QDBusVariant(value);
    settingChanged(arguments.at(0).toString(), arguments.at(1).toString(), wrapped);
}

void DesktopAppearance::read(const QString &key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kNamespace << key;
    // An unanswered call ends as an error after 3000 ms, and the flags then stay as they are.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 3000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher *w) {
        // The watcher is still emitting its signal here, so it is deleted later, from the event
        // loop.
        w->deleteLater();
        const QDBusPendingReply<QVariant> reply = *w;
        if (reply.isError())
            return; // no portal, or it does not know the key: no preference
        set(key, reply.value());
    });
}

std::optional<uint> DesktopAppearance::unwrap(const QVariant &value)
{
    QVariant v = value;
    // Peels one layer a turn, four at most. A variant in a variant around 1 takes two turns, and
    // the third finds the plain number and leaves the loop; with a fifth layer the switch below
    // finds no number.
    for (int depth = 0; depth < 4; ++depth) {
        if (v.canConvert<QDBusVariant>() && v.metaType() == QMetaType::fromType<QDBusVariant>()) {
            v = v.value<QDBusVariant>().variant();
            continue;
        }
        if (v.metaType() == QMetaType::fromType<QDBusArgument>()) {
            const QDBusArgument arg = v.value<QDBusArgument>();
            // Data that is still marshalled and is no variant, such as an array, has no number to
            // give.
            if (arg.currentType() != QDBusArgument::VariantType)
                return std::nullopt;
            v = qdbus_cast<QDBusVariant>(arg).variant();
            continue;
        }
        break;
    }
    switch (v.typeId()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const qlonglong n = v.toLongLong();
        if (n < 0)
            return std::nullopt;
        return uint(n);
    }
    default:
        return std::nullopt;
    }
}

void DesktopAppearance::settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    if (nameSpace != kNamespace)
        return;
    set(key, QVariant::fromValue(value));
}

void DesktopAppearance::set(const QString &key, const QVariant &value)
{
    const std::optional<uint> n = unwrap(value);
    if (key == kColorScheme) {
        // A missing number compares unequal to 1 and so counts as no preference. Going from 1 to 2
        // emits changed, from 2 to 0 does not, as both mean not dark.
        const bool dark = n == 1u;
        if (dark != m_prefersDark) {
            m_prefersDark = dark;
            emit changed();
        }
    } else if (key == kReducedMotion) {
        const bool reduce = n == 1u;
        if (reduce != m_reduceMotion) {
            m_reduceMotion = reduce;
            emit changed();
        }
    }
}
