/*
 * Draws the running and the next item of a show day and keeps them current while the card is
 * visible. On each tick the time becomes a minute in the day's zone, lines turns the schedule into
 * Line values, and eventLine makes widgets of them if they differ from what was drawn last. The
 * timer runs between showEvent and hideEvent. The hotel and phone links are built once in the
 * constructor, from the day copied into m_day.
 */
#include "days/TodayShowCard.h"

#include "design/RBBox.h"
#include "design/RBWidgets.h"
#include "core/L10n.h"
#include "days/DayText.h"
#include "design/DayUi.h"
#include "design/PhoneLink.h"
#include "design/Fs.h"
#include "design/RBCard.h"
#include "design/RBFlowLayout.h"
#include "design/RBIconLabel.h"
#include "design/RBPill.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

// One clock shared by all cards, returned by reference so that it can be replaced. An empty
// function means the system clock.
std::function<QDateTime()> &fixedClock()
{
    static std::function<QDateTime()> fixed;
    return fixed;
}

QWidget *eventLine(const TodayShowCard::Line &line)
{
    auto *box = new QWidget;
    auto *row = RBBox::row(box, 8);
    row->addWidget(line.solid ? new RBPill(line.label, RBTone::Accent, {}, RBPill::Style::Solid)
                              : new RBPill(line.label, RBTone::Neutral));
    const DayDetail::Event &e = line.slot.event;
    row->addWidget(DayUi::label(e.startLocal.value_or(QStringLiteral("–")), Fs::time()));
    QLabel *name = DayUi::label(e.name, Fs::weighted(Fs::body(), QFont::Medium));
    RBWidgets::setPlainToolTip(name, e.name);
    name->setMinimumWidth(40);
    // The Ignored policy drops the text's own width from the layout, so a long name gives way to
    // the pills and times, down to 40 pixels; the tooltip holds the full name.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(name, 1);
    if (isTrue(e.tbc))
        row->addWidget(new RBPill(L10n::t("TBC"), RBTone::Warning));
    if (line.trailing)
        row->addWidget(DayUi::label(*line.trailing, Fs::callout(), DayUi::Tone::Secondary));
    return box;
}

} // namespace

void TodayShowCard::setClockForTesting(std::function<QDateTime()> clockFunction)
{
    fixedClock() = std::move(clockFunction);
}

QDateTime TodayShowCard::currentTime()
{
    return fixedClock() ? fixedClock()() : QDateTime::currentDateTime();
}

// Depends only on its arguments, so any minute can be tried without a widget or a timer.
QList<TodayShowCard::Line> TodayShowCard::lines(const DayDetail &day, qint64 now, QString *emptyText)
{
    const QList<TodayClock::Slot> daySlots = TodayClock::slotsOf(day.events.value_or(QList<DayDetail::Event>()));
    const TodayClock::Pick pick = TodayClock::pick(daySlots, now);
    QList<Line> out;
    if (pick.current) {
        const TodayClock::Slot &slot = daySlots.at(*pick.current);
        Line line{L10n::t("Now"), true, slot, std::nullopt};
        // At 1230 with an end of 1320, 90 minutes are left, shown as "1h 30m". An item picked by
        // its isNow flag may have ended already; duration then counts the negative rest as 0.
        if (slot.end)
            line.trailing = DayText::format("until %@ · %@ left", {slot.event.endLocal.value_or(QString()),
                                                                    TodayClock::duration(*slot.end - now)});
        out.append(line);
    }
    if (pick.next) {
        const TodayClock::Slot &slot = daySlots.at(*pick.next);
        // The start can be read unchecked because pick names a next slot only if it has one. From
        // 23:00 to 00:30 the night after is 1470 - 1380 = 90 minutes.
        out.append(Line{L10n::t("Next"), false, slot, DayText::format("in %@", {TodayClock::duration(*slot.start - now)})});
    }
    // Written on every call, and emptied when there are lines, so a text from an earlier call does
    // not linger.
    if (emptyText)
        *emptyText = out.isEmpty() ? (daySlots.isEmpty() ? L10n::t("No schedule for today yet.") : L10n::t("Today's schedule is done."))
                                   : QString();
    return out;
}

