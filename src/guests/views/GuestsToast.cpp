/*
 * Shows the model's toast text in a click-through capsule that floats over its host, outside any
 * layout. The model's change signal leads to follow(), which fits the text, starts the timer,
 * shows the capsule and has place() position it. When the time is up, expire() clears the text in
 * the model, and the capsule hides when follow() next finds no text there. m_message holds the
 * full text being shown, so a newer message in the model is recognised and left alone.
 */
#include "guests/views/GuestsToast.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "guests/GuestsModel.h"

#include <QtCore/QPropertyAnimation>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

GuestsToast::GuestsToast(QWidget *host, int bottomPadding) : QWidget(host), m_host(host), m_padding(bottomPadding)
{
    setObjectName(QStringLiteral("guestsToast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(6);
    m_symbol = new RBSymbolView(QStringLiteral("checkmark.circle.fill"));
    m_symbol->setColor(RB::accent());
    m_text = new QLabel;
    row->addWidget(m_symbol);
    row->addWidget(m_text);
    m_timer.setSingleShot(true);
    m_timer.setInterval(durationMs);
    connect(&m_timer, &QTimer::timeout, this, &GuestsToast::expire);
    host->installEventFilter(this);
    connect(&GuestsModel::shared(), &GuestsModel::toastChanged, this, &GuestsToast::follow);
    connect(&AppLook::shared(), &AppLook::changed, this, &GuestsToast::applyLook);
    applyLook();
    // An explicit hide keeps the host's own show() from bringing the empty capsule up with its
    // other children.
    hide();
    // Picks up a message set before this toast was connected, for which no signal would come.
    follow();
}

GuestsToast::~GuestsToast()
{
    // Leaving the screen with the message still up takes the message along: from the event
    // loop, as the model's listeners may be windows that are being taken down around this
    // toast right now.
    if (m_message && GuestsModel::shared().toast() == m_message) {
        // The text is captured by value because the toast is gone when this runs; the second
        // comparison spares a message set in between.
        QMetaObject::invokeMethod(&GuestsModel::shared(), [message = m_message] {
            if (GuestsModel::shared().toast() == message)
                GuestsModel::shared().setToast(std::nullopt);
        }, Qt::QueuedConnection);
    }
}

void GuestsToast::setBottomPadding(int padding)
{
    m_padding = padding;
    place();
}

void GuestsToast::applyLook()
{
    m_text->setFont(Fs::weighted(Fs::callout(), QFont::Medium));
    m_symbol->setSymbolSize(QFontMetrics(m_text->font()).height());
    place();
}

void GuestsToast::follow()
{
    const std::optional<QString> &text = GuestsModel::shared().toast();
    if (!text) {
        m_message.reset();
        m_timer.stop();
        hide();
        return;
    }
    if (m_message == text)
        return; // the same message again: its time runs on
    m_message = text;
    // One line when it fits, else at most two lines of the widest width.
    const QFontMetrics fm(m_text->font());
    constexpr int width = 420;
    QString shown = *text;
    // Text 300 pixels wide gets a label of 302 on one line; text 500 wide wraps at 420.
    const bool oneLine = fm.horizontalAdvance(shown) <= width;
    m_text->setWordWrap(!oneLine);
    m_text->setFixedWidth(oneLine ? fm.horizontalAdvance(shown) + 2 : width);
    auto lines = [&](const QString &t) { return fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, t).height(); };
    if (!oneLine && lines(shown) > 2 * fm.lineSpacing()) {
        // The ellipsis is measured along with the text, so adding it can't start a third line.
        // With a line spacing of 20, characters go until the height is at most 40.
        while (!shown.isEmpty() && lines(shown + QStringLiteral("…")) > 2 * fm.lineSpacing())
            shown.chop(1);
        shown += QStringLiteral("…");
    }
    m_text->setText(shown);
    m_timer.start();
    // Read before show() changes it: a message that replaces a visible one doesn't fade in again.
    const bool entering = isHidden();
    show();
    raise();
    place();
    if (entering) {
        // Fades in; leaving is at once, as the next screen may already stand there.
        auto *effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(effect);
        auto *fade = new QPropertyAnimation(effect, "opacity", this);
        fade->setDuration(180);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setEasingCurve(QEasingCurve::OutCubic);
        // Removing the effect deletes it, so this waits for the next turn of the event loop, after
        // the animation has finished signalling.
        connect(fade, &QPropertyAnimation::finished, this,
                [this] { QTimer::singleShot(0, this, [this] { setGraphicsEffect(nullptr); }); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void GuestsToast::expire()
{
    if (m_message && GuestsModel::shared().toast() == m_message)
        GuestsModel::shared().setToast(std::nullopt);
}

void GuestsToast::place()
{
    if (!m_host)
        return;
    adjustSize();
    const QSize size = sizeHint();
    // In a host of 800 by 600, a capsule of 200 by 36 with padding 14 lands at 300, 550.
    move((m_host->width() - size.width()) / 2, m_host->height() - size.height() - m_padding);
    resize(size);
}

bool GuestsToast::eventFilter(QObject *watched, QEvent *event)
{
    // The host's events are only watched, and still reach it. Raising keeps the capsule above
    // siblings added later.
    if (watched == m_host && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        place();
        if (isVisible())
            raise();
    }
    return QWidget::eventFilter(watched, event);
}

void GuestsToast::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline, centred on the path, inside the widget:
    // 200 by 36 becomes 199 by 35, with end radius 17.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    QColor fill = RB::surface();
    fill.setAlphaF(0.94);
    p.fillPath(capsule, fill);
    p.setPen(QPen(QColor(RB::stroke()), 1));
    p.drawPath(capsule);
}
