// The settings tabs against the stand-in service: what they send and what they show.

#include "AccountTest.h"
#include "support/Questions.h"
#include "app/ShellTest.h"

#include "account/AccountModel.h"
#include "account/views/AccountDataTab.h"
#include "design/AccountForm.h"
#include "account/views/AccountGeneralTab.h"
#include "account/views/AccountLookPreview.h"
#include "account/views/AccountProfileFieldRow.h"
#include "account/views/AccountProfileTab.h"
#include "account/views/AccountSecurityTab.h"
#include "account/views/AccountSignedInGate.h"
#include "design/AccountStatusLine.h"
#include "account/views/AppSettingsRoot.h"
#include "core/Cache.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBSaveBar.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

// Tests single settings tabs built directly on an AppStore, with no application window around
// them. A typical test sets a reply on the local server, shows a tab, waits until it has loaded,
// acts on its widgets and then checks the recorded requests, the tab and the shared AccountModel.
// init signs in, waits for the flags and empties the request log, so a test counts only what
// happens after that. The model lives on from test to test, which is why cleanup signs out whoever
// is still signed in. Each tab is a local object that refers to m_store, so it is gone before
// cleanup destroys the store.
class TabsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowSize_data();
    void windowSize();
    void previewSizes_data();
    void previewSizes();
    void timeFormatFromFlags_data();
    void timeFormatFromFlags();
    void timeFormatSendsOnePutPerChoice();
    void timeFormatHiddenWhileSignedOut();
    void timeFormatPickedWhileLoadingSendsNothing();
    void profileLoadFailureOffersRetry();
    void profileSavesNameAndData();
    void profileSaveFailureKeepsTyping();
    void profileCachedPrivately();
    void profileUnreadableAnswerIsNoSuccess();
    void profileUnreadableBlocksSaving();
    void passwordChangeClearsFieldsAndReloadsFlags();
    void refusalInOkAnswerIsAnError_data();
    void refusalInOkAnswerIsAnError();
    void firstPasswordSendsEmptyOld();
    void deletionBodyAsTyped();
    void deletionPlanBlockers();
    void deletionRefusedKeepsFields();
    void exportGoesWhereChosen();
    void signOutClearsTheModel();

private:
    QList<QJsonObject> bodies(const QString &method, const QString &path) const;
    void setFlags(const QByteArray &json);

    // Declared before the store, so that the store is destroyed first, as in cleanup.
    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
    QTemporaryDir m_folder;
};

namespace {

// The closing brace is left off so that flagsWith can add fields before it. The address counts as
// confirmed and a password as set unless a test changes that.
const QByteArray kBaseFlags = R"({"superadmin":false,"email_verified":true,"has_password":true,"can_create_tours":true,"org_admin":false,"orgs":[])";

// The extra text must be empty or start with a comma. With ,"time_format":"12h" the object ends in
// "orgs":[],"time_format":"12h"}.
QByteArray flagsWith(const QByteArray &extra)
{
    return kBaseFlags + extra + "}";
}

} // namespace

void TabsTest::initTestCase()
{
    Areas::provideTexts();
    QVERIFY(m_folder.isValid());
}

void TabsTest::init()
{
    m_server = AccountTest::startServer();
    QVERIFY(m_server);
    m_store = std::make_unique<AppStore>();
    AccountModel::shared().attach(*m_store); // the first attach lives for the run; later ones do nothing
    QVERIFY(ShellTest::signIn(*m_store, *m_server));
    // The flags arrive after sign-in has returned. Without this wait their request could come in
    // after the log is emptied and be counted by a test.
    QTRY_VERIFY(AccountModel::shared().flags().has_value());
    m_server->clearRequests();
}

void TabsTest::cleanup()
{
    // Some tests end signed out, so there may be no user left. The logout runs while the server
    // still answers.
    if (m_store && m_store->user())
        m_store->logout();
    m_store.reset();
    m_server.reset();
    // Undoes the German rows of the password test, as later tests compare English texts.
    Settings::setValue(u"language"_s, u"en"_s);
}

// Reads the recorded requests for one method and path as JSON, in the order the server lists them.
// Callers use first and last on the result, and check or wait for its size where a request may
// still be under way.
QList<QJsonObject> TabsTest::bodies(const QString &method, const QString &path) const
{
    QList<QJsonObject> out;
    for (const standin::Request &r : m_server->requests(method, path))
        out << r.json();
    return out;
}

