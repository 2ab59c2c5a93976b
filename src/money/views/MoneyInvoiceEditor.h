#pragma once

#include "money/MoneyInvoice.h"
#include "money/views/MoneyEditor.h"

class MoneyOptionalDate;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// Completes a draft invoice before it is issued: the customer, the lines, currency, service
// day and language, and the VAT treatment. Everything is sent as typed in one request; the
// only figure worked out here is the live net while lines are typed.
class MoneyInvoiceEditor : public MoneyEditor {
    Q_OBJECT

public:
    MoneyInvoiceEditor(AppStore &store, const MoneyInvoice &invoice, QWidget *parent = nullptr);

    // One editable line; the texts go to the service as typed.
    struct Draft {
        QWidget *row = nullptr;
        QLineEdit *label = nullptr;
        QLineEdit *qty = nullptr;
        QLineEdit *price = nullptr;
        QToolButton *remove = nullptr;
    };

    // The sum of quantity times price over the lines, read with the shared amount reader
    // (an unreadable quantity counts 1, an unreadable price 0).
    static double net(const QList<QPair<QString, QString>> &quantityAndPrice);
    QString suggestionText() const;

    QJsonObject body() const;
    QCoro::Task<> save();

    const QList<Draft> &drafts() const { return m_drafts; }
    void addDraft(const QString &label, const QString &qty, const QString &price);
    QPushButton *addLineButton() const { return m_addLine; }
    QLabel *netLabel() const { return m_net; }
    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    QComboBox *country() const { return m_country; }
    QComboBox *language() const { return m_lang; }
    QCheckBox *vatManual() const { return m_vatManual; }
    QComboBox *vatMode() const { return m_vatMode; }
    QCheckBox *proforma() const { return m_proforma; }
    MoneyOptionalDate *serviceDate() const { return m_serviceDate; }
    QLabel *suggestionLabel() const { return m_suggestion; }

private:
    void removeDraft(QWidget *row);
    void nameLines();
    void follow();

    MoneyInvoice m_invoice;
    QList<Draft> m_drafts;
    QVBoxLayout *m_lines = nullptr;
    QPushButton *m_addLine = nullptr;
    QLabel *m_net = nullptr;
    QHash<QString, QLineEdit *> m_fields;
    QPlainTextEdit *m_address;
    QPlainTextEdit *m_note;
    QComboBox *m_country;
    QComboBox *m_lang;
    QCheckBox *m_vatManual;
    QComboBox *m_vatMode;
    QFormLayout *m_vatForm;
    QString m_vatModeKey;
    QCheckBox *m_proforma;
    MoneyOptionalDate *m_serviceDate;
    QLabel *m_suggestion = nullptr;
};
