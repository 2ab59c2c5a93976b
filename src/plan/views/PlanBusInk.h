#pragma once

#include "design/RBDynamicColor.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <optional>

class QPainter;

// The colours and the font of the bus drawing and its bunk cells. The drawing grows with the
// text size by the factor k: the text size divided by 1.15, never below 1.
namespace PlanBusInk {

const RBDynamicColor &floor();
const RBDynamicColor &outline();
const RBDynamicColor &fixture();
const RBDynamicColor &fixtureStrong();
const RBDynamicColor &line();
const RBDynamicColor &bunkTaken();
const RBDynamicColor &bunkTakenStroke();
// The plan area's colour of dashed outlines (free bunks).
const RBDynamicColor &dashed();

// The text factor k.
double factor();
// The vehicle card's scale: 0.64 points per deck unit, times k.
double standardScale();
// The system font of `size` × k, rounded (halves away from zero).
QFont font(double size, QFont::Weight weight = QFont::Normal);

// Draws one line of text in `rect` with the alignment, shrinking the font down to `minScale`
// of its size before eliding the rest.
void drawFitted(QPainter &painter, const QRectF &rect, const QString &text, QFont font, const QColor &color,
                Qt::Alignment alignment, double minScale = 0.6);

} // namespace PlanBusInk

// The short caption of a bunk level: "Top", "Middle", "Bottom"; empty for any other.
QString planTierShort(const QString &tier);

// A fixture of the drawing: its label (the key itself when unknown) and its symbol, if any.
struct PlanBusFixture {
    QString label;
    std::optional<QString> symbol;
    static PlanBusFixture of(const QString &item);
};
