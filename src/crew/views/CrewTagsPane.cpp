/*
 * Lists the tour's tags as cards, with their people and buttons to edit or delete them. rebuild()
 * draws the column from the shared model's options, and followCrew() is given it to run for the
 * model. Creating and editing just set a sheet on the model. Deleting runs from askDelete() to
 * remove(), which waits for the model, keeps the error in m_error and rebuilds so that it shows.
 */
#include "crew/views/CrewTagsPane.h"

#include "design/Ask.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/CrewModel.h"
#include "crew/views/CrewPaneKit.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

using namespace CrewPaneKit;

CrewTagsPane::CrewTagsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("crewTagsPane"));
    m_pane = paneIn(this);
    followCrew(this, m_drawn, [this] { rebuild(); });
}

// A tag limited to the group "Sound" with 3 items gives "Only Sound · 3 items". With neither, the
// result is empty and rebuild() leaves the line out.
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
    // Stays nullptr without tags, and the header then has no button: the empty state below brings
    // its own "New tag".
    QPushButton *add = nullptr;
    if (hasTags) {
        add = secondary(L10n::t("New tag"), QStringLiteral("plus"));
        connect(add, &QPushButton::clicked, this, [] { CrewModel::shared().setSheet(CrewSheet::tagSheet(std::nullopt)); });
    }
    m_pane->add(crewPageHeader(L10n::t("Tags"),
                               L10n::t("A tag is a small team across groups, e.g. Drivers, Merch or Bus 1. Schedule items, notes, files and transfers can be for a tag: only people with the tag see them."),
                               add));
    // Drawn before the options are looked at, so the error of a failed deletion shows even while
    // the list is loading. It stays through later rebuilds until the next deletion resets it.
    if (m_error)
        m_pane->add(new RBInlineMessage(*m_error, RBTone::Danger));
    // Missing options mean either a failed load, with a retry, or one still to come; an empty tag
    // list is a different case, handled further down.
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
        // Resolves ids to names in the tag's own order. An id with no matching member is skipped,
        // so a tag whose ids all go unmatched reads "Nobody yet".
        for (const QString &id : tag.memberIds) {
            for (const CrewMemberRef &m : options->members) {
                if (m.id == id) {
                    names.append(m.name);
                    break;
                }
            }
        }
        QList<QWidget *> lines{nameLine(tag.name, Fs::headline())};
        lines.append(names.isEmpty() ? DayUi::label(L10n::t("Nobody yet"), Fs::callout(), DayUi::Tone::Secondary, true)
                                     : namesLine(names.join(QStringLiteral(", ")), Fs::callout(), false));
        if (!meta(tag).isEmpty())
            lines.append(DayUi::label(meta(tag), Fs::caption(), DayUi::Tone::Secondary, true));
        // Both handlers hold their own copy of the tag, because a click can come after the model
        // has replaced the options this loop reads from.
        QWidget *row = avatarRow(new CrewAvatar(tag.initials.value_or(QString()), tag.color, 32, true), vbox(lines, 2),
                                 editDeleteButtons([tag] { CrewModel::shared().setSheet(CrewSheet::tagSheet(tag)); },
                                                   [this, tag] { askDelete(tag); }));
        // Every tag has the same buttons: readers hear which tag each is for.
        RBAccessible::nameAfter(row, tag.name);
        auto *card = new RBCard(std::nullopt, QString(), 16, row);
        card->setObjectName(QStringLiteral("tag:") + tag.id);
        m_pane->add(card);
    }
    m_pane->column()->addStretch(1);
}

// Returns without waiting for the answer in its result; the callback keeps a copy of the tag, as
// the caller's reference need not outlive the question.
void CrewTagsPane::askDelete(const CrewTagInfo &tag)
{
    Ask::destructive(this, L10n::t("Delete the tag?"),
                     tag.name + QStringLiteral(" – ") + L10n::t("Items that were only for this tag stay with the same people."),
                     L10n::t("Delete"), this, [this, tag] { remove(tag); });
}

// The tag is taken by value so that it lives in the coroutine's frame: a reference could dangle
// once the deletion suspends.
QCoro::Task<> CrewTagsPane::remove(CrewTagInfo tag)
{
    // The pane can be destroyed while the deletion is awaited. After the co_await, no member may
    // be touched until this pointer has been checked.
    QPointer<CrewTagsPane> self = this;
    m_error.reset();
    // Read before the wait, so the deletion keeps to this tour even if another is selected
    // meanwhile.
    const std::optional<QString> tour = CrewModel::shared().tourID();
    if (!m_store.selectedTourID())
        co_return; // nothing to delete from
    const std::optional<QString> error = co_await CrewModel::shared().deleteTag(m_store, tour, tag.id);
    if (!self)
        co_return;
    // Empty on success, so the rebuild then shows no message.
    m_error = error;
    rebuild();
}
