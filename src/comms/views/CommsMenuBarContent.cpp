/*
 * Fills a narrow menu panel with today's tour, the current and coming events, the unread count and
 * a few actions. Nothing is patched in place: the timer and the change signals of the menu model,
 * notifier, store and look all lead to rebuild, which empties the column and fills it again from
 * the current state. Showing the panel starts the timer and a load, and hiding it stops the timer.
 * The refresh action also reloads the store's tours and days first, when someone is signed in.
 */
#include "comms/views/CommsMenuBarContent.h"

#include "design/BrindleBadge.h"
#include "comms/CommsDate.h"
#include "design/CommsLook.h"
#include "comms/CommsNavigation.h"
#include "comms/CommsNotifier.h"
#include "comms/CommsTexts.h"
#include "design/RBBox.h"
#include "design/RBDivider.h"
#include "comms/views/CommsMenuRow.h"
#include "core/AppStore.h"
#include "design/AppLook.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/TypeChip.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBControlSize.h"
#include "design/RBCountBadge.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSurface.h"
#include "design/RBWidgets.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *small(const QString &text, QWidget *parent = nullptr)
{
    auto *label = RBWidgets::textLabel(text, false, parent);
    label->setFont(Fs::system(Fs::scaled(12)));
    CommsLook::tint(label, RB::secondaryLabel());
    return label;
}

} // namespace

CommsMenuBarContent::CommsMenuBarContent(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("commsMenuBarContent"));
    // A scale of zero or less counts as not set and becomes 1.15. The panel is never narrower than
    // the base width: scale 0.8 still gives 300, while 1.2 gives 360.
    const double s = Fs::textScale() > 0 ? Fs::textScale() : 1.15;
    setFixedWidth(Fs::round(300 * std::max(s, 1.0)));
    m_column = RBBox::column(this, 0, {5, 6, 5, 6});
    rbCanvas(this);
    m_tick = new QTimer(this);
    // Countdowns and the choice of current and next event depend on the clock, not only on data,
    // so the panel is rebuilt every 30 seconds while it is shown.
    m_tick->setInterval(30 * 1000);
    connect(m_tick, &QTimer::timeout, this, [this] { rebuild(); });
    // The senders are shared objects that can outlive the panel. Passing this as the context makes
    // Qt drop the connections when the panel is destroyed.
    connect(&CommsMenuModel::shared(), &CommsMenuModel::changed, this, [this] { rebuild(); });
    connect(&CommsNotifier::shared(), &CommsNotifier::changed, this, [this] { rebuild(); });
    connect(&store, &AppStore::userChanged, this, [this] { rebuild(); });
    connect(&AppLook::shared(), &AppLook::changed, this, [this] { rebuild(); });
    rebuild();
}

void CommsMenuBarContent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_tick->start();
    // The store goes in as a parameter, not a capture: parameters are copied into the coroutine's
    // frame, while captures live in the temporary lambda, which is gone after this statement. As
    // this is not used either, the panel may be destroyed while the loads are still running; the
    // store may not.
    [](AppStore *store) -> QCoro::Task<> {
        co_await CommsMenuModel::shared().load(*store);
        co_await CommsNotifier::shared().poll();
    }(&m_store);
}

void CommsMenuBarContent::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_tick->stop();
}

// Three events and a first lodging named "Arena Inn" give "3 items today · Hotel: Arena Inn". A
// part without data is left out along with its separator, and with neither part the result is
// empty, in which case rebuild adds no line.
QString CommsMenuBarContent::daySummary(const CommsMenuDay &day)
{
    QStringList parts;
    const qsizetype count = day.events ? day.events->size() : 0;
    if (count == 1)
        parts << L10n::t("1 item today");
    else if (count > 1)
        parts << commsFmt(QStringLiteral("{n} items today"), {{QStringLiteral("n"), qint64(count)}});
    if (day.lodging && !day.lodging->isEmpty()) {
        // Only the first lodging is named, even when the day has several.
        const auto &name = day.lodging->first().name;
        if (name && !name->isEmpty())
            parts << L10n::t("Hotel") + QStringLiteral(": ") + *name;
    }
    return parts.join(QStringLiteral(" · "));
}

QString CommsMenuBarContent::nextCaption(const std::optional<QDateTime> &start, const QDateTime &now)
{
    // An event without a known start has nothing to count down to, so the caption is "Next" alone.
    if (!start)
        return L10n::t("Next");
    return L10n::t("Next") + QStringLiteral(" · ") + CommsDate::countdown(*start, now);
}

