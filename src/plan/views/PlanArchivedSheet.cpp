/*
 * Lists the archived tours and restores one on request. The constructor shows a spinner and starts
 * load(), whose result refresh() turns into rows or an empty state. Both load() and restore() are
 * coroutines: the sheet, and in restore() the store too, may be gone when they resume, so they
 * hold guarded pointers and check them before touching members. m_loaded and m_busy drive what
 * refresh() draws.
 */
#include "plan/views/PlanArchivedSheet.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBEmptyState.h"
#include "design/RBProgressSpinner.h"
#include "design/RBWidgets.h"
#include "plan/views/PlanTourWidgets.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using PlanTourWidgets::Look;

PlanArchivedSheet::PlanArchivedSheet(AppStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    setObjectName(QStringLiteral("planArchivedSheet"));
    m_frame = new SheetFrame(this, L10n::t("Archived tours"), QString());
    m_list = new QWidget;
    m_rows = RBBox::column(m_list, 10);
    SheetFrame::addWide(m_frame->form(), m_list);
    refresh();
    load();
}

// Rebuilds every row from the members, so each change to m_loaded, m_tours or m_busy needs a call
// here to become visible. Not loaded is tested before empty, otherwise the sheet would claim there
// are no tours while it is still waiting.
void PlanArchivedSheet::refresh()
{
    PlanTourWidgets::clear(m_rows);
    if (!m_loaded) {
        auto *spinner = new RBProgressSpinner;
        auto *text = PlanTourWidgets::secondary(L10n::t("Loading archived tours…"));
        m_rows->addWidget(PlanTourWidgets::row({spinner, text}));
        return;
    }
    if (m_tours.isEmpty()) {
        m_rows->addWidget(new RBEmptyState(QStringLiteral("archivebox"), L10n::t("No archived tours."), std::nullopt,
                                           std::nullopt, QString(), true));
        return;
    }
    for (const PlanArchivedTour &tour : std::as_const(m_tours)) {
        auto *line = new QWidget;
        line->setObjectName(QStringLiteral("archivedTour"));
        auto *h = RBBox::row(line, 12);
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        const bool hasArtist = tour.artist.has_value();
        // The artist leads with the tour's name beneath; without an artist the name moves up and
        // the second line is left out.
        QLabel *first = RBWidgets::textLabel(hasArtist ? *tour.artist : tour.name, false);
        first->setFont(Fs::weighted(Fs::body(), QFont::Medium));
        column->addWidget(first);
        if (hasArtist) {
            QLabel *name = PlanTourWidgets::secondary(tour.name);
            name->setFont(Fs::callout());
            column->addWidget(name);
        }
        QLabel *dates = PlanTourWidgets::secondary(DayFormat::range(tour.startDate, tour.endDate));
        dates->setFont(Fs::caption());
        column->addWidget(dates);
        h->addLayout(column, 1);
        h->addSpacing(8);
        QPushButton *restoreButton = PlanTourWidgets::button(L10n::t("Restore tour"), QString(), Look::Secondary);
        restoreButton->setEnabled(!m_busy);
        // The handler keeps its own copy of the tour, as the loop's reference does not outlive
        // this call.
        connect(restoreButton, &QPushButton::clicked, this, [this, tour] { restore(tour); });
        h->addWidget(restoreButton);
        m_rows->addWidget(line);
    }
}

QCoro::Task<> PlanArchivedSheet::load()
{
    QPointer<PlanArchivedSheet> self = this;
    const quint64 session = m_store.session();
    std::optional<PlanArchivedResponse> answer =
        co_await m_store.fetch<PlanArchivedResponse>(QStringLiteral("/api/v1/tours/archived"));
    // The sheet is checked first, because m_store is reached through it. An answer that arrives
    // after the session has changed is dropped: the list stays as it was and loadFinished is not
    // emitted.
    if (!self || m_store.session() != session)
        co_return;
    if (answer)
        m_tours = answer->tours;
    m_loaded = true;
    refresh();
    emit loadFinished();
}

// The tour is taken by value, so it lives in the coroutine itself; the refresh() below clears the
// row whose button started it, and the id is still needed after both waits.
QCoro::Task<> PlanArchivedSheet::restore(PlanArchivedTour tour)
{
    QPointer<PlanArchivedSheet> self = this;
    QPointer<AppStore> store = &m_store;
    // Set before the first wait and followed by refresh(), so every restore button is disabled
    // while the request runs.
    m_busy = true;
    m_frame->setBusy(true);
    refresh();
    // (Built before the co_await: GCC 12 cannot keep an initializer list across a suspension.)
    QJsonObject body;
    body.insert(QStringLiteral("archive"), false);
    const QString path = QStringLiteral("/api/v1/tour-archive/") + API::segment(tour.id);
    const std::optional<QString> failure = co_await m_store.trySend(path, QStringLiteral("POST"), body);
    // A value here means failure and holds the message. The sheet is then made usable again with
    // the error shown, so the user can retry; if it was closed meanwhile, there is nothing left to
    // update.
    if (failure) {
        if (self) {
            m_frame->setError(failure);
            m_busy = false;
            m_frame->setBusy(false);
            refresh();
        }
        co_return;
    }
    // From here the work goes through the guarded store, not m_store, so the restored tour is
    // still selected when the sheet was closed during the request.
    if (!store)
        co_return;
    // The tours are loaded again before the selection is set, so that the restored one can be
    // among them. The store is checked once more after this second wait.
    co_await store->loadTours();
    if (!store)
        co_return;
    store->setAppArea(std::nullopt);
    store->setSelectedTourID(tour.id);
    if (!self)
        co_return;
    m_busy = false;
    m_frame->setBusy(false);
    m_frame->dismiss();
}
