#pragma once

#include "plan/PlanBusRecords.h"

#include "core/TourScope.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

#include <optional>

class AppStore;
class PlanDateField;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class SheetFrame;

// What the bunk plan page's sheet shows: a vehicle to add, or one to change.
struct PlanBusSheet {
    std::optional<PlanVehicle> vehicle;
    // "new", or "edit-" and the vehicle's id.
    QString id() const { return vehicle ? QStringLiteral("edit-") + vehicle->id : QStringLiteral("new"); }
};

// One section of the layout picker: the standard layouts (empty company) or a bus company's.
struct PlanPresetGroup {
    QString company;
    QList<PlanBusPreset> items;
    bool operator==(const PlanPresetGroup &) const = default;
};

// The sheet that adds a vehicle to the bunk plan or changes one: name, layout (a standard
// one, a bus company's, or an own number of bunks, decks and levels), bus company, the part
// of the tour it serves, notes. The service builds the drawing from the layout; its answer,
// the whole plan, is published through the bunk plan model.
class PlanVehicleEditor : public QDialog {
    Q_OBJECT

public:
    PlanVehicleEditor(AppStore &store, std::optional<PlanVehicle> vehicle, QWidget *parent = nullptr);

    // The layout sections, in the order their companies first appear.
    static QList<PlanPresetGroup> groups(const QList<PlanBusPreset> &presets);
    // The request body of the fields as they stand.
    QJsonObject body() const;
    QCoro::Task<> save();

    SheetFrame *frame() const { return m_frame; }
    QLineEdit *nameField() const { return m_name; }
    QComboBox *presetPicker() const { return m_preset; }
    QSpinBox *bunksField() const { return m_bunks; }
    QComboBox *decksPicker() const { return m_decks; }
    QComboBox *tiersPicker() const { return m_tiers; }
    QSpinBox *lowerField() const { return m_lower; }
    QLineEdit *companyField() const { return m_company; }
    QCheckBox *datedSwitch() const { return m_dated; }
    PlanDateField *startField() const { return m_startField; }
    PlanDateField *endField() const { return m_endField; }
    QPlainTextEdit *notesField() const { return m_notes; }
    QString preset() const { return m_presetKey; }
    QString start() const { return m_start; }
    QString end() const { return m_end; }

private:
    void fill();
    void refresh();
    bool refusedDay() const;

    TourScope m_scope; // the tour the sheet was opened on
    std::optional<PlanVehicle> m_vehicle;
    SheetFrame *m_frame;
    QLineEdit *m_name;
    QComboBox *m_preset;
    QSpinBox *m_bunks;
    QComboBox *m_decks;
    QComboBox *m_tiers;
    QSpinBox *m_lower;
    QLineEdit *m_company;
    QCheckBox *m_dated;
    PlanDateField *m_startField;
    PlanDateField *m_endField;
    QPlainTextEdit *m_notes;
    QString m_presetKey = QStringLiteral("std-dd-16");
    int m_lowerValue = 0;
    QString m_start;
    QString m_end;
};