// Changes only what later requests get. The model keeps the flags loaded in init until a tab reads
// them again, so call this before the tab is shown.
void TabsTest::setFlags(const QByteArray &json)
{
    m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, standin::Reply{200, json});
}

void TabsTest::windowSize_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    // A scale of 0.0 gives the base size, as do 1.0 and 1.15: the frame never gets smaller than
    // 600 by 560 in these rows.
    QTest::newRow("none") << 0.0 << QSize(600, 560);
    QTest::newRow("1.0") << 1.0 << QSize(600, 560);
    QTest::newRow("1.15") << 1.15 << QSize(600, 560);
    // Above 1.15 both sides grow by scale / 1.15: 600 × 1.3 / 1.15 = 678.3 and 560 × 1.3 / 1.15 =
    // 633.04, rounded to whole pixels.
    QTest::newRow("1.3") << 1.3 << QSize(678, 633);
    // Here 600 × 1.45 / 1.15 = 756.52 rounds up to 757, while 706.09 rounds down to 706.
    QTest::newRow("1.45") << 1.45 << QSize(757, 706);
}

void TabsTest::windowSize()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QCOMPARE(AppSettingsRoot::frameSize(scale), size);
}

void TabsTest::previewSizes_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("label");
    // Both values are these base sizes times the scale, rounded. At 1.15 the column is 47 × 1.15 =
    // 54.05, so 54, and the label 13 × 1.15 = 14.95, so 15.
    QTest::newRow("1.0") << 1.0 << 47 << 13;
    QTest::newRow("1.15") << 1.15 << 54 << 15;
    QTest::newRow("1.3") << 1.3 << 61 << 17;
    QTest::newRow("1.45") << 1.45 << 68 << 19;
    // A scale of 0.0 is taken as 1.15, not as nothing, so the expected sizes equal that row's.
    QTest::newRow("none") << 0.0 << 54 << 15;
}

void TabsTest::previewSizes()
{
    QFETCH(double, scale);
    QFETCH(int, width);
    QFETCH(int, label);
    QCOMPARE(AccountLookPreview::timeColumnWidth(scale), width);
    QCOMPARE(AccountLookPreview::labelSize(scale), label);
}

void TabsTest::timeFormatFromFlags_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QString>("shown");
    QTest::newRow("12h") << flagsWith(R"(,"time_format":"12h")") << u"12h · 6:30 pm"_s;
    // Flags without a time format fall back to the 24-hour clock.
    QTest::newRow("none") << flagsWith("") << u"24h · 18:30"_s;
}

void TabsTest::timeFormatFromFlags()
{
    QFETCH(QByteArray, flags);
    QFETCH(QString, shown);
    // The model already holds the flags from init, so the 12h row passes only if the tab asks the
    // service again when shown.
    setFlags(flags);
    AccountGeneralTab tab(*m_store);
    tab.show();
    // Until the tab is ready, the picker may not yet show the service's value.
    QTRY_VERIFY(tab.isReady());
    QCOMPARE(tab.timeFormatPicker()->currentText(), shown);
    QVERIFY(bodies(u"PUT"_s, u"/api/v1/me/settings"_s).isEmpty()); // the service's own value is not sent back
}

// setCurrentIndex raises QComboBox's index change but not activated, and a request is still
// expected, so the tab listens to index changes. Filling the picker from the flags changes the
// index too, and the tab must tell that apart from a choice.
void TabsTest::timeFormatSendsOnePutPerChoice()
{
    AccountGeneralTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.isReady());
    tab.timeFormatPicker()->setCurrentIndex(1);
    QTRY_COMPARE(bodies(u"PUT"_s, u"/api/v1/me/settings"_s).size(), 1);
    QCOMPARE(bodies(u"PUT"_s, u"/api/v1/me/settings"_s).first(), QJsonObject({{u"time_format"_s, u"12h"_s}}));
    tab.timeFormatPicker()->setCurrentIndex(0);
    // The log is not emptied between the two choices, so the second request makes the count 2 and
    // is read with last.
    QTRY_COMPARE(bodies(u"PUT"_s, u"/api/v1/me/settings"_s).size(), 2);
    QCOMPARE(bodies(u"PUT"_s, u"/api/v1/me/settings"_s).last(), QJsonObject({{u"time_format"_s, u"24h"_s}}));
}

