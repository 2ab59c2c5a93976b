#include "days/ShowLinksLine.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "days/DayActions.h"
#include "days/DayAdvanceStatus.h"
#include "days/DayUi.h"
#include "days/TypeChip.h"
#include "design/Fs.h"
#include "design/RBFlowLayout.h"
#include "design/RBPill.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

bool ShowLinksLine::isShowDay(const DayDetail &day)
{
    if (day.isShow && day.isShow->isTrue())
        return true;
    const QList<DayDetail::Entry> entries = day.entries.value_or(QList<DayDetail::Entry>());
    return !entries.isEmpty() && TypeChip::isShow(entries.first().type);
}

bool ShowLinksLine::hasAdvanceLink(const AppStore &store, const DayDetail &day)
{
    return store.can(QStringLiteral("advancing")) && day.advance.has_value();
}

bool ShowLinksLine::hasSettlementLink(const AppStore &store, const DayDetail &day)
{
    return isShowDay(day) && store.can(QStringLiteral("money"));
}

ShowLinksLine::ShowLinksLine(AppStore &store, const DayDetail &day, QWidget *parent) : QWidget(parent)
{
    auto *flow = new RBFlowLayout(16, 4, this);
    flow->setContentsMargins(0, 0, 0, 0);
    setFont(Fs::callout());
    const QString date = day.date;
    AppStore *s = &store;
    if (hasAdvanceLink(store, day)) {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        m_advance = DayUi::textButton(L10n::t("Advance"), QStringLiteral("checklist"));
        m_advance->setToolTip(L10n::t("Open in Advancing"));
        connect(m_advance, &QPushButton::clicked, this, [s, date] { DayActions::openAdvance(*s, date); });
        row->addWidget(m_advance);
        row->addWidget(new RBPill(DayAdvanceStatus::label(*day.advance), DayAdvanceStatus::tone(*day.advance)));
        flow->addWidget(box);
    }
    if (hasSettlementLink(store, day)) {
        m_settlement = DayUi::textButton(L10n::t("Settlement"), QStringLiteral("banknote"));
        m_settlement->setToolTip(L10n::t("Open the settlement for this show"));
        connect(m_settlement, &QPushButton::clicked, this, [s, date] { DayActions::openSettlement(*s, date); });
        flow->addWidget(m_settlement);
    }
    setVisible(m_advance || m_settlement);
}
