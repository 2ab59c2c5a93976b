#include "design/RBIconLabel.h"

#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

RBIconLabel::RBIconLabel(const QString &title, const QString &systemImage, std::optional<RBTone> tone,
                         QWidget *parent)
    : QWidget(parent), m_tone(tone)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_symbol = new RBSymbolView(systemImage, this);
    m_symbol->setColorSource([this] { return symbolColor(); });
    m_title = RBWidgets::textLabel(title, true, this);
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addWidget(m_title, 1);
    fit();
}

void RBIconLabel::setTitle(const QString &title)
{
    m_title->setText(title);
}

void RBIconLabel::setSymbol(const QString &systemImage, std::optional<RBTone> tone)
{
    m_symbol->setName(systemImage);
    m_tone = tone;
    m_symbol->update();
}

QColor RBIconLabel::symbolColor() const
{
    return m_tone ? m_tone->color() : QColor(RB::secondaryLabel());
}

void RBIconLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

void RBIconLabel::fit()
{
    const QFontMetrics fm(font());
    m_symbol->setSymbolSize(QFontInfo(font()).pixelSize());
    // The symbol sits on the first line of the text.
    m_symbol->setFixedHeight(fm.height());
}