void TabsTest::timeFormatHiddenWhileSignedOut()
{
    AccountGeneralTab tab(*m_store);
    tab.show();
    QVERIFY(tab.timeFormatShown());
    m_store->logout();
    // Checked without waiting: the row must be hidden by the time logout returns.
    QVERIFY(!tab.timeFormatShown());
    // The tab becomes ready without a user as well, with 24h in the picker and the server still
    // named.
    QTRY_VERIFY(tab.isReady());
    QCOMPARE(tab.timeFormatPicker()->currentData().toString(), u"24h"_s);
    QVERIFY(!tab.serverLabel()->text().isEmpty());
}

void TabsTest::timeFormatPickedWhileLoadingSendsNothing()
{
    standin::Reply slow{200, flagsWith(R"(,"time_format":"24h")")};
    // The delay keeps the tab loading long enough for the choice below to fall before the answer.
    slow.delayMs = 300;
    m_server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, slow);
    AccountGeneralTab tab(*m_store);
    tab.show();
    // Not ready although the model has flags from init, because the tab waits for its own load.
    QVERIFY(!tab.isReady());
    // Index 1 is 12h. The answer then moves the picker back to 24h, and neither change may send a
    // request.
    tab.timeFormatPicker()->setCurrentIndex(1);
    QTRY_VERIFY(tab.isReady());
    QCOMPARE(tab.timeFormatPicker()->currentData().toString(), u"24h"_s); // the service's value wins
    QVERIFY(bodies(u"PUT"_s, u"/api/v1/me/settings"_s).isEmpty());
}

void TabsTest::profileLoadFailureOffersRetry()
{
    m_server->setReply(u"GET"_s, u"/api/v1/me/profile"_s, standin::Reply{500, R"({"error":"boom"})"});
    AccountProfileTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.showsLoadFailure());
    // Takes away the 500 so that the retry gets a profile. The count's reply is set after this, or
    // it would be cleared as well.
    m_server->clearReplies();
    m_server->setReply(u"GET"_s, u"/api/v1/notifications/count"_s, standin::Reply{200, R"({"n":0})"});
    // The search covers only the page now shown, so buttons on the form's page are not found. It
    // relies on the retry button being the first one there.
    QList<QPushButton *> buttons = tab.currentPage()->findChildren<QPushButton *>();
    QVERIFY(!buttons.isEmpty());
    QTest::mouseClick(buttons.first(), Qt::LeftButton); // "Try again"
    QTRY_VERIFY(tab.showsForm());
}

