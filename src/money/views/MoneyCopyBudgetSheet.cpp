/*
 * Lets the user pick an earlier tour and posts its id, with the choice about amounts, to the
 * budget's copy endpoint. The list is filled once, in the constructor, from the sources of the
 * budget the model holds at that moment. On save, copy() sends body(), reports the returned counts
 * in the banner and has the budget loaded again, even if the sheet has gone by then.
 */
#include "money/views/MoneyCopyBudgetSheet.h"

#include "core/AppStore.h"
#include "core/Json.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/MoneyText.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>

using namespace Qt::StringLiterals;

// Absent or empty parts drop out together with their dash, while absent counts show as 0: a source
// with nothing set reads " · 0 / 0".
QString MoneyCopyBudgetSheet::label(const MoneySource &source)
{
    QStringList parts;
    for (const std::optional<QString> &text : {source.artist, source.name}) {
        if (text && !text->isEmpty())
            parts << *text;
    }
    if (source.startDate && !source.startDate->isEmpty())
        parts << MoneyFmt::day(*source.startDate);
    return parts.join(u" – "_s) + u" · "_s + QString::number(source.nLines.value_or(0)) + u" / "_s
           + QString::number(source.nPay.value_or(0));
}

MoneyCopyBudgetSheet::MoneyCopyBudgetSheet(AppStore &store, QWidget *parent) : MoneyEditor(store, parent)
{
    m_frame = new SheetFrame(this, L10n::t("Copy from an earlier tour"), L10n::t("Copy"));
    QFormLayout *form = m_frame->form();
    m_source = new QComboBox;
    // As wide as the sheet gives it, not as its longest tour's name: the name is cut at the
    // field's end, and its list shows it whole.
    m_source->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_source->setMinimumContentsLength(16);
    const std::optional<MoneyBudget> &budget = MoneyModel::shared().budget();
    if (budget && budget->sources) {
        // The id travels as item data, which body() sends; the visible label is never parsed.
        for (const MoneySource &source : *budget->sources)
            m_source->addItem(label(source), source.id);
    }
    // Without sources the index is -1, which keeps saving off below.
    m_source->setCurrentIndex(m_source->count() > 0 ? 0 : -1); // the first source is chosen at once
    form->addRow(L10n::t("Tour"), m_source);
    m_amounts = SheetFrame::addCheck(form, L10n::t("with planned amounts"));
    m_amounts->setChecked(true);
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(
        "Lines that already exist are skipped. With amounts, fee rates are taken over for people with the same name.")));
    m_frame->setOnSave([this] { copy(); });
    setCanSave(m_source->currentIndex() >= 0);
}

QJsonObject MoneyCopyBudgetSheet::body() const
{
    return {{u"source"_s, m_source->currentData().toString()}, {u"amounts"_s, m_amounts->isChecked()}};
}

QCoro::Task<> MoneyCopyBudgetSheet::copy()
{
    const std::optional<QString> base = MoneyModel::base(m_store);
    // copy() is public and can be called without the button, so it checks the selection itself;
    // busy() keeps a second copy from starting during the first.
    if (!base || busy() || m_source->currentIndex() < 0)
        co_return;
    // The sheet may be deleted while the request is awaited. The guarded pointer and the store
    // reference are taken before that, so nothing after it reads a member through a dead sheet.
    QPointer<MoneyCopyBudgetSheet> self = this;
    AppStore &store = m_store;
    const std::optional<QByteArray> answer = co_await request(*base + u"/budget/copy"_s, u"POST"_s, body());
    if (!answer)
        co_return;
    try {
        const MoneyCopied copied = Json::decode<MoneyCopied>(*answer);
        store.setBanner(MoneyText::format("Copied: %d budget lines, %d fee rates.",
                                          {QString::number(copied.lines), QString::number(copied.rates)}));
    } catch (const std::exception &) {
        // The copy happened; an answer without its counts only costs the message.
    }
    // Both branches follow a successful answer, readable or not, since the budget has changed on
    // the service either way.
    if (self)
        co_await finish();
    else
        co_await MoneyModel::shared().load(store);
}
