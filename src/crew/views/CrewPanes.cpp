/*
 * Draws the crew's management pages: summary, groups, tags, calendar links and the import from an
 * earlier tour. Each pane redraws by emptying its column and building it again from the model and
 * its own members, so what must outlast a redraw has to be kept there and not in a widget. All but
 * the import pane listen to CrewModel::changed and compare the revision with m_drawn; the import
 * pane holds its own answer and redraws after its own steps. Group and tag editing is passed on
 * through setSheet(), while tag deletion, calendar links and the import run as coroutines that
 * wait for the model, check that the pane still exists, then store the result and redraw.
 */
#include "crew/views/CrewPanes.h"

#include "core/AppStore.h"
#include "core/Desktop.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "crew/CrewModel.h"
#include "crew/CrewName.h"
#include "crew/CrewStatus.h"
#include "crew/views/CrewSmallViews.h"
#include "days/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBHoverRowModifier.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSectionHeader.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBWrapLabel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// An empty symbol gives a button with text alone, without asking RBSymbol for an icon.
QPushButton *secondary(const QString &title, const QString &symbol)
{
    const QString text = crewButtonText(title);
    auto *button = symbol.isEmpty() ? new QPushButton(text) : new QPushButton(RBSymbol::icon(symbol), text);
    RBSecondaryButtonStyle::shared()->apply(button);
    return button;
}

QPushButton *plainButton(const QString &title)
{
    auto *button = new QPushButton(crewButtonText(title));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // A Plain frame is drawn in the foreground colour, so that is the colour to set for the line.
    RBWidgets::setForeground(line, RB::separator());
    return line;
}

// Parts are stacked in list order and become children of the returned widget. The margins are zero
// because these columns sit inside cards and rows, where default margins would add up.
QWidget *vbox(const QList<QWidget *> &parts, int spacing = 8)
{
    auto *w = new QWidget;
    auto *c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(spacing);
    for (QWidget *part : parts)
        c->addWidget(part);
    return w;
}

// Call it once per owner, before the owner has any layout: a widget accepts only one. The panes do
// so in their constructors, and later redraws touch only the column inside the returned pane.
CrewPane *paneIn(QWidget *owner)
{
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *pane = new CrewPane(owner);
    outer->addWidget(pane);
    return pane;
}

// Edit and delete buttons of a group or tag row; no delete button without an action.
QWidget *editDeleteButtons(std::function<void()> onEdit, std::function<void()> onDelete)
{
    auto *w = new QWidget;
    auto *line = new QHBoxLayout(w);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    QPushButton *edit = plainButton(L10n::t("Edit"));
    edit->setFont(Fs::callout());
    // The button serves as context too, so the connection goes when a redraw deletes the row.
    QObject::connect(edit, &QPushButton::clicked, edit, onEdit);
    line->addWidget(edit);
    if (onDelete) {
        QPushButton *del = plainButton(L10n::t("Delete") + QStringLiteral(" …"));
        del->setFont(Fs::callout());
        RBWidgets::setForeground(del, RB::danger());
        QObject::connect(del, &QPushButton::clicked, del, onDelete);
        line->addWidget(del);
    }
    // A fixed width keeps the buttons from sharing spare room with the texts beside them in
    // avatarRow().
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return w;
}

// The texts take all spare width, while the avatar and the trailing widget stay at the top however
// many lines the texts need. Pass null for a row without trailing controls.
QWidget *avatarRow(QWidget *avatar, QWidget *texts, QWidget *trailing)
{
    auto *w = new QWidget;
    auto *line = new QHBoxLayout(w);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(avatar, 0, Qt::AlignTop);
    line->addWidget(texts, 1);
    if (trailing)
        line->addWidget(trailing, 0, Qt::AlignTop);
    return w;
}

} // namespace

// --- Summary -------------------------------------------------------------------------------

CrewSummaryPane::CrewSummaryPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("crewSummaryPane"));
    m_pane = paneIn(this);
    // The signal can come without a new revision. The page is then already up to date and is left
    // as it is.
    connect(&CrewModel::shared(), &CrewModel::changed, this, [this] {
        if (CrewModel::shared().revision() != m_drawn)
            rebuild();
    });
    // The first drawing doesn't wait for a signal, so a model that is already loaded shows at
    // once.
    rebuild();
}

