/*
 * Builds the widgets of the plan section's list column and ties list rows to navigation.
 * NavSubList stores each item's raw value on its row; choosing a row turns that value back into a
 * NavItem and goes there, while syncSelection takes the opposite path, from the store's current
 * position to the marked row. A header is an ordinary first row that cannot be selected, and an
 * event filter on the list refits its height when the list is resized. Settings links stand apart
 * from this: they are buttons that run a callback.
 */
#include "plan/views/PlanListParts.h"

#include "app/NavItem.h"
#include "app/NavPosition.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/RBAccessible.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBPill.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"
#include "plan/PlanRouting.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace {

// The role holding an item's raw value. The header row has nothing stored under it.
constexpr int kItemRole = Qt::UserRole + 1;

QLabel *line(const QString &text, const QFont &font, bool secondary, QWidget *parent)
{
    QLabel *label = RBWidgets::textLabel(text, true, parent);
    label->setFont(font);
    if (secondary)
        RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

} // namespace

// With an artist, the title shows the artist and the tour's name gets its own line below; without
// one, the name is the title and m_name stays null. m_counts and m_archived likewise stay null
// when there is nothing to show.
PlanTourHeader::PlanTourHeader(const PlanTour &tour, const std::optional<PlanCounts> &counts, QWidget *parent)
    : QWidget(parent)
{
    auto *column = RBBox::column(this, 2, {8, 4, 8, 4});
    m_title = line(tour.artist ? *tour.artist : tour.name, Fs::headline(), false, this);
    m_title->setMinimumWidth(1); // a long name wraps or is cut, it never widens the column
    m_title->setObjectName(QStringLiteral("planTourTitle"));
    column->addWidget(m_title);
    if (tour.artist) {
        m_name = line(tour.name, Fs::system(Fs::scaled(11)), true, this);
        column->addWidget(m_name);
    }
    QFont digits = Fs::system(Fs::scaled(10));
    digits.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    m_dates = line(DayFormat::range(tour.startDate, tour.endDate), digits, true, this);
    column->addWidget(m_dates);
    if (counts) {
        m_counts = line(planCountLine(*counts), Fs::system(Fs::scaled(10)), true, this);
        column->addWidget(m_counts);
    }
    // Readers hear the tour's names, its dates and its counts as the list's first row.
    RBAccessible::setRow(this, [this] {
        // Reads the labels when called, skipping the optional ones that were not made.
        QStringList details;
        for (QLabel *label : {m_name, m_dates, m_counts})
            if (label)
                details << label->text();
        return RBAccessible::Row{m_title->text(), details};
    });
    if (tour.archived.value_or(false)) {
        column->addSpacing(2);
        m_archived = new RBPill(L10n::t("Archived"), RBTone::Warning, QStringLiteral("archivebox"), RBPill::Style::Soft, this);
        column->addWidget(m_archived, 0, Qt::AlignLeft);
    }
}

QString planPageIcon(PlanPage page)
{
    // There is no default case, so a compiler that checks enum switches can report a page added
    // without an icon.
    switch (page) {
    case PlanPage::routing: return QStringLiteral("map");
    case PlanPage::tour: return QStringLiteral("slider.horizontal.3");
    case PlanPage::tourbook: return QStringLiteral("book.closed");
    case PlanPage::bunks: return QStringLiteral("bus");
    case PlanPage::gear: return QStringLiteral("shippingbox");
    case PlanPage::imports: return QStringLiteral("square.and.arrow.down");
    case PlanPage::ai: return QStringLiteral("sparkles");
    case PlanPage::designer: return QStringLiteral("doc.richtext");
    }
    return QString();
}

QWidget *planPageRow(PlanPage page)
{
    return new RBListRow(page.title(), page.subtitle(), nullptr,
                         page.title() + QStringLiteral(" \u2013 ") + page.subtitle(), false,
                         new RBListIcon(planPageIcon(page)));
}

PlanSettingsLink::PlanSettingsLink(const QString &title, const QString &icon, bool web, std::function<void()> action,
                                   QWidget *parent)
    : PlanBareButton(QString(), Qt::AlignLeft, parent), m_title(title), m_web(web)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(web ? L10n::t("Opens in the browser") : title);
    setAccessibleName(title);
    auto *row = RBBox::row(this, 8, {0, 0, 4, 0});
    m_row = new RBListRow(title, std::nullopt, nullptr, std::nullopt, false, new RBListIcon(icon));
    // The row and the trailing symbol cover the button; letting the mouse through them makes a
    // press there reach the button itself.
    m_row->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_row, 1);
    auto *trail = new RBSymbolView(web ? QStringLiteral("arrow.up.right") : QStringLiteral("chevron.right"));
    trail->setSymbolSize(Fs::scaled(10));
    trail->setColor(RB::tertiaryLabel());
    trail->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(trail);
    // The callback is copied into the connection. The test matters because calling an empty
    // std::function throws.
    connect(this, &QPushButton::clicked, this, [action] {
        if (action)
            action();
    });
}

