#pragma once

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class PlanImportModel;
class QPushButton;

// The rows of the "Recent imports" card: file and kind, who and when, how many entries, and
// the undo where the service still allows it.
class PlanImportRecentList : public QWidget {
    Q_OBJECT

public:
    explicit PlanImportRecentList(PlanImportModel &model, QWidget *parent = nullptr);

    // Follows the model's busy flag.
    void sync();

    QList<QPushButton *> undoButtons() const { return m_undo; }

private:
    PlanImportModel &m_model;
    QList<QPushButton *> m_undo;
};
