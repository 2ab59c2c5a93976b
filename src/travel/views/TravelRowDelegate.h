#pragma once

#include <QtWidgets/QStyledItemDelegate>

// Paints the rows of the travel and nights lists from their TravelRowContent (icon, title,
// when line with its pill, sub line), the section headers, and the note on hidden bookings.
// Painting, not widgets, keeps a list of a thousand bookings quick to fill and scroll.
class TravelRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
