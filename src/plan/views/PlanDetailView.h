#pragma once

#include "plan/PlanPage.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class QVBoxLayout;

// The detail column of the plan section: the open plan page, created afresh whenever the
// page changes (a page keeps no state across a switch). A page that nobody provided yet shows
// an empty state with its title.
class PlanDetailView : public QWidget {
    Q_OBJECT

public:
    explicit PlanDetailView(AppStore &store, QWidget *parent = nullptr);

    // The widget shown now: a page, or a placeholder.
    QWidget *current() const { return m_current; }

private:
    void refresh();

    AppStore &m_store;
    QVBoxLayout *m_column;
    QWidget *m_current = nullptr;
    // What is shown: none for the "select a tour" state, else the page (or no page).
    std::optional<std::optional<PlanPage>> m_shown;
    bool m_shownValid = false;
};
