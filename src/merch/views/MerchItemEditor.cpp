/*
 * Builds the sheet that creates or edits one merch item and sends it to the service. The
 * constructor lays out the form with empty choices, and load() then gets the options and the item,
 * fills the fields and sets m_ready, without which Save stays off. Whether m_itemID is set decides
 * the form's shape: an existing item gets a grid of its sizes, a new one gets a single text field
 * for them. The size grid is drawn from m_variants, which takes up the typing as it happens and is
 * what saveBody() reads. Saving, deleting and removing a size go through MerchSheetWrite::send,
 * and the model is reloaded once an answer has come.
 */
#include "merch/views/MerchItemEditor.h"

#include "design/Ask.h"
#include "core/API.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/Json.h"
#include "core/L10n.h"
#include "core/DayEditPaths.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAmountField.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"
#include "design/RBWidgets.h"
#include "merch/MerchFmt.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchBlocks.h"
#include "merch/views/MerchSheetWrite.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

QLabel *footnote(const QString &text)
{
    QLabel *label = RBWidgets::textLabel(text, true);
    label->setFont(Fs::callout());
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

// Shared by the stock field of every size and that of the new size, so that the column lines up.
int stockWidth()
{
    return Fs::scaled(78, 90);
}

// Width of the remove button, and of the spacer that stands in for it in rows without one.
int removeWidth()
{
    return Fs::round(Fs::scaled(13, 15) * 1.8);
}

} // namespace

MerchItemEditor::MerchItemEditor(AppStore &store, std::optional<QString> itemID, QWidget *parent)
    : RBFirstShow<QDialog>(parent), m_store(store), m_itemID(std::move(itemID)), m_scope(store)
{
    // Another tour selected, or signed out: the sheet closes rather than write into that tour.
    m_scope.onLeave(this, [this] { reject(); });
    m_frame = new SheetFrame(this, L10n::t(m_itemID ? "Edit merch item" : "New merch item"), L10n::t("Save"));
    setMinimumHeight(560);
    resize(width(), 680);
    QFormLayout *form = m_frame->form();
    // Kept because fill() shows and hides the cost and artist rows of this form later.
    m_mainForm = form;
    form->addRow(L10n::t("Name"), m_name = new QLineEdit);
    m_name->setObjectName(QStringLiteral("name"));
    form->addRow(L10n::t("Type"), m_kind = new QComboBox);
    form->addRow(L10n::t("Category"), m_goods = new QComboBox);
    m_price = new RBAmountField;
    m_price->setObjectName(QStringLiteral("price"));
    // The visible label is set apart from the field and changes with the currency, so the field
    // carries a fixed name for screen readers.
    m_price->setAccessibleName(L10n::t("Price"));
    // The label holds the tour's currency code as the service sends it: plain, "&" kept.
    m_priceLabel = RBText::formLabel(QString());
    form->addRow(m_priceLabel, m_price);
    m_cost = new RBAmountField;
    m_cost->setObjectName(QStringLiteral("cost"));
    m_cost->setAccessibleName(L10n::t("Cost per piece"));
    m_costLabel = RBText::formLabel(QString());
    form->addRow(m_costLabel, m_cost);
    form->addRow(L10n::t("Artist"), m_artist = new QComboBox);
    SheetFrame::addWide(form, footnote(L10n::t("Changing a price or cost recalculates all shows of this tour.")));

    QFormLayout *supplier = m_frame->addSection(L10n::t("Supplier"));
    supplier->addRow(L10n::t("Supplier"), m_supplier = new QComboBox);
    supplier->addRow(L10n::t("Delivery time (days)"), m_lead = new QLineEdit);
    m_lead->setPlaceholderText(QStringLiteral("14"));
    supplier->addRow(L10n::t("Minimum order (pieces)"), m_minQty = new QLineEdit);
    m_minQty->setPlaceholderText(QStringLiteral("50"));
    auto *book = new QPushButton(RBText::literal(L10n::t("Open address book")));
    RBLinkButtonStyle::shared()->apply(book);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Return in a
    // text field could open the address book.
    book->setAutoDefault(false);
    connect(book, &QPushButton::clicked, this, [this] { m_store.openWeb(QStringLiteral("/settings/contacts?kind=supplier")); });
    SheetFrame::addWide(supplier, book);

    // The two branches create different widgets: the grid, the archive box and the new-size fields
    // exist only with an item ID, m_sizes only without one. Code that runs in both modes has to
    // test m_sizes, m_variantsGrid or m_itemID before it touches them.
    if (m_itemID) {
        QFormLayout *sizes = m_frame->addSection(L10n::t("Sizes"));
        m_variantsHost = new QWidget;
        m_variantsGrid = RBBox::grid(m_variantsHost, 8);
        SheetFrame::addWide(sizes, m_variantsHost);
        m_archived = SheetFrame::addCheck(sizes, L10n::t("Archived (hidden on the count sheet; past shows stay as they are)"));
        // The two new-size fields are made once and put into the grid by rebuildVariants(), which
        // reuses them so that their text outlives a rebuild.
        m_newLabel = new QLineEdit;
        m_newLabel->setObjectName(QStringLiteral("newLabel"));
        m_newLabel->setPlaceholderText(L10n::t("New size"));
        m_newLabel->setAccessibleName(L10n::t("New size"));
        m_newStock = new QLineEdit;
        m_newStock->setObjectName(QStringLiteral("newStock"));
        m_newStock->setPlaceholderText(QStringLiteral("0"));
        m_newStock->setAccessibleName(L10n::t("Opening stock") + u' ' + L10n::t("New size"));
        m_newStock->setAlignment(Qt::AlignRight);
        m_newStock->setFixedWidth(stockWidth());
        // m_variants is still empty here, so this draws just the headings and the new-size row;
        // load() draws the sizes.
        rebuildVariants();
    } else {
        QFormLayout *sizes = m_frame->addSection(QString());
        sizes->addRow(L10n::t("Sizes"), m_sizes = new QLineEdit);
        m_sizes->setObjectName(QStringLiteral("sizes"));
        SheetFrame::addWide(sizes, footnote(L10n::t("Comma separated. Empty = standard sizes for shirts and hoodies, “One size” for "
                                                    "everything else.")));
    }
    connect(m_name, &QLineEdit::textChanged, this, &MerchItemEditor::refresh);
    connect(m_price, &RBAmountField::readableChanged, this, &MerchItemEditor::refresh);
    connect(m_cost, &RBAmountField::readableChanged, this, &MerchItemEditor::refresh);
    // Also fires when load() picks the kind through choose(); kindChanged() tells the two cases
    // apart by m_ready.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &MerchItemEditor::kindChanged);
    m_frame->setOnSave([this] { save(); });
    if (m_itemID)
        m_frame->setOnDelete([this] {
            Ask::destructive(this, L10n::t("Delete this item? If it already has counts it is archived instead."),
                             QString(), L10n::t("Delete"), this, [this] { remove(); });
        });
    // Without options this hides the cost and artist rows and takes the currency from the model,
    // so the form has proper labels until load() calls fill() again.
    fill(std::nullopt);
    refresh();
}

