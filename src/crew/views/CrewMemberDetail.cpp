/*
 * Builds a crew member's page from m_member, the page's own busy and error state, and the shared
 * CrewModel. rebuild() empties the pane and makes its widgets anew: on construction, when
 * setMember() brings different data, before and after each request, and when the model's changed
 * signal finds a drawnKey() unlike the last one drawn. Inviting, reminding and removing share the
 * coroutine run(), which takes the outcome back into the page unless the page has gone by then.
 * Model state shown here has to enter drawnKey() too, or a change to it stays invisible until
 * something else causes a rebuild.
 */
#include "crew/views/CrewMemberDetail.h"

#include "design/RBActionButton.h"
#include "design/Ask.h"
#include "core/AppStore.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "crew/CrewModel.h"
#include "crew/CrewName.h"
#include "crew/CrewStatus.h"
#include "crew/views/CrewRightsCard.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/PhoneLink.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBActionRow.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBCopyButton.h"
#include "design/RBFlowLayout.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBInlineMessage.h"
#include "design/RBLinkButton.h"
#include "design/RBMenuButton.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBText.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// run() takes these as a plain int, since the enum is visible in this file only.
enum Action { Invite, Remind, Remove };

// The widgets get w as their parent through its layout, and the trailing stretch packs them to the
// left at their own widths.
QWidget *row(QList<QWidget *> parts)
{
    auto *w = new QWidget;
    auto *line = RBBox::row(w, 8);
    for (QWidget *part : parts)
        line->addWidget(part);
    line->addStretch(1);
    return w;
}

QWidget *column(const QList<QWidget *> &parts)
{
    auto *w = new QWidget;
    auto *c = RBBox::column(w, 8);
    for (QWidget *part : parts)
        c->addWidget(part);
    return w;
}

