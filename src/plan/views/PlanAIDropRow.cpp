/*
 * Builds a dashed row that shows one file or a hint, and reports what the user wants done with it.
 * A drop or the file picker emits picked, and the remove button emits removed. Neither changes the
 * row itself: the owner answers by calling setFile, which sets the label and shows or hides the
 * remove button. The full name stays in m_name, while the label may hold a shortened form of it.
 * The drag events switch m_dropping, which paintEvent reads to choose its colours.
 */
#include "plan/views/PlanAIDropRow.h"

#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbol.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "design/PlanUpload.h"
#include "plan/views/PlanImportKit.h"

#include <QtCore/QFileInfo>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

PlanAIDropRow::PlanAIDropRow(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    auto *clip = new RBSymbolView(QStringLiteral("paperclip"));
    clip->setColor(RB::secondaryLabel());
    row->addWidget(clip);
    m_label = PlanImportKit::text(QString(), Fs::body(), RB::secondaryLabel());
    m_label->setObjectName(QStringLiteral("file"));
    // The label's own width hint is ignored, so a long file name cannot widen the row; the label
    // takes the space that is left and elide() cuts the name to fit.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_label, 1);
    m_remove = new QToolButton;
    m_remove->setObjectName(QStringLiteral("removeFile"));
    m_remove->setAutoRaise(true);
    m_remove->setIcon(RBSymbol::icon(QStringLiteral("xmark.circle.fill"), RB::secondaryLabel()));
    m_remove->setToolTip(L10n::t("Remove file"));
    connect(m_remove, &QToolButton::clicked, this, &PlanAIDropRow::removed);
    row->addWidget(m_remove);
    row->addSpacing(8);
    m_choose = PlanImportKit::button(L10n::t("Choose file…"), false);
    m_choose->setObjectName(QStringLiteral("chooseFile"));
    connect(m_choose, &QPushButton::clicked, this, [this] {
        PlanUpload::pick(
            false, this, this, [this](const QStringList &chosen) { emit picked(chosen.first()); },
            L10n::t("PDFs and images") + QStringLiteral(" (*.pdf *.png *.jpg *.jpeg *.heic *.heif *.gif *.webp *.tif *.tiff)"));
    });
    row->addWidget(m_choose);
    // Starts in the empty state, which puts the hint in the label and hides the remove button.
    setFile(std::nullopt);
}

void PlanAIDropRow::setFile(const std::optional<QString> &path)
{
    if (path) {
        m_name = QFileInfo(*path).fileName();
        m_label->setText(m_name);
        RBWidgets::setForeground(m_label, RB::label());
        RBWidgets::setPlainToolTip(m_label, *path);
        elide();
    } else {
        // An empty name tells elide() to leave the hint as it is when the row is resized.
        m_name.clear();
        m_label->setText(L10n::t("Drop a PDF or photo here"));
        RBWidgets::setForeground(m_label, RB::secondaryLabel());
        m_label->setToolTip(QString());
    }
    m_remove->setVisible(path.has_value());
}

void PlanAIDropRow::setDropping(bool dropping)
{
    m_dropping = dropping;
    update();
}

void PlanAIDropRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal line = 1.2;
    QPainterPath path;
    // The stroke is centred on the path, so half its width (0.6) is taken off each side to keep
    // the line from being clipped at the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), 8, 8);
    if (m_dropping)
        painter.fillPath(path, QColor(RB::accentSoft()));
    QPen pen(m_dropping ? QColor(RB::accent()) : QColor(RB::tertiaryLabel()), line);
    // Dash lengths count in pen widths, so dividing by the width gives dashes of 5 and gaps of 4
    // in widget units: 5 / 1.2 × 1.2 = 5.
    pen.setDashPattern({5 / line, 4 / line});
    painter.setPen(pen);
    painter.drawPath(path);
}

void PlanAIDropRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elide();
}

// Works from m_name, not from the label's current text, so a row that grows wider gets the lost
// letters back. The floor of 40 keeps some of the name while the label has little or no width yet.
void PlanAIDropRow::elide()
{
    // The name is cut in the middle so that its end (the type) stays readable.
    if (!m_name.isEmpty())
        m_label->setText(m_label->fontMetrics().elidedText(m_name, Qt::ElideMiddle, std::max(m_label->width(), 40)));
}

void PlanAIDropRow::dragEnterEvent(QDragEnterEvent *event)
{
    if (PlanUpload::urls(event->mimeData())) {
        event->acceptProposedAction();
        setDropping(true);
    }
}

void PlanAIDropRow::dragLeaveEvent(QDragLeaveEvent *)
{
    setDropping(false);
}

void PlanAIDropRow::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight is switched off here, before the
    // early return.
    setDropping(false);
    const std::optional<QStringList> files = PlanUpload::urls(event->mimeData());
    if (!files)
        return;
    event->acceptProposedAction();
    // A drop can be accepted and still carry an empty list; then nothing is emitted.
    if (!files->isEmpty())
        emit picked(files->first());
}