// False until load() has run to its end. The cost counts only while its row is shown, since a
// hidden field could not be corrected by the user.
bool MerchItemEditor::canSave() const
{
    // An amount the field cannot read is refused there, never sent as something else.
    const bool costShown = m_options && m_options->seeCost;
    return m_ready && !DayEditPaths::blankTrimmed(m_name->text()).isEmpty() && m_price->isReadable()
           && (!costShown || m_cost->isReadable());
}

void MerchItemEditor::refresh()
{
    m_frame->setCanSave(canSave());
}

// Turns the service's sizes into editable rows, with the stock as text. A missing opening stock
// becomes "0" and a missing number of counts 0, which rebuildVariants() treats as a size without
// counts.
QList<MerchVariantEdit> MerchItemEditor::apply(const QList<MerchVariant> &variants)
{
    QList<MerchVariantEdit> rows;
    for (const MerchVariant &v : variants)
        rows.append({v.id, v.label, QString::number(v.openingStock.value_or(0)), v.nCounts.value_or(0)});
    return rows;
}

// Joins unsaved typing with a fresh answer. The answer decides which sizes there are, their order
// and their counts; the typed label and stock win for a size found in both. Typed S "12" and M "3"
// against an answer of S 10 and L 5 gives S "12" and L "5": M is dropped and L comes in as the
// service has it.
QList<MerchVariantEdit> MerchItemEditor::merged(const QList<MerchVariantEdit> &typed, const QList<MerchVariant> &answer)
{
    QList<MerchVariantEdit> rows;
    for (const MerchVariant &v : answer) {
        const auto it = std::find_if(typed.begin(), typed.end(), [&](const MerchVariantEdit &e) { return e.id == v.id; });
        if (it != typed.end())
            rows.append({v.id, it->label, it->stock, v.nCounts.value_or(0)});
        else
            rows.append(apply({v}).first());
    }
    return rows;
}

