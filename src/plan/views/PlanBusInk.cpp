#include "plan/views/PlanBusInk.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBToken.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

using namespace Qt::StringLiterals;

namespace {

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
    const int least = std::max(1, int(std::ceil(full * minScale)));
    for (int size = full; size >= least; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(text) <= rect.width() || size == least)
            break;
    }
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    painter.restore();
}

} // namespace PlanBusInk

QString planTierShort(const QString &tier)
{
    if (tier == u"top"_s)
        return L10n::t("Top");
    if (tier == u"middle"_s)
        return L10n::t("Middle");
    if (tier == u"bottom"_s)
        return L10n::t("Bottom");
    return QString();
}

PlanBusFixture PlanBusFixture::of(const QString &item)
{
    if (item == u"wc"_s)
        return {L10n::t("WC"), u"toilet"_s};
    if (item == u"shower"_s)
        return {L10n::t("Shower"), u"shower"_s};
    if (item == u"kitchen"_s)
        return {L10n::t("Kitchen"), u"fork.knife"_s};
    if (item == u"stairs"_s)
        return {L10n::t("Stairs"), std::nullopt};
    if (item == u"wardrobe"_s)
        return {L10n::t("Wardrobe"), u"tshirt"_s};
    if (item == u"fridge"_s)
        return {L10n::t("Fridge"), u"refrigerator"_s};
    if (item == u"sofa"_s)
        return {L10n::t("Sofa"), u"sofa"_s};
    if (item == u"table"_s)
        return {L10n::t("Table"), u"table.furniture"_s};
    if (item == u"storage"_s)
        return {L10n::t("Storage"), std::nullopt};
    return {item, std::nullopt};
}