void CrewSummaryPane::rebuild()
{
    // Noted before anything is read, so that m_drawn names the revision from which the widgets
    // below are built. The other listening panes do the same.
    m_drawn = CrewModel::shared().revision();
    DayUi::clear(m_pane->column());
    m_pane->add(crewPageHeader(L10n::t("At a glance"),
                               L10n::t("Food, allergies and shirt sizes of everyone on the tour – for catering and merch.")));
    const auto &data = CrewModel::shared().data();
    const std::optional<CrewSummary> summary = data ? data->summary : std::nullopt;
    // Three cases end in the same empty state: no data, data without a summary, and a summary
    // whose three lists are all empty. One filled list is enough to get past it, and the empty
    // ones are then skipped one by one.
    if (!summary || (summary->diets.isEmpty() && summary->allergies.isEmpty() && summary->shirts.isEmpty())) {
        m_pane->add(new RBEmptyState(QStringLiteral("list.bullet.clipboard"), L10n::t("Nothing to show yet."),
                                     L10n::t("Appears as soon as people fill in their profile."), std::nullopt, QString(), true));
    } else {
        if (!summary->allergies.isEmpty()) {
            QList<QWidget *> rows;
            for (const CrewSummary::Allergy &a : summary->allergies) {
                // The divider goes in front of each row but the first, so three allergies give
                // five widgets: row, divider, row, divider, row.
                if (!rows.isEmpty())
                    rows.append(divider());
                auto *text = new RBWrapLabel(a.text);
                text->setFont(Fs::body());
                text->setTextInteractionFlags(Qt::TextSelectableByMouse);
                rows.append(new CrewFitRow(DayUi::label(a.name, Fs::weighted(Fs::body(), QFont::Medium)), text, 12, 2, false));
            }
            m_pane->add(new RBCard(L10n::t("Allergies / intolerances"), QStringLiteral("exclamationmark.triangle"), 16, vbox(rows)));
        }
        // Shared by food and shirt sizes. An empty list adds nothing, not even its heading. With
        // translate set the labels pass through L10n::t, as for food; shirt sizes are shown just
        // as they come.
        const auto counts = [this](const QString &title, const QString &icon, const QList<CrewSummary::Count> &list,
                                   bool translate) {
            if (list.isEmpty())
                return;
            auto *grid = new RBStatGrid;
            for (const CrewSummary::Count &c : list)
                grid->addTile(new RBStatTile(translate ? L10n::t(c.label) : c.label, QString::number(c.count)));
            m_pane->add(vbox({new RBSectionHeader(title, icon), grid}));
        };
        counts(L10n::t("Food"), QStringLiteral("fork.knife"), summary->diets, true);
        counts(L10n::t("Shirt sizes"), QStringLiteral("tshirt"), summary->shirts, false);
    }
    // Takes up the remaining height so the blocks stay together at the top. It has to be added on
    // each redraw, after the last block, because the column was emptied before.
    m_pane->column()->addStretch(1);
}

// --- Groups --------------------------------------------------------------------------------

CrewGroupsPane::CrewGroupsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("crewGroupsPane"));
    m_pane = paneIn(this);
    connect(&CrewModel::shared(), &CrewModel::changed, this, [this] {
        if (CrewModel::shared().revision() != m_drawn)
            rebuild();
    });
    rebuild();
}

// Joins size, rights and visibility into one line. One member gives "1 person", while 0 or 4 give
// "0 people" and "4 people"; the labels for the other two parts come from the options, separated
// by " · ".
QString CrewGroupsPane::summary(const CrewGroupInfo &group, const CrewOptions &options)
{
    const QString size = group.nMembers == 1 ? L10n::t("1 person")
                                             : QString::number(group.nMembers) + QLatin1Char(' ') + L10n::t("people");
    return QStringList{size, options.permLabel(group.defaultPermission), options.visLabel(group.defaultVisibility)}.join(
        QStringLiteral(" · "));
}

