#pragma once

#include "admin/AdminFinanceRecords.h"

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QToolButton;
class RBPill;

// One booking of the books: date, title with its state, details, document link, signed amount
// and the actions. Own bookings can be marked as paid and edited; a customer's payment leads
// to its company instead.
class AdminFinRowView : public QWidget {
    Q_OBJECT

public:
    AdminFinRowView(const AdminFinRow &row, std::function<void()> edit, std::function<void()> paid,
                    QWidget *parent = nullptr);

    RBPill *pill() const { return m_pill; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *detailsLabel() const { return m_details; }
    QLabel *amountLabel() const { return m_amount; }
    QToolButton *documentButton() const { return m_document; }
    QToolButton *paidButton() const { return m_paid; }
    QToolButton *editButton() const { return m_edit; }

    // The address of the document, when the text forms one the desktop may open.
    static std::optional<QUrl> documentUrl(const AdminFinRow &row);

private:
    RBPill *m_pill = nullptr;
    QLabel *m_title;
    QLabel *m_details;
    QLabel *m_amount;
    QToolButton *m_document = nullptr;
    QToolButton *m_paid = nullptr;
    QToolButton *m_edit;
};

// One fixed cost or fixed income: direction, name, details, amount, its booking state with
// "Book now", and the edit button.
class AdminRecurringRow : public QWidget {
    Q_OBJECT

public:
    AdminRecurringRow(const AdminRecurring &rec, const QString &interval, std::function<void()> book,
                      std::function<void()> edit, QWidget *parent = nullptr);

    QLabel *detailsLabel() const { return m_details; }
    RBPill *statePill() const { return m_state; }
    RBPill *inactivePill() const { return m_inactive; }
    QToolButton *bookButton() const { return m_book; }
    QToolButton *editButton() const { return m_edit; }

private:
    QLabel *m_details;
    RBPill *m_state = nullptr;
    RBPill *m_inactive = nullptr;
    QToolButton *m_book = nullptr;
    QToolButton *m_edit;
};
