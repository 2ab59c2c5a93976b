/*
 * Builds the sheet for adding or changing a vehicle and sends its fields to the service. The
 * constructor creates the widgets, lets fill() put in the starting values, and only then connects
 * the signals, so filling does not count as input. From there refresh() runs after changes and
 * decides which rows show and whether saving is possible. The layout key, the lower deck's bunks
 * and the two days live in members beside their widgets, and body() reads those members. save()
 * sends that body, then closes the sheet or shows the error in it.
 */
#include "plan/views/PlanVehicleEditor.h"

#include "core/AppStore.h"
#include "core/API.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "plan/PlanBusModel.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanDateField.h"

#include <QtCore/QPointer>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>

using namespace Qt::StringLiterals;

// Presets of one company are gathered even when they don't follow each other: the companies "", A,
// "", B give three sections, the first with two presets. Within a section the incoming order
// stays.
QList<PlanPresetGroup> PlanVehicleEditor::groups(const QList<PlanBusPreset> &presets)
{
    QList<PlanPresetGroup> out;
    for (const PlanBusPreset &p : presets) {
        auto it = std::find_if(out.begin(), out.end(), [&](const PlanPresetGroup &g) { return g.company == p.company; });
        if (it == out.end())
            out.append(PlanPresetGroup{p.company, {p}});
        else
            it->items.append(p);
    }
    return out;
}

PlanVehicleEditor::PlanVehicleEditor(AppStore &store, std::optional<PlanVehicle> vehicle, QWidget *parent)
    : QDialog(parent), m_scope(store), m_vehicle(std::move(vehicle))
{
    setObjectName(u"vehicleEditor"_s);
    m_frame = new SheetFrame(this, m_vehicle ? L10n::t("Edit vehicle") : L10n::t("Add vehicle"), L10n::t("Save"));
    // The sheet belongs to the tour it was opened on, so leaving that tour closes it without
    // saving.
    m_scope.onLeave(this, [this] { reject(); });
    QFormLayout *form = m_frame->form();

    // The name a new vehicle starts with; fill() replaces it when one is edited.
    m_name = new QLineEdit(u"Nightliner"_s);
    m_name->setPlaceholderText(L10n::t("e.g. Nightliner"));
    form->addRow(L10n::t("Name"), m_name);

    m_preset = new QComboBox;
    m_preset->setObjectName(u"presetPicker"_s);
    // Long layout names must not widen the sheet.
    m_preset->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_preset->setMinimumContentsLength(16);
    auto *model = new QStandardItemModel(m_preset);
    // An entry with a key can be picked and carries that key as its user data; one without becomes
    // a section header.
    auto add = [model](const QString &text, const std::optional<QString> &key) {
        auto *item = new QStandardItem(text);
        if (key) {
            item->setData(*key, Qt::UserRole);
        } else {
            // A section header: shown, never chosen.
            item->setFlags(Qt::NoItemFlags);
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        model->appendRow(item);
    };
    add(L10n::t("Own layout – set the number of bunks"), u"custom"_s);
    // The plan may not be loaded yet, and then the picker offers just the own layout. The entries
    // are read once here: later model changes run refresh(), which does not add presets.
    const auto &data = PlanBusModel::shared().data();
    for (const PlanPresetGroup &group : groups(data ? data->presets : QList<PlanBusPreset>())) {
        const bool standard = group.company.isEmpty();
        add(standard ? L10n::t("Standard nightliners") : group.company, std::nullopt);
        for (const PlanBusPreset &p : group.items) {
            QString text = standard ? L10n::t(p.name) : p.name;
            // A company's bus is based on one of the standard layouts, named as they are.
            if (p.base && !p.base->isEmpty())
                text += u" ("_s + L10n::t(*p.base) + u')';
            add(u"  "_s + text, p.key);
        }
    }
    m_preset->setModel(model);
    form->addRow(L10n::t("Bus layout"), m_preset);

    m_bunks = new QSpinBox;
    m_bunks->setObjectName(u"bunks"_s);
    // The upper limit comes from the plan, or is 30 without one, and is held to at least 1 so that
    // the range stays valid.
    m_bunks->setRange(1, std::max(1, data && data->maxBunks ? *data->maxBunks : 30));
    m_bunks->setValue(12);
    form->addRow(L10n::t("Number of bunks"), m_bunks);
    m_decks = new QComboBox;
    // The item data, not the index or text, is what fill() looks up and body() sends.
    m_decks->addItem(L10n::t("Single deck"), 1);
    m_decks->addItem(L10n::t("Double decker"), 2);
    form->addRow(L10n::t("Decks"), m_decks);
    m_tiers = new QComboBox;
    for (int n = 1; n <= 3; ++n)
        m_tiers->addItem(QString::number(n), n);
    m_tiers->setCurrentIndex(2);
    form->addRow(L10n::t("Levels"), m_tiers);
    m_lower = new QSpinBox;
    m_lower->setObjectName(u"lower"_s);
    form->addRow(L10n::t("Bunks on the lower deck"), m_lower);

    m_company = new QLineEdit;
    m_company->setPlaceholderText(L10n::t("optional"));
    form->addRow(L10n::t("Bus company"), m_company);
    m_dated = SheetFrame::addCheck(form, L10n::t("Only for part of the tour"));
    m_startField = new PlanDateField;
    m_startField->setObjectName(u"from"_s);
    m_startField->setAccessibleName(L10n::t("From"));
    form->addRow(L10n::t("From"), m_startField);
    m_endField = new PlanDateField;
    m_endField->setObjectName(u"to"_s);
    m_endField->setAccessibleName(L10n::t("To"));
    form->addRow(L10n::t("To"), m_endField);
    m_notes = SheetFrame::growingText(2, 5);
    form->addRow(L10n::t("Notes"), m_notes);
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(
        "Company layouts follow what the companies publish – the exact bus can differ, so check with them.")));

    // Has to come before the connections below, whose handlers would otherwise run on a
    // half-filled sheet.
    fill();

    connect(m_name, &QLineEdit::textChanged, this, &PlanVehicleEditor::refresh);
    // activated fires only when the user picks an entry, so setting the index in code leaves
    // m_presetKey alone.
    connect(m_preset, &QComboBox::activated, this, [this] {
        m_presetKey = m_preset->currentData(Qt::UserRole).toString();
        refresh();
    });
    connect(m_bunks, &QSpinBox::valueChanged, this, &PlanVehicleEditor::refresh);
    connect(m_decks, &QComboBox::currentIndexChanged, this, &PlanVehicleEditor::refresh);
    // Remembers the number the user entered; refresh() changes the field with signals blocked, so
    // this keeps the entry and not a clamped value.
    connect(m_lower, &QSpinBox::valueChanged, this, [this](int value) { m_lowerValue = value; });
    connect(m_dated, &QCheckBox::toggled, this, &PlanVehicleEditor::refresh);
    connect(m_startField, &PlanDateField::isoChanged, this, [this](const QString &day) { m_start = day; });
    connect(m_endField, &PlanDateField::isoChanged, this, [this](const QString &day) { m_end = day; });
    connect(m_startField, &PlanDateField::refusedChanged, this, &PlanVehicleEditor::refresh);
    connect(m_endField, &PlanDateField::refusedChanged, this, &PlanVehicleEditor::refresh);
    // The model's busy state shows in the sheet, so a change there has to refresh it.
    connect(&PlanBusModel::shared(), &PlanBusModel::changed, this, &PlanVehicleEditor::refresh);
    m_frame->setOnSave([this] { save(); });
    refresh();
}

