#include "money/views/MoneyListRows.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBFitLabel.h"
#include "design/RBPill.h"
#include "design/RBRowSelection.h"
#include "design/RBWidgets.h"
#include "money/MoneyFmt.h"
#include "money/MoneyLabels.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QToolTip>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMargin = 2;      // around the row's texts
constexpr int kLineSpacing = 2; // between two lines of a column
constexpr int kLeadSpacing = 6; // between the lead and the title
// Between the texts and the amount: the layout's spacing and the room kept beside it.
constexpr int kColumnGap = 8 + 4;

int textWidth(const QFont &font, const QString &text)
{
    return text.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(text);
}

int lineHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

} // namespace

MoneyListRow::MoneyListRow(QWidget *parent) : QWidget(parent)
{
    m_badgeFont = RBPill::pillFont();
}

void MoneyListRow::setTitle(const QString &text, const QFont &font, const QString &tip)
{
    m_title = text;
    m_titleFont = font;
    m_titleLabel = new RBFitLabel(text, this);
    m_titleLabel->setFont(font);
    m_titleLabel->setMinimumScale(1); // one line, cut at its end
    if (!tip.isEmpty())
        m_titleLabel->setToolTip(tip);
    // Placed when the row gets its size.
}

void MoneyListRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_titleLabel)
        m_titleLabel->setGeometry(titleRect());
}

int MoneyListRow::leadWidth() const
{
    return textWidth(m_leadFont, m_lead);
}

int MoneyListRow::rightWidth() const
{
    int width = textWidth(m_amountFont, m_amount);
    if (m_badge)
        width = std::max(width, RBPill::capsuleSize(m_badge->text, m_badgeFont).width());
    return width;
}

int MoneyListRow::firstLineHeight() const
{
    return std::max(m_lead.isEmpty() ? 0 : lineHeight(m_leadFont), lineHeight(m_titleFont));
}

MoneyListRow::Parts MoneyListRow::parts(const QRect &area) const
{
    Parts out;
    const QRect inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const bool right = !m_amount.isEmpty() || m_badge;
    const int rightW = rightWidth();
    // The right column keeps its width; the texts take the rest.
    const int leftW = std::max(0, inner.width() - (right ? rightW + kColumnGap : 4));
    const int first = firstLineHeight();
    int x = inner.left();
    if (!m_lead.isEmpty()) {
        const int lead = std::min(leadWidth(), leftW);
        out.lead = QRect(x, inner.top(), lead, first);
        x += lead + kLeadSpacing;
    }
    const int titleH = lineHeight(m_titleFont);
    out.title = QRect(x, inner.top() + (first - titleH) / 2, std::max(0, inner.left() + leftW - x), titleH);
    out.sub = QRect(inner.left(), inner.top() + first + kLineSpacing, leftW, lineHeight(m_subFont));
    if (right) {
        const int rightEdge = inner.right() + 1;
        int y = inner.top();
        if (!m_amount.isEmpty()) {
            const int w = textWidth(m_amountFont, m_amount);
            out.amount = QRect(rightEdge - w, y, w, lineHeight(m_amountFont));
            y += out.amount.height() + kLineSpacing;
        }
        if (m_badge) {
            const QSize size = RBPill::capsuleSize(m_badge->text, m_badgeFont);
            out.badge = QRect(QPoint(rightEdge - size.width(), y), size);
        }
    }
    return out;
}

QRect MoneyListRow::titleRect() const
{
    return parts(rect()).title;
}

QRect MoneyListRow::subRect() const
{
    return parts(rect()).sub;
}

QRect MoneyListRow::amountRect() const
{
    return parts(rect()).amount;
}

QRect MoneyListRow::badgeRect() const
{
    return parts(rect()).badge;
}

