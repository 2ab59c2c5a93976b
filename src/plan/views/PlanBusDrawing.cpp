/*
 * Turns a deck's blocks into rectangles at the current scale, then paints from the same measures
 * and answers the mouse. layoutCells fills the cells, the block index of each cell and the tooltip
 * areas; cellAt and toolTipAt search those lists, and paintEvent draws each block followed by its
 * cells. A left click goes through cellAt to openCell, which shows the assignment popover below
 * the cell. Wall bands and door strips are worked out both in layoutCells and in paintBlock, so a
 * change to one has to be made in the other or tooltips drift from the picture.
 */
#include "plan/views/PlanBusDrawing.h"

#include "design/Popover.h"
#include "core/L10n.h"
#include "design/RB.h"
#include "design/RBSymbol.h"
#include "plan/views/PlanBunkAssign.h"
#include "plan/views/PlanBusInk.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QToolTip>

using namespace Qt::StringLiterals;

namespace {

void fillRounded(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color)
{
    // Narrow blocks at a small scale can leave nothing after the insets, so an empty or negative
    // size draws nothing.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

// A border of `width` drawn inside the rectangle's edge.
void strokeRoundedInside(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, qreal width)
{
    // A pen is centred on its path, so the path moves in by half the width; the radius shrinks by
    // the same half to stay parallel to the outer edge.
    const QRectF inside = rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    if (inside.width() <= 0 || inside.height() <= 0)
        return;
    QPainterPath path;
    path.addRoundedRect(inside, std::max<qreal>(0, radius - width / 2), std::max<qreal>(0, radius - width / 2));
    painter.save();
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// Parallel 45° lines rising to the right, 12 points apart along x, covering the rectangle.
QPainterPath hatch(const QRectF &rect)
{
    QPainterPath path;
    const qreal h = rect.height();
    // Starting one height left of the rectangle lets the first lines reach its upper left part.
    // For a width of 30 and a height of 24 from x = 0 the lines start at -24, -12, 0, 12 and 24;
    // the last ends at 48, so the caller has to clip.
    for (qreal x = rect.left() - h; x < rect.right(); x += 12) {
        path.moveTo(x, rect.bottom());
        path.lineTo(x + h, rect.top());
    }
    return path;
}

} // namespace

PlanBusDrawing::PlanBusDrawing(AppStore &store, const PlanBusDeck &deck, const PlanVehicle &vehicle, int decks,
                               bool editable, const QList<PlanBunkPerson> &people, double scale, QWidget *parent)
    : QWidget(parent), m_store(store), m_deck(deck), m_vehicle(vehicle), m_decks(decks), m_editable(editable),
      m_people(people), m_s(scale)
{
    // Without tracking, move events arrive only while a button is held, and the hover highlight
    // would not follow the pointer.
    setMouseTracking(true);
    setFixedSize(sizeHint());
    // A hidden child that openCell moves onto the clicked cell, because the popover is placed
    // relative to a widget and cells are only rectangles.
    m_anchor = new QWidget(this);
    m_anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_anchor->hide();
    layoutCells();
}

void PlanBusDrawing::setScale(double scale)
{
    if (scale == m_s)
        return;
    m_s = scale;
    // layoutCells appends, so all three lists must be empty before it runs again, or old
    // rectangles at the previous scale would stay beside the new ones. The hover index is dropped
    // too, as another cell may now lie under the pointer.
    m_cells.clear();
    m_cellBlock.clear();
    m_tips.clear();
    m_hover = -1;
    layoutCells();
    setFixedSize(sizeHint());
    update();
}

QSize PlanBusDrawing::sizeHint() const
{
    // Rounded up so that a fractional edge still fits: a length of 1201 at scale 0.64 is 768.64
    // and gives 769.
    return QSize(int(std::ceil(m_deck.length * m_s)), int(std::ceil(m_deck.width * m_s)));
}

QPainterPath PlanBusDrawing::busShape(const QRectF &r, qreal f, qreal b)
{
    QPainterPath p;
    p.moveTo(r.left() + f, r.top());
    p.lineTo(r.right() - b, r.top());
    p.quadTo(r.right(), r.top(), r.right(), r.top() + b);
    p.lineTo(r.right(), r.bottom() - b);
    p.quadTo(r.right(), r.bottom(), r.right() - b, r.bottom());
    p.lineTo(r.left() + f, r.bottom());
    p.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - f);
    p.lineTo(r.left(), r.top() + f);
    p.quadTo(r.left(), r.top(), r.left() + f, r.top());
    p.closeSubpath();
    return p;
}

// Appends to the lists without clearing them. Deck units are multiplied by the scale here, so the
// results are widget coordinates and can be compared directly with mouse positions.
void PlanBusDrawing::layoutCells()
{
    const double s = m_s;
    const double h = m_deck.width * s;
    const double d = m_deck.side * s;
    for (qsizetype i = 0; i < m_deck.blocks.size(); ++i) {
        const PlanBusBlock &b = m_deck.blocks.at(i);
        const double x0 = b.a0 * s;
        const double w = (b.a1 - b.a0) * s;
        const qsizetype before = m_cells.size();
        if (b.kind == u"suite"_s && b.suite) {
            PlanBunkCell cell;
            // The suite sits inside its block with at least 20 per direction, so it stays
            // clickable when the block is small. A block from 100 to 300 at scale 0.64 starts at
            // 64 and is 128 wide; its cell starts at 89.6 and is 89.6 wide.
            cell.rect = QRectF(x0 + 40 * s, 48 * s, std::max(20.0, w - 60 * s), std::max(20.0, h - 96 * s));
            cell.slot = b.suite->slot;
            cell.name = b.suite->name;
            cell.me = b.suite->me.value_or(false);
            cell.caption = L10n::t("Star suite");
            m_cells << cell;
        }
        if (b.left)
            layoutSide(*b.left, QRectF(x0, 0, w, d), true);
        if (b.right)
            layoutSide(*b.right, QRectF(x0, h - d, w, d), false);
        // One entry for each cell this block added, suite and both sides alike, keeps m_cellBlock
        // index for index with m_cells.
        for (qsizetype c = before; c < m_cells.size(); ++c)
            m_cellBlock << int(i);
        if (b.door.value_or(false)) {
            const bool driver = b.kind == u"driver"_s;
            const double dx = driver ? 40 * s : 18 * s;
            // The driver's door has a fixed length; others follow the block but keep at least 12.
            // A block of 30 units at 0.64 is 19.2 wide, less 23.04 is negative, so 12 applies.
            const double dw = driver ? 110 * s : std::max(12.0, w - 36 * s);
            m_tips << Tip{QRectF(x0 + dx, h - 3, dw, 4), L10n::t("Door")};
        }
    }
}

// A side yields either one cell per bunk tier or one tooltip area for its fixture. A bunk side
// with an empty tier list yields neither.
void PlanBusDrawing::layoutSide(const PlanBusSide &side, const QRectF &band, bool left)
{
    if (side.type == u"bunk"_s && side.tiers) {
        const QList<PlanBunkTier> &tiers = *side.tiers;
        const qsizetype n = tiers.size();
        if (n == 0)
            return;
        const QRectF inner = band.adjusted(2, 2, -2, -2);
        // The tiers share the height left after a gap of 1 between neighbours. With 50 for three
        // tiers each gets (50 - 2) / 3 = 16, at offsets 0, 17 and 34, and the last one ends
        // exactly at 50.
        const double cellH = (inner.height() - double(n - 1)) / double(n);
        for (qsizetype i = 0; i < n; ++i) {
            const PlanBunkTier &t = tiers.at(i);
            PlanBunkCell cell;
            cell.rect = QRectF(inner.left(), inner.top() + double(i) * (cellH + 1), inner.width(), cellH);
            cell.slot = t.slot;
            cell.name = t.name;
            cell.me = t.me.value_or(false);
            // A single bunk is told apart by side and row, as in "left 3", with row 0 when none is
            // given; stacked bunks show their level instead.
            cell.caption = n < 2 ? L10n::t(left ? "left" : "right") + u' ' + QString::number(side.row.value_or(0))
                                 : planTierShort(t.tier);
            m_cells << cell;
        }
    } else if (side.item) {
        m_tips << Tip{band.adjusted(3, 3, -3, -3), PlanBusFixture::of(*side.item).label};
    }
}

int PlanBusDrawing::cellAt(const QPointF &point) const
{
    // Searched backwards so that where rectangles touch or overlap, the later cell wins, which is
    // also the one painted on top.
    for (qsizetype i = m_cells.size(); i-- > 0;) {
        if (m_cells.at(i).rect.contains(point))
            return int(i);
    }
    return -1;
}

QString PlanBusDrawing::toolTipAt(const QPointF &point) const
{
    // Cells come before the fixture and door areas, so a door strip lying over a bunk shows the
    // bunk's help text.
    const int cell = cellAt(point);
    if (cell >= 0)
        return m_cells.at(cell).helpText(m_decks, m_editable);
    for (qsizetype i = m_tips.size(); i-- > 0;) {
        if (m_tips.at(i).rect.contains(point))
            return m_tips.at(i).text;
    }
    return QString();
}

void PlanBusDrawing::openCell(int index)
{
    // This check is what makes a read-only drawing ignore clicks, since mouseReleaseEvent passes
    // on every cell hit.
    if (!m_editable || index < 0 || index >= m_cells.size())
        return;
    if (m_popover)
        m_popover->deleteLater();
    const PlanBunkCell &cell = m_cells.at(index);
    // The callback checks the drawing through a QPointer before touching its members, as it may be
    // called after the drawing is gone.
    auto *assign = new PlanBunkAssign(m_store, cell.slot, m_vehicle, m_decks, m_people, [this, guard = QPointer(this)] {
        if (guard && m_popover)
            m_popover->hide();
    });
    m_popover = new Popover(assign, this);
    m_popover->setObjectName(u"bunkAssign"_s);
    m_popover->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_popover, &Popover::closed, this, [this] {
        if (m_popover)
            m_popover->deleteLater();
    });
    // Cell edges are fractional while widget geometry is whole, so the anchor takes the smallest
    // whole rectangle that contains the cell. It must be placed before showBelow reads it.
    m_anchor->setGeometry(cell.rect.toAlignedRect());
    m_popover->showBelow(m_anchor);
}

