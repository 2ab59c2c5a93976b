/*
 * Fetches an image through the store and paints it scaled into a box, or a placeholder symbol
 * while there is none. Showing the widget or changing its source while visible starts load(),
 * which drops the old picture, waits for the bytes and repaints. A run counter shared by
 * overlapping loads lets only the latest one set the picture.
 */
#include "design/AccountRemoteImage.h"

#include "core/AppStore.h"
#include "design/AppLook.h"
#include "design/AppAppearance.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbol.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

AccountRemoteImage::AccountRemoteImage(AppStore &store, const QString &path, qint64 version, int height,
                                       QWidget *parent)
    : QWidget(parent), m_store(store), m_path(path), m_version(version), m_height(height)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        updateGeometry();
        update();
    });
}

int AccountRemoteImage::maxWidth()
{
    // An unset or non-positive scale gives 276, which is 240 × 1.15; a stored 1.3 gives 312.
    const double s = AppLook::storedTextScale().value_or(0);
    return s > 0 ? Fs::round(240 * s) : 276;
}

QSize AccountRemoteImage::sizeHint() const
{
    return QSize(maxWidth(), m_height);
}

void AccountRemoteImage::setSource(const QString &path, qint64 version)
{
    m_path = path;
    m_version = version;
    // While hidden, the new source is only remembered; showEvent() fetches it later.
    if (isVisible())
        load();
}

void AccountRemoteImage::setMaxHeight(int height)
{
    m_height = height; // a new height only redraws
    updateGeometry();
    update();
}

void AccountRemoteImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_loaded.clear(); // every appearance fetches again: there is no cache
    load();
}

QCoro::Task<> AccountRemoteImage::load()
{
    const QString identity = m_path + QLatin1Char('#') + QString::number(m_version);
    if (identity == m_loaded)
        co_return;
    // Recorded before the request, so after a failure the same pair is not tried again until the
    // next show event.
    m_loaded = identity;
    const quint64 run = ++m_run;
    m_image = QPixmap();
    update();
    QPointer self = this;
    QByteArray bytes;
    try {
        bytes = co_await m_store.send(m_path, QStringLiteral("GET"));
    } catch (const std::exception &) {
        co_return; // no banner: the placeholder stays (a 401 has ended the session)
    }
    // The widget may be gone after the wait, so self is tested before the member m_run. A
    // differing run means a newer load has taken over.
    if (!self || run != m_run)
        co_return;
    QPixmap image;
    // Bytes that do not decode leave m_image null, and the placeholder stays.
    if (image.loadFromData(bytes))
        m_image = image;
    update();
}

void AccountRemoteImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize box = QSize(maxWidth(), m_height).boundedTo(size());
    QRect frame(QPoint(0, 0), box);
    frame.moveCenter(rect().center());
    if (!m_image.isNull()) {
        // Small pictures are enlarged too: 100 × 50 in a 276 × 60 box becomes 120 × 60.
        QSize fitted = m_image.size().scaled(box, Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), fitted);
        target.moveCenter(rect().center());
        painter.drawPixmap(target, m_image);
        return;
    }
    QPainterPath placeholder;
    placeholder.addRoundedRect(frame, 6, 6);
    painter.fillPath(placeholder, RB::fill().resolve(AppAppearance::isDark()));
    const int side = qMin(24, qMin(frame.width(), frame.height()));
    QRect symbol(0, 0, side, side);
    symbol.moveCenter(frame.center());
    RBSymbol::icon(QStringLiteral("photo"), RB::tertiaryLabel()).paint(&painter, symbol);
}