TodayShowCard::TodayShowCard(const DayDetail &day, QWidget *parent) : QWidget(parent), m_day(day)
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 8);
    auto *linesBox = new QWidget;
    m_lines = RBBox::column(linesBox, 8);
    column->addWidget(linesBox);
    if (QWidget *links = quickLinks())
        column->addWidget(links);
    auto *layout = RBBox::column(this);
    layout->addWidget(new RBCard(L10n::t("Now & next"), QStringLiteral("clock.badge"), 16, content));
    m_timer.setInterval(30 * 1000);
    connect(&m_timer, &QTimer::timeout, this, &TodayShowCard::tick);
    // Fills the lines before the first show, which needs m_lines to exist. The timer is only
    // configured here; showEvent starts it.
    tick();
}

void TodayShowCard::tick()
{
    const int now = TodayClock::now(currentTime(), m_day.tz);
    QString empty;
    const QList<Line> shown = lines(m_day, now, &empty);
    // The card is made, then shown, then ticks twice a minute: most ticks find the same lines.
    if (m_drawn && m_drawn->first == shown && m_drawn->second == empty)
        return;
    // m_drawn is empty until the first tick, so that tick draws even when there are no lines and
    // only the empty text is to be shown.
    m_drawn.emplace(shown, empty);
    DayUi::clear(m_lines);
    for (const Line &line : shown)
        m_lines->addWidget(eventLine(line));
    if (shown.isEmpty())
        m_lines->addWidget(DayUi::label(empty, Fs::callout(), DayUi::Tone::Secondary));
}

void TodayShowCard::showEvent(QShowEvent *event)
{
    // No ticks ran while the card was hidden, so the lines are brought up to date before the next
    // 30 seconds begin.
    tick();
    m_timer.start();
    QWidget::showEvent(event);
}

void TodayShowCard::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

// Returns nullptr when there is neither lodging nor a phone number, and the constructor then adds
// nothing. Of several lodgings the first is used.
QWidget *TodayShowCard::quickLinks()
{
    const QList<DayDetail::Lodging> lodging = m_day.lodging.value_or(QList<DayDetail::Lodging>());
    const std::optional<DayDetail::Lodging> hotel = lodging.isEmpty() ? std::nullopt : std::optional(lodging.first());
    std::optional<QString> phone;
    std::optional<QString> promoterName;
    if (m_day.show && m_day.show->promoter) {
        phone = m_day.show->promoter->phone;
        promoterName = m_day.show->promoter->name;
    }
    const bool hasPhone = phone && !phone->isEmpty();
    if (!hotel && !hasPhone)
        return nullptr;
    auto *box = new QWidget;
    auto *column = RBBox::column(box, 8);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    auto *linksBox = new QWidget;
    linksBox->setFont(Fs::callout());
    auto *flow = new RBFlowLayout(16, 4, linksBox);
    flow->setContentsMargins(0, 0, 0, 0);
    if (hotel && hotel->name && !hotel->name->isEmpty()) {
        auto *link = new QWidget;
        auto *row = RBBox::row(link, 6);
        row->addWidget(new RBIconLabel(*hotel->name, QStringLiteral("bed.double")));
        // The city stands in only when there is no address; an empty query gets no map button.
        const QString query = hotel->address ? *hotel->address : hotel->city.value_or(QString());
        if (!query.isEmpty())
            row->addWidget(DayUi::mapButton(query));
        flow->addWidget(link);
    }
    // The promoter's name alone makes no link: the number decides, and the name is added to the
    // label if known.
    if (hasPhone) {
        auto *link = new QWidget;
        auto *row = RBBox::row(link, 6);
        QString text = L10n::t("Promoter");
        if (promoterName)
            text += QLatin1Char(' ') + *promoterName;
        row->addWidget(DayUi::label(text, Fs::callout(), DayUi::Tone::Secondary));
        row->addWidget(PhoneLink::create(*phone));
        flow->addWidget(link);
    }
    column->addWidget(linksBox);
    return box;
}
