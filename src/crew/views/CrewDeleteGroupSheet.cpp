/*
 * Builds the form that asks where a group's people and items go, and hands the chosen id to the
 * model. The combo box writes its choice to m_moveTo, which also decides whether saving is
 * possible; saving then passes both group ids on together.
 */
#include "crew/views/CrewDeleteGroupSheet.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/DayUi.h"
#include "design/Fs.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>

CrewDeleteGroupSheet::CrewDeleteGroupSheet(AppStore &store, const CrewGroupInfo &group, QWidget *parent)
    : CrewSheetBase(store, L10n::t("Delete group") + QStringLiteral(": ") + group.name, L10n::t("Delete group"), true,
                    parent),
      m_group(group)
{
    setObjectName(QStringLiteral("crewDeleteGroupSheet"));
    QFormLayout *form = m_frame->form();
    form->addRow(DayUi::label(
        L10n::t("People and items move to the group you choose, so nothing private suddenly shows for everyone."),
        Fs::body(), DayUi::Tone::Secondary, true));
    QLabel *size = DayUi::label(QString::number(group.nMembers) + QLatin1Char(' ') + L10n::t("people") + QStringLiteral(" · ")
                                    + QString::number(group.nItems) + QLatin1Char(' ') + L10n::t("items"),
                                Fs::time());
    size->setObjectName(QStringLiteral("groupSize"));
    form->addRow(size);
    m_target = new QComboBox;
    m_target->setAccessibleName(L10n::t("Move to …"));
    // The first entry carries an empty id and stands for no choice yet. It is current at the
    // start, so the user has to pick a group on purpose.
    m_target->addItem(QStringLiteral("–"), QString());
    if (const auto &options = CrewModel::shared().options()) {
        for (const CrewGroupInfo &g : options->groups) {
            // The group being deleted cannot take over its own people.
            if (g.id != group.id)
                m_target->addItem(g.name, g.id);
        }
    }
    form->addRow(L10n::t("Move to …"), m_target);
    // Connected after the list is filled, so filling it does not run this handler. Going back to
    // the dash empties m_moveTo and locks saving again.
    connect(m_target, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_moveTo = i < 0 ? QString() : m_target->itemData(i).toString();
        m_frame->setCanSave(!m_moveTo.isEmpty());
    });
    m_frame->setOnSave([this] { save(); });
    m_frame->setCanSave(false);
}

void CrewDeleteGroupSheet::save()
{
    finish(CrewModel::shared().deleteGroup(m_store, m_tour, m_group.id, m_moveTo));
}