void TabsTest::profileSavesNameAndData()
{
    AccountProfileTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.showsForm());
    QCOMPARE(tab.nameField()->text(), u"Tina Manager"_s);
    QCOMPARE(tab.row(u"diet"_s)->picker()->currentText(), u"Vegetarian"_s);
    // The first entry of the picker is a lone en dash, U+2013.
    QCOMPARE(tab.row(u"diet"_s)->picker()->itemText(0), QString(QChar(0x2013)));
    // The address has a text editor, where the other rows used here have a line edit or a picker.
    QVERIFY(tab.row(u"address"_s)->textEditor());
    // A date is typed in the language's form, and kept as the day string.
    QCOMPARE(tab.row(u"birthday"_s)->lineEdit()->placeholderText(), u"DD/MM/YYYY"_s);
    // keyClicks adds to the text already there, so the field is emptied first.
    tab.row(u"birthday"_s)->lineEdit()->clear();
    // Day and month are both below 13, so a mix-up would go through as a valid date and show in
    // the next check: 07/03/1990 must give 1990-03-07, the seventh of March.
    QTest::keyClicks(tab.row(u"birthday"_s)->lineEdit(), u"07/03/1990"_s);
    QCOMPARE(tab.row(u"birthday"_s)->value(), u"1990-03-07"_s);

    // The outer blanks tell apart what is sent from what is stored: the request must keep them,
    // and the form shows Nuts once the service has answered.
    QTest::keyClicks(tab.row(u"allergies"_s)->lineEdit(), u"  Nuts "_s);
    tab.nameField()->clear();
    QTest::keyClicks(tab.nameField(), u"  Tina M. "_s);
    QVERIFY(tab.canSave());
    QTest::mouseClick(tab.saveBar()->button(), Qt::LeftButton);
    QTRY_COMPARE(bodies(u"PUT"_s, u"/api/v1/me/profile"_s).size(), 1);
    const QJsonObject body = bodies(u"PUT"_s, u"/api/v1/me/profile"_s).first();
    QCOMPARE(body.value(u"name"_s).toString(), u"  Tina M. "_s); // sent as typed
    // Phone and diet were not touched but are sent too, so a save carries the whole form and not
    // just the changes. The address has a row but is left out, as it has no text.
    QCOMPARE(body.value(u"data"_s).toObject(),
             QJsonObject({{u"phone"_s, u"+49 170 1234567"_s}, {u"diet"_s, u"Vegetarian"_s}, {u"allergies"_s, u"  Nuts "_s},
                          {u"birthday"_s, u"1990-03-07"_s}}));
    // The form then shows what the service stored, and says so.
    QTRY_COMPARE(tab.row(u"allergies"_s)->lineEdit()->text(), u"Nuts"_s);
    // No wait is needed: the trimmed allergies above show that the answer has already reached the
    // form.
    QCOMPARE(tab.nameField()->text(), u"Tina M."_s);
    QCOMPARE(AccountModel::shared().profile()->name, u"Tina M."_s);
    QTRY_VERIFY(tab.saveBar()->button()->isEnabled());

    // A name of blanks only can't be saved.
    tab.nameField()->clear();
    QTest::keyClicks(tab.nameField(), u" \t "_s);
    QVERIFY(!tab.canSave());
}

void TabsTest::profileSaveFailureKeepsTyping()
{
    AccountProfileTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.showsForm());
    // Set only after the form has loaded, and only for PUT, so loading the profile is not
    // affected.
    m_server->setReply(u"PUT"_s, u"/api/v1/me/profile"_s, standin::Reply{422, R"({"message":"Phone number looks wrong."})"});
    tab.row(u"phone"_s)->lineEdit()->clear();
    QTest::keyClicks(tab.row(u"phone"_s)->lineEdit(), u"12"_s);
    QTest::mouseClick(tab.saveBar()->button(), Qt::LeftButton);
    // Both conditions are needed together. The bar is also not busy before the save starts, and
    // the recorded request shows that it went out.
    QTRY_VERIFY(!tab.saveBar()->isBusy() && bodies(u"PUT"_s, u"/api/v1/me/profile"_s).size() == 1);
    QTRY_VERIFY(tab.saveBar()->button()->isEnabled());
    QCOMPARE(tab.row(u"phone"_s)->lineEdit()->text(), u"12"_s);
    // The held profile is what the service has, not what was typed.
    bool phoneKept = false;
    // An entry must match in both key and old number, so a missing phone entry fails the test just
    // as the typed 12 would.
    for (const AccountKV &kv : AccountModel::shared().profile()->values)
        phoneKept = phoneKept || (kv.key == u"phone"_s && kv.value == u"+49 170 1234567"_s);
    QVERIFY(phoneKept);
}

void TabsTest::profileUnreadableAnswerIsNoSuccess()
{
    AccountProfileTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.showsForm());
    // A 200 whose body holds no profile, so the tab has nothing to fill the form with.
    m_server->setReply(u"PUT"_s, u"/api/v1/me/profile"_s, standin::Reply{200, R"({"ok":true})"});
    // Drops the request that loaded the form, so the single GET counted below is the one made
    // after saving.
    m_server->clearRequests();
    QTest::keyClicks(tab.nameField(), u" M."_s);
    QTest::mouseClick(tab.saveBar()->button(), Qt::LeftButton);
    // Stored all the same: the profile is read anew, and the bar says the answer could not be
    // read instead of "Saved".
    QTRY_COMPARE(m_server->requests(u"GET"_s, u"/api/v1/me/profile"_s).size(), 1);
    QTRY_VERIFY(!tab.saveBar()->isBusy());
    QCOMPARE(tab.saveBar()->status()->titleLabel()->text(), AppStore::unreadableAnswerMessage());
    // isVisibleTo asks whether the message is shown within the tab, whatever the state of the
    // tab's own window.
    QVERIFY(tab.saveBar()->status()->isVisibleTo(&tab));
}

