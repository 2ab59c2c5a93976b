/*
 * Shows one merch order with its lines, the mail to its supplier and the steps that move it on,
 * and sends those steps to the service. keyChanged() starts load() once the pane is visible and
 * the model's revision has moved; load() fills the order and the two inputs, and redraw() builds
 * the whole body anew from the fields. The status buttons lead to act(), which posts the step and
 * raises the revision, so that the order is read again. Both coroutines can still be waiting when
 * the pane is destroyed, so they look for it before touching its fields again.
 */
#include "merch/views/MerchOrderPane.h"

#include "design/RBActionButton.h"
#include "design/RBBox.h"
#include "design/RBDateField.h"
#include "design/Ask.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/Json.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBFlowLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "merch/MerchFmt.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchBlocks.h"
#include "merch/views/MerchRows.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *secondary(const QString &text, bool wrap = false)
{
    QLabel *label = RBWidgets::textLabel(text, wrap);
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

} // namespace

// Reads nothing yet: with no order and no error, redraw() puts up the loading text, and the first
// read waits for showEvent(). The column layout has to exist before redraw(), which adds the body
// through layout().
MerchOrderPane::MerchOrderPane(AppStore &store, QString orderID, QWidget *parent)
    : QWidget(parent), m_store(store), m_orderID(std::move(orderID))
{
    RBBox::column(this);
    connect(&MerchModel::shared(), &MerchModel::changed, this, &MerchOrderPane::keyChanged);
    redraw();
}

// Catches up on what a hidden pane skipped: keyChanged() returns early while the pane is not
// visible, so a revision raised in the meantime is noticed here.
void MerchOrderPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    keyChanged();
}

// Reads the order only when the pair of order and revision differs from the last one read for. The
// model's signal can therefore arrive repeatedly, and the pane be hidden and shown again, without
// another request.
void MerchOrderPane::keyChanged()
{
    if (!isVisible())
        return;
    const QString key = m_orderID + u'|' + QString::number(MerchModel::shared().revision());
    if (key == m_key)
        return;
    // Stored before the read has finished, so a second signal during the wait starts no second
    // read. It also means that a failed read is not repeated until the revision changes.
    m_key = key;
    load();
}

// The days an arrival may be booked on, first to last. An unreadable start falls back to today and
// an unreadable end to the start. The end is never before the start, which std::clamp() in
// initialArrival() requires: a tour from 10 May to 2 May gives 10 May for both.
std::pair<QDate, QDate> MerchOrderPane::range(const MerchOrderDetail &d)
{
    const QDate lo = DayFormat::iso(d.tourStart).value_or(QDate::currentDate());
    const QDate hi = DayFormat::iso(d.tourEnd).value_or(lo);
    return {lo, std::max(lo, hi)};
}

// The day the arrival field starts with: the delivery day if it can be read, else today, moved
// into the tour. With a tour from 1 to 20 May, a delivery day of 25 May gives 20 May.
QDate MerchOrderPane::initialArrival(const MerchOrderDetail &d, const QString &todayISO)
{
    const auto [lo, hi] = range(d);
    std::optional<QDate> candidate = d.deliverDay ? DayFormat::iso(*d.deliverDay) : std::nullopt;
    if (!candidate)
        candidate = DayFormat::iso(todayISO);
    const QDate day = candidate.value_or(QDate::currentDate());
    return std::clamp(day, lo, hi);
}

// Only the step that uses an input carries it: "shipped" takes the tracking text, even when it is
// empty, and "arrived" the day. "ordered" and "delete" send their name alone.
QJsonObject MerchOrderPane::actionBody(const QString &what, const QString &tracking, QDate arrived)
{
    QJsonObject body{{QStringLiteral("what"), what}};
    if (what == u"shipped")
        body.insert(QStringLiteral("tracking"), tracking);
    if (what == u"arrived")
        body.insert(QStringLiteral("day"), DayFormat::isoString(arrived));
    return body;
}

