#pragma once

#include "advance/AdvanceSheetData.h"

#include <QtWidgets/QWidget>

// What applying a sheet gives the day sheet: one line per schedule entry with its time and a
// badge (new, the time it was, or already there), one per contact, and the "Advance" note.
class AdvancePlanList : public QWidget {
    Q_OBJECT

public:
    explicit AdvancePlanList(const AdvancePlan &plan, QWidget *parent = nullptr);

    // "20:00–21:30", "20:00", "–", or "––21:30" for an end alone.
    static QString timeText(const AdvancePlanEvent &event);
    // "Note “Advance” with 3 details" (translated), for n ≥ 1.
    static QString noteText(qsizetype n);
};
