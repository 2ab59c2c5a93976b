/*
 * Builds the card of one flight leg: departure and arrival with an arrow between them, a line of
 * status details when there are any, and an optional refresh control. create() assembles it from
 * two calls of the same end builder and puts them into a route widget that switches between a row
 * and a stack as its width changes. The status texts are also available as plain strings, and
 * their presence decides whether the status line is drawn. Nothing here fetches data; a click only
 * runs the callback the caller supplied.
 */
#include "travel/views/TravelLegCard.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBFlowLayout.h"
#include "design/RBPill.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "design/RBSymbol.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

QLabel *text(const QString &value, const QFont &font, const QColor &colour)
{
    auto *label = RBWidgets::textLabel(value, false);
    label->setFont(font);
    RBWidgets::setForeground(label, colour);
    return label;
}

// Serves both ends of the leg; the departure passes 0 for plus, so only an arrival can carry the
// day mark.
QWidget *end(const std::optional<QString> &code, const std::optional<QString> &city, const std::optional<QString> &date,
             const std::optional<QString> &time, const std::optional<QString> &est, const QList<std::optional<QString>> &extra,
             qint64 plus)
{
    auto *box = new QWidget;
    auto *column = RBBox::column(box, 2);
    column->addWidget(text(code.value_or(QString()), Fs::system(Fs::scaled(22), QFont::Bold), RB::label()));
    // Both are optionals, so a city is also shown when the code is missing; it is dropped only
    // when it would repeat the code.
    if (city && !city->isEmpty() && code != city) {
        auto *c = text(*city, Fs::callout(), RB::secondaryLabel());
        c->setWordWrap(true);
        column->addWidget(c);
    }
    auto *timeRow = new QHBoxLayout;
    timeRow->setSpacing(4);
    QFont timeFont = Fs::title3();
    // An estimate strikes out and greys the planned time and stands beside it in the warning
    // colour. Its presence alone decides this, even if both times are equal.
    if (est)
        timeFont.setStrikeOut(true);
    timeRow->addWidget(text(time.value_or(QString()), timeFont, est ? QColor(RB::secondaryLabel()) : QColor(RB::label())));
    if (est)
        timeRow->addWidget(text(*est, Fs::title3(), RB::warning()));
    // Landing one day later shows "+1"; zero and negative values show no mark.
    if (plus >= 1) {
        auto *mark = text(QStringLiteral("+") + QString::number(plus), Fs::weighted(Fs::caption(), QFont::Bold), RB::warning());
        mark->setToolTip(L10n::t("Arrives on another day"));
        timeRow->addWidget(mark);
    }
    timeRow->addStretch();
    column->addLayout(timeRow);
    // Only the first ten characters, the yyyy-MM-dd part, are formatted; text that isn't
    // recognised as a day is shown unchanged.
    if (date)
        column->addWidget(text(DayFormat::iso(*date) ? DayFormat::shortText(date->left(10)) : *date, Fs::caption(), RB::secondaryLabel()));
    QStringList extras;
    // Empty entries are removed before joining, so the separator stands only between real values.
    for (const auto &e : extra) {
        if (e && !e->isEmpty())
            extras.append(*e);
    }
    if (!extras.isEmpty())
        column->addWidget(text(extras.join(QStringLiteral(" · ")), Fs::caption(), RB::secondaryLabel()));
    return box;
}

// The two ends side by side with the arrow between them, or, when the card is too narrow for
// that, one above the other without the arrow.
class LegRoute : public QWidget {
public:
    LegRoute(QWidget *departure, QWidget *arrow, QWidget *arrival) : m_arrow(arrow)
    {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->addWidget(departure, 0, Qt::AlignTop);
        m_layout->addWidget(arrow, 0, Qt::AlignTop);
        m_layout->addWidget(arrival, 0, Qt::AlignTop);
        m_layout->addStretch(1);
        // Measured once from the size hints, with the two gaps of 16 the row needs: ends of 120
        // and 110 and an arrow of 40 give 302. Later changes to the contents don't move this
        // threshold.
        m_wide = departure->sizeHint().width() + arrow->sizeHint().width() + arrival->sizeHint().width() + 2 * 16;
        apply(true);
    }

    // As narrow as the narrow form: the wider of the two ends.
    QSize minimumSizeHint() const override
    {
        // Without this override the row's own minimum would keep the widget from shrinking far
        // enough to stack. The arrow is left out because it is hidden then, and the stretch item
        // has no widget.
        int width = 0;
        for (int i = 0; i < m_layout->count(); ++i) {
            if (QWidget *w = m_layout->itemAt(i)->widget(); w && w != m_arrow)
                width = std::max(width, w->minimumSizeHint().width());
        }
        return QSize(width, QWidget::minimumSizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // With a threshold of 302, a width of 302 still gives the row and 301 the stack.
        apply(width() >= m_wide);
    }

private:
    void apply(bool wide)
    {
        m_layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // The 16 must match the gaps counted in m_wide, or the switch comes too early or too late.
        m_layout->setSpacing(wide ? 16 : 12);
        m_arrow->setVisible(wide);
    }

    QBoxLayout *m_layout;
    QWidget *m_arrow;
    int m_wide = 0;
};

// Text of spaces alone counts as empty too. "B" under "Gate" becomes "Gate B", and a nullopt is
// later dropped by end().
std::optional<QString> labelled(const char *label, const std::optional<QString> &value)
{
    // An empty terminal or gate is none: no label stands alone.
    if (!value || value->trimmed().isEmpty())
        return std::nullopt;
    return L10n::t(label) + QLatin1Char(' ') + *value;
}

} // namespace

