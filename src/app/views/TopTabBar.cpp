#include "app/views/TopTabBar.h"

#include "app/StoreNavigation.h"
#include "app/views/TopTab.h"
#include "app/ShellNavigation.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/Names.h"
#include "core/ShellListeners.h"
#include "design/RBBox.h"
#include "design/RBTabOrder.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBMenuButton.h"
#include "design/RBSymbol.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

QString TopTabBar::symbol(NavTab tab)
{
    static constexpr const char *symbols[]{"calendar", "map",    "airplane", "list.clipboard",     "person.2",
                                           "folder",   "tshirt", "banknote", "slider.horizontal.3"};
    return Names::word(symbols, NavTab::Value(tab));
}

TopTabBar::TopTabBar(AppStore &store, QWidget *parent) : QScrollArea(parent), m_store(store)
{
    setObjectName(QStringLiteral("topTabBar"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    m_strip = new QWidget;
    m_strip->setAutoFillBackground(false);
    m_row = RBBox::row(m_strip, 2, {12, 0, 12, 1});
    m_row->addStretch(1);
    m_more = new QToolButton(m_strip);
    m_more->setObjectName(QStringLiteral("moreTabs"));
    m_more->setIcon(RBSymbol::icon(QStringLiteral("chevron.right.2")));
    m_more->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_more->setAutoRaise(true);
    RBMenuButton::setUp(m_more);
    m_moreMenu = new QMenu(m_more);
    connect(m_moreMenu, &QMenu::aboutToShow, this, &TopTabBar::fillOverflowMenu);
    m_more->setMenu(m_moreMenu);
    m_more->hide();
    m_row->addWidget(m_more, 0, Qt::AlignVCenter);
    setWidget(m_strip);
    viewport()->setAutoFillBackground(false);

    connect(&store, &AppStore::changed, this, &TopTabBar::refresh);
    ShellNavigation::follow(this, [this] { refresh(); });
    connect(&AppLook::shared(), &AppLook::changed, this, &TopTabBar::applyLook);
    applyLook();
}

TopTab *TopTabBar::tab(NavTab tab) const
{
    for (TopTab *t : m_tabs) {
        if (t->navTab() == tab)
            return t;
    }
    return nullptr;
}

QList<NavTab> TopTabBar::overflowTabs() const
{
    QList<NavTab> out;
    if (m_more->isHidden())
        return out;
    for (TopTab *t : m_tabs) {
        if (t->isHidden())
            out.append(t->navTab());
    }
    return out;
}

void TopTabBar::applyLook()
{
    setFixedHeight(Fs::scaled(40, 46));
    m_more->setToolTip(L10n::t("More tabs"));
    m_more->setAccessibleName(L10n::t("More tabs"));
    refresh();
    update();
}

void TopTabBar::refresh()
{
    const QList<NavTab> visible = StoreNavigation::visibleTabs(m_store);
    QList<NavTab> shown;
    for (TopTab *t : m_tabs)
        shown.append(t->navTab());
    if (shown != visible) {
        for (TopTab *t : m_tabs) {
            m_row->removeWidget(t);
            t->hide();
            t->deleteLater(); // a tab may be the one whose click led here
        }
        m_tabs.clear();
        for (const NavTab tab : visible) {
            auto *t = new TopTab(m_store, tab, m_strip);
            m_row->insertWidget(m_row->count() - 2, t);
            m_tabs.append(t);
        }
    }
    const std::optional<NavPosition> position = NavPosition::current(m_store);
    // The bar is one stop of the Tab order, at the active tab; the arrows go through the tabs
    // and their menus.
    QList<QAbstractButton *> buttons;
    QAbstractButton *active = nullptr;
    for (TopTab *t : m_tabs) {
        const bool isActive = position && position->tab == t->navTab();
        t->setState(isActive, position);
        buttons << t->tabButton() << t->menuButton();
        if (isActive)
            active = t->tabButton();
    }
    RBTabOrder::oneStop(this, buttons, active);
    // A tab's width follows its state (the chevron) and the language: which tabs fit follows it.
    fit();
    if (shown != visible)
        emit rebuilt();
}

void TopTabBar::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fit();
}

void TopTabBar::fit()
{
    // The bar's own width is given by the window, never by its tabs: hiding some here asks
    // nothing more of the window.
    const QMargins margins = m_row->contentsMargins();
    const int room = viewport()->width() - margins.left() - margins.right();
    const int spacing = m_row->spacing();
    QList<int> widths;
    int all = 0;
    for (TopTab *t : std::as_const(m_tabs)) {
        widths.append(t->sizeHint().width());
        all += widths.last() + (widths.size() > 1 ? spacing : 0);
    }
    QList<bool> shown(m_tabs.size(), true);
    const bool overflow = all > room && !m_tabs.isEmpty();
    if (overflow) {
        // The row keeps the tabs from the start that fit beside the button, and the active tab
        // in place of the last of them where it would not fit itself.
        int left = room - m_more->sizeHint().width() - spacing;
        int active = -1;
        for (int i = 0; i < m_tabs.size(); ++i) {
            if (m_tabs[i]->isActive())
                active = i;
        }
        if (active >= 0)
            left -= widths[active] + spacing;
        for (int i = 0; i < m_tabs.size(); ++i) {
            if (i == active)
                continue;
            shown[i] = left >= widths[i];
            if (shown[i])
                left -= widths[i] + spacing;
            else
                left = -1; // the tabs stay in their order: none after the first that went
        }
    }
    for (int i = 0; i < m_tabs.size(); ++i) {
        // A tab just made has not been shown or hidden yet (the layout would show it later).
        if (m_tabs[i]->isHidden() == shown[i] || !m_tabs[i]->testAttribute(Qt::WA_WState_ExplicitShowHide))
            m_tabs[i]->setVisible(shown[i]);
    }
    if (m_more->isHidden() == overflow)
        m_more->setVisible(overflow);
}

void TopTabBar::fillOverflowMenu()
{
    m_moreMenu->clear();
    for (const NavTab tab : overflowTabs()) {
        QAction *action = m_moreMenu->addAction(RBSymbol::icon(symbol(tab)), tab.title());
        connect(action, &QAction::triggered, this, [this, tab] { tab.go(m_store); });
    }
}

void TopTabBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(RB::canvas()));
    painter.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1), QColor(RB::separator()));
    painter.end();
    QScrollArea::paintEvent(event);
}
