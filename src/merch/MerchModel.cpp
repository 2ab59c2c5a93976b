#include "merch/MerchModel.h"

MerchModel &MerchModel::shared()
{
    static MerchModel *model = new MerchModel; // lives for the whole run
    return *model;
}

void MerchModel::setSelection(const std::optional<MerchSelection> &value)
{
    m_selection = value;
    emit changed();
}

void MerchModel::setItems(const std::optional<MerchItemsResponse> &value)
{
    m_items = value;
    emit changed();
}

void MerchModel::reset()
{
    m_pendingSelection.reset();
    m_selection.reset();
    m_items.reset();
    emit changed();
}
