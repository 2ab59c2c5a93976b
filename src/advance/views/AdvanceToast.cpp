/*
 * Shows the message that the read callback returns and asks the clear callback to drop it when the
 * time is up. The owner drives it through refresh(), which compares the message with the one on
 * show and either hides the capsule or fills, places and raises it. The timer never hides the
 * capsule itself: that happens when a later refresh() reads no message.
 */
#include "advance/views/AdvanceToast.h"

#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

AdvanceToast::AdvanceToast(Read read, Clear clear, QWidget *parent)
    : QWidget(parent), m_read(std::move(read)), m_clear(std::move(clear))
{
    // Clicks pass through to the controls that the capsule covers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(6);
    m_symbol = new RBSymbolView(QStringLiteral("checkmark.circle.fill"));
    m_symbol->setColor(RB::accent());
    m_text = new QLabel;
    m_text->setFont(Fs::weighted(Fs::callout(), QFont::Medium));
    m_text->setMaximumWidth(420);
    row->addWidget(m_symbol);
    row->addWidget(m_text, 1);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Only the message this wait started for is cleared.
        if (m_shown && m_read() == m_shown)
            m_clear();
    });
    // Lets place() follow the parent's resizes. The parent is used without a check here, so it
    // must not be null.
    parent->installEventFilter(this);
    hide();
    refresh();
}

void AdvanceToast::setBottom(int points)
{
    m_bottom = points;
    place();
}

void AdvanceToast::refresh()
{
    const std::optional<QString> current = m_read();
    if (current == m_shown)
        return;
    m_shown = current;
    if (!current) {
        m_timer.stop();
        hide();
        return;
    }
    m_text->setText(*current);
    // One line while it fits, else wrapped at a readable width.
    const bool wrap = m_text->fontMetrics().horizontalAdvance(*current) > 420;
    m_text->setWordWrap(wrap);
    // The minimum holds a wrapped text at full width; 0 releases it again for the next short one.
    m_text->setMinimumWidth(wrap ? 420 : 0);
    // Starting a running timer restarts it, so a new message doesn't inherit the rest of the old
    // wait.
    m_timer.start(durationMs);
    place();
    show();
    raise();
}

void AdvanceToast::place()
{
    if (!parentWidget())
        return;
    adjustSize();
    const QSize size = sizeHint();
    const QRect area = parentWidget()->rect();
    // In a parent of 800 by 600, a capsule of 200 by 36 with m_bottom at 64 lands at x = 399 - 100
    // = 299 and y = 599 - 64 - 14 - 36 = 485.
    setGeometry(area.center().x() - size.width() / 2, area.bottom() - m_bottom - 14 - size.height(), size.width(),
                size.height());
}

bool AdvanceToast::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void AdvanceToast::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the 1 pixel outline isn't cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    p.fillPath(capsule, QColor(RB::surface()));
    p.setPen(QPen(QColor(RB::stroke()), 1));
    p.drawPath(capsule);
}