void TabsTest::profileCachedPrivately()
{
    // The flags file may be written a little after the flags reach the model, so the test waits
    // for it.
    QTRY_VERIFY(QFile::exists(Cache::file(u"me-flags"_s)));
    ShellTest::wait(AccountModel::shared().loadProfile(*m_store));
    QVERIFY(AccountModel::shared().profile().has_value());
    // Kept for offline use, readable by its user alone.
    const QString kept = Cache::file(u"me-profile"_s);
    QVERIFY(QFile::exists(kept));
    // Masks out the owner's bits and expects nothing left. A file with mode 0644 would leave the
    // two read bits for group and others and fail.
    QCOMPARE(QFile::permissions(kept) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());

    // Offline, the tab shows the kept profile rather than "Profile could not be loaded".
    AccountModel::shared().setProfile(std::nullopt);
    // A dropped request ends without a status or a body, which stands for being offline. As the
    // model was emptied just above, the name shown below can only come from the kept file.
    standin::Reply silence;
    silence.drop = true;
    m_server->setReply(u"GET"_s, u"/api/v1/me/profile"_s, silence);
    AccountProfileTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.showsForm());
    QVERIFY(!tab.showsLoadFailure());
    // The model holds a profile again here, filled from the kept file while the tab loaded.
    QCOMPARE(tab.nameField()->text(), AccountModel::shared().profile()->name);
    // Without this, two empty names would pass the comparison above.
    QVERIFY(!tab.nameField()->text().isEmpty());
}

void TabsTest::profileUnreadableBlocksSaving()
{
    m_server->setReply(u"GET"_s, u"/api/v1/me/profile"_s,
                       standin::Reply{200, R"({"name":"Tina","values":[],"unreadable":true,"filled":0,"total":0,"sections":[]})"});
    AccountProfileTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.showsForm());
    // A save sends the whole form, so saving this one would send its empty values as the profile.
    QVERIFY(!tab.canSave());
    QVERIFY(!tab.saveBar()->button()->isEnabled());
    QVERIFY(tab.nameField()->isEnabled()); // still editable, only saving is blocked
}

void TabsTest::passwordChangeClearsFieldsAndReloadsFlags()
{
    AccountSecurityTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.emailSection()->isVisible()); // Tina's address is unconfirmed
    QVERIFY(tab.currentPasswordShown());
    // Both new fields match and the current password is filled in, so the length alone keeps the
    // button disabled.
    QTest::keyClicks(tab.newField(), u"1234567"_s);
    QTest::keyClicks(tab.repeatField(), u"1234567"_s);
    QTest::keyClicks(tab.currentField(), u"secret"_s);
    QVERIFY(!tab.savePasswordButton()->isEnabled()); // seven is too short
    // The new password now has eight characters and the repeat seven, so the mismatch shows until
    // the repeat gets its 8 as well.
    QTest::keyClicks(tab.newField(), u"8"_s);
    QVERIFY(tab.mismatchLabel()->isVisible());
    QTest::keyClicks(tab.repeatField(), u"8"_s);
    QVERIFY(!tab.mismatchLabel()->isVisible());
    QVERIFY(tab.savePasswordButton()->isEnabled());
    // Removes the requests made while the tab loaded, so a flags request found afterwards belongs
    // to the password change.
    m_server->clearRequests();
    QTest::mouseClick(tab.savePasswordButton(), Qt::LeftButton);
    QTRY_COMPARE(tab.statusLine()->text().value_or(QString()), u"Password saved. Other devices were logged out."_s);
    QCOMPARE(bodies(u"POST"_s, u"/api/v1/me/password"_s).first(),
             QJsonObject({{u"old"_s, u"secret"_s}, {u"new"_s, u"12345678"_s}}));
    // The success message is already shown at this point, so the fields must be empty without a
    // further wait.
    QVERIFY(tab.currentField()->text().isEmpty() && tab.newField()->text().isEmpty() && tab.repeatField()->text().isEmpty());
    QTRY_VERIFY(!m_server->requests(u"GET"_s, u"/api/v1/me/flags"_s).isEmpty());

    QTest::mouseClick(tab.logoutOthersButton(), Qt::LeftButton);
    QTRY_COMPARE(tab.statusLine()->text().value_or(QString()), u"All other devices are logged out."_s);
    QCOMPARE(m_server->requests(u"DELETE"_s, u"/api/v1/me/sessions/others"_s).size(), 1);
}

