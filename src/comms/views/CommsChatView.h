#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The help assistant: a greeting, the conversation as bubbles, suggested questions while it is
// empty, a notice with a way to the feedback form while the assistant is off, and the question
// field.
class CommsChatView : public QWidget {
    Q_OBJECT

public:
    CommsChatView(AppStore &store, const QStringList &suggestions, QWidget *parent = nullptr);

    QPlainTextEdit *field() const { return m_field; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *newChatButton() const { return m_newChat; }
    QWidget *offNotice() const { return m_off; }
    QList<QPushButton *> suggestionButtons() const { return m_suggestionButtons; }
    bool canSend() const;
    void send();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void refreshControls();
    void fitField();

    AppStore &m_store;
    QStringList m_suggestions;
    QVBoxLayout *m_conversation;
    QScrollArea *m_scroll;
    QPlainTextEdit *m_field;
    QPushButton *m_send;
    QPushButton *m_newChat;
    QWidget *m_off;
    QList<QPushButton *> m_suggestionButtons;
    qsizetype m_shownCount = -1;
};
