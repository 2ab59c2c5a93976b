/*
 * Builds the switches that fit the open job and keeps them level with the model. A click writes to
 * the model through its setters, and sync() carries the model's state back to the switches without
 * signals, so the two directions do not feed each other. Which widgets exist is settled at
 * construction from the job; sync() later changes only checks, text, visibility and enabled state.
 */
#include "plan/views/PlanImportOptions.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBButtonBar.h"
#include "design/RBInlineMessage.h"
#include "plan/PlanImportFormat.h"
#include "plan/PlanImportModel.h"
#include "plan/views/PlanImportKit.h"
#include "plan/views/PlanPieces.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

QString PlanImportOptions::importTitle(qint64 count)
{
    return planCount(count, "Import 1 row", "Import %d rows");
}

PlanImportOptions::PlanImportOptions(PlanImportModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    auto *column = RBBox::column(this, 12);
    const PlanImportJob &job = *model.job();

    // A job without rows outside the tour gets neither switch nor note. With 3 such rows, a
    // schedule or routing job with realAdmin gets the switch; for a crew job, or without
    // realAdmin, the note appears instead and m_extend stays null.
    if (job.nOut.value_or(0) >= 1) {
        if (job.realAdmin.value_or(false) && job.kind != QLatin1String("crew")) {
            m_extend = new QCheckBox(planFill("Extend the tour to %@ so these rows fit",
                                              {DayFormat::range(job.first.value_or(QString()), job.last.value_or(QString()))}));
            m_extend->setObjectName(QStringLiteral("extend"));
            connect(m_extend, &QCheckBox::toggled, this, [this](bool on) { m_model.setExtend(on); });
            column->addWidget(m_extend);
        } else {
            column->addWidget(planNote(
                L10n::t("Rows outside the tour dates are skipped. A tour admin can change the dates under Tour details.")));
        }
    }
    if (QWidget *options = kindOptions())
        column->addWidget(options);

    QPointer<PlanImportModel> guard = &model;
    m_spinner = PlanImportKit::spinner();
    auto *leading = new QWidget;
    auto *row = RBBox::row(leading);
    row->addWidget(m_spinner);
    row->addStretch(1);
    m_cancel = PlanImportKit::button(L10n::t("Cancel"), false);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    connect(m_cancel, &QPushButton::clicked, this, [guard] {
        if (guard)
            guard->cancel();
    });
    // The 0 is a placeholder: sync() below sets the real count before the constructor returns.
    m_import = PlanImportKit::button(importTitle(0), true);
    m_import->setObjectName(QStringLiteral("import"));
    connect(m_import, &QPushButton::clicked, this, [guard] {
        if (guard)
            guard->apply();
    });
    column->addWidget(new RBButtonBar(leading, {m_cancel, m_import}));
    sync();
}

// Gives the one widget the job's kind calls for, or null when it has none, and then the column
// gets nothing. A crew job without isAdmin ends at that null too. The schedule and crew branches
// set a switch; the routing branch gives a warning and leaves the switches null.
QWidget *PlanImportOptions::kindOptions()
{
    const PlanImportJob &job = *m_model.job();
    if (job.kind == QLatin1String("schedule")) {
        auto *box = new QWidget;
        auto *column = RBBox::column(box, 4);
        m_replace = new QCheckBox(L10n::t("Clear the existing schedule of these days first"));
        m_replace->setObjectName(QStringLiteral("replace"));
        connect(m_replace, &QCheckBox::toggled, this, [this](bool on) { m_model.setReplace(on); });
        column->addWidget(m_replace);
        column->addWidget(planNote(L10n::t("Otherwise items with the same name and time are skipped, everything else is added.")));
        return box;
    }
    if (job.kind == QLatin1String("routing")) {
        auto *warning = new RBInlineMessage(L10n::t("Existing days are overwritten with the file; days not in the file stay as "
                                                    "they are. Routing cannot be undone – check the preview first."),
                                            RBTone::Warning);
        warning->setObjectName(QStringLiteral("routingWarning"));
        return warning;
    }
    if (job.kind == QLatin1String("crew") && job.isAdmin.value_or(false)) {
        m_invite = new QCheckBox(L10n::t("Email an invite to everyone with an address"));
        m_invite->setObjectName(QStringLiteral("invite"));
        connect(m_invite, &QCheckBox::toggled, this, [this](bool on) { m_model.setInvite(on); });
        return m_invite;
    }
    return nullptr;
}

void PlanImportOptions::sync()
{
    // Skips switches this job does not have and those already right. The blocker matters when a
    // box does change: without it setChecked() would emit toggled and write the value back to the
    // model in the middle of a sync.
    const auto follow = [](QCheckBox *box, bool on) {
        if (box && box->isChecked() != on) {
            const QSignalBlocker quiet(box);
            box->setChecked(on);
        }
    };
    follow(m_extend, m_model.extend());
    follow(m_replace, m_model.replace());
    follow(m_invite, m_model.invite());
    m_spinner->setVisible(m_model.busy());
    m_import->setText(importTitle(m_model.importCount()));
    // Cancel is left alone in this method, so a busy model does not disable it here.
    m_import->setEnabled(m_model.canImport());
}
