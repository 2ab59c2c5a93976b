#include "plan/views/PlanPieces.h"

#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBDivider.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBPageHeader.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "design/PlanUpload.h"
#include "plan/PlanModel.h"

#include <QtCore/QEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

QWidget *planDivider()
{
    return new RBDivider;
}

QLabel *planNote(const QString &text)
{
    QLabel *label = RBWidgets::textLabel(text, true);
    label->setFont(Fs::caption());
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

PlanError::PlanError(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_message = new RBInlineMessage(QString(), RBTone::Danger);
    layout->addWidget(m_message);
    setVisible(false);
}

void PlanError::setText(const std::optional<QString> &text)
{
    const bool shown = text && !text->isEmpty();
    m_message->setText(shown ? *text : QString());
    setVisible(shown);
}

QString PlanError::text() const
{
    return isVisibleTo(parentWidget()) ? m_message->textLabel()->text() : QString();
}

PlanDropZone::PlanDropZone(const QString &icon, const QString &text, QWidget *action, QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    double scale = Fs::textScale();
    if (scale <= 0)
        scale = 1.15;
    setMinimumHeight(Fs::round(130 * scale));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    // Centred by stretches, not by the layout's alignment: an aligned layout is given its
    // one-line size, and the wrapping text below would lose its second line.
    column->addStretch(1);
    m_icon = new RBSymbolView(icon);
    m_icon->setSymbolSize(Fs::scaled(28));
    m_icon->setColor(RB::secondaryLabel());
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    QLabel *label = RBWidgets::textLabel(text, true);
    label->setFont(Fs::system(Fs::scaled(12)));
    label->setAlignment(Qt::AlignCenter);
    RBWidgets::setForeground(label, RB::secondaryLabel());
    column->addWidget(label);
    if (action)
        column->addWidget(action, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void PlanDropZone::setDropping(bool dropping)
{
    m_dropping = dropping;
    m_icon->setColor(dropping ? RB::accent() : RB::secondaryLabel());
    update();
}

void PlanDropZone::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = QRectF(this->rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath path;
    path.addRoundedRect(rect, 8, 8);
    if (m_dropping)
        painter.fillPath(path, QColor(RB::accentSoft()));
    QPen pen(m_dropping ? QColor(RB::accent()) : QColor(RB::tertiaryLabel()), 1.5);
    pen.setDashPattern({6 / 1.5, 4 / 1.5});
    painter.setPen(pen);
    painter.drawPath(path);
}

void PlanDropZone::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_accepting && PlanUpload::urls(event->mimeData())) {
        event->acceptProposedAction();
        setDropping(true);
    }
}

void PlanDropZone::dragLeaveEvent(QDragLeaveEvent *)
{
    setDropping(false);
}

void PlanDropZone::dropEvent(QDropEvent *event)
{
    setDropping(false);
    const auto files = m_accepting ? PlanUpload::urls(event->mimeData()) : std::nullopt;
    if (!files)
        return;
    event->acceptProposedAction();
    if (!files->isEmpty())
        emit dropped(*files);
}

PlanPageFrame::PlanPageFrame(const QString &title, const std::optional<QString> &subtitle, const std::optional<QString> &intro,
                             int maxWidth, QWidget *content, QWidget *parent)
    : QScrollArea(parent), m_title(title), m_subtitle(subtitle), m_content(content)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    auto *head = new QVBoxLayout;
    head->setSpacing(8);
    m_head = head;
    m_shown = shownSubtitle();
    m_header = new RBPageHeader(title, m_shown.isEmpty() ? std::nullopt : std::optional(m_shown));
    head->addWidget(m_header);
    if (intro && !intro->isEmpty()) {
        m_intro = RBWidgets::textLabel(*intro, true);
        QFont font = m_intro->font();
        font.setPixelSize(Fs::scaled(13));
        m_intro->setFont(font);
        RBWidgets::setForeground(m_intro, RB::secondaryLabel());
        head->addWidget(m_intro);
    }
    layout->addLayout(head);
    layout->addWidget(content);
    layout->addStretch(1);
    auto *readable = new RBReadableColumn(column, columnWidth(maxWidth));
    // The page is as tall as its wrapped texts need at the column's width: the scroll area asks
    // for that height only of a widget that says it has one, and gives the others their least
    // height, which squeezes rows and cards below what their texts and drawings need.
    QSizePolicy policy = readable->sizePolicy();
    policy.setHeightForWidth(true);
    readable->setSizePolicy(policy);
    setWidget(readable);
    rbCanvas(this);
    connect(&PlanModel::shared(), &PlanModel::changed, this, &PlanPageFrame::refreshSubtitle);
}

