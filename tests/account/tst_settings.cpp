// The settings window from end to end: opened with its shortcut in the running app, each tab
// used as a user would, ending with sign-out from the account tab.

#include "AccountTest.h"
#include "app/ShellTest.h"

#include "account/AccountModel.h"
#include "account/views/AccountAppearanceTab.h"
#include "account/views/AccountDataTab.h"
#include "account/views/AccountGeneralTab.h"
#include "account/views/AccountLookPreview.h"
#include "account/views/AccountNotificationsTab.h"
#include "account/views/AccountProfileFieldRow.h"
#include "account/views/AccountProfileTab.h"
#include "account/views/AccountScreens.h"
#include "account/views/AccountSecurityTab.h"
#include "account/views/AccountSignedInGate.h"
#include "design/AccountStatusLine.h"
#include "account/views/AppSettingsRoot.h"
#include "app/RoadbrindleApp.h"
#include "app/Updater.h"
#include "app/views/AppWindow.h"
#include "app/views/LoginView.h"
#include "app/views/MainWindow.h"
#include "app/views/RootView.h"
#include "comms/views/CommsNotificationSettingsView.h"
#include "comms/views/CommsScreens.h"
#include "core/Desktop.h"
#include "core/Settings.h"
#include "design/AppAppearance.h"
#include "design/AppLook.h"
#include "design/AppearanceSettingsSection.h"
#include "design/RBSaveBar.h"
#include "design/RBSegmentedPicker.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::StringLiterals;

// Runs the real application once, from sign-in by typing to sign-out, as one long test whose steps
// build on each other. startApp, signInByTyping and openSettings must run in that order, since
// each needs the window the one before it left open. The tab helper then selects a page by index
// and returns it in its own type. A server made anew in init answers the app and records its
// requests, while the account model and the look are shared objects that outlive the app. For that
// reason cleanup resets the look and the language as well as the app.
class SettingsEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void settingsFromEndToEnd();

private:
    void startApp();
    void signInByTyping();
    AppSettingsRoot *openSettings();
    template <class T>
    T *tab(AppSettingsRoot *root, int index);
    void shootTabs(AppSettingsRoot *root, const QString &language);

    // Members are destroyed in reverse order, so the app goes before the server it talks to.
    // cleanup keeps the same order.
    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<RoadbrindleApp> m_app;
    QTemporaryDir m_folder;
};

void SettingsEndToEndTest::initTestCase()
{
    Areas::provideTexts();
    provideCommsScreens();
    provideAccountScreens();
    AppLook::install();
    // The hook drops every address it is given and the presenter answers 0 at once, so neither
    // opens anything that would wait for a person.
    Desktop::setHookForTesting([](const QUrl &, bool) {});
    Updater::setPresenterForTesting([](const Updater::Alert &) { return 0; });
    QVERIFY(m_folder.isValid());
}

void SettingsEndToEndTest::init()
{
    m_server = AccountTest::startServer();
    QVERIFY(m_server);
    // Stored before the app is built, because a language takes effect when the app starts, as the
    // German step shows.
    Settings::setValue(u"language"_s, u"en"_s);
    AppLook::shared().setAppearance(u"light"_s);
}

void SettingsEndToEndTest::cleanup()
{
    m_app.reset();
    m_server.reset();
    AppLook::shared().setAppearance(u"light"_s);
    // A failed check leaves the test early, perhaps with text at 1.3 or German stored, so both are
    // put back here and not only in the test.
    AppLook::shared().setTextScale(1.15);
    Settings::setValue(u"language"_s, u"en"_s);
}

void SettingsEndToEndTest::startApp()
{
    // On the second start the old app must already be gone: make_unique builds the new one before
    // the assignment would drop the old one.
    m_app = std::make_unique<RoadbrindleApp>();
    m_app->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app->mainWindow()));
}

void SettingsEndToEndTest::signInByTyping()
{
    LoginView *login = m_app->mainWindow()->rootView()->loginView();
    QVERIFY(login);
    QTest::keyClicks(login->emailField(), u"tm@example.com"_s);
    QTest::keyClicks(login->passwordField(), u"secret"_s);
    // Return in the password field submits the form, so no button is looked up.
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(m_app->mainWindow()->rootView()->isSignedInLayout(), 10000);
}

