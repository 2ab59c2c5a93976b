// The errors, feedback, mail and sign-up panes, and the console's German texts.

#include "AdminTest.h"
#include "app/ShellTest.h"
#include "support/Screenshot.h"

#include "account/AccountFmt.h"
#include "design/AccountStatusLine.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminErrorsPane.h"
#include "admin/views/AdminFeedbackPane.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminMailPane.h"
#include "admin/views/AdminSettingsPane.h"
#include "core/Settings.h"
#include "design/RBPill.h"
#include "design/RBSaveBar.h"
#include "design/RBSectionHeader.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBSymbol.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

class PanesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void errors();
    void feedbackFilterAndStatus();
    void mailSetupAndTestMail();
    void settingsFill_data();
    void settingsFill();
    void settingsSave();
    void failedLoadsOfferRetry();
    void germanTexts();
    void symbolsResolve();

private:
    // Declared before m_pane because members are destroyed in reverse order: a pane still alive at
    // that point goes before the session it was built on.
    AdminTest::Session m_s;
    // Sole owner of the pane under test, which has no parent widget. The raw pointers in the tests
    // only borrow it and dangle after the next reset().
    std::unique_ptr<QWidget> m_pane;
};

// QtTest calls this before every test function and before every data row, so each of the eight
// settingsFill() rows starts with its own session. A failed check here keeps the test function
// from running.
void PanesTest::init()
{
    m_s = AdminTest::start();
    QVERIFY(m_s.server);
}

void PanesTest::cleanup()
{
    // The pane was built with a reference to the session's store, so it has to be deleted before
    // finish() gets the session.
    m_pane.reset();
    AdminTest::finish(m_s);
}

void PanesTest::errors()
{
    auto *pane = new AdminErrorsPane(*m_s.store);
    m_pane.reset(pane);
    pane->show();
    // The loading text has to be checked before the wait below, which ends with the list page in
    // its place.
    QVERIFY(AdminTest::showsText(pane, u"Loading errors…"_s));
    ShellTest::wait(AdminModel::shared().loadErrors(*m_s.store));
    QCOMPARE(pane->state(), pane->listPage());
    auto *first = pane->findChild<QWidget *>(u"error:1"_s);
    auto *second = pane->findChild<QWidget *>(u"error:2"_s);
    // findChild() returns null for a name it can't find. QVERIFY leaves the function then, so the
    // lookups below never go through a null row.
    QVERIFY(first && second);
    QCOMPARE(first->findChild<RBPill *>()->text(), u"3 times"_s);
    QCOMPARE(first->findChild<RBPill *>()->tone(), RBTone(RBTone::Danger));
    // A row without a repeat count has no pill at all, so the test looks for a missing widget and
    // not for an empty text.
    QVERIFY(!second->findChild<RBPill *>());
    // The expected time comes from AccountFmt::stamp() too, so this test doesn't pin down the date
    // format. The second row shows a dash in the same place.
    QCOMPARE(first->findChild<QLabel *>(u"context"_s)->text(),
             u"POST · /api/v1/t/x/days · Hanna Hall · "_s + AccountFmt::stamp(u"2025-03-01T09:00:00Z"_s));
    QCOMPARE(second->findChild<QLabel *>(u"context"_s)->text(), u"mo@hall.example · –"_s);
    QCOMPARE(first->findChild<QLabel *>(u"message"_s)->toolTip(), u"KeyError: 'start'"_s);
    // The trace shows when the row is opened.
    auto *trace = first->findChild<QLabel *>(u"trace"_s);
    // isVisible() is true only when every ancestor is shown as well. Without pane->show() above,
    // this check would pass for the wrong reason and the one after the click would fail.
    QVERIFY(!trace->isVisible());
    first->findChild<QToolButton *>(u"disclose"_s)->click();
    QVERIFY(trace->isVisible());
    QVERIFY(trace->text().startsWith(u"Traceback"_s));

    // An empty answer: "No errors".
    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/errors"_s, standin::Reply{200, R"({"errors":[]})"});
    ShellTest::wait(AdminModel::shared().loadErrors(*m_s.store));
    QVERIFY(AdminTest::showsText(pane, u"Nothing went wrong recently."_s));
}

