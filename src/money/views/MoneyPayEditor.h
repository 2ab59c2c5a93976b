#pragma once

#include "money/MoneyBudget.h"
#include "money/views/MoneyEditor.h"

class MoneyOptionalDate;
class QLineEdit;

// Sets one member's fee rates: per show day, day off and travel day, the per diem, an optional
// part of the tour and a note, all sent as typed. Empty rates remove the fee.
class MoneyPayEditor : public MoneyEditor {
    Q_OBJECT

public:
    MoneyPayEditor(AppStore &store, const MoneyCrewPay &crew, QWidget *parent = nullptr);

    QJsonObject body() const;
    QCoro::Task<> save();

    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    MoneyOptionalDate *from() const { return m_from; }
    MoneyOptionalDate *to() const { return m_to; }

private:
    MoneyCrewPay m_crew;
    QHash<QString, QLineEdit *> m_fields;
    MoneyOptionalDate *m_from;
    MoneyOptionalDate *m_to;
};
