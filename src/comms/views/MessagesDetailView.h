#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppStore;
class QVBoxLayout;

// The detail column of a tour's messages: the compose page, a sent message's receipts or a
// received message, after the list's selection.
class MessagesDetailView : public QWidget {
    Q_OBJECT

public:
    explicit MessagesDetailView(AppStore &store, QWidget *parent = nullptr);
    QWidget *page() const { return m_page; }
    bool hasItems() const;

private:
    void refresh();

    AppStore &m_store;
    QVBoxLayout *m_box;
    QPointer<QWidget> m_page;
    QString m_key;
};
