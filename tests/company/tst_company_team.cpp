// The team pane and its sheets: rows, removals, withdrawals, resets, invitations and member
// changes, each with its exact request.

#include "CompanyTest.h"
#include "support/Await.h"
#include "support/Screenshot.h"

#include "company/CompanyModel.h"
#include "company/CompanyTeamDraft.h"
#include "company/views/CompanyInviteSheet.h"
#include "company/views/CompanyMemberSheet.h"
#include "company/views/CompanyTeamPane.h"
#include "company/views/CompanyTeamRows.h"
#include "company/views/CompanyTourChecks.h"
#include "design/SheetFrame.h"
#include "design/RBInlineMessage.h"
#include "design/RBSegmentedPicker.h"

#include <QtCore/QJsonArray>
#include <QtGui/QAccessible>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace Qt::StringLiterals;

class CompanyTeamTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startValues();
    void rows();
    void withdrawAndRemove();
    void failuresShowInline();
    void resetPassword();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row, so the two names must stay in step.
    void invite_data();
    void invite();
    void inviteResult();
    void closingWhileSending();
    void inviteUnreadableKeepsSheet();
    void memberSheet();
    void tourChecks();
    void tourNamesShowAsTyped_data();
    void tourNamesShowAsTyped();

private:
    std::unique_ptr<CompanyTeamPane> shownPane();
    CompanyMemberRow *rowOf(CompanyTeamPane *pane, const QString &title) const;
    QStringList toursOf(const QJsonObject &body) const;

    // Declared before the store, so that if cleanup() never ran, the store would still be
    // destroyed first.
    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
};

void CompanyTeamTest::init()
{
    m_server = CompanyTest::startServer();
    // A failure here makes Qt Test skip the test body, so the tests can use both members without
    // checking them.
    QVERIFY(m_server);
    m_store = std::make_unique<AppStore>();
    QVERIFY(CompanyTest::signIn(*m_store, *m_server));
    // Drops whatever the sign-in logged, so a test that skips shownPane() also starts with an
    // empty log.
    m_server->clearRequests();
}

void CompanyTeamTest::cleanup()
{
    // The store goes first because it is signed in to this server.
    m_store.reset();
    m_server.reset();
}

// Loads the team before building the pane, so callers find rows at once instead of the loading
// state. The caller owns the pane; sheets and rows reached through it must not be used after it is
// gone.
std::unique_ptr<CompanyTeamPane> CompanyTeamTest::shownPane()
{
    test::await(CompanyModel::shared().loadTeam(*m_store));
    auto pane = std::make_unique<CompanyTeamPane>(*m_store);
    pane->resize(720, 900);
    pane->show();
    // Comes last, so the team request made above is not counted. Tests that expect exactly one
    // later GET of the team rely on this.
    m_server->clearRequests();
    return pane;
}

// Finds a row by its visible title, which is the e-mail address for a member without a name.
// Returns null if no row matches, which withdrawAndRemove() uses to see that a row has gone.
CompanyMemberRow *CompanyTeamTest::rowOf(CompanyTeamPane *pane, const QString &title) const
{
    for (CompanyMemberRow *row : pane->content()->findChildren<CompanyMemberRow *>()) {
        // Relies on every member row holding a label with the object name "title".
        if (row->findChild<QLabel *>(u"title"_s)->text() == title)
            return row;
    }
    return nullptr;
}

// Sorted, because the order of the tours in a request carries no meaning here. A missing "tours"
// key gives the same empty list as an empty array.
QStringList CompanyTeamTest::toursOf(const QJsonObject &body) const
{
    QStringList ids;
    for (const QJsonValue &id : body.value(u"tours"_s).toArray())
        ids << id.toString();
    ids.sort();
    return ids;
}

void CompanyTeamTest::startValues()
{
    // Built directly rather than through shownPane(): the team must not be loaded yet, or there
    // would be content instead of the loading state.
    CompanyTeamPane pane(*m_store);
    QVERIFY(!pane.sheet() && !pane.removing() && !pane.error() && !pane.info());
    // Needed before the next check, since isVisible() is false for a child whose window is not
    // shown.
    pane.show();
    QVERIFY(pane.loading()->isVisible());
    QVERIFY(!pane.content());
}

