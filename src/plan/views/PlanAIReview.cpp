/*
 * Lays out the model's current import for checking: a header, a card for each proposal and a bar
 * to save or undo. The structure is fixed in the constructor, and sync() then updates the cards
 * and the state of the buttons. The buttons only call the model; the page that owns this view
 * hears of the change and either syncs or replaces it.
 */
#include "plan/views/PlanAIReview.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBButtonBar.h"
#include "design/RBEmptyState.h"
#include "design/RBInlineMessage.h"
#include "plan/PlanAIModel.h"
#include "plan/PlanImportFormat.h"
#include "plan/views/PlanAICard.h"
#include "plan/views/PlanImportKit.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

QString PlanAIReview::saveTitle(int pending)
{
    return planCount(pending, "Save 1 change", "Save %d changes");
}

PlanAIReview::PlanAIReview(PlanAIModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *column = RBBox::column(this, 16);
    // The model must hold an import when the review is built, as it is dereferenced unchecked. The
    // page ensures this by creating a review only in its review mode.
    const PlanAIImport &imp = *model.imp();
    QPointer<PlanAIModel> guard = &model;

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel *title = PlanImportKit::text(imp.summary ? *imp.summary : L10n::t("Suggestions"), Fs::title3(), RB::label(), true);
    title->setObjectName(QStringLiteral("summary"));
    titles->addWidget(title);
    QString count = planCount(imp.proposals.size(), "1 suggestion", "%d suggestions");
    if (imp.filename)
        count += QStringLiteral(" · ") + *imp.filename;
    QLabel *counted = PlanImportKit::text(count, Fs::callout(), RB::secondaryLabel());
    counted->setObjectName(QStringLiteral("count"));
    titles->addWidget(counted);
    header->addLayout(titles, 1);
    header->addSpacing(8);
    m_new = PlanImportKit::button(L10n::t("New AI import"), false, QStringLiteral("plus"));
    m_new->setObjectName(QStringLiteral("newImport"));
    connect(m_new, &QPushButton::clicked, this, [guard] {
        if (guard)
            guard->reset();
    });
    header->addWidget(m_new, 0, Qt::AlignTop);
    column->addLayout(header);

    if (imp.undone) {
        auto *undone = new RBInlineMessage(L10n::t("This import was undone."), RBTone::Neutral, QStringLiteral("arrow.uturn.backward"));
        undone->setObjectName(QStringLiteral("undone"));
        column->addWidget(undone);
    }
    // With no proposals the constructor ends here, so m_save, m_spinner and m_undo stay null and
    // m_cards stays empty. sync() relies on the null m_save to know this case.
    if (imp.proposals.isEmpty()) {
        auto *empty = new RBEmptyState(QStringLiteral("sparkles"), L10n::t("Nothing found to import."),
                                       L10n::t("Try a different text or file."), L10n::t("New AI import"),
                                       QStringLiteral("plus"), false, [guard] {
                                           if (guard)
                                               guard->reset();
                                       });
        empty->setMinimumHeight(220);
        column->addWidget(empty);
        return;
    }
    for (const PlanAIProposal &proposal : imp.proposals) {
        auto *card = new PlanAICard(model, proposal, imp);
        // Kept in the order of the proposals, so that sync() can reach every card.
        m_cards << card;
        column->addWidget(card);
    }

    auto *leading = new QWidget;
    auto *lead = RBBox::row(leading);
    // Undo is offered only for an import that was saved and not yet taken back. This is decided
    // once: sync() can enable or disable the button but does not create it, so a change of these
    // flags shows only in a newly built review.
    if (imp.applied && !imp.undone) {
        m_undo = PlanImportKit::button(L10n::t("Undo this import"), false);
        m_undo->setObjectName(QStringLiteral("undoImport"));
        connect(m_undo, &QPushButton::clicked, this, [guard] {
            if (guard)
                guard->undo();
        });
        lead->addWidget(m_undo);
    }
    lead->addStretch(1);
    m_spinner = PlanImportKit::spinner();
    // The count of 0 is a placeholder; the sync() at the end of the constructor puts in the real
    // number.
    m_save = PlanImportKit::button(saveTitle(0), true);
    m_save->setObjectName(QStringLiteral("save"));
    connect(m_save, &QPushButton::clicked, this, [guard] {
        if (guard)
            guard->apply();
    });
    column->addWidget(new RBButtonBar(leading, {m_spinner, m_save}));
    sync();
}

void PlanAIReview::sync()
{
    for (PlanAICard *card : m_cards)
        card->sync();
    // Without a save button there is no button bar, and the spinner used below is null as well.
    if (!m_save)
        return;
    const bool busy = m_model.busy();
    const int pending = m_model.pending();
    m_spinner->setVisible(busy);
    m_save->setText(saveTitle(pending));
    // Saving needs at least one pending change, no request under way and an import that was not
    // undone. With 3 pending while busy, the title still counts 3 but the button is off. The
    // import is read unchecked here: the page replaces the review before syncing when the model no
    // longer has one.
    m_save->setEnabled(pending > 0 && !busy && !m_model.imp()->undone);
    if (m_undo)
        m_undo->setEnabled(!busy);
}
