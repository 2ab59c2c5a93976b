/*
 * Builds the whole summary card once, from the model's job as it stands at construction: stat
 * tiles, messages, then the button bar. Afterwards sync() changes nothing but the undo button's
 * enabled state, so a job that changes needs a new card. Both buttons hand their work to the
 * model.
 */
#include "plan/views/PlanImportDone.h"

#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBButtonBar.h"
#include "design/RBInlineMessage.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanImportModel.h"
#include "plan/views/PlanImportKit.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

PlanImportDone::PlanImportDone(PlanImportModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *column = RBBox::column(this, 12);
    // The model must already hold a job here, since it is dereferenced straight away.
    const PlanImportJob &job = *model.job();
    const std::optional<PlanImportResult> &result = job.result;

    auto *stats = new RBStatGrid;
    stats->setObjectName(QStringLiteral("doneStats"));
    // Created is shown even without a result, as 0. The row count appears whenever it is known,
    // the other counts from 1 up: created 12, rows 15, skipped 3 and invalid 0 make three tiles.
    stats->addTile(new RBStatTile(L10n::t("Created"), QString::number(result ? result->created.value_or(0) : 0), std::nullopt,
                                  RBTone::Accent));
    if (result) {
        if (result->rows)
            stats->addTile(new RBStatTile(L10n::t("Rows in the file"), QString::number(*result->rows)));
        if (result->skipped.value_or(0) >= 1)
            stats->addTile(new RBStatTile(L10n::t("Skipped (already there)"), QString::number(*result->skipped)));
        if (result->invalid.value_or(0) >= 1)
            stats->addTile(new RBStatTile(L10n::t("Rows with problems"), QString::number(*result->invalid), std::nullopt,
                                          RBTone::Danger));
        if (result->outside.value_or(0) >= 1)
            stats->addTile(new RBStatTile(L10n::t("Outside tour"), QString::number(*result->outside), std::nullopt,
                                          RBTone::Warning));
    }
    column->addWidget(stats);
    if (job.mailed.value_or(0) >= 1) {
        auto *mailed = new RBInlineMessage(planCount(*job.mailed, "1 invite emailed.", "%d invites emailed."), RBTone::Accent);
        mailed->setObjectName(QStringLiteral("mailed"));
        column->addWidget(mailed);
    }
    const bool undone = job.undone.value_or(false);
    if (undone) {
        auto *message = new RBInlineMessage(L10n::t("This import was undone."), RBTone::Neutral, QStringLiteral("arrow.uturn.backward"));
        message->setObjectName(QStringLiteral("undone"));
        column->addWidget(message);
    }

    QPointer<PlanImportModel> guard = &model;
    auto *leading = new QWidget;
    auto *row = RBBox::row(leading);
    // Three things must hold: a result, its undo flag, and a job not yet undone. Otherwise m_undo
    // stays null, which sync() and users of undoButton() have to allow for.
    if (result && result->undo.value_or(false) && !undone) {
        m_undo = PlanImportKit::button(L10n::t("Undo import"), false);
        m_undo->setObjectName(QStringLiteral("undoImport"));
        // The id is copied because `job` is a reference that ends with the constructor, while the
        // click comes later; the guard turns the click into nothing once the model is gone.
        connect(m_undo, &QPushButton::clicked, this, [guard, id = job.id] {
            if (guard)
                guard->undo(id);
        });
        row->addWidget(m_undo);
    }
    row->addStretch(1);
    m_another = PlanImportKit::button(L10n::t("Import another file"), true);
    m_another->setObjectName(QStringLiteral("another"));
    connect(m_another, &QPushButton::clicked, this, [guard] {
        if (guard)
            guard->another();
    });
    column->addWidget(new RBButtonBar(leading, {m_another}));
    sync();
}

void PlanImportDone::sync()
{
    if (m_undo)
        m_undo->setEnabled(!m_model.busy());
}
