/*
 * Shows a tour's default merch rates and, in a dialog, lets the user change them. One table of
 * four rates feeds the read-only rows, the dialog's fields and the request body, so a rate's
 * label, JSON name and model field stay together. The Edit button only sets the model's sheet
 * kind. The dialog fills its fields from the model's overview once, when it is built; Save then
 * posts the body to the tour's settings path, and an accepted write leads on to the reload.
 */
#include "merch/views/MerchSettings.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAmountField.h"
#include "design/RBCard.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "merch/MerchFmt.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchBlocks.h"
#include "merch/views/MerchSheetWrite.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const char *const kNote = "Venues often keep a percentage of merch sales – usually more on soft goods (textile) than on hard goods "
                          "(music). You can change every value for a single show on its count sheet. Leave empty for 0.";

// One editable percentage. The key is both the JSON name in body() and the field's object name, so
// renaming it changes the request.
struct Rate {
    const char *label;
    const char *key;
    // A member pointer lets one loop read a different member each time: d.*rate.field is d.feeSoft
    // for the first entry and d.cardPct for the last.
    std::optional<double> MerchDefaults::*field;
    const char *placeholder;
};

// The order counts: body() pairs entry i with the i-th field the constructor appended. A further
// rate also needs the array size raised.
const std::array<Rate, 4> kRates{{
    {"Venue cut, soft goods (%)", "fee_soft", &MerchDefaults::feeSoft, "20"},
    {"Venue cut, hard goods (%)", "fee_hard", &MerchDefaults::feeHard, "15"},
    {"Tax / VAT (%)", "tax_pct", &MerchDefaults::taxPct, "19"},
    {"Card fees (% of gross)", "card_pct", &MerchDefaults::cardPct, "2"},
}};

} // namespace

// Without stored defaults the rows still appear: 0 % for the four rates, yes for the included tax,
// and EUR when no currency is set.
QList<std::pair<QString, QString>> MerchSettingsPane::rows(const MerchOverview &ov)
{
    const MerchDefaults d = ov.defaults.value_or(MerchDefaults());
    QList<std::pair<QString, QString>> out;
    for (const Rate &rate : kRates)
        out.append({L10n::t(rate.label), MerchFmt::num((d.*rate.field).value_or(0)) + QStringLiteral(" %")});
    out.append({L10n::t("Prices already include the tax"), d.taxIncluded.value_or(true) ? L10n::t("yes") : L10n::t("no")});
    out.append({L10n::t("Currency"), ov.currency.value_or(QStringLiteral("EUR"))});
    return out;
}

MerchSettingsPane::MerchSettingsPane(const MerchOverview &ov, QWidget *parent) : QWidget(parent)
{
    auto *layout = RBBox::column(this);
    auto *pane = new MerchPane;
    layout->addWidget(pane);
    auto *edit = new QPushButton(RBSymbol::icon(QStringLiteral("pencil")), RBText::literal(L10n::t("Edit")));
    edit->setObjectName(QStringLiteral("editSettings"));
    RBSecondaryButtonStyle::shared()->apply(edit);
    connect(edit, &QPushButton::clicked, this, [] { MerchModel::shared().setSheet(MerchSheetKind(MerchSheetKind::settings)); });
    pane->addBlock(merchHeader(L10n::t("Fees & tax"), L10n::t("Defaults for all shows"), std::nullopt, edit));
    auto *host = new QWidget;
    auto *grid = RBBox::grid(host, 24, 4);
    int row = 0;
    for (const auto &[label, value] : rows(ov)) {
        QLabel *l = RBWidgets::textLabel(label, true);
        RBWidgets::setForeground(l, RB::secondaryLabel());
        grid->addWidget(l, row, 0);
        grid->addWidget(RBWidgets::textLabel(value, false), row, 1);
        ++row;
    }
    // The empty third column takes the spare width, so values stay next to their labels.
    grid->setColumnStretch(2, 1);
    pane->addBlock(new RBCard(L10n::t("Defaults"), QStringLiteral("percent"), 16, host));
    pane->addBlock(merchNote(L10n::t(kNote), QStringLiteral("info.circle")));
}

MerchSettingsSheet::MerchSettingsSheet(AppStore &store, QWidget *parent) : QDialog(parent), m_store(store), m_scope(store)
{
    // Another tour selected, or signed out: the sheet closes rather than write into that tour.
    m_scope.onLeave(this, [this] { reject(); });
    m_frame = new SheetFrame(this, L10n::t("Fees & tax (defaults for all shows)"), L10n::t("Save"));
    setMinimumHeight(380);
    const auto &ov = MerchModel::shared().overview();
    const MerchDefaults d = ov && ov->defaults ? *ov->defaults : MerchDefaults();
    QFormLayout *form = m_frame->form();
    for (const Rate &rate : kRates) {
        auto *field = new RBAmountField(MerchFmt::field(d.*rate.field));
        // A rate the amount reader cannot read is refused in its field, never sent.
        connect(field, &RBAmountField::readableChanged, this, [this] {
            bool readable = true;
            // One readable field is not enough: after a change in one field all are checked again,
            // so mending the second does not enable Save while the first is still unreadable. The
            // cast holds because only RBAmountField objects are appended.
            for (const QLineEdit *f : std::as_const(m_fields))
                readable = readable && static_cast<const RBAmountField *>(f)->isReadable();
            m_frame->setCanSave(readable);
        });
        field->setObjectName(QLatin1String(rate.key));
        field->setPlaceholderText(QLatin1String(rate.placeholder));
        form->addRow(L10n::t(rate.label), field);
        m_fields.append(field);
    }
    m_included = SheetFrame::addCheck(form, L10n::t("Prices already include the tax"));
    // A missing setting counts as yes, as in rows(), so pane and sheet agree.
    m_included->setChecked(d.taxIncluded.value_or(true));
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(kNote)));
    m_frame->setOnSave([this] { save(); });
}

QJsonObject MerchSettingsSheet::body() const
{
    QJsonObject body;
    for (int i = 0; i < int(kRates.size()); ++i)
        body.insert(QLatin1String(kRates[i].key), static_cast<const RBAmountField *>(m_fields[i])->plainText());
    body.insert(QStringLiteral("tax_included"), m_included->isChecked());
    return body;
}

QCoro::Task<> MerchSettingsSheet::save()
{
    const auto base = MerchModel::base(m_scope);
    // With no base path there is nowhere to write, and a busy frame means a write is already
    // running, so a second Save is ignored.
    if (!base || m_frame->isBusy())
        co_return;
    AppStore &store = m_store;
    const QString path = *base + QStringLiteral("/settings");
    if (co_await MerchSheetWrite::send(store, m_frame, path, QStringLiteral("POST"), body()))
        co_await MerchSheetWrite::reloadAndClose(store, m_frame);
}
