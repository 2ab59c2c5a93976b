/*
 * Keeps a folding card in step with a fold state that cards of the same key share. A click on the
 * header toggles the key in DayFold, and its changed signal brings the card to refresh(), which
 * builds a pending body, tells the header what to show, and sets the body's visibility and the
 * margins. New content and summaries pass through refresh() too, while paintEvent() picks the
 * filled or the dashed frame from the state at that moment.
 */
#include "days/DayFoldCard.h"

#include "core/L10n.h"
#include "days/DayFold.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBSectionHeader.h"
#include "design/RBSurface.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

#include <utility>

DayFoldHeader::DayFoldHeader(const QString &title, const QString &icon, QWidget *parent)
    : QAbstractButton(parent), m_titleText(title)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    auto *row = RBBox::row(this, 6);
    m_chevron = new RBSymbolView(QStringLiteral("chevron.right"), this);
    m_icon = new RBSymbolView(icon, this);
    m_title = new QLabel(RBSectionHeader::upperCased(title), this);
    m_title->setTextFormat(Qt::PlainText);
    m_summary = new QLabel(this);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setMinimumWidth(0);
    // The ignored width lets the summary take what the row has left without asking for more, so a
    // long text can't widen the card.
    m_summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (QWidget *w : {static_cast<QWidget *>(m_chevron), static_cast<QWidget *>(m_icon),
                       static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_summary)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_chevron);
    row->addWidget(m_icon);
    row->addWidget(m_title);
    row->addWidget(m_summary, 1);
    m_chevron->setColor(RB::tertiaryLabel());
    m_icon->setColor(RB::secondaryLabel());
    connect(&AppLook::shared(), &AppLook::changed, this, &DayFoldHeader::applyLook);
    applyLook();
}

void DayFoldHeader::applyLook()
{
    m_chevron->setSymbolSize(QFontMetrics(Fs::caption2()).height() - 2);
    m_icon->setSymbolSize(QFontMetrics(Fs::caption()).height());
    QFont title = Fs::weighted(Fs::caption(), QFont::DemiBold);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    m_title->setFont(title);
    RBWidgets::setForeground(m_title, RB::secondaryLabel());
    m_summary->setFont(Fs::weighted(Fs::callout(), QFont::Medium));
    // The colour depends on m_empty, so showState() has to store the new value before it calls
    // this.
    RBWidgets::setForeground(m_summary, m_empty ? QColor(RB::secondaryLabel()) : QColor(RB::label()));
    updateGeometry();
}

void DayFoldHeader::showState(bool open, const std::optional<QString> &summary, bool empty)
{
    // The cards of the sheet show every day anew: only what changed is set again.
    const bool first = !m_stateShown;
    // The first call counts as a change even if it brings the initial values, so look and texts
    // are set at least once.
    const bool lookChanged = first || empty != m_empty;
    m_stateShown = true;
    m_open = open;
    m_empty = empty;
    // Pointing down while open.
    m_chevron->setName(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    const QString text = summary.value_or(QString());
    if (text != m_summary->text() || first) {
        m_summary->setText(text);
        RBWidgets::setPlainToolTip(m_summary, text);
    }
    m_summary->setVisible(!open && !text.isEmpty());
    setToolTip(open ? L10n::t("Collapse") : L10n::t("Expand"));
    RBAccessible::setExpanded(this, open);
    if (lookChanged)
        applyLook();
}

QSize DayFoldHeader::sizeHint() const
{
    return layout()->sizeHint();
}

QSize DayFoldHeader::minimumSizeHint() const
{
    QSize size = layout()->minimumSize();
    // A wide layout minimum is capped at the title's width plus 60: with a title of 80, a minimum
    // of 200 becomes 140, while one of 120 stays.
    size.setWidth(std::min(size.width(), m_title->sizeHint().width() + 60));
    return size;
}

void DayFoldHeader::paintEvent(QPaintEvent *)
{
    // The children draw everything; the button itself is only the click area.
}

DayFoldCard::DayFoldCard(const QString &key, const QString &title, const QString &icon, QWidget *parent)
    : QWidget(parent), m_key(key)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(12);
    m_headerRow = new QHBoxLayout;
    m_headerRow->setSpacing(8);
    m_header = new DayFoldHeader(title, icon, this);
    m_headerRow->addWidget(m_header, 1);
    m_layout->addLayout(m_headerRow);
    // The click doesn't fold this card directly; the change comes back through DayFold's signal,
    // which the other cards listen to as well.
    connect(m_header, &QAbstractButton::clicked, this, [this] { DayFold::shared().toggle(m_key); });
    connect(&DayFold::shared(), &DayFold::changed, this, &DayFoldCard::refresh);
    refresh();
}

