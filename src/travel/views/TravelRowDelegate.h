#pragma once

#include <QtCore/QHash>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyledItemDelegate>

// Paints the rows of the travel and nights lists from their TravelRowContent (icon, title,
// when line with its pill, sub line), the section headers, and the note on hidden bookings.
// Painting, not widgets, keeps a list of a thousand bookings quick to fill and scroll.
class TravelRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TravelRowDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The fonts and heights of the rows, taken once per text size: reading the text size
    // for every row of a long list would make it stall.
    struct Look {
        QFont title, line, lineBold, pill, caption;
        int titleH = 0, lineH = 0, pillH = 0, captionH = 0, iconSize = 0, iconColumn = 0;
    };
    void takeLook();
    QPixmap icon(const QString &name, const QColor &color, qreal ratio) const;
    Look m_look;
    mutable QHash<QString, QPixmap> m_icons;
};
