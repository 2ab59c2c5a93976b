#pragma once

#include "core/Answers.h"
#include "money/MoneyBudget.h"
#include "money/MoneyFilePicker.h"
#include "money/views/MoneyEditor.h"

class RBDropZone;
class MoneyOptionalDate;
class QCheckBox;
class QFormLayout;
class RBInlineMessage;
class QComboBox;
class QProgressBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Records one receipt (a quick expense), or changes or deletes a recorded one. A new receipt
// may carry a photo or PDF that the service reads; a receipt in another currency carries a
// rate, or none so the service takes the ECB rate of its day (shown as a suggestion).
class MoneyReceiptEditor : public MoneyEditor {
    Q_OBJECT

public:
    MoneyReceiptEditor(AppStore &store, const std::optional<MoneyReceipt> &receipt, QWidget *parent = nullptr);

    // The budget's base currency, else the overview's, else EUR.
    static QString base();
    static bool canEdit();
    static bool aiOn();
    // Whether the typed currency, trimmed and upper-cased, is three letters other than the base.
    static bool otherCurrency(const QString &currency);
    // The rate lookup: base + "/fx?currency=USD&day=2025-03-01" (no day when empty).
    static QString fxPath(const QString &base, const QString &currency, const QString &day);

    QJsonObject fields() const;
    QJsonObject body() const;
    QCoro::Task<> save();
    QCoro::Task<> remove();
    QCoro::Task<> loadRate();
    // Attaches a file (a new receipt only); one over 25 MB is refused with a message.
    bool attach(const QString &path);

    bool isNew() const { return !m_current; }
    const std::optional<MoneyFilePicker::Picked> &file() const { return m_file; }
    QProgressBar *uploadBar() const { return m_upload; }
    std::optional<double> ecb() const { return m_ecb; }
    QLineEdit *field(const QString &key) const { return m_fields.value(key); }
    QComboBox *category() const { return m_category; }
    QComboBox *line() const { return m_line; }
    QCheckBox *useAI() const { return m_useAI; }
    MoneyOptionalDate *day() const { return m_day; }
    RBInlineMessage *aiHint() const { return m_aiHint; }
    QPushButton *storedFile() const { return m_storedFile; }

private:
    void fill(const MoneyReceipt &receipt);
    void follow();
    void setFile(const std::optional<MoneyFilePicker::Picked> &file);

    std::optional<MoneyReceipt> m_current;
    std::optional<MoneyFilePicker::Picked> m_file;
    QProgressBar *m_upload = nullptr; // the bytes of the file sent while a new receipt saves
    std::optional<double> m_ecb;
    AnswerGate m_rateGate; // the rate reads: only the last one asked is shown
    QHash<QString, QLineEdit *> m_fields;
    QComboBox *m_category;
    QComboBox *m_line = nullptr;
    QCheckBox *m_useAI = nullptr;
    MoneyOptionalDate *m_day;
    RBInlineMessage *m_aiHint;
    QList<QWidget *> m_values;
    QFormLayout *m_fileForm;
    QFormLayout *m_valueForm;
    QWidget *m_aiCaption = nullptr;
    QWidget *m_fileRow = nullptr;
    QLabel *m_fileName = nullptr;
    RBDropZone *m_drop = nullptr;
    QPushButton *m_storedFile = nullptr;
    QLabel *m_noFile = nullptr;
    QLabel *m_rateHint;
    QString m_rateKey;
};
