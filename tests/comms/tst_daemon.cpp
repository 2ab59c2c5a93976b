// The freedesktop notification road against a real notification daemon on a bus of its own:
// a posted notification shows, a click on its default action comes back with its information,
// withdrawing closes it, and the launcher count goes out as a signal. Skipped where the
// daemon (dunst) or a virtual display is not installed. A notification service inside this
// test's own thread shows that no question to the bus waits for its answer.

#include "comms/FreedesktopNotifications.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "support/AllTexts.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

class LauncherListener : public QObject {
    Q_OBJECT

public:
    QString uri;
    QVariantMap properties;
    int updates = 0;

public slots:
    void update(const QString &app, const QVariantMap &props)
    {
        uri = app;
        properties = props;
        ++updates;
    }
};

// A notification service that answers from the test's own thread: a question that blocks the
// thread until its answer comes would get none.
class InThreadDaemon : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList bodies;
    QStringList icons;
    QList<QStringList> actions;
    QList<QVariantMap> hints;

public slots:
    QStringList GetCapabilities() { return {u"body"_s, u"body-markup"_s, u"actions"_s}; }
    uint Notify(const QString &, uint, const QString &icon, const QString &, const QString &body,
                const QStringList &actionList, const QVariantMap &hintMap, int)
    {
        bodies.append(body);
        icons.append(icon);
        actions.append(actionList);
        hints.append(hintMap);
        return uint(bodies.size());
    }
    void CloseNotification(uint) {}
};

class DaemonTest : public QObject {
    Q_OBJECT

    QProcess m_display;
    QProcess m_bus;
    QProcess m_daemon;
    QString m_address;
    QProcessEnvironment m_env;

    int displayed()
    {
        QProcess ctl;
        ctl.setProcessEnvironment(m_env);
        ctl.start(u"dunstctl"_s, {u"count"_s, u"displayed"_s});
        ctl.waitForFinished(5000);
        return ctl.readAllStandardOutput().trimmed().toInt();
    }

    void dunstctl(const QStringList &arguments)
    {
        QProcess ctl;
        ctl.setProcessEnvironment(m_env);
        ctl.start(u"dunstctl"_s, arguments);
        ctl.waitForFinished(5000);
    }

private slots:
    void initTestCase()
    {
        Areas::provideTexts();
        for (const QString &tool : {u"dunst"_s, u"dunstctl"_s, u"Xvfb"_s, u"dbus-daemon"_s})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(tool + u" is not installed; the real daemon is not tried"_s));

