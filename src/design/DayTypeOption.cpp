/*
 * Builds a clickable row from a check mark and a label, while the button itself paints only the
 * hover fill behind them. Entering and leaving set m_hover and ask for a repaint, where paintEvent
 * reads it; a look change resizes the mark and renews the title's font. Whether the row is
 * selected is settled in the constructor and does not change afterwards.
 */
#include "design/DayTypeOption.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

DayTypeOption::DayTypeOption(const QString &title, bool selected, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent), m_selected(selected)
{
    // The button's own text is not painted, since paintEvent draws no text; the visible title is
    // m_title.
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 4, 16, 4); // 4 around the row, 12 inside it
    outer->setSpacing(8);
    m_check = new RBSymbolView(QStringLiteral("checkmark"), this);
    m_check->setColor(RB::accent());
    // Invisible rather than hidden, so that the titles line up.
    RBWidgets::setOpacity(m_check, selected ? 1.0 : 0.0);
    m_title = RBWidgets::textLabel(title, false, this);
    outer->addWidget(m_check);
    outer->addWidget(m_title, 1);
    outer->addSpacing(8);
    connect(this, &QAbstractButton::clicked, this, [action] {
        // An empty std::function would throw when called.
        if (action)
            action();
    });
    connect(&AppLook::shared(), &AppLook::changed, this, &DayTypeOption::applyLook);
    applyLook();
}

QString DayTypeOption::title() const
{
    return m_title->text();
}

void DayTypeOption::applyLook()
{
    m_check->setSymbolSize(QFontMetrics(Fs::weighted(Fs::callout(), QFont::DemiBold)).height());
    m_title->setFont(Fs::body());
    updateGeometry();
}

QSize DayTypeOption::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

void DayTypeOption::paintEvent(QPaintEvent *)
{
    if (!m_hover)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // In a row 200 wide the fill runs from 4 to 196, which leaves 12 to the check mark at 16.
    path.addRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 6, 6);
    p.fillPath(path, QColor(RB::fill()));
}

void DayTypeOption::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DayTypeOption::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}
