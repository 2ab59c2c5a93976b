/*
 * Takes a dragged local file, reports its path through dropped() and paints its own outline. A
 * drag enters and then either leaves or drops; each step passes through setDropping(), which
 * recolours the text and symbol and asks for a repaint. firstFile() decides for both enter and
 * drop whether there is a usable file.
 */
#include "money/views/MoneyDropZone.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

MoneyDropZone::MoneyDropZone(bool compact, QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    if (!compact) {
        m_symbol = new RBSymbolView(u"tray.and.arrow.down"_s);
        m_symbol->setFixedSize(Fs::scaled(22), Fs::scaled(22));
        column->addWidget(m_symbol, 0, Qt::AlignHCenter);
    } else {
        column->setContentsMargins(10, 8, 10, 8);
    }
    m_text = RBWidgets::textLabel(L10n::t("Drop a photo or PDF of a receipt here"), true);
    m_text->setFont(Fs::callout());
    m_text->setAlignment(Qt::AlignCenter);
    column->addWidget(m_text);
    // Comes last, as it colours the text label and, where there is one, the symbol.
    setDropping(false);
}

std::optional<QString> MoneyDropZone::firstFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return std::nullopt;
    // Later items are not tried: a web link followed by a local file gives nothing.
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return std::nullopt;
    return url.toLocalFile();
}

void MoneyDropZone::setDropping(bool dropping)
{
    m_dropping = dropping;
    const QColor color = dropping ? QColor(RB::accent()) : QColor(RB::secondaryLabel());
    RBWidgets::setForeground(m_text, color);
    if (m_symbol)
        RBWidgets::setForeground(m_symbol, color);
    update();
}

void MoneyDropZone::dragEnterEvent(QDragEnterEvent *event)
{
    // Otherwise the event stays unaccepted and the zone keeps its resting look.
    if (firstFile(event->mimeData())) {
        event->acceptProposedAction();
        setDropping(true);
    }
}

void MoneyDropZone::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    setDropping(false);
}

void MoneyDropZone::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight has to end here, whether or not the
    // file is taken.
    setDropping(false);
    const std::optional<QString> path = firstFile(event->mimeData());
    if (!path) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit dropped(*path);
}

void MoneyDropZone::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = 1.5;
    // A pen is centred on its path. Moving each side in by half the line, 0.75, keeps the full
    // stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    if (m_dropping)
        painter.fillPath(path, QColor(RB::accentSoft()));
    QColor stroke = m_dropping ? QColor(RB::accent()) : QColor(RB::secondaryLabel());
    if (!m_dropping)
        stroke.setAlphaF(stroke.alphaF() * 0.35f);
    QPen pen(stroke, line, Qt::CustomDashLine);
    // Dash lengths count in pen widths: 6 / 1.5 = 4 widths, which gives dashes and gaps of 6
    // units.
    pen.setDashPattern({6 / line, 6 / line});
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.drawPath(path);
}
