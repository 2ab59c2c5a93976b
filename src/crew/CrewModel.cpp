#include "crew/CrewModel.h"

CrewModel &CrewModel::shared()
{
    static CrewModel *model = new CrewModel; // lives for the whole run
    return *model;
}

void CrewModel::setSelection(const std::optional<CrewSelection> &value)
{
    m_selection = value;
    emit changed();
}

void CrewModel::reset()
{
    m_pendingSelection.reset();
    setSelection(std::nullopt);
}