// The button's own text is empty, so its size has to come from the layout that holds the row and
// the symbol.
QSize PlanSettingsLink::sizeHint() const
{
    return layout()->sizeHint();
}

// Call this before adding other rows: the item is appended, so it heads the list only while the
// list is empty. The list takes ownership of the header widget.
void planListHeader(QListWidget *list, QWidget *header)
{
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setResizeMode(QListView::Adjust);
    auto *item = new QListWidgetItem(list);
    item->setFlags(Qt::NoItemFlags);
    // A first height from the header's own hint, until a resize gives a real width to measure at.
    // The width of 0 asks for no horizontal room.
    item->setSizeHint(QSize(0, header->sizeHint().height()));
    list->setItemWidget(item, header);
    // Owned by the list and deleted with it. The QPointer turns null once the header is gone and
    // the filter then does nothing; item is a plain pointer, so the row must stay in the list as
    // long as the header lives.
    struct Fit : QObject {
        Fit(QListWidget *list, QListWidgetItem *item, QWidget *header) : QObject(list), list(list), item(item), header(header) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Resize && header) {
                // The width with room for a vertical scroll bar, whether it shows or not: a
                // taller header that brings the bar never narrows the width it was measured at.
                const int width = list->width() - 2 * list->frameWidth()
                                  - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
                // For example, a frameless list 300 wide with a 16 wide scroll bar measures the
                // header at 284.
                const int height = header->hasHeightForWidth() ? header->heightForWidth(width) : header->sizeHint().height();
                if (item->sizeHint().height() != height)
                    item->setSizeHint(QSize(0, height));
            }
            // The event is only observed; the list still handles its own resize.
            return false;
        }
        QListWidget *list;
        QListWidgetItem *item;
        QPointer<QWidget> header;
    };
    list->installEventFilter(new Fit(list, item, header));
}

// The order counts: the header goes in before the items so that it stands first, and the selection
// is set before the signal is connected, so building the list navigates nowhere. The visible items
// are read once, here.
NavSubList::NavSubList(AppStore &store, NavTab tab, QWidget *header, QWidget *parent)
    : QListWidget(parent), m_store(store), m_tab(tab)
{
    setAccessibleName(L10n::t("Plan"));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    RBAccessible::setWidgetRows(this); // readers hear the rows' titles
    if (header)
        planListHeader(this, header);
    for (const NavItem &nav : tab.visibleItems(store)) {
        auto *item = new QListWidgetItem(this);
        item->setData(kItemRole, nav.rawValue());
        auto *row = new RBListRow(nav.title(), std::nullopt, nullptr, std::nullopt, false, new RBListIcon(nav.icon()));
        item->setSizeHint(row->sizeHint() + QSize(0, 6));
        setItemWidget(item, row);
    }
    syncSelection();
    // Follows the current row, so moving with the arrow keys navigates as a click does. The item
    // is null when the current row is cleared.
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (!item)
            return;
        if (const std::optional<NavItem> nav = NavItem::fromRawValue(item->data(kItemRole).toString()))
            nav->go(m_store);
    });
}

QList<NavItem> NavSubList::items() const
{
    QList<NavItem> out;
    for (int i = 0; i < count(); ++i) {
        // Rows whose stored value gives no NavItem are left out.
        if (const std::optional<NavItem> nav = NavItem::fromRawValue(item(i)->data(kItemRole).toString()))
            out << *nav;
    }
    return out;
}

void NavSubList::syncSelection()
{
    const std::optional<NavPosition> position = NavPosition::current(m_store);
    // Without the blocker, marking the row would emit currentItemChanged and navigate again to the
    // position just read.
    QSignalBlocker block(this);
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *entry = item(i);
        if (position && position->item && entry->data(kItemRole).toString() == position->item->rawValue()) {
            setCurrentItem(entry);
            return;
        }
    }
    // Also reached when the position has no item or its item is not among these rows, so no
    // outdated row stays marked.
    setCurrentItem(nullptr);
}
