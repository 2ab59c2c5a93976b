/*
 * Builds the menu of one tab as a column of clickable rows, one for each item visible at that
 * moment. The list is a snapshot: it doesn't follow the store, and a row's selection is fixed when
 * it is made. A click first closes the menu through the callback it was given and then navigates,
 * while the look's signal restyles the rows in place.
 */
#include "app/views/TabMenuList.h"

#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TabMenuRow::TabMenuRow(NavItem item, bool selected, QWidget *parent) : HoverButton(parent), m_item(item), m_selected(selected)
{
    setObjectName(QStringLiteral("item-") + item.rawValue());
    auto *row = RBBox::row(this, 8, {8, 5, 8, 5});
    m_symbol = new RBSymbolView(item.icon(), this);
    m_title = RBWidgets::textLabel(item.title(), false, this);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addSpacing(8);
    if (item.opensWeb()) {
        m_web = new RBSymbolView(QStringLiteral("arrow.up.right"), this);
        m_web->setToolTip(L10n::t("Opens in the browser"));
        row->addWidget(m_web, 0, Qt::AlignVCenter);
    }
    // Runs once all children exist. Every child lets the mouse through to the row except the web
    // arrow, which needs the events to show its own tooltip.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents, child != m_web);
    setAccessibleName(item.title());
    RBAccessible::setPageTab(this, selected);
    connect(this, &HoverButton::hoverChanged, this, [this] { update(); });
    connect(&AppLook::shared(), &AppLook::changed, this, &TabMenuRow::applyLook);
    applyLook();
}

void TabMenuRow::applyLook()
{
    const int size = Fs::scaled(13, 15);
    m_symbol->setSymbolSize(size);
    // One and a half times the symbol size, so 21 at a size of 14.
    m_symbol->setFrameWidth(Fs::round(1.5 * size));
    m_symbol->setColor(m_selected ? QColor(Qt::white) : QColor(RB::accent()));
    m_title->setFont(Fs::system(size));
    RBWidgets::setForeground(m_title, m_selected ? QColor(Qt::white) : QColor(RB::label()));
    if (m_web) {
        m_web->setSymbolSize(QFontMetrics(Fs::caption2()).height() * 2 / 3 + 2);
        m_web->setColor(m_selected ? QColor(Qt::white) : QColor(RB::secondaryLabel()));
    }
}

void TabMenuRow::paintBackground(QPainter &painter)
{
    QColor fill;
    // Selection comes before hovering, so a selected row keeps its tint, on which applyLook()
    // draws white, under the mouse.
    if (m_selected)
        fill = RB::tint();
    else if (isHovered())
        fill = RB::fill();
    else
        return;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(shape, fill);
}

TabMenuList::TabMenuList(AppStore &store, NavTab tab, const std::optional<NavPosition> &current,
                         std::function<void()> close, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabMenu"));
    auto *column = RBBox::column(this, 1, {6, 6, 6, 6});
    QPointer<AppStore> guard = &store;
    for (const NavItem item : tab.visibleItems(store)) {
        // Without a current position or item no row is selected.
        const bool selected = current && current->item && *current->item == item;
        auto *row = new TabMenuRow(item, selected, this);
        column->addWidget(row);
        m_rows.append(row);
        // The callback must not be empty, as calling an empty std::function throws. It may take
        // the list down, so what follows uses only the lambda's own copies, and the store is
        // checked after the call, not before.
        connect(row, &QAbstractButton::clicked, this, [close, guard, item] {
            close();
            if (guard)
                item.go(*guard);
        });
    }
    setMinimumWidth(Fs::scaled(210, 241));
}
