#pragma once

#include "money/views/MoneyShowEditor.h"

class RBDateField;
class QLineEdit;

// Adds one ticket count to a show: the day, sold, comps, an optional gross and a note, each
// sent as typed.
class MoneyCountEditor : public MoneyShowEditor {
    Q_OBJECT

public:
    MoneyCountEditor(AppStore &store, const MoneyShow &show, QWidget *parent = nullptr);

    QJsonObject body() const override;

    RBDateField *day() const { return m_day; }
    QLineEdit *sold() const { return m_sold; }
    QLineEdit *comps() const { return m_comps; }
    QLineEdit *gross() const { return m_gross; }
    QLineEdit *note() const { return m_note; }

private:
    RBDateField *m_day;
    QLineEdit *m_sold;
    QLineEdit *m_comps;
    QLineEdit *m_gross;
    QLineEdit *m_note;
};
