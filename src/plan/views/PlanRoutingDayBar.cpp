/*
 * Builds the day-bar card from one overview and sends an editor's choices to the service. The
 * figures are read once in the constructor and not updated afterwards, so new figures need a new
 * card. The switch and the reset button both go through set(), which disables them, waits for the
 * send, enables them again and emits settled(). Without edit rights neither control is made and
 * their pointers stay null.
 */
#include "plan/views/PlanRoutingDayBar.h"

#include "core/AppStore.h"
#include "core/TourScope.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "plan/PlanModel.h"
#include "plan/PlanRoutingWrites.h"
#include "plan/views/PlanPieces.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

QString PlanDayBarCard::countText(qint64 hidden)
{
    if (hidden == 1)
        return L10n::t("1 day is hidden from the day bar.");
    // The number goes in after translation, so a translated text can place it anywhere: 3 gives "3
    // days are hidden from the day bar."
    if (hidden != 0)
        return L10n::t("%d days are hidden from the day bar.").replace(QStringLiteral("%d"), QString::number(hidden));
    return L10n::t("All days are shown in the day bar.");
}

PlanDayBarCard::PlanDayBarCard(AppStore &store, const PlanOverview &overview, QWidget *parent)
    : QWidget(parent), m_store(store)
{
    // Missing counts read as 0, and the card then says that all days are shown.
    const qint64 hidden = overview.counts ? overview.counts->hidden.value_or(0) : 0;
    const qint64 manual = overview.counts ? overview.counts->manual.value_or(0) : 0;
    // A tour without this setting counts as hiding automatically.
    const bool autoHide = overview.tour.hideOffDays.value_or(true);
    const bool canEdit = PlanModel::shared().canEdit();

    auto *content = new QWidget;
    auto *column = RBBox::column(content, 8);
    m_count = RBWidgets::textLabel(countText(hidden), true, content);
    m_count->setFont(Fs::system(Fs::scaled(13)));
    column->addWidget(m_count);
    if (canEdit) {
        m_switch = new QCheckBox(L10n::t("Hide empty days off automatically"), content);
        m_switch->setChecked(autoHide);
        // The switch shows the service's value: a flip only asks for the change.
        connect(m_switch, &QCheckBox::toggled, this, [this, autoHide](bool on) {
            // Without the block, setting the switch back would fire toggled again and ask for the
            // opposite. If the card shows on, a click sends hide = false while the switch returns
            // to on.
            QSignalBlocker block(m_switch);
            m_switch->setChecked(autoHide);
            set(QJsonObject{{QStringLiteral("hide"), on}});
        });
        column->addWidget(m_switch);
        m_note = planNote(L10n::t("Click ✓ or – in the “Day bar” column to show or hide a single day by hand."));
        column->addWidget(m_note);
    }
    // With nothing set by hand there is no reset button, and the card receives null for it.
    if (canEdit && manual > 0) {
        m_reset = new QPushButton(RBSymbol::icon(QStringLiteral("arrow.uturn.backward")),
                                  L10n::t("Reset manual choices (%d)").replace(QStringLiteral("%d"), QString::number(manual)));
        RBSecondaryButtonStyle::shared()->apply(m_reset);
        m_reset->setAutoDefault(false);
        connect(m_reset, &QPushButton::clicked, this, [this] { set(QJsonObject{{QStringLiteral("reset"), true}}); });
    }
    auto *layout = RBBox::column(this);
    layout->addWidget(new RBCard(L10n::t("Day bar"), QStringLiteral("calendar"), 16, content, m_reset));
}

void PlanDayBarCard::setBusy(bool busy)
{
    m_busy = busy;
    if (m_switch)
        m_switch->setEnabled(!busy);
    if (m_reset)
        m_reset->setEnabled(!busy);
}

QCoro::Task<> PlanDayBarCard::set(QJsonObject body)
{
    if (m_busy || !PlanModel::base(m_store))
        co_return;
    // The card can be deleted during the wait; settled() is then not emitted. body is held by
    // value, so it lasts through the wait.
    QPointer<PlanDayBarCard> self = this;
    setBusy(true);
    co_await PlanRoutingWrites::sendReporting(TourScope(m_store), QStringLiteral("/off-days"), body);
    if (!self)
        co_return;
    self->setBusy(false);
    // Comes last and after either outcome, so a receiver finds the controls enabled again.
    emit self->settled();
}
