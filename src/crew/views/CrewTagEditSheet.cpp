/*
 * Edits one tag, or a new one when none is given, through a draft that the controls write to as
 * the user changes them. The form is filled from the draft before the signals are connected, so
 * filling it does not count as an edit. The choice of group decides which people are listed, and
 * saving passes the draft to the crew model through finish().
 */
#include "crew/views/CrewTagEditSheet.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "crew/CrewName.h"
#include "crew/CrewStatus.h"
#include "crew/views/CrewColorPicker.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RBText.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Without loaded options the picker gets no colours to offer.
QStringList colorsOf(const std::optional<CrewOptions> &options)
{
    return options ? options->colors : QStringList();
}

} // namespace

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
    // The prefix goes before each group's name, so a group "Band" reads "Only Band" beside "All
    // groups".
    fillGroups(m_parent, options, m_draft.parent, L10n::t("All groups"), L10n::t("Only") + QLatin1Char(' '));
    form->addRow(L10n::t("People from"), m_parent);

    QFormLayout *people = m_frame->addSection(L10n::t("Who has this tag"));
    auto *list = new QWidget;
    m_people = RBBox::column(list, 4);
    people->addRow(list);
    rebuildPeople();

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_draft.name = t;
        // Only a change of name checks again whether the draft can be saved. A new rule in
        // canSave() about another field would need the same call in that field's handler.
        m_frame->setCanSave(m_draft.canSave());
    });
    connect(m_initials, &QLineEdit::textChanged, this, [this](const QString &t) { m_draft.initials = t; });
    connect(m_colors, &CrewColorPicker::selectionChanged, this, [this](const QString &c) { m_draft.color = c; });
    connect(m_parent, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The draft has to hold the new group before the rebuild, which asks the draft whom to
        // offer. An index of -1, with nothing chosen, counts as no group.
        m_draft.parent = i < 0 ? QString() : m_parent->itemData(i).toString();
        rebuildPeople();
    });
    m_frame->setOnSave([this] { save(); });
    m_frame->setCanSave(m_draft.canSave());
}

void CrewTagEditSheet::rebuildPeople()
{
    DayUi::clear(m_people);
    // The list points at the boxes just cleared from the layout, so both are emptied together;
    // otherwise memberBox() could return a box that is gone.
    m_boxes.clear();
    const QList<CrewMemberRef> offered = m_draft.offered(CrewModel::shared().options());
    if (offered.isEmpty())
        m_people->addWidget(DayUi::label(L10n::t("Nobody in this group yet."), Fs::body(), DayUi::Tone::Secondary));
    for (const CrewMemberRef &m : offered) {
        auto *row = new QWidget;
        auto *line = RBBox::row(row, 6);
        auto *box = new QCheckBox(RBText::literal(CrewName::display(m.name)));
        box->setProperty("key", m.id);
        // Ticks come from the draft and not from the old boxes, so they outlast a change of group.
        // Someone no longer listed is not taken out of the draft here. The tick is set before the
        // connection, so it does not write back.
        box->setChecked(m_draft.members.contains(m.id));
        // The id is captured by value because the list of offered people ends with this method,
        // long before a click.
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
    // Finds only people listed at the moment; for others the result is nullptr.
    return crewBoxFor(m_boxes, id);
}

void CrewTagEditSheet::save()
{
    // The task returned by finish() is not awaited: a QCoro task starts at once and runs on by
    // itself. The write goes to the tour stored when the sheet opened.
    finish(CrewModel::shared().saveTag(m_store, m_tour, m_tag, m_draft));
}
