#pragma once

#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include "design/RBFitLabel.h"
#include "design/RBPill.h"

#include <cstdlib>

// What a row of a list looks like as drawn: the list is grabbed whole (its selection, then the
// row widgets over it), and the colours are read where a widget of the row lies.
namespace test {

// How far apart two colours are: the sum of their channels' differences (0 … 765).
inline int colourDistance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

struct ListPicture {
    explicit ListPicture(QAbstractItemView *list) : list(list), image(list->grab().toImage()) {}

    // Where `widget` (in the list) lies in the picture.
    QRect rectOf(const QWidget *widget) const { return QRect(widget->mapTo(list, QPoint(0, 0)), widget->size()); }

    // The colour most pixels of the area have: the ground a text stands on, a pill's fill.
    QColor fill(const QRect &area) const
    {
        QHash<QRgb, int> counts;
        const QRect r = area.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                ++counts[image.pixel(x, y)];
        }
        QRgb most = 0;
        int best = -1;
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
            if (it.value() > best) {
                best = it.value();
                most = it.key();
            }
        }
        return QColor(most);
    }

    // The colour a text or symbol in the area is drawn in: the pixel farthest from its ground.
    QColor ink(const QRect &area, const QColor &ground) const
    {
        const QRect r = area.intersected(image.rect());
        QColor farthest = ground;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (colourDistance(c, ground) > colourDistance(farthest, ground))
                    farthest = c;
            }
        }
        return farthest;
    }

    // The ink of a widget on the selection (or, off it, on the list's ground).
    QColor inkOf(const QWidget *widget) const
    {
        const QRect r = rectOf(widget);
        return ink(r, fill(r));
    }

    QAbstractItemView *list;
    QImage image;
};

inline QString textOf(const QWidget *text)
{
    if (const auto *label = qobject_cast<const QLabel *>(text))
        return label->text();
    if (const auto *label = qobject_cast<const RBFitLabel *>(text))
        return label->text();
    return {};
}

// What is wrong with the look of `row`, the selected row of `list`, as drawn: a text not in the
// list's highlighted text colour, or a pill that does not stand out from the selection or
// whose text cannot be read on it. Empty when nothing is.
inline QString selectedRowFault(QAbstractItemView *list, QWidget *row)
{
    const ListPicture picture(list);
    const QColor selection = list->palette().color(QPalette::Highlight);
    const QColor highlighted = list->palette().color(QPalette::HighlightedText);
    QStringList faults;
    QList<QWidget *> texts;
    for (QLabel *label : row->findChildren<QLabel *>())
        texts << label;
    for (RBFitLabel *label : row->findChildren<RBFitLabel *>())
        texts << label;
    for (QWidget *text : std::as_const(texts)) {
        if (!text->isVisible())
            continue;
        const QRect where = picture.rectOf(text);
        const QColor ground = picture.fill(where);
        const QColor ink = picture.ink(where, ground);
        if (colourDistance(ink, highlighted) >= 40)
            faults << QStringLiteral("\"%1\" drawn in %2 on %3")
                          .arg(textOf(text), ink.name(), selection.name());
        // The highlighted text colour is meant for the list's selection: on a ground of another
        // colour (a pale tint of its own) it may not be read at all.
        else if (colourDistance(ground, highlighted) <= 150)
            faults << QStringLiteral("\"%1\" in %2 on a ground of %3, too near to read")
                          .arg(textOf(text), ink.name(), ground.name());
    }
    for (RBPill *pill : row->findChildren<RBPill *>()) {
        const QRect inner = picture.rectOf(pill).adjusted(pill->height() / 2, 1, -pill->height() / 2, -1);
        const QColor fill = picture.fill(inner);
        const QColor ink = picture.ink(inner, fill);
        if (colourDistance(fill, selection) <= 90 || colourDistance(ink, fill) <= 150)
            faults << QStringLiteral("pill \"%1\": text %2 on %3 on %4").arg(pill->text(), ink.name(), fill.name(), selection.name());
    }
    return faults.join(QStringLiteral("; "));
}

} // namespace test
