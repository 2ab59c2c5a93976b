#include "design/RBMascotImage.h"

#include "design/RB.h"
#include "design/RBAssets.h"
#include "design/RBSymbol.h"

#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

RBMascotImage::RBMascotImage(const QString &name, int height, const QString &fallbackIcon, QWidget *parent)
    : QWidget(parent), m_name(name), m_height(height), m_fallback(fallbackIcon)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    load();
}

RBMascotImage::~RBMascotImage() = default;

void RBMascotImage::setPose(const QString &name)
{
    m_name = name;
    load();
}

void RBMascotImage::setMascotHeight(int height)
{
    m_height = height;
    updateGeometry();
    update();
}

bool RBMascotImage::hasArt() const
{
    return m_art != nullptr;
}

int RBMascotImage::fallbackSize() const
{
    return int(std::lround(m_height * 0.3));
}

void RBMascotImage::load()
{
    m_art.reset();
    const QString path = RBAssets::path(QStringLiteral("mascot.") + m_name);
    if (!path.isEmpty()) {
        auto renderer = std::make_unique<QSvgRenderer>(path);
        if (renderer->isValid())
            m_art = std::move(renderer);
    }
    // The drawing is decoration; the fallback symbol is not.
    setAccessibleName(m_art ? QString() : RBSymbol::label(m_fallback));
    updateGeometry();
    update();
}

QSize RBMascotImage::sizeHint() const
{
    if (m_art) {
        const QSizeF view = m_art->viewBoxF().size();
        const qreal aspect = view.height() > 0 ? view.width() / view.height() : 1.0;
        return QSize(int(std::lround(m_height * aspect)), m_height);
    }
    const int s = fallbackSize();
    return QSize(s, s);
}

void RBMascotImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_art) {
        const QSize s = sizeHint().scaled(size(), Qt::KeepAspectRatio);
        m_art->render(&p, QRectF((width() - s.width()) / 2.0, (height() - s.height()) / 2.0, s.width(), s.height()));
        return;
    }
    const int s = fallbackSize();
    p.drawPixmap(QRect((width() - s) / 2, (height() - s) / 2, s, s),
                 RBSymbol::pixmap(m_fallback, s, RB::tertiaryLabel(), devicePixelRatioF()));
}
