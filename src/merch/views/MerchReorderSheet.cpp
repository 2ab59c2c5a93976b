/*
 * Runs a dialog that orders merch from one supplier: it fetches an order form for the chosen
 * artist and supplier, lets the user adjust suggested quantities, and posts the result as a new
 * order. What the user picks or types lives in members, not in widgets, because each form that
 * arrives throws the input widgets away and rebuilds them from those members. Picking an artist or
 * supplier leads to a fresh load, while quantity and destination edits only re-check whether the
 * order can be created. The first load waits until the sheet is shown, and a successful post
 * selects the new order in the shared model before reloading and closing.
 */
#include "merch/views/MerchReorderSheet.h"

#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/Json.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBWidgets.h"
#include "merch/MerchFmt.h"
#include "design/RBText.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchBlocks.h"
#include "merch/views/MerchCountSheet.h"
#include "merch/views/MerchRows.h"
#include "merch/views/MerchSheetWrite.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *secondary(const QString &text, const QFont &font = Fs::body())
{
    QLabel *label = RBWidgets::textLabel(text, true);
    label->setFont(font);
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}


// Percent-encodes a value for use in a query, so that a character such as & or = inside it can't
// split the query: "A&B" becomes "A%26B". The encoded bytes are plain ASCII, so reading them as
// Latin-1 loses nothing.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

MerchReorderSheet::MerchReorderSheet(AppStore &store, QWidget *parent) : QDialog(parent), m_store(store), m_scope(store)
{
    // Another tour selected, or signed out: the sheet closes rather than write into that tour.
    m_scope.onLeave(this, [this] { reject(); });
    m_frame = new SheetFrame(this, L10n::t("Reorder"), L10n::t("Create order"));
    setMinimumHeight(560);
    resize(width(), 720);
    // One wide row of the frame's form holds all changing content; rebuild() empties only this
    // column and leaves the frame and its buttons alone.
    m_content = new QWidget;
    m_sections = RBBox::column(m_content, 14);
    SheetFrame::addWide(m_frame->form(), m_content);
    m_frame->setOnSave([this] { create(); });
    // No form has been loaded yet, so this draws just the introduction and, if the overview offers
    // several artists, their picker; the refresh at its end keeps saving disabled.
    rebuild();
}

// Starts the sheet's work on its first showing only. A later show event, for instance after the
// window was hidden, must not reset the part or load again, since a load replaces the quantities
// the user typed.
void MerchReorderSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_part = MerchModel::shared().defaultPart();
    // Drawn once before the answer arrives, so that the artist picker already shows the default
    // part.
    rebuild();
    load();
}

// With 12 in stock and 30 on order this reads "In stock 12 · On order 30"; without anything on
// order the second half is left out.
QString MerchReorderSheet::stockLine(const MerchOrderRow &row)
{
    QString text = L10n::t("In stock") + u' ' + QString::number(row.stock);
    if (row.onOrder > 0)
        text += QStringLiteral(" · ") + L10n::t("On order") + u' ' + QString::number(row.onOrder);
    return text;
}

QString MerchReorderSheet::destLabel(const MerchDest &dest)
{
    QString text = MerchRows::dayText(dest.date);
    if (dest.label)
        text += QStringLiteral(" · ") + *dest.label;
    if (dest.kind == u"hotel")
        text += QStringLiteral(" (") + L10n::t("Hotel") + u')';
    if (dest.late)
        text += QStringLiteral(" – ") + L10n::t("probably too late");
    return text;
}

// The company name wins over the person's name, and a dash stands in when both are absent; the
// mail address follows if there is one.
QString MerchReorderSheet::supplierLine(const MerchSupplier &s)
{
    QString text = s.company ? *s.company : s.name ? *s.name : QStringLiteral("–");
    if (s.email)
        text += QStringLiteral(" · ") + *s.email;
    return text;
}

// Gives no line for a lead below one day. One day has its own sentence for the singular; a lead of
// 5 fills {n} and reads "up to 5 days".
std::optional<QString> MerchReorderSheet::leadText(qint64 lead)
{
    if (lead < 1)
        return std::nullopt;
    if (lead == 1)
        return L10n::t("Delivery time of your items: up to 1 day.");
    return L10n::t("Delivery time of your items: up to {n} days.").replace(QStringLiteral("{n}"), QString::number(lead));
}

// Preselects the first destination that isn't late, in the order the options come. If all are late
// the first one is taken, and an empty list gives an empty key, which canCreate() refuses.
QString MerchReorderSheet::firstDest(const QList<MerchDest> &options)
{
    for (const MerchDest &d : options)
        if (!d.late)
            return d.key;
    return options.isEmpty() ? QString() : options.first().key;
}

