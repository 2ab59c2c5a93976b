#include "design/RBSymbolView.h"

#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBRowSelection.h"
#include "design/RBSymbol.h"

#include <QtGui/QPainter>

RBSymbolView::RBSymbolView(const QString &name, QWidget *parent) : QWidget(parent)
{
    RBAccessible::install();
    setColor(RB::label());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setName(name);
}

void RBSymbolView::setName(const QString &name)
{
    // Callers set the name on every refresh of their own; the same name again paints nothing.
    if (name == m_name && !name.isEmpty())
        return;
    m_name = name;
    // Readers ask for the label when they need it (spokenLabel()): naming the widget here
    // would have Qt describe every symbol of a screen as it is built.
    update();
}

void RBSymbolView::setDecorative(bool decorative)
{
    m_decorative = decorative;
}

QString RBSymbolView::spokenLabel() const
{
    if (m_decorative || m_name.isEmpty())
        return {};
    const QString given = accessibleName();
    if (!given.isEmpty())
        return given;
    return RBSymbol::tableLabel(m_name).value_or(QString());
}

void RBSymbolView::setSymbolSize(int size)
{
    if (size == m_size)
        return;
    m_size = std::max(0, size);
    updateGeometry();
    update();
}

void RBSymbolView::setColor(const RBDynamicColor &color)
{
    setColorSource([color] { return color.current(); });
}

void RBSymbolView::setColor(const QColor &color)
{
    setColorSource([color] { return color; });
}

void RBSymbolView::setColorSource(ColorSource source)
{
    // Set again on every refresh of a screen: a source that gives the colour shown paints
    // nothing (the look's changes repaint by themselves).
    const QColor before = color();
    m_color = std::move(source);
    if (color() != before)
        update();
}

QColor RBSymbolView::color() const
{
    return m_color ? m_color() : QColor(RB::label());
}

void RBSymbolView::setFrameWidth(std::optional<int> width)
{
    m_frameWidth = width;
    updateGeometry();
    update();
}

QSize RBSymbolView::sizeHint() const
{
    return QSize(m_frameWidth.value_or(m_size), m_size);
}

QSize RBSymbolView::minimumSizeHint() const
{
    return sizeHint();
}

void RBSymbolView::paintEvent(QPaintEvent *)
{
    if (m_name.isEmpty() || m_size <= 0)
        return;
    QPainter p(this);
    const QRect r((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size);
    QColor c = RBRowSelection::textColour(this, color());
    if (!isEnabled())
        c.setAlphaF(c.alphaF() * 0.45f);
    p.drawPixmap(r, RBSymbol::pixmap(m_name, m_size, c, devicePixelRatioF()));
}
