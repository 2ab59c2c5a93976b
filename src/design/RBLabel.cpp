/*
 * Puts a symbol and a text label in one row, and refits or repaints the symbol when the widget's
 * font or palette changes.
 */
#include "design/RBBox.h"
#include "design/RBLabel.h"

#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

RBLabel::RBLabel(const QString &title, const QString &symbol, QWidget *parent) : RBLabel(title, symbol, false, parent)
{
}

RBLabel::RBLabel(const QString &title, const QString &symbol, bool wraps, QWidget *parent) : QWidget(parent), m_wraps(wraps)
{
    auto *row = RBBox::row(this, 6);
    m_symbol = new RBSymbolView(symbol, this);
    // The symbol holds a callback instead of a fixed colour, so changeEvent only has to repaint it
    // after a palette change.
    m_symbol->setColorSource([this] { return RBWidgets::foreground(this); });
    m_title = RBWidgets::textLabel(title, wraps, this);
    row->addWidget(m_symbol, 0, wraps ? Qt::AlignTop : Qt::AlignVCenter);
    row->addWidget(m_title, 1, wraps ? Qt::Alignment() : Qt::AlignVCenter);
    // Hidden, the symbol takes neither width nor spacing in the row, so a title without one starts
    // at the edge.
    m_symbol->setVisible(!symbol.isEmpty());
    fit();
}

void RBLabel::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString RBLabel::title() const
{
    return m_title->text();
}

void RBLabel::setSymbol(const QString &symbol)
{
    m_symbol->setName(symbol);
    m_symbol->setVisible(!symbol.isEmpty());
}

void RBLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
    if (event->type() == QEvent::PaletteChange)
        m_symbol->update();
}

void RBLabel::fit()
{
    // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize() returns -1.
    m_symbol->setSymbolSize(QFontInfo(font()).pixelSize());
    if (m_wraps)
        m_symbol->setFixedHeight(QFontMetrics(font()).height()); // the symbol sits on the first line
}
