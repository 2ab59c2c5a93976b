/*
 * The leading view sits in a holder that takes all the stretch, which pushes the trailing buttons
 * to the end. The callout font is set on the holder, so the leading view inherits it unless it has
 * a font of its own, and applyLook() sets it again whenever the look changes.
 */
#include "design/RBBox.h"
#include "design/RBButtonBar.h"

#include "design/AppLook.h"
#include "design/Fs.h"

#include <QtWidgets/QHBoxLayout>

RBButtonBar::RBButtonBar(QWidget *leading, std::initializer_list<QWidget *> trailing, QWidget *parent)
    : QWidget(parent), m_leading(leading)
{
    auto *row = RBBox::row(this, 12);
    if (!m_leading)
        m_leading = new QWidget;
    // The holder gives the leading view the callout font as a default.
    m_holder = new QWidget(this);
    auto *hold = RBBox::row(m_holder);
    hold->addWidget(m_leading, 1);
    m_holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_holder, 1, Qt::AlignVCenter);
    m_trailing = new QHBoxLayout;
    m_trailing->setSpacing(8);
    row->addLayout(m_trailing, 0);
    for (QWidget *w : trailing)
        addTrailing(w);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBButtonBar::applyLook);
    applyLook();
}

void RBButtonBar::addTrailing(QWidget *widget)
{
    // This replaces the size policy the widget came with.
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_trailing->addWidget(widget, 0, Qt::AlignVCenter);
}

void RBButtonBar::applyLook()
{
    m_holder->setFont(Fs::callout());
}
