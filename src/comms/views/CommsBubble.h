#pragma once

#include <QtWidgets/QWidget>

class QLabel;

// One message of the help conversation: the user's at the right on mint, the assistant's at the
// left with a border, an error at the left on the soft danger colour with a warning symbol.
class CommsBubble : public QWidget {
    Q_OBJECT

public:
    CommsBubble(const QString &role, const QString &text, QWidget *parent = nullptr);
    QString role() const { return m_role; }
    QLabel *textLabel() const { return m_text; }
    bool standsRight() const { return m_role == u"user"; }

private:
    QString m_role;
    QLabel *m_text;
};
