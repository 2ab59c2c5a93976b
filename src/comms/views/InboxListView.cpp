/*
 * Shows the shared inbox model as a toolbar over one list of notifications and help pages. What
 * the user does goes to CommsModel; the list is redrawn when the model or the notifier reports a
 * change, so no state of a notification is decided here. Rows are tied to the model by tag, a
 * notification's id or a help page's key, and selection, menus and in-place updates all go through
 * it. rebuild() keeps a record of what it last drew and does only as much work as the difference
 * calls for.
 */
#include "comms/views/InboxListView.h"

#include "design/RBBox.h"
#include "design/RBContextMenu.h"
#include "comms/CommsModel.h"
#include "design/CommsLook.h"
#include "comms/CommsNavigation.h"
#include "comms/CommsNotifier.h"
#include "comms/CommsTexts.h"
#include "comms/views/CommsInboxRow.h"
#include "comms/views/CommsRowList.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBIconLabel.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *sectionTitle(const QString &text, QWidget *parent)
{
    auto *label = RBWidgets::textLabel(text, false, parent);
    CommsLook::font(label, &Fs::headline);
    CommsLook::tint(label, RB::secondaryLabel());
    label->setContentsMargins(0, 10, 0, 2);
    return label;
}

// Shared by the constructor, which lays the toolbar out, and fitToolbar(), which adds up the width
// it needs; both must use the same values.
constexpr int barMargin = 10;
constexpr int barSpacing = 8;

} // namespace

InboxListView::InboxListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("inboxList"));
    auto *column = RBBox::column(this, 0);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(barMargin, 8, barMargin, 8);
    bar->setSpacing(barSpacing);
    m_filter = new RBSegmentedPicker(this);
    m_filter->addSegment(L10n::t("All"), false);
    m_filter->addSegment(L10n::t("Unread"), true);
    m_filter->setToolTip(L10n::t("Show all or only unread notifications"));
    connect(m_filter, &RBSegmentedPicker::activated, this,
            [](const QVariant &value) { CommsModel::shared().setOnlyUnread(value.toBool()); });
    bar->addWidget(m_filter);
    bar->addStretch(1);
    m_markAll = new QPushButton(RBSymbol::icon(QStringLiteral("envelope.open")), QString(), this);
    // Its words give way to its symbol (fitToolbar), never the column's width to its words.
    m_markAll->setMinimumWidth(m_markAll->sizeHint().width());
    m_markAll->setText(L10n::t("Mark all as read"));
    m_markAll->setToolTip(L10n::t("Mark all as read"));
    // Also the lasting copy of the button's words: fitToolbar() reads them back from here after it
    // has emptied the text.
    m_markAll->setAccessibleName(L10n::t("Mark all as read"));
    connect(m_markAll, &QPushButton::clicked, this, [this] { CommsModel::shared().markAllRead(m_store); });
    bar->addWidget(m_markAll);
    column->addLayout(bar);

    m_list = new CommsRowList(this);
    m_list->setAccessibleName(L10n::t("Inbox"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, &InboxListView::showMenu);
    // Tells which rows have a menu by the same rule showMenu() uses: one without entries has none.
    RBAccessible::setRowMenus(m_list, [this](QListWidgetItem *item) { return !menuEntries(m_list->tag(item)).isEmpty(); });
    connect(m_list, &CommsRowList::tagChosen, this, [](const QString &tag) { CommsModel::shared().setSelection(tag); });
    column->addWidget(m_list, 1);
    rbCanvas(this);

    connect(&CommsModel::shared(), &CommsModel::changed, this, &InboxListView::rebuild);
    connect(&CommsModel::shared(), &CommsModel::selectionChanged, this, &InboxListView::selectionChanged);
    connect(&CommsNotifier::shared(), &CommsNotifier::changed, this, &InboxListView::rebuild);
    connect(&store, &AppStore::lastUpdateChanged, this, [this] { CommsModel::shared().load(m_store); });
    // Fills the list at once, without waiting for a first signal; the load itself starts when the
    // view is shown or the store reports an update.
    rebuild();
}

void InboxListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToolbar();
}

