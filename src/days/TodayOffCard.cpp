/*
 * Shows the tour's next show and gathers its open items from up to three service answers. The
 * constructor and the store's signals call rebuild, which draws at once from the store's days and
 * m_items, and then reload, which fetches in the background and calls rebuild again when it has a
 * result. Both find the show through nextShow, so card and items follow the same rule. m_identity
 * stops repeated loads for the same tour and show, while m_generation marks which load may still
 * write to m_items.
 */
#include "days/TodayOffCard.h"

#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "days/DayActions.h"
#include "days/DayText.h"
#include "design/DayUi.h"
#include "design/RBBox.h"
#include "design/TypeChip.h"
#include "design/Fs.h"
#include "design/RBCard.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBFlowLayout.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbol.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

// The few fields of the other sections' answers that the card reads.
struct AdvanceRows {
    // One day's advancing count. A missing count reads as 0, and 0 of 0 is later shown as a
    // warning rather than as finished.
    struct Row {
        QString date;
        qint64 done = 0;
        qint64 total = 0;
        static Row decode(const Json::Object &o)
        {
            return Row{o.required<QString>(QStringLiteral("date")), o.optional<qint64>(QStringLiteral("done")).value_or(0),
                       o.optional<qint64>(QStringLiteral("total")).value_or(0)};
        }
    };
    QList<Row> rows;
    static AdvanceRows decode(const Json::Object &o)
    {
        return AdvanceRows{o.optional<QList<Row>>(QStringLiteral("rows")).value_or(QList<Row>())};
    }
};

// The counts stay optional here; loadItems shows a missing total as 0 and leaves out the requests
// item when its count is missing or 0.
struct GuestDays {
    struct Day {
        QString date;
        std::optional<qint64> total;
        std::optional<qint64> pendingRequests;
        static Day decode(const Json::Object &o)
        {
            return Day{o.required<QString>(QStringLiteral("date")), o.optional<qint64>(QStringLiteral("total")),
                       o.optional<qint64>(QStringLiteral("pendingRequests"))};
        }
    };
    QList<Day> days;
    static GuestDays decode(const Json::Object &o)
    {
        return GuestDays{o.optional<QList<Day>>(QStringLiteral("days")).value_or(QList<Day>())};
    }
};

struct PlanDays {
    struct Todo {
        QString label;
        static Todo decode(const Json::Object &o) { return Todo{o.optional<QString>(QStringLiteral("label")).value_or(QString())}; }
    };
    struct Day {
        QString date;
        std::optional<QList<Todo>> todo;
        static Day decode(const Json::Object &o)
        {
            return Day{o.required<QString>(QStringLiteral("date")), o.optional<QList<Todo>>(QStringLiteral("todo"))};
        }
    };
    QList<Day> days;
    static PlanDays decode(const Json::Object &o)
    {
        return PlanDays{o.optional<QList<Day>>(QStringLiteral("days")).value_or(QList<Day>())};
    }
};

} // namespace

// Returns the first match in list order, so the list must run from early to late for this to be
// the nearest show. Dates are compared as text, which agrees with the calendar for ISO dates such
// as "2025-06-09" and "2025-06-10".
std::optional<DaySummary> TodayOffCard::nextShow(const QList<DaySummary> &days, const QString &date)
{
    for (const DaySummary &day : days) {
        if (day.date > date && TypeChip::isShow(day.type) && day.status != QStringLiteral("cancelled"))
            return day;
    }
    return std::nullopt;
}

QString TodayOffCard::headline(const DaySummary &show)
{
    QStringList words;
    if (show.place && !show.place->isEmpty())
        words.append(*show.place);
    // A city equal to the place is left out, so a place that is named after its city is not
    // printed twice.
    if (show.city && !show.city->isEmpty() && (!show.place || *show.city != *show.place))
        words.append(*show.city);
    const QString day = DayText::shortDay(show.date);
    return words.isEmpty() ? day : words.join(QStringLiteral(", ")) + QStringLiteral(" · ") + day;
}

