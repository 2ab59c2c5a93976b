#pragma once

#include "crew/CrewRecords.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class CrewPane;

// The groups with their default rights.
class CrewGroupsPane : public QWidget {
    Q_OBJECT
public:
    explicit CrewGroupsPane(AppStore &store, QWidget *parent = nullptr);
    // "3 people · Read only · Their own stuff".
    static QString summary(const CrewGroupInfo &group, const CrewOptions &options);

private:
    void rebuild();
    AppStore &m_store;
    CrewPane *m_pane;
    quint64 m_drawn = 0;
};
