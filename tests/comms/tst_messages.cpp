// The crew messages: the page of a tour, the reach line, sending with its confirmation, and
// the compose page's rules.

#include "comms/CommsMessagesModel.h"
#include "comms/CommsTest.h"
#include "comms/views/CommsComposeView.h"
#include "comms/views/CommsSentDetail.h"
#include "design/RBEmptyState.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBProgressSpinner.h"
#include "comms/views/MessagesDetailView.h"
#include "comms/views/CommsRowList.h"
#include "comms/views/MessagesListView.h"
#include "design/FlowChecks.h"
#include "design/RBTextEditor.h"
#include "support/ObjectsMade.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace CommsTest;

class MessagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<standin::Server> m_server;
    // Declared after the server, so it is also destroyed before it; normally cleanup() has emptied
    // it by then.
    std::unique_ptr<AppStore> m_store;
    // The same instance the views work with: what a test sets here shows up in them, and what is
    // typed into a composer can be read back here.
    CommsMessagesModel &model() { return CommsMessagesModel::shared(); }
    // Serves both to set replies and to look up requests. Reading uses GET and sending POST on
    // this one path; a single message adds its id, as in /m-1.
    const QString kSpring = u"/api/v1/tours/t-spring/messages"_s;

    // A composer filling a window of its own, on screen; null when the window never showed.
    CommsComposeView *showComposer(QWidget &window)
    {
        // The layout installs itself on the window and addWidget() makes the composer a child of
        // that window. The caller's window therefore owns both, and the returned pointer is good
        // for as long as the window lives.
        auto *column = new QVBoxLayout(&window);
        auto *view = new CommsComposeView(*m_store);
        column->addWidget(view);
        window.resize(800, 900);
        window.show();
        // Visibility, positions and typed keys mean little before the window is on screen, so
        // callers check for null first.
        return QTest::qWaitForWindowExposed(&window) ? view : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<standin::Server>();
        // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs
        // without a server.
        QVERIFY(m_server->start());
    }

    void init()
    {
        m_store = signedInStore(*m_server, new RecordingNotificationCenter(this));
        QVERIFY(m_store);
        // The tours arrive after signing in, so the list is polled before one of them is selected.
        QTRY_VERIFY(!m_store->tours().isEmpty());
        m_store->setSelectedTourID(u"t-spring"_s);
        // Forgets the requests made up to here, so that the counts in a test start from its own
        // work.
        m_server->clearRequests();
    }

    // Qt Test runs this after a failed test too, so the store goes while the server is still up.
    void cleanup() { m_store.reset(); }

    // Each row is a piece of JSON without its braces. A missing n_push or n_connected reads as 0,
    // but without n_members there is no line, since there is no total to count against. The first
    // row also covers the singular: 1 gets, where 0 and 3 get.
    void statsLine_data()
    {
        QTest::addColumn<QByteArray>("figures");
        QTest::addColumn<QString>("line"); // empty: none
        QTest::newRow("one by push") << R"("n_members":20,"n_connected":15,"n_push":1)"_ba
                                     << u"15 of 20 people joined, 1 gets push notifications."_s;
        QTest::newRow("push missing") << R"("n_members":20,"n_connected":15)"_ba
                                      << u"15 of 20 people joined, 0 get push notifications."_s;
        QTest::newRow("joined missing") << R"("n_members":20,"n_push":3)"_ba
                                        << u"0 of 20 people joined, 3 get push notifications."_s;
        QTest::newRow("members missing") << R"("n_connected":15,"n_push":3)"_ba << QString();
    }
    void statsLine()
    {
        QFETCH(QByteArray, figures);
        QFETCH(QString, line);
        // The figures are joined on right after a comma and before the closing brace, so a row has
        // to start with a key and must not end in a comma.
        m_server->setReply(u"GET"_s, kSpring, standin::Reply{200, R"({"can_send":true,"received":[],)" + figures + "}"});
        wait(model().load(*m_store));
        // An absent line becomes an empty string here, which is how the last row expects none.
        QCOMPARE(model().statsLine().value_or(QString()), line);
    }

    // The right to send decides what a load selects: compose for someone who may send, nothing for
    // someone who may not.
    void loadSelectsComposeForASender()
    {
        wait(model().load(*m_store));
        QVERIFY(model().loaded());
        QCOMPARE(model().selection(), std::optional<QString>(u"compose"_s));
        QCOMPARE(model().data()->sent->size(), 1);
        // Requests were cleared in init(), so the first one here belongs to this test's tour; it
        // carries the language as its query.
        QCOMPARE(m_server->requests(u"GET"_s, kSpring).first().query, u"lang=en"_s);

        // A reader of another tour sees only what was sent to them, and nothing is selected.
        model().setDraftBody(u"unsent"_s);
        // The id holds a slash, a space and a question mark, so the load only works if they are
        // escaped in the request's path.
        m_store->setSelectedTourID(u"fall/leg 2?"_s);
        wait(model().load(*m_store));
        QVERIFY(!model().data()->canSend);
        // For a reader the sent list is absent, not merely empty.
        QVERIFY(!model().data()->sent);
        QVERIFY(!model().selection());
        QCOMPARE(model().draftBody(), QString()); // another tour: the unsent message is gone
    }

    void answerForAnotherTourIsDropped()
    {
        m_server->setReply(u"GET"_s, kSpring, standin::Reply{200, R"({"can_send":true,"received":[]})", "application/json", 300});
        // A QCoro task starts running when it is called, so the request already goes out for
        // t-spring. Keeping the task leaves room to change the tour before the answer is in.
        auto loading = model().load(*m_store);
        m_store->setSelectedTourID(u"fall/leg 2?"_s);
        wait(std::move(loading));
        // The late answer must neither show under the newly selected tour nor mark the model as
        // loaded. Nothing has loaded the new tour yet, so there is no page at all.
        QVERIFY(!model().data());
        QVERIFY(!model().loaded());
    }

    // While the service is out of reach the kept page shows as the load starts, not once its
    // request has failed.
    void keptCopyShowsAtOnceWhileOffline()
    {
        // The tour's own reads land first: an answer of theirs would end the offline state.
        QVERIFY(QTest::qWaitFor([&] { return m_store->daysLoaded() && m_store->access(); }, 10000));
        wait(model().load(*m_store)); // the page is kept on disk
        // A copy, because reset() below empties the model that holds the page.
        const CommsMessages kept = *model().data();
        // The connection is dropped without an answer. That is what makes the store count as
        // offline, where the 500 in failedReloadKeepsThePage() is still an answer.
        m_server->setReply(u"GET"_s, kSpring, standin::Reply{.drop = true});
        wait(model().load(*m_store)); // no answer: the store is offline now
        QVERIFY(m_store->offlineSince());
        // With the model emptied in memory, the page seen next has to come from the copy on disk.
        model().reset();
        QCoro::Task<> loading = model().load(*m_store);
        // Checked before wait(): the task has run only up to its first suspension, so the page
        // must be in place without waiting for the request.
        QVERIFY(model().data());
        QCOMPARE(*model().data(), kept);
        QCOMPARE(model().selection(), std::optional<QString>(u"compose"_s));
        wait(std::move(loading));
        // The request has failed by now, and that must not clear the kept page.
        QCOMPARE(*model().data(), kept);
    }

    // The page's own read and a refresh overlap: an older read answered after a newer one
    // never puts its older messages back.
    void anOlderReadAnsweredLastIsDropped()
    {
        wait(model().load(*m_store));
        const CommsMessages fresh = *model().data();
        standin::Reply late{200, R"({"can_send":true,"received":[]})"};
        late.delayMs = 400;
        // Limits the late, empty answer to one request, so the newer read below gets the usual
        // page again.
        late.times = 1;
        m_server->setReply(u"GET"_s, kSpring, late);
        auto older = model().load(*m_store);
        // Two requests are the first load's and the older read's. Waiting until the second has
        // arrived makes sure that the older read takes the late reply; otherwise the newer one
        // might use it up.
        QTRY_COMPARE(m_server->requests(u"GET"_s, kSpring).size(), 2); // the stand-in holds it
        wait(model().load(*m_store));
        // The newer read is finished first and the older one after it, so the comparison below
        // sees the model once both answers are in.
        wait(std::move(older));
        QCOMPARE(*model().data(), fresh);
    }

    // An error on a reload leaves the earlier page standing. Without an earlier page the list says
    // so instead, as noPageShowsNotAvailable() checks.
    void failedReloadKeepsThePage()
    {
        wait(model().load(*m_store));
        m_server->setReply(u"GET"_s, kSpring, standin::Reply{500, R"({"error":"boom"})"});
        wait(model().load(*m_store));
        QVERIFY(model().data());
        QCOMPARE(model().data()->sent->size(), 1);
    }

    // The answer's own message is shown as it stands. Without one, the number of recipients makes
    // the sentence, with person for 1 and people for 12; with neither, a plain sentence is left.
    void confirmations_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("service's own") << R"({"message":"Sent to the crew."})"_ba << u"Sent to the crew."_s;
        QTest::newRow("one person") << R"({"recipients":1})"_ba << u"Message sent to 1 person."_s;
        QTest::newRow("twelve") << R"({"recipients":12})"_ba << u"Message sent to 12 people."_s;
        // The message went out: say so without claiming it reached nobody.
        QTest::newRow("empty answer") << "{}"_ba << u"Message sent."_s;
        // A 200 counts as sent even when its body cannot be parsed, because reporting a failure
        // would invite sending the message twice.
        QTest::newRow("not JSON") << "OK"_ba << u"Message sent."_s;
    }
    void confirmations()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        wait(model().load(*m_store));
        m_server->setReply(u"POST"_s, kSpring, standin::Reply{200, answer});
        // The title is trimmed before it goes out, while the body keeps its leading spaces and its
        // final newline; the request compared below shows both.
        model().setDraftTitle(u" \tBus call\t "_s);
        model().setDraftBody(u"  Lobby 10:30\n"_s);
        model().setAudience({u"g:crew"_s});
        // send() gives back the error text, so no value means that it worked.
        QCOMPARE(wait(model().send(*m_store)), std::optional<QString>());
        QCOMPARE(model().toast(), std::optional<QString>(toast));
        const auto sent = bodies(*m_server, u"POST"_s, kSpring);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first(), (QJsonObject{{u"title"_s, u"Bus call"_s},
                                            {u"body"_s, u"  Lobby 10:30\n"_s},
                                            {u"audience"_s, QJsonArray{u"g:crew"_s}}}));
        // Success empties title, body and audience together, so the next message does not start
        // with the last one's recipients.
        QVERIFY(model().draftBody().isEmpty() && model().draftTitle().isEmpty() && model().audience().isEmpty());
    }

    void failedSendKeepsTheDraft()
    {
        wait(model().load(*m_store));
        m_server->setReply(u"POST"_s, kSpring, standin::Reply{403, R"({"error":"forbidden"})"});
        // Trimmed, this title is empty. The last check of this test wants the key left out of the
        // request then, not sent as an empty string.
        model().setDraftTitle(u"   "_s);
        model().setDraftBody(u"Hello"_s);
        // The 403 becomes a sentence for the reader; the service's own word, forbidden, is not
        // shown.
        QCOMPARE(wait(model().send(*m_store)), std::optional<QString>(u"You don't have access to this."_s));
        QCOMPARE(model().draftBody(), u"Hello"_s);
        QVERIFY(!model().toast());
        QVERIFY(!bodies(*m_server, u"POST"_s, kSpring).first().contains(u"title"_s));
    }

    void composeRules_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("counter");
        // Two spaces, a newline and two more spaces make 5. The counter takes the text as typed,
        // while the check for an empty message ignores blanks.
        QTest::newRow("blank") << u"  \n  "_s << false << u"Write a message first"_s << u"5/1000"_s;
        QTest::newRow("exactly 1000") << QString(1000, u'a') << true << u"Send (Ctrl+Return)"_s << u"1000/1000"_s;
        // Text over the limit is neither cut nor refused by the editor; it stays, the counter
        // shows 1001 and the button is disabled.
        QTest::newRow("1001") << QString(1001, u'a') << false << u"The message is too long (max. 1000 characters)"_s
                              << u"1001/1000"_s;
        // The emoji is a thumb and a skin tone: two code points, four UTF-16 units. QString's size
        // would be 999 + 4 = 1003 and over the limit, but counted as the one character the reader
        // sees it gives 999 + 1 = 1000.
        QTest::newRow("emoji counts once") << QString(999, u'a') + u"👍🏽"_s << true << u"Send (Ctrl+Return)"_s
                                           << u"1000/1000"_s;
    }
    void composeRules()
    {
        QFETCH(QString, body);
        QFETCH(bool, enabled);
        QFETCH(QString, help);
        QFETCH(QString, counter);
        wait(model().load(*m_store));
        CommsComposeView view(*m_store);
        // Set through the editor, not the model, so the path from the text to button, help and
        // counter is covered as well.
        view.bodyEditor()->setText(body);
        QCOMPARE(view.sendButton()->isEnabled(), enabled);
        QCOMPARE(view.sendHelp(), help);
        QCOMPARE(view.counter()->text(), counter);
    }

    void composeKeepsTheDraftAcrossPages()
    {
        wait(model().load(*m_store));
        {
            // The block destroys this composer before the next one is built. The half-written text
            // survives because it lives in the shared model and not in the view.
            CommsComposeView view(*m_store);
            view.bodyEditor()->setText(u"Half written"_s);
        }
        CommsComposeView again(*m_store);
        QCOMPARE(again.bodyEditor()->text(), u"Half written"_s);
        QCOMPARE(again.audienceSummary(), u"Nothing ticked: everyone on the tour."_s);
        // Set on the model while the view exists, so the summary has to follow it. The entry that
        // matches nobody is left out of the text.
        model().setAudience({u"p:ola"_s, u"t:drivers"_s, u"unknown"_s});
        QCOMPARE(again.audienceSummary(), u"Send to: Ola Lights, Drivers"_s);
    }

    // "Single people" opens the boxes of the tour's people, ticked as the audience stands,
    // right after the toggle on screen and for the keyboard; ticking one sends to that person.
    void composeSinglePeople()
    {
        wait(model().load(*m_store));
        // Set before the composer is built, to see that the boxes open with the present audience
        // ticked.
        model().setAudience({u"p:ben"_s});
        QWidget window;
        CommsComposeView *view = showComposer(window);
        QVERIFY(view);
        QToolButton *toggle = view->peopleToggle();
        QVERIFY(toggle);
        QCOMPARE(toggle->text(), u"Single people"_s);
        // Before the toggle is used, the boxes of single people may be missing or hidden; just a
        // visible one carrying either name fails the test.
        for (QCheckBox *box : view->findChildren<QCheckBox *>())
            QVERIFY2(!box->isVisible() || (box->text() != u"Ola Lights"_s && box->text() != u"Ben Bass"_s), qPrintable(box->text()));
        toggle->click();
        // Asked for after the click, since the boxes need not exist before it.
        FlowChecks *people = view->peopleChecks();
        QVERIFY(people && people->isVisible());
        // The boxes go by ids with a dash, p-ola, while the audience holds entries with a colon,
        // p:ola.
        QCheckBox *ola = people->box(u"p-ola"_s);
        QCheckBox *ben = people->box(u"p-ben"_s);
        QVERIFY(ola && ben);
        QCOMPARE(ola->text(), u"Ola Lights"_s);
        QVERIFY(ola->isVisible() && !ola->isChecked());
        QVERIFY(ben->isChecked());
        // The widgets may have different parents, so their positions are compared in the window's
        // coordinates. The boxes must lie below the toggle and above the summary.
        QVERIFY(ola->mapTo(&window, QPoint()).y() > toggle->mapTo(&window, QPoint()).y());
        QVERIFY(ola->mapTo(&window, QPoint()).y() < view->summaryLabel()->mapTo(&window, QPoint()).y());
        // The focus chain holds widgets that take no focus too, so this asks for the first box
        // directly behind the toggle, with nothing in between.
        QCOMPARE(toggle->nextInFocusChain(), static_cast<QWidget *>(people->box(people->items().first().id)));
        ola->click();
        // The list is compared in order: the new entry comes after the one already there.
        QCOMPARE(model().audience(), (QStringList{u"p:ben"_s, u"p:ola"_s}));
        QCOMPARE(view->audienceSummary(), u"Send to: Ben Bass, Ola Lights"_s);
        // Closed again, the boxes go out of sight and keep what was ticked.
        toggle->click();
        QVERIFY(!people->isVisible());
        // Changed while the boxes are hidden: once reopened they must show the audience as it is
        // now, not the ticks they were closed with.
        model().setAudience({});
        toggle->click();
        QVERIFY(!ola->isChecked() && !ben->isChecked());
    }

    // The error and confirmation lines and the spinner are made when they first show: a
    // composer that opens has none; a send shows the spinner while it goes, and then its error
    // or its confirmation between "Send to" and the send row, whichever came first.
    void composeLinesShowWhenTheyHaveSomethingToSay_data()
    {
        // The statuses the service answers with, one send after the other from the same composer.
        // In the second round the line from the first already exists and has to give way.
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("fails, then goes") << QList<int>{403, 200};
        QTest::newRow("goes, then fails") << QList<int>{200, 403};
    }
    void composeLinesShowWhenTheyHaveSomethingToSay()
    {
        QFETCH(QList<int>, answers);
        wait(model().load(*m_store));
        QWidget window;
        CommsComposeView *view = showComposer(window);
        QVERIFY(view);
        // Null pointers, not just hidden widgets: none of the three has been made yet.
        QVERIFY(!view->errorLine() && !view->toastLine() && !view->spinner());
        const auto y = [&](QWidget *w) { return w->mapTo(&window, QPoint()).y(); };
        for (const int status : answers) {
            const bool goes = status == 200;
            m_server->setReply(u"POST"_s, kSpring,
                               standin::Reply{status, goes ? R"({"recipients":3})"_ba : R"({"error":"forbidden"})"_ba});
            view->bodyEditor()->editor()->setFocus();
            // Typed key by key into the focused editor, as a person would. The editor has to be
            // empty at this point in both rounds.
            QTest::keyClicks(view->bodyEditor()->editor(), u"Lobby 10:30"_s);
            QVERIFY(view->sendButton()->isEnabled());
            QTest::mouseClick(view->sendButton(), Qt::LeftButton);
            // Looked at straight after the click, without waiting, while the answer is still to
            // come.
            QVERIFY(view->spinner() && view->spinner()->isVisible());
            QTRY_VERIFY(!view->spinner()->isVisible());
            RBInlineMessage *shown = goes ? view->toastLine() : view->errorLine();
            RBInlineMessage *other = goes ? view->errorLine() : view->toastLine();
            QVERIFY(shown && shown->isVisible());
            QCOMPARE(shown->textLabel()->text(), goes ? u"Message sent to 3 people."_s : u"You don't have access to this."_s);
            // The other line may not have been made yet, or it is left over from the round before
            // and hidden.
            QVERIFY(!other || !other->isVisible());
            // A newly shown line gets its place when the layout next runs, so the positions are
            // polled. It has to start below the summary and end no lower than the top of the send
            // button.
            QTRY_VERIFY(y(shown) > y(view->summaryLabel()) && y(shown) + shown->height() <= y(view->sendButton()));
            // A failed send keeps its text, and the next round would type behind it. A send that
            // went has emptied the editor itself.
            if (!goes)
                view->bodyEditor()->setText(QString());
        }
    }

    void listSectionsByRight()
    {
        MessagesListView list(*m_store);
        MessagesDetailView detail(*m_store);
        // The test calls no load of its own here; the views have to see to it.
        list.show();
        QTRY_VERIFY(model().loaded());
        // texts() returns the stats line, headings and hints but no message titles, so the one
        // sent message adds nothing to it.
        QCOMPARE(list.texts(), (QStringList{u"15 of 20 people joined, 1 gets push notifications."_s, u"Sent"_s, u"Received"_s}));
        QVERIFY(list.newButton()->isEnabled());
        // The detail view follows the model's selection, which a load sets to compose for a
        // sender.
        QVERIFY(qobject_cast<CommsComposeView *>(detail.page()));

        m_store->setSelectedTourID(u"fall/leg 2?"_s);
        QTRY_VERIFY(model().loaded());
        QCOMPARE(list.texts(), (QStringList{u"Received"_s, u"Messages from your tour managers for this tour show up here."_s}));
        QVERIFY(!list.newButton()->isEnabled());
        // Nothing is selected for a reader, so there is no page to show.
        QVERIFY(!detail.page());

        m_store->setSelectedTourID(std::nullopt);
        wait(model().load(*m_store));
        QCOMPARE(list.stateText(), u"Select a tour"_s);
    }

    // Loading the same page again (the refresh) keeps every row; a new received message
    // brings its row.
    void listKeepsItsRowsOverTheSamePage()
    {
        MessagesListView list(*m_store);
        list.show();
        QTRY_VERIFY(model().loaded());
        QTRY_VERIFY(list.row(u"compose"_s));
        QWidget *compose = list.list()->itemWidget(list.row(u"compose"_s));
        {
            // Records the objects made from here until stop().
            test::ObjectsMade made;
            wait(model().load(*m_store));
            // Gives a rebuild that was put off to the event loop time to happen, so that it would
            // be counted too.
            QTest::qWait(20);
            made.stop();
            QVERIFY2(made.widgetsIn(&list) == 0, qPrintable(made.describe()));
        }
        QCOMPARE(list.list()->itemWidget(list.row(u"compose"_s)), compose);

        m_server->setReply(u"GET"_s, kSpring,
                           standin::Reply{200, R"({"can_send":true,"received":[{"id":"n-new","kind":"message","title":"Soundcheck moved","read":false}],"sent":[]})"});
        wait(model().load(*m_store));
        // Rows are found by a tag: recv: or sent: followed by the message's id, or compose.
        QTRY_VERIFY(list.row(u"recv:n-new"_s));
    }

    // A refresh that changes one message builds that message's row alone: the other rows keep
    // their widgets.
    void refreshBuildsOnlyTheChangedRow_data()
    {
        // The tag of the row that changes and the whole answer after the change. Each answer
        // differs from the first one in refreshBuildsOnlyTheChangedRow() in a single field: the
        // title of n-2, the read flag of n-1 or the n_read of m-2. A second difference would
        // rebuild a second row and fail the test.
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("received title") << u"recv:n-2"_s
                                        << QByteArray(R"({"can_send":true,"received":[)"
                                                      R"({"id":"n-1","kind":"message","title":"Doors at 8","read":true},)"
                                                      R"({"id":"n-2","kind":"message","title":"Bus call at 11","read":false}],)"
                                                      R"("sent":[{"id":"m-1","kind":"message","title":"Load in","n_to":4,"n_read":3,"n_push":0},)"
                                                      R"({"id":"m-2","kind":"message","title":"Catering","n_to":4,"n_read":1,"n_push":0}]})");
        QTest::newRow("received read") << u"recv:n-1"_s
                                       << QByteArray(R"({"can_send":true,"received":[)"
                                                     R"({"id":"n-1","kind":"message","title":"Doors at 8","read":false},)"
                                                     R"({"id":"n-2","kind":"message","title":"Bus call moved","read":false}],)"
                                                     R"("sent":[{"id":"m-1","kind":"message","title":"Load in","n_to":4,"n_read":3,"n_push":0},)"
                                                     R"({"id":"m-2","kind":"message","title":"Catering","n_to":4,"n_read":1,"n_push":0}]})");
        QTest::newRow("sent read count") << u"sent:m-2"_s
                                         << QByteArray(R"({"can_send":true,"received":[)"
                                                       R"({"id":"n-1","kind":"message","title":"Doors at 8","read":true},)"
                                                       R"({"id":"n-2","kind":"message","title":"Bus call moved","read":false}],)"
                                                       R"("sent":[{"id":"m-1","kind":"message","title":"Load in","n_to":4,"n_read":3,"n_push":0},)"
                                                       R"({"id":"m-2","kind":"message","title":"Catering","n_to":4,"n_read":2,"n_push":0}]})");
    }

    void refreshBuildsOnlyTheChangedRow()
    {
        QFETCH(QString, changed);
        QFETCH(QByteArray, after);
        m_server->setReply(u"GET"_s, kSpring,
                           standin::Reply{200, R"({"can_send":true,"received":[)"
                                               R"({"id":"n-1","kind":"message","title":"Doors at 8","read":true},)"
                                               R"({"id":"n-2","kind":"message","title":"Bus call moved","read":false}],)"
                                               R"("sent":[{"id":"m-1","kind":"message","title":"Load in","n_to":4,"n_read":3,"n_push":0},)"
                                               R"({"id":"m-2","kind":"message","title":"Catering","n_to":4,"n_read":1,"n_push":0}]})"});
        MessagesListView list(*m_store);
        list.show();
        wait(model().load(*m_store));
        QTRY_VERIFY(list.row(changed));
        const QStringList tags{u"compose"_s, u"sent:m-1"_s, u"sent:m-2"_s, u"recv:n-1"_s, u"recv:n-2"_s};
        QMap<QString, QWidget *> before;
        for (const QString &tag : tags) {
            QVERIFY2(list.row(tag), qPrintable(tag));
            // Kept as the identity of each row's widget, to be compared by pointer after the
            // refresh.
            before.insert(tag, list.list()->itemWidget(list.row(tag)));
        }
        const int rows = list.list()->count();
        const QStringList texts = list.texts();
        // The qualified name picks QListWidget's own row(), which turns an item into its position;
        // the list's row() used elsewhere looks up a tag.
        const int at = list.list()->QListWidget::row(list.row(changed));

        m_server->setReply(u"GET"_s, kSpring, standin::Reply{200, after});
        test::ObjectsMade made;
        wait(model().load(*m_store));
        QTest::qWait(20);
        made.stop();

        QCOMPARE(list.list()->count(), rows);
        QWidget *rebuilt = list.list()->itemWidget(list.row(changed));
        // The changed row must have a new widget, yet stay at the same position.
        QVERIFY(rebuilt && rebuilt != before.value(changed));
        QCOMPARE(list.list()->QListWidget::row(list.row(changed)), at);
        // The widgets made anywhere in the list must be as many as those made inside the changed
        // row. A neighbour built again would raise the left side alone.
        QVERIFY2(made.widgetsIn(&list) == made.widgetsIn(rebuilt), qPrintable(made.describe()));
        for (const QString &tag : tags) {
            if (tag != changed)
                QVERIFY2(list.list()->itemWidget(list.row(tag)) == before.value(tag), qPrintable(tag));
        }
        // Even a changed title leaves this the same, because texts() holds no message titles.
        QCOMPARE(list.texts(), texts);
    }

    void receipts()
    {
        const QString path = kSpring + u"/m-1"_s;
        m_server->setReply(u"GET"_s, path, standin::Reply{500, R"({"error":"boom"})"});
        CommsSentDetail page(*m_store, u"m-1"_s);
        page.show();
        QTRY_VERIFY(page.failed());
        // After the failed read the page is an empty state whose button tries again.
        auto *empty = qobject_cast<RBEmptyState *>(page.page());
        QVERIFY(empty && empty->actionButton());
        QCOMPARE(empty->titleLabel()->text(), u"Could not load this message."_s);

        // Takes back the 500, so the retry below gets the usual answer.
        m_server->clearReplies();
        empty->actionButton()->click();
        QTRY_VERIFY(page.detail().has_value());
        const CommsMessageDetail &d = *page.detail();
        QCOMPARE(CommsSentDetail::audienceLine(d), u"Crew"_s);
        QCOMPARE(CommsSentDetail::readLabel(d.recipients.last()), u"Not read yet"_s);
        QVERIFY(CommsSentDetail::readLabel(d.recipients.first()).startsWith(u"Read "_s));
        CommsMessageDetail everyone = d;
        everyone.audience = QStringList();
        // An empty audience stands for the whole tour, as it does in the composer's summary.
        QCOMPARE(CommsSentDetail::audienceLine(everyone), u"Everyone on the tour"_s);
        CommsRecipient odd;
        // A time that cannot be parsed is treated like a missing one.
        odd.readAt = u"soon"_s;
        QCOMPARE(CommsSentDetail::readLabel(odd), u"Not read yet"_s);
    }

    // A refresh bringing the same read receipts leaves the sent message's page as it is,
    // scrolled where the reader left it; new receipts show there too.
    void sentMessageOverARefresh()
    {
        CommsSentDetail page(*m_store, u"m-1"_s);
        // Kept small so that the recipients overflow the page and there is something to scroll.
        page.resize(420, 240);
        page.show();
        QTRY_VERIFY(page.detail().has_value());
        auto *area = qobject_cast<QScrollArea *>(page.page());
        QVERIFY(area);
        QScrollBar *bar = area->verticalScrollBar();
        // The page laid out at its width: the range reads the same twice in a row.
        int range = -1;
        // The lambda runs again at each poll. As range starts at -1, the first call cannot match,
        // so it takes at least two equal readings, and they must be above 0.
        QTRY_VERIFY([&] {
            const bool same = bar->maximum() == range;
            range = bar->maximum();
            return same && range > 0;
        }());
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        {
            test::ObjectsMade made;
            wait(page.load());
            QTest::qWait(20);
            made.stop();
            QVERIFY2(made.widgetsIn(&page) == 0, qPrintable(made.describe()));
        }
        // The same scroll area, not an equal one, which is also why the position has survived.
        QCOMPARE(page.page(), area);
        QCOMPARE(bar->value(), scrolled);

        // The last recipient has read it meanwhile.
        QFile file(qEnvironmentVariable("RB_FIXTURES") + u"/core/comms/comms.json"_s);
        // Without RB_FIXTURES the path starts at /core and the file does not open, which ends the
        // test here.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject detail = QJsonDocument::fromJson(file.readAll())[u"messages"_s][u"t-spring"_s][u"details"_s][u"m-1"_s].toObject();
        QJsonArray recipients = detail.value(u"recipients"_s).toArray();
        QJsonObject last = recipients.last().toObject();
        last.insert(u"read_at"_s, u"2025-03-01T11:00:00Z"_s);
        // Taking the object out of the array made a copy, so it has to be put back; the same goes
        // for the array in detail below.
        recipients.replace(recipients.size() - 1, last);
        detail.insert(u"recipients"_s, recipients);
        // The count is a field of its own and has to be raised by hand to match the recipients; it
        // gives the 4 of 4 looked for below.
        detail.insert(u"n_read"_s, 4);
        m_server->setReply(u"GET"_s, kSpring + u"/m-1"_s, standin::Reply{200, QJsonDocument(detail).toJson()});
        wait(page.load());
        // The old area may be deleted by now, so its pointer is compared but no longer used.
        QTRY_VERIFY(page.page() != area);
        QStringList texts;
        for (QLabel *label : page.page()->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains(u"4 of 4 read"_s), qPrintable(texts.join(u" | "_s)));
        QVERIFY(!texts.contains(u"Not read yet"_s));
        auto *now = qobject_cast<QScrollArea *>(page.page());
        QVERIFY(now);
        // The page was built anew, and its bar cannot reach the old value before its content is
        // laid out, hence the polling.
        QTRY_COMPARE(now->verticalScrollBar()->value(), scrolled);
    }

    // The first read already fails here, so there are no earlier messages to fall back on.
    void noPageShowsNotAvailable()
    {
        m_server->setReply(u"GET"_s, kSpring, standin::Reply{500, R"({"error":"boom"})"});
        MessagesListView list(*m_store);
        list.show();
        QTRY_COMPARE(list.stateText(), u"Messages not available"_s);
    }
};

// With Qt Widgets in use this sets up a QApplication, which the views need. The class is defined
// in a .cpp file, so its moc output is included below.
QTEST_MAIN(MessagesTest)
#include "tst_messages.moc"
