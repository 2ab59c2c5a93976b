/*
 * Shows the sibling pages of the current tab as a row of pills and navigates when one is clicked.
 * A click only moves the store to another place; the change it reports brings refresh(), which
 * puts the position, the language and the visible items into a key and swaps the row when the key
 * differs. A pill's selection never changes after it is made, so another selection means another
 * set of pills. Sets that were left are kept hidden for reuse, and rebuilt() follows each swap.
 */
#include "app/views/SubTabBar.h"

#include "app/NavPosition.h"
#include "app/ShellNavigation.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "core/ShellListeners.h"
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

SubTabPill::SubTabPill(const QString &title, bool selected, bool web, QWidget *parent)
    : HoverButton(parent), m_selected(selected)
{
    auto *row = RBBox::row(this, 4, {10, 4, 10, 4});
    m_title = RBWidgets::textLabel(title, false, this);
    // The label and the arrow let mouse events through, so clicks and hovering reach the pill
    // itself.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_title, 0, Qt::AlignVCenter);
    if (web) {
        m_web = new RBSymbolView(QStringLiteral("arrow.up.right"), this);
        m_web->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_web->setColor(RB::tertiaryLabel());
        row->addWidget(m_web, 0, Qt::AlignVCenter);
    }
    // The title gives way to the hint for a web page here, but stays the accessible name.
    setToolTip(web ? L10n::t("Opens in the browser") : title);
    setAccessibleName(title);
    RBAccessible::setPageTab(this, selected);
    connect(&AppLook::shared(), &AppLook::changed, this, &SubTabPill::applyLook);
    applyLook();
}

QString SubTabPill::title() const
{
    return m_title->text();
}

void SubTabPill::applyLook()
{
    m_title->setFont(Fs::system(Fs::scaled(12, 14), m_selected ? QFont::DemiBold : QFont::Medium));
    RBWidgets::setForeground(m_title, m_selected ? QColor(RB::accent()) : QColor(RB::secondaryLabel()));
    // Whole-number arithmetic, multiplied before it is divided: a line height of 16 gives 32 / 3 =
    // 10, plus 2 makes 12.
    if (m_web)
        m_web->setSymbolSize(QFontMetrics(Fs::caption2()).height() * 2 / 3 + 2);
}

void SubTabPill::paintBackground(QPainter &painter)
{
    QColor fill;
    if (m_selected)
        fill = RB::accentSoft();
    else if (isHovered())
        fill = RB::fill();
    else
        return;
    QPainterPath capsule;
    // Half the height as radius makes the ends round: a pill 24 high gets a radius of 12.
    const qreal r = height() / 2.0;
    capsule.addRoundedRect(QRectF(rect()), r, r);
    painter.fillPath(capsule, fill);
}

