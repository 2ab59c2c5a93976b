#pragma once

#include "admin/AdminFinanceRecords.h"

#include <QtWidgets/QWidget>

class QBarSet;
class QLabel;

// A small legend entry: a 9 × 9 square in a colour before a caption.
class AdminLegendDot : public QWidget {
    Q_OBJECT

public:
    AdminLegendDot(const QColor &color, const QString &title, QWidget *parent = nullptr);
};

// The monthly result: per month an income and an expense bar, heights as the service worked
// them out (points out of 100), each drawn at least 1 high, with the legend beneath.
class AdminMonthChart : public QWidget {
    Q_OBJECT

public:
    explicit AdminMonthChart(const QList<AdminMonth> &months, QWidget *parent = nullptr);

    // The tooltip of a month's bars.
    static QString tooltip(const AdminMonth &month);
    bool hasBars() const { return m_income != nullptr; }
    QBarSet *incomeSet() const { return m_income; }
    QBarSet *expenseSet() const { return m_expense; }

private:
    QBarSet *m_income = nullptr;
    QBarSet *m_expense = nullptr;
};