int PlanPageFrame::columnWidth(int maxWidth)
{
    const double stored = Fs::textScale();
    const double factor = stored <= 0 ? 1.15 : std::max(stored, 1.0);
    return Fs::round(maxWidth * factor);
}

QString PlanPageFrame::shownSubtitle() const
{
    if (m_subtitle && !m_subtitle->isEmpty())
        return *m_subtitle;
    const auto &overview = PlanModel::shared().overview();
    if (!overview)
        return QString();
    QStringList parts;
    if (overview->tour.artist && !overview->tour.artist->isEmpty())
        parts << *overview->tour.artist;
    if (!overview->tour.name.isEmpty())
        parts << overview->tour.name;
    return parts.join(QStringLiteral(" · "));
}

void PlanPageFrame::setSubtitle(const std::optional<QString> &subtitle)
{
    m_subtitle = subtitle;
    refreshSubtitle();
}

void PlanPageFrame::refreshSubtitle()
{
    const QString text = shownSubtitle();
    if (text == m_shown)
        return;
    // The header shows a subtitle line only when it has one: build it again for the new text.
    m_shown = text;
    auto *header = new RBPageHeader(m_title, text.isEmpty() ? std::nullopt : std::optional(text));
    delete m_head->replaceWidget(m_header, header);
    delete m_header;
    m_header = header;
}

void PlanPageFrame::chooseScrollBar()
{
    // A scroll area whose bar shows as needed lays a page taller than itself out at the width
    // without the bar, finds it too tall, measures it again at every pixel narrower down to the
    // bar's width, then lays it out again beside the bar: every row of a long page laid out at
    // two widths, and a dozen measures of the whole page, as the page first shows. Before that
    // first layout the frame shows or hides the bar itself, from one measure of the page at the
    // width beside the bar (a page no taller than the room there is no taller at the whole
    // width either); the scroll area's own choice takes over at the first change after it.
    QWidget *page = widget();
    const QSize room = maximumViewportSize();
    if (!page || room.isEmpty() || m_barChosen)
        return;
    m_barChosen = true;
    const int besideBar = room.width() - verticalScrollBar()->sizeHint().width();
    // A page wider than the room scrolls sideways too: the scroll area chooses then.
    if (!page->hasHeightForWidth() || besideBar <= 0 || page->minimumSizeHint().width() > besideBar ||
        page->minimumWidth() > besideBar)
        return;
    setVerticalScrollBarPolicy(page->heightForWidth(besideBar) > room.height() ? Qt::ScrollBarAlwaysOn
                                                                               : Qt::ScrollBarAlwaysOff);
}

void PlanPageFrame::leaveScrollBarToTheArea()
{
    if (m_barChosen && verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool PlanPageFrame::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::StyleChange)
        leaveScrollBarToTheArea();
    return QScrollArea::event(event);
}

bool PlanPageFrame::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        leaveScrollBarToTheArea();
    return QScrollArea::viewportEvent(event);
}

bool PlanPageFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        leaveScrollBarToTheArea();
    return QScrollArea::eventFilter(watched, event);
}

void PlanPageFrame::resizeEvent(QResizeEvent *event)
{
    if (m_barChosen)
        leaveScrollBarToTheArea();
    else
        chooseScrollBar();
    QScrollArea::resizeEvent(event);
}

PlanSavedLabel::PlanSavedLabel(const QString &text, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *icon = new RBSymbolView(QStringLiteral("checkmark.circle.fill"));
    icon->setSymbolSize(Fs::scaled(12));
    icon->setColor(RB::accent());
    row->addWidget(icon);
    m_label = new QLabel(text);
    m_label->setTextFormat(Qt::PlainText);
    QFont font = m_label->font();
    font.setPixelSize(Fs::scaled(12));
    m_label->setFont(font);
    RBWidgets::setForeground(m_label, RB::accent());
    row->addWidget(m_label);
    row->addStretch(1);
}

void PlanSavedLabel::setText(const QString &text)
{
    m_label->setText(text);
}

QString PlanSavedLabel::text() const
{
    return m_label->text();
}

QWidget *planPageLoading(const QString &text)
{
    auto *loading = new RBLoading(text);
    loading->setMinimumHeight(220);
    return loading;
}
