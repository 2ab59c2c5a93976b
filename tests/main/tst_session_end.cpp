// The service ends the session (a 401) while the user types into a sheet: the sign-in screen
// says why with the e-mail kept, and what was typed is offered again to the same user once
// signed in again, never to another one; the inbox's poll ends the session the same way.
#include "app/views/LoginView.h"
#include "comms/CommsNotifier.h"
#include "core/DayFormat.h"
#include "files/FilesModel.h"
#include "design/PlanUpload.h"
#include "files/views/FilesListView.h"
#include "support/ApiOutcome.h"
#include "support/DemoSession.h"
#include "support/DemoSheets.h"

#include <QtTest/QtTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The sign-in screen must still show this address after the session ends, and signing in again as
// the same user relies on it.
const QString demoEmail = u"demo@roadbrindle.app"_s;

// The sign-in answer of another user of the same service.
QByteArray otherUser(const QString &token)
{
    // The id and the e-mail both differ from the demo user's, so the app sees a different person
    // and not a renewed session.
    return QJsonDocument(QJsonObject{{u"token"_s, token},
                                     {u"user"_s, QJsonObject{{u"id"_s, u"u-other"_s}, {u"email"_s, u"other@roadbrindle.app"_s}}}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

class SessionEndTest : public QObject {
    Q_OBJECT

private:
    // Declared before m_app, so it is destroyed after it and the app never outlives its server.
    standin::Server m_server{u"demo"_s};
    test::DemoSession m_app;

    // Looked up on every call because the view comes and goes with the session; null means that
    // the window holds no sign-in screen, which oldUploadsRefusalLeavesTheNewSession checks for.
    LoginView *loginView() const { return m_app.window->findChild<LoginView *>(); }
    QDialog *unsavedText() const { return m_app.window->findChild<QDialog *>(u"unsavedText"_s); }

    // Signs in on the sign-in screen as a user would: the password typed, the button clicked.
    void signInAgain(const QString &email)
    {
        LoginView *login = loginView();
        QVERIFY(login && login->isVisible());
        // keyClicks adds to what is already there, so another address needs the field cleared
        // first. For the same user the kept address is used untouched.
        if (login->emailField()->text() != email) {
            login->emailField()->clear();
            QTest::keyClicks(login->emailField(), email);
        }
        QTest::keyClicks(login->passwordField(), u"demo"_s);
        QTest::mouseClick(login->signInButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.store->user().has_value(), 10000);
        // Gives the window time to show what follows a sign-in, such as the unsaved text dialog.
        QTest::qWait(300);
    }

private slots:
    void initTestCase() { QVERIFY(test::DemoSession::prepare(m_server)); }
    void init()
    {
        // Must come before start: a reply left by the previous test, such as the 401 that
        // inboxPollEndsTheSession leaves on the notification count, would otherwise meet the new
        // app's requests.
        m_server.clearReplies();
        QVERIFY(m_app.start(m_server));
    }
    void cleanup() { m_app.stop(); }

    void typedTextOutlivesTheSession_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("sameUser");
        QTest::newRow("401 at Save, the same user again") << u"save"_s << true;
        QTest::newRow("401 at the refresh, the same user again") << u"refresh"_s << true;
        QTest::newRow("401 at Save, another user signs in") << u"save"_s << false;
    }
    void typedTextOutlivesTheSession()
    {
        QFETCH(QString, ending);
        QFETCH(bool, sameUser);
        test::DemoSheets sheets(m_app);
        QWidget *sheet = sheets.open(u"new note"_s);
        QVERIFY(sheet);
        QLineEdit *title = nullptr;
        // Takes the first line the user could really type into; hidden, disabled and read-only
        // ones are passed over.
        for (QLineEdit *line : sheet->findChildren<QLineEdit *>()) {
            if (line->isVisible() && line->isEnabled() && !line->isReadOnly()) {
                title = line;
                break;
            }
        }
        QVERIFY(title);
        QPlainTextEdit *text = sheet->findChild<QPlainTextEdit *>();
        QVERIFY(text);
        QTest::keyClicks(title, u"Load-in moved"_s);
        text->setFocus();
        QTest::keyClicks(text, u"Trucks at the back door from 14:00"_s);

        // The new note belongs to today, so the path carries today's date. The same string scripts
        // the refusal and later counts the saves.
        const QString notes = u"/api/v1/tours/winter-run/days/"_s + DayFormat::todayISO() + u"/notes"_s;
        const standin::Reply ended{401, R"({"error":"unauthorized"})"_ba};
        if (ending == u"save"_s) {
            m_server.setReply(u"POST"_s, notes, ended);
            auto *save = sheet->findChild<QPushButton *>(u"sheetSave"_s);
            if (!save) {
                // Without the object name, a visible button labelled "Save" serves instead.
                for (QPushButton *button : sheet->findChildren<QPushButton *>())
                    if (button->text() == u"Save"_s && button->isVisible())
                        save = button;
            }
            QVERIFY(save && save->isEnabled());
            QTest::mouseClick(save, Qt::LeftButton);
        } else {
            // Nothing is saved in this case: the forced refresh meets the 401 while the text is
            // still only in the sheet.
            m_server.setReply(u"GET"_s, u"/api/v1/tours"_s, ended);
            test::await(m_app.store->refresh(true));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.store->user(), 5000);
        QTRY_VERIFY(loginView() && loginView()->isVisible());
        QCOMPARE(loginView()->error(), std::optional(u"Your session has ended. Please sign in again."_s));
        QCOMPARE(loginView()->emailField()->text(), demoEmail);
        // The text must not be offered over the sign-in screen, where it isn't yet known who will
        // sign in.
        QVERIFY(!unsavedText());
        // One POST when Save was clicked, none for the refresh; two would mean that the refused
        // save was sent again.
        QVERIFY(m_server.requests(u"POST"_s, notes).size() <= 1);
        // Left in place, the 401 could end the next session too. The recorded requests stay, as
        // the count after the sign-in still expects the one POST from Save.
        m_server.clearReplies();

        if (sameUser) {
            signInAgain(demoEmail);
            QTRY_VERIFY(unsavedText() && unsavedText()->isVisible());
            const auto *kept = unsavedText()->findChild<QPlainTextEdit *>(u"unsavedTextBody"_s);
            QVERIFY(kept);
            QVERIFY2(kept->toPlainText().contains(u"Load-in moved"_s), qPrintable(kept->toPlainText()));
            QVERIFY(kept->toPlainText().contains(u"Trucks at the back door from 14:00"_s));
            // The kept text also says which sheet it came from.
            QVERIFY(kept->toPlainText().contains(u"New note"_s));
            // Nothing was saved behind the user's back.
            QCOMPARE(m_server.requests(u"POST"_s, notes).size(), ending == u"save"_s ? 1 : 0);
        } else {
            // Set after clearReplies, which would remove it.
            m_server.setReply(u"POST"_s, u"/api/v1/session"_s, standin::Reply{200, otherUser(u"demo-token-dana"_s)});
            signInAgain(u"other@roadbrindle.app"_s);
            // A dialog that must not appear can't be waited for, so the check follows a fixed
            // pause.
            QTest::qWait(300);
            QVERIFY(!unsavedText());
            // A missing dialog is not enough: no text field in the window, hidden ones included,
            // may hold the first user's words.
            for (QPlainTextEdit *any : m_app.window->findChildren<QPlainTextEdit *>())
                QVERIFY(!any->toPlainText().contains(u"Trucks at the back door"_s));
        }
    }

    // The session ends while the files' upload chooser is open: the chooser closes with it, and
    // nothing picked in it is offered after the next sign-in.
    void chooserClosesWithTheSession()
    {
        m_app.store->setSection(TourSection::files);
        QTest::qWait(600);
        FilesListView *list = nullptr;
        // The assignment sits inside the condition so that each retry looks the view up again.
        QTRY_VERIFY((list = m_app.window->findChild<FilesListView *>()) && list->isVisible());
        QTRY_VERIFY(list->uploadButton() && list->uploadButton()->isEnabled());
        QTest::mouseClick(list->uploadButton(), Qt::LeftButton);
        QFileDialog *chooser = nullptr;
        QTRY_VERIFY((chooser = m_app.window->findChild<QFileDialog *>()) && chooser->isVisible());
        m_server.setReply(u"GET"_s, u"/api/v1/tours"_s, standin::Reply{401, R"({"error":"unauthorized"})"_ba});
        test::await(m_app.store->refresh(true));
        QTRY_VERIFY(!m_app.store->user());
        QTRY_VERIFY(!chooser || !chooser->isVisible());
        m_server.clearReplies();
        signInAgain(demoEmail);
        // The model is shared and not tied to one sign-in, so a picked file could otherwise carry
        // over.
        QVERIFY(FilesModel::shared().pending().isEmpty());
        for (QFileDialog *open : m_app.window->findChildren<QFileDialog *>())
            QVERIFY(!open->isVisible());
    }

    // An upload's 401 that arrives after the user signed in again belongs to the session that
    // sent it: the new session stays signed in.
    void oldUploadsRefusalLeavesTheNewSession()
    {
        standin::Reply refused{401, R"({"error":"unauthorized"})"_ba};
        // Long enough for the refusal to land after the new sign-in: the pause before logout takes
        // 200 ms and signInAgain at least 300 ms, which leaves about a second for the rest.
        refused.delayMs = 1500;
        m_server.setReply(u"POST"_s, u"/api/v1/upload-probe"_s, refused);
        AppStore &store = *m_app.store;
        auto upload = PlanUpload::send(store, u"/api/v1/upload-probe"_s, u"POST"_s, {},
                                       {PlanUploadFile{u"file"_s, u"rider.txt"_s, QString(), "rider"_ba}}, nullptr);
        // Lets the upload leave under the old session before logout ends it.
        QTest::qWait(200);
        store.logout();
        QTRY_VERIFY(loginView() && loginView()->isVisible());
        signInAgain(demoEmail);
        // Waits for the delayed answer; the 401 must still reach the upload's caller, though it
        // must not touch the new session.
        const test::ApiOutcome out = test::apiOutcome(std::move(upload));
        QCOMPARE(out.status, 401);
        QTest::qWait(200);
        QVERIFY(store.user());
        QVERIFY(!loginView());
    }

    // The inbox's poll that the service answers 401 ends the session as any other request does.
    void inboxPollEndsTheSession()
    {
        m_server.setReply(u"GET"_s, u"/api/v1/notifications/count"_s, standin::Reply{401, R"({"error":"unauthorized"})"_ba});
        // Polls directly, so the test need not wait for the notifier's own timing.
        test::await(CommsNotifier::shared().poll());
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.store->user(), 5000);
        QTRY_VERIFY(loginView() && loginView()->isVisible());
        QCOMPARE(loginView()->error(), std::optional(u"Your session has ended. Please sign in again."_s));
        QCOMPARE(loginView()->emailField()->text(), demoEmail);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SessionEndTest)
#include "tst_session_end.moc"
