/*
 * Paints the application icon as a centred square in a widget whose fixed size comes from one
 * number. The icon is looked up at each paint, so a window icon set later shows at the next
 * repaint.
 */
#include "design/BrindleBadge.h"

#include "design/RBAssets.h"
#include "design/RBRasterCache.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

BrindleBadge::BrindleBadge(int size, QWidget *parent) : QWidget(parent), m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BrindleBadge::setBadgeSize(int size)
{
    if (size == m_size)
        return;
    m_size = size;
    // sizeHint reads m_size, so the layout must be told to ask again.
    updateGeometry();
    update();
}

QIcon BrindleBadge::applicationIcon()
{
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        return icon;
    // Drawn through the raster cache: the window system asks for it at several sizes when the
    // main window appears.
    if (!RBAssets::has(QStringLiteral("app.icon")))
        return QIcon();
    return RBRasterCache::pictureIcon(QStringLiteral("app.icon"));
}

void BrindleBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The shorter side decides: in 40 by 30 the icon is 30 wide and starts at x 5, y 0.
    const int edge = std::min(width(), height());
    const QRect square((width() - edge) / 2, (height() - edge) / 2, edge, edge);
    applicationIcon().paint(&painter, square);
}
