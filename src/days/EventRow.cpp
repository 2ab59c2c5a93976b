#include "days/EventRow.h"

#include "core/L10n.h"
#include "days/DayText.h"
#include "days/DayUi.h"
#include "days/EventIcon.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBFlowLayout.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

bool EventRow::isActItem(const DayDetail::Event &event, const std::optional<QString> &artist)
{
    return event.actKind.has_value() || EventIcon::isAct(event.name, artist);
}

QString EventRow::symbolFor(const DayDetail::Event &event, const std::optional<QString> &artist)
{
    return isActItem(event, artist) ? QStringLiteral("music.mic") : EventIcon::symbol(event.name);
}

QString EventRow::changedText(const DayDetail::Event &event)
{
    if (!event.previousLocal)
        return L10n::t("Changed");
    return L10n::t("Changed") + QStringLiteral(" · ") + L10n::t("was") + QLatin1Char(' ') + *event.previousLocal;
}

std::optional<QString> EventRow::lengthText(const DayDetail::Event &event)
{
    if (!event.minutes || *event.minutes < 1)
        return std::nullopt;
    return DayText::format("%d min", {QString::number(*event.minutes)});
}

int EventRow::timeColumnWidth()
{
    return Fs::round(Fs::scaled(13) * 3.6);
}

EventRow::EventRow(const DayDetail::Event &e, const std::optional<QString> &artist, QWidget *parent)
    : QWidget(parent), m_event(e), m_now(isTrue(e.isNow))
{
    const bool act = isActItem(e, artist);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(12);
    row->setContentsMargins(m_now ? 8 : 0, 8, m_now ? 8 : 0, 8);

    auto *times = new QVBoxLayout;
    times->setSpacing(1);
    QLabel *start = DayUi::label(e.startLocal.value_or(QStringLiteral("–")), Fs::time());
    start->setAlignment(Qt::AlignRight);
    times->addWidget(start);
    if (e.endLocal && !e.endLocal->isEmpty()) {
        QLabel *end = DayUi::label(QStringLiteral("– ") + *e.endLocal, Fs::callout(), DayUi::Tone::Secondary);
        end->setAlignment(Qt::AlignRight);
        times->addWidget(end);
    }
    if (isTrue(e.nextDay)) {
        QLabel *next = DayUi::label(QStringLiteral("+1 ") + L10n::t("next day"), Fs::caption2(), DayUi::Tone::Secondary);
        next->setAlignment(Qt::AlignRight);
        times->addWidget(next);
    }
    times->addStretch();
    auto *timeBox = new QWidget;
    timeBox->setLayout(times);
    timeBox->setMinimumWidth(timeColumnWidth());
    times->setContentsMargins(0, 0, 0, 0);
    row->addWidget(timeBox, 0, Qt::AlignTop);

    auto *main = new QVBoxLayout;
    main->setSpacing(3);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    auto *symbol = new RBSymbolView(symbolFor(e, artist));
    symbol->setSymbolSize(Fs::scaled(13));
    symbol->setFrameWidth(Fs::round(Fs::scaled(13) * 1.3));
    if (act)
        symbol->setColor(RB::accent());
    else
        symbol->setColor(RB::secondaryLabel());
    nameLine->addWidget(symbol, 0, Qt::AlignTop);
    QFont nameFont = Fs::weighted(Fs::body(), act ? QFont::DemiBold : QFont::Medium);
    m_name = DayUi::label(e.name, nameFont, DayUi::Tone::Primary, true);
    nameLine->addWidget(m_name);
    if (m_now)
        nameLine->addWidget(new RBPill(L10n::t("Now"), RBTone::Accent, {}, RBPill::Style::Solid), 0, Qt::AlignTop);
    if (isTrue(e.tbc))
        nameLine->addWidget(new RBPill(L10n::t("TBC"), RBTone::Warning), 0, Qt::AlignTop);
    if (isTrue(e.changed))
        nameLine->addWidget(new RBPill(changedText(e), RBTone::Danger), 0, Qt::AlignTop);
    nameLine->addStretch(1);
    main->addLayout(nameLine);
    if (e.note && !e.note->isEmpty())
        main->addWidget(DayUi::label(*e.note, Fs::callout(), DayUi::Tone::Secondary, true, true));
    if (e.audience && !e.audience->isEmpty()) {
        auto *pills = new QWidget;
        auto *flow = new RBFlowLayout(4, 4, pills);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const DayDetail::Audience &a : *e.audience)
            flow->addWidget(new RBPill(a.label.value_or(a.name.value_or(QString())), RBTone::Neutral));
        main->addWidget(pills);
    }
    row->addLayout(main, 1);

    if (const auto length = lengthText(e)) {
        QFont font = Fs::weighted(Fs::callout(), act ? QFont::DemiBold : QFont::Normal);
        QLabel *l = DayUi::label(*length, font, act ? DayUi::Tone::Primary : DayUi::Tone::Secondary);
        if (act)
            RBWidgets::setForeground(l, RB::accent());
        l->setToolTip(L10n::t("Duration"));
        row->addWidget(l, 0, Qt::AlignTop);
    }
    if (isTrue(e.isPast))
        RBWidgets::setOpacity(this, 0.55);
    setCursor(Qt::PointingHandCursor);
}

void EventRow::paintEvent(QPaintEvent *)
{
    if (!m_now)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(RB::accentSoft()));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

void EventRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