QString MerchOrderPane::title(const MerchOrderDetail &d)
{
    const QString supplier = d.supplierCompany ? *d.supplierCompany : d.supplierName ? *d.supplierName : L10n::t("Supplier");
    return L10n::t("Order") + QStringLiteral(" · ") + supplier;
}

// The steps still open, which shrink as the order moves on: a draft offers all four, an ordered
// one drops "ordered", and any later status leaves "arrived" and "delete". An arrived order, or
// none read yet, offers nothing.
QStringList MerchOrderPane::offered() const
{
    if (!m_order || m_order->status == u"arrived")
        return {};
    QStringList out;
    if (m_order->status == u"draft")
        out << QStringLiteral("ordered");
    if (m_order->status == u"draft" || m_order->status == u"ordered")
        out << QStringLiteral("shipped");
    out << QStringLiteral("arrived") << QStringLiteral("delete");
    return out;
}

// The caller drops the returned task; a QCoro task starts at once and runs on without it. Without
// a base path nothing is requested and the pane stays as it is.
QCoro::Task<> MerchOrderPane::load()
{
    const auto base = MerchModel::base(m_store);
    if (!base)
        co_return;
    // The pane can be destroyed during the wait below, so no member may be touched after it until
    // this pointer has been checked.
    QPointer<MerchOrderPane> self = this;
    const QString path = *base + QStringLiteral("/orders/") + API::segment(m_orderID);
    auto answer = co_await m_store.fetchShown<MerchOrderDetail>(path, QStringLiteral("merch-order-") + m_orderID);
    if (!self)
        co_return;
    if (!answer) {
        // An order already shown stays, marked as not current; only one never read is missing.
        if (!m_order)
            m_error = L10n::t("Order not found.");
        else
            co_return;
    } else {
        // The inputs are set together with the order, so statusCard() always finds an arrival day
        // that belongs to the order it draws.
        m_order = std::move(*answer);
        m_tracking = m_order->tracking.value_or(QString());
        m_arrived = initialArrival(*m_order, DayFormat::todayISO());
        m_error.reset();
    }
    redraw();
}

// Posts one step for the order and brings the pane and the model up to date. The step's name is
// taken by value because the coroutine still compares it after the wait, when the caller's string
// may be gone.
QCoro::Task<> MerchOrderPane::act(QString what)
{
    const auto base = MerchModel::base(m_store);
    if (!base)
        co_return;
    QPointer<MerchOrderPane> self = this;
    // Taken out of the pane now, since the model is reloaded through it further down even when the
    // pane no longer exists.
    AppStore &store = m_store;
    // The redraw disables the status buttons and shows the spinner, so the same step can't be
    // clicked twice while the first is on its way.
    m_busy = true;
    redraw();
    const QString path = *base + QStringLiteral("/orders/") + API::segment(m_orderID);
    const QString method = QStringLiteral("POST");
    const QJsonObject body = actionBody(what, m_tracking, m_arrived);
    const AppStore::Written<QByteArray> sent = co_await store.write<QByteArray>(path, method, body);
    // A refused step leaves the order and the typed inputs alone; the message appears above the
    // cards and the buttons work again. The model isn't reloaded.
    if (sent.error) {
        if (self) {
            m_error = sent.error;
            m_busy = false;
            redraw();
        }
        co_return;
    }
    MerchModel &model = MerchModel::shared();
    if (self)
        m_error.reset();
    // The selection and the toast belong to the model, not to the pane, so a deletion is completed
    // there even if the pane has gone in the meantime.
    if (what == u"delete") {
        model.setSelection(MerchSelection(MerchSelection::overview));
        model.setToast(L10n::t("Order deleted"));
    } else if (self) {
        try {
            m_order = Json::decode<MerchOrderDetail>(*sent.value);
        } catch (const std::exception &) {
            // Done all the same; the raised revision reads the order again.
        }
    }
    // Done whether or not the pane still exists, because other views draw from the same model. The
    // pane stays busy until the model has been loaded, and only then are its buttons enabled
    // again.
    model.bumpRevision();
    co_await model.load(store);
    if (self) {
        m_busy = false;
        redraw();
    }
}

