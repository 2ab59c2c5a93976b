/*
 * Works out from the model's selection, sheet, error and overview which of five states the column
 * is in, and swaps its single child widget when that state changes. Signals that the model, the
 * tour or the selection changed run reloadIfNeeded() before refresh(), so a read that is due
 * starts before the state is judged. Two keys keep this quiet: m_key stops repeated reads,
 * m_stateKey stops repeated rebuilds.
 */
#include "advance/views/AdvanceDetailView.h"

#include "advance/AdvanceModel.h"
#include "advance/views/AdvanceUi.h"
#include "advance/views/AdvanceSheetPane.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/RBBox.h"
#include "design/RBSurface.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"

#include <QtWidgets/QBoxLayout>

AdvanceDetailView::AdvanceDetailView(AppStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(AdvanceModel::shared())
{
    rbCanvas(this);
    m_layout = RBBox::column(this);
    connect(&m_model, &AdvanceModel::changed, this, [this] {
        reloadIfNeeded();
        refresh();
    });
    connect(&m_store, &AppStore::selectedTourIDChanged, this, [this] {
        reloadIfNeeded();
        refresh();
    });
    // Goes past reloadIfNeeded(): tour and selection are the same after an update, so its key
    // would hold the read back.
    connect(&m_store, &AppStore::lastUpdateChanged, this, [this] { m_model.loadSheet(m_store); });
    reloadIfNeeded();
    refresh();
}

void AdvanceDetailView::reloadIfNeeded()
{
    const QString key = m_store.selectedTourID().value_or(QString()) + QLatin1Char('|') + m_model.selection().value_or(QString());
    if (key == m_key)
        return;
    // Stored before the read starts, so a changed() emitted while loadSheet() runs finds the key
    // equal and does not start another read.
    m_key = key;
    m_model.loadSheet(m_store);
}

void AdvanceDetailView::show(const QString &state, QWidget *widget)
{
    m_state = state;
    AdvanceUi::replace(m_layout, m_current, widget);
}

void AdvanceDetailView::refresh()
{
    const auto &selection = m_model.selection();
    const auto &sheet = m_model.sheet();
    QString state;
    if (selection) {
        if (sheet && sheet->date == *selection)
            state = QStringLiteral("pane|") + *selection;
        else if (m_model.sheetError())
            state = QStringLiteral("failed|") + *m_model.sheetError();
        else
            state = QStringLiteral("loading");
    } else if (m_model.overview() && !m_model.overview()->rows.isEmpty()) {
        state = QStringLiteral("placeholder");
    } else {
        state = QStringLiteral("empty");
    }
    // The key carries the date or the error text: going from one show's pane to another's builds a
    // new pane, while an edit within the same show leaves the pane, and the cursor in it, alone.
    if (state == m_stateKey)
        return;
    m_stateKey = state;
    if (state.startsWith(QLatin1String("pane|"))) {
        m_pane = new AdvanceSheetPane(m_store, m_model, *selection);
        show(QStringLiteral("pane"), m_pane);
    } else if (state.startsWith(QLatin1String("failed|"))) {
        show(QStringLiteral("failed"),
             new RBEmptyState(QStringLiteral("exclamationmark.triangle"), L10n::t("The advance sheet could not be loaded."),
                              *m_model.sheetError(), L10n::t("Try again"), QStringLiteral("arrow.clockwise"), true,
                              [this] { m_model.loadSheet(m_store); }));
    } else if (state == QLatin1String("loading")) {
        show(state, new RBLoading(L10n::t("Loading advance…")));
    } else if (state == QLatin1String("placeholder")) {
        show(state, new Placeholder(QStringLiteral("checklist"), L10n::t("Select a show")));
    } else {
        show(state, new QWidget);
    }
}
