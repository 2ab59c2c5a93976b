/*
 * Holds the forms that edit a group, delete a group and edit a tag. They share one course: the
 * constructor builds the fields from the record and the model's options, handlers copy input into
 * a draft or a target id, and the save callback gives the result to the shared model through
 * finish(). The button is locked or freed by the handlers as the input changes. The tag form also
 * rebuilds its list of people whenever another parent group is chosen.
 */
#include "crew/views/CrewGroupSheets.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/CrewName.h"
#include "crew/CrewStatus.h"
#include "crew/views/CrewColorPicker.h"
#include "crew/views/CrewSmallViews.h"
#include "crew/views/CrewRightsEditor.h"
#include "crew/views/CrewSheetFrame.h"
#include "days/DayUi.h"
#include "design/Fs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

QStringList colorsOf(const std::optional<CrewOptions> &options)
{
    // Both edit forms use this; missing options give an empty list and so a picker without
    // swatches.
    return options ? options->colors : QStringList();
}

} // namespace

// --- Group edit ----------------------------------------------------------------------------

CrewGroupEditSheet::CrewGroupEditSheet(AppStore &store, const std::optional<CrewGroupInfo> &group, QWidget *parent)
    : CrewSheetBase(store, group ? group->name : L10n::t("New group"),
                    group ? L10n::t("Save group") : L10n::t("Create group"), false, parent),
      m_group(group), m_draft(CrewGroupDraft::from(group, CrewModel::shared().options()))
{
    setObjectName(QStringLiteral("crewGroupEditSheet"));
    // The options may be absent. The form still opens then, with no colours and no other groups to
    // choose from.
    const auto &options = CrewModel::shared().options();
    QFormLayout *form = m_frame->form();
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
            // Leaves out the group being edited; for a new group there is nothing to leave out.
            if (!group || g.id != group->id)
                others.append(g);
        }
    }
    m_rights->setOptions(options, others);
    // The options go in first, so the groups named in these values are already known to the
    // editor.
    m_rights->setValues({m_draft.permission, m_draft.custom, m_draft.visibility, m_draft.visGroups});
    change->addRow(m_rights);
    // Moves the visibility controls under the second heading. The editor goes on owning their
    // values, which is why draft() can still collect them.
    see->addRow(m_rights->takeVisibilityBlock());

    // Of the three handlers only this one checks canSave() again; initials and colour are just
    // stored.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_draft.name = t;
        m_frame->setCanSave(m_draft.canSave());
    });
    connect(m_initials, &QLineEdit::textChanged, this, [this](const QString &t) { m_draft.initials = t; });
    connect(m_colors, &CrewColorPicker::selectionChanged, this, [this](const QString &c) { m_draft.color = c; });
    m_frame->setOnSave([this] { save(); });
    m_frame->setCanSave(m_draft.canSave());
}

CrewGroupDraft CrewGroupEditSheet::draft() const
{
    // Name, initials and colour come from m_draft, permission and visibility from the editor. The
    // result is a new value, so this can be called at any time without touching the form.
    return m_rights->into(m_draft);
}

void CrewGroupEditSheet::save()
{
    finish(CrewModel::shared().saveGroup(m_store, m_tour, m_group, draft()));
}

// --- Delete group --------------------------------------------------------------------------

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
    // Reads for example "4 people · 12 items", so the user sees how much will move.
    QLabel *size = DayUi::label(QString::number(group.nMembers) + QLatin1Char(' ') + L10n::t("people") + QStringLiteral(" · ")
                                    + QString::number(group.nItems) + QLatin1Char(' ') + L10n::t("items"),
                                Fs::time());
    size->setObjectName(QStringLiteral("groupSize"));
    form->addRow(size);
    m_target = new QComboBox;
    m_target->setAccessibleName(L10n::t("Move to …"));
    // An empty id marks the dash as no choice. If the options are missing it is the only entry,
    // and saving stays locked.
    m_target->addItem(QStringLiteral("–"), QString());
    if (const auto &options = CrewModel::shared().options()) {
        for (const CrewGroupInfo &g : options->groups) {
            if (g.id != group.id)
                m_target->addItem(g.name, g.id);
        }
    }
    form->addRow(L10n::t("Move to …"), m_target);
    // The target is kept as an id and not as a row, and the button follows it: a group's id frees
    // it, the dash or a row of -1 locks it.
    connect(m_target, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_moveTo = i < 0 ? QString() : m_target->itemData(i).toString();
        m_frame->setCanSave(!m_moveTo.isEmpty());
    });
    m_frame->setOnSave([this] { save(); });
    // Needed here because filling the list happened before the handler was connected.
    m_frame->setCanSave(false);
}