void MerchOrderPane::confirmDelete()
{
    Ask::destructive(this, L10n::t("Delete this order?"), QString(), L10n::t("Delete"), this,
                     [this] { act(QStringLiteral("delete")); });
}

// Opens nothing when the address is malformed or has another scheme, such as https. QUrl gives the
// scheme in lower case, so "MAILTO:" passes as well.
void MerchOrderPane::openMail()
{
    if (!m_order)
        return;
    // The address comes from the service: only its recipients go on, with the mail as this
    // pane shows it.
    const QUrl url(m_order->mailto, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == u"mailto")
        Desktop::openMail(m_order->mailto, m_order->subject, m_order->body);
}

// Puts the subject, an empty line and the body on the clipboard; the recipient is not included.
void MerchOrderPane::copyMail()
{
    if (m_order)
        QGuiApplication::clipboard()->setText(m_order->subject + QStringLiteral("\n\n") + m_order->body);
}

// Replaces the whole body instead of updating widgets, so anything that must survive has to be in
// a field, as the tracking text and the arrival day are. Without an order the body is the error or
// the loading text; with one, an error stands above the cards.
void MerchOrderPane::redraw()
{
    if (m_body) {
        // Often runs inside the click of a button in the old body, by way of act(), so that body
        // may only be deleted once control is back in the event loop. Hiding it takes it out of
        // the layout at once.
        m_body->hide();
        m_body->deleteLater();
    }
    if (!m_order) {
        QWidget *state = m_error ? static_cast<QWidget *>(new RBEmptyState(QStringLiteral("exclamationmark.triangle"), *m_error))
                                 : new RBLoading(L10n::t("Loading order…"));
        rbCanvas(state);
        m_body = state;
        layout()->addWidget(state);
        return;
    }
    auto *pane = new MerchPane;
    m_body = pane;
    layout()->addWidget(pane);
    // Refers into m_order: the builders below may read the fields but must not replace the order
    // while they run.
    const MerchOrderDetail &d = *m_order;
    pane->addBlock(header(d));
    if (m_error) {
        auto *error = new RBInlineMessage(*m_error, RBTone::Danger);
        error->setObjectName(QStringLiteral("error"));
        pane->addBlock(error);
    }
    pane->addBlock(itemsCard(d));
    pane->addBlock(mailCard(d));
    if (d.status == u"arrived")
        pane->addBlock(new RBInlineMessage(L10n::t("Booked into the stock."), RBTone::Accent));
    else
        pane->addBlock(statusCard(d));
}

QWidget *MerchOrderPane::header(const MerchOrderDetail &d)
{
    auto *box = new QWidget;
    auto *v = RBBox::column(box, 8);
    QWidget *spinner = m_busy ? new RBProgressSpinner : nullptr;
    v->addWidget(merchHeader(title(d), std::nullopt, std::nullopt, spinner));
    auto *row = new QWidget;
    auto *flow = new RBFlowLayout(8, 4, row);
    flow->addWidget(new RBPill(MerchFmt::statusLabel(d.status), MerchRows::orderTone(d.status)));
    if (d.multi)
        flow->addWidget(secondary(d.artistName ? *d.artistName : L10n::t("Shared")));
    if (d.deliverDay)
        flow->addWidget(secondary(L10n::t("deliver by {date}").replace(QStringLiteral("{date}"), MerchRows::dayText(*d.deliverDay))));
    if (d.tracking && !d.tracking->isEmpty()) {
        QLabel *tracking = secondary(L10n::t("Tracking") + QStringLiteral(": ") + *d.tracking);
        tracking->setTextInteractionFlags(Qt::TextSelectableByMouse);
        flow->addWidget(tracking);
    }
    v->addWidget(row);
    return box;
}

