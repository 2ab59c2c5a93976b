#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QDateEdit;

// A day picker bound to a day text "yyyy-MM-dd". It shows the day the first ten characters
// give, else today, and reports every picked day as a day text. It works in UTC so the day
// never shifts. A title, when given, stands above the picker; in a form row the row's label
// names it instead.
class PlanDateField : public QWidget {
    Q_OBJECT

public:
    explicit PlanDateField(const QString &title = QString(), const QString &iso = QString(), QWidget *parent = nullptr);
    // Shows the day without reporting it back.
    void setIso(const QString &iso);
    QString iso() const;
    QDateEdit *editor() const { return m_edit; }

signals:
    void isoChanged(const QString &iso);

private:
    QDateEdit *m_edit;
};
