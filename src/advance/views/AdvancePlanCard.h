#pragma once

#include "advance/AdvanceSheetData.h"

#include <QtWidgets/QWidget>

#include <optional>

class AdvanceModel;
class AppStore;
class QPushButton;
class QVBoxLayout;

// The content of the "Day sheet" card: the preview of what applying the sheet gives the day
// sheet, when it was last applied, and (as the card's accessory) "Apply", which saves unsaved
// edits and applies them in one request.
class AdvancePlanCard : public QWidget {
    Q_OBJECT

public:
    AdvancePlanCard(AppStore &store, AdvanceModel &model, QWidget *parent = nullptr);

    void refresh();
    // Applies: with unsaved edits as one save that applies, else the "apply" action.
    void apply();
    QPushButton *applyButton() const { return m_apply; }

private:
    AppStore &m_store;
    AdvanceModel &m_model;
    QVBoxLayout *m_column;
    QPushButton *m_apply;
    std::optional<std::pair<AdvancePlan, std::optional<QString>>> m_built;
};
