#pragma once

#include "crew/CrewRecords.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class CrewPane;

// Food, allergies and shirt sizes of everyone on the tour.
class CrewSummaryPane : public QWidget {
    Q_OBJECT
public:
    explicit CrewSummaryPane(QWidget *parent = nullptr);

private:
    void rebuild();
    CrewPane *m_pane;
    quint64 m_drawn = 0;
};