QSize MoneyListRow::sizeHint() const
{
    const int left = firstLineHeight() + kLineSpacing + lineHeight(m_subFont);
    int right = 0;
    if (!m_amount.isEmpty())
        right += lineHeight(m_amountFont);
    if (m_badge)
        right += (right > 0 ? kLineSpacing : 0) + RBPill::capsuleSize(m_badge->text, m_badgeFont).height();
    const bool hasRight = !m_amount.isEmpty() || m_badge;
    const int texts = std::max(leadWidth() + (m_lead.isEmpty() ? 0 : kLeadSpacing) + textWidth(m_titleFont, m_title),
                               textWidth(m_subFont, m_sub));
    return QSize(2 * kMargin + texts + (hasRight ? kColumnGap + rightWidth() : 4), 2 * kMargin + std::max(left, right));
}

QSize MoneyListRow::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return QSize(2 * kMargin + leadWidth() + (m_badge || !m_amount.isEmpty() ? kColumnGap + rightWidth() : 4), hint.height());
}

bool MoneyListRow::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The second line keeps its own tooltip, where it stands (the title's is its widget's).
        auto *help = static_cast<QHelpEvent *>(event);
        const QRect sub = parts(rect()).sub;
        if (sub.contains(help->pos()) && !m_subTip.isEmpty()) {
            QToolTip::showText(help->globalPos(), m_subTip, this, sub);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void MoneyListRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const Parts at = parts(rect());
    const QColor text = RBRowSelection::textColour(this, palette().color(foregroundRole()));
    const auto draw = [&p](const QRect &r, const QFont &font, const QColor &colour, const QString &value, Qt::Alignment align) {
        if (r.width() <= 0 || value.isEmpty())
            return;
        p.setFont(font);
        p.setPen(colour);
        p.drawText(r, align | Qt::AlignVCenter, QFontMetrics(font).elidedText(value, Qt::ElideRight, r.width()));
    };
    draw(at.lead, m_leadFont, m_leadColour ? RBRowSelection::textColour(this, QColor(*m_leadColour)) : text, m_lead, Qt::AlignLeft);
    draw(at.sub, m_subFont, RBRowSelection::textColour(this, QColor(RB::secondaryLabel())), m_sub, Qt::AlignLeft);
    draw(at.amount, m_amountFont, text, m_amount, Qt::AlignRight);
    if (m_badge)
        RBPill::paintCapsuleOn(this, p, at.badge, m_badge->text, m_badge->tone, RBPill::Style::Soft, m_badgeFont);
}

QString MoneyShowRow::sub(const MoneyRow &row, bool multi)
{
    QStringList parts;
    if (multi)
        parts << row.artist.label().value_or(QString());
    parts << (row.hasDeal ? row.summary.value_or(QString()) : L10n::t("no deal yet"));
    if (row.tickets && row.tickets->sold) {
        QString tickets = MoneyFmt::integer(row.tickets->sold);
        if (row.tickets->capacity)
            tickets += u" / "_s + MoneyFmt::integer(row.tickets->capacity);
        parts << tickets + u' ' + L10n::t("tickets");
    }
    parts.removeAll(QString());
    return parts.join(u" · "_s);
}

std::optional<MoneyBadge> MoneyShowRow::statusBadge(const MoneyRow &row, const QString &today)
{
    if (row.status == u"cancelled"_s)
        return MoneyBadge{L10n::t("cancelled"), RBTone::Neutral};
    if (row.settled)
        return MoneyBadge{L10n::t("settled"), RBTone::Accent};
    if (row.hasDeal && !(today < row.date))
        return MoneyBadge{L10n::t("open"), RBTone::Warning};
    return std::nullopt;
}

QString MoneyShowRow::content(const MoneyRow &row, bool multi, const QString &today)
{
    const std::optional<MoneyBadge> badge = statusBadge(row, today);
    const QString total = row.result && row.result->total ? MoneyFmt::amount(row.result->total, row.currency) : QString();
    return QStringList{MoneyFmt::day(row.date), row.date == today ? u"today"_s : QString(), row.status.value_or(QString()), row.city.value_or(QString()),
                       sub(row, multi), total, badge ? badge->text : QString(),
                       badge ? QString::number(int(badge->tone.kind())) : QString()}
        .join(u'\x1f');
}

