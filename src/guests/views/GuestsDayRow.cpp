#include "guests/views/GuestsDayRow.h"

#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBFitLabel.h"
#include "design/RBPill.h"
#include "design/RBRowSelection.h"
#include "design/RBSymbol.h"
#include "design/RBTone.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>

namespace {

constexpr qreal dimmedOpacity = 0.55;
constexpr int padding = 2;      // above and below the lines, inside the row's margins
constexpr int lineSpacing = 1;  // between the title and the detail line
constexpr int pillSpacing = 6;  // between the detail and the pill
constexpr int countSpacing = 12; // between the lines and the count
constexpr int symbolSpacing = 6; // between the ticket symbol and its number

const QString &ticketSymbol()
{
    static const QString name = QStringLiteral("ticket");
    return name;
}

} // namespace

// The approved tickets: the ticket symbol, as tall as the font, and the number, in the
// secondary colour. A child of its own, so that it keeps its tooltip.
class GuestsDayCount : public QWidget {
public:
    GuestsDayCount(const QString &text, bool dimmed, QWidget *parent) : QWidget(parent), m_text(text), m_dimmed(dimmed)
    {
        setObjectName(QStringLiteral("count"));
        setAccessibleName(text);
        RBWidgets::setPlainToolTip(this, L10n::t("Tickets approved") + QStringLiteral(": ") + text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        setFont(Fs::subheadline());
    }

    QString text() const { return m_text; }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        const int symbol = QFontInfo(font()).pixelSize();
        return QSize(symbol + symbolSpacing + fm.horizontalAdvance(m_text), std::max(symbol, fm.height()));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_dimmed)
            p.setOpacity(dimmedOpacity);
        const QColor colour = RBRowSelection::textColour(this, QColor(RB::secondaryLabel()));
        const int symbol = QFontInfo(font()).pixelSize();
        p.drawPixmap(QRect(0, (height() - symbol) / 2, symbol, symbol),
                     RBSymbol::pixmap(ticketSymbol(), symbol, colour, devicePixelRatioF()));
        p.setFont(font());
        p.setPen(colour);
        const int x = symbol + symbolSpacing;
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
    bool m_dimmed;
};

GuestsDayRow::GuestsDayRow(const QString &title, const QString &detail, const QString &pill, const QString &count,
                           const QString &help, bool dimmed, QWidget *parent)
    : QWidget(parent), m_title(title), m_detail(detail), m_pill(pill), m_dimmed(dimmed)
{
    if (!m_detail.isEmpty()) {
        // The place stays a text of its own: what a user reads of the row is found in it.
        m_detailLabel = new RBFitLabel(m_detail, this);
        m_detailLabel->setMinimumScale(1.0); // one line, truncated at the tail
        m_detailLabel->setColorSource([] { return QColor(RB::secondaryLabel()); });
        if (dimmed)
            RBWidgets::setOpacity(m_detailLabel, dimmedOpacity);
    }
    m_count = new GuestsDayCount(count, dimmed, this);
    RBAccessible::setRow(this, [this] {
        QStringList details;
        if (!m_detail.isEmpty())
            details << m_detail;
        if (!m_pill.isEmpty())
            details << m_pill;
        details << m_count->text();
        return RBAccessible::Row{m_title, details};
    });
    RBWidgets::setPlainToolTip(this, help);
    connect(&AppLook::shared(), &AppLook::changed, this, &GuestsDayRow::applyLook);
    applyLook();
}

QWidget *GuestsDayRow::countLabel() const
{
    return m_count;
}

void GuestsDayRow::applyLook()
{
    m_titleFont = Fs::weighted(Fs::body(), QFont::Medium);
    m_detailFont = Fs::callout();
    m_pillFont = RBPill::pillFont();
    const QFontMetrics title(m_titleFont);
    m_titleSize = QSize(title.horizontalAdvance(m_title), title.height());
    m_detailSize = QSize();
    if (!m_detail.isEmpty()) {
        const QFontMetrics detail(m_detailFont);
        m_detailSize = QSize(detail.horizontalAdvance(m_detail), detail.height());
    }
    m_pillSize = m_pill.isEmpty() ? QSize() : RBPill::capsuleSize(m_pill, m_pillFont);
    m_count->setFont(Fs::subheadline());
    if (m_detailLabel)
        m_detailLabel->setFont(m_detailFont);
    updateGeometry();
    place();
    update();
}

