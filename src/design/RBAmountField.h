#pragma once

#include <QtWidgets/QLineEdit>

#include <optional>

// A field for an amount or a quantity. It reads what the user types with the one amount reader
// (core/Amount.h) by the interface language ("8.000" is 8000 in German, 8 in English), and
// says at once when it cannot read it: its text turns red and its hover help and accessible
// description read "Not an amount". A sheet keeps its save button off while a field is
// unreadable, so nothing unreadable is sent and nothing is quietly sent as 0.
//
//     m_planned = new RBAmountField(MoneyFmt::editable(line->planned));
//     connect(m_planned, &RBAmountField::readableChanged, this, &MoneyLineEditor::refreshCanSave);
//     ...  body[u"planned"_s] = m_planned->plainText();
//
// A text the program puts in (the record's value, in the plain form with "." as the decimal
// mark) is read as that form for as long as the user has not changed it, whatever the
// interface language: a value saved untouched goes back as it came.
class RBAmountField : public QLineEdit {
    Q_OBJECT

public:
    explicit RBAmountField(const QString &text = {}, QWidget *parent = nullptr);

    // An empty field holds no amount and is readable, unless the amount is required.
    void setRequired(bool required);
    bool isRequired() const { return m_required; }

    bool isReadable() const { return m_readable; }
    // What the field reads as; nothing while it is empty or unreadable.
    std::optional<double> amount() const;
    // The amount as the service reads it ("-1234.5"), "" while the field is empty or unreadable.
    QString plainText() const;

    // The text shown while a field cannot be read.
    static QString notAnAmount();

signals:
    void readableChanged(bool readable);

private:
    void check();
    void applyLook();

    bool m_required = false;
    bool m_readable = true;
};
