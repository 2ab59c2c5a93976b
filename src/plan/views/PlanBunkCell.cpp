/*
 * Draws one bunk as a rounded box with an optional caption and the sleeper's name, and words its
 * help text. The look hangs on whether the bunk is the user's own (me) and whether taken() finds a
 * non-empty name. Hover and edit rights aren't stored; the caller passes them in.
 */
#include "plan/views/PlanBunkCell.h"

#include "core/L10n.h"
#include "design/RB.h"
#include "plan/PlanBusModel.h"
#include "plan/views/PlanBusInk.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

using namespace Qt::StringLiterals;

QColor PlanBunkCell::cellFill(bool hover, bool editable) const
{
    if (me)
        return RB::accentSoft();
    // Tested before taken(), so an editor sees the hover fill on occupied bunks as well; the
    // user's own bunk keeps its accent.
    if (hover && editable)
        return RB::fill();
    if (taken())
        return PlanBusInk::bunkTaken();
    return Qt::transparent;
}

QColor PlanBunkCell::cellStroke() const
{
    if (me)
        return RB::accent();
    if (taken())
        return PlanBusInk::bunkTakenStroke();
    return PlanBusInk::dashed();
}

QString PlanBunkCell::helpText(int decks, bool editable) const
{
    QString text = planSlotLabel(slot, decks);
    text += taken() ? u": "_s + *name : u" – "_s + L10n::t("free");
    if (editable)
        text += u" · "_s + L10n::t("click to assign");
    return text;
}

void PlanBunkCell::paint(QPainter &painter, bool hover, bool editable) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = me ? 1.5 : 1.0;
    // The pen straddles its path, so the path moves in by half the pen width (0.75 for the user's
    // own bunk) to keep the stroke inside rect.
    const QRectF inside = rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    QPainterPath shape;
    shape.addRoundedRect(inside, 3, 3);
    painter.fillPath(shape, cellFill(hover, editable));
    QPen pen(cellStroke(), width);
    // Qt counts dashes in pen widths; dividing by the width keeps them 3 long and 2 apart with
    // either pen.
    if (!taken())
        pen.setDashPattern({3 / width, 2 / width});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    QRectF room = rect.adjusted(4, 0, -4, 0);
    if (!caption.isEmpty()) {
        const QFont font = PlanBusInk::font(8, QFont::Medium);
        const qreal w = std::min(QFontMetricsF(font).horizontalAdvance(caption) + 1, room.width());
        PlanBusInk::drawFitted(painter, QRectF(room.left(), room.top(), w, room.height()), caption, font,
                               RB::secondaryLabel(), Qt::AlignLeft, 1.0);
        // In a cell 60 wide the room runs from 4 to 56; a caption measuring 9 takes 10, and the
        // name starts at 17.
        room.setLeft(room.left() + w + 3);
    }
    const QFont::Weight weight = me ? QFont::Bold : taken() ? QFont::Medium : QFont::Normal;
    const QString text = taken() ? *name : L10n::t("free");
    PlanBusInk::drawFitted(painter, room, text, PlanBusInk::font(10, weight),
                           taken() ? QColor(RB::label()) : QColor(RB::secondaryLabel()), Qt::AlignLeft);
    painter.restore();
}
