#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AdvanceModel;
#include "advance/views/AdvanceSheetPane.h"
class AppStore;
class QVBoxLayout;

// The detail column of advancing: loads the selected show's sheet and shows it in the sheet
// pane, "Loading advance…" until it is there, or the failure with a retry.
class AdvanceDetailView : public QWidget {
    Q_OBJECT

public:
    explicit AdvanceDetailView(AppStore &store, QWidget *parent = nullptr);

    AdvanceSheetPane *pane() const { return m_pane; }
    // What the column shows: "pane", "loading", "failed", "placeholder" or "empty".
    QString state() const { return m_state; }

private:
    void refresh();
    void reloadIfNeeded();
    void show(const QString &state, QWidget *widget);

    AppStore &m_store;
    AdvanceModel &m_model;
    QVBoxLayout *m_layout;
    QPointer<AdvanceSheetPane> m_pane;
    QPointer<QWidget> m_current;
    QString m_state;
    QString m_key; // tour|selection of the last sheet read started
    QString m_stateKey;
};