// Picks the artist a new item starts with. A filter other than "all" is taken as it is; with
// "all", a tour with several artists starts on the first, otherwise on "shared".
QString MerchItemEditor::initialArtist(const MerchItemOptions &options, const QString &filter)
{
    QString artist;
    if (filter != u"all")
        artist = filter;
    else if (options.multi && !options.artists.isEmpty())
        artist = options.artists.first().id;
    else
        artist = QStringLiteral("shared");
    // Corrects "shared" where the options do not offer it: filter "shared" with artists a1 and a2
    // gives a1. With no artists at all "shared" stays, as there is nothing else to choose.
    if (!options.shared && artist == u"shared")
        artist = options.artists.isEmpty() ? QStringLiteral("shared") : options.artists.first().id;
    return artist;
}

// Puts the options into the form and may run more than once. canSave() and payload() read the
// m_options stored here, so the rows shown, the fields checked and the fields sent follow the same
// flags.
void MerchItemEditor::fill(const std::optional<MerchItemOptions> &options)
{
    m_options = options;
    const QString cur = options ? options->currency : MerchModel::shared().currency();
    m_priceLabel->setText(L10n::t("Price") + QStringLiteral(" (") + cur + u')');
    m_costLabel->setText(L10n::t("Cost per piece") + QStringLiteral(" (") + cur + u')');
    const bool seeCost = options && options->seeCost;
    const bool multi = options && options->multi;
    // Hides the label along with the field.
    m_mainForm->setRowVisible(m_cost, seeCost);
    m_mainForm->setRowVisible(m_artist, multi);

    // Refills a box without losing its choice: the current key is noted before clear() and looked
    // up again afterwards. Signals are blocked meanwhile, or refilling the kinds would run
    // kindChanged() and could change the goods category. If the key is gone, the box stays on its
    // first entry.
    const auto keep = [](QComboBox *box, const auto &fillIt) {
        const QVariant current = box->currentData();
        QSignalBlocker block(box);
        box->clear();
        fillIt();
        const int index = box->findData(current);
        if (index >= 0)
            box->setCurrentIndex(index);
    };
    keep(m_kind, [&] {
        if (options)
            for (const MerchKeyLabel &k : options->kinds)
                m_kind->addItem(L10n::t(k.label), k.key);
    });
    keep(m_goods, [&] {
        if (options)
            for (const MerchKeyLabel &g : options->goods)
                m_goods->addItem(L10n::t(g.label), g.key);
    });
    keep(m_artist, [&] {
        if (options) {
            for (const MerchArtist &a : options->artists)
                m_artist->addItem(a.name, a.id);
            if (options->shared)
                m_artist->addItem(L10n::t("Shared"), QStringLiteral("shared"));
        }
    });
    keep(m_supplier, [&] {
        // The entry for no supplier. Its key is an empty string, which load() selects for an item
        // without a supplier and payload() sends.
        m_supplier->addItem(QStringLiteral("–"), QString());
        if (options)
            for (const MerchSupplier &s : options->suppliers)
                m_supplier->addItem(s.company ? *s.company : s.name ? *s.name : QStringLiteral("–"), s.id);
    });
    // Repeated from kindChanged(), which did not run while the signals were blocked.
    if (m_sizes) {
        const bool sized = options && options->sized.contains(m_kind->currentData().toString());
        m_sizes->setPlaceholderText(sized ? options->defaultSizes : L10n::t("One size"));
    }
}

// Sets a combo box to a value, adding the value when the choices lack it so that it is kept.
static void choose(QComboBox *box, const QString &value)
{
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(value, value);
        index = box->count() - 1;
    }
    // A changed index emits currentIndexChanged, so choosing a kind this way also runs
    // kindChanged(). An added value shows its bare key as its text.
    box->setCurrentIndex(index);
}

void MerchItemEditor::kindChanged()
{
    // Applies to new items only; an existing item keeps its goods category when its kind changes.
    if (m_sizes) {
        const bool sized = m_options && m_options->sized.contains(m_kind->currentData().toString());
        m_sizes->setPlaceholderText(sized ? m_options->defaultSizes : L10n::t("One size"));
        // Once the form is ready, a new kind sets the goods category anew, replacing what was
        // picked: "soft" for a kind with sizes, "hard" for the others. Before that, load() sets
        // the category itself.
        if (m_ready) {
            const QStringList sizedKinds = m_options ? m_options->sized : QStringList();
            choose(m_goods, sizedKinds.contains(m_kind->currentData().toString()) ? QStringLiteral("soft") : QStringLiteral("hard"));
        }
    }
}

