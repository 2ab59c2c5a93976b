/*
 * Paints a figure that bobs and tilts over a moving dashed ground, with puffs drifting off behind
 * it. frame() computes the positions and opacities for a moment from time, height and the reduced
 * motion setting, and keeps no state between calls. paintEvent() asks it for the current moment
 * and draws puffs, figure and ground in that order. A late or dropped frame therefore causes no
 * drift: the next one is right for its own time.
 */
#include "design/RBPushLoader.h"

#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/DesktopAppearance.h"
#include "design/RB.h"
#include "design/RBAssets.h"
#include "design/RBRasterCache.h"
#include "design/RBSymbol.h"

#include <QtCore/QDateTime>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <numbers>

namespace {
constexpr double kReferenceDate = 978307200.0; // 2001-01-01T00:00:00Z in Unix seconds
constexpr int kFrameMs = 16;
} // namespace

RBPushLoader::RBPushLoader(int height, QWidget *parent) : RBAnimated(kFrameMs, Qt::PreciseTimer, parent), m_height(height)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(L10n::t("Loading…"));
    // The drawing's proportions only: it is rasterised when the loader first shows, and each
    // frame then draws that picture turned and lifted.
    m_view = RBAssets::viewSize(QStringLiteral("mascot.schieben"));
    DesktopAppearance &desktop = DesktopAppearance::shared();
    m_reduceMotion = desktop.reduceMotion();
    // The setting can change while the loader exists, so it is read again at each change of the
    // desktop's appearance.
    connect(&desktop, &DesktopAppearance::changed, this, [this] {
        setReduceMotion(DesktopAppearance::shared().reduceMotion());
    });
    connect(&AppLook::shared(), &AppLook::changed, this, qOverload<>(&QWidget::update));
}

RBPushLoader::~RBPushLoader() = default;

void RBPushLoader::setLoaderHeight(int height)
{
    m_height = height;
    updateGeometry();
    update();
}

void RBPushLoader::setReduceMotion(bool reduce)
{
    m_reduceMotion = reduce;
    followMotion();
    update();
}

double RBPushLoader::now()
{
    return QDateTime::currentMSecsSinceEpoch() / 1000.0 - kReferenceDate;
}

RBPushLoader::Frame RBPushLoader::frame(double t, qreal H, bool reduceMotion)
{
    using std::numbers::pi;
    Frame f;
    const double phase = 2.6 * t;
    const qreal W = 1.75 * H;
    // The absolute sine peaks 2.6 times a second and lifts the figure by up to 3.5 at a height of
    // 100.
    f.bob = reduceMotion ? 0 : std::abs(std::sin(pi * phase)) * H * 0.035;
    // Swings between -3.2 and -0.8 degrees; with reduced motion it rests at the middle, -2.
    f.tilt = reduceMotion ? -2.0 : 1.2 * std::sin(2 * pi * phase) - 2.0;

    if (!reduceMotion) {
        for (int k = 0; k < 3; ++k) {
            // Three puffs a third of a cycle apart, each living 1 / 1.3, about 0.77 seconds. The
            // fraction p runs from 0 to 1 and starts over; over that time a puff moves left and
            // up, grows from 0.025 to 0.065 of the height and fades from 0.35 to nothing, so its
            // restart is not seen.
            const double v = 1.3 * t + k / 3.0;
            const double p = v - std::floor(v);
            f.puffs << Puff{QPointF(0.16 * W - 0.45 * H * p, H - 0.06 * H - 0.12 * H * p), (0.025 + 0.04 * p) * H,
                            0.35 * (1 - p)};
        }
    }

    const qreal groundW = W * 1.15;
    // At a height of 100 a dash is 9 long and repeats every 18.9; at 50 the minimum of 6 applies,
    // repeating every 12.6.
    f.dashLength = std::max(0.09 * H, 6.0);
    f.dashPeriod = 2.1 * f.dashLength;
    // The ground runs left at 0.9 heights a second. Wrapping at one period loses nothing visible,
    // because the pattern repeats there.
    const double shift = std::fmod(t * H * 0.9, f.dashPeriod);
    for (double x = -shift; x < groundW; x += f.dashPeriod) {
        // mid is the dash's centre as a share of the ground, -0.5 to 0.5 from edge to edge. A dash
        // in the middle gets the full 0.55, one a quarter of the way in gets 0.55 × 0.75, about
        // 0.41, and one at the edge nothing.
        const double mid = (x + f.dashLength / 2) / groundW - 0.5;
        const double fade = std::max(0.0, 1 - std::pow(2 * std::abs(mid), 2));
        f.dashes << Dash{QRectF(x, 0, f.dashLength, 2), 0.55 * fade};
    }
    return f;
}

QSize RBPushLoader::sizeHint() const
{
    // 2.0125 is 1.75 × 1.15, the ground width used in frame() and paintEvent(), so the three must
    // change together. The extra 4 hold the gap of 2 and the ground of 2: a height of 100 asks for
    // 202 by 104.
    return QSize(int(std::ceil(2.0125 * m_height)), m_height + 4);
}

void RBPushLoader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal H = m_height;
    const qreal W = 1.75 * H;
    const qreal groundW = W * 1.15;
    const Frame f = frame(now(), H, m_reduceMotion);

    // The figure area is centred over the ground.
    const QPointF area((width() - W) / 2.0, 0);

    QColor puff = RB::secondaryLabel();
    const qreal puffAlpha = puff.alphaF();
    for (const Puff &pf : f.puffs) {
        puff.setAlphaF(float(puffAlpha * pf.opacity));
        p.setPen(Qt::NoPen);
        p.setBrush(puff);
        p.drawEllipse(pf.centre + area, pf.radius, pf.radius);
    }

    // The figure: rotated about its bottom centre, lifted by the bob, centred in the area.
    p.save();
    QSizeF figure;
    if (m_view) {
        figure = QSizeF(H * m_view->width() / m_view->height(), H);
    } else {
        const qreal s = std::round(H * 0.3);
        figure = QSizeF(s, s);
    }
    const QPointF bottomCentre = area + QPointF(W / 2, H - f.bob);
    // Moving the origin to the feet before rotating makes the figure tip about its bottom centre;
    // the target rectangle is then laid upwards from that origin.
    p.translate(bottomCentre);
    p.rotate(f.tilt);
    const QRectF target(-figure.width() / 2, -figure.height(), figure.width(), figure.height());
    if (m_view) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        RBRasterCache::drawPicture(p, target, QStringLiteral("mascot.schieben"));
    } else {
        p.drawPixmap(target.toRect(), RBSymbol::pixmap(QStringLiteral("sparkles"), int(figure.width()),
                                                       RB::tertiaryLabel(), devicePixelRatioF()));
    }
    p.restore();

    // The ground, 2 below the figure area.
    const QPointF ground((width() - groundW) / 2.0, H + 2);
    // The first dash can start left of the ground and the last can reach past its right end; the
    // clip cuts both. It is set after the figure is drawn, which would otherwise be cut away too.
    p.setClipRect(QRectF(ground, QSizeF(groundW, 2)));
    QColor dash = RB::accent();
    for (const Dash &d : f.dashes) {
        dash.setAlphaF(float(d.opacity));
        QPainterPath path;
        path.addRoundedRect(d.rect.translated(ground), 1, 1);
        p.fillPath(path, dash);
    }
}