void PanesTest::feedbackFilterAndStatus()
{
    auto *pane = new AdminFeedbackPane(*m_s.store);
    m_pane.reset(pane);
    pane->resize(900, 700);
    pane->show();
    QVERIFY(AdminTest::showsText(pane, u"Loading feedback…"_s));
    ShellTest::wait(AdminModel::shared().loadFeedback(*m_s.store));
    QCOMPARE(pane->state(), pane->listPage());
    auto *bug = pane->findChild<QWidget *>(u"feedback:fb-1"_s);
    auto *praise = pane->findChild<QWidget *>(u"feedback:fb-2"_s);
    auto *idea = pane->findChild<QWidget *>(u"feedback:fb-3"_s);
    // Tones follow the raw kind; the label comes from the answer, else the kind itself.
    QCOMPARE(bug->findChild<RBPill *>()->tone(), RBTone(RBTone::Danger));
    QCOMPARE(bug->findChild<RBPill *>()->text(), u"Bug"_s);
    QCOMPARE(praise->findChild<RBPill *>()->tone(), RBTone(RBTone::Accent));
    QCOMPARE(idea->findChild<RBPill *>()->tone(), RBTone(RBTone::Info));
    QCOMPARE(idea->findChild<RBPill *>()->text(), u"idea"_s);
    // The context line joins only the parts an entry has: three for fb-1, two for fb-3. With none,
    // as for fb-2, the label isn't created.
    QCOMPARE(bug->findChild<QLabel *>(u"context"_s)->text(), u"Spring Run · /days · E-7F3A"_s);
    QVERIFY(!praise->findChild<QLabel *>(u"context"_s));
    QCOMPARE(idea->findChild<QLabel *>(u"context"_s)->text(), u"Spring Run · E-0001"_s);
    QCOMPARE(praise->findChild<QLabel *>(u"time"_s)->text(), u"–"_s);
    // Unlike the context label, the user label exists even when there is no name to show, and is
    // then empty.
    QCOMPARE(praise->findChild<QLabel *>(u"user"_s)->text(), QString());
    test::screenshot(pane, u"admin"_s, u"feedback"_s);

    // The filter reloads at once; a status change is sent, then the list reloads.
    m_s.server->clearRequests();
    // Emitting the signal runs the pane's handler without a simulated click. The record was
    // cleared just before, so the exact list compared below holds this one request.
    emit pane->filter()->activated(u"new"_s);
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/feedback"_s),
                 QStringList{u"/api/v1/admin/feedback?status=new"_s});
    // The request is recorded before its answer reaches the model, so the test waits for the data
    // too before it looks up rows.
    QTRY_COMPARE(AdminModel::shared().feedback()->feedback.size(), 1);
    // Looked up afresh and not through bug, so the test doesn't rely on row widgets surviving a
    // reload.
    auto *status = pane->findChild<QWidget *>(u"feedback:fb-1"_s)->findChild<QComboBox *>(u"status"_s);
    QCOMPARE(status->currentData().toString(), u"new"_s);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex(), so the test
    // emits it itself. findData() turns the stored value into the index the signal carries.
    emit status->activated(status->findData(u"seen"_s));
    // The filter still asks for "new". Once fb-1 is "seen" the reload no longer returns it, and
    // the list goes from one entry to none.
    QTRY_VERIFY(AdminModel::shared().feedback()->feedback.isEmpty());
    // The parentheses around QJsonObject keep the preprocessor from splitting the macro's
    // arguments at the comma inside the braces.
    QCOMPARE(AdminTest::bodies(*m_s.server, u"PUT"_s, u"/api/v1/admin/feedback/fb-1"_s),
             QList<QJsonObject>{(QJsonObject{{u"status"_s, u"seen"_s}})});
    QVERIFY(AdminTest::showsText(pane, u"No feedback."_s));

    // "All" asks with an empty value; a refused change reloads all the same, with no message.
    emit pane->filter()->activated(QString());
    QTRY_COMPARE(AdminModel::shared().feedback()->feedback.size(), 3);
    QCOMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/feedback"_s).last(), u"/api/v1/admin/feedback?status="_s);
    m_s.server->setReply(u"PUT"_s, u"/api/v1/admin/feedback/fb-2"_s, standin::Reply{422, R"({"message":"No."})"});
    // Counted before the change is sent, so the wait below proves exactly one more load.
    const int loads = int(AdminTest::gets(*m_s.server, u"/api/v1/admin/feedback"_s).size());
    status = pane->findChild<QWidget *>(u"feedback:fb-2"_s)->findChild<QComboBox *>(u"status"_s);
    emit status->activated(status->findData(u"done"_s));
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/feedback"_s).size(), loads + 1);
    // "done" was asked for and refused, so the entry still has its earlier status.
    QCOMPARE(pane->findChild<QWidget *>(u"feedback:fb-2"_s)->findChild<QComboBox *>(u"status"_s)->currentData().toString(),
             u"seen"_s);
}