// Header first, then one card per group. As long as the options are missing, the page stops after
// the header with either a loading note or, if loading failed, a block that can start it again.
void CrewGroupsPane::rebuild()
{
    m_drawn = CrewModel::shared().revision();
    DayUi::clear(m_pane->column());
    const auto &options = CrewModel::shared().options();
    QPushButton *add = secondary(L10n::t("New group"), QStringLiteral("plus"));
    add->setObjectName(QStringLiteral("newGroup"));
    // The button keeps its place in the header but can't be pressed until the options have
    // arrived.
    add->setEnabled(options.has_value());
    connect(add, &QPushButton::clicked, this, [] { CrewModel::shared().setSheet(CrewSheet::groupSheet(std::nullopt)); });
    m_pane->add(crewPageHeader(L10n::t("Groups & rights"),
                               L10n::t("Every person is in one group. The group decides what they see and what they may change. You can override it for a single person."),
                               add));
    if (!options) {
        if (CrewModel::shared().optionsFailed())
            m_pane->add(crewLoadFailed(m_store, [this] { CrewModel::shared().load(m_store); }));
        else
            m_pane->add(new RBLoading(L10n::t("Loading groups…")));
        return;
    }
    for (const CrewGroupInfo &g : options->groups) {
        QList<QWidget *> lines{DayUi::label(g.name, Fs::headline()),
                               DayUi::label(summary(g, *options), Fs::callout(), DayUi::Tone::Secondary, true)};
        // The list of areas counts only together with the "custom" permission. If a group has
        // another permission but still carries such a list, the line stays out, as it would name
        // rights that don't apply. The visibility line below follows the same rule.
        if (g.defaultPermission == QLatin1String("custom") && !g.defaultCustom.isEmpty()) {
            QStringList labels;
            for (const QString &area : g.defaultCustom)
                labels.append(options->areaLabel(area));
            lines.append(DayUi::label(L10n::t("May change") + QStringLiteral(": ") + labels.join(QStringLiteral(", ")),
                                      Fs::caption(), DayUi::Tone::Secondary, true));
        }
        if (g.defaultVisibility == QLatin1String("custom") && !g.defaultVisibilityGroups.isEmpty())
            lines.append(DayUi::label(L10n::t("Also sees what is meant for") + QStringLiteral(": ")
                                          + options->groupNames(g.defaultVisibilityGroups).join(QStringLiteral(", ")),
                                      Fs::caption(), DayUi::Tone::Secondary, true));
        std::function<void()> onDelete;
        // The last remaining group can't be deleted. With one group onDelete stays empty and
        // editDeleteButtons() leaves the button out; with two, both rows get it.
        if (options->groups.size() >= 2)
            onDelete = [g] { CrewModel::shared().setSheet(CrewSheet::deleteGroupSheet(g)); };
        // The click handlers hold their own copy of the group, since they run long after this loop
        // and its reference are gone.
        QWidget *row = avatarRow(new CrewAvatar(g.initials.value_or(QString()), g.color, 32, true), vbox(lines, 2),
                                 editDeleteButtons([g] { CrewModel::shared().setSheet(CrewSheet::groupSheet(g)); }, onDelete));
        auto *card = new RBCard(std::nullopt, QString(), 16, row);
        card->setObjectName(QStringLiteral("group:") + g.id);
        m_pane->add(card);
    }
    m_pane->column()->addStretch(1);
}

// --- Tags ----------------------------------------------------------------------------------

CrewTagsPane::CrewTagsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("crewTagsPane"));
    m_pane = paneIn(this);
    connect(&CrewModel::shared(), &CrewModel::changed, this, [this] {
        if (CrewModel::shared().revision() != m_drawn)
            rebuild();
    });
    rebuild();
}

// Gives the small line below a tag's names, leaving out what doesn't apply. A parent named Crew
// and 3 items give "Only Crew · 3 items"; without a parent and with 0 items the result is empty,
// and rebuild() then adds no line.
QString CrewTagsPane::meta(const CrewTagInfo &tag)
{
    QStringList parts;
    if (tag.parentName)
        parts.append(L10n::t("Only") + QLatin1Char(' ') + *tag.parentName);
    if (tag.nItems > 0)
        parts.append(QString::number(tag.nItems) + QLatin1Char(' ') + L10n::t("items"));
    return parts.join(QStringLiteral(" · "));
}

void CrewTagsPane::rebuild()
{
    m_drawn = CrewModel::shared().revision();
    DayUi::clear(m_pane->column());
    const auto &options = CrewModel::shared().options();
    const bool hasTags = options && !options->tags.isEmpty();
    // Stays null while there are no tags, so the header has no button. The empty state further
    // down brings its own, and the page offers "New tag" in one place at a time.
    QPushButton *add = nullptr;
    if (hasTags) {
        add = secondary(L10n::t("New tag"), QStringLiteral("plus"));
        connect(add, &QPushButton::clicked, this, [] { CrewModel::shared().setSheet(CrewSheet::tagSheet(std::nullopt)); });
    }
    m_pane->add(crewPageHeader(L10n::t("Tags"),
                               L10n::t("A tag is a small team across groups, e.g. Drivers, Merch or Bus 1. Schedule items, notes, files and transfers can be for a tag: only people with the tag see them."),
                               add));
    // Kept in the pane rather than in the message widget, so the error is still there after a
    // redraw that the model sets off.
    if (m_error)
        m_pane->add(new RBInlineMessage(*m_error, RBTone::Danger));
    if (!options) {
        if (CrewModel::shared().optionsFailed())
            m_pane->add(crewLoadFailed(m_store, [this] { CrewModel::shared().load(m_store); }));
        else
            m_pane->add(new RBLoading(L10n::t("Loading tags…")));
        return;
    }
    if (!hasTags)
        m_pane->add(new RBEmptyState(QStringLiteral("tag"), L10n::t("No tags yet."), L10n::t("e.g. Drivers, Merch, Bus 1"),
                                     L10n::t("New tag"), QStringLiteral("plus"), true,
                                     [] { CrewModel::shared().setSheet(CrewSheet::tagSheet(std::nullopt)); }));
    for (const CrewTagInfo &tag : options->tags) {
        QStringList names;
        // Turns member ids into names, in the order of the tag's ids. An id that isn't among the
        // members is passed over: of three ids with two known, two names appear, and if none is
        // known the row reads "Nobody yet".
        for (const QString &id : tag.memberIds) {
            for (const CrewMemberRef &m : options->members) {
                if (m.id == id) {
                    names.append(m.name);
                    // The first match is enough; going on could list the same person twice if the
                    // id occurred again.
                    break;
                }
            }
        }
        QList<QWidget *> lines{DayUi::label(tag.name, Fs::headline())};
        lines.append(names.isEmpty() ? DayUi::label(L10n::t("Nobody yet"), Fs::callout(), DayUi::Tone::Secondary, true)
                                     : DayUi::label(names.join(QStringLiteral(", ")), Fs::callout(), DayUi::Tone::Primary, true));
        if (!meta(tag).isEmpty())
            lines.append(DayUi::label(meta(tag), Fs::caption(), DayUi::Tone::Secondary, true));
        QWidget *row = avatarRow(new CrewAvatar(tag.initials.value_or(QString()), tag.color, 32, true), vbox(lines, 2),
                                 editDeleteButtons([tag] { CrewModel::shared().setSheet(CrewSheet::tagSheet(tag)); },
                                                   [this, tag] { askDelete(tag); }));
        auto *card = new RBCard(std::nullopt, QString(), 16, row);
        card->setObjectName(QStringLiteral("tag:") + tag.id);
        m_pane->add(card);
    }
    m_pane->column()->addStretch(1);
}

