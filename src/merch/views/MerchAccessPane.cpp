/*
 * Shows the merch access record of the selected tour as a column of member cards and keeps it
 * current. A change of tour or model revision runs keyChanged, which starts load; the answer
 * passes through show to redraw, which matches cards to members. Cards answer through two
 * callbacks: a successful write may bring a fresh record and raises the revision, while a failure
 * sets the error text. m_data and m_dataTour belong together, and redraw builds cards just when
 * both are set.
 */
#include "merch/views/MerchAccessPane.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchAccessCard.h"
#include "merch/views/MerchBlocks.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

MerchAccessPane::MerchAccessPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    m_pane = new MerchPane;
    auto *layout = RBBox::column(this);
    layout->addWidget(m_pane);

    // Stays null without a selected tour, and the header then gets no accessory.
    QPushButton *groups = nullptr;
    if (const auto tour = store.selectedTourID()) {
        groups = new QPushButton(RBSymbol::icon(QStringLiteral("safari")), RBText::literal(L10n::t("Groups & rights")));
        RBSecondaryButtonStyle::shared()->apply(groups);
        groups->setToolTip(L10n::t("Open in browser"));
        connect(groups, &QPushButton::clicked, this, [this, tourID = *tour] {
            m_store.openWeb(QStringLiteral("/t/") + API::segment(tourID) + QStringLiteral("/groups"));
        });
    }
    m_groupsButton = groups;
    m_pane->addBlock(merchHeader(
        L10n::t("Merch access"), std::nullopt,
        L10n::t("Who may use merch on this tour, what they may do there and which artists and numbers they see."), groups));
    m_pane->addBlock(merchNote(
        L10n::t("Tour admins always see everything. Everyone else needs “May use merch”; new people start as Seller (counting "
                "only, no cost, revenue or profit). Cost, revenue and profit stay out of the page itself for everyone without that "
                "right."),
        QStringLiteral("info.circle")));
    m_errorLine = new RBInlineMessage(QString(), RBTone::Danger);
    m_errorLine->hide();
    m_pane->addBlock(m_errorLine);
    m_loading = new RBLoading(L10n::t("Loading…"));
    m_loading->setMinimumHeight(Fs::scaled(160));
    m_pane->addBlock(m_loading);
    auto *cards = new QWidget;
    m_cardsLayout = RBBox::column(cards, 16);
    m_pane->addBlock(cards);

    connect(&store, &AppStore::selectedTourIDChanged, this, &MerchAccessPane::keyChanged);
    connect(&MerchModel::shared(), &MerchModel::changed, this, &MerchAccessPane::keyChanged);
    // The signals report later changes, so the first load is started here. m_key is still empty
    // while a built key holds at least the "|", so this call gets past the comparison.
    keyChanged();
}

QList<MerchAccessCard *> MerchAccessPane::cards() const
{
    QList<MerchAccessCard *> out;
    for (const auto &card : m_cards) {
        if (card)
            out << card;
    }
    return out;
}

// Name, group and role are left out, so a change in them is found by redraw's comparison of the
// members instead. Member 7 with no preset, artists a and b and shared figures gives
// "7|state||a,b|true|hash"; the order of the artist ids counts.
QString MerchAccessPane::cardKey(const MerchAccessMember &member)
{
    return QStringList{member.member.id,
                       member.state,
                       member.preset.value_or(QString()),
                       member.artistIds.join(QLatin1Char(',')),
                       member.seeShared ? QStringLiteral("true") : QStringLiteral("false"),
                       QString::number(qHash(member.flags))}
        .join(QLatin1Char('|'));
}

void MerchAccessPane::keyChanged()
{
    const QString key = m_store.selectedTourID().value_or(QString()) + QLatin1Char('|')
                        + QString::number(MerchModel::shared().revision());
    // A signal that moves neither the tour nor the revision ends here: with tour 5 at revision 3
    // the key stays "5|3" and nothing is fetched.
    if (key == m_key)
        return;
    m_key = key;
    // The cards of another tour must not stay: their writes would name that tour's members.
    if (m_dataTour && m_store.selectedTourID() != m_dataTour) {
        m_data.reset();
        m_dataTour.reset();
        m_error.reset();
        redraw();
    }
    load();
}

