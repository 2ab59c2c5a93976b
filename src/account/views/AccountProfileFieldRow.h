#pragma once

#include "account/AccountRecords.h"

#include <QtWidgets/QWidget>

class QComboBox;
class QLineEdit;
class RBTextEditor;

// The label and control of one profile field, chosen by its kind: a choice, a multi-line
// text, a day typed as text, or a one-line text.
class AccountProfileFieldRow : public QObject {
    Q_OBJECT

public:
    AccountProfileFieldRow(const AccountProfileField &field, QObject *parent = nullptr);

    const AccountProfileField &field() const { return m_field; }
    // The label view; null for a multi-line text, which carries its own title.
    QWidget *label() const { return m_label; }
    QWidget *control() const { return m_control; }
    QComboBox *picker() const { return m_picker; }
    QLineEdit *lineEdit() const { return m_line; }
    RBTextEditor *textEditor() const { return m_editor; }

    QString value() const;
    // Shows a value without counting as an edit.
    void setValue(const QString &value);

signals:
    void edited(const QString &key, const QString &value);

private:
    QWidget *makeLabel();

    AccountProfileField m_field;
    QWidget *m_label = nullptr;
    QWidget *m_control = nullptr;
    QComboBox *m_picker = nullptr;
    QLineEdit *m_line = nullptr;
    RBTextEditor *m_editor = nullptr;
    bool m_setting = false;
};
