#pragma once

#include <QtWidgets/QWidget>

class QHBoxLayout;
class RBPill;

// The head of the profile form: what the profile is for and how much of it is filled in.
class AccountProfileIntro : public QWidget {
    Q_OBJECT

public:
    AccountProfileIntro(qint64 filled, qint64 total, QWidget *parent = nullptr);

    void setCounts(qint64 filled, qint64 total);
    RBPill *pill() const { return m_pill; }

private:
    QHBoxLayout *m_row;
    RBPill *m_pill = nullptr;
};
