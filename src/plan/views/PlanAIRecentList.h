#pragma once

#include "plan/PlanAIRecords.h"

#include <QtWidgets/QWidget>

class PlanAIModel;

// The rows of the "Recent AI imports" card: what was read, who and when, how many
// suggestions, whether they were saved or undone, and "Open".
class PlanAIRecentList : public QWidget {
    Q_OBJECT

public:
    PlanAIRecentList(PlanAIModel &model, const QList<PlanAIRecent> &items, QWidget *parent = nullptr);
};
