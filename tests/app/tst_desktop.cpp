// The application among the desktop's parts: the desktop's colour scheme followed live from a
// portal on a session bus, a second start handing over to the first, Qt's own texts in German,
// the tray's menu and panel, what the user is offered where nothing opens a document or an
// address, and the main window's size kept for the next start. The buses are private to the
// test (a dbus-daemon of its own), with a portal and a first client that the test plays.
#include "ShellTest.h"

#include "app/WhenNothingOpens.h"
#include "app/RoadbrindleApp.h"
#include "app/UniqueInstance.h"
#include "app/views/MainWindow.h"
#include "app/views/MenuBarExtra.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/AppAppearance.h"
#include "design/AppLook.h"
#include "design/Ask.h"
#include "design/DesktopAppearance.h"
#include "support/AllTexts.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVariant>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSystemTrayIcon>

using namespace Qt::StringLiterals;
using namespace ShellTest;

// The settings portal as a desktop runs it: Read answers the colour scheme it holds, and a
// change goes out as SettingChanged.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint colorScheme = 0;

public slots:
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        if (nameSpace == u"org.freedesktop.appearance"_s && key == u"color-scheme"_s)
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(uint(0))));
    }
};

class DesktopTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};
    QProcess m_bus;
    QString m_address;
    QList<std::pair<QUrl, bool>> m_opened;

    // A connection of its own to the test's bus (one per party: the portal, each client).
    QDBusConnection connection(const QString &name) { return QDBusConnection::connectToBus(m_address, name); }

    // The question box the offer opened (top-level, visible), if any.
    static QMessageBox *openBox()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    static void closeBoxes()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                box->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What a text field's context menu says, opened as the user opens it (the menu key).
    static QStringList contextMenuTexts(QLineEdit &edit)
    {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4), edit.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&edit, &event);
        QStringList texts;
        QMenu *menu = nullptr;
        for (int tries = 0; tries < 50 && !menu; ++tries) {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                QTest::qWait(20);
        }
        if (!menu)
            return texts;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        menu->close();
        return texts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        Areas::provideTexts();
        // The tray's "Quit" closes every window; the test goes on after it.
        QApplication::setQuitOnLastWindowClosed(false);
        if (QStandardPaths::findExecutable(u"dbus-daemon"_s).isEmpty())
            QSKIP("dbus-daemon is not installed");
        m_bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
        QVERIFY(m_bus.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
        m_address = QString::fromLatin1(m_bus.readLine().trimmed());
        Desktop::setHookForTesting([this](const QUrl &url, bool inFolder) { m_opened.append({url, inFolder}); });
    }

    void cleanupTestCase()
    {
        Desktop::setHookForTesting({});
        Desktop::setNothingOpensHandler({});
        for (const QString &name : {u"portal"_s, u"appearance"_s, u"first"_s, u"second"_s, u"third"_s})
            QDBusConnection::disconnectFromBus(name);
        m_bus.terminate();
        m_bus.waitForFinished(3000);
    }

    void init()
    {
        resetEverything(m_server);
        m_opened.clear();
        Desktop::setNothingOpensForTesting(false);
    }

    void cleanup()
    {
        closeBoxes();
        Settings::remove(u"language"_s);
        RoadbrindleApp::installQtTranslation();
    }

    // The desktop turns dark while the application runs, and light again: the portal's
    // signal is heard (subscribed once the event loop runs) and the palette follows.
    void colourSchemeFollowsThePortalLive()
    {
        QDBusConnection portalBus = connection(u"portal"_s);
        FakePortal portal;
        QVERIFY(portalBus.registerObject(u"/org/freedesktop/portal/desktop"_s, &portal, QDBusConnection::ExportAllSlots));
        QVERIFY(portalBus.registerService(u"org.freedesktop.portal.Desktop"_s));

        AppLook::install(false);
        DesktopAppearance &desktop = DesktopAppearance::shared();
        desktop.start(connection(u"appearance"_s));
        QTRY_VERIFY(desktop.following());
        QVERIFY(!AppAppearance::isDark());

        for (const uint scheme : {1u, 0u, 1u}) {
            portal.colorScheme = scheme;
            QDBusMessage changed = QDBusMessage::createSignal(u"/org/freedesktop/portal/desktop"_s,
                                                              u"org.freedesktop.portal.Settings"_s, u"SettingChanged"_s);
            changed << u"org.freedesktop.appearance"_s << u"color-scheme"_s << QVariant::fromValue(QDBusVariant(scheme));
            QVERIFY(portalBus.send(changed));
            const bool dark = scheme == 1;
            QTRY_COMPARE(AppAppearance::isDark(), dark);
            QCOMPARE(QApplication::palette().color(QPalette::Window).lightness() < 128, dark);
        }
        portalBus.unregisterService(u"org.freedesktop.portal.Desktop"_s);
    }

    // A second start in the session hands over to the first and ends: the first's window
    // comes to the front (from minimised), and no second window is made.
    void secondStartRaisesTheFirst()
    {
        RoadbrindleApp app;
        auto first = std::make_unique<UniqueInstance>(connection(u"first"_s));
        QVERIFY(first->claim());
        QVERIFY(first->holdsName());
        connect(first.get(), &UniqueInstance::activated, &app, &RoadbrindleApp::raiseMainWindow);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
        app.mainWindow()->showMinimized();
        QTRY_VERIFY(app.mainWindow()->isMinimized());

        UniqueInstance second(connection(u"second"_s));
        QVERIFY(!second.claim()); // the start ends here
        QVERIFY(!second.holdsName());
        QTRY_VERIFY(!app.mainWindow()->isMinimized());
        QVERIFY(app.mainWindow()->isVisible());
        int mainWindows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            mainWindows += qobject_cast<MainWindow *>(w) ? 1 : 0;
        QCOMPARE(mainWindows, 1);

        // Once the first has ended, the next start runs as the first.
        first.reset();
        UniqueInstance third(connection(u"third"_s));
        QVERIFY(third.claim());
        QVERIFY(third.holdsName());
    }

    // With German chosen, Qt's own texts are German too: a text field's context menu.
    void qtOwnTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("german");
        QTest::newRow("German") << u"de"_s << true;
        QTest::newRow("English") << u"en"_s << false;
    }

    void qtOwnTextsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, german);
        Settings::setValue(u"language"_s, language);
        QCOMPARE(RoadbrindleApp::installQtTranslation(), german);
        QLineEdit edit;
        edit.setText(u"Soundcheck"_s);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const QStringList texts = contextMenuTexts(edit);
        QVERIFY(!texts.isEmpty());
        const QString undo = texts.first().section(QLatin1Char('\t'), 0, 0);
        QCOMPARE(undo, QCoreApplication::translate("QLineEdit", "&Undo"));
        if (german) {
            QCOMPARE(undo, u"&Rückgängig"_s);
            QVERIFY(texts.join(u' ').remove(u'&').contains(u"Einfügen"_s)); // Paste
        } else {
            QCOMPARE(undo, u"&Undo"_s);
        }
    }

    // The tray icon is not made before the window's first paint, which does not wait for it,
    // and comes right after it without anything asking for it.
    void trayAfterFirstPaint()
    {
        RoadbrindleApp app;
        QVERIFY(signIn(app.store(), m_server));
        QVERIFY(!app.findChild<MenuBarExtra *>());
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
        QTRY_VERIFY(app.findChild<MenuBarExtra *>());
        QCOMPARE(app.findChild<MenuBarExtra *>(), app.menuBarExtra());
        QVERIFY(!app.menuBarExtra()->trayIcon()->icon().isNull());
        // The brand's symbol is drawn at the panels' sizes (it covers more than half of each).
        for (const int size : {16, 22, 48}) {
            const QImage drawn = app.menuBarExtra()->trayIcon()->icon().pixmap(size, size).toImage();
            QCOMPARE(drawn.size(), QSize(size, size));
            int opaque = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    opaque += qAlpha(drawn.pixel(x, y)) > 128 ? 1 : 0;
            QVERIFY2(opaque > size * size * 2 / 5, qPrintable(QString::number(opaque)));
        }
    }

    // While what the start asked for is still out, the tray waits for it after the first
    // paint, so that the answers reach the window first; a read that does not end holds it
    // up for a second at most.
    void trayAfterTheStartsAnswers_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("the answers land") << true;
        QTest::newRow("a read that does not end") << false;
    }

    void trayAfterTheStartsAnswers()
    {
        QFETCH(bool, answered);
        RoadbrindleApp app;
        QVERIFY(signIn(app.store(), m_server));
        QTRY_VERIFY(!app.store().loading());
        app.store().setLoading(true);
        QElapsedTimer since;
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
        since.start();
        QTest::qWait(200);
        QVERIFY(!app.findChild<MenuBarExtra *>());
        if (answered) {
            app.store().setLoading(false);
            QTRY_VERIFY_WITH_TIMEOUT(app.findChild<MenuBarExtra *>(), 500);
            QVERIFY(since.elapsed() < 900);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(app.findChild<MenuBarExtra *>(), 3000);
            QVERIFY(since.elapsed() >= 900);
            app.store().setLoading(false);
        }
        QVERIFY(!app.menuBarExtra()->trayIcon()->icon().isNull());
    }

    // The tray's context menu opens the window, refreshes and quits, in the interface's words.
    void trayMenu()
    {
        RoadbrindleApp app;
        QVERIFY(signIn(app.store(), m_server));
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(app.mainWindow()));
        MenuBarExtra *extra = app.menuBarExtra();
        QMenu *menu = extra->menu();
        QVERIFY(menu);
        QCOMPARE(extra->trayIcon()->contextMenu(), menu);
        QStringList texts;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        QCOMPARE(texts, (QStringList{L10n::lookup(L10n::Area::App, "Open Roadbrindle"), L10n::lookup(L10n::Area::App, "Refresh"),
                                     L10n::lookup(L10n::Area::App, "Quit Roadbrindle")}));
        QVERIFY(!extra->trayIcon()->icon().isNull());

        app.mainWindow()->hide();
        menu->findChild<QAction *>(u"trayOpen"_s)->trigger();
        QTRY_VERIFY(app.mainWindow()->isVisible());

        m_server.clearRequests();
        menu->findChild<QAction *>(u"trayRefresh"_s)->trigger();
        QTRY_VERIFY(!m_server.requests(u"GET"_s, u"/api/v1/tours"_s).isEmpty());

        menu->findChild<QAction *>(u"trayQuit"_s)->trigger();
        QTRY_VERIFY(!app.mainWindow()->isVisible());
    }

    // A tray host that starts after the application (a panel started late or restarted) gets
    // the icon: it is shown as soon as the host's name appears on the session bus.
    void trayComesBackWithItsHost()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (scripts/test gives one)");
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("a tray host runs already");
        AppStore store;
        MenuBarExtra extra(store);
        QVERIFY(!extra.trayIcon()->isVisible());
        QDBusConnection host = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"tray-host"_s);
        QVERIFY(host.registerService(u"org.kde.StatusNotifierWatcher"_s));
        QTRY_VERIFY(extra.trayIcon()->isVisible());
        host.unregisterService(u"org.kde.StatusNotifierWatcher"_s);
        QDBusConnection::disconnectFromBus(u"tray-host"_s);
    }

    // The panel stays within the screen's free area whichever edge the tray is on.
    void trayPanelStaysOnScreen_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QPoint>("expected");
        const QRect area(0, 0, 1920, 1040); // a bottom panel of 40 below
        QTest::newRow("top tray") << QRect(1800, 0, 24, 24) << QPoint(1920 - 300, 27);
        QTest::newRow("bottom tray") << QRect(1800, 1048, 24, 24) << QPoint(1920 - 300, 1040 - 400);
        QTest::newRow("pointer on a bottom panel") << QRect(900, 1060, 1, 1) << QPoint(750, 1040 - 400);
        QTest::newRow("left edge") << QRect(0, 500, 24, 24) << QPoint(0, 527);
    }

    void trayPanelStaysOnScreen()
    {
        QFETCH(QRect, anchor);
        QFETCH(QPoint, expected);
        const QRect area(0, 0, 1920, 1040);
        const QSize panel(300, 400);
        const QPoint at = MenuBarExtra::panelPosition(anchor, panel, area);
        QCOMPARE(at, expected);
        QVERIFY(area.contains(QRect(at, panel)));
    }

    // Where nothing opens a document or an address, the user is told so and offered what
    // still helps; the offer's button does it.
    void nothingOpensThis_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("action");
        const QString pdf = QDir::homePath() + u"/Downloads/Day sheet.pdf"_s;
        QTest::newRow("a saved PDF") << QUrl::fromLocalFile(pdf) << u"No application on this computer opens this file."_s
                                     << pdf << u"Show in folder"_s;
        QTest::newRow("a web page") << QUrl(u"https://roadbrindle.app/t/spring"_s)
                                    << u"No application on this computer opens this link."_s
                                    << u"https://roadbrindle.app/t/spring"_s << u"Copy address"_s;
        QTest::newRow("a mail address") << QUrl(u"mailto:crew@example.com?subject=Hi"_s)
                                        << u"No application on this computer opens this link."_s << u"crew@example.com"_s
                                        << u"Copy address"_s;
        QTest::newRow("a calendar") << QUrl(u"webcal://roadbrindle.app/cal/x.ics"_s)
                                    << u"No application on this computer opens this link."_s
                                    << u"webcal://roadbrindle.app/cal/x.ics"_s << u"Copy address"_s;
    }

    void nothingOpensThis()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QFETCH(QString, action);
        WhenNothingOpens::install();
        Desktop::setNothingOpensForTesting(true);
        QGuiApplication::clipboard()->clear();
        if (url.isLocalFile()) {
            QDir().mkpath(QFileInfo(url.toLocalFile()).absolutePath());
            QFile file(url.toLocalFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n");
            file.close();
            QVERIFY(!Desktop::openDocument(url.toLocalFile()));
        } else {
            QVERIFY(!Desktop::openUrl(url, Desktop::Scheme::Web | Desktop::Scheme::Mail | Desktop::Scheme::Calendar));
        }
        QTRY_VERIFY(openBox());
        QMessageBox *box = openBox();
        QCOMPARE(box->text(), L10n::lookup(L10n::Area::App, message));
        QCOMPARE(box->informativeText(), detail);
        auto *button = box->findChild<QPushButton *>(QString::fromLatin1(Ask::ActionButton));
        QVERIFY(button);
        QCOMPARE(button->text(), L10n::lookup(L10n::Area::App, action));

        m_opened.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        if (url.isLocalFile()) {
            QTRY_COMPARE(m_opened.size(), 1);
            QCOMPARE(m_opened.first().first, url);
            QVERIFY(m_opened.first().second); // shown in its folder
        } else {
            QTRY_COMPARE(QGuiApplication::clipboard()->text(), detail);
            QVERIFY(m_opened.isEmpty());
        }
    }

    // The main window opens at the size and place it had when it was closed.
    void windowGeometryIsKept()
    {
        AppStore store;
        QSize closedAt;
        {
            MainWindow window(store);
            window.resize(window.minimumSize() + QSize(37, 21));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            closedAt = window.size();
            QVERIFY(window.close());
        }
        MainWindow again(store);
        QCOMPARE(again.size(), closedAt);
        QVERIFY(again.size() != QSize(1200, 780));
    }
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
