/*
 * Keeps the help conversation and carries each question to the service and its answer back. send()
 * adds the question, posts the latest entries and adds an answer or an error text; m_busy lets one
 * question through at a time. Requests are coroutines, so the model can be reset while one waits:
 * reset() raises m_generation, and a coroutine that finds another number on return drops its
 * result. The signals changed and inputChanged tell listeners when to read again.
 */
#include "comms/CommsChatModel.h"

#include "core/Answers.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"

#include <QtCore/QTextBoundaryFinder>

// Steps from one grapheme boundary to the next, so that a letter is not cut off from its accent.
// For "e", a combining accent and "x" with a count of 1, the first boundary is at 2 and both code
// units of the letter stay.
QString commsLeftCharacters(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (seen < count && finder.toNextBoundary() != -1)
        ++seen;
    // The text ran out before the count was reached, so it is returned whole.
    if (seen < count || finder.position() < 0)
        return text;
    return text.left(finder.position());
}

int commsCharacterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

namespace {

struct ChatState {
    bool enabled = false;
    static ChatState decode(const Json::Object &o) { return ChatState{o.required<bool>(QStringLiteral("enabled"))}; }
};

struct ChatReply {
    std::optional<bool> ok;
    std::optional<QString> text;
    static ChatReply decode(const Json::Object &o)
    {
        return ChatReply{o.optional<bool>(QStringLiteral("ok")), o.optional<QString>(QStringLiteral("text"))};
    }
};

QString apology()
{
    return L10n::t("Sorry, I can't answer right now. Please try again in a minute.");
}

} // namespace

CommsChatModel &CommsChatModel::shared()
{
    static CommsChatModel *model = SignOut::resetting(new CommsChatModel); // lives for the whole run
    return *model;
}

void CommsChatModel::clear()
{
    m_messages.clear();
    emit changed();
}

void CommsChatModel::setInput(const QString &text)
{
    // Stops a loop with an input field that writes its text back on inputChanged.
    if (text == m_input)
        return;
    m_input = text;
    emit inputChanged();
}

void CommsChatModel::reset()
{
    ++m_generation;
    m_messages.clear();
    m_input.clear();
    // A send() still waiting returns without clearing the flag once the generation differs, so it
    // is cleared here; otherwise no further question would get through.
    m_busy = false;
    m_enabled.reset();
    emit inputChanged();
    emit changed();
}

// Emits nothing; the caller emits changed once its other state is set.
void CommsChatModel::append(const QString &role, const QString &text)
{
    m_messages.append(CommsChatMessage{QUuid::createUuid(), role, text});
}

// On a failed request or an unreadable answer m_enabled keeps its value and no signal goes out.
QCoro::Task<> CommsChatModel::checkEnabled(AppStore &store)
{
    const QString path = QStringLiteral("/api/v1/chat");
    const quint64 generation = m_generation;
    try {
        const QByteArray bytes = co_await store.send(path, QStringLiteral("GET"));
        const ChatState state = Json::decode<ChatState>(bytes);
        if (generation != m_generation)
            co_return;
        m_enabled = state.enabled;
        emit changed();
    } catch (const std::exception &) {
    }
}

QCoro::Task<> CommsChatModel::send(AppStore &store, QString text)
{
    // Trimmed before the cut, so that blanks around the question do not use up its 600 characters.
    // A blank question, or one asked while busy, leaves the input as it is.
    const QString question = commsLeftCharacters(text.trimmed(), maxQuestion);
    if (question.isEmpty() || m_busy)
        co_return;
    // Added before the history is built, which makes the question the last entry sent.
    append(QStringLiteral("user"), question);
    m_input.clear();
    m_busy = true;
    emit inputChanged();
    emit changed();

    QJsonArray history;
    QList<CommsChatMessage> kept;
    for (const CommsChatMessage &m : std::as_const(m_messages))
        if (m.role == u"user" || m.role == u"assistant")
            kept << m;
    // Errors were filtered out first and take none of the eight places. With 10 kept entries this
    // starts at index 2 and sends 2 to 9.
    for (qsizetype i = std::max<qsizetype>(0, kept.size() - historyLength); i < kept.size(); ++i)
        history.append(QJsonObject{{QStringLiteral("role"), kept[i].role}, {QStringLiteral("text"), kept[i].text}});
    const QJsonObject body{{QStringLiteral("messages"), history},
                           {QStringLiteral("where"), QStringLiteral("app")},
                           {QStringLiteral("lang"), L10n::isGerman() ? QStringLiteral("de") : QStringLiteral("en")}};

    const quint64 generation = m_generation;
    // Each path below sets both. The role also decides whether the entry goes along with later
    // questions: "assistant" does, "error" does not.
    QString role, answer;
    const QString path = QStringLiteral("/api/v1/chat"), post = QStringLiteral("POST");
    try {
        const QByteArray bytes = co_await store.send(path, post, body);
        try {
            const ChatReply reply = Json::decode<ChatReply>(bytes);
            answer = reply.text.value_or(QString()).trimmed();
            if (answer.isEmpty())
                answer = apology();
            role = QStringLiteral("assistant");
        } catch (const Json::DecodeError &) {
            role = QStringLiteral("error");
            answer = apology();
        }
    } catch (const APIError &e) {
        role = QStringLiteral("error");
        answer = errorText(e);
    } catch (const std::exception &) {
        role = QStringLiteral("error");
        answer = apology();
    }
    // A sign-out or "New chat" meanwhile: the answer belongs to a conversation that is gone.
    if (generation != m_generation)
        co_return;
    append(role, answer);
    m_busy = false;
    emit changed();
}

QString CommsChatModel::errorText(const APIError &error)
{
    if (error.status() == 0)
        return error.message();
    // The service names the reason with a code of its own ("busy"); the chat words each.
    const QString message = error.serviceText();
    // The service's codes are tested before the status, as they are more exact: a 429 with "busy"
    // asks for another try in a minute, not tomorrow.
    const auto is = [&](const char *code) { return message == QLatin1String(code); };
    if (is("off"))
        return L10n::t("The help chat is switched off right now.");
    if (is("month"))
        return L10n::t("The help chat is taking a break this month. Please write to us.");
    if (is("busy"))
        return L10n::t("The AI is busy right now. Please try again in a minute.");
    if (error.status() == 429 || message == u"limit")
        return L10n::t("That's enough questions for today – please try again tomorrow or write to us.");
    if (error.status() == 503)
        return L10n::t("The help chat is switched off right now.");
    return apology();
}