void CompanyTeamTest::rows()
{
    auto pane = shownPane();
    // The owner (also the viewer) has no menu; an admin has one; "you" marks the viewer.
    CompanyMemberRow *tina = rowOf(pane.get(), u"Tina Manager"_s);
    QVERIFY(tina && !tina->actions());
    QVERIFY(tina->texts().contains(u"(you)"_s));
    CompanyMemberRow *anna = rowOf(pane.get(), u"Anna Admin"_s);
    QVERIFY(anna && anna->actions());
    QVERIFY(!anna->findChild<QLabel *>(u"tours"_s));
    // A member without a name is titled by the e-mail; a tour manager lists their tours.
    CompanyMemberRow *ole = rowOf(pane.get(), u"ole@example.com"_s);
    QVERIFY(ole);
    // The row names the archived tour too, although the edit sheet starts with that one unticked.
    QCOMPARE(ole->findChild<QLabel *>(u"tours"_s)->text(), u"The Brindles – Spring Tour 2025, The Brindles – Old Tour"_s);
    QVERIFY(ole->texts().contains(u"May create tours"_s));
    QVERIFY(ole->texts().contains(u"Last login: never"_s));
    // An unknown role reads "Tour manager" without the tour lines.
    CompanyMemberRow *kim = rowOf(pane.get(), u"Kim Keys"_s);
    QVERIFY(kim->texts().contains(u"Tour manager"_s));
    QVERIFY(!kim->findChild<QLabel *>(u"tours"_s));
    QVERIFY(kim->actions());

    const auto invites = pane->content()->findChildren<CompanyInviteRow *>();
    QCOMPARE(invites.size(), 1);
    test::screenshot(pane.get(), u"company"_s, u"team"_s);
}

void CompanyTeamTest::withdrawAndRemove()
{
    auto pane = shownPane();
    // Withdrawing sends its request straight from the click, with no question in between as there
    // is for removing a member.
    pane->content()->findChild<CompanyInviteRow *>()->withdrawButton()->click();
    QVERIFY(CompanyTest::waitForRequests(*m_server, u"DELETE"_s, u"/api/v1/company/team/invites/inv-1"_s));
    // The model changes only after the answer has arrived, and the rows follow the model, so both
    // are polled.
    QTRY_VERIFY(CompanyModel::shared().team()->invites.isEmpty());
    QTRY_VERIFY(pane->content()->findChildren<CompanyInviteRow *>().isEmpty());

    // "Remove from team" only asks; Cancel sends nothing.
    const CompanyMember ole = CompanyModel::shared().team()->members.at(2);
    pane->askRemove(ole);
    // The slash in this identifier is deliberate test data: unescaped it would split the path in
    // two, so the requests below must carry "u-ole%2F2".
    QCOMPARE(pane->removing()->userId, u"u-ole/2"_s);
    pane->removeQuestion()->findChild<QPushButton *>(u"askCancel"_s)->click();
    QTRY_VERIFY(!pane->removing());
    // Nothing signals that a request was not sent, so this leaves a moment for a wrong one to
    // arrive before counting.
    QTest::qWait(50);
    QCOMPARE(m_server->requests(u"DELETE"_s, u"/api/v1/company/team/u-ole%2F2"_s).size(), 0);

    pane->askRemove(ole);
    pane->removeQuestion()->findChild<QPushButton *>(u"askAction"_s)->click();
    // The identifier travels as one segment.
    QVERIFY(CompanyTest::waitForRequests(*m_server, u"DELETE"_s, u"/api/v1/company/team/u-ole%2F2"_s));
    // Four members were loaded, so three remain.
    QTRY_COMPARE(CompanyModel::shared().team()->members.size(), 3);
    QTRY_VERIFY(!rowOf(pane.get(), u"ole@example.com"_s));
}