void PlanVehicleEditor::fill()
{
    // The days start as the tour's, or today without an overview. They are set even for an undated
    // vehicle, so that ticking the switch shows a sensible span.
    const auto &overview = PlanModel::shared().overview();
    m_start = overview ? overview->tour.startDate : DayFormat::todayISO();
    m_end = overview ? overview->tour.endDate : DayFormat::todayISO();
    int bunks = 12, decks = 1, tiers = 3;
    if (m_vehicle) {
        const PlanVehicle &v = *m_vehicle;
        m_name->setText(v.name);
        m_presetKey = v.preset.value_or(u"custom"_s);
        m_company->setText(v.company.value_or(QString()));
        m_notes->setPlainText(v.notes.value_or(QString()));
        const PlanVehicleCustom c = v.custom.value_or(PlanVehicleCustom());
        // A vehicle on a ready-made layout may have no own numbers. Its totals step in, so
        // switching to the own layout starts from the present bus: 16 bunks on 2 decks fill in as
        // 16 and 2, with 3 levels.
        bunks = c.bunks.value_or(v.total);
        decks = c.decks.value_or(v.decks);
        tiers = c.tiers.value_or(3);
        m_lowerValue = c.lower.value_or(0);
        // One date is enough to tick the switch; the missing one keeps the default set above.
        if (v.startDate || v.endDate) {
            m_dated->setChecked(true);
            m_start = v.startDate.value_or(m_start);
            m_end = v.endDate.value_or(m_end);
        }
    }
    m_bunks->setValue(bunks);
    // findData() gives -1 for a value the picker lacks, and the maximum turns that into the first
    // entry.
    m_decks->setCurrentIndex(std::max(0, m_decks->findData(decks)));
    m_tiers->setCurrentIndex(std::max(0, m_tiers->findData(tiers)));
    // Needs the bunk number set above and must precede setValue(), which clamps to the range. At
    // least one bunk is left for the upper deck: 12 bunks allow 0 to 11, one bunk only 0.
    m_lower->setRange(0, std::max(0, m_bunks->value() - 1));
    {
        const QSignalBlocker block(m_lower);
        m_lower->setValue(m_lowerValue);
    }
    // For a key the picker doesn't list, the index becomes -1 and nothing shows as chosen, but
    // m_presetKey keeps the key and body() still sends it.
    m_preset->setCurrentIndex(m_preset->findData(m_presetKey, Qt::UserRole));
    m_startField->setIso(m_start);
    m_endField->setIso(m_end);
}

