/*
 * Edits one crew member in a sheet built on CrewSheetBase. Text fields, the group picker, the
 * admin switch and the tag boxes write each change straight into m_draft, while the rights editor
 * keeps its own values until draft() merges the two. Whatever depends on the tour's options, that
 * is groups, rights and tags, is filled by takeOptions(), once at the end of construction and
 * again when CrewModel reports a new revision. save() hands the merged draft to the model.
 */
#include "crew/views/CrewMemberEditSheet.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/CrewName.h"
#include "crew/CrewStatus.h"
#include "crew/views/CrewRightsEditor.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

CrewMemberEditSheet::CrewMemberEditSheet(AppStore &store, const CrewMember &m, QWidget *parent)
    : CrewSheetBase(store, CrewName::display(m.name), L10n::t("Save"), false, parent), m_member(m),
      m_draft(CrewMemberDraft::from(m))
{
    setObjectName(QStringLiteral("crewMemberEditSheet"));
    QFormLayout *person = m_frame->form();
    person->addRow(DayUi::label(L10n::t("Person"), Fs::headline()));
    m_name = addLine(person, L10n::t("Name"), QString(), m_draft.name);
    m_role = addLine(person, L10n::t("Role on tour"), QString(), m_draft.role);
    m_email = addLine(person, L10n::t("Email"), QString(), m_draft.email);
    m_phone = addLine(person, L10n::t("Phone"), QString(), m_draft.phone);
    m_group = new QComboBox;
    m_group->setAccessibleName(L10n::t("Group"));
    person->addRow(L10n::t("Group"), m_group);

    QFormLayout *rights = m_frame->addSection(L10n::t("Rights"));
    m_rights = new CrewRightsEditor(true);
    m_rights->setValues({m_draft.permission, m_draft.custom, m_draft.visibility, m_draft.visGroups});
    rights->addRow(m_rights);
    // The admin switch exists only for a connected member, so m_admin stays null for the others
    // and adminSwitch() can return null.
    if (m.connected) {
        m_admin = SheetFrame::addCheck(rights, L10n::t("Tour admin (may change everything, sees everything)"));
        m_admin->setChecked(m_draft.tourAdmin);
        // On the user's own entry the switch shows the flag but can't be changed.
        m_admin->setEnabled(!m.isMe);
        connect(m_admin, &QCheckBox::toggled, this, [this](bool on) { m_draft.tourAdmin = on; });
    }

    QFormLayout *tags = m_frame->addSection(L10n::t("Tags"));
    m_tagsHost = tags->parentWidget();
    auto *tagList = new QWidget;
    m_tagsColumn = RBBox::column(tagList, 4);
    tags->addRow(tagList);
    tags->addRow(SheetFrame::hint(L10n::t("Tags are small teams across groups, e.g. Drivers or Merch.")));

    // The name is the one text field that also refreshes the save button, as canSave() is asked
    // again only here and once during construction.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_draft.name = t;
        m_frame->setCanSave(m_draft.canSave());
    });
    connect(m_role, &QLineEdit::textChanged, this, [this](const QString &t) { m_draft.role = t; });
    connect(m_email, &QLineEdit::textChanged, this, [this](const QString &t) { m_draft.email = t; });
    connect(m_phone, &QLineEdit::textChanged, this, [this](const QString &t) { m_draft.phone = t; });
    connect(m_group, &QComboBox::currentIndexChanged, this, [this](int i) {
        // A combo box reports -1 when nothing is selected, for instance after it was emptied; the
        // draft then keeps the group it had.
        if (i < 0)
            return;
        m_draft.groupId = m_group->itemData(i).toString();
        rebuildTags();
    });
    connect(&CrewModel::shared(), &CrewModel::changed, this, &CrewMemberEditSheet::takeOptions);
    m_frame->setOnSave([this] { save(); });
    m_frame->setCanSave(m_draft.canSave());
    // Comes last because it fills the picker, the rights editor and the tag column, which must all
    // exist by now.
    takeOptions();
}

void CrewMemberEditSheet::takeOptions()
{
    // Rebuilt only when the options change; what was typed or ticked stays in the draft.
    const CrewModel &model = CrewModel::shared();
    if (m_drawnRevision == model.revision())
        return;
    m_drawnRevision = model.revision();
    const auto &options = model.options();
    fillGroups(m_group, options, m_draft.groupId, L10n::t("No group"));
    // The rights chosen so far live in the editor and not in m_draft, so they are read before the
    // new options go in and put back afterwards.
    const CrewRightsEditor::Values kept = m_rights->values();
    m_rights->setOptions(options, options ? options->groups : QList<CrewGroupInfo>());
    m_rights->setValues(kept);
    rebuildTags();
}

void CrewMemberEditSheet::rebuildTags()
{
    // Column and m_tagBoxes are emptied together, since the list points at the boxes in that
    // column. Ticks aren't lost: they are in m_draft.tags, from which the new boxes are set.
    DayUi::clear(m_tagsColumn);
    m_tagBoxes.clear();
    const QList<CrewTagInfo> offered = m_draft.offeredTags(CrewModel::shared().options());
    for (const CrewTagInfo &tag : offered) {
        auto *row = new QWidget;
        auto *line = RBBox::row(row, 6);
        auto *box = new QCheckBox;
        box->setProperty("key", tag.id);
        box->setAccessibleName(tag.name);
        // Set before the signal is connected, so that drawing a box doesn't count as a toggle.
        box->setChecked(m_draft.tags.contains(tag.id));
        connect(box, &QCheckBox::toggled, this, [this, id = tag.id](bool on) { crewToggle(m_draft.tags, id, on); });
        line->addWidget(box);
        line->addWidget(crewDot(CrewHex::color(tag.color), 8));
        line->addWidget(DayUi::label(tag.name, Fs::body()));
        line->addStretch(1);
        m_tagsColumn->addWidget(row);
        m_tagBoxes.append(box);
    }
    // The section goes with its heading while no tag is on offer.
    m_tagsHost->setVisible(!offered.isEmpty());
    if (QLayout *body = m_tagsHost->parentWidget() ? m_tagsHost->parentWidget()->layout() : nullptr) {
        const int at = body->indexOf(m_tagsHost);
        // The heading is taken to be the item right before the section. Position 0 has none before
        // it, -1 means the section isn't in this layout, and an item without a widget is left
        // alone.
        if (QLayoutItem *heading = at > 0 ? body->itemAt(at - 1) : nullptr; heading && heading->widget())
            heading->widget()->setVisible(!offered.isEmpty());
    }
}

QCheckBox *CrewMemberEditSheet::tagBox(const QString &id) const
{
    return crewBoxFor(m_tagBoxes, id);
}

CrewMemberDraft CrewMemberEditSheet::draft() const
{
    return m_rights->into(m_draft);
}

void CrewMemberEditSheet::save()
{
    finish(CrewModel::shared().saveMember(m_store, m_tour, m_member, draft()));
}
