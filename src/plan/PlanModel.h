#pragma once

#include "plan/PlanPage.h"

#include <QtCore/QObject>

#include <optional>

// The one plan model. The navigation chooses its page; the plan screens show it.
class PlanModel : public QObject {
    Q_OBJECT

public:
    static PlanModel &shared();

    const std::optional<PlanPage> &page() const { return m_page; }
    void setPage(const std::optional<PlanPage> &value);

    // Back to the state of a fresh start (sign-out).
    void reset();

signals:
    void changed();

private:
    PlanModel() = default;

    std::optional<PlanPage> m_page;
};