namespace TravelLegCard {

// Asks statusParts() itself, so the two can't disagree about whether there is something to show.
bool hasStatusLine(const TravelLeg &leg)
{
    return !statusParts(leg).isEmpty();
}

// The conditions are repeated in create(), which draws the same parts as pills and labels. Change
// both together, or the card could get an empty line or lose one.
QStringList statusParts(const TravelLeg &leg)
{
    QStringList parts;
    if (leg.status == QStringLiteral("cancelled"))
        parts.append(L10n::t("Cancelled"));
    // A delay counts only alongside an estimated departure. 15 gives "+15 min"; -5 gives "-5 min",
    // its sign coming from the number; 0 gives nothing.
    if (leg.depEstTime && leg.delayMin && *leg.delayMin != 0)
        parts.append((*leg.delayMin > 0 ? QStringLiteral("+") : QString()) + QString::number(*leg.delayMin) + QStringLiteral(" min"));
    if (leg.hasStatus.value_or(false) && leg.statusText && !leg.statusText->isEmpty())
        parts.append(*leg.statusText);
    if (leg.aircraft && !leg.aircraft->isEmpty())
        parts.append(*leg.aircraft);
    // A tail equal to the leg's code is skipped, as the code already stands in the card's title.
    if (leg.tail && !leg.tail->isEmpty() && leg.code != leg.tail)
        parts.append(*leg.tail);
    return parts;
}

QWidget *create(const TravelLeg &leg, const QString &title, bool refreshing, std::function<void()> onRefresh)
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 12);
    QWidget *departure = end(leg.from, leg.fromCity, leg.depDate, leg.depTime, leg.depEstTime,
                             {labelled("Terminal", leg.terminal), labelled("Gate", leg.depGate)}, 0);
    auto *arrow = new QWidget;
    arrow->setObjectName(QStringLiteral("arrow"));
    auto *arrowColumn = RBBox::column(arrow, 2, {0, 8, 0, 0});
    auto *symbol = new RBSymbolView(QStringLiteral("arrow.right"));
    RBWidgets::setForeground(symbol, RB::secondaryLabel());
    arrowColumn->addWidget(symbol, 0, Qt::AlignHCenter);
    if (leg.duration)
        arrowColumn->addWidget(text(*leg.duration, Fs::caption(), RB::secondaryLabel()), 0, Qt::AlignHCenter);
    arrowColumn->addStretch();
    QWidget *arrival = end(leg.to, leg.toCity, leg.arrDate, leg.arrTime, leg.arrEstTime,
                           {labelled("Terminal", leg.arrTerminal), labelled("Gate", leg.arrGate), labelled("Baggage belt", leg.belt)},
                           leg.plusDays.value_or(0));
    column->addWidget(new LegRoute(departure, arrow, arrival));

    if (hasStatusLine(leg)) {
        auto *line = new QWidget;
        auto *flow = new RBFlowLayout(8, 4, line);
        if (leg.status == QStringLiteral("cancelled"))
            flow->addWidget(new RBPill(L10n::t("Cancelled"), RBTone::Danger));
        if (leg.depEstTime && leg.delayMin && *leg.delayMin != 0) {
            const qint64 d = *leg.delayMin;
            // A late departure gets the warning tone, an early one the accent tone.
            flow->addWidget(new RBPill((d > 0 ? QStringLiteral("+") : QString()) + QString::number(d) + QStringLiteral(" min"),
                                       d > 0 ? RBTone::Warning : RBTone::Accent));
        }
        if (leg.hasStatus.value_or(false) && leg.statusText && !leg.statusText->isEmpty())
            flow->addWidget(text(*leg.statusText, Fs::caption(), RB::secondaryLabel()));
        if (leg.aircraft && !leg.aircraft->isEmpty())
            flow->addWidget(text(*leg.aircraft, Fs::caption(), RB::secondaryLabel()));
        if (leg.tail && !leg.tail->isEmpty() && leg.code != leg.tail)
            flow->addWidget(text(*leg.tail, Fs::monospaced(Fs::scaled(10)), RB::secondaryLabel()));
        column->addWidget(line);
    }

    QWidget *accessory = nullptr;
    // An empty function means no refresh control at all. While a refresh runs, the spinner
    // replaces the button, so this card can't start a second one.
    if (onRefresh) {
        if (refreshing) {
            accessory = new RBProgressSpinner;
        } else {
            auto *button = new QToolButton;
            button->setAutoRaise(true);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setIcon(RBSymbol::icon(QStringLiteral("arrow.triangle.2.circlepath")));
            button->setText(L10n::t("Update status"));
            button->setToolTip(L10n::t("Update flight status"));
            // The callback is copied into the connection, which ends with the button.
            QObject::connect(button, &QToolButton::clicked, button, [onRefresh] { onRefresh(); });
            accessory = button;
        }
    }
    // "Outbound" with code "XY12" becomes "Outbound · XY12"; without a code the title stands
    // alone.
    const QString cardTitle = leg.code && !leg.code->isEmpty() ? title + QStringLiteral(" · ") + *leg.code : title;
    return new RBCard(cardTitle, QStringLiteral("airplane.departure"), 16, content, accessory);
}

} // namespace TravelLegCard
