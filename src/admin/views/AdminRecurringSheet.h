#pragma once

#include "admin/AdminFinanceRecords.h"
#include "admin/views/AdminBooksForm.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

class AppStore;
class QComboBox;
class QLineEdit;
class RBSegmentedPicker;
class SheetFrame;

// Creates, changes or deletes one fixed cost or fixed income of the books; fields are sent as
// typed, like the booking editor's.
class AdminRecurringSheet : public QDialog {
    Q_OBJECT

public:
    AdminRecurringSheet(AppStore &store, std::optional<AdminRecurring> rec, const AdminFinance &finance,
                        QWidget *parent = nullptr);

    SheetFrame *frame() const { return m_frame; }
    QJsonObject body() const;
    QLineEdit *field(const QString &key) const { return m_fields.field(key); }
    RBSegmentedPicker *kindPicker() const { return m_kind; }
    QComboBox *intervalPicker() const { return m_interval; }

private:
    void fill();
    void refresh();
    void save();
    void remove();

    AppStore &m_store;
    std::optional<AdminRecurring> m_rec;
    SheetFrame *m_frame;
    RBSegmentedPicker *m_kind;
    QComboBox *m_interval;
    AdminBooksForm m_fields;
};