        // A display for the daemon, and a bus that belongs to this test alone.
        m_display.setProcessChannelMode(QProcess::SeparateChannels);
        m_display.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s});
        QVERIFY(m_display.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(m_display.canReadLine(), 10000);
        const QString display = u":"_s + QString::fromLatin1(m_display.readLine().trimmed());
        m_bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
        QVERIFY(m_bus.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
        m_address = QString::fromLatin1(m_bus.readLine().trimmed());

        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(u"DISPLAY"_s, display);
        m_env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_address);
        m_daemon.setProcessEnvironment(m_env);
        m_daemon.start(u"dunst"_s, {});
        QVERIFY(m_daemon.waitForStarted(5000));

        QDBusConnection bus = QDBusConnection::connectToBus(m_address, u"daemon-test"_s);
        QVERIFY(bus.isConnected());
        QTRY_VERIFY_WITH_TIMEOUT(bus.interface()->isServiceRegistered(u"org.freedesktop.Notifications"_s), 10000);
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(u"daemon-test"_s);
        for (QProcess *process : {&m_daemon, &m_bus, &m_display}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000))
                    process->kill();
            }
        }
    }

    void postClickAndWithdraw()
    {
        QDBusConnection bus(u"daemon-test"_s);
        FreedesktopNotifications center(bus);
        QVERIFY(center.isAvailable());
        center.authorization(); // the service is looked for; the answer comes from the event loop
        QTRY_COMPARE(center.authorization(), CommsNotificationCenter::Authorization::Authorized);

        QSignalSpy clicks(&center, &CommsNotificationCenter::clicked);
        const CommsLocalNotification n{u"rb-n-9"_s, u"Soundcheck <moved>"_s, u"The Brindles"_s, u"Now at 16:30 & later"_s,
                                       u"t-spring"_s, {{u"id"_s, u"n-9"_s}, {u"tourId"_s, u"t-spring"_s}}};
        center.post(n);
        QTRY_COMPARE_WITH_TIMEOUT(displayed(), 1, 10000);

        dunstctl({u"action"_s, u"0"_s});
        QTRY_COMPARE_WITH_TIMEOUT(clicks.size(), 1, 10000);
        const auto info = clicks.first().first().value<QMap<QString, QString>>();
        QCOMPARE(info, n.info);

        center.post(CommsLocalNotification{u"rb-n-10"_s, u"Second"_s, {}, u"Body"_s, u"roadbrindle"_s, {{u"id"_s, u"n-10"_s}}});
        // The clicked one stays on screen until it is withdrawn or times out.
        QTRY_COMPARE_WITH_TIMEOUT(displayed(), 2, 5000);
        QTRY_COMPARE(center.shownCount(), 2); // its id arrives with the service's answer
        center.remove({u"rb-n-10"_s});
        QTRY_COMPARE_WITH_TIMEOUT(displayed(), 1, 5000);
        center.removeAll();
        QTRY_COMPARE_WITH_TIMEOUT(displayed(), 0, 5000);
    }

    void launcherCount()
    {
        QDBusConnection bus(u"daemon-test"_s);
        LauncherListener listener;
        QVERIFY(bus.connect(QString(), QString(), u"com.canonical.Unity.LauncherEntry"_s, u"Update"_s, &listener,
                            SLOT(update(QString, QVariantMap))));
        FreedesktopNotifications center(bus);
        center.setBadge(12);
        QTRY_COMPARE_WITH_TIMEOUT(listener.updates, 1, 5000);
        QCOMPARE(listener.uri, FreedesktopNotifications::launcherUri());
        QCOMPARE(listener.properties.value(u"count"_s).toLongLong(), 12);
        QCOMPARE(listener.properties.value(u"count-visible"_s).toBool(), true);
        center.setBadge(0);
        QTRY_COMPARE_WITH_TIMEOUT(listener.updates, 2, 5000);
        QCOMPARE(listener.properties.value(u"count-visible"_s).toBool(), false);
    }

    // The service is looked for and its capabilities asked without waiting: a service that
    // answers only from the event loop is found, and reads the body as typed, markup and "&"
    // escaped because it reads markup.
    void nothingWaitsForTheBus()
    {
        QProcess busProcess;
        busProcess.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
        QVERIFY(busProcess.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(busProcess.canReadLine(), 10000);
        const QString address = QString::fromLatin1(busProcess.readLine().trimmed());
        {
            QDBusConnection service = QDBusConnection::connectToBus(address, u"in-thread-service"_s);
            QDBusConnection client = QDBusConnection::connectToBus(address, u"in-thread-client"_s);
            InThreadDaemon daemon;
            QVERIFY(service.registerObject(u"/org/freedesktop/Notifications"_s, &daemon, QDBusConnection::ExportAllSlots));
            QVERIFY(service.registerService(u"org.freedesktop.Notifications"_s));

            FreedesktopNotifications center(client);
            QSignalSpy changed(&center, &CommsNotificationCenter::authorizationChanged);
            QElapsedTimer clock;
            clock.start();
            QCOMPARE(center.authorization(), CommsNotificationCenter::Authorization::NotDetermined);
            center.post(CommsLocalNotification{u"rb-n-1"_s, u"Soundcheck"_s, {}, u"<b>Now</b> at 16:30 & later"_s,
                                               u"t-spring"_s, {{u"id"_s, u"n-1"_s}}});
            QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
            QTRY_COMPARE(changed.size(), 1);
            QCOMPARE(center.authorization(), CommsNotificationCenter::Authorization::Authorized);
            QTRY_COMPARE(daemon.bodies, QStringList{u"&lt;b&gt;Now&lt;/b&gt; at 16:30 &amp; later"_s});
            QTRY_COMPARE(center.shownCount(), 1);
            // The application's icon and desktop entry by the desktop id, and the click's
            // label in the interface language (English here).
            const QString id = u"app.roadbrindle.Roadbrindle"_s;
            QCOMPARE(daemon.icons, QStringList{id});
            QCOMPARE(daemon.hints.first().value(u"desktop-entry"_s).toString(), id);
            QCOMPARE(daemon.actions.first(), (QStringList{u"default"_s, u"Open"_s}));

            Settings::setValue(u"language"_s, u"de"_s);
            center.post(CommsLocalNotification{u"rb-n-2"_s, u"Soundcheck"_s, {}, u"Jetzt"_s, u"t-spring"_s, {{u"id"_s, u"n-2"_s}}});
            QTRY_COMPARE(daemon.actions.size(), 2);
            QCOMPARE(daemon.actions.last(), (QStringList{u"default"_s, L10n::lookup(L10n::Area::Comms, "Open")}));
            QCOMPARE(daemon.actions.last().last(), u"Öffnen"_s);
            Settings::remove(u"language"_s);
        }
        QDBusConnection::disconnectFromBus(u"in-thread-service"_s);
        QDBusConnection::disconnectFromBus(u"in-thread-client"_s);
        busProcess.terminate();
        QVERIFY(busProcess.waitForFinished(3000));
    }
};

QTEST_MAIN(DaemonTest)
#include "tst_daemon.moc"
