/*
 * Draws one merch item as a page of cards and replaces that page whole when it has to change. The
 * constructor sets up an empty column, and redraw() fills it with the header, the prices, sizes
 * and supplier cards and the delete button. The item is the pane's own member, while rights,
 * currency, stock and supplier options are read from the shared MerchModel at the moment of
 * drawing. Edit and reorder just set a sheet on that model. Deleting asks first and then runs as a
 * coroutine that can finish after the pane is gone.
 */
#include "merch/views/MerchItemPane.h"

#include "design/Ask.h"
#include "app/Shortcuts.h"
#include "core/API.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBSideScroll.h"
#include "design/RBCopyButton.h"
#include "design/RBInlineMessage.h"
#include "design/RBLinkButton.h"
#include "design/RBLinkButtonStyle.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "merch/MerchFmt.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchBlocks.h"
#include "merch/views/MerchStockPane.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Without an overview, or with one that carries no rights, this gives default-constructed rights,
// so callers can read a flag without checking for null.
MerchRights currentRights()
{
    const auto &ov = MerchModel::shared().overview();
    return ov && ov->rights ? *ov->rights : MerchRights();
}

QLabel *secondaryLabel(const QString &text)
{
    QLabel *label = RBWidgets::textLabel(text, false);
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

} // namespace

MerchItemPane::MerchItemPane(AppStore &store, MerchItem item, QWidget *parent)
    : QWidget(parent), m_store(store), m_item(std::move(item))
{
    // The column layout has to exist before redraw(), which adds the body through layout().
    RBBox::column(this);
    redraw();
}

// The percentage is the margin's share of the price, not a markup on the cost: a price of 25 and a
// cost of 8.50 give a margin of 16.50 and 66 %. A cost above the price gives a negative margin and
// percentage.
std::optional<QString> MerchItemPane::marginText(std::optional<double> price, std::optional<double> cost, const QString &currency)
{
    // The price is divided by below, so zero has to leave here along with missing values.
    if (!price || !cost || *price <= 0)
        return std::nullopt;
    const double margin = *price - *cost;
    // Scaling to thousandths, rounding and dividing by 10 keeps one decimal: price 30 and cost 10
    // give 666.67, then 667, then 66.7.
    const double ratio = (margin / *price) * 1000;
    const double percent = std::round(ratio) / 10; // std::round: halves away from zero
    return MerchFmt::money(margin, currency) + QStringLiteral(" (") + MerchFmt::num(percent) + QStringLiteral(" %)");
}

// The currency that came with the items wins; the model's own serves until the items are there.
QString MerchItemPane::currency() const
{
    const auto &items = MerchModel::shared().items();
    return items ? items->options.currency : MerchModel::shared().currency();
}

// The artist part appears only for users whose rights say multi. An item without an artist name
// then reads as shared.
QString MerchItemPane::subtitle() const
{
    QStringList parts{L10n::t(m_item.kindLabel.value_or(m_item.kind))};
    if (currentRights().multi)
        parts << (m_item.artistName ? *m_item.artistName : L10n::t("Shared"));
    return parts.join(QStringLiteral(" · "));
}

// Looks the item's key up in the goods options. If the items are not loaded or the key is not
// among them, the key itself goes through the translation, so the row is not left blank.
QString MerchItemPane::goodsLabel() const
{
    if (const auto &items = MerchModel::shared().items()) {
        for (const MerchKeyLabel &g : items->options.goods)
            if (g.key == m_item.goods)
                return L10n::t(g.label);
    }
    return L10n::t(m_item.goods);
}

void MerchItemPane::redraw()
{
    if (m_body) {
        // deleteLater() waits for the event loop, so the old body sits in the layout a little
        // longer; hidden, it takes no room beside the new one.
        m_body->hide();
        m_body->deleteLater();
    }
    auto *pane = new MerchPane;
    m_body = pane;
    layout()->addWidget(pane);

    auto *accessory = new QWidget;
    auto *row = RBBox::row(accessory, 8);
    if (m_item.archived.value_or(false))
        row->addWidget(new RBPill(L10n::t("Archived"), RBTone::Neutral), 0, Qt::AlignVCenter);
    // Every redraw makes a new button, so a pointer taken from editButton() holds only until the
    // next redraw.
    m_edit = new QPushButton(RBSymbol::icon(QStringLiteral("pencil")), RBText::literal(L10n::t("Edit")));
    m_edit->setObjectName(QStringLiteral("editItem"));
    RBSecondaryButtonStyle::shared()->apply(m_edit);
    const QKeySequence shortcut(Qt::CTRL | Qt::Key_E);
    m_edit->setShortcut(shortcut);
    m_edit->setToolTip(Shortcuts::help(L10n::t("Edit merch item"), shortcut));
    const QString id = m_item.id;
    connect(m_edit, &QPushButton::clicked, this, [id] { MerchModel::shared().setSheet(MerchSheetKind::forItem(id)); });
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    pane->addBlock(new RBPageHeader(m_item.name, subtitle(), QString(), accessory));

    // Set by remove() when the request fails; the redraw that follows puts the message between the
    // header and the cards.
    if (m_error) {
        auto *error = new RBInlineMessage(*m_error, RBTone::Danger);
        error->setObjectName(QStringLiteral("error"));
        pane->addBlock(error);
    }
    pane->addBlock(pricesCard());
    pane->addBlock(sizesCard());
    pane->addBlock(supplierCard());

    auto *remove = new QPushButton(RBSymbol::icon(QStringLiteral("trash"), RB::danger()), RBText::literal(L10n::t("Delete item")));
    remove->setObjectName(QStringLiteral("deleteItem"));
    remove->setFlat(true);
    RBWidgets::setForeground(remove, RB::danger());
    remove->setCursor(Qt::PointingHandCursor);
    connect(remove, &QPushButton::clicked, this, &MerchItemPane::confirmDelete);
    auto *holder = new QWidget;
    auto *h = RBBox::row(holder);
    h->addWidget(remove);
    h->addStretch(1);
    pane->addBlock(holder);
}