// Asks before deleting and returns at once, because open() doesn't block. Only the confirm button
// has a handler; cancelling just closes the box.
void CrewTagsPane::askDelete(const CrewTagInfo &tag)
{
    auto *box = new QMessageBox(QMessageBox::Warning, L10n::t("Delete the tag?"),
                                tag.name + QStringLiteral(" – ") + L10n::t("Items that were only for this tag stay with the same people."),
                                QMessageBox::NoButton, this);
    QPushButton *confirm = box->addButton(L10n::t("Delete"), QMessageBox::DestructiveRole);
    box->addButton(L10n::t("Cancel"), QMessageBox::RejectRole);
    // Nobody keeps a pointer to the box, so it deletes itself on closing.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The tag is copied into the handler. The reference comes from the clicked row, and a redraw
    // can remove that row while the question is still open.
    connect(confirm, &QPushButton::clicked, this, [this, tag] { remove(tag); });
    box->open();
}

// Takes the tag by value on purpose: the copy lives in the coroutine's frame, whereas a reference
// could be gone by the time the wait is over.
QCoro::Task<> CrewTagsPane::remove(CrewTagInfo tag)
{
    // The pane may be closed while the model is waiting. The pointer is null then, and no member
    // may be touched after the co_await without checking it.
    QPointer<CrewTagsPane> self = this;
    m_error.reset();
    const std::optional<QString> tour = CrewModel::shared().tourID();
    if (!m_store.selectedTourID())
        co_return; // nothing to delete from
    const std::optional<QString> error = co_await CrewModel::shared().deleteTag(m_store, tour, tag.id);
    if (!self)
        co_return;
    // An empty result means success and leaves no message. The redraw is called directly because
    // m_error isn't part of the model's revision, so the changed signal alone could pass over it.
    m_error = error;
    rebuild();
}

// --- Calendars -----------------------------------------------------------------------------

CrewCalendarsPane::CrewCalendarsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("crewCalendarsPane"));
    m_pane = paneIn(this);
    connect(&CrewModel::shared(), &CrewModel::changed, this, [this] {
        if (CrewModel::shared().revision() != m_drawn)
            rebuild();
    });
    rebuild();
}

// Names what the calendar covers and, if known, when it was last fetched. Any kind other than
// "all" or "group" is labelled as a tag.
QString CrewCalendarsPane::subtitle(const CrewCalendar &cal)
{
    QString text = cal.kind == QLatin1String("all")     ? L10n::t("Everything that is for everyone")
                   : cal.kind == QLatin1String("group") ? L10n::t("Group")
                                                        : L10n::t("Tag");
    if (cal.lastFetched)
        text += QStringLiteral(" · ") + L10n::t("last fetched") + QLatin1Char(' ')
              + (DayFormat::iso(*cal.lastFetched) ? DayFormat::shortText(cal.lastFetched->left(10)) : *cal.lastFetched);
    return text;
}

