#pragma once

#include <QtWidgets/QWidget>

class QCheckBox;
class QDateEdit;

// A day entry bound to a day text "yyyy-MM-dd", for the date alone and in UTC, so a day never
// shifts between the text and the field. Showing writes nothing: an empty or unreadable text
// shows today and stays as it is until the user picks a day.
class MoneyDateField : public QWidget {
    Q_OBJECT

public:
    explicit MoneyDateField(const QString &iso, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &iso);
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

// An optional day: a switch, and while it is on the day field. Switching on puts the fallback
// day into an empty text; switching off empties it.
class MoneyOptionalDate : public QWidget {
    Q_OBJECT

public:
    MoneyOptionalDate(const QString &title, const QString &iso, const QString &fallback, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // A stored day (empty: none), shown and kept as it is.
    void setDay(const QString &iso);
    QCheckBox *toggle() const { return m_toggle; }
    MoneyDateField *field() const { return m_field; }

private:
    QCheckBox *m_toggle;
    MoneyDateField *m_field;
    QString m_text;
    QString m_fallback;
};