QWidget *MerchItemPane::pricesCard()
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("prices"));
    auto *grid = RBBox::grid(host, 16, 6);
    int row = 0;
    // Appends one line and moves the row counter on, so optional lines leave no gap. The value
    // label takes the translated label as its object name, which therefore changes with the
    // language.
    const auto add = [&](const QString &label, const QString &value) {
        grid->addWidget(secondaryLabel(label), row, 0);
        QLabel *v = RBWidgets::textLabel(value, false);
        v->setObjectName(label);
        grid->addWidget(v, row, 1);
        ++row;
    };
    const QString cur = currency();
    add(L10n::t("Price"), MerchFmt::money(m_item.price, cur));
    if (m_item.cost)
        add(L10n::t("Cost per piece"), MerchFmt::money(m_item.cost, cur));
    // An item without a cost loses this line as well as the cost line, since marginText() needs
    // both figures.
    if (const auto margin = marginText(m_item.price, m_item.cost, cur))
        add(L10n::t("Margin"), *margin);
    add(L10n::t("Category"), goodsLabel());
    // Column 2 holds nothing and takes the spare width, which keeps labels and values close
    // together.
    grid->setColumnStretch(2, 1);
    return new RBCard(L10n::t("Prices"), QStringLiteral("eurosign"), 16, host);
}

// Joins two sources by size id: the item gives the sizes and their order, the model gives the
// stock figures. A stock row whose size the item does not list is not shown.
QWidget *MerchItemPane::sizesCard()
{
    QHash<QString, MerchStockRow> stock;
    for (const MerchStockRow &row : MerchModel::shared().stockRows(m_item))
        if (!stock.contains(row.variant.id)) // the service sends one per size; the first holds
            stock.insert(row.variant.id, row);
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("sizes"));
    QGridLayout *grid = merchTable(host, {{"Size", false}, {"Opening stock", true}, {"In stock", true}, {"Sold", true},
                                          {"On order", true}, {"Lasts", false}});
    int row = 2;
    const QString dash = QStringLiteral("–");
    for (const MerchVariant &v : m_item.variants) {
        QLabel *label = RBWidgets::textLabel(v.label, false);
        label->setFont(Fs::weighted(Fs::body(), QFont::Medium));
        grid->addWidget(label, row, 0);
        // A missing opening stock passes an empty text, while an opening stock of 0 is written as
        // 0.
        grid->addWidget(merchNum(v.openingStock ? QString::number(*v.openingStock) : QString()), row, 1);
        const auto s = stock.find(v.id);
        if (s != stock.end()) {
            // The danger colour is given at a stock of exactly 0; other figures pass no colour of
            // their own.
            grid->addWidget(merchNum(QString::number(s->stock), true, s->stock == 0 ? std::optional<QColor>(RB::danger()) : std::nullopt),
                            row, 2);
            grid->addWidget(merchNum(QString::number(s->sold)), row, 3);
            grid->addWidget(merchNum(s->onOrder > 0 ? QString::number(s->onOrder) : dash), row, 4);
            grid->addWidget(merchForecastCell(s->forecast), row, 5, Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            // The model has no stock row for this size, so dashes stand in for the figures instead
            // of zeros that would read as a count.
            grid->addWidget(merchNum(dash, true), row, 2);
            grid->addWidget(merchNum(dash), row, 3);
            grid->addWidget(merchNum(dash), row, 4);
            QLabel *none = RBWidgets::textLabel(dash, false);
            RBWidgets::setForeground(none, RB::tertiaryLabel());
            grid->addWidget(none, row, 5);
        }
        ++row;
    }
    grid->setColumnStretch(5, 1);
    return new RBCard(L10n::t("Sizes"), QStringLiteral("square.grid.3x2"), 16, new RBSideScroll(host));
}

