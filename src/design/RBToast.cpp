/*
 * Shows the text m_read returns as a capsule centred near the bottom of the host widget. refresh()
 * pulls that text and starts the timer; when it runs out, expire() only calls m_clear, and hiding
 * is left to the next refresh() that reads no text. m_message keeps the text last taken up, so a
 * repeated message can be told from a new one.
 */
#include "design/RBToast.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBSymbolView.h"

#include <QtCore/QPropertyAnimation>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

RBToast::RBToast(QObject *source, Read read, Clear clear, QWidget *host, int bottomPadding)
    : QWidget(host), m_source(source), m_read(std::move(read)), m_clear(std::move(clear)), m_host(host), m_padding(bottomPadding)
{
    setObjectName(QStringLiteral("toast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = RBBox::row(this, 6, {14, 8, 14, 8});
    m_symbol = new RBSymbolView(QStringLiteral("checkmark.circle.fill"));
    m_symbol->setColor(RB::accent());
    m_text = new QLabel;
    m_text->setTextFormat(Qt::PlainText);
    row->addWidget(m_symbol);
    row->addWidget(m_text);
    m_timer.setSingleShot(true);
    m_timer.setInterval(durationMs);
    connect(&m_timer, &QTimer::timeout, this, &RBToast::expire);
    host->installEventFilter(this);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBToast::applyLook);
    applyLook();
    // An explicit hide keeps the toast from appearing together with its host while there is no
    // message.
    hide();
    refresh();
}

RBToast::~RBToast()
{
    // From the event loop, as the model's listeners may be windows that are being taken down
    // around this toast right now.
    if (m_source && m_message && m_read() == m_message) {
        // The lambda holds copies and not `this`, which is gone when it runs. It reads again
        // because another message may have come in the meantime, and that one must stay.
        QMetaObject::invokeMethod(m_source, [read = m_read, clear = m_clear, message = m_message] {
            if (read() == message)
                clear();
        }, Qt::QueuedConnection);
    }
}

void RBToast::setBottomPadding(int padding)
{
    m_padding = padding;
    place();
}

void RBToast::applyLook()
{
    m_text->setFont(Fs::weighted(Fs::callout(), QFont::Medium));
    m_symbol->setSymbolSize(QFontMetrics(m_text->font()).height());
    place();
}

void RBToast::refresh()
{
    const std::optional<QString> text = m_read();
    if (!text) {
        m_message.reset();
        m_timer.stop();
        hide();
        return;
    }
    if (m_message == text)
        return; // the same message again: its time runs on
    m_message = text;
    const QFontMetrics fm(m_text->font());
    constexpr int width = 420;
    QString shown = *text;
    const bool oneLine = fm.horizontalAdvance(shown) <= width;
    m_text->setWordWrap(!oneLine);
    // A text 300 pixels wide gets a 302 pixel label on one line; one of 421 wraps at a fixed 420.
    m_text->setFixedWidth(oneLine ? fm.horizontalAdvance(shown) + 2 : width);
    auto lines = [&](const QString &t) { return fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, t).height(); };
    if (!oneLine && lines(shown) > 2 * fm.lineSpacing()) {
        // The ellipsis is measured with each shortened text, so it cannot itself push the result
        // onto a third line. m_message keeps the uncut text, as expire() compares it with what
        // m_read returns.
        while (!shown.isEmpty() && lines(shown + QStringLiteral("…")) > 2 * fm.lineSpacing())
            shown.chop(1);
        shown += QStringLiteral("…");
    }
    m_text->setText(shown);
    m_timer.start();
    // Taken before show(), which changes the answer: a message replacing a shown one does not fade
    // in again.
    const bool entering = isHidden();
    show();
    raise();
    place();
    if (entering) {
        auto *effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
        auto *fade = new QPropertyAnimation(effect, "opacity", this);
        fade->setDuration(180);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setEasingCurve(QEasingCurve::OutCubic);
        // Removing the effect deletes it, so this waits for the event loop instead of happening
        // inside the signal of the animation that drives it.
        connect(fade, &QPropertyAnimation::finished, this,
                [this] { QTimer::singleShot(0, this, [this] { setGraphicsEffect(nullptr); }); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void RBToast::expire()
{
    if (m_message && m_read() == m_message)
        m_clear();
}

void RBToast::place()
{
    if (!m_host)
        return;
    adjustSize();
    const QSize size = sizeHint();
    // In an 800 by 600 host, a 200 by 36 toast with padding 20 lands at (300, 544).
    move((m_host->width() - size.width()) / 2, m_host->height() - size.height() - m_padding);
    resize(size);
}

bool RBToast::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        place();
        if (isVisible())
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void RBToast::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward, the one-pixel outline lies wholly inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    QColor fill = RB::surface();
    fill.setAlphaF(0.94);
    p.fillPath(capsule, fill);
    p.setPen(QPen(QColor(RB::stroke()), 1));
    p.drawPath(capsule);
}