int GuestsDayRow::linesHeight() const
{
    int height = m_titleSize.height();
    if (!m_detail.isEmpty() || !m_pill.isEmpty())
        height += lineSpacing + std::max(m_detailSize.height(), m_pillSize.height());
    return height;
}

QSize GuestsDayRow::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSize count = m_count->sizeHint();
    int lines = m_titleSize.width();
    if (!m_detail.isEmpty() || !m_pill.isEmpty())
        lines = std::max(lines, m_detailSize.width() + (m_pill.isEmpty() ? 0 : (m_detail.isEmpty() ? 0 : pillSpacing) + m_pillSize.width()));
    const int height = std::max(linesHeight(), count.height()) + 2 * padding;
    return QSize(margins.left() + lines + countSpacing + count.width() + margins.right(),
                 margins.top() + height + margins.bottom());
}

QSize GuestsDayRow::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSize count = m_count->sizeHint();
    const int pill = m_pill.isEmpty() ? 0 : m_pillSize.width();
    const int height = std::max(linesHeight(), count.height()) + 2 * padding;
    return QSize(margins.left() + pill + countSpacing + count.width() + margins.right(), margins.top() + height + margins.bottom());
}

GuestsDayRow::Geometry GuestsDayRow::layOut() const
{
    Geometry g;
    const QRect inner = contentsRect().adjusted(0, padding, 0, -padding);
    const QSize count = m_count->sizeHint();
    g.count = QRect(QPoint(inner.right() + 1 - count.width(), inner.top() + (inner.height() - count.height()) / 2), count);
    const int right = g.count.left() - countSpacing; // the lines end here
    const int left = inner.left();
    const int width = std::max(0, right - left);
    // The lines sit in the middle of the row when it is taller than they need.
    const int top = inner.top() + std::max(0, (inner.height() - linesHeight()) / 2);
    g.title = QRect(left, top, width, m_titleSize.height());
    if (!m_detail.isEmpty() || !m_pill.isEmpty()) {
        const int lineTop = g.title.bottom() + 1 + lineSpacing;
        const int lineHeight = std::max(m_detailSize.height(), m_pillSize.height());
        int detailWidth = width;
        if (!m_pill.isEmpty()) {
            const int pillLeft = m_detail.isEmpty() ? left : std::max(left, right - m_pillSize.width());
            g.pill = QRect(QPoint(pillLeft, lineTop + (lineHeight - m_pillSize.height()) / 2), m_pillSize);
            detailWidth = std::max(0, pillLeft - pillSpacing - left);
        }
        if (!m_detail.isEmpty())
            g.detail = QRect(left, lineTop, detailWidth, lineHeight);
    }
    return g;
}

void GuestsDayRow::place()
{
    const Geometry g = layOut();
    m_count->setGeometry(g.count);
    if (m_detailLabel)
        m_detailLabel->setGeometry(g.detail);
}

void GuestsDayRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ContentsRectChange)
        place(); // the list's margins around the row
}

void GuestsDayRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void GuestsDayRow::paintEvent(QPaintEvent *)
{
    const Geometry g = layOut();
    QPainter p(this);
    if (m_dimmed)
        p.setOpacity(dimmedOpacity);
    // One line each, truncated at the tail.
    p.setFont(m_titleFont);
    p.setPen(RBRowSelection::textColour(this, palette().color(foregroundRole())));
    p.drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(m_titleFont).elidedText(m_title, Qt::ElideRight, g.title.width()));
    if (!m_pill.isEmpty())
        RBPill::paintCapsuleOn(this, p, g.pill, m_pill, RBTone::Warning, RBPill::Style::Soft, m_pillFont);
}
