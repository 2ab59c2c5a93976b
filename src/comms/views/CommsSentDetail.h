/*
 * Declares a widget that loads a sent message by its id and is in one of three states, told by
 * m_detail and m_failed together: neither set is loading, only m_failed set is an error, and
 * m_detail set is the message.
 */
#pragma once

#include "comms/CommsMessages.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <QCoroTask>

class AppStore;
class QVBoxLayout;

// One sent message with its read receipts: who read it when, and who got it by push.
class CommsSentDetail : public QWidget {
    Q_OBJECT

public:
    CommsSentDetail(AppStore &store, const QString &id, QWidget *parent = nullptr);

    QCoro::Task<> load();
    const std::optional<CommsMessageDetail> &detail() const { return m_detail; }
    bool failed() const { return m_failed; }
    static QString readLabel(const CommsRecipient &recipient);
    static QString audienceLine(const CommsMessageDetail &detail);
    QWidget *page() const { return m_page; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    QWidget *receipts(const CommsMessageDetail &detail);

    // Held by reference, so the store must outlive this widget.
    AppStore &m_store;
    QString m_id;
    std::optional<CommsMessageDetail> m_detail;
    bool m_failed = false;
    bool m_loadedOnce = false;
    QVBoxLayout *m_box;
    // Pages are deleted later by the event loop, so a guarded pointer is used, which turns null
    // when its page goes.
    QPointer<QWidget> m_page;
};
