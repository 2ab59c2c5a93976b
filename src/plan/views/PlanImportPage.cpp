/*
 * Shows the import page as one of five views inside a lasting frame, picked from the model's
 * state. The model is a child of the page, and its changed signal runs refresh, which compares
 * mode and serial with those last built. If either differs the column is emptied and filled anew;
 * in both cases the error line and whichever cards exist are then brought up to date. The card
 * pointers are null for kinds the current view lacks, so code that uses them has to test them
 * first.
 */
#include "plan/views/PlanImportPage.h"

#include "design/RBBox.h"
#include "design/RBScreenShortcut.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "plan/PlanImportModel.h"
#include "plan/views/PlanImportDone.h"
#include "plan/views/PlanImportOptions.h"
#include "plan/views/PlanImportPreview.h"
#include "plan/views/PlanImportRecentList.h"
#include "plan/views/PlanImportUploadCard.h"
#include "plan/views/PlanImportKit.h"
#include "design/RBErrorLine.h"
#include "plan/views/PlanPieces.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

PlanImportPage::PlanImportPage(AppStore &store, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(new PlanImportModel(store, this))
{
    m_body = new QWidget;
    m_column = RBBox::column(m_body, 16);
    m_frame = new PlanPageFrame(
        L10n::t("Import"), std::nullopt,
        L10n::t("Routing, schedule or crew from a CSV, Excel or calendar file. You check everything before it is saved."),
        1100, m_body);
    auto *layout = RBBox::column(this);
    layout->addWidget(m_frame);
    // Escape cancels an open job from anywhere in the window while the page shows (a sheet over
    // it keeps Escape for itself).
    RB::screenShortcut(this, QKeySequence(Qt::Key_Escape), [this] {
        // m_options is set in the Job view alone, so Escape does nothing elsewhere. click() on a
        // disabled button is ignored, so Escape can do no more than the button itself.
        if (m_options)
            m_options->cancelButton()->click();
    });
    connect(m_model, &PlanImportModel::changed, this, &PlanImportPage::refresh);
    // This first refresh builds a view before start() runs, so a change that start() reports finds
    // m_error and the column ready.
    refresh();
    m_model->start();
}

PlanImportUploadCard *PlanImportPage::uploadCard() const
{
    return m_upload;
}

PlanImportRecentList *PlanImportPage::recentList() const
{
    return m_recent;
}

PlanImportOptions *PlanImportPage::optionsCard() const
{
    return m_options;
}

PlanImportDone *PlanImportPage::doneCard() const
{
    return m_done;
}

// The order of the tests decides: an open job hides the overview, and an overview already there
// means Upload whatever loaded() says. Failed is what remains when loaded() is true with neither
// job nor overview.
PlanImportPage::Mode PlanImportPage::mode() const
{
    if (const auto &job = m_model->job())
        return job->applied ? Mode::Done : Mode::Job;
    if (m_model->overview())
        return Mode::Upload;
    return m_model->loaded() ? Mode::Failed : Mode::Loading;
}

void PlanImportPage::refresh()
{
    const Mode now = mode();
    // m_shown starts empty and so differs from any mode, which makes the first call build and
    // gives m_error its object before it is used below. While the view stays at Job, a changed
    // serial is the sole trigger for new cards.
    if (now != m_shown || m_model->serial() != m_serial)
        rebuild();
    // Everything else (busy, error, typed text, switches) updates what is there.
    m_error->setText(m_model->error());
    if (m_upload)
        m_upload->sync();
    if (m_recent)
        m_recent->sync();
    if (m_options)
        m_options->sync();
    if (m_done)
        m_done->sync();
}

void PlanImportPage::rebuild()
{
    m_shown = mode();
    m_serial = m_model->serial();
    PlanImportKit::clear(m_column);
    m_upload = nullptr;
    m_recent = nullptr;
    m_options = nullptr;
    m_done = nullptr;
    // Each case below adds this line to the column at a place of its own; a case that left it out
    // would leave it without a parent and unseen.
    m_error = new RBErrorLine;

    switch (*m_shown) {
    case Mode::Loading:
        m_column->addWidget(planPageLoading(L10n::t("Loading import…")));
        m_column->addWidget(m_error);
        break;
    case Mode::Failed: {
        QPointer<PlanImportModel> model = m_model;
        m_column->addWidget(PlanImportKit::notLoaded(QStringLiteral("square.and.arrow.down"), L10n::t("Import not loaded"), [model] {
            if (model)
                model->load();
        }));
        m_column->addWidget(m_error);
        break;
    }
    case Mode::Upload: {
        m_upload = new PlanImportUploadCard(m_store, *m_model);
        m_column->addWidget(new RBCard(L10n::t("File"), QStringLiteral("doc.badge.arrow.up"), 16, m_upload));
        m_column->addWidget(m_error);
        if (!m_model->overview()->recent.isEmpty()) {
            m_recent = new PlanImportRecentList(*m_model);
            m_column->addWidget(
                new RBCard(L10n::t("Recent imports"), QStringLiteral("clock.arrow.circlepath"), 16, m_recent));
        }
        break;
    }
    case Mode::Job: {
        const PlanImportJob &job = *m_model->job();
        const QString title = job.filename && !job.filename->isEmpty() ? *job.filename : L10n::t("Preview");
        auto *preview = new PlanImportPreview(*m_model);
        m_column->addWidget(new RBCard(title, QStringLiteral("tablecells"), 16, preview));
        if (QWidget *table = PlanImportPreview::previewTable(job))
            m_column->addWidget(table);
        m_options = new PlanImportOptions(*m_model);
        m_column->addWidget(new RBCard(L10n::t("Options"), QStringLiteral("gearshape"), 16, m_options));
        m_column->addWidget(m_error);
        break;
    }
    case Mode::Done:
        m_done = new PlanImportDone(*m_model);
        m_column->addWidget(new RBCard(L10n::t("Import done"), QStringLiteral("checkmark.circle"), 16, m_done));
        m_column->addWidget(m_error);
        break;
    }
}
