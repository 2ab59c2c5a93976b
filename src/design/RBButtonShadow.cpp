#include "design/RBButtonShadow.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One pass of a box blur of width 2 * r + 1 along the rows (or, with `columns`, the columns)
// of an 8-bit alpha image.
void boxBlur(QImage &image, int r, bool columns)
{
    if (r <= 0)
        return;
    const int lines = columns ? image.width() : image.height();
    const int length = columns ? image.height() : image.width();
    const qsizetype stride = image.bytesPerLine();
    std::vector<int> line(size_t(length), 0);
    const int window = 2 * r + 1;
    for (int l = 0; l < lines; ++l) {
        uchar *first = columns ? image.bits() + l : image.scanLine(l);
        const qsizetype step = columns ? stride : 1;
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = first[i * step];
        int sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += (i >= 0 && i < length) ? line[size_t(i)] : 0;
        for (int i = 0; i < length; ++i) {
            first[i * step] = uchar((sum + window / 2) / window);
            const int out = i - r, in = i + r + 1;
            sum += (in < length ? line[size_t(in)] : 0) - (out >= 0 ? line[size_t(out)] : 0);
        }
    }
}

struct ShadowKey {
    QSizeF size;
    qreal radius;
    qreal blur;
    QRgba64 colour;
    qreal ratio;
    bool operator==(const ShadowKey &) const = default;
};

// How many shadows are kept: each is a few kilobytes, and a window shows a handful of looks.
constexpr size_t keptShadows = 32;

} // namespace

RBButtonShadow::RBButtonShadow(QObject *parent) : QGraphicsEffect(parent) {}

void RBButtonShadow::setShadow(const QColor &color, qreal blur, qreal dy, qreal cornerRadius)
{
    if (color == m_color && blur == m_blur && dy == m_dy && cornerRadius == m_radius)
        return;
    m_color = color;
    m_blur = std::max<qreal>(0, blur);
    m_dy = dy;
    m_radius = cornerRadius;
    m_image = QImage();
    updateBoundingRect();
    update();
}

qreal RBButtonShadow::margin(qreal blur)
{
    return std::ceil(blur) + 1;
}

QRectF RBButtonShadow::boundingRectFor(const QRectF &rect) const
{
    const qreal m = margin(m_blur);
    return rect.united(rect.translated(0, m_dy).adjusted(-m, -m, m, m));
}

namespace {

// Along one side of the picture: a rounded rectangle's mask is alike in every column (row)
// between its corners, and so is its blur wherever that reaches only those columns. The blur
// then needs `keep` columns at each end and a few alike ones between: `reduced` in all.
struct Slices {
    int length = 0;  // of the whole picture
    int keep = 0;    // kept at each end
    int reach = 0;   // how far the blur reaches, each way
    int reduced = 0; // of the picture blurred

    Slices(int length, int uneven, int reach) : length(length), keep(uneven + reach), reach(reach)
    {
        reduced = std::min(length, 2 * keep + 2 * reach + 1);
    }
    bool sliced() const { return reduced < length; }
    // The column of the whole mask that a column of the reduced one takes.
    int source(int i) const { return i < reduced - keep ? std::min(i, length - 1) : i + length - reduced; }
    // The column of the reduced blur that a column of the whole one shows.
    int shown(int i) const
    {
        if (!sliced() || i < keep)
            return i;
        if (i >= length - keep)
            return i - (length - reduced);
        return keep + reach;
    }
};

// `mask` blurred by three box passes of radius `r` each way: on a reduced copy when the middle
// of a wide (or tall) mask is alike throughout, which gives the same picture for less.
void blurMask(QImage &mask, int r, int uneven, bool whole)
{
    const Slices across(mask.width(), uneven, 3 * r), down(mask.height(), uneven, 3 * r);
    if (whole || r <= 0 || (!across.sliced() && !down.sliced())) {
        for (int pass = 0; pass < 3; ++pass) {
            boxBlur(mask, r, false);
            boxBlur(mask, r, true);
        }
        return;
    }
    QImage reduced(across.reduced, down.reduced, QImage::Format_Alpha8);
    for (int y = 0; y < down.reduced; ++y) {
        const uchar *from = mask.constScanLine(down.source(y));
        uchar *to = reduced.scanLine(y);
        for (int x = 0; x < across.reduced; ++x)
            to[x] = from[across.source(x)];
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(reduced, r, false);
        boxBlur(reduced, r, true);
    }
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *from = reduced.constScanLine(down.shown(y));
        uchar *to = mask.scanLine(y);
        for (int x = 0; x < mask.width(); ++x)
            to[x] = from[across.shown(x)];
    }
}

} // namespace

QImage RBButtonShadow::shadowImage(const QSizeF &size, qreal cornerRadius, qreal blur, const QColor &color, qreal ratio,
                                   bool whole)
{
    const qreal m = margin(blur);
    const QSize pixels = ((size + QSizeF(2 * m, 2 * m)) * ratio).toSize();
    if (pixels.isEmpty())
        return {};
    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(QPointF(m, m), size), cornerRadius, cornerRadius);
        p.fillPath(outline, Qt::black);
    }
    // Three box passes each way come close to a Gaussian fading over `blur`. The outline's
    // corners (and the margin around them) lie within `uneven` pixels of each side.
    const int r = int(std::lround(blur * ratio / 3.0));
    const int uneven = int(std::ceil((m + std::max<qreal>(0, cornerRadius)) * ratio)) + 2;
    blurMask(mask, r, uneven, whole);
    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.drawImage(0, 0, mask);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), color);
    }
    shadow.setDevicePixelRatio(ratio);
    return shadow;
}

QImage RBButtonShadow::keptShadowImage(const QSizeF &size, qreal cornerRadius, qreal blur, const QColor &color, qreal ratio)
{
    // The most recently used first.
    static std::vector<std::pair<ShadowKey, QImage>> kept;
    const ShadowKey key{size, cornerRadius, blur, color.rgba64(), ratio};
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto &entry) { return entry.first == key; });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front().second;
    }
    if (kept.size() >= keptShadows)
        kept.pop_back();
    kept.emplace(kept.begin(), key, shadowImage(size, cornerRadius, blur, color, ratio));
    return kept.front().second;
}

void RBButtonShadow::draw(QPainter *painter)
{
    if (m_color.alpha() > 0) {
        const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        if (m_image.isNull() || m_imageSize != source.size() || m_imageRatio != ratio) {
            m_image = keptShadowImage(source.size(), m_radius, m_blur, m_color, ratio);
            m_imageSize = source.size();
            m_imageRatio = ratio;
        }
        const qreal m = margin(m_blur);
        painter->drawImage(source.topLeft() + QPointF(-m, m_dy - m), m_image);
    }
    drawSource(painter);
}
