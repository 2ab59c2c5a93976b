/*
 * Builds one row per recorded AI import, all in the constructor: title and meta line on the left,
 * then a state pill where one applies, then the button that opens the import. Nothing here follows
 * later changes, so a changed list needs a new widget. The model is reached only from a button's
 * click, through a guarded pointer.
 */
#include "plan/views/PlanAIRecentList.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBPill.h"
#include "design/RBWidgets.h"
#include "plan/PlanAIModel.h"
#include "plan/PlanImportFormat.h"
#include "plan/views/PlanImportKit.h"
#include "plan/views/PlanPieces.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

PlanAIRecentList::PlanAIRecentList(PlanAIModel &model, const QList<PlanAIRecent> &items, QWidget *parent) : QWidget(parent)
{
    auto *column = RBBox::column(this, 8);
    QPointer<PlanAIModel> guard = &model;
    for (const PlanAIRecent &item : items) {
        // A divider goes above a row, not below it, so that neither end of the list has one: three
        // imports give two dividers.
        if (item.id != items.first().id)
            column->addWidget(planDivider());
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("recent:") + item.id);
        auto *line = RBBox::row(row, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        const QString title = item.summary ? *item.summary : item.filename ? *item.filename : L10n::t("AI import");
        // Title and line wrap, so that the pill and "Open" stay in sight in a narrow window.
        QLabel *name = PlanImportKit::text(title, Fs::weighted(Fs::body(), QFont::Medium), RB::label(), true);
        name->setObjectName(QStringLiteral("title"));
        RBWidgets::setPlainToolTip(name, item.summary.value_or(QString()));
        texts->addWidget(name);
        QLabel *meta = PlanImportKit::text(
            planMetaLine(item.user, item.at, planCount(item.n.value_or(0), "1 suggestion", "%d suggestions")), Fs::caption(),
            RB::secondaryLabel(), true);
        meta->setObjectName(QStringLiteral("meta"));
        texts->addWidget(meta);
        line->addLayout(texts, 1);
        line->addSpacing(8);
        // An import that carries both flags shows only "Undone", because that flag is tested
        // first; with neither set there is no pill.
        if (item.undone.value_or(false))
            line->addWidget(new RBPill(L10n::t("Undone"), RBTone::Neutral));
        else if (item.applied.value_or(false))
            line->addWidget(new RBPill(L10n::t("Applied"), RBTone::Accent));
        QPushButton *open = PlanImportKit::button(L10n::t("Open"), false);
        open->setObjectName(QStringLiteral("open"));
        // Every import has its "Open": a reader hears which one.
        open->setAccessibleName(L10n::t("Open") + QStringLiteral(": ") + title);
        // The click comes after the loop is over, so the lambda keeps its own copy of the id, and
        // the guard makes it do nothing once the model is gone.
        connect(open, &QPushButton::clicked, this, [guard, id = item.id] {
            if (guard)
                guard->open(id);
        });
        line->addWidget(open);
        column->addWidget(row);
    }
}
