#include "design/Fs.h"

#include "core/Settings.h"

#include <QtGui/QFontDatabase>

#include <cmath>
#include <fontconfig/fontconfig.h>

namespace Fs {

double textScale()
{
    // Asked for by every font of every widget: read through the kept handle.
    const QVariant value = Settings::value(QStringLiteral("textScale"));
    bool ok = false;
    const double scale = value.toDouble(&ok);
    return ok && std::isfinite(scale) ? scale : 0.0;
}

int round(double value)
{
    // The products of the design's bases and scales land on halves (150 × 1.15, 10 × 1.45)
    // but are a hair below them in binary; nudge them so that they round away from zero as
    // the decimal arithmetic says.
    const double nudge = value >= 0 ? 1e-9 : -1e-9;
    return int(std::round(value + nudge));
}

int scaled(double base)
{
    return scaled(base, round(base * 1.15));
}

int scaled(double base, int fallback)
{
    const double scale = textScale();
    return scale > 0 ? round(base * scale) : fallback;
}

void prepare()
{
    FcInit();
}

QFont system(int pixelSize, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(weight);
    return font;
}

QFont monospaced(int pixelSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

QFont weighted(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

QFont caption() { return system(scaled(10)); }
QFont caption2() { return system(scaled(10), QFont::Medium); }
QFont subheadline() { return system(scaled(11)); }
QFont callout() { return system(scaled(12)); }
QFont body() { return system(scaled(13)); }
QFont headline() { return system(scaled(13), QFont::DemiBold); }
QFont title3() { return system(scaled(15), QFont::DemiBold); }
QFont title2() { return system(scaled(17), QFont::DemiBold); }
QFont title() { return system(scaled(22), QFont::Bold); }
QFont largeTitle() { return system(scaled(26), QFont::Bold); }

QFont time()
{
    // The desktop has no rounded design; the system font's digits are already of even width.
    QFont font = system(scaled(13), QFont::DemiBold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace Fs