// Draws the whole grid anew from m_variants. It has to run after the list is replaced or changed
// from code, as the fields do not follow the list by themselves.
void MerchItemEditor::rebuildVariants()
{
    if (!m_variantsGrid)
        return;
    // Taking the parent away also takes these two out of the layout. Left in, they would be
    // deleted with the other widgets below while the members still pointed to them.
    m_newLabel->setParent(nullptr);
    m_newStock->setParent(nullptr);
    // takeAt() hands over the layout item but not its widget, so each needs its own deletion.
    // deleteLater() waits for the event loop, so a widget whose signal is still being handled
    // lives until then.
    while (QLayoutItem *item = m_variantsGrid->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // The list points to buttons that were just marked for deletion.
    m_removeButtons.clear();
    const auto head = [](const QString &text) {
        QLabel *label = RBWidgets::textLabel(text, false);
        label->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
        RBWidgets::setForeground(label, RB::secondaryLabel());
        return label;
    };
    m_variantsGrid->addWidget(head(L10n::t("Size")), 0, 0);
    QLabel *stockHead = head(L10n::t("Opening stock"));
    stockHead->setAlignment(Qt::AlignRight);
    m_variantsGrid->addWidget(stockHead, 0, 1);
    int row = 1;
    for (int i = 0; i < m_variants.size(); ++i) {
        const MerchVariantEdit v = m_variants[i];
        auto *label = new QLineEdit(v.label);
        // Every size has the two fields: readers hear which size each is for.
        label->setAccessibleName(L10n::t("Size") + u' ' + QString::number(i + 1));
        auto *stock = new QLineEdit(v.stock);
        stock->setAccessibleName(L10n::t("Opening stock") + u' ' + v.label);
        stock->setAlignment(Qt::AlignRight);
        stock->setFixedWidth(stockWidth());
        // The row index stays right because load() and removeVariant() rebuild the grid as soon as
        // they replace the list. The range check covers old fields still waiting for deletion.
        // textEdited reports the user's typing, not text set from code.
        connect(label, &QLineEdit::textEdited, this, [this, i](const QString &text) {
            if (i < m_variants.size())
                m_variants[i].label = text;
        });
        connect(stock, &QLineEdit::textEdited, this, [this, i](const QString &text) {
            if (i < m_variants.size())
                m_variants[i].stock = text;
        });
        m_variantsGrid->addWidget(label, row, 0);
        m_variantsGrid->addWidget(stock, row, 1);
        // Only a size without counts can be removed, and the last size cannot. With S at 0 counts
        // and M at 3, S gets the button and M a spacer; with S alone, there is no button.
        if (v.nCounts == 0 && m_variants.size() >= 2) {
            auto *remove = new QPushButton(RBSymbol::icon(QStringLiteral("trash")), QString());
            remove->setFlat(true);
            remove->setAutoDefault(false);
            remove->setFixedWidth(removeWidth());
            remove->setToolTip(L10n::t("Remove {name}").replace(QStringLiteral("{name}"), v.label));
            // The button holds the size's ID, not its row, so it names the same size whatever
            // happens to the list.
            const QString id = v.id;
            connect(remove, &QPushButton::clicked, this, [this, id] { removeVariant(id); });
            m_removeButtons.append(remove);
            m_variantsGrid->addWidget(remove, row, 2);
        } else {
            auto *spacer = new QWidget;
            spacer->setFixedSize(removeWidth(), 1);
            m_variantsGrid->addWidget(spacer, row, 2);
        }
        ++row;
    }
    // The new size goes below the existing ones: with two sizes in rows 1 and 2 it is in row 3. It
    // is not part of m_variants; saveBody() reads its fields directly.
    m_variantsGrid->addWidget(m_newLabel, row, 0);
    m_variantsGrid->addWidget(m_newStock, row, 1);
    // Holds the third column open even when no size has a remove button.
    auto *spacer = new QWidget;
    spacer->setFixedSize(removeWidth(), 1);
    m_variantsGrid->addWidget(spacer, row, 2);
    // The label column takes the spare width; the stock and button columns keep theirs.
    m_variantsGrid->setColumnStretch(0, 1);
}

// Sets a size's texts from code and redraws the grid to show them. A row outside the list is
// ignored.
void MerchItemEditor::setVariantText(int row, const QString &label, const QString &stock)
{
    if (row < 0 || row >= m_variants.size())
        return;
    m_variants[row].label = label;
    m_variants[row].stock = stock;
    rebuildVariants();
}

QList<QPushButton *> MerchItemEditor::removeButtons() const
{
    return m_removeButtons;
}

// Fetches what the form needs and fills it. Each early return leaves m_ready false, so a form that
// was not filled cannot be saved.
QCoro::Task<> MerchItemEditor::load()
{
    const auto base = MerchModel::base(m_scope);
    if (!base)
        co_return;
    // The sheet can be destroyed while a request is under way, so this pointer is tested after
    // each wait before any member is touched.
    QPointer<MerchItemEditor> self = this;
    AppStore &store = m_store;
    if (m_itemID) {
        const QString path = *base + QStringLiteral("/items/") + API::segment(*m_itemID) + MerchModel::shared().query();
        auto item = co_await store.fetch<MerchItem>(path);
        if (!self)
            co_return;
        if (!item) {
            m_frame->setError(L10n::t("Not found."));
            co_return;
        }
        // The options sent with the item come first, then those of the model's item list. With
        // neither, the cost and artist rows stay hidden and payload() leaves both out.
        std::optional<MerchItemOptions> options = item->options;
        if (!options && MerchModel::shared().items())
            options = MerchModel::shared().items()->options;
        // Has to come before the choices below, so that choose() finds the entries with their
        // proper labels. A key the options lack, such as a kind no longer offered, is added and so
        // survives saving.
        fill(options);
        m_name->setText(item->name);
        choose(m_kind, item->kind);
        choose(m_goods, item->goods);
        m_price->setText(MerchFmt::field(item->price));
        m_cost->setText(MerchFmt::field(item->cost));
        if (m_options && m_options->multi)
            choose(m_artist, item->artistId.value_or(QStringLiteral("shared")));
        choose(m_supplier, item->supplierId.value_or(QString()));
        // A missing value gives an empty field, while a stored 0 shows as "0".
        m_lead->setText(item->leadDays ? QString::number(*item->leadDays) : QString());
        m_minQty->setText(item->minQty ? QString::number(*item->minQty) : QString());
        m_archived->setChecked(item->archived.value_or(false));
        m_variants = apply(item->variants);
        rebuildVariants();
    } else {
        // Uses the options the model already has and asks the service only when there are none. If
        // that request brings nothing, the form still becomes ready, with "shirt" and "soft" as
        // the choices added by choose().
        std::optional<MerchItemOptions> options;
        if (MerchModel::shared().items()) {
            options = MerchModel::shared().items()->options;
        } else {
            const QString path = *base + QStringLiteral("/items") + MerchModel::shared().query();
            auto items = co_await store.fetch<MerchItemsResponse>(path);
            if (!self)
                co_return;
            if (items)
                options = items->options;
        }
        fill(options);
        choose(m_kind, QStringLiteral("shirt"));
        choose(m_goods, QStringLiteral("soft"));
        if (options && options->multi)
            choose(m_artist, initialArtist(*options, MerchModel::shared().artist()));
    }
    // Set last, so that the choices made above do not count as the user's and Save comes on only
    // with a filled form.
    m_ready = true;
    refresh();
}

// The fields shared by new and existing items, with the numbers sent as text. Cost and artist are
// left out when their rows are hidden, rather than sent with a value the user could not see.
QJsonObject MerchItemEditor::payload() const
{
    QJsonObject body{{QStringLiteral("name"), m_name->text()},
                     {QStringLiteral("kind"), m_kind->currentData().toString()},
                     {QStringLiteral("goods"), m_goods->currentData().toString()},
                     {QStringLiteral("price"), m_price->plainText()},
                     {QStringLiteral("supplier_id"), m_supplier->currentData().toString()},
                     {QStringLiteral("lead_days"), m_lead->text()},
                     {QStringLiteral("min_qty"), m_minQty->text()}};
    if (m_options && m_options->seeCost)
        body.insert(QStringLiteral("cost"), m_cost->plainText());
    if (m_options && m_options->multi)
        body.insert(QStringLiteral("artist_id"), m_artist->currentData().toString());
    return body;
}

// Adds what differs by mode: a new item sends its sizes as one text, an existing one the archive
// mark, the full list of sizes with their IDs, and the new-size fields even when they are empty.
QJsonObject MerchItemEditor::saveBody() const
{
    QJsonObject body = payload();
    if (!m_itemID) {
        body.insert(QStringLiteral("sizes"), m_sizes->text());
        return body;
    }
    body.insert(QStringLiteral("archived"), m_archived->isChecked());
    QJsonArray variants;
    for (const MerchVariantEdit &v : m_variants)
        variants.append(QJsonObject{{QStringLiteral("id"), v.id}, {QStringLiteral("label"), v.label}, {QStringLiteral("opening_stock"), v.stock}});
    body.insert(QStringLiteral("variants"), variants);
    body.insert(QStringLiteral("new_label"), m_newLabel->text());
    body.insert(QStringLiteral("new_stock"), m_newStock->text());
    return body;
}

QCoro::Task<> MerchItemEditor::save()
{
    // Does nothing without a base path or while the frame is busy, so a second press of Save does
    // not send the item twice.
    const auto base = MerchModel::base(m_scope);
    if (!base || m_frame->isBusy())
        co_return;
    AppStore &store = m_store;
    const bool isNew = !m_itemID;
    const QString path = isNew ? *base + QStringLiteral("/items") : *base + QStringLiteral("/items/") + API::segment(*m_itemID);
    const QString method = isNew ? QStringLiteral("POST") : QStringLiteral("PUT");
    // Put together before the wait, so the request holds the form as it was when Save was pressed.
    const QJsonObject body = saveBody();
    const std::optional<QByteArray> sent = co_await MerchSheetWrite::send(store, m_frame, path, method, body);
    if (!sent)
        co_return;
    const QByteArray &answer = *sent;
    MerchModel &model = MerchModel::shared();
    // A new item becomes the selection under the ID the service gave it; after an edit the
    // selection is left alone.
    if (isNew) {
        // Saved even when the answer cannot be read; then the selection stays where it was.
        try {
            const auto item = Json::decode<MerchItem>(answer);
            model.setSelection(MerchSelection::forItem(item.id));
        } catch (const std::exception &) {
        }
    }
    co_await MerchSheetWrite::reloadAndClose(store, m_frame);
}

// Deletes one size at once, without waiting for Save, and leaves the sheet open. The ID is taken
// by value because the coroutine outlives the click, and the button that held it may be deleted by
// then.
QCoro::Task<> MerchItemEditor::removeVariant(QString id)
{
    const auto base = MerchModel::base(m_scope);
    if (!base || !m_itemID)
        co_return;
    QPointer<MerchItemEditor> self = this;
    AppStore &store = m_store;
    const QString path = *base + QStringLiteral("/items/") + API::segment(*m_itemID) + QStringLiteral("/variants/") + API::segment(id);
    const QString method = QStringLiteral("DELETE");
    const std::optional<QByteArray> sent = co_await MerchSheetWrite::send(store, m_frame, path, method);
    if (!sent)
        co_return;
    const QByteArray &answer = *sent;
    if (self) {
        try {
            const auto item = Json::decode<MerchItem>(answer);
            // Keeps the user's unsaved labels and stocks for the remaining sizes. If the answer
            // cannot be decoded, the grid stays as it was.
            m_variants = merged(m_variants, item.variants);
            rebuildVariants();
        } catch (const std::exception &) {
        }
        m_frame->setError(std::nullopt);
    }
    // Runs even when the sheet is gone: the size has been deleted, and the model's data has to
    // follow.
    MerchModel::shared().bumpRevision();
    co_await MerchModel::shared().load(store);
    // Busy ends only after the reload, and only if the sheet is still there.
    if (self)
        m_frame->setBusy(false);
}

// Deletes the item; the question to the user is asked beforehand, in the constructor's delete
// handler.
QCoro::Task<> MerchItemEditor::remove()
{
    const auto base = MerchModel::base(m_scope);
    if (!base || !m_itemID)
        co_return;
    AppStore &store = m_store;
    // Read before the request, as the name is needed for merchItemDeleted() after the wait.
    const QString name = m_name->text();
    const QString path = *base + QStringLiteral("/items/") + API::segment(*m_itemID);
    const QString method = QStringLiteral("DELETE");
    const std::optional<QByteArray> sent = co_await MerchSheetWrite::send(store, m_frame, path, method);
    if (!sent)
        co_return;
    const QByteArray &answer = *sent;
    merchItemDeleted(answer, name);
    co_await MerchSheetWrite::reloadAndClose(store, m_frame);
}
