/*
 * Lays out a row of state labels and buttons over the shared model, and keeps no copy of the
 * sheet's state. Clicks go to the model, whose changed signal leads back to refresh(), where
 * labels, visibility and enabled states are worked out anew. save() and saveAndApply() check their
 * own conditions, because the sheet pane's keyboard shortcuts call them directly and a disabled or
 * hidden button would not stop those.
 */
#include "advance/views/AdvanceSaveBar.h"

#include "advance/AdvanceModel.h"
#include "advance/AdvanceTime.h"
#include "advance/views/AdvanceShortcut.h"
#include "advance/views/AdvanceUi.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBIconLabel.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "design/RBText.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

AdvanceSaveBar::AdvanceSaveBar(AppStore &store, AdvanceModel &model, QWidget *parent)
    : QWidget(parent), m_store(store), m_model(model)
{
    auto *row = RBBox::row(this, 12, {24, 10, 24, 10});
    m_unsaved = new RBIconLabel(L10n::t("Unsaved changes"), QStringLiteral("pencil"), RBTone::Warning);
    m_unsaved->setFont(Fs::callout());
    // When the sheet was saved wraps beside the buttons where the bar is narrow, whole.
    m_saved = RBWidgets::textLabel(QString(), true, this);
    m_saved->setFont(Fs::callout());
    RBWidgets::setForeground(m_saved, RB::secondaryLabel());
    m_spinner = new RBProgressSpinner;
    m_discard = new QPushButton(L10n::t("Discard"));
    m_save = new QPushButton(L10n::t("Save"));
    m_save->setToolTip(L10n::t("Save") + AdvanceShortcut::hint(AdvanceShortcut::save()));
    m_apply = new QPushButton(RBSymbol::icon(QStringLiteral("wand.and.stars")), RBText::literal(L10n::t("Save & apply to day sheet")));
    m_apply->setToolTip(L10n::t("Save & apply to day sheet") + AdvanceShortcut::hint(AdvanceShortcut::saveAndApply()));
    RBPrimaryButtonStyle::shared()->apply(m_apply);
    row->addWidget(m_unsaved);
    row->addWidget(m_saved, 1);
    row->addStretch();
    row->addWidget(m_spinner);
    row->addWidget(m_discard);
    row->addWidget(m_save);
    row->addWidget(m_apply);
    connect(m_discard, &QPushButton::clicked, this, [this] {
        // Gives the model the sheet it already holds to use again; without a sheet there is
        // nothing to return to.
        if (m_model.sheet())
            m_model.use(*m_model.sheet(), false);
    });
    connect(m_save, &QPushButton::clicked, this, &AdvanceSaveBar::save);
    connect(m_apply, &QPushButton::clicked, this, &AdvanceSaveBar::saveAndApply);
    connect(&m_model, &AdvanceModel::changed, this, &AdvanceSaveBar::refresh);
    // The signal only tells of later changes, so the first state has to be set here.
    refresh();
}

void AdvanceSaveBar::save()
{
    if (m_model.busy() || !m_model.dirty())
        return;
    m_model.save(m_store, false);
}

void AdvanceSaveBar::saveAndApply()
{
    // Unlike save(), this does not ask for unsaved changes: an unedited sheet can still be
    // applied.
    if (m_model.busy() || !m_model.sheet() || !m_model.sheet()->canApply)
        return;
    m_model.save(m_store, true);
}

void AdvanceSaveBar::refresh()
{
    const bool dirty = m_model.dirty();
    const bool canApply = m_model.sheet() && m_model.sheet()->canApply;
    m_unsaved->setVisible(dirty);
    const auto saved = m_model.sheet() ? AdvanceTime::shortText(m_model.sheet()->updatedAt) : std::nullopt;
    m_saved->setText(saved ? L10n::t("Last saved") + QLatin1Char(' ') + *saved : QString());
    // Never visible together with the unsaved label; a clean sheet without a readable save time
    // shows neither.
    m_saved->setVisible(!dirty && saved.has_value());
    m_spinner->setVisible(m_model.busy());
    m_discard->setVisible(dirty);
    // With a clean, idle sheet that can be applied, Save is disabled while the apply button stays
    // enabled.
    m_save->setEnabled(!m_model.busy() && dirty);
    m_apply->setVisible(canApply);
    m_apply->setEnabled(!m_model.busy());
    // Without applying, "Save" is the main action of the bar.
    if (m_primarySave != !canApply) {
        m_primarySave = !canApply;
        if (m_primarySave)
            RBPrimaryButtonStyle::shared()->apply(m_save);
    }
}

void AdvanceSaveBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(RB::canvasList()));
    // Drawn after the background, which would otherwise cover this one-pixel line along the top
    // edge.
    p.fillRect(QRect(0, 0, width(), 1), QColor(RB::separator()));
}