QString TodayOffCard::countdown(const QString &date, const QString &target)
{
    const std::optional<QDate> from = DayFormat::iso(date);
    const std::optional<QDate> to = DayFormat::iso(target);
    if (!from || !to)
        return QString();
    const qint64 days = from->daysTo(*to);
    // Every difference of 1 or less ends up as "Tomorrow". That holds for targets from nextShow,
    // which are later than the date; other callers must pass a later target too.
    if (days > 1)
        return DayText::format("in %d days", {QString::number(days)});
    return L10n::t("Tomorrow");
}

// The three requests run one after another, and items keep that order: advancing, guests,
// requests, plan. The texts are taken by value because the coroutine outlives the caller's
// expression, and references to them could dangle after the first suspension. An answer that did
// not arrive is skipped without stopping the others.
QCoro::Task<QList<TodayOpenItem>> TodayOffCard::loadItems(AppStore &store, QString tour, QString date)
{
    QList<TodayOpenItem> items;
    // The store may be destroyed while a request is waiting, so this pointer is tested after each
    // co_await, before the store is used again. When it is gone, the items found so far are
    // returned.
    QPointer<AppStore> self = &store;
    const QString base = QStringLiteral("/api/v1/tours/") + API::segment(tour);
    if (store.can(QStringLiteral("advancing"))) {
        const auto advance = co_await store.fetch<AdvanceRows>(base + QStringLiteral("/advance"), QStringLiteral("advance-") + tour);
        if (!self)
            co_return items;
        if (advance) {
            for (const auto &row : advance->rows) {
                if (row.date != date)
                    continue;
                // 3 of 5 points gives the warning tone and 5 of 5 the accent tone. A total below 1
                // also warns, since nothing has been set up to be done.
                items.append(TodayOpenItem{
                    QStringLiteral("advance"),
                    L10n::t("Advancing") + QStringLiteral(" %1/%2").arg(row.done).arg(row.total),
                    QStringLiteral("checklist"),
                    row.done < row.total || row.total < 1 ? RBTone::Warning : RBTone::Accent,
                    DayText::format("%d of %d points done", {QString::number(row.done), QString::number(row.total)}),
                    TourSection::advance});
                break;
            }
        }
    }
    const auto guests = co_await store.fetch<GuestDays>(base + QStringLiteral("/guests"), QStringLiteral("guests-") + tour);
    if (!self)
        co_return items;
    if (guests) {
        for (const auto &day : guests->days) {
            if (day.date != date)
                continue;
            // The guest item appears whenever the day is in the answer, even with 0 guests; the
            // requests item below needs a count above 0.
            items.append(TodayOpenItem{QStringLiteral("guests"), L10n::t("Guests") + QLatin1Char(' ') + QString::number(day.total.value_or(0)),
                                       QStringLiteral("list.clipboard"), RBTone::Neutral, std::nullopt, TourSection::guests});
            if (day.pendingRequests && *day.pendingRequests > 0)
                items.append(TodayOpenItem{QStringLiteral("requests"),
                                           L10n::t("Open requests") + QLatin1Char(' ') + QString::number(*day.pendingRequests),
                                           QStringLiteral("hourglass"), RBTone::Warning, std::nullopt, TourSection::guests});
            break;
        }
    }
    if (store.can(QStringLiteral("schedule"))) {
        const auto plan = co_await store.fetch<PlanDays>(base + QStringLiteral("/plan"), QStringLiteral("plan-") + tour);
        if (!self)
            co_return items;
        if (plan) {
            for (const auto &day : plan->days) {
                if (day.date != date)
                    continue;
                if (day.todo && !day.todo->isEmpty()) {
                    QStringList labels;
                    for (const auto &todo : *day.todo)
                        labels.append(todo.label);
                    items.append(TodayOpenItem{QStringLiteral("plan"),
                                               L10n::t("Missing") + QStringLiteral(": ") + QString::number(day.todo->size()),
                                               QStringLiteral("exclamationmark.triangle"), RBTone::Warning,
                                               L10n::t("Missing") + QStringLiteral(": ") + labels.join(QStringLiteral(" · ")),
                                               TourSection::plan});
                }
                break;
            }
        }
    }
    co_return items;
}

