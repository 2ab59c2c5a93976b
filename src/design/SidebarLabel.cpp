/*
 * Draws a sidebar row as a symbol beside a title cut to the room it has. The constructor,
 * setSelected() and AppLook::changed go through applyLook(), which sets sizes, colour and font and
 * ends in elide(); a resize needs only elide().
 */
#include "design/RBBox.h"
#include "design/SidebarLabel.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

SidebarLabel::SidebarLabel(const QString &title, const QString &icon, bool selected, QWidget *parent)
    : QWidget(parent), m_full(title), m_selected(selected)
{
    auto *row = RBBox::row(this, 6);
    m_symbol = new RBSymbolView(icon, this);
    m_title = RBWidgets::textLabel(title, false, this);
    // Ignored keeps the text's width out of the layout, so a long title cannot widen the row and a
    // shortened one cannot shrink its own room.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setMinimumWidth(0);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    RBWidgets::setPlainToolTip(this, title);
    connect(&AppLook::shared(), &AppLook::changed, this, &SidebarLabel::applyLook);
    applyLook();
}

int SidebarLabel::iconColumnWidth()
{
    return Fs::round(Fs::scaled(13) * 1.5);
}

void SidebarLabel::setSelected(bool selected)
{
    m_selected = selected;
    applyLook();
}

void SidebarLabel::applyLook()
{
    const int size = Fs::scaled(13);
    m_symbol->setSymbolSize(size);
    m_symbol->setFrameWidth(iconColumnWidth());
    if (m_selected)
        m_symbol->setColorSource([this] { return RBWidgets::foreground(this); });
    else
        m_symbol->setColor(RB::accent());
    m_title->setFont(Fs::system(size));
    // Comes after setFont(), as the cut is measured in the label's current font.
    elide();
}

void SidebarLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elide();
}

void SidebarLabel::elide()
{
    // At width 0 the title's own width stands in, which leaves it whole instead of cutting it to
    // nothing. The cut starts from m_full, so a wider row brings the lost letters back.
    const int room = m_title->width() > 0 ? m_title->width() : QFontMetrics(m_title->font()).horizontalAdvance(m_full);
    m_title->setText(QFontMetrics(m_title->font()).elidedText(m_full, Qt::ElideRight, room));
}
