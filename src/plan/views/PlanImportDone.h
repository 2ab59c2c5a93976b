#pragma once

#include <QtWidgets/QWidget>

class PlanImportModel;
class QPushButton;

// The card of an applied job: what the import created and skipped, the invitations it sent,
// and the undo while the service allows it.
class PlanImportDone : public QWidget {
    Q_OBJECT

public:
    explicit PlanImportDone(PlanImportModel &model, QWidget *parent = nullptr);

    // Follows the busy flag.
    void sync();

    // Null when the import cannot be undone.
    QPushButton *undoButton() const { return m_undo; }
    QPushButton *anotherButton() const { return m_another; }

private:
    PlanImportModel &m_model;
    QPushButton *m_undo = nullptr;
    QPushButton *m_another;
};
