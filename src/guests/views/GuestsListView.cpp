/*
 * Shows the selected tour's show days as a list and keeps its current row in step with the model's
 * selection. load() only asks the model to fetch; the model's signals then bring refresh(), which
 * rebuilds the rows and picks the page to show. Picking a row sends its key to the model as a
 * selection, and a selection made elsewhere comes back through followSelection(). Both directions
 * meet in m_following, which is set while code moves the current row, so that such moves aren't
 * taken for the user's choice.
 */
#include "guests/views/GuestsListView.h"

#include "app/Shortcuts.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/RBWidgets.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBEmptyState.h"
#include "design/RBListIcon.h"
#include "design/RBListKeys.h"
#include "design/RBListRow.h"
#include "design/RBLoading.h"
#include "design/RBRowSync.h"
#include "guests/GuestsFormat.h"
#include "guests/GuestsModel.h"
#include "guests/views/GuestsDayRow.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedLayout>

namespace {

// Holds the row's selection key. Header rows never get one, so the selection handler reads an
// empty string from them and ignores it.
constexpr int SelectionRole = Qt::UserRole + 1;

// These keys must match the ones rebuild() gives its rows, or itemFor() finds nothing. The
// constructor's handler reverses them with mid(4), which cuts off the four characters of "day:"
// and leaves the date, so the prefix can't change in one place alone.
QString keyOf(const GuestsSelection &selection)
{
    return selection.isDay() ? QStringLiteral("day:") + selection.date : QStringLiteral("limits");
}

GuestsModel &model()
{
    return GuestsModel::shared();
}

} // namespace

GuestsListView::GuestsListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("guestsList"));
    m_pages = new QStackedLayout(this);
    m_list = new QListWidget;
    m_list->setAccessibleName(L10n::t("Guest list"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RBAccessible::setWidgetRows(m_list);
    RBListKeys::farKeys(m_list); // Home and the page keys past the months' headers
    // The selected show on the soft accent, its texts as they are.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Highlight, RB::accentSoft());
    palette.setColor(QPalette::HighlightedText, RB::label());
    m_list->setPalette(palette);
    m_pages->addWidget(m_list);

    // A null item means the list has lost its current row, for instance when it is emptied; the
    // model's selection is left as it was.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (m_following || !item)
            return;
        const QString key = item->data(SelectionRole).toString();
        if (key.isEmpty())
            return;
        model().setSelection(key == QLatin1String("limits") ? GuestsSelection::limits()
                                                            : GuestsSelection::day(key.mid(4)));
    });
    connect(&model(), &GuestsModel::daysChanged, this, &GuestsListView::refresh);
    connect(&model(), &GuestsModel::loadedChanged, this, &GuestsListView::refresh);
    connect(&model(), &GuestsModel::selectionChanged, this, &GuestsListView::followSelection);
    // refresh() comes first so that the page fits the new tour state at once, such as the prompt
    // to select a tour when there is none, without waiting for an answer.
    connect(&store, &AppStore::selectedTourIDChanged, this, [this] {
        refresh();
        load();
    });
    connect(&store, &AppStore::lastUpdateChanged, this, &GuestsListView::load);
    refresh();
    load();
}

void GuestsListView::load()
{
    model().load(m_store); // runs on; the model drops an answer for a tour no longer selected
}

QString GuestsListView::page() const
{
    return RBWidgets::shownPage(
        m_pages, {{m_select, "select"}, {m_loading, "loading"}, {m_unavailable, "unavailable"}, {m_empty, "empty"}},
        "list");
}

QWidget *GuestsListView::selectPage()
{
    return RBWidgets::pageOnce(m_pages, m_select, [] { return new Placeholder(QStringLiteral("music.mic"), L10n::t("Select a tour")); });
}

QWidget *GuestsListView::loadingPage()
{
    return RBWidgets::pageOnce(m_pages, m_loading, [] { return new RBLoading(L10n::t("Loading guest list…")); });
}

