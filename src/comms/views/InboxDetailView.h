#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppStore;
class QVBoxLayout;

// The detail column of the inbox: the help chat, the feedback form, the notification settings
// or the page of the selected notification; else a placeholder or nothing.
class InboxDetailView : public QWidget {
    Q_OBJECT

public:
    explicit InboxDetailView(AppStore &store, QWidget *parent = nullptr);
    QWidget *page() const { return m_page; }

private:
    void refresh();

    AppStore &m_store;
    QVBoxLayout *m_box;
    QPointer<QWidget> m_page;
    QString m_key; // what the page shows; rebuilt only when that changes
};