QWidget *MerchItemPane::supplierCard()
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("supplier"));
    auto *v = RBBox::column(host, 8);
    // The company goes before the person's name. With neither, the card offers the address book
    // and has no reorder button.
    const std::optional<QString> title = m_item.supplierCompany ? m_item.supplierCompany : m_item.supplierName;
    QPushButton *reorder = nullptr;
    if (!title) {
        v->addWidget(secondaryLabel(L10n::t("No supplier yet")));
        auto *book = new QPushButton(RBText::literal(L10n::t("Open address book")));
        RBLinkButtonStyle::shared()->apply(book);
        AppStore *store = &m_store;
        connect(book, &QPushButton::clicked, this, [store] { store->openWeb(QStringLiteral("/settings/contacts?kind=supplier")); });
        v->addWidget(book, 0, Qt::AlignLeft);
    } else {
        QLabel *name = RBWidgets::textLabel(*title, false);
        name->setFont(Fs::headline());
        name->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(name);
        const auto &items = MerchModel::shared().items();
        if (items && m_item.supplierId) {
            // The item carries only the supplier's id, so the address is looked up in the options.
            // The search ends at the first match with an address, even if that address makes no
            // valid mail link and no line is added.
            for (const MerchSupplier &s : items->options.suppliers) {
                if (s.id != *m_item.supplierId || !s.email || s.email->isEmpty())
                    continue;
                const QUrl mail = Desktop::mailUrl(*s.email);
                if (!mail.isValid())
                    break;
                auto *line = new QHBoxLayout;
                line->setSpacing(4);
                line->addWidget(new RBLinkButton(*s.email, QStringLiteral("envelope"), mail));
                line->addWidget(new RBCopyButton(*s.email));
                line->addStretch(1);
                v->addLayout(line);
                break;
            }
        }
        // Made without a parent; adding it to the column below gives it and its labels their place
        // in the host.
        auto *grid = RBBox::grid(nullptr, 16);
        int row = 0;
        if (m_item.leadDays) {
            grid->addWidget(secondaryLabel(L10n::t("Delivery time (days)")), row, 0);
            // The row moves on after the second cell, so both cells share a line, and a minimum
            // order without a delivery time starts at row 0.
            grid->addWidget(RBWidgets::textLabel(QString::number(*m_item.leadDays), false), row++, 1);
        }
        if (m_item.minQty) {
            grid->addWidget(secondaryLabel(L10n::t("Minimum order (pieces)")), row, 0);
            grid->addWidget(RBWidgets::textLabel(QString::number(*m_item.minQty), false), row++, 1);
        }
        grid->setColumnStretch(2, 1);
        v->addLayout(grid);
        if (currentRights().canOrders) {
            reorder = new QPushButton(RBSymbol::icon(QStringLiteral("shippingbox")), RBText::literal(L10n::t("Reorder")));
            reorder->setObjectName(QStringLiteral("reorder"));
            RBSecondaryButtonStyle::shared()->apply(reorder);
            connect(reorder, &QPushButton::clicked, this, [] { MerchModel::shared().setSheet(MerchSheetKind(MerchSheetKind::reorder)); });
        }
    }
    return new RBCard(L10n::t("Supplier"), QStringLiteral("shippingbox"), 16, host, reorder);
}

// The deletion starts from the confirmation's callback. The task it returns is not kept, and the
// coroutine runs on by itself.
void MerchItemPane::confirmDelete()
{
    Ask::destructive(this, L10n::t("Delete this item? If it already has counts it is archived instead."), QString(),
                     L10n::t("Delete"), this, [this] { remove(); });
}

QCoro::Task<> MerchItemPane::remove()
{
    const auto base = MerchModel::base(m_store);
    if (!base)
        co_return;
    AppStore &store = m_store;
    // The pane can be closed during the request. What is needed after the wait is copied into
    // locals here, and the pane itself is reached only through this guarded pointer.
    QPointer<MerchItemPane> self = this;
    const QString name = m_item.name;
    const QString path = *base + QStringLiteral("/items/") + API::segment(m_item.id);
    const QString method = QStringLiteral("DELETE");
    const AppStore::Written<QByteArray> sent = co_await store.write<QByteArray>(path, method);
    const QByteArray answer = sent.value.value_or(QByteArray());
    const std::optional<QString> &failure = sent.error;
    if (failure) {
        if (self) {
            self->m_error = failure;
            self->redraw();
        }
        co_return;
    }
    // From here on nothing touches the pane, so the model is marked as changed and loaded again
    // even if the pane has been closed meanwhile.
    MerchModel &model = MerchModel::shared();
    merchItemDeleted(answer, name);
    model.bumpRevision();
    co_await model.load(store);
}