QWidget *GuestsListView::unavailablePage()
{
    return RBWidgets::pageOnce(m_pages, m_unavailable, [] {
        QString hint = L10n::t("Check your connection and reload ({key}).");
        // The shortcut goes in after translation, so each language can put {key} where its
        // sentence needs it.
        hint.replace(QStringLiteral("{key}"), Shortcuts::text(Shortcuts::refresh()));
        return new RBEmptyState(QStringLiteral("ticket"), L10n::t("Guest list not available"), hint, std::nullopt, {}, true);
    });
}

QWidget *GuestsListView::emptyPage()
{
    return RBWidgets::pageOnce(m_pages, m_empty, [] {
        return new RBEmptyState(QStringLiteral("ticket"), L10n::t("No show days yet"),
                                L10n::t("Mark days as “Show day” in the routing, then they appear here."), std::nullopt, {},
                                true);
    });
}

// The order of the tests matters. Without a tour nothing else counts; after that, missing days
// mean loading until the model reports loaded, and unavailable from then on. The loaded flag is
// consulted only when there are no days, so a reload that keeps the old days leaves the list on
// screen.
void GuestsListView::refresh()
{
    // The rows are built before the list shows: rows put into a list on screen are shown and
    // laid out one by one, into one still hidden all at once when it appears.
    rebuild();
    const std::optional<GuestsDaysResponse> &days = model().days();
    if (!m_store.selectedTourID())
        m_pages->setCurrentWidget(selectPage());
    else if (!days && !model().loaded())
        m_pages->setCurrentWidget(loadingPage());
    else if (!days)
        m_pages->setCurrentWidget(unavailablePage());
    else if (days->days.isEmpty())
        m_pages->setCurrentWidget(emptyPage());
    else
        m_pages->setCurrentWidget(m_list);
}

// The waiting pill is for managers and needs a count above zero: with 0 or no count the text stays
// empty.
GuestsDayRow *GuestsListView::dayRow(const GuestsShowDay &day, bool manager, const QString &today)
{
    const QString title = GuestsFormat::dayTitle(day.date, today);
    const QString detail = GuestsFormat::dayDetail(day);
    QString pill;
    if (manager && day.pendingRequests && *day.pendingRequests > 0)
        pill = GuestsFormat::waiting(*day.pendingRequests);
    return new GuestsDayRow(title, detail, pill, GuestsFormat::countText(day), title + QStringLiteral(" · ") + detail,
                            day.status == QLatin1String("cancelled"));
}

