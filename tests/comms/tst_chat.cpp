// The help chat: what a question sends, how answers and refusals read, and the chat screen.

#include "comms/CommsChatModel.h"
#include "comms/CommsModel.h"
#include "comms/CommsTest.h"
#include "comms/views/CommsBubble.h"
#include "comms/views/CommsChatView.h"
#include "core/Settings.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;
using namespace CommsTest;

// Drives the shared chat model and its view against a local server whose replies a test can set.
// One server serves the whole run, while the store is signed in anew before a test function or
// data row and dropped afterwards. The chat model outlives those stores, so the tests lean on init
// for an empty transcript. The usual path is to set a reply, send a question, wait, then compare
// the transcript with what was expected and the JSON that reached the server.
class ChatTest : public QObject {
    Q_OBJECT

    std::unique_ptr<standin::Server> m_server;
    // Declared after m_server, so it is destroyed first even if cleanup has not run.
    std::unique_ptr<AppStore> m_store;
    CommsChatModel &model() { return CommsChatModel::shared(); }
    const QString kChat = u"/api/v1/chat"_s;

    // Replaces the reply for the chat's POST; it stays in force for later questions, so a test
    // sets it again before it expects a different outcome.
    void answer(int status, const QByteArray &body) { m_server->setReply(u"POST"_s, kChat, standin::Reply{status, body}); }
    // Needs a transcript that is not empty, since QList::last() has no value to give otherwise.
    // Returns a copy, which a later send does not change.
    CommsChatMessage last() { return model().messages().last(); }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<standin::Server>();
        QVERIFY(m_server->start());
    }

    void init()
    {
        // Runs before each data row too. Tests that read the first recorded request, or expect
        // exactly two messages, count on the request log and the transcript starting afresh here.
        m_store = signedInStore(*m_server, new RecordingNotificationCenter(this));
        QVERIFY(m_store);
    }

    void cleanup() { m_store.reset(); }

    void errorTexts_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        // With status 0 the error's own message is shown as it stands; the other rows replace it
        // with a chat text.
        QTest::newRow("no answer") << 0 << u"No connection to Roadbrindle."_s << u"No connection to Roadbrindle."_s;
        QTest::newRow("503 other") << 503 << u"down"_s << u"The help chat is switched off right now."_s;
        // Status 503 alone would read as switched off, as in the row above, so this row proves
        // that a known code is looked at before the status.
        QTest::newRow("503 busy: code first") << 503 << u"busy"_s << u"The AI is busy right now. Please try again in a minute."_s;
        QTest::newRow("500 month") << 500 << u"month"_s << u"The help chat is taking a break this month. Please write to us."_s;
        // A limit reads the same whether the code says so under another status, as here, or the
        // status is 429 with an unknown message, as in the next row.
        QTest::newRow("400 limit") << 400 << u"limit"_s
                                   << u"That's enough questions for today – please try again tomorrow or write to us."_s;
        QTest::newRow("429 other") << 429 << u"slow down"_s
                                   << u"That's enough questions for today – please try again tomorrow or write to us."_s;
        QTest::newRow("off") << 403 << u"off"_s << u"The help chat is switched off right now."_s;
        QTest::newRow("anything else") << 500 << u"boom"_s << u"Sorry, I can't answer right now. Please try again in a minute."_s;
    }
    void errorTexts()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, text);
        // The raw code travels in the body under "error", beside the text that API::codeText makes
        // of it, so errorText has both to go by.
        const QByteArray body = QJsonDocument(QJsonObject{{u"error"_s, message}}).toJson();
        QCOMPARE(CommsChatModel::errorText(APIError(status, API::codeText(message), body)), text);
    }

    void questionGoesOutWithTheRecentHistory()
    {
        // 10 user and assistant messages and 3 errors before the question.
        for (int i = 0; i < 5; ++i) {
            // The pieces join to one JSON object: for i = 2 the body is {"ok":true,"text":"A2"}.
            answer(200, R"({"ok":true,"text":"A)" + QByteArray::number(i) + R"("})");
            wait(model().send(*m_store, u"Q"_s + QString::number(i)));
            answer(500, R"({"message":"boom"})");
            if (i < 3)
                wait(model().send(*m_store, u"E"_s + QString::number(i)));
        }
        m_server->clearRequests();
        // Two rules in one reply: "ok":false under status 200 still counts as an answer, and the
        // blanks around its text are trimmed.
        answer(200, R"({"ok":false,"text":"  Plain answer.  "})");
        wait(model().send(*m_store, u"  Last?  \n"_s));
        const auto sent = bodies(*m_server, u"POST"_s, kChat);
        QCOMPARE(sent.size(), 1);
        const QJsonArray history = sent.first().value(u"messages"_s).toArray();
        // The new question is one of the eight, so at most seven earlier messages go with it.
        // Error entries are left out, although they stay in the transcript.
        QCOMPARE(history.size(), 8);
        for (const QJsonValue &v : history)
            QVERIFY(v.toObject().value(u"role"_s).toString() != u"error"_s);
        QCOMPARE(history.last().toObject(), (QJsonObject{{u"role"_s, u"user"_s}, {u"text"_s, u"Last?"_s}}));
        QCOMPARE(sent.first().value(u"where"_s).toString(), u"app"_s);
        QCOMPARE(sent.first().value(u"lang"_s).toString(), u"en"_s);
        QCOMPARE(last().role, u"assistant"_s);
        QCOMPARE(last().text, u"Plain answer."_s);
        QVERIFY(!model().busy());
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("text");
        const QString sorry = u"Sorry, I can't answer right now. Please try again in a minute."_s;
        QTest::newRow("blank text") << 200 << R"({"ok":true,"text":"   "})"_ba << u"assistant"_s << sorry;
        QTest::newRow("no text") << 200 << R"({"ok":true})"_ba << u"assistant"_s << sorry;
        // A body that is no JSON object gives the role "error", while an object without usable
        // text gives "assistant" with the same apology. The role matters later: error entries are
        // not sent as history.
        QTest::newRow("not JSON") << 200 << "<html>"_ba << u"error"_s << sorry;
        QTest::newRow("not an object") << 200 << "[1]"_ba << u"error"_s << sorry;
        QTest::newRow("switched off") << 503 << R"({"message":"off"})"_ba << u"error"_s
                                      << u"The help chat is switched off right now."_s;
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, role);
        QFETCH(QString, text);
        answer(status, body);
        wait(model().send(*m_store, u"Hello"_s));
        // The question stays in the transcript when the answer fails, so both outcomes leave two
        // messages.
        QCOMPARE(model().messages().size(), 2);
        QCOMPARE(last().role, role);
        QCOMPARE(last().text, text);
    }

    void longAndBlankQuestions()
    {
        model().setInput(u"   \n "_s);
        // A blank question adds no message and leaves the typed input untouched.
        wait(model().send(*m_store, model().input()));
        QVERIFY(model().messages().isEmpty());
        QCOMPARE(model().input(), u"   \n "_s);

        const QString family = u"👩‍👩‍👧"_s; // one character of several code points
        // The limit is 600 characters as a reader counts them, taken after the leading blanks are
        // trimmed: 599 x plus the family make 600, and "tail" is cut. The family alone takes 8
        // UTF-16 units, so a cut at 600 units would split it.
        wait(model().send(*m_store, u"  "_s + QString(599, u'x') + family + u"tail"_s));
        QCOMPARE(model().messages().first().text, QString(599, u'x') + family);
    }

    void germanSuggestions()
    {
        // Set before the view is built, so the buttons are German from the start; the request then
        // carries both the German text and "lang":"de".
        Settings::setValue(u"language"_s, u"de"_s);
        CommsChatView view(*m_store, {u"What does it cost?"_s, u"Does it work offline?"_s, u"How does the AI import work?"_s});
        QCOMPARE(view.suggestionButtons().at(0)->text(), u"Was kostet es?"_s);
        view.suggestionButtons().at(0)->click();
        QTRY_COMPARE(model().messages().size(), 2);
        const QJsonObject sent = bodies(*m_server, u"POST"_s, kChat).first();
        QCOMPARE(sent.value(u"lang"_s).toString(), u"de"_s);
        QCOMPARE(sent.value(u"messages"_s).toArray().first().toObject().value(u"text"_s).toString(), u"Was kostet es?"_s);
        Settings::setValue(u"language"_s, u"en"_s);
    }

    void screen()
    {
        CommsChatView view(*m_store, {u"What does it cost?"_s, u"Does it work offline?"_s, u"How does the AI import work?"_s});
        view.resize(720, 640);
        view.show();
        // The state is an optional because it is unknown until the server has answered, hence the
        // wait.
        QTRY_COMPARE(model().enabled(), std::optional<bool>(true));
        QCOMPARE(view.suggestionButtons().size(), 3);
        QVERIFY(view.newChatButton()->isHidden());
        QVERIFY(!view.sendButton()->isEnabled());
        view.field()->setPlainText(u"typed"_s);
        QVERIFY(view.sendButton()->isEnabled());

        // A suggestion is sent as it reads; the field empties; the answer comes from the stand-in.
        view.suggestionButtons().at(1)->click();
        QTRY_COMPARE(model().messages().size(), 2);
        QCOMPARE(view.field()->toPlainText(), QString());
        QCOMPARE(bodies(*m_server, u"POST"_s, kChat).first().value(u"messages"_s).toArray().last().toObject()
                     .value(u"text"_s).toString(),
                 u"Does it work offline?"_s);
        QTRY_VERIFY(view.suggestionButtons().isEmpty());
        QVERIFY(!view.newChatButton()->isHidden());
        const auto bubbles = view.findChildren<CommsBubble *>();
        // One bubble more than the two messages in the model.
        QTRY_COMPARE(view.findChildren<CommsBubble *>().size(), 3);
        Q_UNUSED(bubbles)
        screenshot(&view, u"chat"_s);

        // Switched off: no suggestions after a new chat, the notice leads to the feedback form.
        m_server->setReply(u"GET"_s, kChat, standin::Reply{200, R"({"enabled":false})"});
        // The new reply takes effect once the model asks again. clear() then empties the
        // transcript but keeps the switched-off state; with the chat on, an empty transcript would
        // offer suggestions.
        wait(model().checkEnabled(*m_store));
        model().clear();
        QVERIFY(!view.offNotice()->isHidden());
        QVERIFY(!view.field()->isEnabled());
        QVERIFY(view.suggestionButtons().isEmpty());
        const auto buttons = view.offNotice()->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 1);
        buttons.first()->click();
        QCOMPARE(CommsModel::shared().selection(), std::optional<QString>(CommsModel::helpFeedback));
    }
};

QTEST_MAIN(ChatTest)
#include "tst_chat.moc"