void CompanyTeamTest::failuresShowInline()
{
    auto pane = shownPane();
    const CompanyMember tina = CompanyModel::shared().team()->members.at(0);
    // Sent through call() because Tina's own row has no menu, so no click could produce this
    // request.
    test::await(pane->call(u"/api/v1/company/team/u-tina"_s, u"DELETE"_s));
    QCOMPARE(*pane->error(), u"You cannot remove yourself."_s);
    QCOMPARE(CompanyModel::shared().team()->members.size(), 4);
    // The next action clears it.
    test::await(pane->reset(tina));
    QVERIFY(!pane->error());
}

void CompanyTeamTest::resetPassword()
{
    auto pane = shownPane();
    const CompanyMember anna = CompanyModel::shared().team()->members.at(1);
    test::await(pane->reset(anna));
    const standin::Request request =
        CompanyTest::only(*m_server, u"POST"_s, u"/api/v1/company/team/u-anna/reset-password"_s);
    // The path alone says whose password is reset.
    QVERIFY(request.body.isEmpty());
    QCOMPARE(*pane->info(), u"A reset link went to anna@example.com."_s);
    // An answer without a message shows nothing.
    m_server->setReply(u"POST"_s, u"/api/v1/company/team/u-anna/reset-password"_s, standin::Reply{200, R"({"ok":true})"});
    test::await(pane->reset(anna));
    // The info text from the first reset has to go as well, even though the second answer brings
    // nothing to replace it.
    QVERIFY(!pane->info() && !pane->error());
}

void CompanyTeamTest::invite_data()
{
    // The values in each row below must follow the order of these columns.
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("canCreate");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("sentTours");
    // The leading space and the capitals check that the address is neither trimmed nor lowercased
    // on its way out.
    QTest::newRow("tour manager") << u" New@Example.com"_s << u"member"_s << true << QStringList{u"t-spring"_s}
                                  << QStringList{u"t-spring"_s};
    QTest::newRow("no tours ticked") << u"a@b.de"_s << u"member"_s << false << QStringList{} << QStringList{};
    // One tour is ticked but none may be sent, while the right to create tours is still sent as
    // true.
    QTest::newRow("admin drops the tours") << u"boss@example.com"_s << u"admin"_s << true
                                           << QStringList{u"t-spring"_s} << QStringList{};
}

void CompanyTeamTest::invite()
{
    QFETCH(QString, email);
    QFETCH(QString, role);
    QFETCH(bool, canCreate);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, sentTours);
    auto pane = shownPane();
    pane->inviteButton()->click();
    auto *sheet = qobject_cast<CompanyInviteSheet *>(pane->sheetDialog());
    QVERIFY(sheet);
    QCOMPARE(pane->sheet()->id(), u"invite"_s);
    // Tina's address is unconfirmed: the warning comes first, and sending still works.
    auto *warning = sheet->findChild<RBInlineMessage *>();
    QVERIFY(warning);
    QCOMPARE(warning->textLabel()->text(), u"Please confirm your email address first (Settings › Security)."_s);
    // With the address still empty, saving is not allowed; text without an "@" does not change
    // that.
    QVERIFY(!sheet->frame()->canSave());
    sheet->emailField()->setText(u"no-at-sign"_s);
    QVERIFY(!sheet->frame()->canSave());
    sheet->emailField()->setText(email);
    QVERIFY(sheet->frame()->canSave());
    sheet->nameField()->setText(u"Neu"_s);
    // A box carries its tour's id as object name. Each box is set explicitly, so the result does
    // not depend on which ones start ticked.
    for (QCheckBox *box : sheet->findChild<CompanyTourChecks *>()->boxes())
        box->setChecked(ticked.contains(box->objectName()));
    sheet->canCreateBox()->setChecked(canCreate);
    sheet->rolePicker()->setValue(role);
    // Emitted by hand to stand in for a user's pick, so that the sheet reacts to the role.
    emit sheet->rolePicker()->activated(role);
    // isVisibleTo() asks about the box relative to the sheet, whether or not the sheet itself is
    // on screen.
    QCOMPARE(sheet->canCreateBox()->isVisibleTo(sheet), role == u"member"_s);

    test::await(sheet->send());
    const QJsonObject body = CompanyTest::only(*m_server, u"POST"_s, u"/api/v1/company/team/invites"_s).json();
    QCOMPARE(body.value(u"email"_s).toString(), email); // exactly as typed
    QCOMPARE(body.value(u"name"_s).toString(), u"Neu"_s);
    QCOMPARE(body.value(u"role"_s).toString(), role);
    // Compared as a QJsonValue because a missing key would then differ from false; toBool() would
    // turn both into false and hide the gap.
    QCOMPARE(body.value(u"can_create_tours"_s), QJsonValue(canCreate));
    QCOMPARE(toursOf(body), sentTours);
    // The pane behind lists the new invitation before the sheet closes.
    QVERIFY(sheet->isVisible());
    // One invitation came with the loaded team, and the new one makes two.
    QTRY_COMPARE(pane->content()->findChildren<CompanyInviteRow *>().size(), 2);
}

