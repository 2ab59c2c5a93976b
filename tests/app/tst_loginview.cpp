// The sign-in screen against the stand-in: when its button may be pressed and what it says,
// the two steps of the login link, the guards of Return, the server line, and its sizes.
#include "ShellTest.h"

#include "app/views/LoginView.h"
#include "core/Desktop.h"
#include "core/Settings.h"
#include "design/AppLook.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;
using namespace ShellTest;

// Drives a LoginView through its own widgets and checks three sides of it: what the view reports,
// which requests reached the server, and what the AppStore holds afterwards. A test that needs a
// screen makes its own store and view, while the server and the list of opened addresses are
// shared and emptied by init(). Answers arrive through the event loop, so they are awaited with
// the QTRY_ macros.
class LoginViewTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{u"core"_s};
    // Filled by the hook that initTestCase() installs, in the order the addresses were opened.
    QList<QUrl> m_opened;

    // Counts start from zero in each test, because init() clears the recorded requests.
    QList<standin::Request> signIns() const { return m_server.requests(u"POST"_s, u"/api/v1/session"_s); }
    QList<standin::Request> linkRequests() const { return m_server.requests(u"POST"_s, u"/api/v1/session/link"_s); }

    // Types into a field as a person would.
    static void type(QLineEdit *field, const QString &text)
    {
        // Clearing first makes a second call replace the earlier text. With an empty text no key
        // is sent and the field is simply left empty.
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Sends a link request through the screen and waits for the second step.
    void reachSecondStep(LoginView &view)
    {
        QTest::mouseClick(view.linkModeButton(), Qt::LeftButton);
        type(view.emailField(), u"tm@example.com"_s);
        QTest::mouseClick(view.signInButton(), Qt::LeftButton);
        QTRY_VERIFY(view.linkSent());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // The hook stays installed for the whole run and captures this object. It only notes the
        // address and ignores the second argument.
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened.append(url); });
    }

    // Qt calls this before each test function and again before each data row, so rows do not see
    // one another's requests or settings.
    void init()
    {
        resetEverything(m_server);
        m_server.reset();
        // Replies set with setReply() would otherwise also answer the sign-ins of later tests.
        m_server.clearReplies();
        m_server.clearRequests();
        m_opened.clear();
        // emptyServerMeansTheDefault() sets this variable, and the environment belongs to the
        // whole process, so it has to be removed again here.
        qunsetenv("RB_DEFAULT_SERVER");
        AppLook::shared().reapply();
    }

    // The e-mail is judged without its surrounding spaces and the password as it stands. In link
    // mode the password plays no part and the title changes with the mode.
    void button_data()
    {
        QTest::addColumn<bool>("linkMode");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("disabled");
        QTest::newRow("empty") << false << QString() << QString() << u"Sign in"_s << true;
        QTest::newRow("no password") << false << u"tm@example.com"_s << QString() << u"Sign in"_s << true;
        QTest::newRow("complete") << false << u"tm@example.com"_s << u"secret"_s << u"Sign in"_s << false;
        // Three spaces trim down to nothing, so the button stays disabled although a password is
        // there.
        QTest::newRow("e-mail of spaces") << false << u"   "_s << u"secret"_s << u"Sign in"_s << true;
        QTest::newRow("e-mail with spaces around") << false << u"  tm@example.com "_s << u"secret"_s << u"Sign in"_s << false;
        // One space is a password of length one, so this row expects an enabled button.
        QTest::newRow("password of spaces counts") << false << u"tm@example.com"_s << u" "_s << u"Sign in"_s << false;
        QTest::newRow("link mode, e-mail") << true << u"tm@example.com"_s << QString() << u"Send login link"_s << false;
        QTest::newRow("link mode ignores the password") << true << u"tm@example.com"_s << u"secret"_s << u"Send login link"_s << false;
        QTest::newRow("link mode, e-mail of spaces") << true << u" \t "_s << QString() << u"Send login link"_s << true;
    }

    void button()
    {
        QFETCH(bool, linkMode);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, title);
        QFETCH(bool, disabled);
        AppStore store;
        LoginView view(store);
        view.show();
        // The password goes in before the mode changes, so the link-mode rows really have a
        // password already typed when the button is judged.
        type(view.passwordField(), password);
        if (linkMode)
            QTest::mouseClick(view.linkModeButton(), Qt::LeftButton);
        type(view.emailField(), email);
        QCOMPARE(view.buttonTitle(), title);
        QCOMPARE(view.buttonDisabled(), disabled);
        // The view's own answer and the state of the real widget are compared separately, so the
        // two cannot drift apart unnoticed.
        QCOMPARE(view.signInButton()->isEnabled(), !disabled);
        QCOMPARE(view.signInButton()->text(), title);
    }

    void signInSendsTheTextAsTyped()
    {
        AppStore store;
        LoginView view(store);
        view.show();
        // The spaces are there so that the trimming can be seen in the request that arrives.
        type(view.emailField(), u"  tm@example.com "_s);
        type(view.passwordField(), u"secret"_s);
        QTest::mouseClick(view.signInButton(), Qt::LeftButton);
        QTRY_VERIFY(store.user());
        // The store trims the e-mail; the password goes unchanged.
        QCOMPARE(signIns().size(), 1);
        QCOMPARE(signIns().first().json().value(u"email"_s).toString(), u"tm@example.com"_s);
        QCOMPARE(signIns().first().json().value(u"password"_s).toString(), u"secret"_s);
    }

    void returnGuards()
    {
        AppStore store;
        LoginView view(store);
        view.show();
        // An empty password: Return in its field does nothing.
        type(view.emailField(), u"tm@example.com"_s);
        // The key goes straight to the password field, which is still empty; the focus is on the
        // e-mail field at this point.
        QTest::keyClick(view.passwordField(), Qt::Key_Return);
        // That nothing is sent cannot be polled for, so the test gives a wrongly sent request 200
        // ms to show up before counting.
        QTest::qWait(200);
        QCOMPARE(signIns().size(), 0);

        // An e-mail of spaces passes the action's own guard (only an empty text stops it); the
        // service answers and the screen shows it.
        type(view.emailField(), u"   "_s);
        type(view.passwordField(), u"secret"_s);
        // The button applies the stricter rule. Return does not go through the button, so the
        // request below is sent although the button is disabled.
        QVERIFY(view.buttonDisabled());
        QTest::keyClick(view.passwordField(), Qt::Key_Return);
        QTRY_COMPARE(signIns().size(), 1);
        QCOMPARE(signIns().first().json().value(u"email"_s).toString(), QString());
        QTRY_VERIFY(view.error().has_value());
        QVERIFY(!store.user());
    }

    void aSecondPressWhileBusyDoesNothing()
    {
        // Status 401 with this error code makes the screen show its own wording for a refused
        // sign-in; the code itself is not displayed.
        m_server.setReply(u"POST"_s, u"/api/v1/session"_s, standin::Reply{401, R"({"error":"invalid_credentials"})", "application/json", 600});
        AppStore store;
        LoginView view(store);
        view.show();
        type(view.emailField(), u"tm@example.com"_s);
        type(view.passwordField(), u"nope"_s);
        QTest::mouseClick(view.signInButton(), Qt::LeftButton);
        // Read directly after the click, without running the event loop: the view has to be busy
        // before any answer can arrive.
        QVERIFY(view.isBusy());
        QVERIFY(!view.signInButton()->isEnabled());
        // Return bypasses the disabled button, so this checks that the action itself refuses to
        // start twice.
        QTest::keyClick(view.passwordField(), Qt::Key_Return);
        // The count below is taken only once the first request has ended; both presses have been
        // dealt with by then.
        QTRY_VERIFY(!view.isBusy());
        QCOMPARE(signIns().size(), 1);
        QCOMPARE(view.error(), std::optional<QString>(u"Email or password is wrong."_s));
        // Everything typed stays for a correction.
        QCOMPARE(view.emailField()->text(), u"tm@example.com"_s);
        QCOMPARE(view.passwordField()->text(), u"nope"_s);
    }

    void linkInTwoSteps()
    {
        AppStore store;
        LoginView view(store);
        view.show();
        QTest::mouseClick(view.linkModeButton(), Qt::LeftButton);
        QVERIFY(view.linkField()->isHidden() || !view.linkField()->isVisible());
        type(view.emailField(), u"tm@example.com"_s);
        // On the first step Return in the e-mail field does the same as the button and asks for a
        // link.
        QTest::keyClick(view.emailField(), Qt::Key_Return);
        QTRY_VERIFY(view.linkSent());
        QCOMPARE(linkRequests().size(), 1);
        QVERIFY(view.linkField()->isVisible());

        // Second step: Return in the e-mail field does nothing; an empty link field sends a new link.
        QTest::keyClick(view.emailField(), Qt::Key_Return);
        QTest::qWait(200);
        QCOMPARE(linkRequests().size(), 1);
        QCOMPARE(view.buttonTitle(), u"Send login link"_s);
        QTest::mouseClick(view.signInButton(), Qt::LeftButton);
        QTRY_COMPARE(linkRequests().size(), 2);
        // The button is disabled and Return is ignored while a request runs, so the next key press
        // has to wait for the end of this one.
        QTRY_VERIFY(!view.isBusy());

        // Typing a link turns the button into "Sign in"; a used link is refused.
        type(view.linkField(), u"https://example.com/login/unknown"_s);
        // On the second step the title follows the link field: empty means "Send login link", any
        // text typed here means "Sign in".
        QCOMPARE(view.buttonTitle(), u"Sign in"_s);
        QTest::keyClick(view.linkField(), Qt::Key_Return);
        QTRY_VERIFY(view.error().has_value());
        QCOMPARE(*view.error(), u"This link has expired or was already used."_s);

        // Switching modes keeps the second step and the link, and clears the message.
        QTest::mouseClick(view.passwordModeButton(), Qt::LeftButton);
        // The message belonged to the refused link and is gone as soon as the mode changes,
        // without a new request.
        QVERIFY(!view.error());
        QTest::mouseClick(view.linkModeButton(), Qt::LeftButton);
        QVERIFY(view.linkSent());
        QCOMPARE(view.linkField()->text(), u"https://example.com/login/unknown"_s);

        type(view.linkField(), m_server.lastLoginLink());
        QTest::mouseClick(view.signInButton(), Qt::LeftButton);
        QTRY_VERIFY(store.user());
    }

    void aFailedLinkRequestStaysOnTheFirstStep()
    {
        // Only the link request is refused here, with status 429; the error code is turned into
        // the sentence compared below.
        m_server.setReply(u"POST"_s, u"/api/v1/session/link"_s, standin::Reply{429, R"({"error":"too_many_attempts"})"});
        AppStore store;
        LoginView view(store);
        view.show();
        QTest::mouseClick(view.linkModeButton(), Qt::LeftButton);
        type(view.emailField(), u"tm@example.com"_s);
        QTest::mouseClick(view.signInButton(), Qt::LeftButton);
        // Waiting for the message first proves that the answer has arrived. Before that,
        // linkSent() would be false in any case.
        QTRY_VERIFY(view.error().has_value());
        QCOMPARE(*view.error(), u"Too many attempts. Please wait a moment."_s);
        QVERIFY(!view.linkSent());
    }

    void serverLine()
    {
        AppStore store;
        LoginView view(store);
        view.show();
        QCOMPARE(view.serverField()->text(), m_server.baseUrl()); // filled from the setting
        // The line is empty as long as the field holds the stored address, since there is nothing
        // unusual to point out.
        QCOMPARE(view.serverLine(), QString());
        QTest::mouseClick(view.serverToggle(), Qt::LeftButton);
        QCOMPARE(view.serverToggle()->text(), u"Hide server"_s);
        type(view.serverField(), u"rb.example.org"_s);
        QCOMPARE(view.serverLine(), QString()); // hidden while the field shows
        QTest::mouseClick(view.serverToggle(), Qt::LeftButton);
        // It shows only when the field is folded away and its text differs from the stored
        // address.
        QCOMPARE(view.serverLine(), u"Server: rb.example.org"_s);
        QTest::mouseClick(view.serverToggle(), Qt::LeftButton);
        type(view.serverField(), m_server.baseUrl());
        QTest::mouseClick(view.serverToggle(), Qt::LeftButton);
        QCOMPARE(view.serverLine(), QString()); // the stored address again
        QCOMPARE(view.serverToggle()->toolTip(), u"Only needed for a self-hosted Roadbrindle."_s);
    }

    void badServerAddress()
    {
        AppStore store;
        LoginView view(store);
        view.show();
        QTest::mouseClick(view.serverToggle(), Qt::LeftButton);
        type(view.serverField(), u"http://rb.example.org"_s); // plain http off this machine
        type(view.emailField(), u"tm@example.com"_s);
        // E-mail and password are both complete, so the server address is the only thing left to
        // object to.
        type(view.passwordField(), u"secret"_s);
        QTest::keyClick(view.passwordField(), Qt::Key_Return);
        QTRY_VERIFY(view.error().has_value());
        QCOMPARE(*view.error(), u"Bad server address"_s);
        QCOMPARE(signIns().size(), 0);
    }

    void emptyServerMeansTheDefault()
    {
        // The variable is set and the stored address removed before the view is made, because the
        // view fills its server field from them.
        qputenv("RB_DEFAULT_SERVER", m_server.baseUrl().toUtf8());
        Settings::remove(u"server"_s);
        AppStore store;
        LoginView view(store);
        view.show();
        QCOMPARE(view.serverField()->text(), m_server.baseUrl());
        QTest::mouseClick(view.serverToggle(), Qt::LeftButton);
        // Emptying the field goes one step further than the unset setting: signing in must then
        // fall back to the default by itself.
        view.serverField()->clear();
        type(view.emailField(), u"tm@example.com"_s);
        type(view.passwordField(), u"secret"_s);
        QTest::mouseClick(view.signInButton(), Qt::LeftButton);
        QTRY_VERIFY(store.user());
        // The address actually used is stored after signing in, not the empty text from the field.
        QCOMPARE(Settings::value(u"server"_s).toString(), m_server.baseUrl());
    }

    void forgotPasswordOpensTheServersPage()
    {
        AppStore store;
        LoginView view(store);
        view.show();
        QTest::mouseClick(view.forgotButton(), Qt::LeftButton);
        // The hook has already run when the click returns, so no waiting is needed.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first(), QUrl(m_server.baseUrl() + u"/password/forgot"_s));
        // Only in password mode.
        QTest::mouseClick(view.linkModeButton(), Qt::LeftButton);
        QVERIFY(!view.forgotButton()->isVisible());
    }

    // The expected sizes fit a factor of scale / 1.15 that does not go below 1, rounded to whole
    // pixels. For 1.3 that is about 1.130, so 380 becomes 429.6 and then 430, and 72 becomes 81.4
    // and then 81.
    void sizes_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("badge");
        QTest::newRow("unset") << 0.0 << 380 << 72;
        QTest::newRow("1.0") << 1.0 << 380 << 72;
        QTest::newRow("1.15") << 1.15 << 380 << 72;
        QTest::newRow("1.3") << 1.3 << 430 << 81;
        QTest::newRow("1.45") << 1.45 << 479 << 91;
    }

    void sizes()
    {
        QFETCH(double, scale);
        QFETCH(int, card);
        QFETCH(int, badge);
        // A scale of 0 marks the row in which the setting is not written at all.
        if (scale > 0)
            Settings::setValue(u"textScale"_s, scale);
        // sized() is static and is asked right after the setting changes, without a view.
        QCOMPARE(LoginView::sized(380), card);
        QCOMPARE(LoginView::sized(72), badge);
    }
};

// Supplies main(). The moc include below has to stay, because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(LoginViewTest)
#include "tst_loginview.moc"