// Decides whether a row gets a "Subscribe" button. The address must parse strictly, which means
// without Qt repairing it, must name a host, and must use webcal, webcals or https. Plain http, a
// file path or a missing value gives nullopt, and the button is left out.
std::optional<QUrl> CrewCalendarsPane::subscribeUrl(const std::optional<QString> &webcal)
{
    if (!webcal)
        return std::nullopt;
    const QUrl url(*webcal, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("webcal") && scheme != QLatin1String("webcals") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

void CrewCalendarsPane::rebuild()
{
    m_drawn = CrewModel::shared().revision();
    DayUi::clear(m_pane->column());
    m_pane->add(crewPageHeader(L10n::t("Calendar links"),
                               L10n::t("A secret link for Apple, Google or Outlook calendar. Whoever has it sees exactly what this group or tag sees in the app, without an account. Good for drivers, the label or a shared crew calendar.")));
    if (m_error)
        m_pane->add(new RBInlineMessage(*m_error, RBTone::Danger));
    const auto &options = CrewModel::shared().options();
    // Options can be there without calendars, so both are checked before the list is read.
    if (!options || !options->calendars) {
        if (CrewModel::shared().optionsFailed())
            m_pane->add(crewLoadFailed(m_store, [this] { CrewModel::shared().load(m_store); }));
        else
            m_pane->add(new RBLoading(L10n::t("Loading calendar links…")));
        return;
    }
    QList<QWidget *> rows;
    const QList<CrewCalendar> &list = *options->calendars;
    for (const CrewCalendar &cal : list) {
        rows.append(row(cal));
        // Puts a divider after each row but the last, which is recognised by its target; this
        // relies on targets being different. last() needs a list that isn't empty, which holds
        // here because the loop body runs only when there is an entry.
        if (cal.target != list.last().target)
            rows.append(divider());
    }
    m_pane->add(new RBCard(std::nullopt, QString(), 16, vbox(rows)));
    m_pane->column()->addStretch(1);
}

// Builds one calendar's line with the description on one side and the actions on the other. The
// actions depend on the state: a spinner during a request, then copy, subscribe and a menu if
// there is a link, or just "Create link" if there is none.
QWidget *CrewCalendarsPane::row(const CrewCalendar &cal)
{
    auto *info = new QWidget;
    auto *infoLine = new QHBoxLayout(info);
    infoLine->setContentsMargins(0, 0, 0, 0);
    infoLine->setSpacing(8);
    // The calendar for everyone has a fixed name that gets translated and a neutral dot. Groups
    // and tags keep their own colour and the name they were given.
    infoLine->addWidget(crewDot(cal.kind == QLatin1String("all") ? QColor(RB::secondaryLabel()) : CrewHex::color(cal.color), 8),
                        0, Qt::AlignTop);
    infoLine->addWidget(vbox({DayUi::label(cal.kind == QLatin1String("all") ? L10n::t(cal.name) : cal.name,
                                           Fs::weighted(Fs::body(), QFont::Medium)),
                              DayUi::label(subtitle(cal), Fs::caption(), DayUi::Tone::Secondary)},
                             2));
    auto *actions = new QWidget;
    auto *line = new QHBoxLayout(actions);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto *row = new CrewFitRow(info, actions, 12, 8, true);
    row->setObjectName(QStringLiteral("calendar:") + cal.target);
    row->setContentsMargins(0, 4, 0, 4);
    // Returns before any button is added, so this calendar can't be sent a second request from its
    // row while the first is under way.
    if (m_busy == cal.target) {
        line->addWidget(new RBProgressSpinner(RBControlSize::Small));
        return row;
    }
    if (cal.https) {
        const bool copied = m_copied == cal.target;
        QPushButton *copy = DayUi::textButton(copied ? L10n::t("Copied") : L10n::t("Copy link"),
                                              copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
        copy->setObjectName(QStringLiteral("copyLink"));
        // The copied calendar makes *cal.https valid in the handler: the button exists only when
        // the value was set, and the copy can't change afterwards.
        connect(copy, &QPushButton::clicked, this, [this, cal] {
            RBHoverRowModifier::copyToClipboard(*cal.https);
            // Holds a single target, so copying another link moves the "Copied" mark there. The
            // redraw is what changes the button's text and icon.
            m_copied = cal.target;
            rebuild();
        });
        line->addWidget(copy);
        if (const std::optional<QUrl> url = subscribeUrl(cal.webcal)) {
            QPushButton *subscribe = DayUi::textButton(L10n::t("Subscribe"), QStringLiteral("calendar.badge.plus"));
            subscribe->setObjectName(QStringLiteral("subscribe"));
            subscribe->setToolTip(L10n::t("Opens the link in the Calendar app"));
            // The checked address is stored in the handler, so what opens is exactly what
            // subscribeUrl() let through, apart from the change of scheme below.
            connect(subscribe, &QPushButton::clicked, this, [u = *url] {
                // The desktop knows no handler for "webcals": the same feed over https goes to
                // whatever handles web addresses, never over plain webcal.
                QUrl open = u;
                if (open.scheme().compare(QLatin1String("webcals"), Qt::CaseInsensitive) == 0)
                    open.setScheme(QStringLiteral("https"));
                Desktop::openUrl(open, Desktop::Scheme::Web | Desktop::Scheme::Calendar);
            });
            line->addWidget(subscribe);
        }
        auto *more = new QToolButton;
        more->setIcon(RBSymbol::icon(QStringLiteral("ellipsis.circle")));
        more->setAutoRaise(true);
        more->setToolTip(L10n::t("More"));
        more->setPopupMode(QToolButton::InstantPopup);
        more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
        // setMenu() doesn't take ownership, so the tool button is made the parent and the menu
        // goes with it on the next redraw.
        auto *menu = new QMenu(more);
        // Both menu actions end the present link and therefore go through ask() first.
        menu->addAction(L10n::t("New link"), this, [this, cal] { ask(cal, QStringLiteral("create")); });
        menu->addAction(L10n::t("Turn off"), this, [this, cal] { ask(cal, QStringLiteral("off")); });
        more->setMenu(menu);
        line->addWidget(more);
    } else {
        QPushButton *create = secondary(L10n::t("Create link"), QStringLiteral("plus"));
        create->setObjectName(QStringLiteral("createLink"));
        // Goes to set() without a question, as there is no link yet that could stop working.
        connect(create, &QPushButton::clicked, this, [this, cal] { set(cal, QStringLiteral("create")); });
        line->addWidget(create);
    }
    return row;
}

// Asks before a link is replaced or turned off. The action "off" gets its own wording, and any
// other value is worded as a new link. The action itself is passed on to set() unchanged once
// confirmed.
void CrewCalendarsPane::ask(const CrewCalendar &cal, const QString &action)
{
    const bool off = action == QLatin1String("off");
    auto *box = new QMessageBox(QMessageBox::Warning,
                                off ? L10n::t("Turn off this calendar link?")
                                    : L10n::t("Create a new link? The old one stops working."),
                                off ? L10n::t("Turn off this calendar link?")
                                    : L10n::t("Create a new link? The old one stops working."),
                                QMessageBox::NoButton, this);
    QPushButton *confirm = box->addButton(off ? L10n::t("Turn off") : L10n::t("New link"), QMessageBox::DestructiveRole);
    box->addButton(L10n::t("Cancel"), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Calendar and action are copied, because the box outlives this call and possibly also the row
    // that opened it.
    connect(confirm, &QPushButton::clicked, this, [this, cal, action] { set(cal, action); });
    box->open();
}

// Creates, replaces or turns off a link, depending on the action. The parameters are values so
// that they survive the wait inside the coroutine.
QCoro::Task<> CrewCalendarsPane::set(CrewCalendar cal, QString action)
{
    QPointer<CrewCalendarsPane> self = this;
    // Set before the redraw, which turns this row's buttons into a spinner. If the model reports a
    // change during the wait, that redraw still finds m_busy and keeps the spinner.
    m_busy = cal.target;
    m_error.reset();
    rebuild();
    // Without a selected tour nothing is sent. The result is then empty like after a success, and
    // the code below simply brings the buttons back.
    const std::optional<QString> error = m_store.selectedTourID()
                                             ? co_await CrewModel::shared().setCalendar(m_store, CrewModel::shared().tourID(),
                                                                                        cal.target, action)
                                             : std::nullopt;
    if (!self)
        co_return;
    m_error = error;
    // Must be cleared before the redraw, and after a failure too, or the row would go on showing
    // the spinner.
    m_busy.reset();
    rebuild();
}

// --- Import --------------------------------------------------------------------------------

CrewImportPane::CrewImportPane(AppStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_tour(store.selectedTourID())
{
    setObjectName(QStringLiteral("crewImportPane"));
    m_pane = paneIn(this);
    // Drawn once before there is data, so that the page isn't blank while the first request runs.
    rebuild();
    // No source is named here; the answer says which tour it belongs to, and load() takes that
    // over into m_source. The returned task isn't kept, and the coroutine carries on without it.
    load(std::nullopt);
}

// Gives the picker's text, with the number of people at the end: "Artist – Name (12)", or "Name
// (12)" if the tour has no artist.
QString CrewImportPane::tourTitle(const CrewImportResponse::SourceTour &tour)
{
    QString text = tour.artist ? *tour.artist + QStringLiteral(" – ") + tour.name : tour.name;
    return text + QStringLiteral(" (") + QString::number(tour.nPeople) + QLatin1Char(')');
}

// Returns the people who can still be added, leaving out those already on the current tour. It is
// empty while there is no data. selectAll() picks from this list, and rebuild() uses it to decide
// whether to offer any controls for adding.
QList<CrewImportResponse::Person> CrewImportPane::available() const
{
    QList<CrewImportResponse::Person> out;
    if (m_data) {
        for (const auto &p : m_data->people) {
            if (!p.already)
                out.append(p);
        }
    }
    return out;
}

QCoro::Task<> CrewImportPane::load(std::optional<QString> from)
{
    QPointer<CrewImportPane> self = this;
    // Each call takes the next number and compares it after the wait. If requests 1 and 2 are both
    // under way and 2 answers first, 2 is shown; when 1 arrives, m_request is 2 and the late
    // answer is dropped.
    const quint64 request = ++m_request;
    const std::optional<CrewImportResponse> answer = co_await CrewModel::shared().loadImport(m_store, m_tour, from);
    // Only the list of the source picked last is shown.
    if (!self || request != m_request)
        co_return;
    // Cleared after a failure as well, since no answer is expected any more.
    m_waiting = false;
    m_failed = !answer;
    if (answer) {
        m_data = answer;
        // The ticks were ids from the previous list, so they don't carry over to the new one.
        m_picked.clear();
        // Matters above all for the first load, where m_source isn't chosen by the user: the
        // picker then selects the tour named in the answer.
        if (answer->sourceId && *answer->sourceId != m_source)
            m_source = *answer->sourceId;
    }
    rebuild();
    // Sent after each answer that wasn't overtaken by a later request, including a failed one.
    emit listChanged();
}

void CrewImportPane::chooseSource(const QString &id)
{
    // Picking the tour that is already selected changes nothing, so the ticks stay.
    if (id.isEmpty() || id == m_source)
        return;
    m_source = id;
    // The ticked people belong to the tour that was shown: they go at once, and nothing can
    // be added until the new tour's people have arrived.
    m_picked.clear();
    m_waiting = true;
    rebuild();
    if (!m_data || m_data->sourceId != id)
        load(id);
}

void CrewImportPane::setPicked(const QString &id, bool on)
{
    crewToggle(m_picked, id, on);
    // The number on the add button and whether it and "Select none" can be pressed all follow from
    // m_picked, so one tick redraws the page.
    rebuild();
}

// Adds everyone from available() and redraws once at the end, rather than once per person through
// setPicked(). With five people of whom two are already on the tour, three get picked.
void CrewImportPane::selectAll()
{
    for (const auto &p : available())
        m_picked.insert(p.id);
    rebuild();
}

void CrewImportPane::selectNone()
{
    m_picked.clear();
    rebuild();
}

// Sends the picked people to the model, then reloads the list so that it shows who is now on the
// tour. The page is marked busy from the start until that reload is through.
QCoro::Task<> CrewImportPane::run()
{
    // The add button is disabled under the same conditions, but run() checks them itself and so
    // doesn't depend on how it was called.
    if (m_busy || m_waiting || m_picked.isEmpty())
        co_return;
    QPointer<CrewImportPane> self = this;
    m_busy = true;
    m_error.reset();
    m_done.reset();
    rebuild();
    // Copied before the wait because m_source can change meanwhile. The import and the reload
    // after it then refer to the same tour.
    const QString from = m_source;
    const CrewModel::ImportOutcome outcome =
        co_await CrewModel::shared().runImport(m_store, m_tour, from, QStringList(m_picked.begin(), m_picked.end()), m_invite);
    if (!self)
        co_return;
    // After an error the list isn't reloaded, so the ticks aren't cleared here and the import can
    // be tried again.
    if (outcome.error) {
        m_error = outcome.error;
        m_busy = false;
        rebuild();
        co_return;
    }
    m_done = outcome.done;
    // The reload also empties m_picked. m_busy is still true during it, which keeps the add button
    // disabled until the new list is in.
    co_await load(from);
    if (!self)
        co_return;
    m_busy = false;
    // load() has already redrawn the page, but with m_busy still set. Only this redraw removes the
    // spinner.
    rebuild();
}

void CrewImportPane::rebuild()
{
    DayUi::clear(m_pane->column());
    // Both point at widgets the column has just given up, and the early returns below create no
    // new ones. They must therefore be null until the code further down sets them.
    m_add = nullptr;
    m_picker = nullptr;
    m_pane->add(crewPageHeader(L10n::t("From earlier tour"),
                               L10n::t("People with an account are on the new tour right away and get a notification. The others can be invited by email.")));
    if (m_done)
        m_pane->add(new RBInlineMessage(*m_done, RBTone::Accent));
    if (m_error)
        m_pane->add(new RBInlineMessage(*m_error, RBTone::Danger));
    if (!m_data) {
        if (m_failed)
            m_pane->add(crewLoadFailed(m_store, [this] {
                // Cleared and redrawn before the new attempt, so the loading note replaces the
                // error right away.
                m_failed = false;
                rebuild();
                // If no source was ever set, the retry asks without one, just as the first load
                // does.
                load(m_source.isEmpty() ? std::nullopt : std::optional(m_source));
            }));
        else
            m_pane->add(new RBLoading(L10n::t("Loading earlier tours…")));
        return;
    }
    if (m_data->tours.isEmpty()) {
        m_pane->add(new RBEmptyState(QStringLiteral("music.mic"), L10n::t("No earlier tour yet."), std::nullopt,
                                     std::nullopt, QString(), true));
        return;
    }
    m_picker = new QComboBox;
    m_picker->setAccessibleName(L10n::t("Tour"));
    for (const auto &t : m_data->tours)
        m_picker->addItem(tourTitle(t), t.id);
    // findData() gives -1 for a source that isn't in the list, and the picker then shows no
    // selection.
    m_picker->setCurrentIndex(m_picker->findData(m_source));
    // Listens to activated, which fires only when the user picks an entry. Setting the index above
    // on each redraw therefore never starts chooseSource().
    connect(m_picker, &QComboBox::activated, this, [this](int i) { chooseSource(m_picker->itemData(i).toString()); });
    m_pane->add(new RBCard(L10n::t("Tour"), QStringLiteral("music.mic"), 16, m_picker));

    const QList<CrewImportResponse::Person> free = available();
    QList<QWidget *> rows;
    if (free.isEmpty())
        rows.append(DayUi::label(L10n::t("Everyone from this tour is already on the current one."), Fs::body(),
                                 DayUi::Tone::Secondary, true));
    // Goes through all people and not just the free ones. Those already on the tour stay visible,
    // but faded and with a box that can't be ticked.
    for (const auto &p : m_data->people) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("person:") + p.id);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto *box = new QCheckBox;
        box->setAccessibleName(p.name);
        // Has to come before the connect below: setPicked() redraws the page, so a box that
        // reported its initial tick would start another redraw in the middle of this one.
        box->setChecked(m_picked.contains(p.id));
        box->setEnabled(!p.already);
        connect(box, &QCheckBox::toggled, this, [this, id = p.id](bool on) { setPicked(id, on); });
        line->addWidget(box, 0, Qt::AlignTop);
        auto *nameLine = new QWidget;
        auto *nl = new QHBoxLayout(nameLine);
        nl->setContentsMargins(0, 0, 0, 0);
        nl->setSpacing(6);
        nl->addWidget(crewDot(CrewHex::color(p.groupColor), 7));
        nl->addWidget(DayUi::label(CrewName::display(p.name), Fs::weighted(Fs::body(), QFont::Medium)));
        nl->addStretch(1);
        QStringList detail;
        // Role and group are both optional, and a missing or empty one leaves no separator behind.
        // A role of Driver without a group gives just "Driver"; if both are missing, there is no
        // second line.
        for (const std::optional<QString> &part : {p.role, p.groupName}) {
            if (part && !part->isEmpty())
                detail.append(*part);
        }
        QList<QWidget *> texts{nameLine};
        if (!detail.isEmpty())
            texts.append(DayUi::label(detail.join(QStringLiteral(" · ")), Fs::caption(), DayUi::Tone::Secondary));
        line->addWidget(vbox(texts, 2), 1);
        // Being on the tour already takes precedence, so someone who also has an account gets only
        // the first pill.
        if (p.already)
            line->addWidget(new RBPill(L10n::t("Already on this tour"), RBTone::Neutral));
        else if (p.connected)
            line->addWidget(new RBPill(L10n::t("Has an account"), RBTone::Accent));
        if (p.already)
            RBWidgets::setOpacity(row, 0.6);
        rows.append(row);
    }
    // Stays null if nobody is left to add, and the card then gets no "Select all". The invite box
    // and the row of buttons are left out in that case too.
    QPushButton *all = nullptr;
    if (!free.isEmpty()) {
        rows.append(divider());
        auto *invite = new QCheckBox(crewButtonText(L10n::t("Invite the others by email")));
        invite->setChecked(m_invite);
        // Only stored, without a redraw, as nothing else on the page depends on it. run() reads
        // the value when the import starts.
        connect(invite, &QCheckBox::toggled, this, [this](bool on) { m_invite = on; });
        rows.append(invite);
        auto *buttons = new QWidget;
        auto *line = new QHBoxLayout(buttons);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        QPushButton *none = secondary(L10n::t("Select none"), QString());
        none->setEnabled(!m_picked.isEmpty());
        connect(none, &QPushButton::clicked, this, &CrewImportPane::selectNone);
        line->addWidget(none);
        line->addStretch(1);
        if (m_busy)
            line->addWidget(new RBProgressSpinner(RBControlSize::Small));
        // Shows the number of ticks, for example "Add to this tour (3)". It is right after each
        // tick because setPicked() builds the button anew.
        m_add = new QPushButton(L10n::t("Add to this tour") + QStringLiteral(" (") + QString::number(m_picked.size())
                                + QLatin1Char(')'));
        RBPrimaryButtonStyle::shared()->apply(m_add);
        // Matches the check at the start of run(): not during an import, not while another tour's
        // people are on their way, and not without a tick.
        m_add->setEnabled(!m_busy && !m_waiting && !m_picked.isEmpty());
        connect(m_add, &QPushButton::clicked, this, [this] { run(); });
        line->addWidget(m_add);
        rows.append(buttons);
        all = plainButton(L10n::t("Select all"));
        connect(all, &QPushButton::clicked, this, &CrewImportPane::selectAll);
    }
    m_pane->add(new RBCard(L10n::t("People"), QStringLiteral("person.3"), 16, vbox(rows), all));
    m_pane->column()->addStretch(1);
}