bool PlanBusDrawing::event(QEvent *event)
{
    // The text depends on the position inside the widget, so the tooltip is built here instead of
    // being set once with setToolTip.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this); // tooltips are plain text
        }
        return true;
    }
    return QWidget::event(event);
}

void PlanBusDrawing::mouseMoveEvent(QMouseEvent *event)
{
    const int hover = cellAt(event->position());
    // Repaints only when the pointer enters another cell or leaves one, not at each movement.
    if (hover != m_hover) {
        m_hover = hover;
        setCursor(m_editable && hover >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void PlanBusDrawing::leaveEvent(QEvent *event)
{
    // No move event follows once the pointer is outside, so the last cell would otherwise stay
    // highlighted.
    if (m_hover != -1) {
        m_hover = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void PlanBusDrawing::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The cell under the release point counts, wherever the button was pressed.
        const int cell = cellAt(event->position());
        if (cell >= 0)
            openCell(cell);
    }
    QWidget::mouseReleaseEvent(event);
}

void PlanBusDrawing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = m_s;
    const QRectF whole(0, 0, m_deck.length * s, m_deck.width * s);
    // Inset by 0.75, half the outline's pen width of 1.5, so the stroke is not cut off at the
    // widget's edge.
    const QPainterPath shape = busShape(whole.adjusted(0.75, 0.75, -0.75, -0.75), 26 * s, 10 * s);
    painter.fillPath(shape, QColor(PlanBusInk::floor()));
    for (qsizetype i = 0; i < m_deck.blocks.size(); ++i) {
        paintBlock(painter, m_deck.blocks.at(i));
        // A block's cells follow its own background at once; drawn earlier, a suite's fill would
        // cover its cell.
        for (qsizetype c = 0; c < m_cells.size(); ++c) {
            if (m_cellBlock.value(c) == i)
                m_cells.at(c).paint(painter, m_hover == c, m_editable);
        }
    }
    // The outline comes last so that blocks reaching the walls don't paint over it.
    painter.setPen(QPen(QColor(PlanBusInk::outline()), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

void PlanBusDrawing::paintLabel(QPainter &painter, const QRectF &rect, const QString &text, bool bold, bool muted) const
{
    QColor color = muted ? QColor(RB::secondaryLabel()) : QColor(RB::label());
    // Multiplies the alpha the colour already has instead of replacing it: 0.5 becomes 0.35.
    if (!muted)
        color.setAlphaF(color.alphaF() * 0.7f);
    PlanBusInk::drawFitted(painter, rect.adjusted(4, 4, -4, -4), text, PlanBusInk::font(11, bold ? QFont::DemiBold : QFont::Normal),
                           color, Qt::AlignHCenter);
}

// Measures multiplied by the scale grow with the drawing; corner radii, pen widths and the small
// insets keep their size at any scale. An unknown kind gets no background, but its side fixtures
// and door are still drawn.
void PlanBusDrawing::paintBlock(QPainter &painter, const PlanBusBlock &b) const
{
    const double s = m_s;
    const double x0 = b.a0 * s;
    const double w = (b.a1 - b.a0) * s;
    const double h = m_deck.width * s;
    const double d = m_deck.side * s;
    const QRectF r(x0, 0, w, h);
    const QString &kind = b.kind;

    if (kind == u"driver"_s) {
        fillRounded(painter, QRectF(x0 + 70 * s, 10 * s, 55 * s, 62 * s), 4, PlanBusInk::fixtureStrong());
        painter.save();
        painter.setPen(QPen(QColor(PlanBusInk::outline()), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(x0 + 34 * s, 26 * s, 32 * s, 32 * s));
        painter.restore();
        paintLabel(painter, r, L10n::t("Driver"), false, true);
        painter.fillRect(QRectF(x0 + w - 1, 0, 1.5, h), QColor(PlanBusInk::outline()));
    } else if (kind == u"lounge"_s || kind == u"lounge_u"_s || kind == u"seats"_s) {
        paintLounge(painter, b, r);
    } else if (kind == u"luggage"_s || kind == u"storage"_s) {
        const QRectF inset = r.adjusted(3, 3, -3, -3);
        fillRounded(painter, inset, 4, PlanBusInk::fixture());
        painter.save();
        // The hatch lines run past both ends of the rectangle; the clip keeps them off
        // neighbouring blocks, and restore lifts it before the label is drawn.
        painter.setClipRect(r);
        painter.setPen(QPen(QColor(PlanBusInk::line()), 1));
        painter.drawPath(hatch(inset));
        painter.restore();
        // Luggage is always labelled, storage only above a drawn width of 50: at scale 0.64 a
        // block of 78 units (49.92) stays bare and one of 79 (50.56) gets its label.
        if (kind == u"luggage"_s)
            paintLabel(painter, r, L10n::t("Luggage bay"), false, true);
        else if (w > 50)
            paintLabel(painter, r, L10n::t("Storage"), false, true);
    } else if (kind == u"partition"_s) {
        // Two arms reach in from the walls, each 6 units beyond the side depth, and leave the
        // aisle open. With a deck width of 250 and a side of 90 the arms are 96 each and the gap
        // is 58.
        const double a = (m_deck.side + 6) * s;
        const QColor ink = PlanBusInk::outline();
        painter.fillRect(QRectF(x0 + w * 0.5 - 1, 0, 2, a), ink);
        painter.fillRect(QRectF(x0 + w * 0.5 - 1, h - a, 2, a), ink);
    } else if (kind == u"suite"_s && b.suite) {
        fillRounded(painter, r.adjusted(2, 2, -2, -2), 6, PlanBusInk::fixture());
    }

    // Fixtures along the walls; bunk stacks are the cells, painted by the caller.
    const auto item = [&](const std::optional<PlanBusSide> &side, const QRectF &band) {
        if (side && !(side->type == u"bunk"_s && side->tiers) && side->item)
            paintItem(painter, *side->item, band);
    };
    // The same bands as in layoutCells, so a fixture's tooltip area matches what is painted.
    item(b.left, QRectF(x0, 0, w, d));
    item(b.right, QRectF(x0, h - d, w, d));

    if (b.door.value_or(false)) {
        const bool driver = kind == u"driver"_s;
        const double dx = driver ? 40 * s : 18 * s;
        const double dw = driver ? 110 * s : std::max(12.0, w - 36 * s);
        QColor door = RB::secondaryLabel();
        door.setAlphaF(door.alphaF() * 0.6f);
        fillRounded(painter, QRectF(x0 + dx, h - 3, dw, 4), 2, door);
    }
}

// Benches run along both walls, each 42 units deep and 8 from the edge. The lounge_u kind adds a
// third at the back that starts 50 units from either wall, exactly where the other two end.
void PlanBusDrawing::paintLounge(QPainter &painter, const PlanBusBlock &b, const QRectF &r) const
{
    const double s = m_s;
    const double x0 = r.left();
    const double w = r.width();
    const double h = r.height();
    const bool table = b.table.value_or(false);
    QColor base = PlanBusInk::fixture();
    if (b.kind == u"seats"_s)
        base.setAlphaF(base.alphaF() * 0.6f);
    fillRounded(painter, r.adjusted(2, 2, -2, -2), 6, base);
    fillRounded(painter, QRectF(x0 + 10 * s, 8 * s, std::max(4.0, w - 20 * s), 42 * s), 5, PlanBusInk::fixtureStrong());
    fillRounded(painter, QRectF(x0 + 10 * s, h - 50 * s, std::max(4.0, table ? w - 110 * s : w - 20 * s), 42 * s), 5,
                PlanBusInk::fixtureStrong());
    if (table) {
        // The table fills the place the shortened right bench leaves: that bench ends 100 units
        // before the block's end and the table starts at 90, a gap of 10.
        const QRectF t(x0 + w - 90 * s, h - 64 * s, 70 * s, 56 * s);
        fillRounded(painter, t, 3, PlanBusInk::floor());
        strokeRoundedInside(painter, t, 3, PlanBusInk::outline(), 1);
    }
    if (b.kind == u"lounge_u"_s)
        fillRounded(painter, QRectF(x0 + w - 52 * s, 50 * s, 42 * s, std::max(4.0, h - 100 * s)), 5,
                    PlanBusInk::fixtureStrong());
    // The fallback holds for every kind drawn here, including seats without a label.
    const QString label = b.label && !b.label->isEmpty() ? L10n::t(*b.label) : L10n::t("Lounge");
    paintLabel(painter, r, label, true, false);
}

void PlanBusDrawing::paintItem(QPainter &painter, const QString &item, const QRectF &band) const
{
    const QRectF r = band.adjusted(3, 3, -3, -3);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    fillRounded(painter, r, 4, PlanBusInk::fixture());
    strokeRoundedInside(painter, r, 4, PlanBusInk::line(), 1);
    const PlanBusFixture fixture = PlanBusFixture::of(item);
    if (item == u"stairs"_s) {
        const QRectF treads = r.adjusted(4, 4, -4, -4);
        // Six lines, each ending at a multiple of the step: a width of 60 puts them at 9, 19, 29,
        // 39, 49 and 59.
        const double step = treads.width() / 6;
        for (int i = 1; i <= 6; ++i)
            painter.fillRect(QRectF(treads.left() + step * i - 1, treads.top(), 1, treads.height()), QColor(PlanBusInk::line()));
    }
    const QFont labelFont = PlanBusInk::font(9);
    const double labelH = QFontMetricsF(labelFont).height();
    const double iconSize = fixture.symbol ? std::round(10 * PlanBusInk::factor()) + 2 : 0;
    // Symbol, a gap of 1 and the label are centred as one stack. At text factor 1 the symbol is
    // 12, so a label 13 high makes 26 and the stack starts 13 above the centre; without a symbol
    // the label alone is centred.
    const double total = iconSize + (fixture.symbol ? 1 : 0) + labelH;
    double y = r.center().y() - total / 2;
    if (fixture.symbol) {
        // The pixmap may hold more pixels than the target square on dense screens, so its whole
        // pixel rectangle is mapped onto the logical size.
        const QPixmap icon = RBSymbol::pixmap(*fixture.symbol, int(iconSize), RB::secondaryLabel(), devicePixelRatioF());
        painter.drawPixmap(QRectF(r.center().x() - iconSize / 2, y, iconSize, iconSize), icon, QRectF(icon.rect()));
        y += iconSize + 1;
    }
    PlanBusInk::drawFitted(painter, QRectF(r.left() + 2, y, r.width() - 4, labelH), fixture.label, labelFont,
                           RB::secondaryLabel(), Qt::AlignHCenter);
}
