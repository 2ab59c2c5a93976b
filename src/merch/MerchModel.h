#pragma once

#include "merch/MerchItem.h"
#include "merch/MerchSelection.h"

#include <QtCore/QObject>

#include <optional>

// The one merch model. The navigation writes its selection (and the pending selection that a
// newly loaded tour takes over); the merch screens show it.
class MerchModel : public QObject {
    Q_OBJECT

public:
    static MerchModel &shared();

    const std::optional<MerchSelection> &selection() const { return m_selection; }
    void setSelection(const std::optional<MerchSelection> &value);

    const std::optional<MerchSelection> &pendingSelection() const { return m_pendingSelection; }
    void setPendingSelection(const std::optional<MerchSelection> &value) { m_pendingSelection = value; }

    // The items of the loaded tour; none until they have loaded.
    const std::optional<MerchItemsResponse> &items() const { return m_items; }
    void setItems(const std::optional<MerchItemsResponse> &value);

    // Back to the state of a fresh start (sign-out).
    void reset();

signals:
    void changed();

private:
    MerchModel() = default;

    std::optional<MerchSelection> m_selection;
    std::optional<MerchSelection> m_pendingSelection;
    std::optional<MerchItemsResponse> m_items;
};