QCoro::Task<> MerchAccessPane::load()
{
    const auto base = MerchModel::base(m_store);
    if (!base)
        co_return;
    // The pane can be destroyed during the await, so the check after it tests self before it reads
    // a member.
    QPointer<MerchAccessPane> self = this;
    // Numbers the runs: if run 1 answers after run 2 has started, 1 no longer equals the counter
    // and its record is dropped.
    const quint64 generation = ++m_loadGeneration;
    const std::optional<QString> tour = m_store.selectedTourID();
    auto answer = co_await m_store.fetchShown<MerchAccessResponse>(*base + QStringLiteral("/access"),
                                                                   QStringLiteral("merch-access-") + tour.value_or(QString()));
    // A later run, or another tour, has taken over.
    if (!self || generation != m_loadGeneration || m_store.selectedTourID() != tour)
        co_return;
    if (answer) {
        // Must precede show, since redraw takes the cards' write path from this tour.
        m_dataTour = tour;
        m_error.reset();
        show(*answer);
    }
}

void MerchAccessPane::show(const MerchAccessResponse &data)
{
    m_data = data;
    redraw();
}

void MerchAccessPane::cardChanged(std::optional<MerchAccessResponse> data)
{
    // A returned record is taken over just while the tour on screen is still the selected one; the
    // revision rises in either case, because the write itself went through.
    if (data && m_store.selectedTourID() == m_dataTour) {
        m_error.reset();
        show(*data);
    }
    MerchModel &model = MerchModel::shared();
    model.bumpRevision(); // the page reads the record again through its key
    model.load(m_store);
}

void MerchAccessPane::cardFailed(const QString &text)
{
    // The record is untouched, so redraw finds the same keys and the cards keep their unsaved
    // choices beside the error line.
    m_error = text;
    redraw();
}

void MerchAccessPane::redraw()
{
    m_errorLine->setVisible(m_error.has_value());
    if (m_error)
        m_errorLine->setText(*m_error);
    m_loading->setVisible(!m_data);

    // Keep the cards whose member is unchanged (their unsaved choices survive); build the rest.
    QHash<QString, MerchAccessCard *> kept;
    for (const auto &card : std::as_const(m_cards)) {
        if (card)
            kept.insert(cardKey(card->member()), card);
    }
    QList<QPointer<MerchAccessCard>> cards;
    if (m_data && m_dataTour) {
        const QString base = QStringLiteral("/api/v1/tours/") + API::segment(*m_dataTour) + QStringLiteral("/merch");
        QPointer<MerchAccessPane> self = this;
        for (const MerchAccessMember &member : std::as_const(m_data->members)) {
            // take removes the match, so whatever is left in kept after the loop is a card to
            // delete.
            MerchAccessCard *card = kept.take(cardKey(member));
            // The same rights with another name, group, role or use: a new card that keeps what
            // the user has chosen on the old one.
            std::optional<MerchAccessCard::Editing> editing;
            if (card && !(card->member() == member)) {
                editing = card->editing();
                // Goes back under a key that no member lookup uses, so the last loop deletes the
                // old card.
                kept.insert(cardKey(member) + QStringLiteral("#old"), card);
                card = nullptr;
            }
            if (!card) {
                card = new MerchAccessCard(
                    m_store, base, member, *m_data,
                    [self](std::optional<MerchAccessResponse> data) {
                        if (self)
                            self->cardChanged(std::move(data));
                    },
                    [self](const QString &text) {
                        if (self)
                            self->cardFailed(text);
                    },
                    nullptr, editing);
            }
            // With A, C in the layout and the new order C, A, adding C gives A, C and adding A
            // then gives C, A.
            m_cardsLayout->addWidget(card); // moves a kept card into the new order
            cards << card;
        }
    }
    // Deletion waits for the event loop because redraw can run inside a callback of the very card
    // that goes; deleting it at once would pull the object from under its own running code.
    for (MerchAccessCard *gone : std::as_const(kept))
        gone->deleteLater();
    m_cards = cards;
}
