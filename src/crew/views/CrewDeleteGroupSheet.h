#pragma once

#include "crew/views/CrewSheetBase.h"

class QComboBox;

// Deletes a group after asking which group takes over its people and items.
class CrewDeleteGroupSheet : public CrewSheetBase {
    Q_OBJECT

public:
    CrewDeleteGroupSheet(AppStore &store, const CrewGroupInfo &group, QWidget *parent = nullptr);
    QComboBox *targetPicker() const { return m_target; }
    void save();

private:
    CrewGroupInfo m_group;
    QString m_moveTo;
    QComboBox *m_target;
};
