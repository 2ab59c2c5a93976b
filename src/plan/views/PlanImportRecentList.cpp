/*
 * Shows the model's recent imports as one row each, with a divider between rows and, where the
 * import allows it, an undo button that hands its id to the model. The rows are built once from
 * the overview, and sync() afterwards only switches the buttons with the busy flag.
 */
#include "plan/views/PlanImportRecentList.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanImportModel.h"
#include "plan/views/PlanImportKit.h"
#include "plan/views/PlanPieces.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// The model must already hold its overview, which is read right away.
PlanImportRecentList::PlanImportRecentList(PlanImportModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *column = RBBox::column(this, 8);
    QPointer<PlanImportModel> guard = &model;
    bool first = true;
    for (const PlanImportRecent &recent : model.overview()->recent) {
        if (!first)
            column->addWidget(planDivider());
        first = false;
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("recent:") + recent.id);
        auto *line = RBBox::row(row, 8);

        auto *icon = new RBSymbolView(planKindIcon(recent.kind));
        icon->setSymbolSize(Fs::scaled(13));
        icon->setColor(RB::secondaryLabel());
        // The frame is half as wide again as the symbol, 21 for a size of 14, so that the texts
        // start at the same place whatever the icon.
        icon->setFrameWidth(Fs::round(Fs::scaled(13) * 1.5));
        line->addWidget(icon);

        auto *texts = new QVBoxLayout;
        texts->setSpacing(1);
        // File name and kind are joined only where present, so a row with just one of them shows
        // no stray separator.
        QStringList title;
        if (recent.filename && !recent.filename->isEmpty())
            title << *recent.filename;
        if (const QString kind = planKindLabel(recent.kind); !kind.isEmpty())
            title << kind;
        QLabel *name = PlanImportKit::text(title.join(QStringLiteral(" · ")), Fs::weighted(Fs::body(), QFont::Medium), RB::label());
        name->setObjectName(QStringLiteral("title"));
        RBWidgets::setPlainToolTip(name, recent.filename.value_or(QString()));
        texts->addWidget(name);
        // A count the service left out shows as 0 created.
        QLabel *meta = PlanImportKit::text(
            planMetaLine(recent.user, recent.at, planFill("%d created", {QString::number(recent.created.value_or(0))})),
            Fs::caption(), RB::secondaryLabel());
        meta->setObjectName(QStringLiteral("meta"));
        texts->addWidget(meta);
        line->addLayout(texts, 1);
        line->addSpacing(8);

        // An import already undone shows the pill even if canUndo is set. Absent flags count as
        // false, and with neither set the row ends after its texts.
        if (recent.undone.value_or(false)) {
            line->addWidget(new RBPill(L10n::t("Undone"), RBTone::Neutral));
        } else if (recent.canUndo.value_or(false)) {
            QPushButton *undo = PlanImportKit::button(L10n::t("Undo"), false);
            undo->setObjectName(QStringLiteral("undo"));
            // The id is copied because the loop's record is not the button's to keep, and the
            // guard turns a click into nothing once the model is gone.
            connect(undo, &QPushButton::clicked, this, [guard, id = recent.id] {
                if (guard)
                    guard->undo(id);
            });
            m_undo << undo;
            line->addWidget(undo);
            // Every import has its "Undo": a reader hears which one, by its file and by who
            // imported it when (a file can be imported twice).
            RBAccessible::nameAfter(row, QStringList{name->text(), meta->text()}.join(QStringLiteral(", ")));
        }
        column->addWidget(row);
    }
    // A list built while the model is busy starts with its buttons disabled.
    sync();
}

// Nothing here listens to the model, so the owner calls this when the busy flag changes. Repeated
// calls do no harm.
void PlanImportRecentList::sync()
{
    for (QPushButton *undo : m_undo)
        undo->setEnabled(!m_model.busy());
}
