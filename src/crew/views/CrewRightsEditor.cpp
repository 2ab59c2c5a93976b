/*
 * Edits one set of rights: a level for what may be changed, a level for what is seen, and the
 * ticked areas and groups that go with "custom". m_values holds the state and the controls mirror
 * it. setOptions() and setValues() rebuild levels and tick boxes from it without emitting
 * changed(). A user's choice goes the other way, through take() or a tick box's handler into
 * m_values, and then out as changed(). Filling and picking a level both end in refresh(), which
 * decides which hints and tick blocks show.
 */
#include "crew/views/CrewRightsEditor.h"

#include "core/L10n.h"
#include "crew/CrewStatus.h"
#include "crew/views/CrewSmallViews.h"
#include "design/DayUi.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBText.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Gives no hint in three cases: the options are not there yet, no level has the key (as with ""
// for "Like the group"), or the level has none. refresh() then hides the hint label.
std::optional<QString> hintOf(const std::optional<CrewOptions> &options, bool permission, const QString &key)
{
    if (!options)
        return std::nullopt;
    for (const CrewLevel &level : permission ? options->permissions : options->visibility) {
        if (level.key == key)
            return level.hint ? std::optional(L10n::t(*level.hint)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

CrewRightsEditor::CrewRightsEditor(bool likeTheGroup, QWidget *parent) : QWidget(parent), m_likeTheGroup(likeTheGroup)
{
    auto *column = RBBox::column(this, 8);
    // Returns the form and hands its host widget back through the reference, because the
    // constructor needs both: the form for rows, the host to place or take out as a whole.
    const auto block = [](QWidget *&host) {
        host = new QWidget;
        auto *form = new QFormLayout(host);
        form->setContentsMargins(0, 0, 0, 0);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        return form;
    };
    // A level picker: a pop-up, or a column of radio buttons.
    const auto picker = [this](QFormLayout *form, const QString &label, QComboBox *&box, QVBoxLayout *&radios) {
        // Sets just one of box and radios; the other stays nullptr. fillLevels(), choices() and
        // choose() tell the two forms apart by whether the box pointer is null.
        if (m_likeTheGroup) {
            box = new QComboBox;
            box->setAccessibleName(label);
            form->addRow(label, box);
        } else {
            auto *host = new QWidget;
            radios = RBBox::column(host, 4);
            form->addRow(label, host);
        }
    };
    QWidget *permissionBlock = nullptr;
    QFormLayout *form = block(permissionBlock);
    picker(form, L10n::t("May change"), m_permission, m_permissionRadios);
    m_permissionHint = SheetFrame::hint(QString());
    form->addRow(m_permissionHint);
    auto *areas = new QWidget;
    m_areasHost = RBBox::column(areas);
    form->addRow(areas);
    column->addWidget(permissionBlock);
    form = block(m_visibilityBlock);
    picker(form, L10n::t("Sees"), m_visibility, m_visibilityRadios);
    m_visibilityHint = SheetFrame::hint(QString());
    form->addRow(m_visibilityHint);
    auto *groups = new QWidget;
    m_groupsHost = RBBox::column(groups);
    form->addRow(groups);
    column->addWidget(m_visibilityBlock);

    for (QComboBox *box : {m_permission, m_visibility}) {
        if (!box)
            continue;
        // The signal also fires when code moves the index, which is how choose() reaches take().
        // Index -1 means no selection and must not overwrite the stored key with an empty one,
        // since "" stands for "Like the group".
        connect(box, &QComboBox::currentIndexChanged, this, [this, box](int index) {
            if (index >= 0)
                take(box == m_permission, box->itemData(index).toString());
        });
    }
}

// Stores the key before refreshing and emitting, so listeners of changed() already read the new
// values. The ticked areas or groups are kept when the level leaves "custom", so they reappear
// when it comes back.
void CrewRightsEditor::take(bool permission, const QString &key)
{
    (permission ? m_values.permission : m_values.visibility) = key;
    refresh();
    emit changed();
}

void CrewRightsEditor::fillLevels(bool permission, const QList<CrewLevel> &levels, const QString &current)
{
    QList<std::pair<QString, QString>> items;
    if (m_likeTheGroup)
        items.append({QString(), L10n::t("Like the group")});
    for (const CrewLevel &level : levels)
        items.append({level.key, L10n::t(level.label)});
    if (QComboBox *box = permission ? m_permission : m_visibility) {
        // clear() and the first addItem() move the current index; without the blocker, each refill
        // would run take() and replace the stored key.
        const QSignalBlocker block(box);
        box->clear();
        for (const auto &[key, title] : items)
            box->addItem(title, key);
        // A stored key that no level offers selects nothing and is sent back unchanged.
        box->setCurrentIndex(box->findData(current));
        return;
    }
    QVBoxLayout *column = permission ? m_permissionRadios : m_visibilityRadios;
    DayUi::clear(column);
    // Slot 0 holds the permission radios and slot 1 the visibility radios. Each set sits in a host
    // widget of its own, so Qt's automatic exclusivity does not mix the two.
    QList<QRadioButton *> &radios = m_radios[permission ? 0 : 1];
    radios.clear();
    for (const auto &[key, title] : items) {
        auto *radio = new QRadioButton(RBText::literal(title));
        radio->setProperty("key", key);
        // Checked before the connection is made, so filling does not call take().
        radio->setChecked(key == current);
        // Picking another radio toggles two of them, one off and one on; reacting to "on" alone
        // gives one change per pick.
        connect(radio, &QRadioButton::toggled, this, [this, permission, key](bool on) {
            if (on)
                take(permission, key);
        });
        column->addWidget(radio);
        radios.append(radio);
    }
}

QStringList CrewRightsEditor::choices(bool permission) const
{
    QStringList keys;
    if (QComboBox *box = permission ? m_permission : m_visibility) {
        for (int i = 0; i < box->count(); ++i)
            keys.append(box->itemData(i).toString());
    } else {
        for (QRadioButton *radio : m_radios[permission ? 0 : 1])
            keys.append(radio->property("key").toString());
    }
    return keys;
}

// Acts through the control, so a real change runs take() and emits changed() as a user's pick
// would; choosing the current key does nothing. For a key not offered, the pop-up loses its
// selection and the radios stay as they are, and m_values keeps its key in both forms.
void CrewRightsEditor::choose(bool permission, const QString &key)
{
    if (QComboBox *box = permission ? m_permission : m_visibility) {
        box->setCurrentIndex(box->findData(key));
        return;
    }
    for (QRadioButton *radio : m_radios[permission ? 0 : 1]) {
        if (radio->property("key").toString() == key)
            radio->setChecked(true);
    }
}

// The toggle handlers keep a reference to `set` and write to it long after this returns. It must
// therefore be a member that lives as long as the boxes, such as m_values.custom, and not a local.
QWidget *CrewRightsEditor::checkBlock(const QString &heading, const QList<std::pair<QString, QString>> &items,
                                      QSet<QString> &set, QList<QCheckBox *> &boxes)
{
    auto *block = new QWidget;
    auto *column = RBBox::column(block, 4);
    column->addWidget(DayUi::label(heading, Fs::weighted(Fs::callout(), QFont::DemiBold)));
    boxes.clear();
    for (const auto &[key, title] : items) {
        auto *box = new QCheckBox(RBText::literal(title));
        box->setProperty("key", key);
        box->setChecked(set.contains(key));
        connect(box, &QCheckBox::toggled, this, [this, &set, key](bool on) {
            crewToggle(set, key, on);
            emit changed();
        });
        column->addWidget(box);
        boxes.append(box);
    }
    return block;
}

void CrewRightsEditor::setOptions(const std::optional<CrewOptions> &options, const QList<CrewGroupInfo> &groups)
{
    m_options = options;
    m_offered = groups;
    // With no options the lists are empty: a person's picker still offers "Like the group", a
    // group's radios vanish.
    fillLevels(true, options ? options->permissions : QList<CrewLevel>(), m_values.permission);
    fillLevels(false, options ? options->visibility : QList<CrewLevel>(), m_values.visibility);
    DayUi::clear(m_areasHost);
    DayUi::clear(m_groupsHost);
    QList<std::pair<QString, QString>> areas;
    if (options) {
        for (const CrewArea &area : options->areas)
            areas.append({area.key, L10n::t(area.label)});
    }
    m_areas = checkBlock(L10n::t("Areas they may change"), areas, m_values.custom, m_areaBoxes);
    m_areasHost->addWidget(m_areas);
    QList<std::pair<QString, QString>> others;
    for (const CrewGroupInfo &g : groups)
        others.append({g.id, g.name});
    // A group's sheet hides the block when there are no groups to tick; a person's sheet shows it
    // under "custom" even when empty.
    m_groupsOffered = !others.isEmpty() || m_likeTheGroup;
    m_groups = checkBlock(L10n::t("Also sees what is meant for"), others, m_values.visGroups, m_groupBoxes);
    m_groupsHost->addWidget(m_groups);
    refresh();
}

// Boxes and radios take their checked state when built, so new values go in by a full rebuild with
// the options and groups given last.
void CrewRightsEditor::setValues(const Values &values)
{
    m_values = values;
    setOptions(m_options, m_offered);
}

// Taking the block out of the layout does not change its parent; that happens when the caller adds
// it to another layout. The editor goes on updating the hint and groups inside it, so the block
// has to live as long as the editor is in use.
QWidget *CrewRightsEditor::takeVisibilityBlock()
{
    layout()->removeWidget(m_visibilityBlock);
    return m_visibilityBlock;
}

QCheckBox *CrewRightsEditor::areaBox(const QString &key) const
{
    return crewBoxFor(m_areaBoxes, key);
}

QCheckBox *CrewRightsEditor::groupBox(const QString &id) const
{
    return crewBoxFor(m_groupBoxes, id);
}

void CrewRightsEditor::refresh()
{
    const auto permissionHint = hintOf(m_options, true, m_values.permission);
    m_permissionHint->setText(permissionHint.value_or(QString()));
    m_permissionHint->setVisible(permissionHint.has_value());
    const auto visibilityHint = hintOf(m_options, false, m_values.visibility);
    m_visibilityHint->setText(visibilityHint.value_or(QString()));
    m_visibilityHint->setVisible(visibilityHint.has_value());
    // Both blocks are nullptr until setOptions() has run once.
    if (m_areas)
        m_areas->setVisible(m_values.permission == QLatin1String("custom"));
    if (m_groups)
        m_groups->setVisible(m_values.visibility == QLatin1String("custom") && m_groupsOffered);
}
