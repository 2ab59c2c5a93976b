#pragma once

#include "plan/PlanRecords.h"
#include "plan/PlanRouting.h"

#include <QtWidgets/QWidget>

#include <functional>

class PlanStandIn;
class QLabel;
class QToolButton;
class QPushButton;
class RBIconLabel;
class RBPill;

// The "where" cell of a routing row: the place (or a way to add one), a button to the map,
// a button to edit the place, the drive to the day and the show's open items. Sends nothing:
// the place buttons ask the page for the place sheet of the day.
class PlanRoutingWhere : public QWidget {
    Q_OBJECT

public:
    PlanRoutingWhere(const PlanDay &day, bool canEdit, std::function<void(const PlanRoutingSheet &)> open,
                     QWidget *parent = nullptr);

    // "from %@ · km · time · over 12 h".
    static QString legLine(const PlanLeg &leg, const QString &km) { return planLegLine(leg, km); }

    QLabel *placeLabel() const { return m_place; }
    QLabel *cityLabel() const { return m_city; }
    // The buttons are drawn by stand-ins until they are first used; asking for one makes it.
    QPushButton *addButton() const;
    QLabel *noPlaceLabel() const { return m_noPlace; }
    QToolButton *mapsButton() const;
    QToolButton *editButton() const;
    RBIconLabel *driveLine() const { return m_drive; }
    RBIconLabel *allSetLine() const { return m_allSet; }
    RBPill *todoPill() const { return m_pill; }
    QLabel *todoLabel() const { return m_todo; }
    QWidget *todoLine() const { return m_todoLine; }

private:
    QLabel *m_place = nullptr;
    PlanStandIn *m_addStandIn = nullptr;
    PlanStandIn *m_mapsStandIn = nullptr;
    PlanStandIn *m_editStandIn = nullptr;
    QLabel *m_city = nullptr;
    QPushButton *m_add = nullptr;
    QLabel *m_noPlace = nullptr;
    QToolButton *m_maps = nullptr;
    QToolButton *m_edit = nullptr;
    RBIconLabel *m_drive = nullptr;
    RBIconLabel *m_allSet = nullptr;
    RBPill *m_pill = nullptr;
    QLabel *m_todo = nullptr;
    QWidget *m_todoLine = nullptr;
};
