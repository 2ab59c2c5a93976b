#pragma once

#include "admin/AdminFinanceRecords.h"
#include "admin/views/AdminBooksSheet.h"

class QComboBox;
class QPlainTextEdit;
class RBAmountField;
class RBSegmentedPicker;
class QFormLayout;

// Records, changes or deletes one booking of the operators' own books. Every field is sent as
// the text typed; the service reads amounts, rates and days.
class AdminEntrySheet : public AdminBooksSheet {
    Q_OBJECT

public:
    AdminEntrySheet(AppStore &store, std::optional<AdminFinRow> row, const AdminFinance &finance,
                    QWidget *parent = nullptr);

    // Every field under its key, as typed.
    QJsonObject body() const override;
    RBSegmentedPicker *statusPicker() const { return m_status; }
    QComboBox *companyPicker() const { return m_org; }
    QPlainTextEdit *notesField() const { return m_notes; }
    bool dueShown() const;

private:
    void fill();
    void refresh() override;

    std::optional<AdminFinRow> m_row;
    RBAmountField *m_amount;
    RBSegmentedPicker *m_status;
    QComboBox *m_org;
    QPlainTextEdit *m_notes;
    QFormLayout *m_dueForm = nullptr;
};