// Builds the address of the form request; an empty result means there is no base path, and load()
// then does nothing. Parameters appear only when set, so artist "a1" with supplier "s2" ends in
// "/orders/new?artist=a1&supplier=s2", and with neither there is no question mark.
QString MerchReorderSheet::formPath() const
{
    const auto base = MerchModel::base(m_scope);
    if (!base)
        return {};
    QStringList query;
    if (m_part && !m_part->isEmpty())
        query << QStringLiteral("artist=") + encoded(*m_part);
    if (!m_supplier.isEmpty())
        query << QStringLiteral("supplier=") + encoded(m_supplier);
    return *base + QStringLiteral("/orders/new") + (query.isEmpty() ? QString() : u'?' + query.join(u'&'));
}

// Unlike formPath(), this leaves the artist out when the part is "all". The supplier isn't in the
// path either, as body() carries it.
QString MerchReorderSheet::createPath() const
{
    const auto base = MerchModel::base(m_scope);
    if (!base)
        return {};
    QString path = *base + QStringLiteral("/orders");
    if (m_part && *m_part != u"all")
        path += QStringLiteral("?artist=") + encoded(*m_part);
    return path;
}

void MerchReorderSheet::setPart(const std::optional<QString> &part)
{
    m_part = part;
    load();
}

void MerchReorderSheet::setSupplier(const QString &id)
{
    m_supplier = id;
    load();
}

// Stores the cleaned text under the variant's id, replacing the earlier entry, and re-checks the
// save button, since this edit may add or remove the only positive quantity.
void MerchReorderSheet::setQuantity(const QString &variantID, const QString &typed)
{
    m_qty.insert(variantID, MerchCountSheet::digitsOnly(typed));
    refresh();
}

// An order needs a loaded form with a supplier, a destination, and at least one quantity above
// zero. Text that readCount() can't read counts as zero.
bool MerchReorderSheet::canCreate() const
{
    if (!m_form || !m_form->supplier || m_dest.isEmpty())
        return false;
    for (const QString &text : m_qty)
        if (MerchCountSheet::readCount(text).value_or(0) > 0)
            return true;
    return false;
}

// Sends only quantities above zero, by the same test as canCreate(), and sends them as the stored
// text rather than as numbers. With "12" for one variant and "0" for another, only the first goes
// out.
QJsonObject MerchReorderSheet::body() const
{
    QJsonObject qty;
    for (auto it = m_qty.constBegin(); it != m_qty.constEnd(); ++it)
        if (MerchCountSheet::readCount(it.value()).value_or(0) > 0)
            qty.insert(it.key(), it.value());
    return {{QStringLiteral("supplier_id"), m_supplier},
            {QStringLiteral("qty"), qty},
            {QStringLiteral("dest"), m_dest},
            {QStringLiteral("deliver_to"), m_deliverTo},
            {QStringLiteral("notes"), m_notes}};
}

void MerchReorderSheet::refresh()
{
    m_frame->setCanSave(canCreate());
}

// Fetches the form for the current part and supplier, then resets quantities and destination to
// its suggestions. The delivery address and the notes aren't touched, so they survive a change of
// artist or supplier.
QCoro::Task<> MerchReorderSheet::load()
{
    const QString path = formPath();
    if (path.isEmpty())
        co_return;
    // The sheet can be destroyed while the fetch runs; this pointer then turns null and is tested
    // before any member is read.
    QPointer<MerchReorderSheet> self = this;
    // The number catches what comparing part and supplier can't: after picking A, B and A again,
    // the first answer for A still matches the pickers, but it carries an older number and is
    // dropped.
    const quint64 generation = ++m_generation;
    const std::optional<QString> part = m_part;
    const QString supplier = m_supplier;
    auto form = co_await m_store.fetch<MerchOrderForm>(path);
    // An answer for a part or supplier the pickers no longer show would put one supplier's
    // rows into another's order.
    if (!self || generation != m_generation || m_part != part || m_supplier != supplier)
        co_return;
    if (!form) {
        m_frame->setError(L10n::t("Could not load the order form."));
        co_return;
    }
    m_form = std::move(*form);
    m_frame->setError(std::nullopt);
    // Typed quantities belong to the former rows and go with them. Variants without a positive
    // suggestion get no entry, so their fields start empty and show the placeholder.
    m_qty.clear();
    for (const MerchOrderRow &row : m_form->rows)
        if (row.suggest > 0)
            m_qty.insert(row.variant.id, QString::number(row.suggest));
    m_dest = firstDest(m_form->options);
    rebuild();
}

