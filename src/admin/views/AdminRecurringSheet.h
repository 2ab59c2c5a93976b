#pragma once

#include "admin/AdminFinanceRecords.h"
#include "admin/views/AdminBooksSheet.h"

class QComboBox;

// Creates, changes or deletes one fixed cost or fixed income of the books; fields are sent as
// typed, like the booking editor's.
class AdminRecurringSheet : public AdminBooksSheet {
    Q_OBJECT

public:
    AdminRecurringSheet(AppStore &store, std::optional<AdminRecurring> rec, const AdminFinance &finance,
                        QWidget *parent = nullptr);

    QJsonObject body() const override;
    QComboBox *intervalPicker() const { return m_interval; }

private:
    void fill();
    void refresh() override;

    std::optional<AdminRecurring> m_rec;
    QComboBox *m_interval;
};