// Derives the sheet's state from the current fields alone, so it can run at any time and any
// number of times.
void PlanVehicleEditor::refresh()
{
    QFormLayout *form = m_frame->form();
    const bool custom = m_presetKey == u"custom"_s;
    form->setRowVisible(m_bunks, custom);
    form->setRowVisible(m_decks, custom);
    form->setRowVisible(m_tiers, custom);
    // The split between decks matters only for an own layout with two of them.
    form->setRowVisible(m_lower, custom && m_decks->currentData().toInt() == 2);
    form->setRowVisible(m_startField, m_dated->isChecked());
    form->setRowVisible(m_endField, m_dated->isChecked());
    {
        // A narrower range clamps the field, and its signal would overwrite m_lowerValue. With 8
        // remembered, changing 12 bunks to 6 shows 5, and going back to 12 shows 8 again. Retyping
        // a number passes through such short values too.
        const QSignalBlocker block(m_lower);
        m_lower->setRange(0, std::max(0, m_bunks->value() - 1));
        m_lower->setValue(m_lowerValue);
    }
    m_frame->setBusy(PlanBusModel::shared().busy());
    // A name of blanks counts as empty here, though body() sends the text as typed.
    m_frame->setCanSave(!planTrimBlanks(m_name->text()).isEmpty() && !refusedDay());
}

// Counts only while the switch is on: a refused day in a hidden row must not block saving.
bool PlanVehicleEditor::refusedDay() const
{
    // A typed day that is no day is never sent; the field says why.
    return m_dated->isChecked() && (m_startField->isRefused() || m_endField->isRefused());
}

QJsonObject PlanVehicleEditor::body() const
{
    // Without the switch both date keys are still sent, as empty text, whatever days the members
    // hold.
    const bool dated = m_dated->isChecked();
    QJsonObject body{{u"name"_s, m_name->text()},
                     {u"preset"_s, m_presetKey},
                     {u"company"_s, m_company->text()},
                     {u"notes"_s, m_notes->toPlainText()},
                     {u"start_date"_s, dated ? m_start : QString()},
                     {u"end_date"_s, dated ? m_end : QString()}};
    // A ready-made layout is given by its key alone; the four numbers go along only with the own
    // layout.
    if (m_presetKey == u"custom"_s) {
        const int decks = m_decks->currentData().toInt();
        body.insert(u"bunks"_s, m_bunks->value());
        body.insert(u"decks"_s, decks);
        body.insert(u"tiers"_s, m_tiers->currentData().toInt());
        // A single deck has no split, so 0 is sent whatever the hidden field last held.
        body.insert(u"lower"_s, decks == 2 ? m_lowerValue : 0);
    }
    return body;
}

QCoro::Task<> PlanVehicleEditor::save()
{
    // save() is public, so it checks for itself what otherwise only the disabled button would
    // prevent, including a second request while one runs.
    if (!m_scope.isBound() || m_frame->isBusy() || refusedDay())
        co_return;
    // The sheet can be closed and deleted during the request. After the co_await, members may be
    // used only once this pointer is tested; the copied scope stays usable without the sheet.
    QPointer<PlanVehicleEditor> self = this;
    const TourScope scope = m_scope;
    m_frame->setError(std::nullopt);
    // A new vehicle is posted to the collection, an existing one is put to its own path.
    const QString rest = m_vehicle ? u'/' + API::segment(m_vehicle->id) : QString();
    const QString method = m_vehicle ? u"PUT"_s : u"POST"_s;
    const QJsonObject json = body();
    const auto outcome = co_await PlanBusModel::shared().write(scope, rest, method, json);
    // On an error the sheet stays open with the fields as typed. An empty error text shows nothing
    // but still ends here, without closing the sheet.
    if (outcome.error) {
        if (self && !outcome.error->isEmpty())
            m_frame->setError(outcome.error);
        co_return;
    }
    // A smaller layout can drop bunks that people held. The notice goes to the store's banner and
    // not the sheet, so it appears even if the sheet is gone, but only while its tour is still
    // shown. A count of 3 gives "3 bunks no longer exist and were cleared".
    if (scope.isCurrent() && outcome.plan && outcome.plan->cleared.value_or(0) > 0) {
        const int n = *outcome.plan->cleared;
        scope.store()->setBanner(n == 1 ? L10n::t("1 bunk no longer exists and was cleared")
                               : L10n::t("%d bunks no longer exist and were cleared").replace(u"%d"_s, QString::number(n)));
    }
    if (self)
        m_frame->dismiss();
}