// Draws all sections anew from the members. It must run after m_form, m_qty and m_dest are set,
// because the fields take their starting values from them.
void MerchReorderSheet::rebuild()
{
    while (QLayoutItem *item = m_sections->takeAt(0)) {
        // Taking an item out of the layout hands over the item but doesn't delete its widget, so
        // both are disposed of here. The widget's deletion is deferred to the event loop, so a
        // picker isn't destroyed while its own signal is still being handled.
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    auto *first = new QWidget;
    auto *firstForm = new QFormLayout(first);
    firstForm->setContentsMargins(0, 0, 0, 0);
    SheetFrame::addWide(firstForm, secondary(L10n::t("Quantities come from the forecast, minus what is already on order. Change them "
                                                     "as you like, then check the mail to your supplier."),
                                             Fs::callout()));
    const auto &ov = MerchModel::shared().overview();
    if (ov && ov->rights && ov->rights->scope && ov->rights->scope->multi && ov->rights->scope->options.size() >= 2) {
        auto *artist = new QComboBox;
        artist->setObjectName(QStringLiteral("artist"));
        for (const MerchScopeOption &o : ov->rights->scope->options)
            artist->addItem(MerchFmt::scopeLabel(o.key, o.label), o.key);
        // Without a part, or with one that isn't among the options, the index is -1 and the picker
        // shows no choice.
        artist->setCurrentIndex(m_part ? artist->findData(*m_part) : -1);
        connect(artist, &QComboBox::activated, this, [this, artist](int i) { setPart(artist->itemData(i).toString()); });
        firstForm->addRow(L10n::t("Artist"), artist);
    }
    if (m_form) {
        if (!m_form->suppliers.isEmpty()) {
            auto *supplier = new QComboBox;
            supplier->setObjectName(QStringLiteral("supplier"));
            // This entry carries an empty id and stands at index 0, where the selection falls back
            // when the supplier isn't in the list. Choosing it clears the supplier, and formPath()
            // then omits the parameter.
            supplier->addItem(L10n::t("Which supplier?"), QString());
            for (const MerchSupplier &s : m_form->suppliers)
                supplier->addItem(supplierLine(s), s.id);
            supplier->setCurrentIndex(std::max(0, supplier->findData(m_supplier)));
            connect(supplier, &QComboBox::activated, this, [this, supplier](int i) { setSupplier(supplier->itemData(i).toString()); });
            firstForm->addRow(L10n::t("Supplier"), supplier);
        } else {
            SheetFrame::addWide(firstForm, secondary(L10n::t("Add your merch supplier to the address book (type “Supplier”) and "
                                                             "pick it on your items.")));
            auto *book = new QPushButton(RBText::literal(L10n::t("Open address book")));
            RBLinkButtonStyle::shared()->apply(book);
            // In a dialog push buttons are auto-default, so Enter could otherwise trigger this
            // link.
            book->setAutoDefault(false);
            connect(book, &QPushButton::clicked, this, [this] { m_store.openWeb(QStringLiteral("/settings/contacts?kind=supplier")); });
            SheetFrame::addWide(firstForm, book);
        }
    }
    m_sections->addWidget(first);

    if (m_form && m_form->supplier) {
        // Without rows there are no quantities either, so the order can't be created; a hint on
        // how to get rows takes the place of the whole order section.
        if (m_form->rows.isEmpty()) {
            const MerchSupplier &s = *m_form->supplier;
            m_sections->addWidget(secondary(L10n::t("Pick {name} as supplier on the item.")
                                                .replace(QStringLiteral("{name}"), s.company ? *s.company : s.name.value_or(QStringLiteral("–")))));
        } else {
            QLabel *head = RBWidgets::textLabel(L10n::t("Order quantity"), false);
            head->setFont(Fs::headline());
            m_sections->addWidget(head);
            for (const MerchOrderRow &row : m_form->rows) {
                auto *line = new QWidget;
                auto *h = RBBox::row(line);
                // The texts wrap within the sheet's width: the quantity field stays in view
                // at the line's end however long the item's name or its stock line.
                auto *left = new QVBoxLayout;
                left->setSpacing(0);
                left->addWidget(RBWidgets::textLabel(row.variant.itemName.value_or(QString()), true));
                left->addWidget(secondary(row.variant.label, Fs::caption()));
                h->addLayout(left, 1);
                auto *right = new QVBoxLayout;
                right->setSpacing(0);
                QLabel *stock = secondary(stockLine(row), Fs::caption());
                stock->setAlignment(Qt::AlignRight);
                right->addWidget(stock);
                if (row.forecast.state == u"short" && row.forecast.missing) {
                    QLabel *missing = RBWidgets::textLabel(L10n::t("Missing") + u' ' + QString::number(*row.forecast.missing), false);
                    missing->setFont(Fs::caption());
                    RBWidgets::setForeground(missing, RB::warning());
                    missing->setAlignment(Qt::AlignRight);
                    right->addWidget(missing);
                }
                h->addLayout(right);
                auto *qty = new QLineEdit(m_qty.value(row.variant.id));
                qty->setObjectName(QStringLiteral("qty-") + row.variant.id);
                qty->setPlaceholderText(QStringLiteral("0"));
                qty->setAlignment(Qt::AlignRight);
                qty->setFixedWidth(Fs::scaled(78, 90));
                // The handler keeps its own copy of the id, because the row belongs to m_form,
                // which the next load replaces.
                const QString id = row.variant.id;
                // textEdited fires for the user's typing and not for setText(), so writing the
                // cleaned text back doesn't call this again. It is written only when it differs,
                // as setText() moves the cursor to the end.
                connect(qty, &QLineEdit::textEdited, this, [this, id, qty](const QString &text) {
                    setQuantity(id, text);
                    if (qty->text() != m_qty.value(id))
                        qty->setText(m_qty.value(id));
                });
                h->addWidget(qty);
                m_sections->addWidget(line);
            }
            if (const auto lead = leadText(m_form->lead))
                m_sections->addWidget(secondary(*lead, Fs::caption()));

            QLabel *deliver = RBWidgets::textLabel(L10n::t("Deliver to"), false);
            deliver->setFont(Fs::headline());
            m_sections->addWidget(deliver);
            auto *second = new QWidget;
            auto *form = new QFormLayout(second);
            form->setContentsMargins(0, 0, 0, 0);
            if (!m_form->options.isEmpty()) {
                auto *dest = new QComboBox;
                dest->setObjectName(QStringLiteral("dest"));
                for (const MerchDest &d : m_form->options)
                    dest->addItem(destLabel(d), d.key);
                dest->setCurrentIndex(std::max(0, dest->findData(m_dest)));
                // A new destination needs no new form: the rows and their quantities stay as they
                // are.
                connect(dest, &QComboBox::activated, this, [this, dest](int i) {
                    m_dest = dest->itemData(i).toString();
                    refresh();
                });
                form->addRow(L10n::t("Where and when"), dest);
                QPlainTextEdit *address = SheetFrame::growingText(2, 4);
                address->setPlainText(m_deliverTo);
                address->setPlaceholderText(L10n::t("Empty = address of the venue / hotel from the routing"));
                // Stored on each change so that a rebuild can restore it; no refresh is needed, as
                // canCreate() doesn't look at the address.
                connect(address, &QPlainTextEdit::textChanged, this, [this, address] { m_deliverTo = address->toPlainText(); });
                form->addRow(L10n::t("Delivery address"), address);
            } else {
                // With no options m_dest stays empty, so saving remains disabled however many
                // items are entered.
                SheetFrame::addWide(form, secondary(L10n::t("No upcoming show days or hotels in the routing to deliver to.")));
            }
            QPlainTextEdit *notes = SheetFrame::growingText(2, 4);
            notes->setPlainText(m_notes);
            connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] { m_notes = notes->toPlainText(); });
            form->addRow(L10n::t("Notes for the supplier"), notes);
            m_sections->addWidget(second);
        }
    }
    refresh();
}

// Posts the order and, once it was sent, selects it and closes. A missing path or a busy frame
// ends the call at once, so a second press during a running save doesn't order twice.
QCoro::Task<> MerchReorderSheet::create()
{
    const QString path = createPath();
    if (path.isEmpty() || m_frame->isBusy())
        co_return;
    AppStore &store = m_store;
    // Built before the wait, so edits made while the request runs don't change what is sent.
    const QJsonObject payload = body();
    const std::optional<QByteArray> sent = co_await MerchSheetWrite::send(store, m_frame, path, QStringLiteral("POST"), payload);
    // Without an answer the sheet is neither reloaded nor closed from here, and the entries stay
    // in its members.
    if (!sent)
        co_return;
    MerchModel &model = MerchModel::shared();
    try {
        model.setSelection(MerchSelection::forOrder(Json::decode<MerchOrderDetail>(*sent).id));
    } catch (const std::exception &) {
        // Created all the same; the selection stays.
    }
    co_await MerchSheetWrite::reloadAndClose(store, m_frame);
}
