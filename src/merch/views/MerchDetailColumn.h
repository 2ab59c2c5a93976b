#pragma once

#include "merch/MerchSelection.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;

// The merch section's detail column: the pane of the model's selection, built afresh whenever
// the selection changes.
class MerchDetailColumn : public QWidget {
    Q_OBJECT

public:
    explicit MerchDetailColumn(AppStore &store, QWidget *parent = nullptr);

    QWidget *pane() const { return m_pane; }

private:
    void refresh();

    AppStore &m_store;
    QWidget *m_pane = nullptr;
    std::optional<MerchSelection> m_shown;
    bool m_shownLoading = false;
};
