#include "travel/views/TravelRowDelegate.h"

#include "core/DayFormat.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbol.h"
#include "travel/views/TravelListModel.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

const TravelListModel::Row *rowOf(const QModelIndex &index)
{
    const auto *model = qobject_cast<const TravelListModel *>(index.model());
    return model && index.row() < model->rowCount() ? &model->row(index.row()) : nullptr;
}

QFont titleFont()
{
    return Fs::system(Fs::scaled(13), QFont::Medium);
}

QFont lineFont(bool bold = false)
{
    return Fs::system(Fs::scaled(11), bold ? QFont::DemiBold : QFont::Normal);
}

QFont pillFont()
{
    return Fs::system(Fs::scaled(10), QFont::Medium);
}

} // namespace

QSize TravelRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const TravelListModel::Row *row = rowOf(index);
    if (!row)
        return {};
    const int line = QFontMetrics(lineFont()).height();
    if (row->kind == TravelListModel::RowKind::header)
        return QSize(200, line + 14);
    if (row->kind == TravelListModel::RowKind::note)
        return QSize(200, QFontMetrics(Fs::caption()).height() * (row->action ? 2 : 1) + 12);
    const int title = QFontMetrics(titleFont()).height();
    return QSize(200, title + 1 + std::max(line, QFontMetrics(pillFont()).height() + 4) + (row->content.sub ? 1 + line : 0) + 4 + 8);
}

void TravelRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TravelListModel::Row *row = rowOf(index);
    if (!row)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(12, 4, -12, -4);
    if (row->kind == TravelListModel::RowKind::header) {
        painter->setFont(lineFont(true));
        painter->setPen(QColor(RB::secondaryLabel()));
        painter->drawText(r, Qt::AlignLeft | Qt::AlignBottom, row->text);
        painter->restore();
        return;
    }
    if (row->kind == TravelListModel::RowKind::note) {
        const QFont caption = Fs::caption();
        const int h = QFontMetrics(caption).height();
        painter->setFont(caption);
        painter->setPen(QColor(RB::secondaryLabel()));
        painter->drawText(QRect(r.left(), r.top(), r.width(), h), Qt::AlignLeft | Qt::AlignVCenter, row->text);
        if (row->action) {
            painter->setPen(QColor(RB::accent()));
            painter->drawText(QRect(r.left(), r.top() + h + 2, r.width(), h), Qt::AlignLeft | Qt::AlignVCenter, row->content.title);
        }
        painter->restore();
        return;
    }

    const TravelRowContent &c = row->content;
    if (option.state & QStyle::State_Selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(RB::accentSoft()));
        painter->drawRoundedRect(QRectF(option.rect).adjusted(4, 1, -4, -1), 6, 6);
    }
    if (c.dimmed)
        painter->setOpacity(0.55);
    const int iconSize = Fs::scaled(13) + 2;
    const int iconColumn = int(std::lround(Fs::scaled(13) * 1.5));
    const QColor iconColor = c.iconTone ? c.iconTone->color() : QColor(RB::secondaryLabel());
    painter->drawPixmap(QRect(r.left() + (iconColumn - iconSize) / 2, r.center().y() - iconSize / 2, iconSize, iconSize),
                        RBSymbol::pixmap(c.icon, iconSize, iconColor, painter->device()->devicePixelRatioF()));
    const int left = r.left() + iconColumn + 8;
    const int width = r.right() - left;
    const QFont title = titleFont();
    const QFontMetrics tm(title);
    const int lineH = QFontMetrics(lineFont()).height();
    const int pillH = QFontMetrics(pillFont()).height() + 4;
    const int whenH = std::max(lineH, pillH);
    const int total = tm.height() + 1 + whenH + (c.sub ? 1 + lineH : 0);
    int y = r.top() + (r.height() - total) / 2;
    painter->setFont(title);
    painter->setPen(QColor(RB::label()));
    painter->drawText(QRect(left, y, width, tm.height()), Qt::AlignLeft | Qt::AlignVCenter, tm.elidedText(c.title, Qt::ElideRight, width));
    y += tm.height() + 1;

    const bool today = c.highlighted(DayFormat::todayISO());
    const QFont when = lineFont(today);
    painter->setFont(when);
    const QFontMetrics wm = painter->fontMetrics();
    painter->setPen(today ? QColor(RB::accent()) : QColor(RB::secondaryLabel()));
    const int whenW = std::min(width, wm.horizontalAdvance(c.whenText) + 2);
    painter->drawText(QRect(left, y, whenW, whenH), Qt::AlignLeft | Qt::AlignVCenter, wm.elidedText(c.whenText, Qt::ElideRight, whenW));
    if (c.pill) {
        const QFont pf = pillFont();
        const QFontMetrics pm(pf);
        const int pw = pm.horizontalAdvance(c.pill->text) + 14;
        const int px = left + whenW + (whenW > 0 ? 6 : 0);
        if (px + pw <= r.right() + 1) {
            const QRectF pill(px, y + (whenH - pillH) / 2.0, pw, pillH);
            painter->setPen(Qt::NoPen);
            painter->setBrush(c.pill->tone.bg());
            painter->drawRoundedRect(pill, pillH / 2.0, pillH / 2.0);
            painter->setFont(pf);
            painter->setPen(c.pill->tone.color());
            painter->drawText(pill, Qt::AlignCenter, c.pill->text);
        }
    }
    y += whenH;
    if (c.sub) {
        y += 1;
        const QFont sub = lineFont();
        const QFontMetrics sm(sub);
        painter->setFont(sub);
        painter->setPen(QColor(RB::secondaryLabel()));
        painter->drawText(QRect(left, y, width, lineH), Qt::AlignLeft | Qt::AlignVCenter, sm.elidedText(*c.sub, Qt::ElideRight, width));
    }
    painter->restore();
}
