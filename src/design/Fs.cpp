#include "design/Fs.h"

#include "core/Settings.h"
#include "core/Warmup.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetricsF>
#include <QtCore/QHash>
#include <QtCore/QMutex>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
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

namespace {

// fontconfig reads its configuration again for every caller that comes while another reads it,
// and keeps only one of the reads.
Warmup::Once &fontConfiguration()
{
    static Warmup::Once read([] { FcInit(); });
    return read;
}

} // namespace

void prepare()
{
    fontConfiguration().run();
}

void awaitPrepared()
{
    // A read under way ends within its own length (some 8 ms here): wait about three of them.
    // A reader starved at idle priority leaves Qt to read it itself, as it would have anyway.
    fontConfiguration().need(std::chrono::milliseconds(25));
}

int faceWeight(const QList<int> &faces, int weight)
{
    if (weight >= QFont::Bold)
        return weight;
    // Qt's own choice of a face: the least distance in tenths of the weight; of equal ones, a
    // face in an order we do not know, so a tie keeps the weight asked for.
    int best = -1;
    int bestDistance = INT_MAX;
    bool tie = false;
    for (const int face : faces) {
        const int distance = std::abs((weight - face) / 10);
        if (distance < bestDistance) {
            best = face;
            bestDistance = distance;
            tie = false;
        } else if (distance == bestDistance && face != best) {
            tie = true;
        }
    }
    return best >= 0 && best < weight && !tie ? best : weight;
}

QFont::Weight faceWeight(const QFont &font, QFont::Weight weight)
{
    if (weight >= QFont::Bold)
        return weight;
    // The family that draws the font (the desktop's "Sans Serif" is another family's name) and
    // its faces; the fonts do not change while the program runs. Fonts are made on other
    // threads too.
    static QMutex mutex;
    static QHash<QString, QList<int>> known;
    const QString key = font.families().isEmpty() ? font.family() : font.families().join(u'\n');
    std::optional<QList<int>> faces;
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = known.constFind(key); found != known.constEnd())
            faces = *found;
    }
    if (!faces) {
        QFont probe = font;
        probe.setWeight(QFont::Normal);
        const QString family = QFontInfo(probe).family();
        faces.emplace();
        for (const QString &style : QFontDatabase::styles(family)) {
            if (!QFontDatabase::italic(family, style))
                faces->append(QFontDatabase::weight(family, style));
        }
        const QMutexLocker lock(&mutex);
        known.insert(key, *faces);
    }
    return QFont::Weight(faceWeight(*faces, weight));
}

QFont system(int pixelSize, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(faceWeight(font, weight));
    return font;
}

bool hasOneAdvance(QFont font)
{
    // Measured large, where hinting does not round the advances apart.
    font.setPixelSize(40);
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('M'));
    if (advance <= 0)
        return false;
    for (const QChar c : QStringLiteral("il.:|0W_ "))
        if (std::abs(metrics.horizontalAdvance(c) - advance) > advance / 100)
            return false;
    return true;
}

QString monospacedFamily(const QFont &preferred)
{
    // A desktop's fixed font may call itself proportional because a few of its symbols are wide,
    // and a font configuration may name a proportional family as "monospace"; what counts is
    // that the letters, digits and signs of a text stand in even columns.
    if (hasOneAdvance(preferred))
        return QFontInfo(preferred).family();
    QFont hinted = preferred;
    hinted.setStyleHint(QFont::Monospace);
    hinted.setFamilies({});
    hinted.setFamily(QString());
    hinted.setFixedPitch(true);
    if (hasOneAdvance(hinted))
        return QFontInfo(hinted).family();
    QStringList families = QFontDatabase::families();
    std::stable_partition(families.begin(), families.end(), [](const QString &f) { return QFontDatabase::isFixedPitch(f); });
    for (const QString &family : std::as_const(families)) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        QFont candidate = preferred;
        candidate.setFamilies({family});
        if (QFontInfo(candidate).family() == family && hasOneAdvance(candidate))
            return family;
    }
    return QFontInfo(preferred).family();
}

QFont monospaced(int pixelSize)
{
    // Chosen once: the fonts do not change while the program runs. Empty: the desktop's own.
    static const QString family = [] {
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        return hasOneAdvance(fixed) ? QString() : monospacedFamily(fixed);
    }();
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPixelSize(std::max(1, pixelSize));
    return font;
}

QFont weighted(QFont font, QFont::Weight weight)
{
    font.setWeight(faceWeight(font, weight));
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
    // The desktop has no rounded design, and the system font's digits are already of even
    // width: the headline's font, which it shares its face and engine with.
    return system(scaled(13), QFont::DemiBold);
}

} // namespace Fs