SubTabBar::SubTabBar(AppStore &store, QWidget *parent) : QScrollArea(parent), m_store(store)
{
    setObjectName(QStringLiteral("subTabBar"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    m_strip = new QWidget;
    m_row = RBBox::row(m_strip, 4, {12, 6, 12, 7});
    // The stretch stays last in the row. Pills are inserted from index 0 on, in front of it, and
    // so stay packed to the left.
    m_row->addStretch(1);
    setWidget(m_strip);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(&store, &AppStore::changed, this, &SubTabBar::refresh);
    ShellNavigation::follow(this, [this] { refresh(); });
    connect(&AppLook::shared(), &AppLook::changed, this, [this] {
        // No real key equals "-", so refresh() can't return early. It has to run through, since
        // the bar's fixed height is only measured when the row is swapped.
        m_shownKey = QStringLiteral("-");
        dropKept();
        refresh();
    });
    refresh();
}

// Searches only the pills on show, by their translated title; the kept sets don't count. Null when
// none matches.
SubTabPill *SubTabBar::pill(const QString &title) const
{
    for (SubTabPill *p : m_pills) {
        if (p->title() == title)
            return p;
    }
    return nullptr;
}

void SubTabBar::refresh()
{
    const std::optional<NavPosition> position = NavPosition::current(m_store);
    QList<NavItem> items;
    if (position && position->tab != NavTab::tour)
        items = position->tab.visibleItems(m_store);
    // From here on, items that aren't empty also prove that position has a value, which the code
    // below relies on.
    if (items.size() < 2)
        items.clear();

    // Rebuild only when what shows changes: the bar redraws on every change of the store.
    QString key;
    if (!items.isEmpty()) {
        // The language too: pills kept from before a change of it would show the old one.
        key = (L10n::isGerman() ? QStringLiteral("de:") : QStringLiteral("en:")) + position->tab.rawValue()
            + QLatin1Char('/') + (position->item ? position->item->rawValue() : QString());
        // In English, a tab T with the items a and b, of which a is current, gives "en:T/a,a,b".
        // Without a current item it is "en:T/,a,b". The key stays empty when there is nothing to
        // show.
        for (const NavItem item : items)
            key += QLatin1Char(',') + item.rawValue();
    }
    if (key == m_shownKey)
        return;

    // The pills shown go aside, hidden (a pill may be the one whose click led here); the
    // oldest kept set goes for good.
    for (SubTabPill *p : std::as_const(m_pills)) {
        m_row->removeWidget(p);
        // Leaving the layout doesn't hide a widget; it would stay visible as a child of the strip.
        p->hide();
    }
    if (!m_pills.isEmpty()) {
        m_kept.prepend({m_shownKey, m_pills});
        constexpr qsizetype keptSets = 6;
        // The set just left counts as one of the six, so the seventh pushes out the one at the end
        // of the list.
        while (m_kept.size() > keptSets) {
            for (SubTabPill *p : std::as_const(m_kept.last().second))
                p->deleteLater();
            m_kept.removeLast();
        }
    }
    m_pills.clear();
    m_shownKey = key;
    setVisible(!items.isEmpty());
    if (items.isEmpty()) {
        emit rebuilt();
        return;
    }
    for (qsizetype i = 0; i < m_kept.size(); ++i) {
        if (m_kept.at(i).first != key)
            continue;
        // Taken out of the kept sets, not copied: a set on show that was still listed there could
        // be deleted once the list overflows.
        m_pills = m_kept.takeAt(i).second;
        int at = 0;
        for (SubTabPill *p : std::as_const(m_pills)) {
            m_row->insertWidget(at++, p);
            p->show();
        }
        setFixedHeight(m_strip->sizeHint().height());
        emit rebuilt();
        return;
    }

    QPointer<AppStore> guard = &m_store;
    int at = 0;
    if (position->tab == NavTab::travel) {
        // "All" is selected when the tab is open without an item, and leads to the tab itself.
        auto *all = new SubTabPill(L10n::t("All"), !position->item, false, m_strip);
        connect(all, &QAbstractButton::clicked, this, [guard] {
            if (guard)
                NavTab(NavTab::travel).go(*guard);
        });
        m_row->insertWidget(at++, all);
        all->show();
        m_pills.append(all);
    }
    for (const NavItem item : items) {
        const bool selected = position->item && *position->item == item;
        auto *p = new SubTabPill(item.title(), selected, item.opensWeb(), m_strip);
        p->setObjectName(QStringLiteral("pill-") + item.rawValue());
        connect(p, &QAbstractButton::clicked, this, [guard, item] {
            if (guard)
                item.go(*guard);
        });
        m_row->insertWidget(at++, p);
        p->show();
        m_pills.append(p);
    }
    setFixedHeight(m_strip->sizeHint().height());
    emit rebuilt();
}

// Deletes only the hidden sets; the pills on show are held in m_pills and stay.
void SubTabBar::dropKept()
{
    for (const auto &[key, pills] : std::as_const(m_kept)) {
        for (SubTabPill *p : pills)
            p->deleteLater();
    }
    m_kept.clear();
}

void SubTabBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(RB::canvasList()));
    painter.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1), QColor(RB::separator()));
    // Qt allows one active painter on a widget, so this one ends before the base class handles the
    // same event.
    painter.end();
    QScrollArea::paintEvent(event);
}
