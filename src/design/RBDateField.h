#pragma once

#include <QtWidgets/QWidget>

class QDateEdit;

// The one field that edits a day: a date edit with a calendar, in the one form of the
// interface language ("28.12.2026" in German, "28/12/2026" otherwise), bound to a day text
// "yyyy-MM-dd", for the date alone and in UTC, so a day never shifts between the text and the
// field. Showing writes nothing: an empty or unreadable text shows today and stays as it is
// until the user picks a day; only the user's changes are reported. Readers reach the date edit
// itself, named as its row names the field (else "Date").
class RBDateField : public QWidget {
    Q_OBJECT

public:
    explicit RBDateField(const QString &iso, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // Shows the day without reporting it back.
    void setText(const QString &iso);
    // The days the field offers (an unset bound leaves that side open).
    void setRange(const QDate &first, const QDate &last);
    QDateEdit *edit() const { return m_edit; }

signals:
    void textChanged(const QString &iso);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QDateEdit *m_edit;
    QString m_text;
    bool m_setting = false;
};
