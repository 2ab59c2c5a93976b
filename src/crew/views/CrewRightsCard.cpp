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

QWidget *rightsContent(const CrewMember &m, const CrewRights &rights, const std::optional<CrewOptions> &options)
{
    auto *box = new QWidget;
    if (!options) {
        auto *row = RBBox::row(box, 8);
        row->addWidget(new RBProgressSpinner(RBControlSize::Small));
        row->addWidget(DayUi::label(L10n::t("Loading…"), Fs::body(), DayUi::Tone::Secondary));
        row->addStretch(1);
        return box;
    }
    auto *column = RBBox::column(box);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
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

QString CrewRightsCard::permText(const CrewMember &m, const CrewRights &rights, const CrewOptions &options)
{
    const CrewGroupInfo *group = options.group(m.groupId);
    const bool own = rights.permission.has_value();
    const std::optional<QString> key = own ? rights.permission : (group ? group->defaultPermission : std::nullopt);
    const QStringList areas = own ? rights.custom : (group ? group->defaultCustom : QStringList());
    QString text = options.permLabel(key);
    if (key == QLatin1String("custom") && !areas.isEmpty()) {
        QStringList labels;
        for (const QString &area : areas)
            labels.append(options.areaLabel(area));
        text += QStringLiteral(": ") + labels.join(QStringLiteral(", "));
    }
    return own ? text : text + inherited();
}

QString CrewRightsCard::visText(const CrewMember &m, const CrewRights &rights, const CrewOptions &options)
{
    const CrewGroupInfo *group = options.group(m.groupId);
    const bool own = rights.visibility.has_value();
    const std::optional<QString> key = own ? rights.visibility : (group ? group->defaultVisibility : std::nullopt);
    const QStringList groups = own ? rights.visibilityGroups : (group ? group->defaultVisibilityGroups : QStringList());
    QString text = options.visLabel(key);
    if (key == QLatin1String("custom") && !groups.isEmpty())
        text += QStringLiteral(": ") + options.groupNames(groups).join(QStringLiteral(", "));
    return own ? text : text + inherited();
}
