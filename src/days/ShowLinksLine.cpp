/*
 * Offers a show day's links to advancing and settlement. The static checks decide from the day's
 * data and the user's rights which links apply; setDay() stores their answers, and both the
 * visibility and the link accessors follow those stored flags.
 */
#include "days/ShowLinksLine.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "days/DayActions.h"
#include "days/DayAdvanceStatus.h"
#include "design/DayUi.h"
#include "design/RBBox.h"
#include "design/TypeChip.h"
#include "design/Fs.h"
#include "design/RBFlowLayout.h"
#include "design/RBPill.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

// A flag that is absent or not true doesn't settle the matter: the first entry's type then
// decides, and later entries don't count. A day with neither flag nor entries is no show day.
bool ShowLinksLine::isShowDay(const DayDetail &day)
{
    if (day.isShow && day.isShow->isTrue())
        return true;
    const QList<DayDetail::Entry> entries = day.entries.value_or(QList<DayDetail::Entry>());
    return !entries.isEmpty() && TypeChip::isShow(entries.first().type);
}

// The has_value() part also protects setDay(), which dereferences day.advance whenever this
// returns true.
bool ShowLinksLine::hasAdvanceLink(const AppStore &store, const DayDetail &day)
{
    return store.can(QStringLiteral("advancing")) && day.advance.has_value();
}

bool ShowLinksLine::hasSettlementLink(const AppStore &store, const DayDetail &day)
{
    return isShowDay(day) && store.can(QStringLiteral("money"));
}

ShowLinksLine::ShowLinksLine(AppStore &store, const DayDetail &day, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *flow = new RBFlowLayout(16, 4, this);
    flow->setContentsMargins(0, 0, 0, 0);
    setFont(Fs::callout());
    // Both links are made once and follow the day: the line is shown again for every day.
    m_advanceBox = new QWidget;
    auto *row = RBBox::row(m_advanceBox, 6);
    m_advance = DayUi::textButton(L10n::t("Advance"), QStringLiteral("checklist"));
    m_advance->setToolTip(L10n::t("Open in Advancing"));
    // The date is read at the click, not captured here, so the link follows setDay() without being
    // connected again.
    connect(m_advance, &QPushButton::clicked, this, [this] { DayActions::openAdvance(m_store, m_date); });
    row->addWidget(m_advance);
    m_advanceStatus = new RBPill(QString());
    row->addWidget(m_advanceStatus);
    flow->addWidget(m_advanceBox);
    m_settlement = DayUi::textButton(L10n::t("Settlement"), QStringLiteral("banknote"));
    m_settlement->setToolTip(L10n::t("Open the settlement for this show"));
    connect(m_settlement, &QPushButton::clicked, this, [this] { DayActions::openSettlement(m_store, m_date); });
    flow->addWidget(m_settlement);
    // Must come last, as it sets texts and visibility on the widgets made above.
    setDay(day);
}

void ShowLinksLine::setDay(const DayDetail &day)
{
    m_date = day.date;
    m_hasAdvance = hasAdvanceLink(m_store, day);
    m_hasSettlement = hasSettlementLink(m_store, day);
    if (m_hasAdvance) {
        m_advanceStatus->setText(DayAdvanceStatus::label(*day.advance));
        m_advanceStatus->setTone(DayAdvanceStatus::tone(*day.advance));
    }
    m_advanceBox->setVisible(m_hasAdvance);
    m_settlement->setVisible(m_hasSettlement);
    // Hiding the whole line, and not just its links, is what frees its space in the card's column.
    setVisible(m_hasAdvance || m_hasSettlement);
}
