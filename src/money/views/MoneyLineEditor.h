#pragma once

#include "money/MoneyBudget.h"
#include "money/views/MoneyEditor.h"

class QComboBox;
class QLineEdit;

// Adds a planned cost line to the budget, changes it or deletes it. The amount goes to the
// service as typed.
class MoneyLineEditor : public MoneyEditor {
    Q_OBJECT

public:
    MoneyLineEditor(AppStore &store, const std::optional<MoneyLine> &line, QWidget *parent = nullptr);

    QJsonObject body() const;
    QCoro::Task<> save();
    QCoro::Task<> remove();

    QLineEdit *name() const { return m_label; }
    QComboBox *category() const { return m_category; }
    QLineEdit *planned() const { return m_planned; }
    QLineEdit *note() const { return m_note; }

private:
    std::optional<MoneyLine> m_line;
    QString m_categoryKey;
    QLineEdit *m_label;
    QComboBox *m_category;
    QLineEdit *m_planned;
    QLineEdit *m_note;
};
