/*
 * Paints one line of text, shrinking the font to fit the width and eliding what still does not fit
 * at the smallest factor. The text's width at the widget's font is measured on demand and kept; a
 * new text or font sets it to -1, which makes the next request measure again.
 */
#include "design/RBFitLabel.h"

#include "design/RBRowSelection.h"
#include "design/RBTextLine.h"

#include <QtGui/QPainter>

RBFitLabel::RBFitLabel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void RBFitLabel::setText(const QString &text)
{
    // The same text again (a refresh with the same answer) paints nothing.
    if (text == m_text) {
        // The constructor sets no accessible name, so setting the same text can still have to fill
        // it in.
        if (accessibleName() != text)
            setAccessibleName(text);
        return;
    }
    m_text = text;
    m_natural = -1;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void RBFitLabel::setMinimumScale(qreal factor)
{
    m_minimumScale = factor;
    update();
}

void RBFitLabel::setColorSource(std::function<QColor()> source)
{
    // A source that gives the colour shown paints nothing.
    const QColor before = m_color ? m_color() : QColor();
    m_color = std::move(source);
    // A missing source counts as an invalid colour, so going from none to a real colour repaints.
    if ((m_color ? m_color() : QColor()) != before)
        update();
}

qreal RBFitLabel::naturalWidth() const
{
    if (m_natural < 0)
        m_natural = RBTextLine::advance(font(), m_text);
    return m_natural;
}

void RBFitLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_natural = -1;
    QWidget::changeEvent(event);
}

qreal RBFitLabel::fitFactor(int width) const
{
    const qreal natural = naturalWidth();
    // An empty text has no width and stops here, before the division below.
    if (natural <= width || natural <= 0)
        return 1.0;
    // With a natural width of 100, a width of 80 gives 0.8; a width of 50 gives 0.5, which is
    // raised to a minimum of 0.7, and the text is then elided.
    return std::max(m_minimumScale, width / natural);
}

QSize RBFitLabel::sizeHint() const
{
    return QSize(RBTextLine::width(font(), m_text), QFontMetrics(font()).height());
}

QSize RBFitLabel::minimumSizeHint() const
{
    // No minimum width, so a layout can squeeze the label below its natural width and the
    // shrinking can take effect.
    return QSize(0, QFontMetrics(font()).height());
}

void RBFitLabel::setOpacity(qreal opacity)
{
    if (qFuzzyCompare(m_opacity, opacity))
        return;
    m_opacity = opacity;
    update();
}

void RBFitLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_opacity < 1.0)
        p.setOpacity(m_opacity);
    QFont f = font();
    const qreal factor = fitFactor(width());
    if (factor < 1.0) {
        // A font set in pixels has no point size, so each kind is scaled in its own unit. Pixel
        // sizes round down, 13 at 0.8 to 10, but stay at least 1.
        if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, int(f.pixelSize() * factor)));
        else
            f.setPointSizeF(f.pointSizeF() * factor);
    }
    p.setFont(f);
    p.setPen(RBRowSelection::textColour(this, m_color ? m_color() : palette().color(foregroundRole())));
    // A text that fits at the widget's font is drawn whole, from the line shaped to measure it.
    if (factor >= 1.0 && naturalWidth() <= width())
        RBTextLine::draw(p, rect(), m_text);
    else
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(f).elidedText(m_text, Qt::ElideRight, width()));
}
