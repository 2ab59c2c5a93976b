#include "design/RBMascotImage.h"

#include "design/RB.h"
#include "design/RBAssets.h"
#include "design/RBRasterCache.h"
#include "design/RBSymbol.h"

#include <QtGui/QPainter>

#include <cmath>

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
    return m_view.has_value();
}

int RBMascotImage::fallbackSize() const
{
    return int(std::lround(m_height * 0.3));
}

void RBMascotImage::load()
{
    // Only the drawing's proportions now; it is drawn when it shows (empty and loading states
    // are made with their screens, most of them never shown).
    m_view = RBAssets::viewSize(QStringLiteral("mascot.") + m_name);
    // The drawing is decoration; the fallback symbol speaks the symbol table's label, and has
    // nothing to say without one.
    setAccessibleName(m_view ? QString() : RBSymbol::tableLabel(m_fallback).value_or(QString()));
    updateGeometry();
    update();
}

QSize RBMascotImage::sizeHint() const
{
    if (m_view) {
        const qreal aspect = m_view->width() / m_view->height();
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
    if (m_view) {
        const QSize s = sizeHint().scaled(size(), Qt::KeepAspectRatio);
        RBRasterCache::drawPicture(p, QRectF((width() - s.width()) / 2.0, (height() - s.height()) / 2.0, s.width(), s.height()),
                                   QStringLiteral("mascot.") + m_name);
        return;
    }
    const int s = fallbackSize();
    p.drawPixmap(QRect((width() - s) / 2, (height() - s) / 2, s, s),
                 RBSymbol::pixmap(m_fallback, s, RB::tertiaryLabel(), devicePixelRatioF()));
}
