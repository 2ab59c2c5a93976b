/*
 * Shows one member's merch access and sends the changes made to it. The constructor turns the
 * member's rights, or choices carried over in `editing`, into m_preset, m_flags, m_some, m_artists
 * and m_shared, then builds the header, the on/off button and the rights form from them. The
 * form's controls change these fields and send nothing; saveBody turns them into a request when
 * Save is clicked. setUse, quick and save all go through run, which locks the buttons, awaits the
 * service and hands the outcome to the page's callbacks. The card may be gone by then, so run
 * checks before touching it.
 */
#include "merch/views/MerchAccessCard.h"

#include "core/API.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBActionButton.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBFlowLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *caption(const QString &text)
{
    QLabel *label = RBWidgets::textLabel(text, false);
    label->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

QLabel *smallNote(const QString &text)
{
    QLabel *label = RBWidgets::textLabel(text, true);
    label->setFont(Fs::caption());
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

// The six switches of the card, with the right each one sets.
struct SwitchDef {
    // The English text, put through L10n::t only when the box is built.
    const char *text;
    // A pointer to member, so one loop can tie each box to its own bool in m_flags.
    bool MerchFlags::*flag;
};
// The order counts: buildRights appends one box per entry to m_switches, and showSwitches pairs
// box i with entry i again.
constexpr SwitchDef kSwitches[] = {
    {"Count stock", &MerchFlags::canCount},   {"Edit items and prices", &MerchFlags::canEditItems},
    {"Orders", &MerchFlags::canOrders},       {"See cost prices", &MerchFlags::seeCost},
    {"See revenue", &MerchFlags::seeRevenue}, {"See net and profit", &MerchFlags::seeProfit},
};

} // namespace

// The editing fields are settled first and the widgets built after, because buildRights takes the
// initial state of its controls from those fields.
MerchAccessCard::MerchAccessCard(AppStore &store, QString tourBase, MerchAccessMember member,
                                 const MerchAccessResponse &data, Changed onChange, Failed onError, QWidget *parent,
                                 std::optional<Editing> editing)
    : QWidget(parent), m_store(store), m_base(std::move(tourBase)), m_member(std::move(member)), m_presets(data.presets),
      m_presetFlags(data.presetFlags), m_tourArtists(data.tourArtists), m_onChange(std::move(onChange)),
      m_onError(std::move(onError))
{
    // The card starts from the member's own rights. A member without a preset whose rights are
    // set up has chosen them one by one ("Custom"); only a member without any rights starts as
    // Seller. Starting such a member from a preset would strip the rights they have at "Save".
    m_flags = m_member.flags;
    if (m_member.preset) {
        m_preset = *m_member.preset;
    } else if (m_member.state == QLatin1String("unset")) {
        m_preset = QStringLiteral("seller");
        // If the service sent no flags for this preset, the member's own flags from above stay.
        if (auto it = m_presetFlags.constFind(m_preset); it != m_presetFlags.constEnd())
            m_flags = *it;
    } else {
        m_preset = QStringLiteral("custom");
    }
    // An empty artist list stands for all artists; a single id is enough to start on "Only these
    // artists".
    m_some = !m_member.artistIds.isEmpty();
    m_artists = QSet<QString>(m_member.artistIds.begin(), m_member.artistIds.end());
    m_shared = m_member.seeShared;
    bool open = false;
    // Choices handed over in the form editing() returns replace the ones derived from the member,
    // so unsaved changes and the open section can outlive a rebuild of the card.
    if (editing) {
        m_preset = editing->preset;
        m_flags = editing->flags;
        m_some = editing->some;
        m_artists = editing->artists;
        m_shared = editing->shared;
        open = editing->open;
    }

    auto *content = new QWidget;
    auto *column = RBBox::column(content, 12);

    // Header: name and subtitle, the busy mark, the state badge.
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *who = new QVBoxLayout;
    who->setSpacing(2);
    QLabel *name = RBWidgets::textLabel(m_member.member.name, false);
    name->setFont(Fs::headline());
    name->setToolTip(m_member.member.name);
    who->addWidget(name);
    const QString sub = subtitle(m_member);
    if (!sub.isEmpty()) {
        QLabel *subLabel = RBWidgets::textLabel(sub, false);
        subLabel->setFont(Fs::callout());
        RBWidgets::setForeground(subLabel, RB::secondaryLabel());
        who->addWidget(subLabel);
    }
    header->addLayout(who, 1);
    m_spinner = new RBProgressSpinner;
    m_spinner->hide();
    header->addWidget(m_spinner, 0, Qt::AlignTop);
    // badge gives the tone as a plain int, which is turned back into an RBTone kind here.
    const auto [badgeText, badgeTone] = badge(m_member, data);
    header->addWidget(new RBPill(badgeText, RBTone(RBTone::Kind(badgeTone))), 0, Qt::AlignTop);
    column->addLayout(header);

    const bool admin = m_member.state == QLatin1String("admin");
    // Tour admins and people without access to the tour get no on/off button; everyone else does,
    // though canToggle may keep it disabled.
    if (!admin && m_member.state != QLatin1String("noaccess")) {
        auto *useRow = new QWidget;
        auto *flow = new RBFlowLayout(12, 4, useRow);
        QLabel *useText = RBWidgets::textLabel(
            L10n::t("May use merch") + QStringLiteral(": ") + L10n::t(m_member.use ? "yes" : "no"), false);
        useText->setFont(Fs::weighted(Fs::callout(), QFont::Medium));
        flow->addWidget(useText);
        QPushButton *toggle = m_member.use ? RBActionButton::make(L10n::t("Remove merch access"), false) : RBActionButton::make(L10n::t("Allow merch"), true);
        toggle->setEnabled(m_member.canToggle);
        // Marks the one button that setBusy must not enable again after a request when canToggle
        // is false.
        toggle->setProperty("needsToggle", true);
        connect(toggle, &QPushButton::clicked, this, [this] { setUse(!m_member.use); });
        flow->addWidget(toggle);
        // Buttons in m_actions are locked while a request runs.
        m_actions << toggle;
        column->addWidget(useRow);
        if (m_member.editPerm)
            column->addWidget(smallNote(L10n::t("May change everything on the tour – change that on the Crew page.")));
    }

    if (m_member.state == QLatin1String("unset")) {
        column->addWidget(new RBInlineMessage(
            L10n::t("This person has the Merch area but no merch rights set up, so they see no merch yet. Pick a preset:"),
            RBTone::Warning));
        auto *presetsRow = new QWidget;
        auto *flow = new RBFlowLayout(8, 4, presetsRow);
        for (const MerchPreset &p : std::as_const(m_presets)) {
            // quick sends a preset key without single rights, so "custom" would say nothing about
            // what is allowed; it can be chosen only in the form.
            if (p.key == QLatin1String("custom"))
                continue;
            QPushButton *b = RBActionButton::make(L10n::t("Set as {preset}").replace(QStringLiteral("{preset}"), L10n::t(p.label)), false);
            b->setToolTip(L10n::t(p.description));
            // The key is copied into the handler, since the loop's p no longer exists when the
            // click comes.
            connect(b, &QPushButton::clicked, this, [this, key = p.key] { quick(key); });
            flow->addWidget(b);
            m_actions << b;
        }
        column->addWidget(presetsRow);
    }

    if (m_member.use && !admin) {
        column->addWidget(buildRights());
        // buildRights leaves the section closed and sets m_disclosure, so this must follow it.
        // Checking the button fires toggled, which turns the arrow and shows the body.
        m_disclosure->setChecked(open);
    }

    // Every member's card has the same controls: readers hear whose access each changes.
    RBAccessible::nameAfter(content, m_member.member.name);
    auto *outer = RBBox::column(this);
    outer->addWidget(new RBCard(std::nullopt, QString(), 16, content));
}

// Builds the folding section with roles, switches, artists and Save, filled from the editing
// fields. It also fills m_switches and m_presetChoices, which showSwitches works on, and is called
// only for members who use merch and are not admins.
QWidget *MerchAccessCard::buildRights()
{
    auto *group = new QWidget;
    auto *layout = RBBox::column(group, 8);
    auto *disclosure = m_disclosure = new QToolButton;
    disclosure->setText(RBText::literal(L10n::t("Rights and artists")));
    disclosure->setCheckable(true);
    disclosure->setChecked(false);
    disclosure->setArrowType(Qt::RightArrow);
    disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disclosure->setAutoRaise(true);
    layout->addWidget(disclosure);

    auto *body = new QWidget;
    body->setVisible(false);
    auto *column = RBBox::column(body, 12);
    // The body is the connection's context, so the handler goes away together with the widget it
    // shows and hides.
    connect(disclosure, &QToolButton::toggled, body, [disclosure, body](bool open) {
        disclosure->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(open);
    });

    // Role.
    auto *roles = new QVBoxLayout;
    roles->setSpacing(4);
    roles->addWidget(caption(L10n::t("Role")));
    auto *roleGroup = new QButtonGroup(body);
    for (const MerchPreset &p : std::as_const(m_presets)) {
        // The role's name on the button, what it may do in lines under it that wrap in the
        // card's width (on the button's one line it widened the page past the window).
        auto *choice = new QRadioButton(RBText::literal(L10n::t(p.label)));
        choice->setAccessibleDescription(L10n::t(p.description));
        // Lets showSwitches find the button that belongs to m_preset.
        choice->setProperty("presetKey", p.key);
        // Checked before the signal is connected; otherwise the initial state would run
        // choosePreset and replace flags carried over from `editing` with the preset's.
        choice->setChecked(p.key == m_preset);
        roleGroup->addButton(choice);
        connect(choice, &QRadioButton::toggled, this, [this, key = p.key](bool on) {
            // A change of role fires toggled twice, off for the old button and on for the new one;
            // only the new one counts.
            if (on)
                choosePreset(key);
        });
        roles->addWidget(choice, 0, Qt::AlignLeft);
        QLabel *what = smallNote(L10n::t(p.description));
        what->setContentsMargins(24, 0, 0, 4);
        roles->addWidget(what);
        m_presetChoices << choice;
    }
    column->addLayout(roles);

    // Switches: changeable only for "custom".
    auto *switches = new QVBoxLayout;
    switches->setSpacing(4);
    switches->addWidget(caption(L10n::t("Switches")));
    for (const SwitchDef &def : kSwitches) {
        auto *box = new QCheckBox(RBText::literal(L10n::t(def.text)));
        box->setChecked(m_flags.*(def.flag));
        // A click can reach this only while the role is "custom", as showSwitches disables the
        // boxes for other roles.
        connect(box, &QCheckBox::toggled, this, [this, flag = def.flag](bool on) { m_flags.*flag = on; });
        switches->addWidget(box);
        m_switches << box;
    }
    switches->addWidget(smallNote(L10n::t("Seeing net and profit needs seeing revenue. Net and profit also reveal the total cost, "
                                          "even without “See cost prices”.")));
    column->addLayout(switches);
    // Needs both the role buttons and the boxes in their lists, so it comes after the two loops;
    // it sets which boxes can be changed.
    showSwitches();

    // Artists, for tours with two or more.
    if (m_tourArtists.size() >= 2) {
        // With fewer than two artists none of this is built, and saveBody then sends fixed values
        // in place of m_some and m_shared.
        auto *artists = new QVBoxLayout;
        artists->setSpacing(4);
        artists->addWidget(caption(L10n::t("Artists")));
        auto *scope = new QButtonGroup(body);
        auto *all = new QRadioButton(RBText::literal(L10n::t("All artists of this tour")));
        auto *some = new QRadioButton(RBText::literal(L10n::t("Only these artists")));
        scope->addButton(all);
        scope->addButton(some);
        (m_some ? some : all)->setChecked(true);
        artists->addWidget(all);
        artists->addWidget(some);
        auto *chosen = new QWidget;
        auto *flow = new RBFlowLayout(12, 4, chosen);
        flow->setContentsMargins(24, 0, 0, 0);
        for (const MerchArtist &artist : std::as_const(m_tourArtists)) {
            auto *box = new QCheckBox(RBText::literal(artist.name));
            box->setChecked(m_artists.contains(artist.id));
            connect(box, &QCheckBox::toggled, this, [this, id = artist.id](bool on) {
                if (on)
                    m_artists.insert(id);
                else
                    m_artists.remove(id);
            });
            flow->addWidget(box);
        }
        auto *shared = new QCheckBox(RBText::literal(L10n::t("Shared items (not tied to an artist)")));
        shared->setChecked(m_shared);
        connect(shared, &QCheckBox::toggled, this, [this](bool on) { m_shared = on; });
        flow->addWidget(shared);
        // The two buttons exclude each other, so choosing "All artists" unchecks this one and its
        // signal covers both directions. The initial check above came before this connect, which
        // is why the visibility is set once by hand below.
        connect(some, &QRadioButton::toggled, this, [this, chosen](bool on) {
            m_some = on;
            // Hiding the boxes leaves m_artists as it is, so the ticks are still there when the
            // user switches back.
            chosen->setVisible(on);
        });
        artists->addWidget(chosen);
        column->addLayout(artists);
        chosen->setVisible(m_some); // in its place first: no window of its own
    }

    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    QPushButton *saveButton = RBActionButton::make(L10n::t("Save"), true);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    saveRow->addWidget(saveButton);
    m_actions << saveButton;
    column->addLayout(saveRow);

    layout->addWidget(body);
    return group;
}

MerchAccessCard::Editing MerchAccessCard::editing() const
{
    // A card without the rights section has no m_disclosure and counts as closed.
    return {m_preset, m_flags, m_some, m_artists, m_shared, m_disclosure && m_disclosure->isChecked()};
}

void MerchAccessCard::choosePreset(const QString &key)
{
    m_preset = key;
    // A key without an entry in m_presetFlags leaves m_flags alone, so the boxes carry on from the
    // rights of the role chosen before.
    if (auto it = m_presetFlags.constFind(key); it != m_presetFlags.constEnd())
        m_flags = *it;
    showSwitches();
}

// Brings boxes and role buttons in line with m_flags and m_preset. Data flows only from the fields
// to the widgets here, with the signals blocked so that no handler writes back.
void MerchAccessCard::showSwitches()
{
    const QString &key = m_preset;
    const bool custom = key == QLatin1String("custom");
    for (qsizetype i = 0; i < m_switches.size(); ++i) {
        QSignalBlocker block(m_switches[i]);
        m_switches[i]->setChecked(m_flags.*(kSwitches[i].flag));
        // Boxes of a fixed role only display its rights: with "seller" all six are greyed out,
        // with "custom" all six can be changed.
        m_switches[i]->setEnabled(custom);
    }
    for (QRadioButton *choice : std::as_const(m_presetChoices)) {
        if (choice->property("presetKey").toString() == key && !choice->isChecked()) {
            // Unblocked, the check would fire toggled and run choosePreset, which calls this
            // method again.
            QSignalBlocker block(choice);
            choice->setChecked(true);
        }
    }
}

QString MerchAccessCard::subtitle(const MerchAccessMember &member)
{
    // Missing and empty parts are dropped, so no separator is left dangling; with neither part the
    // result is empty and the constructor adds no label.
    QStringList parts;
    for (const auto &part : {member.member.groupName, member.member.role}) {
        if (part && !part->isEmpty())
            parts << *part;
    }
    return parts.join(QStringLiteral(" · "));
}

std::pair<QString, int> MerchAccessCard::badge(const MerchAccessMember &member, const MerchAccessResponse &data)
{
    // The states come before the preset: a member whose state is "off" shows "Merch is off" even
    // if a preset is stored.
    if (member.state == QLatin1String("admin"))
        return {L10n::t("Tour admin: full access"), RBTone::Accent};
    if (member.state == QLatin1String("noaccess"))
        return {L10n::t("No access to this tour"), RBTone::Neutral};
    if (member.state == QLatin1String("off"))
        return {L10n::t("Merch is off"), RBTone::Neutral};
    if (member.state == QLatin1String("unset"))
        return {L10n::t("No merch rights set up yet"), RBTone::Warning};
    // A stored key that matches none of the listed presets falls through to "Custom", as does a
    // member without a preset.
    if (member.preset) {
        for (const MerchPreset &p : data.presets) {
            if (p.key == *member.preset)
                return {L10n::t(p.label), RBTone::Neutral};
        }
    }
    return {L10n::t("Custom"), RBTone::Neutral};
}

QJsonObject MerchAccessCard::saveBody() const
{
    // The artist choice counts only from two artists on. With one artist and m_shared false, the
    // body still says scope "all" and see_shared true, since the form offered no choice.
    const bool several = m_tourArtists.size() >= 2;
    QJsonArray artists;
    // m_artists is a set, so the ids go out in no particular order. They are sent even when the
    // scope is "all".
    for (const QString &id : m_artists)
        artists.append(id);
    QJsonObject body{
        {QStringLiteral("preset"), m_preset},
        {QStringLiteral("artist_scope"), several && m_some ? QStringLiteral("some") : QStringLiteral("all")},
        {QStringLiteral("artists"), artists},
        {QStringLiteral("see_shared"), several ? m_shared : true},
    };
    // The six single rights go along only for "custom"; for any other role the preset key alone
    // stands for them.
    if (m_preset == QLatin1String("custom")) {
        body.insert(QStringLiteral("can_count"), m_flags.canCount);
        body.insert(QStringLiteral("can_edit_items"), m_flags.canEditItems);
        body.insert(QStringLiteral("can_orders"), m_flags.canOrders);
        body.insert(QStringLiteral("see_cost"), m_flags.seeCost);
        body.insert(QStringLiteral("see_revenue"), m_flags.seeRevenue);
        body.insert(QStringLiteral("see_profit"), m_flags.seeProfit);
    }
    return body;
}

// (Paths and bodies are built before the co_await: GCC 12 cannot keep string literals alive
// in a coroutine's awaited expression.)
QCoro::Task<> MerchAccessCard::setUse(bool on)
{
    const QString path = m_base + QStringLiteral("/access/") + API::segment(m_member.member.id) + QStringLiteral("/use");
    const QJsonObject body{{QStringLiteral("on"), on}};
    co_await run(path, QStringLiteral("POST"), body);
}

// Gives the preset for all artists and the shared items, whatever is currently chosen in the form.
QCoro::Task<> MerchAccessCard::quick(QString key)
{
    const QString path = m_base + QStringLiteral("/access/") + API::segment(m_member.member.id);
    const QJsonObject body{{QStringLiteral("preset"), key},
                           {QStringLiteral("artist_scope"), QStringLiteral("all")},
                           {QStringLiteral("see_shared"), true}};
    co_await run(path, QStringLiteral("PUT"), body);
}

QCoro::Task<> MerchAccessCard::save()
{
    const QString path = m_base + QStringLiteral("/access/") + API::segment(m_member.member.id);
    // The body is built at the click, so changes made in the form while the request runs are not
    // part of it.
    co_await run(path, QStringLiteral("PUT"), saveBody());
}

// Sends one change and reports the result through exactly one of the two callbacks when the
// service refuses or its answer decodes. The arguments are taken by value, so they live in the
// coroutine's own frame across the await.
QCoro::Task<> MerchAccessCard::run(QString path, QString method, QJsonObject body)
{
    // A second request while one is under way is dropped without a message, not queued.
    if (m_busy)
        co_return;
    // Turns null if the card is deleted during the await; from then on only this pointer and the
    // local copies may be used.
    QPointer<MerchAccessCard> self = this;
    // The page may rebuild this card while the answer is handled; keep what is needed here.
    const Changed onChange = m_onChange;
    const Failed onError = m_onError;
    setBusy(true);
    // The error text is kept rather than reported inside the catch blocks, so the card is unlocked
    // first, after success and failure alike.
    std::optional<QString> failure;
    QByteArray answer;
    try {
        answer = co_await m_store.send(path, method, body);
    } catch (const APIError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = describeError(e);
    }
    // Unlocking comes before the callbacks, because they may replace this card.
    if (self)
        setBusy(false);
    if (failure) {
        onError(*failure);
        co_return;
    }
    try {
        onChange(Json::decode<MerchAccessResponse>(answer));
    } catch (const Json::DecodeError &) {
        // The service took the change; the page reads what it now holds.
        onChange(std::nullopt);
    }
}

void MerchAccessCard::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setVisible(busy);
    // With busy false, a marked button and canToggle false, the inner condition is true and the
    // button stays disabled; all others are enabled again.
    for (QPushButton *b : std::as_const(m_actions))
        b->setEnabled(!busy && !(b->property("needsToggle").toBool() && !m_member.canToggle));
}