void TabsTest::refusalInOkAnswerIsAnError_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("error");
    // Kept apart from error because they are not opposites: an unreadable answer shows an error
    // and still empties the fields.
    QTest::addColumn<bool>("cleared");
    // The service words a refused current password as it words a refused sign-in; the tab says
    // which password is meant, in either language and whether the refusal comes as a 200 or a 422.
    const QByteArray wrong = R"({"ok":false,"message":"Wrong email or password."})"_ba;
    QTest::newRow("wrong current password") << u"en"_s << 200 << wrong << u"The current password is wrong."_s << true << false;
    QTest::newRow("wrong current password, German")
        << u"de"_s << 200 << wrong << u"Das aktuelle Passwort ist falsch."_s << true << false;
    QTest::newRow("wrong current password as a 422") << u"en"_s << 422 << R"({"message":"Wrong email or password."})"_ba
                                                     << u"The current password is wrong."_s << true << false;
    QTest::newRow("wrong current password as a 422, German")
        << u"de"_s << 422 << R"({"message":"Wrong email or password."})"_ba << u"Das aktuelle Passwort ist falsch."_s
        << true << false;
    // A refusal in other words is shown just as the service wrote it; only the sign-in wording is
    // replaced.
    QTest::newRow("ok false") << u"en"_s << 200 << R"({"ok":false,"message":"Too weak."})"_ba << u"Too weak."_s << true
                              << false;
    // The answer brings no text, so the tab uses its own word in the current language.
    QTest::newRow("no message") << u"en"_s << 200 << R"({"ok":true})"_ba << u"Saved"_s << false << true;
    QTest::newRow("no message, German") << u"de"_s << 200 << R"({"ok":true})"_ba << u"Gespeichert"_s << false << true;
    // Changed all the same, but the answer cannot be read: no "Saved", and the fields are
    // emptied as after a change.
    QTest::newRow("unreadable") << u"en"_s << 200 << "<html>ok</html>"_ba << AppStore::unreadableAnswerMessage() << true
                                << true;
}

void TabsTest::refusalInOkAnswerIsAnError()
{
    QFETCH(QString, language);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);
    QFETCH(bool, error);
    QFETCH(bool, cleared);
    // Stored before the tab is built, so that its texts come in the row's language.
    Settings::setValue(u"language"_s, language);
    m_server->setReply(u"POST"_s, u"/api/v1/me/password"_s, standin::Reply{status, answer});
    AccountSecurityTab tab(*m_store);
    tab.show();
    QTest::keyClicks(tab.currentField(), u"nope"_s);
    // Eight characters is the shortest length the tab accepts, so the button works and the outcome
    // is left to the service.
    QTest::keyClicks(tab.newField(), u"abcdefgh"_s);
    QTest::keyClicks(tab.repeatField(), u"abcdefgh"_s);
    QTest::mouseClick(tab.savePasswordButton(), Qt::LeftButton);
    QTRY_COMPARE(tab.statusLine()->text().value_or(QString()), shown);
    // The text has been waited for, so the error state and the fields can be checked at once.
    QCOMPARE(tab.statusLine()->showsError(), error);
    // A refusal keeps what was typed.
    QCOMPARE(tab.newField()->text().isEmpty(), cleared);
}