void CrewDeleteGroupSheet::save()
{
    finish(CrewModel::shared().deleteGroup(m_store, m_tour, m_group.id, m_moveTo));
}

// --- Tag edit ------------------------------------------------------------------------------

CrewTagEditSheet::CrewTagEditSheet(AppStore &store, const std::optional<CrewTagInfo> &tag, QWidget *parent)
    : CrewSheetBase(store, tag ? tag->name : L10n::t("New tag"), tag ? L10n::t("Save tag") : L10n::t("Create tag"), false,
                    parent),
      m_tag(tag), m_draft(CrewTagDraft::from(tag, CrewModel::shared().options()))
{
    setObjectName(QStringLiteral("crewTagEditSheet"));
    const auto &options = CrewModel::shared().options();
    QFormLayout *form = m_frame->form();
    m_name = addLine(form, L10n::t("Name"), L10n::t("e.g. Drivers, Merch, Bus 1"), m_draft.name);
    m_initials = addLine(form, L10n::t("Short"), QStringLiteral("DR"), m_draft.initials);
    m_colors = new CrewColorPicker(colorsOf(options), m_draft.color);
    form->addRow(L10n::t("Color"), m_colors);
    m_parent = new QComboBox;
    m_parent->setAccessibleName(L10n::t("People from"));
    // Filled and set to the draft's parent before the handler below is connected, so the list of
    // people is not built twice at the start.
    fillGroups(m_parent, options, m_draft.parent, L10n::t("All groups"), L10n::t("Only") + QLatin1Char(' '));
    form->addRow(L10n::t("People from"), m_parent);

    QFormLayout *people = m_frame->addSection(L10n::t("Who has this tag"));
    auto *list = new QWidget;
    // rebuildPeople() fills this layout, so it must be made before the first call.
    m_people = new QVBoxLayout(list);
    m_people->setContentsMargins(0, 0, 0, 0);
    m_people->setSpacing(4);
    people->addRow(list);
    rebuildPeople();

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_draft.name = t;
        m_frame->setCanSave(m_draft.canSave());
    });
    connect(m_initials, &QLineEdit::textChanged, this, [this](const QString &t) { m_draft.initials = t; });
    connect(m_colors, &CrewColorPicker::selectionChanged, this, [this](const QString &c) { m_draft.color = c; });
    // The draft takes the new parent before the list is rebuilt, because the people offered are
    // worked out from the draft. An index of -1 counts as an empty parent.
    connect(m_parent, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_draft.parent = i < 0 ? QString() : m_parent->itemData(i).toString();
        rebuildPeople();
    });
    m_frame->setOnSave([this] { save(); });
    m_frame->setCanSave(m_draft.canSave());
}

// Replaces all rows with the people the draft offers for its present parent. The ticks are read
// from m_draft.members and not from the old boxes. Nothing here removes an id from that list, so
// someone ticked under one group, hidden by choosing another, is shown ticked again on the way
// back.
void CrewTagEditSheet::rebuildPeople()
{
    DayUi::clear(m_people);
    // The boxes go away with their rows, so the pointers must be dropped too before memberBox() is
    // asked again.
    m_boxes.clear();
    const QList<CrewMemberRef> offered = m_draft.offered(CrewModel::shared().options());
    if (offered.isEmpty())
        m_people->addWidget(DayUi::label(L10n::t("Nobody in this group yet."), Fs::body(), DayUi::Tone::Secondary));
    for (const CrewMemberRef &m : offered) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        auto *box = new QCheckBox(crewButtonText(CrewName::display(m.name)));
        box->setProperty("key", m.id);
        // Ticked before the handler is connected; otherwise drawing the list would itself write to
        // the draft.
        box->setChecked(m_draft.members.contains(m.id));
        // The id is captured as a copy, since `m` ends with the loop while the box lives on.
        connect(box, &QCheckBox::toggled, this, [this, id = m.id](bool on) { crewToggle(m_draft.members, id, on); });
        line->addWidget(box);
        if (m.groupName)
            line->addWidget(DayUi::label(*m.groupName, Fs::caption(), DayUi::Tone::Secondary));
        line->addStretch(1);
        m_people->addWidget(row);
        m_boxes.append(box);
    }
}

QCheckBox *CrewTagEditSheet::memberBox(const QString &id) const
{
    // Searches only the boxes now shown, so a member outside the chosen group is not found even
    // when the draft has the id.
    return crewBoxFor(m_boxes, id);
}

void CrewTagEditSheet::save()
{
    // The draft goes as it is, with no merging step: unlike the group form, every field here
    // writes to it directly. An empty m_tag means a new tag.
    finish(CrewModel::shared().saveTag(m_store, m_tour, m_tag, m_draft));
}