TodayOffCard::TodayOffCard(AppStore &store, const QString &date, QWidget *parent)
    : QWidget(parent), m_store(store), m_date(date)
{
    m_column = RBBox::column(this);
    // The redraw comes first so the new show appears without waiting for the network. Using this
    // as context ends both connections with the card.
    connect(&store, &AppStore::daysChanged, this, [this] { rebuild(); reload(); });
    connect(&store, &AppStore::selectedTourIDChanged, this, [this] { rebuild(); reload(); });
    rebuild();
    reload();
}

QCoro::Task<> TodayOffCard::reload()
{
    const std::optional<DaySummary> next = nextShow(m_store.days(), m_date);
    const QString identity = m_store.selectedTourID().value_or(QString()) + (next ? next->date : QString());
    // The store can signal many times for the same tour and show. Returning here, before the
    // generation is raised, lets a load already under way finish and keep its result.
    if (identity == m_identity)
        co_return;
    // Set before the first suspension, so that a signal arriving during the load is recognised as
    // a repeat.
    m_identity = identity;
    const quint64 generation = ++m_generation;
    // Without a tour or a coming show there is nothing to ask for. The generation has already been
    // raised, so an older load still waiting cannot bring its items back.
    if (!m_store.selectedTourID() || !next) {
        m_items.clear();
        rebuild();
        co_return;
    }
    const QString tour = *m_store.selectedTourID();
    // Guards the card across the wait. It has to be the first test afterwards, because
    // m_generation and m_store are members of the card.
    QPointer<TodayOffCard> self = this;
    QList<TodayOpenItem> items = co_await loadItems(m_store, tour, next->date);
    // A newer load (another tour or show) or a card that went away drops this answer.
    if (!self || generation != m_generation || m_store.selectedTourID() != tour)
        co_return;
    m_items = items;
    rebuild();
}

// Draws the whole card anew from the store's days and m_items, so it must run after either
// changes. It starts no request itself.
void TodayOffCard::rebuild()
{
    DayUi::clear(m_column);
    const std::optional<DaySummary> next = nextShow(m_store.days(), m_date);
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 8);
    // Stays null when no show is left, and the card then gets no "Open day" button.
    QWidget *accessory = nullptr;
    if (!next) {
        column->addWidget(new RBEmptyCardLine(L10n::t("No more shows on this tour.")));
    } else {
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        text->addWidget(DayUi::label(headline(*next), Fs::title3(), DayUi::Tone::Primary, true));
        text->addWidget(DayUi::label(countdown(m_date, next->date), Fs::callout(), DayUi::Tone::Secondary));
        column->addLayout(text);
        if (!m_items.isEmpty()) {
            auto *buttons = new QWidget;
            auto *flow = new RBFlowLayout(8, 8, buttons);
            flow->setContentsMargins(0, 0, 0, 0);
            for (const TodayOpenItem &item : std::as_const(m_items)) {
                auto *button = new QPushButton(RBSymbol::icon(item.icon, item.tone.color()), item.title);
                button->setFont(Fs::callout());
                RBSecondaryButtonStyle::shared()->apply(button);
                button->setToolTip(item.help.value_or(item.title));
                // Section and date are copied for the click handler: the item belongs to m_items,
                // which a later load replaces, and next ends with this function.
                const TourSection section = item.section;
                const QString date = next->date;
                connect(button, &QPushButton::clicked, this, [this, section, date] { DayActions::jump(m_store, section, date); });
                flow->addWidget(button);
            }
            column->addWidget(buttons);
        }
        QPushButton *open = DayUi::textButton(L10n::t("Open day"), QStringLiteral("arrow.right"));
        open->setToolTip(L10n::t("Open day") + QStringLiteral(": ") + DayText::shortDay(next->date));
        const QString date = next->date;
        connect(open, &QPushButton::clicked, this, [this, date] { m_store.setSelectedDate(date); });
        accessory = open;
    }
    m_card = new RBCard(L10n::t("Next show"), QStringLiteral("music.mic"), 16, content, accessory);
    m_column->addWidget(m_card);
}
