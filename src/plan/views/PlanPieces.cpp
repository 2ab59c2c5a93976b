#include "plan/views/PlanPieces.h"

#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBDivider.h"
#include "design/RBLoading.h"
#include "design/RBPageHeader.h"
#include "design/RBReadableColumn.h"
#include "design/RBSurface.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "plan/PlanModel.h"

#include <QtCore/QEvent>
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

PlanPageFrame::PlanPageFrame(const QString &title, const std::optional<QString> &subtitle, const std::optional<QString> &intro,
                             int maxWidth, QWidget *content, QWidget *parent)
    : QScrollArea(parent), m_title(title), m_subtitle(subtitle), m_content(content)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *column = new QWidget;
    auto *layout = RBBox::column(column, 16, {24, 24, 24, 24});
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
    setWidget(new RBReadableColumn(column, columnWidth(maxWidth)));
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
    auto *row = RBBox::row(this, 4);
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
