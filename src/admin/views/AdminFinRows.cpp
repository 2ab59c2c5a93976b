/*
 * Builds the two kinds of row in the operators' books: a single booking and a recurring cost or
 * income. Each row is drawn once, in its constructor, from the record passed in, and has no way to
 * update, so a changed record needs a new row. What the buttons do is decided by the callbacks of
 * whoever creates the row. Pills and buttons that do not apply are never created, and their
 * accessors then return null.
 */
#include "admin/views/AdminFinRows.h"

#include "account/AccountFmt.h"
#include "admin/AdminFormat.h"
#include "admin/views/AdminUi.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBFlowLayout.h"
#include "design/RBBox.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtCore/QUrl>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QFont mediumTitle()
{
    return Fs::system(Fs::scaled(13), QFont::Medium);
}

// The button has no parent yet; the layout it is added to gives it one. The action is copied into
// the connection and lives as long as the button.
QToolButton *textButton(const QString &text, std::function<void()> action)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setText(text);
    QObject::connect(button, &QToolButton::clicked, button, [action] { action(); });
    return button;
}

} // namespace

// Accepts only a full address with scheme and host. A bare file name such as "invoice.pdf" is a
// valid relative URL but has no scheme, and a local file address has no host, so both give nothing
// and the row gets no document button.
std::optional<QUrl> AdminFinRowView::documentUrl(const AdminFinRow &row)
{
    if (!row.docUrl)
        return std::nullopt;
    // Strict mode refuses malformed text, where the default mode would try to repair it.
    const QUrl url(*row.docUrl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

AdminFinRowView::AdminFinRowView(const AdminFinRow &row, std::function<void()> edit, std::function<void()> paid,
                                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"row:"_s + row.id());
    auto *line = RBBox::row(this, 12, {0, 2, 0, 2});
    QLabel *day = AdminUi::text(AccountFmt::date(row.day), Fs::caption(), true);
    // The minimum width, which grows with the text size, lines up the titles of all rows as long
    // as the dates fit in it.
    day->setMinimumWidth(Fs::scaled(80));
    day->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    line->addWidget(day, 0, Qt::AlignTop);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(2);
    // Title and details wrap when the line is short, rather than lose their ends; the pill
    // goes below a title it cannot follow.
    auto *titleLine = new RBFlowLayout(6, 2);
    m_title = AdminUi::text(AdminFormat::rowTitle(row), mediumTitle(), false, true);
    titleLine->addWidget(m_title);
    if (const auto pill = AdminFormat::rowPill(row)) {
        // Only an open booking is highlighted as a warning; any other state that has a pill stays
        // neutral.
        m_pill = new RBPill(*pill, row.status == "open"_L1 ? RBTone::Warning : RBTone::Neutral);
        titleLine->addWidget(m_pill);
    }
    middle->addWidget(AdminUi::hold(titleLine));
    m_details = AdminUi::text(AdminFormat::rowDetails(row), Fs::callout(), true, true);
    middle->addWidget(m_details);
    line->addLayout(middle, 1);

    if (const auto url = documentUrl(row)) {
        const QUrl address = *url;
        // Only web addresses go to the browser; anything else is ignored by the opener.
        m_document = AdminUi::iconButton(u"paperclip"_s, L10n::t("Document link"),
                                         [address] { Desktop::openUrl(address); });
        m_document->setObjectName(u"document"_s);
        line->addWidget(m_document);
    }
    m_amount = AdminUi::natural(AdminUi::text(AdminFormat::rowAmount(row), Fs::body()));
    m_amount->setObjectName(u"amount"_s);
    // Income is set apart by the accent colour; any kind other than "in" keeps the normal label
    // colour.
    RBWidgets::setForeground(m_amount, row.kind == "in"_L1 ? RB::accent() : RB::label());
    line->addWidget(m_amount);
    // Both conditions are needed: an open customer payment cannot be marked as paid here, and an
    // own booking that is not open has nothing left to mark. In both cases paidButton() stays
    // null.
    if (row.status == "open"_L1 && row.src == "own"_L1) {
        m_paid = AdminUi::iconButton(u"checkmark.circle"_s, L10n::t("Mark as paid"), paid);
        m_paid->setObjectName(u"markPaid"_s);
        line->addWidget(m_paid);
    }
    const bool own = row.src == "own"_L1;
    // Both forms run the same edit callback, so the caller must choose by src as well: open the
    // editor for "own", go to the company otherwise. The arrow gets no label here and is named
    // just below.
    m_edit = AdminUi::iconButton(own ? u"pencil"_s : u"arrow.right"_s, own ? L10n::t("Edit") : QString(), edit);
    m_edit->setObjectName(u"edit"_s);
    // The arrow of a payment leads to its company; readers hear where it goes.
    if (!own)
        m_edit->setAccessibleName(L10n::t("Show company"));
    line->addWidget(m_edit);
    // Each row's buttons are heard with the booking they act on.
    RBAccessible::nameAfter(this, accountJoin({AdminFormat::rowTitle(row), AccountFmt::date(row.day), AdminFormat::rowAmount(row)}));
}

// The interval arrives as finished display text and is shown unchanged; the row does not work it
// out from the record.
AdminRecurringRow::AdminRecurringRow(const AdminRecurring &rec, const QString &interval, std::function<void()> book,
                                     std::function<void()> edit, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"recurring:"_s + QString::number(rec.id));
    auto *line = RBBox::row(this, 12, {0, 2, 0, 2});
    const bool income = rec.kind == "in"_L1;
    auto *arrow = new RBSymbolView(income ? u"arrow.down.left"_s : u"arrow.up.right"_s);
    if (income)
        arrow->setColor(RB::accent());
    else
        arrow->setColor(RB::secondaryLabel());
    arrow->setToolTip(income ? L10n::t("Income") : L10n::t("Expense"));
    line->addWidget(arrow, 0, Qt::AlignTop);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(2);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(6);
    // The name takes all spare width, which pushes the "inactive" pill to the end of the line.
    titleLine->addWidget(AdminUi::text(rec.label, mediumTitle()), 1);
    if (!rec.active) {
        m_inactive = new RBPill(L10n::t("inactive"), RBTone::Neutral);
        titleLine->addWidget(m_inactive);
    }
    middle->addLayout(titleLine);
    m_details = AdminUi::text(accountJoin({rec.category, rec.party, interval}), Fs::callout(), true);
    middle->addWidget(m_details);
    line->addLayout(middle, 1);
    // A fixed cost carries no currency: the books are kept in euros.
    line->addWidget(AdminUi::natural(AdminUi::text(AdminFormat::money(rec.amountCents, u"EUR"_s), Fs::body())));
    // Booked comes first, so an inactive item that is already booked shows both "inactive" and
    // "booked". An active one not yet booked gets "Book now", and one neither active nor booked
    // gets nothing here. The pill and the button never appear together.
    if (rec.bookedNow) {
        m_state = new RBPill(L10n::t("booked"), RBTone::Accent, u"checkmark"_s);
        line->addWidget(m_state);
    } else if (rec.active) {
        m_book = textButton(L10n::t("Book now"), book);
        m_book->setObjectName(u"bookNow"_s);
        line->addWidget(m_book);
    }
    // Unlike "Book now", editing is offered in every state, for inactive and booked items too.
    m_edit = AdminUi::iconButton(u"pencil"_s, L10n::t("Edit"), edit);
    m_edit->setObjectName(u"edit"_s);
    line->addWidget(m_edit);
    // "Edit" and "Book now" read the same in every row; name, amount and interval tell them apart
    // for readers.
    RBAccessible::nameAfter(this, accountJoin({rec.label, AdminFormat::money(rec.amountCents, u"EUR"_s), interval}));
}
