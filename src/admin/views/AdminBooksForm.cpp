/*
 * Builds the input fields shared by the editors of the books and performs their write. Each add
 * method registers its field under a JSON key, and texts() later walks that register to form the
 * body. Amount fields are also kept in a second list, so their readability can be checked without
 * searching all fields.
 */
#include "admin/views/AdminBooksForm.h"

#include "admin/AdminModel.h"
#include "admin/views/AdminCategoryMenu.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/RBAmountField.h"
#include "design/RBCurrencyField.h"
#include "design/RBSegmentedPicker.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

#include <algorithm>

using namespace Qt::StringLiterals;

QLineEdit *AdminBooksForm::add(const QString &key, const QString &text, const QString &prompt)
{
    auto *field = new QLineEdit(text);
    field->setObjectName(key);
    field->setPlaceholderText(prompt);
    m_fields.insert(key, field);
    return field;
}

QLineEdit *AdminBooksForm::addCurrency(const QString &key, const QString &code)
{
    auto *field = new RBCurrencyField(code);
    field->setObjectName(key);
    field->setPlaceholderText(code);
    m_fields.insert(key, field);
    return field;
}

// The field goes into both registers: the hash makes texts() send it, the list makes
// amountsReadable() check it. Reusing a key would replace the hash entry but leave the older field
// in the list.
RBAmountField *AdminBooksForm::addAmount(const QString &key)
{
    auto *field = new RBAmountField;
    field->setObjectName(key);
    m_fields.insert(key, field);
    m_amounts << field;
    return field;
}

QJsonObject AdminBooksForm::texts() const
{
    QJsonObject body;
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        // Amount fields give their normalised text, the others their raw text: a typed "1.234,50"
        // goes out as "1234.5" from an amount field but unchanged from a plain one.
        const auto *amount = qobject_cast<const RBAmountField *>(it.value());
        body.insert(it.key(), amount ? amount->plainText() : it.value()->text());
    }
    return body;
}

bool AdminBooksForm::amountsReadable() const
{
    return std::all_of(m_amounts.cbegin(), m_amounts.cend(), [](const RBAmountField *f) { return f->isReadable(); });
}

// An invalid QVariant marks a picker that stands at none of its segments.
QString AdminBooksForm::chosen(const RBSegmentedPicker *picker, const QString &stored)
{
    return picker->value().isValid() ? picker->value().toString() : stored;
}

RBSegmentedPicker *AdminBooksForm::kindPicker()
{
    auto *kind = new RBSegmentedPicker;
    kind->addSegment(L10n::t("Income"), u"in"_s);
    kind->addSegment(L10n::t("Expense"), u"out"_s);
    kind->setValue(u"out"_s);
    return kind;
}

QLayout *AdminBooksForm::categoryRow(const QStringList &categories)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    QLineEdit *category = add(u"category"_s);
    category->setAccessibleName(L10n::t("Category"));
    row->addWidget(category, 1);
    row->addWidget(new AdminCategoryMenu(categories, category));
    return row;
}

QCoro::Task<> adminBooksWrite(SheetFrame *frame, AppStore &store, QString path, QString method,
                              std::optional<QJsonObject> body, bool clearError)
{
    // The sheet may be deleted while the coroutine is suspended, so it is held weakly and tested
    // after each wait. The store is not guarded and must outlive the write.
    QPointer<SheetFrame> self = frame;
    AppStore *at = &store;
    frame->setBusy(true);
    if (clearError)
        frame->setError(std::nullopt);
    try {
        co_await at->send(path, method, body);
    } catch (const std::exception &e) {
        if (self) {
            self->setError(describeError(e));
            self->setBusy(false);
        }
        co_return;
    }
    co_await AdminModel::shared().loadFinance(*at);
    if (!self)
        co_return;
    self->setBusy(false);
    self->dismiss();
}
