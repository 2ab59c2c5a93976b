#pragma once

#include <QtWidgets/QLineEdit>

// A field for a currency code. Codes are three letters in upper case ("GBP"): what the user
// types or pastes is put in upper case as it is typed, and nothing but letters, at most three,
// goes in, so that "gbp" never reaches the service as a currency of its own. A code the program
// puts in is shown as it came.
class RBCurrencyField : public QLineEdit {
    Q_OBJECT

public:
    explicit RBCurrencyField(const QString &code = {}, QWidget *parent = nullptr);
};