// Returns null when the window does not show within five seconds or holds other content, so
// callers check the result before using it.
AppSettingsRoot *SettingsEndToEndTest::openSettings()
{
    // A shortcut is matched only in the active window. On macOS Qt's ControlModifier is the
    // Command key.
    m_app->mainWindow()->activateWindow();
    QTest::keyClick(m_app->mainWindow(), Qt::Key_Comma, Qt::ControlModifier);
    if (!QTest::qWaitFor([this] { return m_app->settingsWindow() && m_app->settingsWindow()->isVisible(); }, 5000))
        return nullptr;
    return qobject_cast<AppSettingsRoot *>(m_app->settingsWindow()->content());
}

// Selecting the page first makes it the visible one, so later clicks and typing reach it. The
// result is null when the page at this index is not a T.
template <class T>
T *SettingsEndToEndTest::tab(AppSettingsRoot *root, int index)
{
    root->tabs()->setCurrentIndex(index);
    return qobject_cast<T *>(root->tabs()->widget(index));
}

void SettingsEndToEndTest::shootTabs(AppSettingsRoot *root, const QString &language)
{
    // The names follow the tab order and i indexes both, so a new tab needs a name here too. Six
    // tabs in two modes give twelve pictures per language, such as
    // account-settings-general-en-light.
    const char *names[] = {"general", "appearance", "notifications", "profile", "security", "account"};
    for (const QString &mode : {u"light"_s, u"dark"_s}) {
        AppAppearance::apply(mode);
        for (int i = 0; i < root->tabs()->count(); ++i) {
            root->tabs()->setCurrentIndex(i);
            QTest::qWait(150); // loads answer and layouts settle before the picture
            ShellTest::screenshot(root->window(),
                                  u"account-settings-"_s + QLatin1String(names[i]) + u'-' + language + u'-' + mode);
        }
    }
    // Back to light, so that the dark mode checked next in the test can only come from the picker.
    AppAppearance::apply(u"light"_s);
    root->tabs()->setCurrentIndex(0);
}