void TabsTest::firstPasswordSendsEmptyOld()
{
    // The text replaced must match kBaseFlags exactly, spaces included, or nothing changes and the
    // account still has a password.
    setFlags(flagsWith("").replace(R"("has_password":true)", R"("has_password":false)"));
    AccountSecurityTab tab(*m_store);
    tab.show();
    // The flags from init still say that there is a password, so the field disappears only when
    // the tab's own load has answered.
    QTRY_VERIFY(!tab.currentPasswordShown());
    QCOMPARE(tab.passwordSection()->header()->text(), u"Set a password"_s);
    // The base flags say the address is confirmed, which hides this section;
    // passwordChangeClearsFieldsAndReloadsFlags sees it with the server's own flags.
    QVERIFY(!tab.emailSection()->isVisible());
    QTest::keyClicks(tab.newField(), u"abcdefgh"_s);
    QTest::keyClicks(tab.repeatField(), u"abcdefgh"_s);
    QVERIFY(tab.savePasswordButton()->isEnabled());
    m_server->clearRequests();
    QTest::mouseClick(tab.savePasswordButton(), Qt::LeftButton);
    QTRY_COMPARE(bodies(u"POST"_s, u"/api/v1/me/password"_s).size(), 1);
    // The old password is sent as an empty string; the key is not left out.
    QCOMPARE(bodies(u"POST"_s, u"/api/v1/me/password"_s).first(),
             QJsonObject({{u"old"_s, u""_s}, {u"new"_s, u"abcdefgh"_s}}));
}

void TabsTest::deletionBodyAsTyped()
{
    AccountDataTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.plan().has_value());
    QCOMPARE(tab.removeOrgsMessage()->textLabel()->text(),
             u"These companies are deleted too (you are the only member): Brindle Touring"_s);
    QVERIFY(tab.confirmControls()->isVisible());
    QCOMPARE(tab.confirmField()->placeholderText(), u"tm@example.com"_s);
    QCOMPARE(tab.companyLabel()->text(), u"Brindle Touring · Owner"_s);
    QCOMPARE(tab.signedInName()->text(), u"Tina Manager"_s);
    QCOMPARE(tab.signedInEmail()->text(), u"tm@example.com"_s);
    QTest::keyClicks(tab.confirmField(), u" TM@Example.com "_s);
    QVERIFY(!tab.deleteButton()->isEnabled()); // the password is still missing
    QTest::keyClicks(tab.passwordField(), u"secret"_s);
    QVERIFY(tab.deleteButton()->isEnabled());
    QTest::mouseClick(tab.deleteButton(), Qt::LeftButton);
    // The click returns with the question still open, so its text can be read before it is
    // answered. Nothing is deleted until answerQuestion accepts it.
    QMessageBox *question = test::openQuestion();
    QVERIFY(question);
    QCOMPARE(question->text(), u"Delete your account for good?"_s);
    QVERIFY(test::answerQuestion());
    // Deleting the account also signs the user out, which closes the tab's gate without a reload.
    QTRY_VERIFY(!m_store->user());
    QCOMPARE(bodies(u"DELETE"_s, u"/api/v1/me"_s).first(),
             QJsonObject({{u"password"_s, u"secret"_s}, {u"confirm_email"_s, u" TM@Example.com "_s}}));
    QVERIFY(!tab.gate()->showsContent());
}

void TabsTest::deletionPlanBlockers()
{
    m_server->setReply(u"GET"_s, u"/api/v1/me/delete-plan"_s,
                       standin::Reply{200, R"({"remove_orgs":[{"name":"Solo"}],"blockers":[{"org":"Big Co","why":"xrv"},{"org":"Crew Co","why":"owner"}],"needs_password":false,"email":"tm@example.com"})"});
    AccountDataTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.plan().has_value());
    // One message for each blocker, in the order of the plan; the reason decides the sentence, and
    // the company's name comes before it.
    QCOMPARE(tab.blockerMessages().size(), 2);
    QCOMPARE(tab.blockerMessages().at(0)->textLabel()->text(), u"Big Co: This company is linked to XRV and cannot be deleted here."_s);
    QCOMPARE(tab.blockerMessages().at(1)->textLabel()->text(),
             u"Crew Co: First make someone else owner of your company, or remove the other people."_s);
    QVERIFY(tab.removeOrgsMessage()->isVisible());
    // Blockers hide the confirmation even though this plan asks for no password, so deletion
    // cannot be started.
    QVERIFY(!tab.confirmControls()->isVisible());

    // A plan that can't be read is a failed load.
    m_server->setReply(u"GET"_s, u"/api/v1/me/delete-plan"_s, standin::Reply{200, R"({"remove_orgs":null,"blockers":[],"needs_password":true,"email":"a"})"});
    tab.loadPlan();
    QTRY_VERIFY(tab.planFailedMessage()->isVisible());
    // The failed load also drops the earlier plan, so the tab does not go on showing an outdated
    // one.
    QVERIFY(!tab.plan());
}

