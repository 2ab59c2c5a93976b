/*
 * Lists the tours in a current and a past group and switches the open tour as the current row
 * changes. Rows are rebuilt from the store whenever the tours, the loading state or the look
 * change, with m_pick carrying the marked tour across. A mouse pick switches and closes the
 * switcher, while a keyboard move switches and leaves it open until Return. Closing is done
 * through the store's flag, not by touching the popover.
 */
#include "app/views/TourSwitcherList.h"

#include "app/Shortcuts.h"
#include "app/StoreNavigation.h"
#include "app/TourGroups.h"
#include "app/views/TourRow.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtGui/QKeyEvent>

#include <cmath>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const int TourIDRole = Qt::UserRole + 1;
// An item without this role would read as 0 and count as a tour, so headers and the placeholder
// must set it.
const int KindRole = Qt::UserRole + 2; // 0 tour, 1 header, 2 placeholder

} // namespace

// Return is kept from the base class and just reported. For other keys the flag is up while the
// base class moves the current row, because currentItemChanged arrives within that call and
// picked() asks for the flag.
void TourSwitcherListWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        return;
    }
    m_keyboardMove = true;
    QListWidget::keyPressEvent(event);
    m_keyboardMove = false;
}

// Falls back to 1.15 when the stored scale is zero or negative, which would otherwise collapse the
// list's height and width.
double TourSwitcherList::scale()
{
    const double stored = Fs::textScale();
    return stored > 0 ? stored : 1.15;
}

// Adds 16, 58 per tour and 30 per group header, scaled by t, and keeps the result between 90 and
// 460 times t. At t = 1, three tours in two groups give 16 + 174 + 60 = 250; ten tours in two
// groups give 656, cut to 460; an empty list gives 90.
int TourSwitcherList::listHeight(int tours, int groups, double t)
{
    double h = 16 + 58 * t * tours + 30 * t * groups;
    if (h <= 90 * t)
        h = 90 * t;
    h = std::min(h, 460 * t);
    // Rounded as computed (90 × 1.15 is a hair below 103.5 and gives 103).
    return int(std::lround(h));
}

TourSwitcherList::TourSwitcherList(AppStore &store, std::optional<QString> pick, QWidget *parent)
    : QWidget(parent), m_store(store), m_pick(std::move(pick))
{
    setObjectName(QStringLiteral("tourSwitcher"));
    auto *column = RBBox::column(this, 0);

    m_list = new TourSwitcherListWidget(this);
    m_list->setObjectName(QStringLiteral("tourList"));
    m_list->setAccessibleName(L10n::t("Choose a tour"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSpacing(1);
    column->addWidget(m_list);

    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    column->addWidget(m_divider);

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(12, 8, 12, 8);
    footer->setSpacing(8);
    m_newTour = new QPushButton(L10n::t("New tour…"), this);
    m_newTour->setObjectName(QStringLiteral("newTour"));
    m_newTour->setFlat(true);
    m_newTour->setCursor(Qt::PointingHandCursor);
    m_hint = RBWidgets::textLabel(Shortcuts::text(Shortcuts::newTour()), false, this);
    footer->addWidget(m_newTour);
    footer->addStretch(1);
    footer->addSpacing(8);
    footer->addWidget(m_hint);
    column->addLayout(footer);

    // Closes the switcher before asking for the new tour form, so the two are not open together.
    connect(m_newTour, &QPushButton::clicked, this, [this] {
        m_store.setShowTourSwitcher(false);
        m_store.setShowNewTour(true);
    });
    connect(m_list, &TourSwitcherListWidget::returnPressed, this, [this] { m_store.setShowTourSwitcher(false); });
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) { picked(item); });
    // A click on the row that is already picked changes nothing, as it should; a click on
    // another row arrives as a change of the current item.
    connect(&store, &AppStore::toursChanged, this, &TourSwitcherList::rebuild);
    connect(&store, &AppStore::loadingChanged, this, &TourSwitcherList::rebuild);
    connect(&AppLook::shared(), &AppLook::changed, this, &TourSwitcherList::applyLook);
    applyLook();
}

void TourSwitcherList::applyLook()
{
    m_newTour->setFont(Fs::system(Fs::scaled(12)));
    m_newTour->setIcon(RBSymbol::icon(QStringLiteral("plus"), RB::accent()));
    m_hint->setFont(Fs::system(Fs::scaled(10)));
    RBWidgets::setForeground(m_hint, RB::tertiaryLabel());
    QPalette p = m_list->palette();
    p.setColor(QPalette::Base, RB::surface());
    p.setColor(QPalette::Highlight, RB::accentSoft());
    p.setColor(QPalette::HighlightedText, RB::label());
    m_list->setPalette(p);
    QPalette line = m_divider->palette();
    line.setColor(QPalette::Window, RB::separator());
    m_divider->setPalette(line);
    // Item fonts, colours and size hints are set while the rows are made, so a new look needs new
    // rows. This also fills the list the first time.
    rebuild();
}

