#include "plan/PlanModel.h"

PlanModel &PlanModel::shared()
{
    static PlanModel *model = new PlanModel; // lives for the whole run
    return *model;
}

void PlanModel::setPage(const std::optional<PlanPage> &value)
{
    m_page = value;
    emit changed();
}

void PlanModel::reset()
{
    setPage(std::nullopt);
}
