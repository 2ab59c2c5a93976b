/*
 * Builds a tab from two buttons side by side: one opens the tab, the other toggles a popover with
 * the tab's items. The active state and the position come in through setState, which restyles the
 * tab only when something visible changes; a change of the shared look restyles it too. m_popover
 * doubles as the record of whether the menu is open, so both ways of closing clear it before the
 * popover is deleted. The hover plate and the underline are painted by the tab itself, behind its
 * buttons.
 */
#include "app/views/TopTab.h"

#include "app/views/HoverButton.h"
#include "design/Popover.h"
#include "app/views/TabMenuList.h"
#include "app/views/TopTabBar.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

TopTab::TopTab(AppStore &store, NavTab tab, QWidget *parent) : QWidget(parent), m_store(store), m_tab(tab)
{
    setObjectName(QStringLiteral("tab-") + tab.rawValue());
    setAttribute(Qt::WA_Hover);
    auto *row = RBBox::row(this, 0, {0, 5, 0, 5});

    m_button = new HoverButton(this);
    m_button->setObjectName(QStringLiteral("tabButton"));
    auto *label = new QHBoxLayout(m_button);
    label->setSpacing(5);
    m_symbol = new RBSymbolView(TopTabBar::symbol(tab), m_button);
    m_title = RBWidgets::textLabel(tab.title(), false, m_button);
    // Mouse events pass through the symbol and the title, so a click on either lands on the
    // button.
    m_symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->addWidget(m_symbol, 0, Qt::AlignVCenter);
    label->addWidget(m_title, 0, Qt::AlignVCenter);
    m_button->setAccessibleName(tab.title());
    m_button->setCheckable(false);
    RBAccessible::setPageTab(m_button);
    row->addWidget(m_button);

    m_menuButton = new HoverButton(this);
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    auto *chevronRow = new QHBoxLayout(m_menuButton);
    chevronRow->setContentsMargins(2, 0, 8, 0);
    m_chevron = new RBSymbolView(QStringLiteral("chevron.down"), m_menuButton);
    m_chevron->setColor(RB::secondaryLabel());
    m_chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    chevronRow->addWidget(m_chevron, 0, Qt::AlignVCenter);
    const QString expand = tab.title() + QStringLiteral(" – ") + L10n::t("Expand");
    m_menuButton->setToolTip(expand);
    m_menuButton->setAccessibleName(expand);
    row->addWidget(m_menuButton);

    connect(m_button, &QAbstractButton::clicked, this, [this] { m_tab.go(m_store); });
    connect(m_menuButton, &QAbstractButton::clicked, this, [this] {
        if (m_popover)
            closeMenu();
        else
            openMenu();
    });
    connect(&AppLook::shared(), &AppLook::changed, this, &TopTab::applyLook);
    applyLook();
}

bool TopTab::hasMenuButton() const
{
    return m_tab != NavTab::tour && m_tab.visibleItems(m_store).size() >= 2;
}

void TopTab::setState(bool active, const std::optional<NavPosition> &current)
{
    const bool menu = hasMenuButton();
    // The position is only the menu's, read when it opens: every tab looks the same whatever
    // the position but the one that is active. The bar passes the state on every change of the
    // store (every section opened): only the tabs that change are drawn again.
    m_current = current;
    // isHidden reads the chevron's own flag, where isVisible would also be false while the window
    // is not shown. m_stateSet lets the first call through, so the chevron is shown or hidden
    // explicitly at least once.
    if (m_stateSet && active == m_active && menu == !m_menuButton->isHidden())
        return;
    m_stateSet = true;
    m_active = active;
    m_menuButton->setVisible(menu);
    // Items can disappear while the menu is open; with fewer than two left it closes along with
    // its button.
    if (!menu && m_popover)
        closeMenu();
    RBAccessible::setPageTab(m_button, active);
    applyLook();
}

void TopTab::applyLook()
{
    const int size = Fs::scaled(12, 14);
    m_symbol->setSymbolSize(size);
    m_symbol->setColor(m_active ? RB::accent() : RB::secondaryLabel());
    m_title->setFont(Fs::system(size, QFont::DemiBold));
    RBWidgets::setForeground(m_title, m_active ? RB::label() : RB::secondaryLabel());
    m_title->setText(m_tab.title());
    // With a chevron the title needs only a small gap on the right; without one it gets the same
    // 10 as on the left.
    m_button->layout()->setContentsMargins(10, 0, hasMenuButton() ? 3 : 10, 0);
    // Whole-number arithmetic: a caption height of 16 gives 32 / 3 = 10, plus 2, so 12.
    m_chevron->setSymbolSize(QFontMetrics(Fs::caption2()).height() * 2 / 3 + 2);
    update();
}

TabMenuList *TopTab::menu() const
{
    return m_popover ? qobject_cast<TabMenuList *>(m_popover->content()) : nullptr;
}

void TopTab::openMenu()
{
    if (m_popover || !hasMenuButton())
        return;
    auto *list = new TabMenuList(m_store, m_tab, m_current, [this] { closeMenu(); });
    m_popover = new Popover(list, this);
    // Handles a popover that closes by itself. Deletion waits for the event loop because the
    // popover is still sending its signal here.
    connect(m_popover, &Popover::closed, this, [this] {
        if (Popover *popover = m_popover) {
            m_popover = nullptr;
            popover->deleteLater();
        }
    });
    m_popover->showBelow(m_menuButton);
}

void TopTab::closeMenu()
{
    // The pointer is cleared before hide, so a closed signal sent while hiding finds null and the
    // popover is not handled twice. The list's own callback leads here, so the popover must
    // outlive this call.
    if (Popover *popover = m_popover) {
        m_popover = nullptr;
        popover->hide();
        popover->deleteLater();
    }
}

void TopTab::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hover = true;
    update();
}

void TopTab::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hover = false;
    update();
}

void TopTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hover && !m_active) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 5, 0, -5), 6, 6);
        painter.fillPath(shape, QColor(RB::fill()));
    }
    if (m_active) {
        QPainterPath underline;
        // The bar fills the bottom 3 pixels, 6 in from each side: a tab 100 wide and 40 high gets
        // x 6 to 94 from y 37. The radius of 1.5, half its height, rounds the ends fully.
        const QRectF bar(6, height() - 3, width() - 12, 3);
        underline.addRoundedRect(bar, 1.5, 1.5);
        painter.fillPath(underline, QColor(RB::accent()));
    }
}
