#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

class QPainter;

// One bunk of the bus drawing: who sleeps there, drawn as a small cell the tour's editors
// click to assign it. The drawing paints the cells and passes the pointer to them.
struct PlanBunkCell {
    QRectF rect;
    QString slot;
    std::optional<QString> name;
    bool me = false;
    QString caption;

    bool taken() const { return name && !name->isEmpty(); }

    // The fill: the user's own accent, the hover fill while an editor points at it, the taken
    // fill, else none (transparent).
    QColor cellFill(bool hover, bool editable) const;
    QColor cellStroke() const;
    // "left 3 · top: Mia" or "left 3 · top – free", with " · click to assign" for editors.
    QString helpText(int decks, bool editable) const;

    void paint(QPainter &painter, bool hover, bool editable) const;
};
