#pragma once

#include "design/RBTone.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class FlowChecks;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QScrollArea;
class QVBoxLayout;
class RBIconLabel;
class RBInlineMessage;
class RBProgressSpinner;
class RBTextEditor;

// The page on which a tour manager writes to the crew: title, body (at most 1000 characters),
// who gets it (groups, tags, single people), and Send. The unsent message lives in the model,
// so it survives leaving the page within the same tour.
class CommsComposeView : public QWidget {
    Q_OBJECT

public:
    explicit CommsComposeView(AppStore &store, QWidget *parent = nullptr);

    static constexpr int maxLength = 1000;
    bool bodyEmpty() const;
    bool canSend() const;
    QString sendHelp() const;
    QString audienceSummary() const;
    void send();

    QLineEdit *titleField() const { return m_title; }
    RBTextEditor *bodyEditor() const { return m_body; }
    QLabel *counter() const { return m_counter; }
    QPushButton *sendButton() const { return m_send; }
    // The error and confirmation lines: null until they first have something to say.
    RBInlineMessage *errorLine() const { return m_error; }
    RBInlineMessage *toastLine() const { return m_toast; }
    // Null until a send first runs.
    RBProgressSpinner *spinner() const { return m_spinner; }
    RBIconLabel *summaryLabel() const { return m_summary; }
    FlowChecks *groupChecks() const { return m_groups; }
    FlowChecks *tagChecks() const { return m_tags; }
    // The boxes of single people, made now if they were not yet (none without people).
    FlowChecks *peopleChecks();
    QToolButton *peopleToggle() const { return m_peopleToggle; }

private:
    void refresh();
    void buildAudience();
    void makePeopleChecks();
    void showLine(RBInlineMessage *&line, RBTone tone, const std::optional<QString> &text);

    AppStore &m_store;
    bool m_busy = false;
    std::optional<QString> m_errorText;
    QLabel *m_stats;
    QLineEdit *m_title;
    RBTextEditor *m_body;
    QLabel *m_counter;
    QWidget *m_audienceBox;
    FlowChecks *m_groups = nullptr;
    FlowChecks *m_tags = nullptr;
    FlowChecks *m_people = nullptr; // made when first opened
    QToolButton *m_peopleToggle = nullptr;
    RBIconLabel *m_summary;
    QVBoxLayout *m_column;
    QScrollArea *m_scroll = nullptr;
    QHBoxLayout *m_sendRow;
    RBInlineMessage *m_error = nullptr;
    RBInlineMessage *m_toast = nullptr;
    RBProgressSpinner *m_spinner = nullptr;
    QPushButton *m_send;
};
