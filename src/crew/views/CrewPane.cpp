/*
 * Nests the layouts of a scrolling page once, so that add() only has to append a block to the
 * inner column.
 */
#include "crew/views/CrewPane.h"

#include "design/RBBox.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

CrewPane::CrewPane(QWidget *parent) : QWidget(parent)
{
    rbCanvas(this);
    auto *outer = RBBox::column(this);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With the bar in view at all times, the page doesn't change width when blocks outgrow the
    // window.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    m_column = RBBox::column(content, 16);
    auto *column = new RBReadableColumn(content);
    auto *host = new QWidget;
    auto *hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(24, 24, 24, 24);
    hostLayout->addWidget(column);
    // Takes the spare height, which keeps a short page at the top.
    hostLayout->addStretch(1);
    scroll->setWidget(host);
    scroll->viewport()->setAutoFillBackground(false);
    host->setAutoFillBackground(false);
    outer->addWidget(scroll);
}

void CrewPane::add(QWidget *block)
{
    m_column->addWidget(block);
}
