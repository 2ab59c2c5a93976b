/*
 * Measures and paints list rows straight from the model's row data. Fonts and heights are taken
 * once into m_look, which sizeHint() and paint() share, so the two have to be changed together. A
 * change of the app's look drops the cached icons, takes the measures again and then has the views
 * lay out their rows. Headers and notes are painted first and return early; what follows is for
 * the other rows.
 */
#include "travel/views/TravelRowDelegate.h"

#include "core/DayFormat.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbol.h"
#include "travel/views/TravelListModel.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

// Null for an invalid index, for a model that is not a TravelListModel (a proxy, for instance) and
// for a row past the end. The pointer leads into the model, so use it within the call and do not
// keep it.
const TravelListModel::Row *rowOf(const QModelIndex &index)
{
    const auto *model = qobject_cast<const TravelListModel *>(index.model());
    return model && index.row() < model->rowCount() ? &model->row(index.row()) : nullptr;
}

} // namespace

TravelRowDelegate::TravelRowDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    takeLook();
    // The icon keys hold no size, so old pixmaps would be found again at the wrong size if the
    // cache were kept. The new measures must be in place before the signal makes the views ask for
    // sizes.
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        m_icons.clear();
        takeLook();
        emit sizeHintChanged(QModelIndex());
    });
}

void TravelRowDelegate::takeLook()
{
    m_look.title = Fs::system(Fs::scaled(13), QFont::Medium);
    m_look.line = Fs::system(Fs::scaled(11));
    m_look.lineBold = Fs::system(Fs::scaled(11), QFont::DemiBold);
    m_look.pill = Fs::system(Fs::scaled(10), QFont::Medium);
    m_look.caption = Fs::caption();
    m_look.titleH = QFontMetrics(m_look.title).height();
    m_look.lineH = QFontMetrics(m_look.line).height();
    // The 4 extra pixels leave 2 above and 2 below the pill's text.
    m_look.pillH = QFontMetrics(m_look.pill).height() + 4;
    m_look.captionH = QFontMetrics(m_look.caption).height();
    m_look.iconSize = Fs::scaled(13) + 2;
    // The column is wider than the icon, which paint() centres in it: if Fs::scaled(13) gives 13,
    // the icon is 15 and the column 20.
    m_look.iconColumn = int(std::lround(Fs::scaled(13) * 1.5));
}

QPixmap TravelRowDelegate::icon(const QString &name, const QColor &color, qreal ratio) const
{
    // The pixel ratio is part of the key, so screens of different density get their own pixmaps.
    const QString key = name + QLatin1Char('|') + color.name(QColor::HexArgb) + QLatin1Char('|') + QString::number(ratio);
    auto it = m_icons.constFind(key);
    if (it == m_icons.constEnd())
        it = m_icons.insert(key, RBSymbol::pixmap(name, m_look.iconSize, color, ratio));
    return *it;
}

// The heights must cover what paint() draws, including the 4 pixels it cuts off at top and bottom.
QSize TravelRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const TravelListModel::Row *row = rowOf(index);
    if (!row)
        return {};
    const Look &k = m_look;
    if (row->kind == TravelListModel::RowKind::header)
        return QSize(200, k.lineH + 14);
    // With a caption height of 14 and an action, this is 40: paint() cuts 8 and needs 14 + 2 + 14
    // = 30 of the remaining 32.
    if (row->kind == TravelListModel::RowKind::note)
        return QSize(200, k.captionH * (row->action ? 2 : 1) + 12);
    return QSize(200, k.titleH + 1 + std::max(k.lineH, k.pillH) + (row->content.sub ? 1 + k.lineH : 0) + 4 + 8);
}

void TravelRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TravelListModel::Row *row = rowOf(index);
    if (!row)
        return;
    // Each return below this line needs its own restore(), or the font, pen and opacity would
    // carry over to the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(12, 4, -12, -4);
    const Look &k = m_look;
    if (row->kind == TravelListModel::RowKind::header) {
        painter->setFont(k.lineBold);
        painter->setPen(QColor(RB::secondaryLabel()));
        painter->drawText(r, Qt::AlignLeft | Qt::AlignBottom, row->text);
        painter->restore();
        return;
    }
    if (row->kind == TravelListModel::RowKind::note) {
        const int h = k.captionH;
        painter->setFont(k.caption);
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
    // Drawn on option.rect, not on the narrower r, so the highlight reaches beyond the contents.
    if (option.state & QStyle::State_Selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(RB::accentSoft()));
        painter->drawRoundedRect(QRectF(option.rect).adjusted(4, 1, -4, -1), 6, 6);
    }
    // Set after the highlight, so dimming affects the icon and texts but not the selection
    // background.
    if (c.dimmed)
        painter->setOpacity(0.55);
    const int iconSize = k.iconSize;
    const int iconColumn = k.iconColumn;
    const QColor iconColor = c.iconTone ? c.iconTone->color() : QColor(RB::secondaryLabel());
    painter->drawPixmap(QRect(r.left() + (iconColumn - iconSize) / 2, r.center().y() - iconSize / 2, iconSize, iconSize),
                        icon(c.icon, iconColor, painter->device()->devicePixelRatioF()));
    const int left = r.left() + iconColumn + 8;
    const int width = r.right() - left;
    const QFont &title = k.title;
    const QFontMetrics tm(title);
    const int lineH = k.lineH;
    const int pillH = k.pillH;
    const int whenH = std::max(lineH, pillH);
    // The same sum as in sizeHint() without its margins; a line added to one has to be added to
    // the other.
    const int total = tm.height() + 1 + whenH + (c.sub ? 1 + lineH : 0);
    int y = r.top() + (r.height() - total) / 2;
    painter->setFont(title);
    painter->setPen(QColor(RB::label()));
    painter->drawText(QRect(left, y, width, tm.height()), Qt::AlignLeft | Qt::AlignVCenter, tm.elidedText(c.title, Qt::ElideRight, width));
    y += tm.height() + 1;

    // The date is read at each paint, so after midnight the highlight moves with the next repaint.
    const bool today = c.highlighted(DayFormat::todayISO());
    const QFont &when = today ? k.lineBold : k.line;
    painter->setFont(when);
    const QFontMetrics wm = painter->fontMetrics();
    painter->setPen(today ? QColor(RB::accent()) : QColor(RB::secondaryLabel()));
    // Measured with the font just set, since the bold one for today is wider, and capped so that a
    // long text is elided.
    const int whenW = std::min(width, wm.horizontalAdvance(c.whenText) + 2);
    painter->drawText(QRect(left, y, whenW, whenH), Qt::AlignLeft | Qt::AlignVCenter, wm.elidedText(c.whenText, Qt::ElideRight, whenW));
    if (c.pill) {
        const QFont &pf = k.pill;
        const QFontMetrics pm(pf);
        const int pw = pm.horizontalAdvance(c.pill->text) + 14;
        const int px = left + whenW + (whenW > 0 ? 6 : 0);
        // A pill that does not fit is left out whole, not shortened. With px 146 and a text 50
        // wide, pw is 64 and the pill must end by 210.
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
    // Advances by the taller of line and pill even without a pill, as sizeHint() reckons.
    y += whenH;
    if (c.sub) {
        y += 1;
        const QFont &sub = k.line;
        const QFontMetrics sm(sub);
        painter->setFont(sub);
        painter->setPen(QColor(RB::secondaryLabel()));
        painter->drawText(QRect(left, y, width, lineH), Qt::AlignLeft | Qt::AlignVCenter, sm.elidedText(*c.sub, Qt::ElideRight, width));
    }
    painter->restore();
}
