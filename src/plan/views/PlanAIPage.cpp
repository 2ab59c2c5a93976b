/*
 * Shows one of four bodies inside a fixed page frame, chosen from the state of the model that the
 * page creates and owns. Each change signal from the model runs refresh(), which rebuilds the body
 * when the mode or the model's serial has moved on, and otherwise just syncs the widgets in place.
 * That keeps the text editor and the review cards alive through small changes such as the busy
 * flag.
 */
#include "plan/views/PlanAIPage.h"

#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBEmptyState.h"
#include "design/RBLoading.h"
#include "plan/PlanAIModel.h"
#include "plan/views/PlanAIRecentList.h"
#include "plan/views/PlanAIReview.h"
#include "plan/views/PlanAISourceCard.h"
#include "plan/views/PlanImportKit.h"
#include "design/RBErrorLine.h"
#include "plan/views/PlanPieces.h"

#include <QtWidgets/QVBoxLayout>

PlanAIPage::PlanAIPage(AppStore &store, QWidget *parent) : QWidget(parent), m_model(new PlanAIModel(store, this))
{
    auto *body = new QWidget;
    m_column = RBBox::column(body, 16);
    m_frame = new PlanPageFrame(L10n::t("AI import"), std::nullopt,
                                L10n::t("Paste an advance email or drop a PDF or photo. The AI suggests entries – you check "
                                        "them before anything is saved."),
                                980, body);
    auto *layout = RBBox::column(this);
    layout->addWidget(m_frame);
    connect(m_model, &PlanAIModel::changed, this, &PlanAIPage::refresh);
    // The first refresh() must come before start(): m_shown is still empty and so differs from
    // every mode, which forces a rebuild and creates m_error. The signal is already connected, so
    // changes made by start() reach the page.
    refresh();
    m_model->start();
}

PlanAIReview *PlanAIPage::review() const
{
    return m_review;
}

PlanAISourceCard *PlanAIPage::sourceCard() const
{
    return m_source;
}

// The order decides: an open import wins over the loaded info, so the review shows even though the
// info is there too. Without either, loaded() tells a finished load that brought nothing from one
// still under way.
PlanAIPage::Mode PlanAIPage::mode() const
{
    if (m_model->imp())
        return Mode::Review;
    if (m_model->info())
        return Mode::Source;
    return m_model->loaded() ? Mode::Failed : Mode::Loading;
}

void PlanAIPage::refresh()
{
    // The serial catches a change of content within the same mode, which comparing modes alone
    // would miss.
    if (mode() != m_shown || m_model->serial() != m_serial)
        rebuild();
    m_error->setText(m_model->error());
    if (m_source)
        m_source->sync();
    if (m_review)
        m_review->sync();
}

void PlanAIPage::rebuild()
{
    m_shown = mode();
    m_serial = m_model->serial();
    PlanImportKit::clear(m_column);
    // Reset at once, so that refresh() syncs only what this rebuild creates.
    m_source = nullptr;
    m_recent = nullptr;
    m_review = nullptr;
    m_error = new RBErrorLine;

    switch (*m_shown) {
    case Mode::Review:
        m_review = new PlanAIReview(*m_model);
        m_column->addWidget(m_review);
        break;
    case Mode::Loading: {
        auto *loading = new RBLoading(L10n::t("Loading AI import…"));
        loading->setMinimumHeight(220);
        m_column->addWidget(loading);
        break;
    }
    case Mode::Failed: {
        QPointer<PlanAIModel> model = m_model;
        m_column->addWidget(PlanImportKit::notLoaded(QStringLiteral("sparkles"), L10n::t("AI import not loaded"), [model] {
            if (model)
                model->load();
        }));
        break;
    }
    case Mode::Source: {
        m_source = new PlanAISourceCard(*m_model);
        m_column->addWidget(new RBCard(L10n::t("Source"), QStringLiteral("doc.text.magnifyingglass"), 16, m_source));
        const auto &recent = m_model->info()->recent;
        if (recent && !recent->isEmpty()) {
            // With recent imports the error line goes between the two cards, next to the source it
            // concerns. The return skips the shared line at the end, which would add it a second
            // time.
            m_column->addWidget(m_error);
            m_recent = new PlanAIRecentList(*m_model, *recent);
            m_column->addWidget(new RBCard(L10n::t("Recent AI imports"), QStringLiteral("clock.arrow.circlepath"), 16, m_recent));
            return;
        }
        break;
    }
    }
    m_column->addWidget(m_error);
}
