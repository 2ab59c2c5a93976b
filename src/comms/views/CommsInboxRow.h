#pragma once

#include "comms/CommsItem.h"

#include <QtWidgets/QWidget>

class QLabel;

// One notification in a list: kind badge, title (bold while unread, with a dot), body and
// the meta line.
class CommsInboxRow : public QWidget {
    Q_OBJECT

public:
    explicit CommsInboxRow(const CommsItem &item, QWidget *parent = nullptr);
    const CommsItem &item() const { return m_item; }
    QLabel *titleLabel() const { return m_title; }
    QWidget *unreadDot() const { return m_dot; }
    // The body under a row's title: secondary, at most two lines, wrapping with the row.
    static QLabel *bodyLabel(const QString &text, QWidget *parent);

private:
    CommsItem m_item;
    QLabel *m_title;
    QWidget *m_dot = nullptr;
};