void GuestsListView::rebuild()
{
    const std::optional<GuestsDaysResponse> &days = model().days();
    // The same overview again (a refresh) keeps the rows as they are, with their scroll position.
    if (m_drawn && *m_drawn == days) {
        followSelection();
        return;
    }
    // Remembered before the rows are synced, so the next call with equal data takes the early
    // return above.
    m_drawn = days;
    QList<RBRowSync::Row> rows;
    if (days && !days->days.isEmpty()) {
        // The factories may run after this function has returned, so they hold copies of their
        // texts; only the outer helper refers to the local rows list, which it fills right away.
        // Without item flags a header can be neither selected nor made current by a click.
        auto header = [&rows](const QString &key, const QString &text) {
            rows.append({QStringLiteral("header:") + key, text,
                         [text] {
                             auto *label = new QLabel(text);
                             label->setContentsMargins(12, 10, 12, 2);
                             label->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
                             label->setForegroundRole(QPalette::PlaceholderText);
                             return label;
                         },
                         [](QListWidgetItem *item) { item->setFlags(Qt::NoItemFlags); }});
        };
        // One key serves twice: it identifies the row for the sync and for itemFor(), and is
        // stored on the item as the selection to send. The shape of -1 is what the limits row
        // gets, as it shares its height with no group of show rows.
        auto add = [&rows](const QString &key, const QString &content, std::function<QWidget *()> make, int shape = -1) {
            rows.append({key, content,
                         [make = std::move(make)] {
                             QWidget *row = make();
                             row->setContentsMargins(8, 2, 8, 2);
                             return row;
                         },
                         [key](QListWidgetItem *item) { item->setData(SelectionRole, key); }, shape});
        };
        header(QStringLiteral("shows"), L10n::t("Shows"));
        const QString today = DayFormat::todayISO();
        const bool manager = days->manager;
        // The content string joins five fields with a control character that keeps their borders
        // apart, so "ab" and "c" can't look the same as "a" and "bc". A field without a value
        // still takes its place as an empty string. Anything new that dayRow() displays has to go
        // in here too, or a change in it won't alter the content.
        for (const GuestsShowDay &day : days->days) {
            // Everything the row is made of: the texts its day and today give, and its state.
            const QString content = QStringList{GuestsFormat::dayTitle(day.date, today), GuestsFormat::dayDetail(day),
                                                GuestsFormat::countText(day),
                                                manager && day.pendingRequests ? QString::number(*day.pendingRequests) : QString(),
                                                day.status.value_or(QString())}
                                        .join(QChar(0x1f));
            // Show rows of one shape are equally tall: single lines in the same fonts, with or
            // without the detail line and its pill. A long tour makes them as they come into view.
            const int shape = (GuestsFormat::dayDetail(day).isEmpty() ? 0 : 1)
                + (manager && day.pendingRequests && *day.pendingRequests > 0 ? 2 : 0);
            // The shape adds 1 for a detail line and 2 for a pill. A day with a detail line and
            // two waiting requests gives 3 for a manager but 1 for others, who see no pill.
            add(QStringLiteral("day:") + day.date, content, [day, manager, today] { return dayRow(day, manager, today); }, shape);
        }
        if (manager) {
            header(QStringLiteral("manage"), L10n::t("Manage"));
            add(QStringLiteral("limits"), L10n::t("Limits per show"), [] {
                return new RBListRow(L10n::t("Limits per show"), std::nullopt, nullptr, std::nullopt, false,
                                     new RBListIcon(QStringLiteral("slider.horizontal.3")));
            });
        }
    }
    // Adding and removing rows can move the list's current item, which would otherwise reach the
    // model as a new selection. followSelection() ends by clearing the same plain flag, so it has
    // to run after this guarded stretch and not within it.
    m_following = true;
    RBRowSync::Options options;
    options.hint = [](QWidget *row, int) { return row->sizeHint(); };
    RBRowSync::sync(m_list, rows, options);
    m_following = false;
    followSelection();
}

QListWidgetItem *GuestsListView::itemFor(const GuestsSelection &selection) const
{
    const QString key = keyOf(selection);
    return RBRowSync::find(m_list, key);
}

// Null has two causes: no item for the selection, or an item whose widget hasn't been made yet
// because the row has not come into view. Callers have to allow for both.
QWidget *GuestsListView::row(const GuestsSelection &selection) const
{
    QListWidgetItem *item = itemFor(selection);
    return item ? m_list->itemWidget(item) : nullptr;
}

// The cast passes null through, so a missing row needs no test of its own.
GuestsDayRow *GuestsListView::showRow(const QString &date) const
{
    return qobject_cast<GuestsDayRow *>(row(GuestsSelection::day(date)));
}

// Also called when the rows haven't changed, so a selection set before its row existed is picked
// up once the row arrives.
void GuestsListView::followSelection()
{
    m_following = true;
    const std::optional<GuestsSelection> &selection = model().selection();
    QListWidgetItem *item = selection ? itemFor(*selection) : nullptr;
    if (item) {
        // Only when it changed: the view repaints a row in view each time it is scrolled to.
        if (m_list->currentItem() != item || !item->isSelected()) {
            m_list->setCurrentItem(item);
            m_list->scrollToItem(item);
        }
    } else {
        // Qt keeps the current item and the selected items separately, so both are cleared;
        // otherwise a highlight could remain for a selection the model no longer has, or one
        // without a row here.
        m_list->setCurrentItem(nullptr);
        m_list->clearSelection();
    }
    m_following = false;
}