void CommsMenuBarContent::addDivider()
{
    m_column->addWidget(new RBDivider(QMargins(12, 4, 12, 4), this));
}

void CommsMenuBarContent::addRow(const QString &title, const QString &icon, bool disabled,
                                 std::function<void()> action, QWidget *trailing)
{
    m_column->addWidget(new CommsMenuRow(title, icon, disabled, std::move(action), trailing, this));
}

QStringList CommsMenuBarContent::texts() const
{
    QStringList out;
    // Searches all levels below the panel, since most labels sit inside the header or the block
    // for today. Event rows are not labels and are asked for their caption instead.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child->isHidden())
            continue;
        if (auto *label = qobject_cast<QLabel *>(child); label && !label->text().isEmpty())
            out << label->text();
        else if (auto *row = qobject_cast<CommsMenuEventRow *>(child))
            out << row->caption();
    }
    return out;
}

void CommsMenuBarContent::refresh()
{
    // Each step waits for the one before, so the menu model loads only after the store has its
    // tours, days and day. Signed out, the store's loads are skipped, but the menu model and the
    // notifier are still asked. The store is a parameter for the same reason as in showEvent.
    [](AppStore *store) -> QCoro::Task<> {
        if (store->user()) {
            co_await store->loadTours();
            co_await store->loadDays();
            co_await store->loadDay();
        }
        co_await CommsMenuModel::shared().load(*store);
        co_await CommsNotifier::shared().poll();
    }(&m_store);
}