// The total is the order's own figure, not a sum made here. Three lines take grid rows 0 to 2, the
// divider row 3 and the total row 4.
QWidget *MerchOrderPane::itemsCard(const MerchOrderDetail &d)
{
    auto *host = new QWidget;
    auto *v = RBBox::column(host, 4);
    auto *gridHost = new QWidget;
    gridHost->setObjectName(QStringLiteral("lines"));
    auto *grid = RBBox::grid(gridHost, 24, 4);
    int row = 0;
    for (const MerchOrderLine &line : d.lines) {
        auto *name = new QWidget;
        auto *h = RBBox::row(name, 4);
        h->addWidget(RBWidgets::textLabel(line.itemName, false), 0, Qt::AlignBaseline);
        h->addWidget(secondary(line.label), 0, Qt::AlignBaseline);
        h->addStretch(1);
        grid->addWidget(name, row, 0);
        grid->addWidget(merchNum(QString::number(line.qty)), row, 1);
        ++row;
    }
    merchGridDivider(grid, row++, 2);
    QLabel *total = RBWidgets::textLabel(L10n::t("Total"), false);
    total->setFont(Fs::headline());
    grid->addWidget(total, row, 0);
    grid->addWidget(merchNum(QString::number(d.total), true), row, 1);
    // The empty third column takes the spare width, which keeps the quantities next to the names.
    grid->setColumnStretch(2, 1);
    v->addWidget(gridHost);
    if (d.deliverTo && !d.deliverTo->isEmpty()) {
        v->addSpacing(4);
        QLabel *head = secondary(L10n::t("Deliver to"));
        head->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
        v->addWidget(head);
        QLabel *to = RBWidgets::textLabel(*d.deliverTo, true);
        to->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(to);
    }
    return new RBCard(L10n::t("Items"), QStringLiteral("list.bullet"), 16, host);
}

// A supplier without an email address only adds a warning; both buttons stay, so the text can
// still be copied and sent another way.
QWidget *MerchOrderPane::mailCard(const MerchOrderDetail &d)
{
    auto *host = new QWidget;
    auto *v = RBBox::column(host, 8);
    QLabel *subject = RBWidgets::textLabel(d.subject, true);
    subject->setFont(Fs::headline());
    subject->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(subject);
    QWidget *box = merchFillBox();
    box->setObjectName(QStringLiteral("mailBody"));
    auto *bv = new QVBoxLayout(box);
    bv->setContentsMargins(12, 12, 12, 12);
    QLabel *body = RBWidgets::textLabel(d.body, true);
    body->setFont(Fs::monospaced(Fs::scaled(12)));
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bv->addWidget(body);
    v->addWidget(box);
    if (!d.supplierEmail || d.supplierEmail->isEmpty())
        v->addWidget(new RBInlineMessage(L10n::t("This supplier has no email address in the address book."), RBTone::Warning));
    auto *row = new QWidget;
    auto *flow = new RBFlowLayout(8, 4, row);
    QPushButton *open = RBActionButton::make(L10n::t("Open in mail app"), QStringLiteral("envelope"), true);
    open->setObjectName(QStringLiteral("openMail"));
    connect(open, &QPushButton::clicked, this, &MerchOrderPane::openMail);
    flow->addWidget(open);
    QPushButton *copy = RBActionButton::make(L10n::t("Copy"), QStringLiteral("doc.on.doc"), false);
    copy->setObjectName(QStringLiteral("copyMail"));
    connect(copy, &QPushButton::clicked, this, &MerchOrderPane::copyMail);
    flow->addWidget(copy);
    v->addWidget(row);
    return new RBCard(L10n::t("Mail to the supplier"), QStringLiteral("envelope"), 16, host);
}

