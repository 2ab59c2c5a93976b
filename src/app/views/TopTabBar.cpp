#include "app/views/TopTabBar.h"

#include "app/StoreNavigation.h"
#include "app/views/TopTab.h"
#include "core/AppStore.h"
#include "core/ShellListeners.h"
#include "crew/CrewModel.h"
#include "design/RBTabOrder.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "merch/MerchModel.h"
#include "money/MoneyModel.h"
#include "plan/PlanModel.h"
#include "travel/TravelModel.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHBoxLayout>

QString TopTabBar::symbol(NavTab tab)
{
    switch (tab) {
    case NavTab::day: return QStringLiteral("calendar");
    case NavTab::routing: return QStringLiteral("map");
    case NavTab::travel: return QStringLiteral("airplane");
    case NavTab::guests: return QStringLiteral("list.clipboard");
    case NavTab::crew: return QStringLiteral("person.2");
    case NavTab::files: return QStringLiteral("folder");
    case NavTab::merch: return QStringLiteral("tshirt");
    case NavTab::money: return QStringLiteral("banknote");
    case NavTab::tour: return QStringLiteral("slider.horizontal.3");
    }
    return QString();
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
    m_row = new QHBoxLayout(m_strip);
    m_row->setContentsMargins(12, 0, 12, 1);
    m_row->setSpacing(2);
    m_row->addStretch(1);
    setWidget(m_strip);
    viewport()->setAutoFillBackground(false);

    connect(&store, &AppStore::changed, this, &TopTabBar::refresh);
    ShellListeners::connect(&TravelModel::shared(), &TravelModel::changed, this, &TopTabBar::refresh);
    ShellListeners::connect(&PlanModel::shared(), &PlanModel::changed, this, &TopTabBar::refresh);
    ShellListeners::connect(&CrewModel::shared(), &CrewModel::changed, this, &TopTabBar::refresh);
    ShellListeners::connect(&MerchModel::shared(), &MerchModel::changed, this, &TopTabBar::refresh);
    ShellListeners::connect(&MoneyModel::shared(), &MoneyModel::changed, this, &TopTabBar::refresh);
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

void TopTabBar::applyLook()
{
    setFixedHeight(Fs::scaled(40, 46));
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
            m_row->insertWidget(m_row->count() - 1, t);
            t->show();
            m_tabs.append(t);
        }
        emit rebuilt();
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
}

void TopTabBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(RB::canvas()));
    painter.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1), QColor(RB::separator()));
    painter.end();
    QScrollArea::paintEvent(event);
}
