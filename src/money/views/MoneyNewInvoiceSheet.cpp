#include "money/views/MoneyNewInvoiceSheet.h"

#include "core/Json.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "money/MoneyFmt.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>

using namespace Qt::StringLiterals;

QString MoneyNewInvoiceSheet::showLabel(const MoneyInvoiceShow &show, bool multi)
{
    QString label = MoneyFmt::day(show.date) + u" · "_s + show.city.value_or(QString());
    if (multi)
        label += u" · "_s + show.artist.name.value_or(QString());
    if (show.summary && !show.summary->isEmpty())
        label += u" – "_s + *show.summary;
    return label;
}

MoneyNewInvoiceSheet::MoneyNewInvoiceSheet(AppStore &store, QWidget *parent) : MoneyEditor(store, parent)
{
    const MoneyModel &model = MoneyModel::shared();
    m_frame = new SheetFrame(this, L10n::t("New invoice"), L10n::t("Create draft"));
    QFormLayout *form = m_frame->form();
    m_show = new QComboBox;
    // A show's line (date, city, artist, deal) can be long: the field takes the sheet's width
    // and the list shows the whole line, rather than the sheet scrolling sideways.
    m_show->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_show->setMinimumContentsLength(24);
    if (const auto &invoices = model.invoices()) {
        for (const MoneyInvoiceShow &show : invoices->shows)
            m_show->addItem(showLabel(show, invoices->multi), show.id());
    }
    // The show whose page is open, else the first.
    const QString selected = model.selection().value_or(QString());
    const int match = selected.startsWith(u"show:"_s) ? m_show->findData(selected.mid(5)) : -1;
    m_show->setCurrentIndex(match >= 0 ? match : (m_show->count() > 0 ? 0 : -1));
    form->addRow(L10n::t("New invoice for"), m_show);
    m_lang = new QComboBox;
    m_lang->addItem(u"English"_s, u"en"_s);
    m_lang->addItem(u"Deutsch"_s, u"de"_s);
    m_lang->setCurrentIndex(L10n::isGerman() ? 1 : 0);
    form->addRow(L10n::t("Language"), m_lang);
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(
        "The draft is made from the deal, the settlement and the promoter of the show. You can change everything before you issue it.")));
    m_frame->setOnSave([this] { create(); });
    setCanSave(m_show->currentIndex() >= 0);
}

QJsonObject MoneyNewInvoiceSheet::body() const
{
    const std::optional<MoneyInvoices> &invoices = MoneyModel::shared().invoices();
    const QString key = m_show->currentData().toString();
    QJsonObject body{{u"lang"_s, m_lang->currentData().toString()}};
    if (invoices) {
        for (const MoneyInvoiceShow &show : invoices->shows) {
            if (show.id() == key) {
                body.insert(u"date"_s, show.date);
                body.insert(u"artist"_s, show.artist.id);
                break;
            }
        }
    }
    return body;
}

QCoro::Task<> MoneyNewInvoiceSheet::create()
{
    const std::optional<QString> base = MoneyModel::base(m_store);
    const QJsonObject payload = body();
    // The list changed under the choice: nothing to make a draft from.
    if (!base || busy() || !payload.contains(u"date"_s))
        co_return;
    QPointer<MoneyNewInvoiceSheet> self = this;
    AppStore &store = m_store;
    MoneyModel &model = MoneyModel::shared();
    const AnswerGate::Ticket asked = model.askShowing(store, store.selectedTourID(), model.selection().value_or(QString()));
    const std::optional<QByteArray> answer = co_await request(*base + u"/invoices"_s, u"POST"_s, payload);
    if (!answer)
        co_return;
    std::optional<MoneyInvoice> draft;
    try {
        draft = Json::decode<MoneyInvoice>(*answer);
    } catch (const std::exception &) {
        // The draft exists all the same: creating it again would make a second one.
    }
    co_await model.load(store);
    // The new draft opens only where the user still is; one who went to another page or
    // invoice meanwhile stays there, and the draft waits in the list.
    if (model.isShowing(asked)) {
        if (draft) {
            model.setInvoice(draft);
            model.setSelection(MoneySelection::invoiceKey(draft->id));
        } else {
            model.setSelection(u"invoices"_s);
        }
    }
    if (!self)
        co_return;
    setBusy(false);
    m_frame->dismiss();
}