// Drawn only for an order that hasn't arrived. The arrival row and the delete button therefore
// need no check against offered(), which includes both for every such status.
QWidget *MerchOrderPane::statusCard(const MerchOrderDetail &d)
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("status"));
    auto *v = RBBox::column(host, 10);
    const QStringList actions = offered();
    if (actions.contains(QStringLiteral("ordered"))) {
        QPushButton *sent = RBActionButton::make(L10n::t("I sent the order"), QStringLiteral("checkmark"), true);
        sent->setObjectName(QStringLiteral("ordered"));
        sent->setEnabled(!m_busy);
        connect(sent, &QPushButton::clicked, this, [this] { act(QStringLiteral("ordered")); });
        v->addWidget(sent, 0, Qt::AlignLeft);
    }
    if (actions.contains(QStringLiteral("shipped"))) {
        auto *h = new QHBoxLayout;
        h->setSpacing(8);
        auto *tracking = new QLineEdit(m_tracking);
        tracking->setObjectName(QStringLiteral("tracking"));
        tracking->setPlaceholderText(L10n::t("Tracking link or number"));
        tracking->setAccessibleName(L10n::t("Tracking link or number"));
        // Kept in the field with each edit, since the next redraw throws this line edit away and
        // fills a new one from m_tracking. A text typed before a failed "shipped" is thus still
        // there afterwards.
        connect(tracking, &QLineEdit::textEdited, this, [this](const QString &text) { m_tracking = text; });
        h->addWidget(tracking, 1);
        QPushButton *shipped = RBActionButton::make(L10n::t("Shipped"), QStringLiteral("truck.box"), false);
        shipped->setObjectName(QStringLiteral("shipped"));
        shipped->setEnabled(!m_busy);
        connect(shipped, &QPushButton::clicked, this, [this] { act(QStringLiteral("shipped")); });
        h->addWidget(shipped);
        v->addLayout(h);
    }
    auto *arrivedRow = new QWidget;
    auto *flow = new RBFlowLayout(8, 4, arrivedRow);
    flow->addWidget(secondary(L10n::t("Arrived on")));
    auto *date = new RBDateField(DayFormat::isoString(m_arrived));
    date->setObjectName(QStringLiteral("arrivedOn"));
    date->setAccessibleName(L10n::t("Arrived on"));
    const auto [lo, hi] = range(d);
    // The range comes first, then the day is set again and read back, so that act() sends the day
    // the user sees. The signal is connected only after this, so the setup itself doesn't pass
    // through the handler, which ignores text that isn't a day.
    date->setRange(lo, hi);
    date->setText(DayFormat::isoString(m_arrived));
    m_arrived = date->edit()->date(); // the day shown, kept within the tour
    connect(date, &RBDateField::textChanged, this, [this](const QString &day) {
        if (const auto picked = DayFormat::iso(day))
            m_arrived = *picked;
    });
    flow->addWidget(date);
    QPushButton *arrived = RBActionButton::make(L10n::t("Arrived – add to stock"), QStringLiteral("shippingbox"), false);
    arrived->setObjectName(QStringLiteral("arrived"));
    arrived->setEnabled(!m_busy);
    connect(arrived, &QPushButton::clicked, this, [this] { act(QStringLiteral("arrived")); });
    flow->addWidget(arrived);
    v->addWidget(arrivedRow);
    QLabel *note = secondary(L10n::t("When it arrives, the pieces are added as “Added” on the count sheet of that day."), true);
    note->setFont(Fs::caption());
    v->addWidget(note);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    v->addWidget(line);
    auto *remove = new QPushButton(RBSymbol::icon(QStringLiteral("trash"), RB::danger()), RBText::literal(L10n::t("Delete order")));
    remove->setObjectName(QStringLiteral("deleteOrder"));
    remove->setFlat(true);
    RBWidgets::setForeground(remove, RB::danger());
    remove->setEnabled(!m_busy);
    connect(remove, &QPushButton::clicked, this, &MerchOrderPane::confirmDelete);
    v->addWidget(remove, 0, Qt::AlignLeft);
    return new RBCard(L10n::t("Status"), QStringLiteral("flag"), 16, host);
}