// An unset text and an empty one count as the same, so callers may dereference the optional once
// this returns true.
bool present(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

CrewMemberDetail::CrewMemberDetail(AppStore &store, const CrewMember &m, QWidget *parent)
    : QWidget(parent), m_store(store), m_member(m)
{
    setObjectName(QStringLiteral("crewMemberDetail"));
    auto *outer = RBBox::column(this);
    m_pane = new CrewPane(this);
    outer->addWidget(m_pane);
    // The toast lives in the shared model, so one left by another page would show up here. It is
    // cleared before the connection below exists, so the first drawing comes from the explicit
    // rebuild().
    CrewModel::shared().setToast(std::nullopt);
    // Passing this as the context ends the connection with the page, so the shared model, which
    // outlives it, never calls into a deleted widget.
    connect(&CrewModel::shared(), &CrewModel::changed, this, [this] {
        if (drawnKey() != m_drawn)
            rebuild();
    });
    rebuild();
}

QString CrewMemberDetail::drawnKey() const
{
    // The person comes with setMember; of the rest of the crew the page shows only the
    // user's rights and the options, so a change to another person redraws nothing here.
    const CrewModel &model = CrewModel::shared();
    const auto &data = model.data();
    // For example, options revision 3, a manager without the invite right, no toast, not busy and
    // no error give "3|10||0|". Missing data counts as having neither right.
    QString key = QString::number(model.optionsRevision()) + u'|' + QString::number(data && data->canManage)
                + QString::number(data && data->canInvite) + u'|' + model.toast().value_or(QString()) + u'|'
                + QString::number(m_busy) + u'|' + m_error.value_or(QString());
    if (model.invites().contains(m_member.id)) {
        const CrewInvite invite = model.invites().value(m_member.id);
        // The mail result has three states, -1 for unset, 0 for failed and 1 for sent, so an
        // invite that differs only in its delivery still redraws the page.
        key += u'|' + invite.link + invite.code + invite.email.value_or(QString())
             + QString::number(invite.mailed ? int(*invite.mailed) : -1);
    }
    return key;
}

void CrewMemberDetail::setMember(const CrewMember &m)
{
    // Reloads often deliver the same person again; returning here keeps the existing widgets. Busy
    // state and error are left alone when the data does differ, so a running request stays
    // visible.
    if (m == m_member)
        return;
    m_member = m;
    rebuild();
}

void CrewMemberDetail::rebuild()
{
    // Taken at the start of every rebuild, whatever caused it, so the next changed signal is
    // compared with what is on screen now.
    m_drawn = drawnKey();
    const CrewModel &model = CrewModel::shared();
    const bool canManage = model.data() && model.data()->canManage;
    DayUi::clear(m_pane->column());
    // These pointers refer to widgets of the column just cleared. They are reset with it so that
    // button() and moreMenu() cannot hand out old ones; actions() fills them again, and for users
    // who cannot manage they stay empty.
    m_buttons.clear();
    m_more = nullptr;
    m_pane->add(header());
    if (canManage)
        m_pane->add(actions());
    if (m_error)
        m_pane->add(new RBInlineMessage(*m_error, RBTone::Danger, QStringLiteral("exclamationmark.octagon")));
    if (model.toast())
        m_pane->add(new RBInlineMessage(*model.toast(), RBTone::Accent));
    if (model.invites().contains(m_member.id))
        m_pane->add(inviteCard(model.invites().value(m_member.id)));
    m_pane->add(contactCard());
    addProfileCards();
    if (canManage && m_member.rights)
        m_pane->add(new CrewRightsCard(m_member, *m_member.rights, model.options()));
    // The stretch comes last and takes up the spare height, which keeps the cards at the top of a
    // tall pane.
    m_pane->column()->addStretch(1);
}

QWidget *CrewMemberDetail::header()
{
    auto *w = new QWidget;
    auto *line = RBBox::row(w, 14);
    line->addWidget(new CrewAvatar(m_member.initials(), m_member.groupColor, 52, false), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    QLabel *name = DayUi::label(CrewName::display(m_member.name), Fs::largeTitle(), DayUi::Tone::Primary, true, true);
    name->setObjectName(QStringLiteral("memberName"));
    texts->addWidget(name);
    if (present(m_member.role))
        texts->addWidget(DayUi::label(*m_member.role, Fs::title3(), DayUi::Tone::Secondary, true));
    auto *chips = new QWidget;
    auto *flow = new RBFlowLayout(8, 4, chips);
    if (m_member.groupName)
        flow->addWidget(new CrewDotPill(*m_member.groupName, CrewHex::color(m_member.groupColor)));
    if (m_member.isTourAdmin)
        flow->addWidget(new RBPill(L10n::t("Tour admin"), RBTone::Neutral, QStringLiteral("star")));
    // crewStatusBadge() may return null, in which case no pill is added.
    if (RBPill *badge = crewStatusBadge(m_member, true))
        flow->addWidget(badge);
    for (const CrewTag &tag : m_member.tags)
        flow->addWidget(crewTagChip(tag));
    texts->addSpacing(2);
    texts->addWidget(chips);
    line->addLayout(texts, 1);
    return w;
}

// Builds the button bar from the person's state; rebuild() calls it for managers only. Inviting
// additionally needs the canInvite right and a person who is not connected yet. A pending person
// with an e-mail gets "Invite again" and "Invite link", one without an e-mail just the link, and a
// connected person with profile gaps gets "Send reminder" instead.
QWidget *CrewMemberDetail::actions()
{
    const CrewModel &model = CrewModel::shared();
    const bool canInvite = model.data() && model.data()->canInvite && m_member.inviteStatus != QLatin1String("connected");
    auto *bar = new RBActionRow(8);
    if (canInvite && present(m_member.email)) {
        QPushButton *b = RBActionButton::make(m_member.inviteStatus == QLatin1String("pending") ? L10n::t("Invite again")
                                                                                          : L10n::t("Invite"),
                                      QStringLiteral("paperplane"), true);
        b->setToolTip(L10n::t("Sends the invite to") + QLatin1Char(' ') + *m_member.email);
        b->setEnabled(!m_busy);
        connect(b, &QPushButton::clicked, this, [this] { invite(true); });
        bar->addWidget(b);
        m_buttons.append(b);
    }
    if (canInvite) {
        QPushButton *b = RBActionButton::make(L10n::t("Invite link"), QStringLiteral("link"), false);
        b->setEnabled(!m_busy);
        connect(b, &QPushButton::clicked, this, [this] { invite(false); });
        bar->addWidget(b);
        m_buttons.append(b);
    }
    if (m_member.inviteStatus == QLatin1String("connected") && m_member.profile && !m_member.profile->missing.isEmpty()) {
        QPushButton *b = RBActionButton::make(L10n::t("Send reminder"), QStringLiteral("bell"), false);
        b->setToolTip(L10n::t("Reminds them to complete the profile"));
        b->setEnabled(!m_busy);
        connect(b, &QPushButton::clicked, this, [this] { remind(); });
        bar->addWidget(b);
        m_buttons.append(b);
    }
    QPushButton *edit = RBActionButton::make(L10n::t("Edit person & rights"), QStringLiteral("pencil"), false);
    // Depends on the options being loaded, not on m_busy. The options revision is part of
    // drawnKey(), so a new revision redraws this button.
    edit->setEnabled(model.options().has_value());
    connect(edit, &QPushButton::clicked, this, [this] { CrewModel::shared().setSheet(CrewSheet::editMember(m_member)); });
    bar->addWidget(edit);
    m_buttons.append(edit);
    QPushButton *profile = RBActionButton::make(L10n::t("Edit profile"), QStringLiteral("person.text.rectangle"), false);
    connect(profile, &QPushButton::clicked, this, [this] {
        CrewModel::shared().setSheet(CrewSheet::profileOf(m_member.id, CrewName::display(m_member.name)));
    });
    bar->addWidget(profile);
    m_buttons.append(profile);

    const bool canCopy = m_member.profile && present(m_member.profile->copy);
    // The menu would be empty on the user's own page without a copy text, so the button is left
    // out there. The own page with a text offers just "Copy all", another person without one just
    // the removal, and the separator appears when both entries do.
    if (!m_member.isMe || canCopy) {
        m_more = new QToolButton;
        m_more->setText(L10n::t("More"));
        m_more->setIcon(RBSymbol::icon(QStringLiteral("ellipsis.circle")));
        m_more->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_more->setAutoRaise(true);
        m_more->setToolTip(L10n::t("More"));
        RBMenuButton::setUp(m_more);
        // QToolButton::setMenu() does not take ownership, so the button is made the menu's parent
        // and deletes it on the next rebuild.
        auto *menu = new QMenu(m_more);
        if (canCopy)
            menu->addAction(RBSymbol::icon(QStringLiteral("doc.on.doc")), L10n::t("Copy all"), this, &CrewMemberDetail::copyAll);
        if (canCopy && !m_member.isMe)
            menu->addSeparator();
        if (!m_member.isMe) {
            QAction *remove = menu->addAction(RBSymbol::icon(QStringLiteral("person.badge.minus")),
                                              L10n::t("Remove from tour") + QStringLiteral(" …"), this,
                                              &CrewMemberDetail::askRemove);
            remove->setEnabled(!m_busy);
        }
        m_more->setMenu(menu);
        bar->addWidget(m_more);
    }
    return bar;
}

// Searches the action bar's push buttons by their translated text. "More" and the invite card's
// "Copy link" are not in m_buttons and give nullptr.
QPushButton *CrewMemberDetail::button(const QString &text) const
{
    for (QPushButton *b : m_buttons) {
        // Qt reads a single & in a button text as a shortcut mark, so a literal one is written
        // doubled: "Edit person && rights" is found as "Edit person & rights". The replacement
        // works on a copy and leaves the button's text unchanged.
        if (QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("&")) == text)
            return b;
    }
    return nullptr;
}

void CrewMemberDetail::copyAll()
{
    if (!m_member.profile || !present(m_member.profile->copy))
        return;
    RBHoverRowModifier::copyToClipboard(*m_member.profile->copy);
    // The line appears by way of the model: the toast is part of drawnKey(), so the changed signal
    // leads to a rebuild.
    CrewModel::shared().setToast(L10n::t("Profile copied."));
}

void CrewMemberDetail::invite(bool send)
{
    run(Invite, send);
}

void CrewMemberDetail::remind()
{
    run(Remind, false);
}

void CrewMemberDetail::askRemove()
{
    const QString name = CrewName::display(m_member.name);
    // Nothing is removed here; remove() runs from the callback once the user confirms. m_confirm
    // is a QPointer and turns null by itself when the box is deleted.
    m_confirm = Ask::destructive(this, L10n::t("Remove from tour") + QLatin1Char('?'),
                                 name + QStringLiteral(" – ") + L10n::t("Removes the person from the crew list of this tour."),
                                 L10n::t("Remove from tour"), this, [this] { remove(); });
}

void CrewMemberDetail::remove()
{
    run(Remove, false);
}

// Runs one request for the page: marks it busy, redraws with the request buttons disabled, waits
// for the model and draws the result. The model's calls return an error text, or nothing on
// success.
QCoro::Task<> CrewMemberDetail::run(int which, bool send)
{
    // The page can be deleted while the coroutine waits, for instance when the removed person's
    // page closes. This pointer lives in the coroutine and tells afterwards whether the members
    // may still be touched.
    QPointer<CrewMemberDetail> self = this;
    CrewModel &model = CrewModel::shared();
    m_busy = true;
    // A removal leaves an earlier error or toast standing; inviting and reminding start with both
    // cleared.
    if (which != Remove) {
        m_error.reset();
        model.setToast(std::nullopt);
    }
    rebuild();
    // Tour and person are read before the wait, so the request keeps its target even if
    // setMember() or a tour change comes in between.
    const std::optional<QString> tour = model.tourID();
    const QString id = m_member.id;
    std::optional<QString> error;
    if (which == Invite)
        error = co_await model.invite(m_store, tour, id, send);
    else if (which == Remind)
        error = co_await model.remind(m_store, tour, id);
    else
        error = co_await model.remove(m_store, tour, id);
    // Has to come before any member access, since this is dangling once the page is gone.
    if (!self)
        co_return;
    m_busy = false;
    if (error)
        m_error = error;
    // m_busy and m_error belong to the page and send no changed signal, so the redraw is asked for
    // directly.
    rebuild();
}

QWidget *CrewMemberDetail::inviteCard(const CrewInvite &invite)
{
    QList<QWidget *> parts;
    // mailed is compared as an optional: unset equals neither true nor false, so an invite that
    // was never mailed shows no line here instead of a failure warning.
    if (invite.mailed == true && invite.email)
        parts.append(new RBInlineMessage(L10n::t("Invite emailed to") + QLatin1Char(' ') + *invite.email, RBTone::Accent));
    else if (invite.mailed == false)
        parts.append(new RBInlineMessage(
            L10n::t("The email could not be sent. Copy the link below and send it yourself."), RBTone::Warning));
    QLabel *link = DayUi::label(invite.link, Fs::monospaced(Fs::callout().pixelSize()), DayUi::Tone::Primary, false, true);
    link->setToolTip(invite.link);
    link->setObjectName(QStringLiteral("inviteLink"));
    link->setMinimumWidth(80);
    // Ignored drops the label's width hint, so a long link cannot force the card wider, while the
    // minimum of 80 keeps the label from vanishing in a narrow one.
    link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // One line, shortened in the middle: the whole link is the tooltip and what "Copy link" copies.
    link->setText(link->fontMetrics().elidedText(invite.link, Qt::ElideMiddle, 520));
    QPushButton *copy = RBActionButton::make(L10n::t("Copy link"), QStringLiteral("doc.on.doc"), false);
    // Captures the link by value: invite refers to a temporary made in rebuild(), which is gone
    // long before the click.
    connect(copy, &QPushButton::clicked, this, [text = invite.link] { RBHoverRowModifier::copyToClipboard(text); });
    auto *linkRow = new QWidget;
    auto *linkLine = RBBox::row(linkRow, 8);
    linkLine->addWidget(link, 1);
    linkLine->addWidget(copy);
    rbCopyable(linkRow, invite.link);
    parts.append(linkRow);
    auto *codeRow = new QWidget;
    auto *flow = new RBFlowLayout(8, 2, codeRow);
    flow->addWidget(DayUi::label(L10n::t("Invite code") + QLatin1Char(':'), Fs::callout(), DayUi::Tone::Secondary));
    const QFont codeFont = Fs::weighted(Fs::monospaced(Fs::callout().pixelSize()), QFont::DemiBold);
    flow->addWidget(DayUi::label(invite.code, codeFont, DayUi::Tone::Primary, false, true));
    flow->addWidget(new RBCopyButton(invite.code));
    flow->addWidget(DayUi::label(L10n::t("valid for 7 days"), Fs::callout(), DayUi::Tone::Secondary));
    rbCopyable(codeRow, invite.code);
    parts.append(codeRow);
    auto *card = new RBCard(L10n::t("Invite link") + QStringLiteral(": ") + CrewName::display(m_member.name, QString()),
                            QStringLiteral("link"), 16, column(parts));
    card->setObjectName(QStringLiteral("crewInviteCard"));
    return card;
}

QList<CrewProfile::Row> CrewMemberDetail::contactRows(const CrewMember &m)
{
    QList<CrewProfile::Row> rows;
    if (!m.profile)
        return rows;
    for (const CrewProfile::Section &section : m.profile->sections) {
        if (!isContactSection(section))
            continue;
        for (const CrewProfile::Row &r : section.rows) {
            // The contact card shows phone and e-mail on lines of their own, so the same value is
            // skipped here. The match is exact: with the phone "030 12", a row "03012" stays.
            if ((present(m.phone) && r.value == *m.phone) || (present(m.email) && r.value == *m.email))
                continue;
            rows.append(r);
        }
    }
    return rows;
}

// Accepts the English and German titles whatever the language of the app, so " Kontakt " matches
// after trimming and lowercasing, and also a title whose translation equals that of "Contact".
// contactRows() and addProfileCards() both rely on it, so a section lands either in the contact
// card or in a card of its own.
bool CrewMemberDetail::isContactSection(const CrewProfile::Section &section)
{
    const QString t = section.title.trimmed().toLower();
    return t == QLatin1String("contact") || t == QLatin1String("kontakt") || L10n::t(section.title) == L10n::t("Contact");
}

QWidget *CrewMemberDetail::contactCard()
{
    QList<QWidget *> parts;
    const QList<CrewProfile::Row> rows = contactRows(m_member);
    // The hint needs all three sources to be empty. A contact section that merely repeats the
    // phone yields no rows, but the phone line below still fills the card.
    if (!present(m_member.phone) && !present(m_member.email) && rows.isEmpty())
        parts.append(DayUi::label(L10n::t("No contact details."), Fs::body(), DayUi::Tone::Secondary));
    if (present(m_member.phone)) {
        QWidget *phone = row({PhoneLink::create(*m_member.phone), new RBCopyButton(*m_member.phone)});
        rbCopyable(phone, *m_member.phone);
        parts.append(phone);
    }
    if (present(m_member.email)) {
        const QUrl mail = Desktop::mailUrl(*m_member.email);
        // An address that gives no valid mail link is shown as a plain label, with the copy button
        // still beside it. The cast gives both branches a common pointer type.
        QWidget *address = mail.isValid() ? static_cast<QWidget *>(new RBLinkButton(*m_member.email, QStringLiteral("envelope"), mail))
                                          : DayUi::label(*m_member.email, Fs::body(), DayUi::Tone::Primary, false, true);
        QWidget *line = row({address, new RBCopyButton(*m_member.email)});
        rbCopyable(line, *m_member.email);
        parts.append(line);
    }
    if (!rows.isEmpty())
        parts.append(new CrewValueGrid(rows));
    auto *card = new RBCard(L10n::t("Contact"), QStringLiteral("phone"), 16, column(parts));
    card->setObjectName(QStringLiteral("contactCard"));
    return card;
}

// The connected state is tested first and wins over canManage, so a manager too reads "Has not
// filled in the profile yet." for someone who has joined.
QString CrewMemberDetail::emptyProfileText(const CrewMember &m, bool canManage)
{
    if (m.inviteStatus == QLatin1String("connected"))
        return L10n::t("Has not filled in the profile yet.");
    if (canManage)
        return L10n::t("Not in the app yet. You can fill in the profile yourself (Edit profile).");
    return L10n::t("The profile appears once the person has joined.");
}

void CrewMemberDetail::addProfileCards()
{
    const CrewModel &model = CrewModel::shared();
    const bool canManage = model.data() && model.data()->canManage;
    // A missing profile and one without sections are treated alike: one card with an explanation,
    // and no passport or missing-fields line.
    if (!m_member.profile || m_member.profile->sections.isEmpty()) {
        auto *card = new RBCard(L10n::t("Profile"), QStringLiteral("person.text.rectangle"), 16,
                                DayUi::label(emptyProfileText(m_member, canManage), Fs::body(), DayUi::Tone::Secondary, true));
        card->setObjectName(QStringLiteral("profileCard"));
        m_pane->add(card);
        return;
    }
    const CrewProfile &profile = *m_member.profile;
    // Tests whether a number is set, not its value, so 0 days still shows the warning.
    if (profile.passportWarn)
        m_pane->add(new RBInlineMessage(L10n::t("Passport expires in days") + QStringLiteral(": ")
                                            + QString::number(*profile.passportWarn),
                                        RBTone::Danger, QStringLiteral("exclamationmark.triangle.fill")));
    if (canManage && !profile.missing.isEmpty())
        m_pane->add(new RBInlineMessage(CrewStatus::missingLine(profile.missing), RBTone::Warning));
    for (const CrewProfile::Section &section : profile.sections) {
        // contactCard() has already shown these rows, so a profile made up of contact sections
        // alone adds no card here.
        if (isContactSection(section))
            continue;
        auto *card = new RBCard(L10n::t(section.title), QStringLiteral("person.text.rectangle"), 16,
                                new CrewValueGrid(section.rows));
        card->setObjectName(QStringLiteral("profileCard"));
        m_pane->add(card);
    }
}
