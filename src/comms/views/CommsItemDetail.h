#pragma once

#include "comms/CommsItem.h"

#include <QtWidgets/QScrollArea>

class AppStore;
class QPushButton;
class QLabel;

// The page of one notification: kicker, title, body, tour and sender, and the buttons to open
// its target, mark it read or unread, and open its web page.
class CommsItemDetail : public QScrollArea {
    Q_OBJECT

public:
    CommsItemDetail(AppStore &store, const CommsItem &item, bool showReadToggle, QWidget *parent = nullptr);
    const CommsItem &item() const { return m_item; }
    QPushButton *openButton() const { return m_open; }
    QPushButton *readButton() const { return m_read; }
    QPushButton *browserButton() const { return m_browser; }
    QLabel *titleLabel() const { return m_title; }

private:
    AppStore &m_store;
    CommsItem m_item;
    QLabel *m_title;
    QPushButton *m_open = nullptr;
    QPushButton *m_read = nullptr;
    QPushButton *m_browser = nullptr;
};
