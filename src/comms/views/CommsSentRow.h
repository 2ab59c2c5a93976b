#pragma once

#include "comms/CommsMessages.h"

#include <QtWidgets/QWidget>

class QLabel;
class RBSymbolView;

// One sent message in the messages list: kind badge, title, body and "3 of 4 read".
class CommsSentRow : public QWidget {
    Q_OBJECT

public:
    explicit CommsSentRow(const CommsSent &item, QWidget *parent = nullptr);
    // Everything a row of this message is made from, for telling a changed row.
    static QString content(const CommsSent &item);
    QLabel *factsLabel() const { return m_facts; }
    RBSymbolView *check() const { return m_check; }
    static bool readByEveryone(const CommsSent &item) { return item.nTo >= 1 && item.nRead >= item.nTo; }

private:
    QLabel *m_facts;
    RBSymbolView *m_check;
};

// A hint inside an empty list section.
class CommsListHint : public QWidget {
    Q_OBJECT

public:
    explicit CommsListHint(const QString &text, QWidget *parent = nullptr);
    QString text() const { return m_text; }

private:
    QString m_text;
};
