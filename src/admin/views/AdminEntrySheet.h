#pragma once

#include "admin/AdminFinanceRecords.h"
#include "admin/views/AdminBooksForm.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

class AppStore;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class RBAmountField;
class RBSegmentedPicker;
class SheetFrame;
class QFormLayout;

// Records, changes or deletes one booking of the operators' own books. Every field is sent as
// the text typed; the service reads amounts, rates and days.
class AdminEntrySheet : public QDialog {
    Q_OBJECT

public:
    AdminEntrySheet(AppStore &store, std::optional<AdminFinRow> row, const AdminFinance &finance,
                    QWidget *parent = nullptr);

    SheetFrame *frame() const { return m_frame; }
    // The body Save sends: every field under its key, as typed.
    QJsonObject body() const;
    QLineEdit *field(const QString &key) const;
    RBSegmentedPicker *kindPicker() const { return m_kind; }
    RBSegmentedPicker *statusPicker() const { return m_status; }
    QComboBox *companyPicker() const { return m_org; }
    QPlainTextEdit *notesField() const { return m_notes; }
    bool dueShown() const;

private:
    void fill();
    void refresh();
    void save();
    void remove();

    AppStore &m_store;
    std::optional<AdminFinRow> m_row;
    SheetFrame *m_frame;
    RBSegmentedPicker *m_kind;
    RBAmountField *m_amount;
    RBSegmentedPicker *m_status;
    QComboBox *m_org;
    QPlainTextEdit *m_notes;
    AdminBooksForm m_fields;
    QFormLayout *m_dueForm = nullptr;
};
