/*
 * Shows what a crew member may change and what they see, as two lines of text in a card. The
 * constructor builds the content once from the member, their rights and the crew options; without
 * options it is only a loading row. permText() and visText() pick the fields for their right and
 * leave the wording to the shared rightText(), so both follow the same rule of own choice before
 * group default.
 */
#include "crew/views/CrewRightsCard.h"

#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBProgressSpinner.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

QString inherited()
{
    return QStringLiteral(" (") + L10n::t("like the group") + QLatin1Char(')');
}

// One right as the card says it: the member's own choice where they have one, else their
// group's default, said to be the group's; a custom choice names what it holds.
template <class Label, class Names>
QString rightText(const std::optional<QString> &ownKey, const QStringList &ownList, const CrewGroupInfo *group,
                  std::optional<QString> CrewGroupInfo::*groupKey, QStringList CrewGroupInfo::*groupList,
                  Label &&label, Names &&names)
{
    // The key alone decides whose right it is. With an own key the own list is used even when
    // empty, and the group's list is not mixed in.
    const bool own = ownKey.has_value();
    // With neither an own key nor a group, `key` stays empty and `label` is still called, so it
    // has to accept an empty key.
    const std::optional<QString> key = own ? ownKey : (group ? group->*groupKey : std::nullopt);
    const QStringList list = own ? ownList : (group ? group->*groupList : QStringList());
    QString text = label(key);
    // An empty optional compares unequal here, so only a real "custom" key lists its names. A
    // group default of "custom" with two areas A and B gives the label, then ": A, B", then "
    // (like the group)".
    if (key == QLatin1String("custom") && !list.isEmpty())
        text += QStringLiteral(": ") + names(list).join(QStringLiteral(", "));
    return own ? text : text + inherited();
}

// A free function because it runs while the base class is being constructed, before the card
// itself exists. It may therefore use only its arguments and the card's static methods.
QWidget *rightsContent(const CrewMember &m, const CrewRights &rights, const std::optional<CrewOptions> &options)
{
    auto *box = new QWidget;
    // The labels for rights and groups come from the options, so no text can be made without them.
    if (!options) {
        auto *row = RBBox::row(box, 8);
        row->addWidget(new RBProgressSpinner(RBControlSize::Small));
        row->addWidget(DayUi::label(L10n::t("Loading…"), Fs::body(), DayUi::Tone::Secondary));
        row->addStretch(1);
        return box;
    }
    auto *column = RBBox::column(box);
    auto *grid = RBBox::grid(nullptr, 16, 6);
    // The text column takes all spare width, so long lists wrap there while the captions keep
    // their size.
    grid->setColumnStretch(1, 1);
    grid->addWidget(DayUi::label(L10n::t("May change"), Fs::body(), DayUi::Tone::Secondary), 0, 0, Qt::AlignTop);
    QLabel *perm = DayUi::label(CrewRightsCard::permText(m, rights, *options), Fs::body(), DayUi::Tone::Primary, true);
    perm->setObjectName(QStringLiteral("permText"));
    grid->addWidget(perm, 0, 1);
    grid->addWidget(DayUi::label(L10n::t("Sees"), Fs::body(), DayUi::Tone::Secondary), 1, 0, Qt::AlignTop);
    QLabel *vis = DayUi::label(CrewRightsCard::visText(m, rights, *options), Fs::body(), DayUi::Tone::Primary, true);
    vis->setObjectName(QStringLiteral("visText"));
    grid->addWidget(vis, 1, 1);
    column->addLayout(grid);
    // Adds to the two rows without replacing them: they go on showing the member's own or group
    // rights.
    if (m.isTourAdmin)
        column->addWidget(DayUi::label(L10n::t("Tour admin (may change everything, sees everything)"), Fs::caption(),
                                       DayUi::Tone::Secondary, true));
    return box;
}

} // namespace

CrewRightsCard::CrewRightsCard(const CrewMember &m, const CrewRights &rights, const std::optional<CrewOptions> &options,
                               QWidget *parent)
    : RBCard(L10n::t("Rights"), QStringLiteral("lock.shield"), 16, rightsContent(m, rights, options), nullptr, parent)
{
    setObjectName(QStringLiteral("crewRightsCard"));
}

// The group's default is read through member pointers, so the key and the list passed here must
// belong to the same right. Areas are named one by one, in the order they are stored.
QString CrewRightsCard::permText(const CrewMember &m, const CrewRights &rights, const CrewOptions &options)
{
    return rightText(rights.permission, rights.custom, options.group(m.groupId), &CrewGroupInfo::defaultPermission,
                     &CrewGroupInfo::defaultCustom, [&options](const std::optional<QString> &key) { return options.permLabel(key); },
                     [&options](const QStringList &areas) {
                         QStringList labels;
                         for (const QString &area : areas)
                             labels.append(options.areaLabel(area));
                         return labels;
                     });
}

// Works like permText(), but the list of a custom choice holds groups, which the options turn into
// names in one call.
QString CrewRightsCard::visText(const CrewMember &m, const CrewRights &rights, const CrewOptions &options)
{
    return rightText(rights.visibility, rights.visibilityGroups, options.group(m.groupId),
                     &CrewGroupInfo::defaultVisibility, &CrewGroupInfo::defaultVisibilityGroups,
                     [&options](const std::optional<QString> &key) { return options.visLabel(key); },
                     [&options](const QStringList &groups) { return options.groupNames(groups); });
}