// Shows the button's words only when the whole toolbar fits. With a filter 150 wide and a button
// 140 wide, the need is 10 + 150 + 8 + 140 + 10 = 318: at 318 the words stay, at 317 only the icon
// does.
void InboxListView::fitToolbar()
{
    const QString words = m_markAll->accessibleName();
    // The words go back before measuring, because the size hint follows the current text; measured
    // without them, the button would seem to fit and the text would flicker between resizes.
    if (m_markAll->text() != words)
        m_markAll->setText(words);
    const int needed = barMargin + m_filter->sizeHint().width() + barSpacing + m_markAll->sizeHint().width() + barMargin;
    if (width() < needed)
        m_markAll->setText(QString());
}

void InboxListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    CommsModel::shared().load(m_store);
}

// Takes the cheapest of three ways: nothing but the selection when all is equal, row by row when
// the same ids stand in the same order, and otherwise a full rebuild of the list.
void InboxListView::rebuild()
{
    const CommsModel &model = CommsModel::shared();
    const int unread = CommsNotifier::shared().unread();
    m_filter->setValue(model.onlyUnread());
    m_markAll->setEnabled(unread > 0);
    // The same notifications again (a refresh, a count unchanged) keep their rows and the
    // reader's place in them.
    Drawn drawn{unread, model.loaded(), model.onlyUnread(), model.items().isEmpty(), model.visible()};
    if (m_drawn && *m_drawn == drawn) {
        m_list->showSelection(model.selection());
        return;
    }
    // The same notifications with a changed read mark or text (opening one marks it read, the
    // service adds when): each changed row is changed where it stands, the others stay.
    if (m_drawn && m_drawn->sameRows(drawn)) {
        showCount(unread);
        for (const CommsItem &item : drawn.visible) {
            QListWidgetItem *row = m_list->row(item.id);
            auto *view = qobject_cast<CommsInboxRow *>(m_list->itemWidget(row));
            // update() returning false means the widget could not take the new item, so a new one
            // is put in the same row, which keeps its tag and selection.
            if (view && !view->update(item))
                m_list->replaceRow(row, new CommsInboxRow(item));
        }
        // A changed text may need another height, and rows updated in place are not measured on
        // their own.
        m_list->fitRows();
        // Only after the loop, which still reads drawn.visible.
        m_drawn = std::move(drawn);
        m_list->showSelection(model.selection());
        return;
    }
    m_drawn = std::move(drawn);
    m_list->clearRows();

    auto *header = new QWidget;
    m_headerRow = RBBox::row(header, 8, {0, 10, 0, 2});
    QLabel *title = sectionTitle(L10n::t("Notifications"), header);
    title->setContentsMargins(0, 0, 0, 0);
    m_headerRow->addWidget(title);
    m_headerRow->addStretch(1);
    // The old label belonged to the header just cleared. Without this reset showCount() would
    // write to it instead of making one in the new header.
    m_count = nullptr;
    showCount(unread);
    m_list->addRow(header, false);

    // Refers to the stored record, since drawn has been moved from by now.
    const QList<CommsItem> &visible = m_drawn->visible;
    m_status.clear();
    if (!model.loaded()) {
        m_status = L10n::t("Loading notifications…");
        auto *row = new QWidget;
        auto *line = RBBox::row(row, 8, {0, 4, 0, 4});
        line->addWidget(new RBProgressSpinner(RBControlSize::Small, row));
        auto *text = RBWidgets::textLabel(m_status, false, row);
        CommsLook::font(text, &Fs::callout);
        CommsLook::tint(text, RB::secondaryLabel());
        line->addWidget(text, 1);
        m_list->addRow(row, false);
    } else if (visible.isEmpty()) {
        // With the unread filter on and three notifications, all read, this says "All read"; with
        // no notifications at all it says "Nothing new", whatever the filter.
        m_status = L10n::t(model.onlyUnread() && !model.items().isEmpty() ? "All read" : "Nothing new");
        auto *row = new QWidget;
        auto *box = RBBox::column(row, 4, {0, 4, 0, 4});
        auto *title = new RBIconLabel(m_status, QStringLiteral("tray"), std::nullopt, row);
        CommsLook::font(title->titleLabel(), &Fs::headline);
        box->addWidget(title);
        auto *hint = RBWidgets::textLabel(
            L10n::t("When a time changes, your flight is coming up or the tour manager writes to the crew, it shows up here."),
            true, row);
        CommsLook::font(hint, &Fs::callout);
        CommsLook::tint(hint, RB::secondaryLabel());
        hint->setFixedWidth(260);
        box->addWidget(hint);
        m_list->addRow(row, false);
    }
    for (const CommsItem &item : visible)
        m_list->addRow(new CommsInboxRow(item), true, item.id);

    m_list->addRow(sectionTitle(L10n::t("Help & feedback"), nullptr), false);
    const struct {
        const char *title;
        const char *symbol;
        const QString &tag;
    } help[] = {
        {"Help chat", "questionmark.bubble", CommsModel::helpChat},
        {"Send feedback", "envelope", CommsModel::helpFeedback},
        {"Notification settings", "bell.badge", CommsModel::helpSettings},
    };
    for (const auto &h : help)
        m_list->addRow(new RBListRow(L10n::t(h.title), std::nullopt, nullptr, std::nullopt, false,
                                   new RBListIcon(QString::fromLatin1(h.symbol))),
                     true, h.tag);
    // The rows must exist before a tag can be found among them. The scroll position is restored
    // last because making a row current can scroll the list to it.
    m_list->showSelection(model.selection());
    m_list->finishRows();
}