void SettingsEndToEndTest::settingsFromEndToEnd()
{
    startApp();
    signInByTyping();
    AppSettingsRoot *root = openSettings();
    QVERIFY(root);
    QCOMPARE(root->tabs()->count(), 6);
    QCOMPARE(root->tabs()->tabText(3), u"Profile"_s);
    QCOMPARE(root->frame()->size(), QSize(600, 560));
    // The flags arrive through the model that the window attached.
    QTRY_VERIFY(AccountModel::shared().flags().has_value());
    shootTabs(root, u"en"_s);

    // Appearance: dark mode and a larger text size apply at once.
    auto *appearance = tab<AccountAppearanceTab>(root, 1);
    // Emitting activated by hand runs the connected code as a user's choice would.
    emit appearance->settings()->colourMode()->activated(u"dark"_s);
    QTRY_VERIFY(AppAppearance::isDark());
    emit appearance->settings()->textSize()->activated(1.3);
    QTRY_COMPARE(AppLook::textScale(), 1.3);
    // The label is 13 pixels at scale 1.0, and 13 × 1.3 = 16.9 rounds to 17.
    QTRY_COMPARE(appearance->preview()->rowLabels().first()->font().pixelSize(), 17);
    // The frame grows by 1.3 / 1.15: 600 becomes 678.3 and 560 becomes 633.04, both rounded.
    QTRY_COMPARE(root->frame()->size(), QSize(678, 633));
    ShellTest::screenshot(root->window(), u"account-settings-appearance-larger-dark"_s);
    emit appearance->settings()->colourMode()->activated(u"light"_s);
    emit appearance->settings()->textSize()->activated(1.15);

    // Notifications: the comms settings while signed in, the pane the inbox's area hands in.
    auto *notifications = tab<AccountNotificationsTab>(root, 2);
    QVERIFY(qobject_cast<CommsNotificationSettingsView *>(notifications->settings()));
    QVERIFY(notifications->gate()->showsContent());

    // Profile: fill in and save.
    auto *profile = tab<AccountProfileTab>(root, 3);
    QTRY_VERIFY(profile->showsForm());
    QTest::keyClicks(profile->row(u"allergies"_s)->lineEdit(), u"Peanuts"_s);
    QTest::mouseClick(profile->saveBar()->button(), Qt::LeftButton);
    QTRY_COMPARE(m_server->requests(u"PUT"_s, u"/api/v1/me/profile"_s).size(), 1);
    // Waits for the save to finish before the test moves to another tab.
    QTRY_VERIFY(profile->saveBar()->button()->isEnabled());

    // Security: change the password; the new one signs in from now on.
    auto *security = tab<AccountSecurityTab>(root, 4);
    QTest::keyClicks(security->currentField(), u"secret"_s);
    QTest::keyClicks(security->newField(), u"n3w-secret"_s);
    QTest::keyClicks(security->repeatField(), u"n3w-secret"_s);
    QTest::mouseClick(security->savePasswordButton(), Qt::LeftButton);
    // The text is optional; value_or turns a missing one into an empty string, so the comparison
    // keeps waiting for the message.
    QTRY_COMPARE(security->statusLine()->text().value_or(QString()), u"Password saved. Other devices were logged out."_s);

    // Account: export into a chosen folder.
    const QString target = m_folder.filePath(AccountDataTab::exportName());
    // The chooser is set on the class and refers to the local target, so it may only be called
    // while this function runs.
    AccountDataTab::setFileChooser([&](QWidget *, const QString &) { return target; });
    auto *data = tab<AccountDataTab>(root, 5);
    QTest::mouseClick(data->exportButton(), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(target));

    // General: German is stored now and shown after a restart.
    auto *general = tab<AccountGeneralTab>(root, 0);
    // Looked up by its stored code, so the order of the entries does not matter.
    general->languagePicker()->setCurrentIndex(general->languagePicker()->findData(u"de"_s));
    // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so it is
    // emitted here.
    emit general->languagePicker()->activated(general->languagePicker()->currentIndex());
    QCOMPARE(Settings::value(u"language"_s).toString(), u"de"_s);
    QCOMPARE(root->tabs()->tabText(3), u"Profile"_s); // unchanged until the restart
    // The root and tab pointers fetched so far belong to this app. After this line root and data
    // are fetched again and the others are not used.
    m_app.reset();
    startApp(); // the session survives in the keychain
    QTRY_VERIFY_WITH_TIMEOUT(m_app->mainWindow()->rootView()->isSignedInLayout(), 10000);
    root = openSettings();
    QVERIFY(root);
    QCOMPARE(root->tabs()->tabText(3), u"Profil"_s);
    QCOMPARE(root->tabs()->tabText(2), u"Mitteilungen"_s);
    shootTabs(root, u"de"_s);

    // Sign out from the account tab: the sign-in screen, and nothing of the account kept.
    data = tab<AccountDataTab>(root, 5);
    QTest::mouseClick(data->signOutButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_app->mainWindow()->rootView()->isSignedInLayout());
    QVERIFY(!AccountModel::shared().flags());
    QVERIFY(!AccountModel::shared().profile());
    QVERIFY(!data->gate()->showsContent());
    QVERIFY(m_app->settingsWindow()->isVisible()); // the window stays, its tabs say why they are empty
    // The same root still serves here, because signing out leaves the settings window open.
    QVERIFY(!tab<AccountGeneralTab>(root, 0)->timeFormatShown());

    // Escape closes the window.
    m_app->settingsWindow()->activateWindow();
    // Activation arrives through the event loop, so Escape waits until the window is active.
    QTRY_VERIFY(m_app->settingsWindow()->isActiveWindow());
    QTest::keyClick(m_app->settingsWindow(), Qt::Key_Escape);
    QTRY_VERIFY(!m_app->settingsWindow()->isVisible());
}

QTEST_MAIN(SettingsEndToEndTest)
#include "tst_settings.moc"
