#pragma once

#include "money/MoneyBudget.h"
#include "money/views/MoneyEditor.h"

class QCheckBox;
class QComboBox;

// Copies the budget lines of an earlier tour into this one (lines already there are skipped),
// with their amounts and the fee rates of people of the same name when asked. The counts go to
// the status bar.
class MoneyCopyBudgetSheet : public MoneyEditor {
    Q_OBJECT

public:
    explicit MoneyCopyBudgetSheet(AppStore &store, QWidget *parent = nullptr);

    // "Band – Spring 2025 – Sat, 1 Mar · 12 / 4".
    static QString label(const MoneySource &source);

    QJsonObject body() const;
    QCoro::Task<> copy();

    QComboBox *source() const { return m_source; }
    QCheckBox *amounts() const { return m_amounts; }

private:
    QComboBox *m_source;
    QCheckBox *m_amounts;
};