// Compares ids by position, so a, b against b, a counts as different. Read marks, texts and the
// unread count are left out on purpose: rebuild() updates those in place. The flags are compared
// because they decide which status row stands above the notifications.
bool InboxListView::Drawn::sameRows(const Drawn &other) const
{
    if (loaded != other.loaded || onlyUnread != other.onlyUnread || noItems != other.noItems
        || visible.size() != other.visible.size())
        return false;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        if (visible.at(i).id != other.visible.at(i).id)
            return false;
    }
    return true;
}

// Needs m_headerRow to be the header now in the list. At zero the label is deleted, which also
// takes it out of the layout, and the pointer is cleared so that a later count makes a new one.
void InboxListView::showCount(int unread)
{
    if (unread <= 0) {
        delete m_count;
        m_count = nullptr;
        return;
    }
    const QString text = commsFmt(QStringLiteral("{n} unread"), {{QStringLiteral("n"), unread}});
    if (m_count) {
        m_count->setText(text);
        return;
    }
    m_count = RBWidgets::textLabel(text, false, m_headerRow->parentWidget());
    CommsLook::tint(m_count, RB::tertiaryLabel());
    // Index 1 is between the title and the stretch, so the count sits right beside the title.
    m_headerRow->insertWidget(1, m_count);
}

QListWidgetItem *InboxListView::row(const QString &tag) const
{
    return m_list->row(tag);
}

void InboxListView::selectionChanged()
{
    m_list->showSelection(CommsModel::shared().selection());
    // Opening an unread notification marks it read.
    const auto item = CommsModel::shared().item(CommsModel::shared().selection());
    // The check on the read mark avoids a needless request when a notification already read is
    // chosen again.
    if (item && !item->read)
        CommsModel::shared().setRead(m_store, {item->id}, true);
}

// The texts are already translated and double as the identifiers triggerMenuEntry() compares.
// "Open" is offered only for a notification that points to a tour; a tag the model has no item for
// gives an empty list, hence no menu.
QStringList InboxListView::menuEntries(const QString &id) const
{
    const auto item = CommsModel::shared().item(id);
    if (!item)
        return {};
    QStringList entries;
    if (item->target && item->target->tourId)
        entries << L10n::t("Open");
    entries << L10n::t(item->read ? "Mark as unread" : "Mark as read");
    return entries;
}

void InboxListView::triggerMenuEntry(const QString &id, const QString &entry)
{
    // Looked up again by id, because the model may have changed while the menu was open; a
    // notification gone by then is ignored.
    const auto item = CommsModel::shared().item(id);
    if (!item)
        return;
    if (entry == L10n::t("Open"))
        CommsNavigation::open(m_store, item->target);
    else
        CommsModel::shared().setRead(m_store, {item->id}, !item->read);
}

void InboxListView::showMenu(const QPoint &at)
{
    QListWidgetItem *row = m_list->itemAt(at);
    if (!row)
        return;
    const QString id = m_list->tag(row);
    const QStringList entries = menuEntries(id);
    if (entries.isEmpty())
        return;
    QMenu *menu = RBContextMenu::make(m_list);
    // The action keeps the id and not the row, since a rebuild can delete the row while the menu
    // is open.
    for (const QString &entry : entries)
        RBContextMenu::add(menu, entry, this, [this, id, entry] { triggerMenuEntry(id, entry); });
    RBContextMenu::popUp(menu, m_list->viewport()->mapToGlobal(at));
}
