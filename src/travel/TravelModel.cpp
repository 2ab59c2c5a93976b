#include "travel/TravelModel.h"

TravelModel &TravelModel::shared()
{
    static TravelModel *model = new TravelModel; // lives for the whole run
    return *model;
}

void TravelModel::setKind(TravelKind value)
{
    const bool different = value != m_kind;
    m_kind = value;
    if (different)
        m_selection.reset();
    emit changed();
}

void TravelModel::setSelection(const std::optional<QString> &value)
{
    m_selection = value;
    emit changed();
}

void TravelModel::reset()
{
    m_kind = TravelKind::all;
    m_selection.reset();
    emit changed();
}