void TourSwitcherList::rebuild()
{
    // Clearing the list and setting the current item both emit currentItemChanged; the flag makes
    // picked() ignore these, so a rebuild never switches tours.
    m_rebuilding = true;
    m_list->clear();
    const QString today = DayFormat::todayISO();
    const QList<Tour> &tours = m_store.tours();
    const QList<Tour> current = TourGroups::current(tours, today);
    const QList<Tour> past = TourGroups::past(tours, today);
    const double t = scale();

    if (tours.isEmpty()) {
        auto *item = new QListWidgetItem(m_store.loading() ? L10n::t("Loading…") : L10n::t("No tours yet"), m_list);
        // Without flags the item can be neither selected nor clicked; the same goes for the
        // headers.
        item->setFlags(Qt::NoItemFlags);
        item->setData(KindRole, 2);
        item->setFont(Fs::system(Fs::scaled(12)));
        item->setForeground(QColor(RB::secondaryLabel()));
    }
    QListWidgetItem *picked = nullptr;
    // Appends a header and its tours, or nothing for an empty group. Constructing an item with
    // m_list as parent already adds it, so the calls' order is the order on screen.
    const auto addGroup = [&](const QString &title, const QList<Tour> &group) {
        if (group.isEmpty())
            return;
        auto *header = new QListWidgetItem(title, m_list);
        header->setFlags(Qt::NoItemFlags);
        header->setData(KindRole, 1);
        header->setFont(Fs::system(Fs::scaled(11), QFont::DemiBold));
        header->setForeground(QColor(RB::secondaryLabel()));
        for (const Tour &tour : group) {
            auto *item = new QListWidgetItem(m_list);
            item->setData(TourIDRole, tour.id);
            item->setData(KindRole, 0);
            auto *row = new TourRow(tour);
            row->setContentsMargins(8, 0, 8, 0);
            // The list does not size an item from its widget, so the row's height has to be passed
            // on.
            item->setSizeHint(row->sizeHint());
            // The row draws the tour; a reader hears its headline.
            item->setData(Qt::AccessibleTextRole, row->headline());
            m_list->setItemWidget(item, row);
            if (m_pick && *m_pick == tour.id)
                picked = item;
        }
    };
    addGroup(L10n::t("Current & upcoming"), current);
    addGroup(L10n::t("Past"), past);
    if (picked)
        m_list->setCurrentItem(picked);
    else
        m_list->setCurrentItem(nullptr);

    // Counts non-empty groups, matching the headers addGroup() made, so the height fits the rows.
    const int groups = int(!current.isEmpty()) + int(!past.isEmpty());
    const int width = Fs::round(300 * t);
    m_list->setFixedHeight(listHeight(int(tours.size()), groups, t));
    setFixedWidth(width);
    m_rebuilding = false;
}

// Acts on a new current row. Changes made by a rebuild, a null item and rows that are not tours
// are ignored.
void TourSwitcherList::picked(QListWidgetItem *item)
{
    if (m_rebuilding || !item || item->data(KindRole).toInt() != 0)
        return;
    const QString id = item->data(TourIDRole).toString();
    if (m_pick == id)
        return;
    // Stored before the switch, so that a rebuild set off by it marks the new row.
    m_pick = id;
    if (m_store.selectedTourID() == id)
        return;
    // Read while the key press that led here is still being handled.
    const bool keyboard = m_list->isKeyboardMove();
    StoreNavigation::switchTour(m_store, id);
    if (!keyboard)
        m_store.setShowTourSwitcher(false);
}

// Reads the ids from the items, so they come in the order on screen, current tours before past
// ones.
QStringList TourSwitcherList::shownTourIDs() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(KindRole).toInt() == 0)
            out.append(m_list->item(i)->data(TourIDRole).toString());
    }
    return out;
}

QStringList TourSwitcherList::shownHeaders() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(KindRole).toInt() == 1)
            out.append(m_list->item(i)->text());
    }
    return out;
}

// Gives the loading or no-tours text, or an empty string once the list holds tours.
QString TourSwitcherList::placeholderText() const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(KindRole).toInt() == 2)
            return m_list->item(i)->text();
    }
    return QString();
}
