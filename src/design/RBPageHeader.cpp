/*
 * Lays out a page header by hand: a block holding symbol, title and subtitle, and an accessory
 * that stands beside or below it. The block has its own layout, but the accessory is in none, so
 * place() sets both geometries on each resize and look change. The size hints, heightForWidth()
 * and place() share fitsBeside(), blockHeight() and accessoryRect(), so the height asked for
 * matches the arrangement drawn. A change to the arrangement has to go through these helpers to
 * keep the two in step.
 */
#include "design/RBBox.h"
#include "design/RBPageHeader.h"

#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBSymbolView.h"
#include "design/RBTextLine.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kBesideGap = 12; // title block to accessory, side by side
constexpr int kBelowGap = 8;   // title block to accessory, one above the other
} // namespace

RBPageHeader::RBPageHeader(const QString &title, std::optional<QString> subtitle, const QString &icon,
                           QWidget *accessory, QWidget *parent)
    : QWidget(parent), m_accessory(accessory)
{
    m_block = new QWidget(this);
    auto *row = RBBox::row(m_block, 8);
    if (!icon.isEmpty()) {
        m_icon = new RBSymbolView(icon, m_block);
        m_icon->setColor(RB::secondaryLabel());
        row->addWidget(m_icon, 0, Qt::AlignTop);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = RBWidgets::textLabel(title, true, m_block);
    texts->addWidget(m_title);
    if (subtitle && !subtitle->isEmpty()) {
        m_subtitle = RBWidgets::textLabel(*subtitle, true, m_block);
        texts->addWidget(m_subtitle);
    }
    row->addLayout(texts, 1);
    // The accessory becomes a child of the header itself, not of the block, because
    // accessoryRect() is in the header's coordinates.
    if (m_accessory)
        m_accessory->setParent(this);

    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Tells the parent layout to ask heightForWidth(), as a narrower header may need more height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&AppLook::shared(), &AppLook::changed, this, &RBPageHeader::applyLook);
    applyLook();
}

void RBPageHeader::applyLook()
{
    m_title->setFont(Fs::largeTitle());
    if (m_subtitle) {
        m_subtitle->setFont(Fs::title3());
        RBWidgets::setForeground(m_subtitle, RB::secondaryLabel());
    }
    if (m_icon) {
        const QFont f = Fs::title2();
        m_icon->setSymbolSize(f.pixelSize());
        // Centre the symbol on the title's first line.
        m_icon->setFixedHeight(QFontMetrics(Fs::largeTitle()).height());
    }
    updateGeometry();
    // New fonts can change the arrangement without a change of size, in which case no resize event
    // would place the parts again.
    place();
}

int RBPageHeader::blockIdealWidth() const
{
    int text = RBTextLine::width(m_title->font(), m_title->text());
    if (m_subtitle)
        text = std::max(text, RBTextLine::width(m_subtitle->font(), m_subtitle->text()));
    // The 8 is the same gap the constructor gives the block's row; change both together.
    const int icon = m_icon ? m_icon->sizeHint().width() + 8 : 0;
    return icon + text + 1;
}

int RBPageHeader::blockHeight(int width) const
{
    return m_block->layout()->heightForWidth(width);
}

bool RBPageHeader::fitsBeside(int width) const
{
    // A hidden accessory takes no room. isHidden() is asked instead of isVisible(), which is also
    // false while the page itself is not shown yet.
    if (!m_accessory || m_accessory->isHidden())
        return true;
    // With a block of 200 and an accessory of 80, a width of 292 still fits side by side (200 + 12
    // + 80); at 291 the accessory goes below.
    return blockIdealWidth() + kBesideGap + m_accessory->sizeHint().width() <= width;
}

QRect RBPageHeader::accessoryRect(int width, bool beside) const
{
    const QSize s = m_accessory->sizeHint();
    if (beside) {
        const int line = QFontMetrics(m_title->font()).height();
        // Centred on the title's first line: a 24 high accessory on a 40 high line starts at 8.
        // One taller than the line starts at 0 instead of above the header.
        return QRect(width - s.width(), std::max(0, (line - s.height()) / 2), s.width(), s.height());
    }
    const int w = std::min(width, s.width());
    return QRect(0, blockHeight(width) + kBelowGap, w, s.height());
}

int RBPageHeader::heightForWidth(int width) const
{
    if (!m_accessory || m_accessory->isHidden())
        return blockHeight(width);
    const bool beside = fitsBeside(width);
    const int blockW = beside ? width - kBesideGap - m_accessory->sizeHint().width() : width;
    // QRect::bottom() is the last row inside, hence the + 1. Below a block 50 high, a 24 high
    // accessory covers rows 58 to 81, so the header is 82 high.
    return std::max(blockHeight(blockW), accessoryRect(width, beside).bottom() + 1);
}

QSize RBPageHeader::sizeHint() const
{
    int w = blockIdealWidth();
    if (m_accessory && !m_accessory->isHidden())
        w += kBesideGap + m_accessory->sizeHint().width();
    return QSize(w, heightForWidth(w));
}

QSize RBPageHeader::minimumSizeHint() const
{
    // The narrowest arrangement is the stacked one, so the wider of the two minimums counts, not
    // their sum.
    int w = m_block->minimumSizeHint().width();
    if (m_accessory && !m_accessory->isHidden())
        w = std::max(w, m_accessory->minimumSizeHint().width());
    return QSize(w, heightForWidth(w));
}

void RBPageHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void RBPageHeader::place()
{
    const int w = width();
    if (!m_accessory || m_accessory->isHidden()) {
        m_block->setGeometry(0, 0, w, blockHeight(w));
        return;
    }
    const bool beside = fitsBeside(w);
    const int blockW = beside ? w - kBesideGap - m_accessory->sizeHint().width() : w;
    m_block->setGeometry(0, 0, blockW, blockHeight(blockW));
    m_accessory->setGeometry(accessoryRect(w, beside));
}
