/*
 * Sizes, paints and shadows a rounded button from the metrics of its control size, leaving
 * colours, background and shadow values to virtual methods. Painting scales the painter first, so
 * background, label, press overlay and focus ring shrink together. The shadow lives in a graphics
 * effect on the button, which stateChanged() creates when needed and then updates.
 */
#include "design/RBFilledButtonStyle.h"

#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBButtonLabelStyle.h"
#include "design/RBButtonMetrics.h"
#include "design/RBButtonShadow.h"
#include "design/RBKeptPictures.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QPushButton>

#include <bit>
#include <cmath>

RBFilledButtonStyle::RBFilledButtonStyle(QObject *parent, QFont::Weight weight, qreal pressDarkening)
    : RBButtonStyle(parent), m_weight(weight), m_pressDarkening(pressDarkening)
{
}

QFont RBFilledButtonStyle::labelFont(const QPushButton *button) const
{
    const RBButtonMetrics m(RBControlSizes::of(button));
    return Fs::weighted(m.font, m_weight);
}

QSize RBFilledButtonStyle::buttonSize(const QPushButton *button) const
{
    const RBButtonMetrics m(RBControlSizes::of(button));
    const QSize label = RBButtonLabelStyle::size(labelFont(button), button->text(), button->icon());
    const int w = int(std::ceil(label.width() + 2 * m.h));
    // The minimum height wins over a low label: 16 high with a padding of 4 needs 24, so a minimum
    // of 28 gives 28.
    const int h = std::max(m.minHeight, int(std::ceil(label.height() + 2 * m.v)));
    return QSize(w, h);
}

void RBFilledButtonStyle::paintButton(QPainter *p, const QPushButton *button, const State &state) const
{
    const RBButtonMetrics m(RBControlSizes::of(button));
    const QRectF r = QRectF(button->rect());
    p->setRenderHint(QPainter::Antialiasing);
    p->setOpacity(state.enabled ? 1.0 : 0.45);

    // Pressed: 97 % about the centre.
    const qreal scale = 1.0 - 0.03 * state.press;
    // Scaling works from the origin, so the centre is moved there and back; otherwise the button
    // would shrink towards its top left corner. Fully pressed, a width of 100 becomes 97, with 1.5
    // free on each side.
    p->translate(r.center());
    p->scale(scale, scale);
    p->translate(-r.center());

    // The same background comes back with every screen made again: drawn once for the run,
    // alike along its middle.
    const QByteArray key = backgroundKey(button, state) + RBKeptPictures::key({std::bit_cast<quint64>(double(m.radius))});
    // The radius is part of the key because the background's own key leaves the corners out.
    RBKeptPictures::draw(*p, button->rect(), key, int(std::ceil(m.radius)) + 2, [&](QPainter &on, const QRect &at) {
        on.setRenderHint(QPainter::Antialiasing);
        paintBackground(&on, QRectF(at), m.radius, button, state);
    });

    const QColor fg = foreground(button);
    const QRect content = r.adjusted(m.h, 0, -m.h, 0).toAlignedRect();
    RBButtonLabelStyle::paint(p, content, labelFont(button), button->text(), button->icon(), fg,
                              button->devicePixelRatioF());

    if (state.press > 0) {
        // Darkened while pressed.
        QPainterPath shape;
        shape.addRoundedRect(r, m.radius, m.radius);
        // Filled after the label, so the text darkens too; a darkening of 0.1 at half press gives
        // an alpha of 0.05.
        p->fillPath(shape, QColor::fromRgbF(0, 0, 0, float(m_pressDarkening * state.press)));
    }
    if (state.focused) {
        QPen ring(QColor(RB::accent()), 2);
        // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole ring inside
        // the button.
        p->setPen(ring);
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(r.adjusted(1, 1, -1, -1), m.radius - 1, m.radius - 1);
    }
}

void RBFilledButtonStyle::stateChanged(QPushButton *button)
{
    const Shadow s = shadow(button, stateOf(button));
    auto *effect = qobject_cast<RBButtonShadow *>(button->graphicsEffect());
    if (!effect) {
        effect = new RBButtonShadow(button);
        // The button takes ownership of the effect, and an effect of another type set before is
        // deleted by this call.
        button->setGraphicsEffect(effect);
    }
    effect->setShadow(s.color, s.blur, s.dy, RBButtonMetrics(RBControlSizes::of(button)).radius);
    // A fully transparent shadow switches the effect off, so the button is drawn directly.
    effect->setEnabled(s.color.alpha() > 0);
}
