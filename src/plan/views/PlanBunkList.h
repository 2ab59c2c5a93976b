#pragma once

#include "plan/PlanBusRecords.h"

#include "core/TourScope.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

class AppStore;
class QComboBox;

// The bunks of a vehicle as a list beside the drawing: one row per slot with a drop-down of
// the tour's people. Choosing writes through the bunk plan model at once; a guest is entered
// only in the drawing.
class PlanBunkList : public QWidget {
    Q_OBJECT

public:
    PlanBunkList(AppStore &store, const PlanVehicle &v, const QList<PlanBunkPerson> &people, QWidget *parent = nullptr);

    // The value a row shows for its bunk: the member, "guest", or empty.
    static QString currentValue(const PlanBunkSlot &slot);
    // The chooser of one bunk.
    QComboBox *picker(const PlanBunkSlot &slot);
    QList<QComboBox *> pickers() const { return m_pickers; }

    QCoro::Task<> choose(int row, QString value);

private:
    void refresh();

    TourScope m_scope; // the tour whose plan it shows
    PlanVehicle m_v;
    QList<PlanBunkPerson> m_people;
    QList<QComboBox *> m_pickers;
};
