/*
 * Supplies the drawing's colours, text sizes and captions. Every size goes back to factor(), which
 * standardScale and font both multiply by, so text and geometry grow together. drawFitted is the
 * shared way to put a line of text into a limited space, and the two lookups at the end turn the
 * service's words into translated captions.
 */
#include "plan/views/PlanBusInk.h"

#include "core/L10n.h"
#include "core/WordTable.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBToken.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

using namespace Qt::StringLiterals;

namespace {

// Any nonzero `white` gives white, zero gives black; the alpha sets the strength, so what lies
// beneath shows through.
QColor grey(int white, double alpha)
{
    QColor c(white ? 255 : 0, white ? 255 : 0, white ? 255 : 0);
    c.setAlphaF(float(alpha));
    return c;
}

} // namespace

namespace PlanBusInk {

RB_TOKEN(floor, "planBus.floor", QColor(255, 255, 255), QColor(44, 44, 46))
RB_TOKEN(outline, "planBus.outline", grey(0, 0.38), grey(1, 0.38))
RB_TOKEN(fixture, "planBus.fixture", grey(0, 0.07), grey(1, 0.09))
RB_TOKEN(fixtureStrong, "planBus.fixtureStrong", grey(0, 0.13), grey(1, 0.16))
RB_TOKEN(line, "planBus.line", grey(0, 0.16), grey(1, 0.18))
RB_TOKEN(bunkTaken, "planBus.bunkTaken", QColor(244, 244, 246), grey(1, 0.10))
RB_TOKEN(bunkTakenStroke, "planBus.bunkTakenStroke", grey(0, 0.22), grey(1, 0.25))
RB_TOKEN(dashed, "plan.dashed", grey(0, 0.25), grey(1, 0.28))

double factor()
{
    const double stored = Fs::textScale();
    // A stored scale of 1.38 gives 1.2, while 1.0 as well as zero or a negative value fall through
    // to 1, so small text never shrinks the drawing.
    if (stored > 0 && stored / 1.15 >= 1)
        return stored / 1.15;
    return 1;
}

double standardScale()
{
    return 0.64 * factor();
}

QFont font(double size, QFont::Weight weight)
{
    return Fs::system(Fs::round(size * factor()), weight);
}

void drawFitted(QPainter &painter, const QRectF &rect, const QString &text, QFont font, const QColor &color,
                Qt::Alignment alignment, double minScale)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    const int full = font.pixelSize() > 0 ? font.pixelSize() : font.pointSize();
    // At 11 pixels and a minimum scale of 0.6 the limit is 6.6, rounded up to 7, so the sizes 11
    // down to 7 are tried. The last one is taken even if the text is too wide.
    const int least = std::max(1, int(std::ceil(full * minScale)));
    for (int size = full; size >= least; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(text) <= rect.width() || size == least)
            break;
    }
    // Returns the text unchanged if it fits, so only text still too wide at the smallest size gets
    // an ellipsis.
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    // Only the horizontal part of the alignment is used; the text is always centred vertically.
    painter.drawText(rect, int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    painter.restore();
}

} // namespace PlanBusInk

QString planTierShort(const QString &tier)
{
    static constexpr WordTable::Entry tiers[]{{"top", "Top"}, {"middle", "Middle"}, {"bottom", "Bottom"}};
    const char *text = WordTable::textFor(tiers, tier);
    return text ? L10n::t(text) : QString();
}

PlanBusFixture PlanBusFixture::of(const QString &item)
{
    // The service's word, the name shown, and the symbol drawn (none: the name alone).
    struct Known {
        const char *item;
        const char *name;
        const char *symbol;
    };
    static constexpr Known known[]{
        {"wc", "WC", "toilet"},         {"shower", "Shower", "shower"},   {"kitchen", "Kitchen", "fork.knife"},
        {"stairs", "Stairs", nullptr},  {"wardrobe", "Wardrobe", "tshirt"}, {"fridge", "Fridge", "refrigerator"},
        {"sofa", "Sofa", "sofa"},       {"table", "Table", "table.furniture"}, {"storage", "Storage", nullptr}};
    for (const Known &fixture : known) {
        // The comparison is exact, including case. A missing symbol has to become an empty
        // optional, because paintItem decides by its presence whether to reserve room for an icon.
        if (item == QLatin1String(fixture.item))
            return {L10n::t(fixture.name), fixture.symbol ? std::optional(QString::fromLatin1(fixture.symbol)) : std::nullopt};
    }
    // An unknown word is shown as it came, untranslated, so a new fixture still appears with a
    // name.
    return {item, std::nullopt};
}
