/*
 * Stacks a heading, two check grids and a hint in one column, and keeps the choice made in both
 * grids as one list of keys. A change in either grid goes to take, which stores the reported list,
 * hands it back to both grids and only then reports it to the outside. New options refill the
 * grids and decide visibility, but leave the stored list as it is.
 */
#include "design/AudiencePicker.h"

#include "core/L10n.h"
#include "design/FlowChecks.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

AudiencePicker::AudiencePicker(QWidget *parent) : QWidget(parent)
{
    auto *column = RBBox::column(this, 6);
    m_heading = RBWidgets::textLabel(L10n::t("For"), false, this);
    m_groups = new FlowChecks(this);
    m_groups->setObjectName(QStringLiteral("groups"));
    m_tags = new FlowChecks(this);
    m_tags->setObjectName(QStringLiteral("tags"));
    m_hint = RBWidgets::textLabel(L10n::t("Leave empty and everyone sees it."), true, this);
    column->addWidget(m_heading);
    column->addWidget(m_groups);
    column->addWidget(m_tags);
    column->addWidget(m_hint);
    connect(m_groups, &FlowChecks::selectionChanged, this, &AudiencePicker::take);
    connect(m_tags, &FlowChecks::selectionChanged, this, &AudiencePicker::take);
    connect(&AppLook::shared(), &AppLook::changed, this, &AudiencePicker::applyLook);
    applyLook();
    setOptions(std::nullopt);
}

void AudiencePicker::applyLook()
{
    m_heading->setFont(Fs::headline());
    m_hint->setFont(Fs::caption());
    RBWidgets::setForeground(m_hint, RB::secondaryLabel());
}

void AudiencePicker::setOptions(const std::optional<DayOptions> &options)
{
    m_offered = options && (!options->groups.isEmpty() || !options->tags.isEmpty());
    m_groups->setItems(options ? options->groups : QList<AudienceOption>());
    m_tags->setItems(options ? options->tags : QList<AudienceOption>());
    // The tag grid hides on its own: with three groups and no tags the picker shows, without an
    // empty grid under the groups.
    m_tags->setVisible(options && !options->tags.isEmpty());
    setVisible(m_offered);
}

void AudiencePicker::setSelection(const QStringList &selection)
{
    m_selection = selection;
    m_groups->setSelection(selection);
    m_tags->setSelection(selection);
}

void AudiencePicker::take(const QStringList &selection)
{
    // Goes through setSelection so that both grids hold the same list, including keys only the
    // other one offers.
    setSelection(selection);
    emit selectionChanged(m_selection);
}