MoneyShowRow::MoneyShowRow(const MoneyRow &row, bool multi, QWidget *parent) : MoneyShowRow(row, multi, DayFormat::todayISO(), parent)
{
}

MoneyShowRow::MoneyShowRow(const MoneyRow &row, bool multi, const QString &today, QWidget *parent) : MoneyListRow(parent)
{
    const bool isToday = row.date == today;
    const bool cancelled = row.status == u"cancelled"_s;

    m_lead = MoneyFmt::day(row.date);
    m_leadFont = Fs::system(Fs::scaled(13), isToday ? QFont::Bold : QFont::DemiBold);
    m_leadFont.setStrikeOut(cancelled);
    if (isToday)
        m_leadColour = &RB::accent();
    const QString city = row.city && !row.city->isEmpty() ? *row.city : u"–"_s;
    QFont cityFont = Fs::system(Fs::scaled(13), QFont::Medium);
    cityFont.setStrikeOut(cancelled);
    setTitle(city, cityFont, row.city.value_or(QString()));
    m_sub = sub(row, multi);
    m_subFont = Fs::system(Fs::scaled(12));
    m_subTip = m_sub;
    if (row.result && row.result->total) {
        m_amount = MoneyFmt::amount(row.result->total, row.currency);
        m_amountFont = Fs::system(Fs::scaled(12), QFont::DemiBold);
    }
    m_badge = statusBadge(row, today);

    // Readers hear the day and city, then the second line, the payout and the state.
    const QStringList details{m_sub, m_amount, m_badge ? m_badge->text : QString()};
    RBAccessible::setRow(this, [name = m_lead + u", "_s + city, details] { return RBAccessible::Row{name, details}; });
    if (cancelled)
        RBWidgets::setOpacity(this, 0.55);
}

QString MoneyInvoiceRowView::title(const MoneyInvoiceRow &row)
{
    return row.number.value_or(L10n::t("Draft"));
}

QString MoneyInvoiceRowView::detail(const MoneyInvoiceRow &row)
{
    QStringList parts;
    if (row.kind == u"credit_note"_s)
        parts << L10n::t("Credit note");
    parts << row.customerName.value_or(u"–"_s);
    if (row.day)
        parts << MoneyFmt::day(*row.day);
    return parts.join(u" · "_s);
}

MoneyBadge MoneyInvoiceRowView::pill(const MoneyInvoiceRow &row)
{
    if (row.overdue.value_or(false))
        return {L10n::t("overdue"), RBTone::Danger};
    const RBTone tone = row.status == u"paid"_s                                        ? RBTone::Accent
                        : row.status == u"draft"_s || row.status == u"cancelled"_s ? RBTone::Neutral
                                                                                     : RBTone::Info;
    return {MoneyLabels::invoiceStatus(row.status), tone};
}

QString MoneyInvoiceRowView::content(const MoneyInvoiceRow &row)
{
    const MoneyBadge badge = pill(row);
    return QStringList{title(row), detail(row), MoneyFmt::amount(row.gross, row.currency), badge.text, QString::number(int(badge.tone.kind()))}
        .join(u'\x1f');
}

MoneyInvoiceRowView::MoneyInvoiceRowView(const MoneyInvoiceRow &row, bool multi, QWidget *parent) : MoneyListRow(parent)
{
    Q_UNUSED(multi); // the row shows the same on tours with one or several artists
    setTitle(title(row), Fs::system(Fs::scaled(13), QFont::Medium));
    m_sub = detail(row);
    m_subFont = Fs::system(Fs::scaled(12));
    m_subTip = m_sub;
    m_amount = MoneyFmt::amount(row.gross, row.currency);
    m_amountFont = Fs::system(Fs::scaled(12), QFont::DemiBold);
    m_badge = pill(row);
    const QStringList details{m_sub, m_amount, m_badge->text};
    RBAccessible::setRow(this, [name = m_title, details] { return RBAccessible::Row{name, details}; });
}
