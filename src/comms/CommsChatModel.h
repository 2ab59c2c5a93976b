#pragma once

#include "core/APIError.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <QCoroTask>

#include <optional>

class AppStore;

// One entry of the help conversation: "user", "assistant" or "error" (shown, never sent).
struct CommsChatMessage {
    QUuid id;
    QString role;
    QString text;
    bool operator==(const CommsChatMessage &) const = default;
};

// The conversation with the service's help assistant, in memory only.
class CommsChatModel : public QObject {
    Q_OBJECT

public:
    static CommsChatModel &shared();

    const QList<CommsChatMessage> &messages() const { return m_messages; }
    // "New chat".
    void clear();
    const QString &input() const { return m_input; }
    void setInput(const QString &text);
    bool busy() const { return m_busy; }
    const std::optional<bool> &enabled() const { return m_enabled; }

    QCoro::Task<> checkEnabled(AppStore &store);
    QCoro::Task<> send(AppStore &store, QString text);
    static QString errorText(const APIError &error);

    static constexpr int maxQuestion = 600;
    static constexpr int historyLength = 8;

    void reset();

signals:
    void changed();
    void inputChanged();

private:
    CommsChatModel() = default;
    void append(const QString &role, const QString &text);

    QList<CommsChatMessage> m_messages;
    QString m_input;
    bool m_busy = false;
    std::optional<bool> m_enabled;
    quint64 m_generation = 0; // grows at every reset; answers of an older conversation are dropped
};

// Keeps at most `count` user-perceived characters of a text.
QString commsLeftCharacters(const QString &text, int count);
// The number of user-perceived characters of a text.
int commsCharacterCount(const QString &text);
