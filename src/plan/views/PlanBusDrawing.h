#pragma once

#include "plan/PlanBusRecords.h"
#include "design/Popover.h"
#include "plan/views/PlanBunkCell.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppStore;
class Popover;

// The top-down floor plan of one deck, painted from the service's deck geometry: outline,
// driver, doors, lounges, bays, partitions, fixtures, suites and the bunk cells. x runs from
// the front (left) to the back, y from the vehicle's left side (top) to its right side. An
// editor clicks a cell to assign the bunk in a popover.
class PlanBusDrawing : public QWidget {
    Q_OBJECT

public:
    PlanBusDrawing(AppStore &store, const PlanBusDeck &deck, const PlanVehicle &vehicle, int decks, bool editable,
                   const QList<PlanBunkPerson> &people, double scale, QWidget *parent = nullptr);

    // The bunk cells in drawing coordinates, in the order they are drawn.
    const QList<PlanBunkCell> &cells() const { return m_cells; }
    // The index of the cell under a point, or -1.
    int cellAt(const QPointF &point) const;
    // The tooltip at a point: a cell's help text, "Door", a fixture's label; empty elsewhere.
    QString toolTipAt(const QPointF &point) const;
    // Opens the assignment of a cell as an editor's click does (nothing when read-only).
    void openCell(int index);
    Popover *popover() const { return m_popover; }
    // Draws at another scale (the text size changed).
    void setScale(double scale);
    double scale() const { return m_s; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The outline of the deck: straight sides, the front corners rounded with `front`, the
    // back ones with `back`, each curve's control point the rectangle's corner.
    static QPainterPath busShape(const QRectF &rect, qreal front, qreal back);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Tip {
        QRectF rect;
        QString text;
    };
    void layoutCells();
    void layoutSide(const PlanBusSide &side, const QRectF &band, bool left);
    void paintBlock(QPainter &painter, const PlanBusBlock &block) const;
    void paintLounge(QPainter &painter, const PlanBusBlock &block, const QRectF &r) const;
    void paintItem(QPainter &painter, const QString &item, const QRectF &band) const;
    void paintLabel(QPainter &painter, const QRectF &rect, const QString &text, bool bold, bool muted) const;

    AppStore &m_store;
    PlanBusDeck m_deck;
    PlanVehicle m_vehicle;
    int m_decks;
    bool m_editable;
    QList<PlanBunkPerson> m_people;
    double m_s;
    QList<PlanBunkCell> m_cells;
    QList<int> m_cellBlock; // the block each cell belongs to
    QList<Tip> m_tips;
    int m_hover = -1;
    QWidget *m_anchor;
    QPointer<Popover> m_popover;
};