void PanesTest::mailSetupAndTestMail()
{
    auto *pane = new AdminMailPane(*m_s.store);
    m_pane.reset(pane);
    pane->resize(900, 900);
    pane->show();
    QVERIFY(AdminTest::showsText(pane, u"Loading…"_s));
    QCOMPARE(pane->recipientField()->placeholderText(), u"tm@example.com"_s);
    ShellTest::wait(AdminModel::shared().loadMail(*m_s.store));
    QTRY_VERIFY(AdminTest::showsText(pane, u"mailer"_s));
    const QStringList shown = AdminTest::texts(pane);
    QVERIFY(shown.contains(u"smtp · smtp.example.net:587"_s));
    QVERIFY(shown.contains(u"mailer"_s));
    QVERIFY(shown.contains(u"Connected"_s));
    // The header shows its title in capitals, so the expected text goes through the same
    // upperCased() function.
    QVERIFY(shown.contains(RBSectionHeader::upperCased(u"DNS of the sender domain · roadbrindle.example"_s)));
    QCOMPARE(shown.count(u"–"_s), 2); // the empty reply-to, and the DKIM value
    // A hint shows only for a check that is not fine.
    QVERIFY(!pane->findChild<QWidget *>(u"check:spf"_s)->findChild<QLabel *>(u"hint"_s));
    QVERIFY(pane->findChild<QWidget *>(u"check:dkim"_s)->findChild<QLabel *>(u"hint"_s));
    QVERIFY(pane->findChild<QWidget *>(u"check:dmarc"_s)->findChild<QLabel *>(u"hint"_s));
    test::screenshot(pane, u"admin"_s, u"mail"_s);

    // An empty recipient sends the operator's own address; a typed one goes as typed.
    pane->sendButton()->click();
    // Checked right after the click, with no wait: the button must be off as soon as sending
    // starts, so a second click can't send the mail twice.
    QVERIFY(!pane->sendButton()->isEnabled());
    QTRY_COMPARE(pane->statusLine()->text(), std::optional(u"Test mail sent to tm@example.com."_s));
    QVERIFY(pane->sendButton()->isEnabled());
    pane->recipientField()->setText(u" ops@example.com "_s);
    pane->sendButton()->click();
    QTRY_COMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, u"/api/v1/admin/mail"_s).size(), 2);
    // click() does nothing on a disabled button, so the test must wait for it to come back before
    // the next send.
    QTRY_VERIFY(pane->sendButton()->isEnabled());
    // The record isn't cleared between the sends, so both bodies appear in order. The spaces
    // around the typed address are still there: the pane doesn't trim it.
    QCOMPARE(AdminTest::bodies(*m_s.server, u"POST"_s, u"/api/v1/admin/mail"_s),
             (QList<QJsonObject>{QJsonObject{{u"to"_s, u"tm@example.com"_s}}, QJsonObject{{u"to"_s, u" ops@example.com "_s}}}));
    // A reply saying "not ok" with a message is still its info, not an error.
    m_s.server->setReply(u"POST"_s, u"/api/v1/admin/mail"_s, standin::Reply{200, R"({"ok":false,"message":"Queued."})"});
    pane->sendButton()->click();
    QTRY_COMPARE(pane->statusLine()->text(), std::optional(u"Queued."_s));
    QVERIFY(!pane->statusLine()->showsError());
    QTRY_VERIFY(pane->sendButton()->isEnabled());
    m_s.server->setReply(u"POST"_s, u"/api/v1/admin/mail"_s, standin::Reply{502, R"({"message":"SMTP refused."})"});
    pane->sendButton()->click();
    QTRY_VERIFY(pane->statusLine()->showsError());
}

