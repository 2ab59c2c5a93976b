#pragma once

#include <QtWidgets/QWidget>

class QCheckBox;
class RBDateField;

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
    RBDateField *field() const { return m_field; }

private:
    QCheckBox *m_toggle;
    RBDateField *m_field;
    QString m_text;
    QString m_fallback;
};