void DayFoldCard::setContent(QWidget *content)
{
    // Without this, passing null to an open card would let refresh() run the old maker and fill
    // the card again.
    m_makeContent = nullptr;
    place(content);
    refresh();
}

void DayFoldCard::setContentMaker(std::function<QWidget *()> make)
{
    if (m_content)
        return;
    m_makeContent = std::move(make);
    refresh();
}

namespace {

// Puts `next` (none: nothing) in the place of `slot` in `layout`, the widget there before taken
// off the screen for good; true when there is one to add, already a child of `owner`.
bool replaceFoldPart(QWidget *owner, QBoxLayout *layout, QWidget *&slot, QWidget *next)
{
    if (slot) {
        layout->removeWidget(slot);
        RBWidgets::retire(slot);
    }
    slot = next;
    if (next)
        next->setParent(owner);
    return next != nullptr;
}

} // namespace

void DayFoldCard::place(QWidget *content)
{
    if (replaceFoldPart(this, m_layout, m_content, content))
        m_layout->addWidget(content);
}

void DayFoldCard::setAccessory(QWidget *accessory)
{
    if (replaceFoldPart(this, m_headerRow, m_accessory, accessory)) {
        accessory->setFont(Fs::callout());
        m_headerRow->addWidget(accessory, 0, Qt::AlignVCenter);
    }
}

void DayFoldCard::setSummary(const std::optional<QString> &summary, bool empty)
{
    if (summary == m_summary && empty == m_empty && m_summarySet)
        return;
    m_summarySet = true;
    m_summary = summary;
    m_empty = empty;
    refresh();
}

bool DayFoldCard::isOpen() const
{
    return DayFold::shared().isOpen(m_key);
}

bool DayFoldCard::isDimmed() const
{
    return !isOpen() && m_empty;
}

void DayFoldCard::refresh()
{
    const bool open = isOpen();
    // The maker leaves the member before it runs, so it runs once: a refresh() set off while the
    // body is being made finds no maker, and one that returns null isn't asked again.
    if (open && !m_content && m_makeContent)
        place(std::exchange(m_makeContent, nullptr)());
    m_header->showState(open, m_summary, m_empty);
    if (m_content)
        m_content->setVisible(open);
    m_layout->setContentsMargins(16, open ? 16 : 12, 16, open ? 16 : 12);
    // The frame depends on the open state and m_empty, so it is painted again even when the size
    // stays.
    update();
}

void DayFoldCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards keeps a line of width 1 whole inside the widget: at 200 by 50 it runs
    // from 0.5 to 199.5 and from 0.5 to 49.5.
    const QRectF rect = QRectF(this->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!isDimmed()) {
        RBSurface::paint(painter, QRectF(this->rect()), 12);
        return;
    }
    QColor line = RB::secondaryLabel();
    line.setAlphaF(line.alphaF() * 0.35);
    QPen pen(line, 1);
    pen.setDashPattern({5, 4});
    // Flat ends keep dashes of 5 and gaps of 4; Qt's default square cap would add half a pen width
    // at each end, giving 6 and 3.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, 12, 12);
}
