/*
 * Holds a line edit to the letters A to Z, three at most, through a validator that rewrites the
 * input in upper case.
 */
#include "design/RBCurrencyField.h"

#include <QtGui/QValidator>

namespace {

class CurrencyCodeValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        if (input.size() > 3)
            return Invalid;
        for (const QChar c : input) {
            if (c < u'A' || c > u'Z')
                return Invalid;
        }
        // "GB" may stand while the user is typing, but only three letters make a finished code.
        return input.size() == 3 ? Acceptable : Intermediate;
    }
};

} // namespace

RBCurrencyField::RBCurrencyField(const QString &code, QWidget *parent) : QLineEdit(code, parent)
{
    setValidator(new CurrencyCodeValidator(this));
}