void CompanyTeamTest::inviteResult()
{
    auto pane = shownPane();
    pane->openSheet(CompanyTeamSheet{CompanyTeamSheet::invite, std::nullopt});
    auto *sheet = qobject_cast<CompanyInviteSheet *>(pane->sheetDialog());
    sheet->emailField()->setText(u"x@example.org"_s); // the stand-in mails nothing there
    test::await(sheet->send());
    QVERIFY(sheet->result());
    QCOMPARE(sheet->frame()->titleLabel()->text(), u"Invite link"_s);
    // Only the last part of the link, after its final slash, is compared, so the check holds
    // whether the label shows the whole link or just its end.
    QVERIFY(sheet->linkLabel()->text().endsWith(sheet->result()->link.section(u'/', -1)));
    QVERIFY(!sheet->frame()->saveButton()->isVisible());
    // An optional bool has three states: this asks for an explicit "not mailed", and an answer
    // that left it open would fail.
    QCOMPARE(sheet->result()->mailed, std::optional<bool>(false));
    test::screenshot(sheet, u"company"_s, u"invite-link"_s);

    // A refusal shows in the sheet and keeps what was typed.
    sheet->close();
    // The old dialog must be gone before the next one opens, or sheetDialog() could still hand
    // back the closed one.
    QTRY_VERIFY(!pane->sheetDialog());
    pane->openSheet(CompanyTeamSheet{CompanyTeamSheet::invite, std::nullopt});
    sheet = qobject_cast<CompanyInviteSheet *>(pane->sheetDialog());
    sheet->emailField()->setText(u"with space@example.com"_s);
    test::await(sheet->send());
    QCOMPARE(*sheet->frame()->error(), u"Please enter a valid email address."_s);
    QCOMPARE(sheet->emailField()->text(), u"with space@example.com"_s);
    QVERIFY(!sheet->result());
}

void CompanyTeamTest::closingWhileSending()
{
    auto pane = shownPane();
    pane->openSheet(CompanyTeamSheet{CompanyTeamSheet::invite, std::nullopt});
    // A QPointer becomes null when the sheet is deleted, which is how the test sees it go; a plain
    // pointer would dangle.
    QPointer<CompanyInviteSheet> sheet = qobject_cast<CompanyInviteSheet *>(pane->sheetDialog());
    sheet->emailField()->setText(u"late@example.com"_s);
    // An answer that can't be read, late: the sheet is gone by then, the team still reloads.
    m_server->setReply(u"POST"_s, u"/api/v1/company/team/invites"_s,
                       standin::Reply{200, R"({"sent":true})", "application/json", 300});
    // Kept instead of awaited, so the test can act while the request is still under way.
    auto sending = sheet->send();
    QVERIFY(CompanyTest::waitForRequests(*m_server, u"POST"_s, u"/api/v1/company/team/invites"_s));
    QVERIFY(sheet->frame()->cancelButton()->isEnabled());
    sheet->frame()->cancelButton()->click();
    QTRY_VERIFY(!sheet);
    // The task ends after its sheet was deleted, so whatever send() does once the answer is in
    // must not touch the sheet.
    test::await(std::move(sending));
    // shownPane() emptied the log, so this single GET is the reload that follows the late answer.
    QCOMPARE(m_server->requests(u"GET"_s, u"/api/v1/company/team"_s).size(), 1);
}

