#include "money/MoneyModel.h"

MoneyModel &MoneyModel::shared()
{
    static MoneyModel *model = new MoneyModel; // lives for the whole run
    return *model;
}

void MoneyModel::setSelection(const std::optional<QString> &value)
{
    m_selection = value;
    emit changed();
}

void MoneyModel::reset()
{
    m_pendingSelection.reset();
    setSelection(std::nullopt);
}
