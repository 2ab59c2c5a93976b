/*
 * Paints the application's icon as a centred square at a size that can be changed later. The icon
 * is looked up at each paint, so a window icon set afterwards appears with the next repaint.
 */
#include "app/views/BrindleBadge.h"

#include "design/RBAssets.h"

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
    updateGeometry();
    update();
}

QIcon BrindleBadge::applicationIcon()
{
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        return icon;
    // Falls back to the bundled asset; without one, the null icon paints nothing.
    const QString path = RBAssets::path(QStringLiteral("app.icon"));
    return path.isEmpty() ? QIcon() : QIcon(path);
}

void BrindleBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The shorter side sets the edge: 40 by 30 gives a square of 30 starting at x 5.
    const int edge = std::min(width(), height());
    const QRect square((width() - edge) / 2, (height() - edge) / 2, edge, edge);
    applicationIcon().paint(&painter, square);
}