void CompanyTeamTest::inviteUnreadableKeepsSheet()
{
    auto pane = shownPane();
    pane->inviteButton()->click();
    QPointer<CompanyInviteSheet> sheet = qobject_cast<CompanyInviteSheet *>(pane->sheetDialog());
    QVERIFY(sheet);
    m_server->setReply(u"POST"_s, u"/api/v1/company/team/invites"_s, standin::Reply{201, R"({"sent":true})"});
    m_server->clearRequests();
    // Real keys and clicks instead of setText() and send(), because the state of the save button
    // is what matters here.
    QTest::keyClicks(sheet->emailField(), u"new@example.com"_s);
    QTest::mouseClick(sheet->frame()->saveButton(), Qt::LeftButton);
    // The invitation went out but its link cannot be read: the sheet stays and says so, the
    // team behind reloads, and the sheet offers no second invitation.
    QTRY_COMPARE(sheet->frame()->error(), std::optional(AppStore::unreadableAnswerMessage()));
    QVERIFY(sheet->isVisible());
    QTRY_COMPARE(m_server->requests(u"GET"_s, u"/api/v1/company/team"_s).size(), 1);
    QVERIFY(!sheet->frame()->saveButton()->isEnabled());
    // Editing the address normally decides anew whether saving is allowed, so this checks that
    // typing does not bring the button back.
    QTest::keyClicks(sheet->emailField(), u"m"_s);
    QVERIFY(!sheet->frame()->saveButton()->isEnabled());
    // Return is another way to submit from a line edit and must be blocked as well as the button.
    QTest::keyClick(sheet->emailField(), Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(m_server->requests(u"POST"_s, u"/api/v1/company/team/invites"_s).size(), 1);
}

void CompanyTeamTest::memberSheet()
{
    // Ole's archived tour starts unticked; a save sends only the ticked ones.
    const CompanyTeamDraft draft = [&] {
        test::await(CompanyModel::shared().loadTeam(*m_store));
        return CompanyTeamDraft::of(CompanyModel::shared().team()->members.at(2));
    }();
    QCOMPARE(draft.role, u"member"_s);
    QVERIFY(draft.canCreate);
    // Ole has two tours, but the draft takes over only the one that is not archived.
    QCOMPARE(draft.tours, QSet<QString>{u"t-spring"_s});
    // An unknown role opens as a tour manager.
    QCOMPARE(CompanyTeamDraft::of(CompanyModel::shared().team()->members.at(3)).role, u"member"_s);

    auto pane = shownPane();
    const CompanyMember ole = CompanyModel::shared().team()->members.at(2);
    pane->openSheet(CompanyTeamSheet{CompanyTeamSheet::edit, ole});
    // An edit sheet's id is "edit-" plus the user id, unescaped, so sheets for different members
    // differ; the invite sheet has the fixed id "invite".
    QCOMPARE(pane->sheet()->id(), u"edit-u-ole/2"_s);
    auto *sheet = qobject_cast<CompanyMemberSheet *>(pane->sheetDialog());
    QCOMPARE(sheet->frame()->titleLabel()->text(), u"ole@example.com"_s);
    QCOMPARE(sheet->rolePicker()->value().toString(), u"member"_s);

    // A refusal keeps the sheet open with the chosen values.
    m_server->setReply(u"PUT"_s, u"/api/v1/company/team/u-ole%2F2"_s,
                       standin::Reply{422, R"({"message":"Not allowed."})", "application/json", 0, false, 1});
    test::await(sheet->save());
    QCOMPARE(*sheet->frame()->error(), u"Not allowed."_s);
    QVERIFY(sheet->isVisible());

    // Admin: no tours, the tour right as it stands.
    sheet->rolePicker()->setValue(u"admin"_s);
    emit sheet->rolePicker()->activated(u"admin"_s);
    // Removes the refused PUT from the log, leaving the second one to be looked at alone.
    m_server->clearRequests();
    // A successful save closes the sheet and may delete it, so it is watched through a guard and
    // not through the plain pointer.
    QPointer<CompanyMemberSheet> guard = sheet;
    test::await(sheet->save());
    const QJsonObject body = CompanyTest::only(*m_server, u"PUT"_s, u"/api/v1/company/team/u-ole%2F2"_s).json();
    // Comparing the whole object also catches extra keys. The tours are empty although "t-spring"
    // was ticked, because the role is now admin.
    QCOMPARE(body, QJsonObject({{u"role"_s, u"admin"_s}, {u"can_create_tours"_s, true}, {u"tours"_s, QJsonArray()}}));
    QTRY_VERIFY(!guard || !guard->isVisible());
    // Read without polling, so the model must already hold the new role by the time the sheet has
    // closed.
    QCOMPARE(CompanyModel::shared().team()->members.at(2).role, u"admin"_s);
    QTRY_VERIFY(!pane->sheet());
}

void CompanyTeamTest::tourChecks()
{
    CompanyTourChecks none({}, {});
    QVERIFY(none.boxes().isEmpty());
    QCOMPARE(none.findChild<QLabel *>()->text(), u"No tours yet"_s);

    test::await(CompanyModel::shared().loadTeam(*m_store));
    CompanyTourChecks checks(CompanyModel::shared().team()->tours, {u"t-spring"_s});
    QCOMPARE(checks.boxes().size(), 3);
    QVERIFY(checks.boxes().at(0)->isChecked());
    // An empty artist leaves the name alone; a tour with one day only shows no dates.
    QCOMPARE(checks.boxes().at(1)->text(), u"Autumn Run"_s);
    // The labels are the date lines: three boxes but two labels, since a tour without dates adds
    // none.
    QCOMPARE(checks.findChildren<QLabel *>().size(), 2); // the spring and the archived tour
    checks.boxes().at(1)->setChecked(true);
    checks.boxes().at(0)->setChecked(false);
    // The selection follows the boxes, not the set passed in: it began as "t-spring", and the two
    // changes above swap it. The id comes back with its slash, space and question mark untouched.
    QCOMPARE(checks.selection(), QSet<QString>{u"fall/leg 2?"_s});
}

void CompanyTeamTest::tourNamesShowAsTyped_data()
{
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // A null artist means that the tour has none. In Qt button texts a single "&" marks a shortcut
    // key and is not drawn, so an unescaped name would lose it.
    QTest::newRow("ampersand") << QString() << u"Meet & Greet"_s << u"Meet & Greet"_s;
    QTest::newRow("mnemonic") << u"A&B"_s << u"&Tour"_s << u"A&B – &Tour"_s;
    QTest::newRow("markup") << QString() << u"<b>x</b> <img src=\"file:///etc/x.png\">"_s
                            << u"<b>x</b> <img src=\"file:///etc/x.png\">"_s;
}

void CompanyTeamTest::tourNamesShowAsTyped()
{
    QFETCH(QString, artist);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    CompanyTourRef tour;
    tour.id = u"t-1"_s;
    tour.name = name;
    // Tests for null, so that rows without an artist leave the field unset instead of storing an
    // empty string.
    if (!artist.isNull())
        tour.artist = artist;
    CompanyTourChecks checks({tour}, {});
    // Shown because a simulated mouse click needs a visible widget.
    checks.show();
    QCOMPARE(checks.boxes().size(), 1);
    // What a reader hears is what the box shows: the name as typed, no mnemonic made of "&".
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(checks.boxes().first());
    QVERIFY(box);
    // The accessible name is compared and not text(), where a literal "&" has to be written as
    // "&&".
    QCOMPARE(box->text(QAccessible::Name), shown);
    // A click on the box ticks it; "&" took no key of its own.
    QTest::mouseClick(checks.boxes().first(), Qt::LeftButton);
    QCOMPARE(checks.selection(), QSet<QString>{u"t-1"_s});
}

// The class has Q_OBJECT inside a .cpp file, so its generated moc code must be included at the end
// of this same file.
QTEST_MAIN(CompanyTeamTest)
#include "tst_company_team.moc"
