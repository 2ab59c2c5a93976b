/*
 * Edits a draft of a group and passes it to the model on save. Name, initials and colour go into
 * the draft as they change, while the rights stay in their editor until draft() merges them.
 * Reading m_draft alone therefore misses changed rights.
 */
#include "crew/views/CrewGroupEditSheet.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/views/CrewColorPicker.h"
#include "crew/views/CrewRightsEditor.h"
#include "design/SheetFrame.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>

namespace {

QStringList colorsOf(const std::optional<CrewOptions> &options)
{
    // Without loaded options the picker simply has no swatches.
    return options ? options->colors : QStringList();
}

} // namespace

CrewGroupEditSheet::CrewGroupEditSheet(AppStore &store, const std::optional<CrewGroupInfo> &group, QWidget *parent)
    : CrewSheetBase(store, group ? group->name : L10n::t("New group"),
                    group ? L10n::t("Save group") : L10n::t("Create group"), false, parent),
      m_group(group), m_draft(CrewGroupDraft::from(group, CrewModel::shared().options()))
{
    setObjectName(QStringLiteral("crewGroupEditSheet"));
    const auto &options = CrewModel::shared().options();
    QFormLayout *form = m_frame->form();
    // The fields are filled from the draft before their signals are connected below, so filling
    // them does not count as typing.
    m_name = addLine(form, L10n::t("Name"), L10n::t("e.g. Merch, Local crew, Support band"), m_draft.name);
    m_initials = addLine(form, L10n::t("Short"), QStringLiteral("MR"), m_draft.initials);
    m_colors = new CrewColorPicker(colorsOf(options), m_draft.color);
    form->addRow(L10n::t("Color"), m_colors);

    QFormLayout *change = m_frame->addSection(L10n::t("What may this group change?"));
    QFormLayout *see = m_frame->addSection(L10n::t("What does this group see?"));
    m_rights = new CrewRightsEditor(false);
    QList<CrewGroupInfo> others;
    if (options) {
        for (const CrewGroupInfo &g : options->groups) {
            // A group is not offered to itself as one whose items it may see. A new group has no
            // id yet, so the whole list stays.
            if (!group || g.id != group->id)
                others.append(g);
        }
    }
    m_rights->setOptions(options, others);
    m_rights->setValues({m_draft.permission, m_draft.custom, m_draft.visibility, m_draft.visGroups});
    change->addRow(m_rights);
    // The visibility part is taken out of the editor and put into its own section, yet its values
    // are still read through m_rights.
    see->addRow(m_rights->takeVisibilityBlock());

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_draft.name = t;
        m_frame->setCanSave(m_draft.canSave());
    });
    connect(m_initials, &QLineEdit::textChanged, this, [this](const QString &t) { m_draft.initials = t; });
    connect(m_colors, &CrewColorPicker::selectionChanged, this, [this](const QString &c) { m_draft.color = c; });
    m_frame->setOnSave([this] { save(); });
    // Sets the button for the starting draft; later only a change of the name checks it again.
    m_frame->setCanSave(m_draft.canSave());
}

CrewGroupDraft CrewGroupEditSheet::draft() const
{
    return m_rights->into(m_draft);
}

void CrewGroupEditSheet::save()
{
    // An empty m_group goes along unchanged when the group is new.
    finish(CrewModel::shared().saveGroup(m_store, m_tour, m_group, draft()));
}
