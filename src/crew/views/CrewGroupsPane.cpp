/*
 * Shows the crew's groups as a column of cards, each with the group's size, default rights and the
 * buttons that act on it. The content comes from the shared CrewModel, and a redraw starts from an
 * emptied column instead of patching single cards. Nothing is changed here: a button only sets a
 * sheet on the model, with a copy of the group it concerns. Until the options are there, a loading
 * or failure notice stands under the page header.
 */
#include "crew/views/CrewGroupsPane.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/CrewModel.h"
#include "crew/views/CrewPaneKit.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RBCard.h"
#include "design/RBLoading.h"

#include <QtWidgets/QPushButton>

using namespace CrewPaneKit;

CrewGroupsPane::CrewGroupsPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("crewGroupsPane"));
    m_pane = paneIn(this);
    followCrew(this, m_drawn, [this] { rebuild(); });
}

QString CrewGroupsPane::summary(const CrewGroupInfo &group, const CrewOptions &options)
{
    // Only a count of exactly 1 takes the singular, so an empty group reads "0 people".
    const QString size = group.nMembers == 1 ? L10n::t("1 person")
                                             : QString::number(group.nMembers) + QLatin1Char(' ') + L10n::t("people");
    return QStringList{size, options.permLabel(group.defaultPermission), options.visLabel(group.defaultVisibility)}.join(
        QStringLiteral(" · "));
}

void CrewGroupsPane::rebuild()
{
    // Noted before the early return below, so a loading or failure page also counts as drawn for
    // this revision.
    m_drawn = CrewModel::shared().revision();
    DayUi::clear(m_pane->column());
    const auto &options = CrewModel::shared().options();
    QPushButton *add = secondary(L10n::t("New group"), QStringLiteral("plus"));
    add->setObjectName(QStringLiteral("newGroup"));
    // The header is shown in every state, but a group can be created only once the options are
    // there.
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
        QList<QWidget *> lines{nameLine(g.name, Fs::headline()),
                               DayUi::label(summary(g, *options), Fs::callout(), DayUi::Tone::Secondary, true)};
        // The areas are listed only for custom rights that name at least one; otherwise the
        // summary line stands alone. Custom visibility is tested separately below, so a card can
        // have both extra lines, one or neither.
        if (g.defaultPermission == QLatin1String("custom") && !g.defaultCustom.isEmpty()) {
            QStringList labels;
            for (const QString &area : g.defaultCustom)
                labels.append(options->areaLabel(area));
            lines.append(DayUi::label(L10n::t("May change") + QStringLiteral(": ") + labels.join(QStringLiteral(", ")),
                                      Fs::caption(), DayUi::Tone::Secondary, true));
        }
        if (g.defaultVisibility == QLatin1String("custom") && !g.defaultVisibilityGroups.isEmpty())
            lines.append(namesLine(L10n::t("Also sees what is meant for") + QStringLiteral(": ")
                                       + options->groupNames(g.defaultVisibilityGroups).join(QStringLiteral(", ")),
                                   Fs::caption(), true));
        std::function<void()> onDelete;
        // Deleting needs another group to take over the people and items. With a single group the
        // callback stays empty; with two or more, each card gets one. It captures the group by
        // value because the click comes long after this loop's reference is gone.
        if (options->groups.size() >= 2)
            onDelete = [g] { CrewModel::shared().setSheet(CrewSheet::deleteGroupSheet(g)); };
        QWidget *row = avatarRow(new CrewAvatar(g.initials.value_or(QString()), g.color, 32, true), vbox(lines, 2),
                                 editDeleteButtons([g] { CrewModel::shared().setSheet(CrewSheet::groupSheet(g)); }, onDelete));
        // Every group has the same buttons: readers hear which group each is for.
        RBAccessible::nameAfter(row, g.name);
        auto *card = new RBCard(std::nullopt, QString(), 16, row);
        card->setObjectName(QStringLiteral("group:") + g.id);
        m_pane->add(card);
    }
    // Takes up the spare height below the last card, so the cards stay together at the top.
    m_pane->column()->addStretch(1);
}
