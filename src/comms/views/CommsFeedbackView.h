#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class RBInlineMessage;
class RBProgressSpinner;
class RBTextEditor;

// Feedback to the people building the service: what it is about, a message, and the screen
// the user is on when they agree.
class CommsFeedbackView : public QWidget {
    Q_OBJECT

public:
    explicit CommsFeedbackView(AppStore &store, QWidget *parent = nullptr);

    static const QStringList &kinds();
    static QString label(const QString &kind);

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    RBTextEditor *editor() const { return m_editor; }
    QCheckBox *includePage() const { return m_include; }
    QPushButton *sendButton() const { return m_send; }
    RBInlineMessage *errorLine() const { return m_error; }
    RBInlineMessage *doneLine() const { return m_done; }
    bool canSend() const;
    void send();

private:
    void refresh();

    AppStore &m_store;
    QString m_kind = QStringLiteral("idea");
    bool m_busy = false;
    QButtonGroup *m_kinds;
    RBTextEditor *m_editor;
    QCheckBox *m_include;
    RBInlineMessage *m_error;
    RBInlineMessage *m_done;
    RBProgressSpinner *m_spinner;
    QPushButton *m_send;
};
