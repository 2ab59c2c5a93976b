#pragma once

#include "money/views/MoneyShowEditor.h"

class MoneyOptionalDate;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Enters or changes the deal of one show, all of it at once; every amount and percentage is
// sent as typed.
class MoneyDealEditor : public MoneyShowEditor {
    Q_OBJECT

public:
    MoneyDealEditor(AppStore &store, const MoneyShow &show, QWidget *parent = nullptr);

    QJsonObject body() const override;
    // "Deal · Berlin", or the short day without a city.
    static QString title(const MoneyShow &show);

    QComboBox *type() const { return m_type; }
    QLineEdit *field(const QString &key) const;
    QCheckBox *depositPaid() const { return m_depositPaid; }
    QComboBox *contract() const { return m_contract; }
    MoneyOptionalDate *sentOn() const { return m_sentOn; }
    MoneyOptionalDate *signedOn() const { return m_signedOn; }
    // Whether a field's row shows for the chosen type.
    bool isShown(const QString &key) const;

private:
    void followType();

    QString m_dealType;
    QComboBox *m_type;
    QLabel *m_hint;
    QHash<QString, QLineEdit *> m_fields;
    QCheckBox *m_depositPaid;
    QComboBox *m_contract;
    MoneyOptionalDate *m_sentOn;
    MoneyOptionalDate *m_signedOn;
    QLineEdit *m_merchTerms;
    QPlainTextEdit *m_notes;
};
