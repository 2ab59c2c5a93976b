#pragma once

#include "money/views/MoneyShowEditor.h"

#include <QtCore/QList>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// Enters or changes the settlement of one show, all of it at once: tickets, the gross box
// office, the deductions, up to the service's number of extra items, what was received, notes
// and whether the show is settled. Every entry is sent as typed.
class MoneySettlementEditor : public MoneyShowEditor {
    Q_OBJECT

public:
    MoneySettlementEditor(AppStore &store, const MoneyShow &show, QWidget *parent = nullptr);

    QJsonObject body() const override;
    static QString title(const MoneyShow &show);
    // An extra's stored amount as the field starts: a text as it is, a number in its exact
    // editable form, anything else empty.
    static QString amountText(const std::optional<JSONValue> &amount);

    QLineEdit *field(const QString &key) const;
    QCheckBox *settled() const { return m_settled; }
    QPushButton *addItem() const { return m_add; }
    int extraRows() const { return int(m_rows.size()); }
    // Fills or removes extra row `index` (label and amount fields, its delete button).
    QLineEdit *extraLabel(int index) const { return m_rows.value(index).label; }
    QLineEdit *extraAmount(int index) const { return m_rows.value(index).amount; }
    void removeExtra(int index);
    void addExtra(const QString &label = {}, const QString &amount = {});

private:
    struct Row {
        QWidget *widget = nullptr;
        QLineEdit *label = nullptr;
        QLineEdit *amount = nullptr;
    };
    void followRows();

    QHash<QString, QLineEdit *> m_fields;
    QList<Row> m_rows;
    QVBoxLayout *m_extras;
    QPushButton *m_add;
    QPlainTextEdit *m_notes;
    QCheckBox *m_settled;
    QLabel *m_lockNote;
    int m_limit;
};