void CommsMenuBarContent::rebuild(const QDateTime &now)
{
    // takeAt hands the layout item to the caller, and deleting the item does not delete its
    // widget, so both are released here. The widget goes through deleteLater because a rebuild can
    // be set off by a click on one of these rows, which must survive until its own handler has
    // returned.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const CommsMenuModel &model = CommsMenuModel::shared();

    auto *header = new QWidget(this);
    auto *headerRow = RBBox::row(header, 8, {12, 4, 12, 8});
    headerRow->addWidget(new BrindleBadge(Fs::scaled(18), header));
    auto *name = RBWidgets::textLabel(QStringLiteral("Roadbrindle"), false, header);
    CommsLook::font(name, &Fs::headline);
    headerRow->addWidget(name);
    headerRow->addStretch(1);
    if (model.loading())
        headerRow->addWidget(new RBProgressSpinner(RBControlSize::Small, header));
    m_column->addWidget(header);
    addDivider();

    // Signed out, the panel offers just opening the app and, from the end of this method,
    // quitting; no tour data or unread count is read.
    if (!m_store.user()) {
        auto *signedOut = small(L10n::t("Not signed in"), this);
        signedOut->setContentsMargins(12, 8, 12, 8);
        m_column->addWidget(signedOut);
        addDivider();
        addRow(L10n::t("Open Roadbrindle"), QStringLiteral("macwindow"), false, [] { CommsNavigation::bringToFront(); });
    } else {
        auto *today = new QWidget(this);
        auto *block = new QVBoxLayout(today);
        block->setContentsMargins(12, 10, 12, 10);
        if (model.tour()) {
            block->setSpacing(8);
            const Tour &tour = *model.tour();
            auto *titleLine = new QHBoxLayout;
            titleLine->setSpacing(6);
            auto *title = RBWidgets::textLabel(tour.artist.value_or(tour.name), false, today);
            CommsLook::font(title, &Fs::headline);
            // An ignored width hint keeps a long artist name from claiming room in the fixed-width
            // panel; the date beside it keeps its size and the title gets what is left.
            title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            titleLine->addWidget(title, 1);
            titleLine->addWidget(small(DayFormat::shortText(DayFormat::todayISO()), today));
            block->addLayout(titleLine);
            if (model.day()) {
                auto *placeLine = new QHBoxLayout;
                placeLine->setSpacing(6);
                const auto &entries = model.day()->entries;
                // The entries, and the type of the first one, may each be missing or empty, so
                // every step is checked before the chip is made. The first entry's type stands for
                // the whole day.
                if (entries && !entries->isEmpty() && entries->first().type && !entries->first().type->isEmpty())
                    placeLine->addWidget(new TypeChip(*entries->first().type, today));
                if (const auto venue = model.venue()) {
                    auto *place = small(*venue, today);
                    // The label can be cut off by the width of the panel, so the full venue stays
                    // readable as a tooltip.
                    place->setToolTip(*venue);
                    place->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                    placeLine->addWidget(place, 1);
                }
                // Without a venue this takes the spare width and keeps the chip at the left.
                // Beside a venue, whose stretch is 1, it gets none.
                placeLine->addStretch(0);
                block->addLayout(placeLine);

                auto *events = new QVBoxLayout;
                events->setSpacing(2);
                // The running event does not rule out the row after it: during the last event of
                // the day, "Now" is followed by tomorrow's first event or by the line saying
                // nothing more is scheduled. Both lookups and the countdown use the same moment,
                // so they cannot disagree within one rebuild.
                if (const auto current = model.current(now))
                    events->addWidget(new CommsMenuEventRow(current->timeText(), current->name, isTrue(current->tbc),
                                                            L10n::t("Now"), true, today));
                if (const auto next = model.next(now))
                    events->addWidget(new CommsMenuEventRow(next->timeText(), next->name, isTrue(next->tbc),
                                                            nextCaption(CommsMenuModel::startOf(*next), now), false, today));
                else if (const auto first = model.firstTomorrow())
                    events->addWidget(new CommsMenuEventRow(first->timeText(), first->name, isTrue(first->tbc),
                                                            L10n::t("Tomorrow"), false, today));
                else {
                    auto *nothing = small(L10n::t("Nothing more scheduled today."), today);
                    nothing->setContentsMargins(0, 2, 0, 2);
                    events->addWidget(nothing);
                }
                block->addLayout(events);
                const QString summary = daySummary(*model.day());
                if (!summary.isEmpty()) {
                    auto *line = RBWidgets::textLabel(summary, true, today);
                    CommsLook::font(line, &Fs::caption);
                    CommsLook::tint(line, RB::secondaryLabel());
                    block->addWidget(line);
                }
            } else if (!model.loading()) {
                // Said only once loading has ended; until then the spinner in the header stands
                // for the missing day.
                block->addWidget(small(L10n::t("No day details"), today));
            }
        } else {
            block->setSpacing(2);
            auto *none = RBWidgets::textLabel(L10n::t("No tour today"), false, today);
            CommsLook::font(none, &Fs::headline);
            block->addWidget(none);
            // The coming tour is named only when there is none today, with its artist or, failing
            // that, its own name.
            if (const auto next = model.nextTour())
                block->addWidget(small(L10n::t("Next tour") + QStringLiteral(": ") + next->artist.value_or(next->name)
                                           + QStringLiteral(" · ") + DayFormat::shortText(next->startDate),
                                       today));
        }
        m_column->addWidget(today);
        addDivider();

        const int unread = CommsNotifier::shared().unread();
        QWidget *trailing = nullptr;
        // Zero gets words instead of a badge. Either widget is made without a parent and handed on
        // to the inbox row.
        if (unread < 1) {
            auto *label = RBWidgets::textLabel(L10n::t("Nothing new"), false);
            CommsLook::font(label, &Fs::caption);
            CommsLook::tint(label, RB::secondaryLabel());
            trailing = label;
        } else {
            auto *badge = new RBCountBadge(unread);
            badge->setMeaning(QStringLiteral("{n} unread"));
            trailing = badge;
        }
        AppStore *store = &m_store;
        addRow(L10n::t("Inbox"), QStringLiteral("tray"), false, [store] {
            CommsNavigation::bringToFront();
            store->setAppArea(AppArea::inbox);
        }, trailing);
        // A copy, so that a click opens the tour this row was built for even if the model has
        // loaded another since.
        const std::optional<Tour> tour = model.tour();
        addRow(L10n::t("Open today"), QStringLiteral("calendar"), !tour, [store, tour] {
            if (!tour)
                return;
            CommsNavigation::bringToFront();
            // The area is cleared and the days section chosen before the jump to today, so the
            // jump comes last, with the days section already set.
            store->setAppArea(std::nullopt);
            store->setSection(TourSection::days);
            store->goToToday(tour);
        });
        addRow(L10n::t("Open Roadbrindle"), QStringLiteral("macwindow"), false, [] { CommsNavigation::bringToFront(); });
        addDivider();
        // Capturing this is fine here because the row is a child of the panel and cannot outlive
        // it.
        addRow(L10n::t("Refresh"), QStringLiteral("arrow.clockwise"), false, [this] { refresh(); });
    }
    // Outside both branches, so quitting is possible whether or not someone is signed in.
    addRow(L10n::t("Quit Roadbrindle"), QStringLiteral("power"), false, [] { QApplication::quit(); });
}