void TabsTest::deletionRefusedKeepsFields()
{
    AccountDataTab tab(*m_store);
    tab.show();
    QTRY_VERIFY(tab.plan().has_value());
    QTest::keyClicks(tab.confirmField(), u"tm@example.com"_s);
    // The tab only needs some text here; whether the password is right is decided by the service.
    QTest::keyClicks(tab.passwordField(), u"wrong"_s);
    QTest::mouseClick(tab.deleteButton(), Qt::LeftButton);
    QVERIFY(test::answerQuestion());
    QTRY_VERIFY(tab.errorMessage()->isVisible());
    // Deletion shows the sign-in wording unchanged, where the security tab would replace it with a
    // sentence about the current password.
    QCOMPARE(tab.errorMessage()->textLabel()->text(), u"Wrong email or password."_s);
    // As the fields are kept, the second click below can open the question again without new
    // typing.
    QCOMPARE(tab.passwordField()->text(), u"wrong"_s);
    QVERIFY(m_store->user().has_value());

    // Cancelling the last question sends nothing.
    m_server->clearRequests();
    QTest::mouseClick(tab.deleteButton(), Qt::LeftButton);
    QVERIFY(test::answerQuestion(Ask::CancelButton));
    // A request that must not come cannot be waited for, so this gives a mistaken one time to
    // arrive before the log is checked.
    QTest::qWait(50);
    QVERIFY(m_server->requests(u"DELETE"_s, u"/api/v1/me"_s).isEmpty());
}

void TabsTest::exportGoesWhereChosen()
{
    QString suggested;
    const QString target = m_folder.filePath(u"mine.json"_s);
    // Set on the class, not on the tab, and refers to two locals of this function. It stays in
    // place until the next setFileChooser call below.
    AccountDataTab::setFileChooser([&](QWidget *, const QString &path) {
        suggested = path;
        return target;
    });
    AccountDataTab tab(*m_store);
    tab.show();
    QTest::mouseClick(tab.exportButton(), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(target));
    // Only the end is compared, because the folder before the name differs from machine to
    // machine.
    QVERIFY(suggested.endsWith(AccountDataTab::exportName()));
    QVERIFY(AccountDataTab::exportName().startsWith(u"roadbrindle-my-data-"_s));
    QVERIFY(!suggested.startsWith(QFileInfo(Cache::file(u"x"_s)).path())); // never into the wiped cache
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Unreadable content gives an empty object, so the address comparison fails instead of the
    // parsing.
    const QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(data.value(u"account"_s).toObject().value(u"email"_s).toString(), u"tm@example.com"_s);
    // The account's data is readable and writable by its owner alone.
    QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    QTRY_VERIFY(tab.exportStatus()->text().has_value());

    // Cancelling the dialog fetches nothing.
    AccountDataTab::setFileChooser([](QWidget *, const QString &) { return QString(); });
    // Forgets the first export's request, so the empty list below speaks only of the cancelled
    // one.
    m_server->clearRequests();
    QTest::mouseClick(tab.exportButton(), Qt::LeftButton);
    QVERIFY(m_server->requests(u"GET"_s, u"/settings/my-data.json"_s).isEmpty());
}

void TabsTest::signOutClearsTheModel()
{
    // init waits only for the flags. The profile is loaded here, as its absence after sign-out
    // would otherwise prove nothing.
    ShellTest::wait(AccountModel::shared().loadProfile(*m_store));
    QVERIFY(AccountModel::shared().profile() && AccountModel::shared().flags());
    AccountDataTab tab(*m_store);
    tab.show();
    QTest::mouseClick(tab.signOutButton(), Qt::LeftButton);
    // All checks follow the click without waiting, so the store, the model and the gate must be
    // cleared before the click returns.
    QVERIFY(!m_store->user());
    QVERIFY(!AccountModel::shared().profile());
    QVERIFY(!AccountModel::shared().flags());
    QVERIFY(!tab.gate()->showsContent());
}

QTEST_MAIN(TabsTest)
#include "tst_tabs.moc"