// Each row holds a raw piece of JSON with its own trailing comma, so the "missing" row can be
// empty and the joined text stays valid. A missing, null or unreadable limit falls back to 100,
// 12.7 is cut to 12 and not rounded to 13, and true and false count as 1 and 0.
void PanesTest::settingsFill_data()
{
    QTest::addColumn<QByteArray>("limit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("missing") << QByteArray() << u"100"_s;
    QTest::newRow("null") << QByteArray(R"("ai_monthly_limit":null,)") << u"100"_s;
    QTest::newRow("number") << QByteArray(R"("ai_monthly_limit":250,)") << u"250"_s;
    QTest::newRow("fraction") << QByteArray(R"("ai_monthly_limit":12.7,)") << u"12"_s;
    QTest::newRow("text") << QByteArray(R"("ai_monthly_limit":"250",)") << u"250"_s;
    QTest::newRow("words") << QByteArray(R"("ai_monthly_limit":"lots",)") << u"100"_s;
    QTest::newRow("true") << QByteArray(R"("ai_monthly_limit":true,)") << u"1"_s;
    QTest::newRow("false") << QByteArray(R"("ai_monthly_limit":false,)") << u"0"_s;
}

void PanesTest::settingsFill()
{
    QFETCH(QByteArray, limit);
    QFETCH(QString, shown);
    // The piece goes in right after the opening brace of "settings". The "number" row gives
    // {"ai_monthly_limit":250,"signup_open":true and so on.
    const QByteArray overview = R"({"n_orgs":1,"mrr":0,"paid_month":0,"n_users":1,"n_active_users":0,"n_tours":0,"recent":[],"log":[],"ai":{"n":0,"cost":"0"},"chat":{"n":0,"cost":"0","limit":0,"on":false},"settings":{)"
                                + limit + R"("signup_open":true,"chat_enabled":false,"chat_monthly_limit":0}})";
    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/overview"_s, standin::Reply{200, overview});
    auto *pane = new AdminSettingsPane(*m_s.store);
    m_pane.reset(pane);
    // The pane is built before any overview has loaded, so it has no form yet. The load below must
    // make the existing pane fill itself.
    QVERIFY(!pane->showsForm());
    ShellTest::wait(AdminModel::shared().loadOverview(*m_s.store));
    QVERIFY(pane->showsForm());
    QCOMPARE(pane->aiField()->text(), shown);
    // A limit of 0 that is present stays 0 and isn't taken for a missing one.
    QCOMPARE(pane->chatField()->text(), u"0"_s);
    QVERIFY(pane->signupBox()->isChecked());
    QVERIFY(!pane->chatBox()->isChecked());
}

void PanesTest::settingsSave()
{
    // Loaded before the pane exists, the reverse of settingsFill(): here the constructor has to
    // fill the form from what the model already holds.
    ShellTest::wait(AdminModel::shared().loadOverview(*m_s.store));
    auto *pane = new AdminSettingsPane(*m_s.store);
    m_pane.reset(pane);
    pane->show();
    QCOMPARE(pane->aiField()->text(), u"250"_s);
    // Typed text survives a reload.
    pane->aiField()->setText(u"300"_s);
    ShellTest::wait(AdminModel::shared().loadOverview(*m_s.store));
    QCOMPARE(pane->aiField()->text(), u"300"_s);

    // Letters are sent as typed; the service's refusal shows in the bar.
    pane->chatField()->setText(u"many"_s);
    pane->signupBox()->setChecked(false);
    m_s.server->clearRequests();
    pane->saveBar()->button()->click();
    QTRY_VERIFY(!pane->saveBar()->isBusy());
    // One save sends all four settings, changed or not. The limits go as strings, even "300",
    // which leaves judging them to the service.
    QCOMPARE(AdminTest::bodies(*m_s.server, u"PUT"_s, u"/api/v1/admin/settings"_s),
             QList<QJsonObject>{(QJsonObject{{u"signup_open"_s, false}, {u"ai_monthly_limit"_s, u"300"_s},
                                             {u"chat_enabled"_s, true}, {u"chat_monthly_limit"_s, u"many"_s}})});
    QVERIFY(AdminTest::texts(pane).contains(u"Limits must be whole numbers."_s));
    // A refused save doesn't reload the overview. This also fixes the count at zero, so the single
    // load expected after the next save belongs to that save.
    QVERIFY(AdminTest::gets(*m_s.server, u"/api/v1/admin/overview"_s).isEmpty());

    pane->chatField()->setText(u"800"_s);
    pane->saveBar()->button()->click();
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/overview"_s).size(), 1);
    QTRY_VERIFY(!pane->saveBar()->isBusy());
    QVERIFY(AdminTest::texts(pane).contains(u"Saved"_s));
    // The field sent the string "800"; after the reload the model holds it as a number.
    QCOMPARE(AdminModel::shared().overview()->settings.chatMonthlyLimit, 800);
    QCOMPARE(pane->chatField()->text(), u"800"_s);

    // Stored, but the answer is no settings record: the overview reloads and the bar says the
    // answer could not be read, never "Saved".
    m_s.server->setReply(u"PUT"_s, u"/api/v1/admin/settings"_s, standin::Reply{200, R"({"ok":true})"});
    m_s.server->clearRequests();
    pane->chatField()->setText(u"900"_s);
    pane->saveBar()->button()->click();
    QTRY_COMPARE(AdminTest::gets(*m_s.server, u"/api/v1/admin/overview"_s).size(), 1);
    QTRY_VERIFY(!pane->saveBar()->isBusy());
    QVERIFY(!AdminTest::texts(pane).contains(u"Saved"_s));
    QVERIFY(AdminTest::texts(pane).contains(AppStore::unreadableAnswerMessage()));
}

void PanesTest::failedLoadsOfferRetry()
{
    // A first read that fails: the reason and "Try again" instead of an endless spinner or an
    // empty state that claims there is nothing.
    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/errors"_s, standin::Reply{503, R"({"message":"Down for maintenance."})", "application/json", 0, false, 1});
    auto *errors = new AdminErrorsPane(*m_s.store);
    m_pane.reset(errors);
    ShellTest::wait(AdminModel::shared().loadErrors(*m_s.store));
    auto *failed = errors->findChild<AdminLoadFailed *>();
    // The pane is never shown in this test. state() gives the current page without depending on
    // visibility.
    QCOMPARE(errors->state(), failed);
    QCOMPARE(failed->message(), u"Down for maintenance."_s);
    // No new reply is set before the retry, yet it succeeds: the failing reply answered the first
    // read only. The two panes below work the same way.
    failed->retryButton()->click();
    QTRY_COMPARE(errors->state(), errors->listPage());

    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/feedback"_s, standin::Reply{500, R"({"message":"Boom"})", "application/json", 0, false, 1});
    auto *feedback = new AdminFeedbackPane(*m_s.store);
    // This deletes the errors pane, so errors and failed must not be used from here on.
    m_pane.reset(feedback);
    ShellTest::wait(AdminModel::shared().loadFeedback(*m_s.store));
    QCOMPARE(feedback->state(), feedback->findChild<AdminLoadFailed *>());
    feedback->findChild<AdminLoadFailed *>()->retryButton()->click();
    QTRY_COMPARE(feedback->state(), feedback->listPage());

    m_s.server->setReply(u"GET"_s, u"/api/v1/admin/overview"_s, standin::Reply{500, R"({"message":"Boom"})", "application/json", 0, false, 1});
    auto *settings = new AdminSettingsPane(*m_s.store);
    m_pane.reset(settings);
    ShellTest::wait(AdminModel::shared().loadOverview(*m_s.store));
    QVERIFY(!settings->showsForm());
    settings->findChild<AdminLoadFailed *>()->retryButton()->click();
    QTRY_VERIFY(settings->showsForm());
}

void PanesTest::germanTexts()
{
    // Set before both the load and the pane, so everything below runs with German chosen. The row
    // is the one that reads "3 times" in errors().
    Settings::setValue(u"language"_s, u"de"_s);
    ShellTest::wait(AdminModel::shared().loadErrors(*m_s.store));
    auto *pane = new AdminErrorsPane(*m_s.store);
    m_pane.reset(pane);
    QCOMPARE(pane->findChild<QWidget *>(u"error:1"_s)->findChild<RBPill *>()->text(), u"3 mal"_s);
}

void PanesTest::symbolsResolve()
{
    // The list is kept by hand, so a symbol newly used in the console is covered only once its
    // name is added here. QVERIFY2 prints the name that fails and ends the test there, so later
    // names go unchecked in that run.
    for (const char *name : {"chart.bar.xaxis", "building.2", "eurosign", "person.3", "exclamationmark.octagon",
                             "bubble.left.and.exclamationmark.bubble.right", "envelope.badge.shield.half.filled",
                             "slider.horizontal.3", "lock.shield", "arrow.clockwise", "sparkles", "clock.arrow.circlepath",
                             "plus", "person.2", "map", "trash", "envelope", "person", "chart.bar", "chart.pie", "repeat",
                             "list.bullet.rectangle", "list.bullet", "paperclip", "checkmark.circle", "pencil",
                             "arrow.right", "arrow.down.left", "arrow.up.right", "checkmark", "square.and.arrow.up",
                             "checkmark.seal", "bubble.left", "ladybug", "checkmark.circle.fill", "xmark.circle.fill",
                             "questionmark.circle", "paperplane", "person.badge.plus"})
        QVERIFY2(RBSymbol::resolves(QString::fromLatin1(name)), name);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(PanesTest)
#include "tst_panes.moc"
