#pragma once

#include "plan/PlanTourRecords.h"

#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class QVBoxLayout;
class SheetFrame;

// The list of archived tours, each with "Restore tour". Restoring one selects it. A new sheet
// loads the list once; a failed load shows the empty state (the status bar says why).
class PlanArchivedSheet : public QDialog {
    Q_OBJECT

public:
    explicit PlanArchivedSheet(AppStore &store, QWidget *parent = nullptr);

    const QList<PlanArchivedTour> &tours() const { return m_tours; }
    bool loaded() const { return m_loaded; }
    SheetFrame *frame() const { return m_frame; }

    QCoro::Task<> load();
    QCoro::Task<> restore(PlanArchivedTour tour);

signals:
    void loadFinished();

private:
    void refresh();

    AppStore &m_store;
    SheetFrame *m_frame;
    QWidget *m_list;
    QVBoxLayout *m_rows;
    QList<PlanArchivedTour> m_tours;
    bool m_loaded = false;
    bool m_busy = false;
};
