#pragma once

#include "comms/CommsItem.h"

#include <QtWidgets/QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// One notification in a list: kind badge, title (bold while unread, with a dot), body and
// the meta line.
class CommsInboxRow : public QWidget {
    Q_OBJECT

public:
    explicit CommsInboxRow(const CommsItem &item, QWidget *parent = nullptr);
    const CommsItem &item() const { return m_item; }
    // Shows a changed version of the same notification where it stands (read mark, title,
    // body text, meta line). False, changing nothing, when its shape changes (another kind, a
    // body added or gone): then the row is made again.
    bool update(const CommsItem &item);
    // Everything a row of this notification is made from, for telling a changed row.
    static QString content(const CommsItem &item);
    QLabel *titleLabel() const { return m_title; }
    QWidget *unreadDot() const { return m_dot; }
    // The body under a row's title: secondary, at most two lines, wrapping with the row.
    static QLabel *bodyLabel(const QString &text, QWidget *parent);
    // A message row's frame on `row`: the kind's symbol, then the column its texts go in.
    static QVBoxLayout *textColumn(QWidget *row, const QString &kind);

private:
    void showRead();

    CommsItem m_item;
    QLabel *m_title;
    QHBoxLayout *m_titleLine;
    QWidget *m_dot = nullptr;
    QLabel *m_body = nullptr;
    QLabel *m_meta;
};
