/*
 * Takes dropped files and draws a dashed outline that lights up during a drag. The constructor
 * builds a tall zone with a symbol or, without one, a compact zone. Entering and dropping both ask
 * PlanUpload::urls() for usable files; entering turns the highlight on, leaving or dropping turns
 * it off, and a drop with files emits them.
 */
#include "design/RBDropZone.h"

#include "design/Fs.h"
#include "design/PlanUpload.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

RBDropZone::RBDropZone(const QString &icon, const QString &text, QWidget *action, QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(8);
    // Centred by stretches, not by the layout's alignment: an aligned layout is given its
    // one-line size, and the wrapping text below would lose its second line.
    column->addStretch(1);
    if (icon.isEmpty()) {
        column->setContentsMargins(10, 8, 10, 8);
    } else {
        double scale = Fs::textScale();
        // Without a usable text scale 1.15 stands in, which makes the minimum height 130 × 1.15 =
        // 149.5 before rounding.
        if (scale <= 0)
            scale = 1.15;
        setMinimumHeight(Fs::round(130 * scale));
        column->setContentsMargins(16, 16, 16, 16);
        m_icon = new RBSymbolView(icon);
        m_icon->setSymbolSize(Fs::scaled(28));
        m_icon->setColor(RB::secondaryLabel());
        column->addWidget(m_icon, 0, Qt::AlignHCenter);
    }
    QLabel *label = RBWidgets::textLabel(text, true);
    label->setFont(Fs::system(Fs::scaled(12)));
    label->setAlignment(Qt::AlignCenter);
    RBWidgets::setForeground(label, RB::secondaryLabel());
    column->addWidget(label);
    if (action)
        column->addWidget(action, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void RBDropZone::setDropping(bool dropping)
{
    m_dropping = dropping;
    if (m_icon)
        m_icon->setColor(dropping ? RB::accent() : RB::secondaryLabel());
    update();
}

void RBDropZone::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 1.5 wide pen falls outside the path; the inset of 0.75 keeps that half from
    // being clipped at the widget's edge.
    const QRectF rect = QRectF(this->rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath path;
    path.addRoundedRect(rect, 8, 8);
    if (m_dropping)
        painter.fillPath(path, QColor(RB::accentSoft()));
    QPen pen(m_dropping ? QColor(RB::accent()) : QColor(RB::tertiaryLabel()), 1.5);
    // Dash lengths are counted in pen widths, so dividing by 1.5 gives 6 pixels of line and 4 of
    // gap.
    pen.setDashPattern({6 / 1.5, 4 / 1.5});
    painter.setPen(pen);
    painter.drawPath(path);
}

void RBDropZone::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_accepting && PlanUpload::urls(event->mimeData())) {
        event->acceptProposedAction();
        setDropping(true);
    }
}

void RBDropZone::dragLeaveEvent(QDragLeaveEvent *)
{
    setDropping(false);
}

void RBDropZone::dropEvent(QDropEvent *event)
{
    // No leave event follows a drop, so the highlight is cleared here, ahead of the early return.
    setDropping(false);
    auto files = m_accepting ? PlanUpload::urls(event->mimeData()) : std::nullopt;
    if (!files)
        return;
    event->acceptProposedAction();
    if (m_firstOnly && !files->isEmpty()) {
        // The drag's own order decides: with b.jpg grabbed before a.jpg, only b.jpg is emitted.
        // Entries that are not in the list of usable files are passed over.
        for (const QUrl &url : event->mimeData()->urls()) {
            if (files->contains(url.toLocalFile())) {
                files = QStringList{url.toLocalFile()};
                break;
            }
        }
    }
    if (!files->isEmpty())
        emit dropped(*files);
}
