/*
 * Draws one day's guest data as a scrolling column and sends clicks back to the shared guests
 * model. setData stores the data and calls rebuild, which compares it with what each section was
 * last built from and refills just the host widgets whose input changed. The filter bar and the
 * table are made once in the constructor; refreshTable brings chips and rows up to date after a
 * rebuild and on the model's own signals. The methods that build sections read m_d unchecked, so
 * they rely on rebuild returning early while there is no data.
 */
#include "guests/views/GuestsDayPane.h"

#include "design/RBBox.h"
#include "design/RBSearchField.h"
#include "design/Ask.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/DayUi.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBEmptyState.h"
#include "design/RBFilterChip.h"
#include "design/RBFlowLayout.h"
#include "design/RBIconLabel.h"
#include "design/RBInlineMessage.h"
#include "design/RBPageHeader.h"
#include "design/RBPill.h"
#include "design/RBReadableColumn.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"
#include "design/RBSurface.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "guests/GuestsFormat.h"
#include "guests/GuestsModel.h"
#include "guests/views/GuestsPassesTile.h"
#include "guests/views/GuestsTable.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace {

GuestsModel &model()
{
    return GuestsModel::shared();
}

// Falls back to 1.15 when the text scale is zero or negative, so that widths derived from it never
// collapse.
double scale()
{
    return Fs::textScale() > 0 ? Fs::textScale() : 1.15;
}

// The label is the English text, translated when the constructor makes the chip, not when this
// static table is set up.
struct ChipSpec {
    GuestsFilter filter;
    const char *label;
    RBTone tone;
};

// The order here is the order of the chips on screen.
const ChipSpec kChips[] = {
    {GuestsFilter::all, "All", RBTone::Neutral},
    {GuestsFilter::pending, "Waiting", RBTone::Warning},
    {GuestsFilter::approved, "Approved", RBTone::Neutral},
    {GuestsFilter::arrived, "Arrived", RBTone::Accent},
    {GuestsFilter::declined, "Declined", RBTone::Danger},
};

// Puts a widget into a host that holds only it, replacing what was there.
void replace(QWidget *host, QWidget *widget)
{
    DayUi::clear(host->layout());
    if (widget)
        host->layout()->addWidget(widget);
    // A host without a widget is hidden, and a box layout keeps no spacing for a hidden widget, so
    // the sections around it close up.
    RBWidgets::setShown(host, widget != nullptr);
}

// The layout made here is the one replace() fills; a widget without a layout cannot be passed to
// it. The new host has no parent until it is added to the column.
QWidget *host()
{
    auto *w = new QWidget;
    RBBox::column(w, 16);
    return w;
}

} // namespace

// The first part stays at 760 for scales below 1 while the second shrinks with them: at 0.5 the
// width is 760 + 70 = 830, at 2 it is 1520 + 280 = 1800.
int GuestsDayPane::readableWidth()
{
    const double s = scale();
    return Fs::round(760 * std::max(s, 1.0)) + int(140 * s);
}

GuestsDayPane::GuestsDayPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(QStringLiteral("guestsDayPane"));
    auto *outer = RBBox::column(this);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RBWidgets::scrollBarAhead(scroll);
    rbCanvas(scroll->viewport());
    outer->addWidget(scroll);

    auto *content = new QWidget;
    m_column = RBBox::column(content, 16, {24, 24, 24, 24});
    // Into the scroll area before it is filled: the area measures the page it is given, which
    // the window measures again once it places the pane.
    scroll->setWidget(new RBReadableColumn(content, readableWidth()));
    // The hosts hold fixed places in the column, so a section can be replaced or emptied later
    // without working out where it belongs.
    m_headerHost = host();
    m_statsHost = host();
    m_noticesHost = host();
    m_emptyHost = host();
    m_column->addWidget(m_headerHost);
    m_column->addWidget(m_statsHost);
    m_column->addWidget(m_noticesHost);
    m_column->addWidget(m_emptyHost);

    // The filter bar: chips and the search, built once.
    m_filterBar = new QWidget;
    auto *bar = new QBoxLayout(QBoxLayout::LeftToRight, m_filterBar);
    m_filterLayout = bar;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(12);
    auto *chips = new QWidget;
    m_chipsHost = chips;
    auto *flow = new RBFlowLayout(6, 6, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const ChipSpec &spec : kChips) {
        const GuestsFilter filter = spec.filter;
        // The chip starts with count 0 and unselected; refreshTable gives it its real state.
        auto *chip = new RBFilterChip(L10n::t(spec.label), 0, spec.tone, false, [filter] {
            // A click on the chosen filter goes back to showing all guests, so each chip also
            // works as its own off switch.
            model().setFilter(model().filter() == filter ? GuestsFilter(GuestsFilter::all) : filter);
        });
        // The raw value is kept as the object name because refreshTable turns it back into the
        // filter. Renaming a chip would break that lookup.
        chip->setObjectName(filter.rawValue());
        m_chips.append(chip);
        flow->addWidget(chip);
    }
    bar->addWidget(chips, 1);
    m_search = new QLineEdit;
    m_search->setPlaceholderText(L10n::t("Search guests"));
    RBSearchField::screenSearch(m_search);
    m_search->setAccessibleName(L10n::t("Search guests"));
    // arrangeFilterBar uses the same formula to decide whether the bar fits on one line; the two
    // have to change together.
    m_search->setFixedWidth(16 * Fs::scaled(13));
    m_search->setText(model().search());
    // The field's clear button says what it does to readers.
    RBWidgets::clearButtonOnUse(m_search, [](QToolButton *clear) { clear->setAccessibleName(L10n::t("Clear search")); });
    // textEdited fires for the user's edits and not for setText, so text copied from the model
    // into the field is not sent back to the model.
    connect(m_search, &QLineEdit::textEdited, this, [](const QString &text) { model().setSearch(text); });
    bar->addWidget(m_search);
    m_column->addWidget(m_filterBar);

    m_table = new GuestsTable([this](const GuestsRow &row) { askDelete(row); });
    m_table->setTabAnchor(m_search);
    m_column->addWidget(m_table);
    m_column->addStretch(1);

    connect(&model(), &GuestsModel::tableChanged, this, [this] {
        // Compared first because setText moves the cursor to the end and drops the undo history,
        // which would disturb someone typing in the middle of the text.
        if (m_search->text() != model().search())
            m_search->setText(model().search()); // "Show all guests" clears it
        refreshTable();
    });
    connect(&model(), &GuestsModel::busyRowChanged, this, &GuestsDayPane::refreshTable);
    // The neighbouring shows come from the model's day list and not from the day's data, so
    // setData with equal data would not notice that they changed.
    connect(&model(), &GuestsModel::daysChanged, this, [this] {
        if (m_d)
            rebuild(); // the neighbouring shows may have changed
    });
}

void GuestsDayPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeFilterBar();
}

// Wide: the chips at their natural size, at least 8 points, the search at its width. Narrow:
// the search at full width above the chips.
void GuestsDayPane::arrangeFilterBar()
{
    // The cast relies on the constructor having given the chips' host an RBFlowLayout.
    auto *flow = static_cast<RBFlowLayout *>(m_chipsHost->layout());
    int chipsWidth = 0;
    for (RBFilterChip *chip : std::as_const(m_chips))
        chipsWidth += chip->sizeHint().width();
    // There is one gap fewer than there are chips, so five chips add four gaps. The lower bound
    // keeps an empty list from adding a negative gap.
    chipsWidth += int(flow->itemSpacing()) * int(std::max<qsizetype>(0, m_chips.size() - 1));
    // The 48 stands for the column's left and right margins of 24 each, used while the bar has no
    // width of its own.
    const int available = m_filterBar->width() > 0 ? m_filterBar->width() : width() - 48;
    const int searchWidth = 16 * Fs::scaled(13);
    // The sum is the chips, the 12 point gap, 8 points to spare and the search. Chips of 400 with
    // a search of 208 need 400 + 12 + 8 + 208 = 628; at 627 the bar stacks.
    const bool wide = chipsWidth + 12 + 8 + searchWidth <= available;
    // The chips were added to the layout first, so running it from bottom to top is what puts the
    // search above them.
    const QBoxLayout::Direction direction = wide ? QBoxLayout::LeftToRight : QBoxLayout::BottomToTop;
    if (m_filterLayout->direction() == direction)
        return;
    m_filterLayout->setDirection(direction);
    m_filterLayout->setSpacing(wide ? 12 : 8);
    if (wide)
        m_search->setFixedWidth(searchWidth);
    else {
        // setFixedWidth had set both the minimum and the maximum, so both must be released before
        // the field can stretch.
        m_search->setMinimumWidth(0);
        m_search->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// An empty m_d is unequal to every value, so the first call gets past the comparison and builds
// the page.
void GuestsDayPane::setData(const GuestsDayData &d)
{
    // The same show again (a refresh) keeps every row, the scroll position and the search.
    if (m_d == d)
        return;
    m_d = d;
    rebuild();
}

void GuestsDayPane::rebuild()
{
    if (!m_d)
        return;
    const GuestsDayData &d = *m_d;
    // Each part is built again only when what it shows changed: a refresh that changed one
    // request leaves the header, the tiles and the notices as they are.
    const auto [previous, next] = GuestsFormat::neighbours(model().days(), d.date);
    // The key holds all the header depends on, including the date its "Open day" button is bound
    // to. The "today" entry is needed because a day can become today, or stop being it, while its
    // data stays equal. The control character between the parts keeps "ab" + "c" apart from "a" +
    // "bc".
    const QString headerKey = QStringList{GuestsFormat::paneTitle(d), GuestsFormat::paneSubtitle(d),
                                          d.date == DayFormat::todayISO() ? QStringLiteral("today") : QString(),
                                          previous.value_or(QString()), next.value_or(QString()), d.date}
                                  .join(QChar(0x1f));
    if (!m_header || headerKey != m_headerKey) {
        m_headerKey = headerKey;
        // headerActions also sets m_previous and m_next, so these pointers change together with
        // the header.
        m_header = new RBPageHeader(GuestsFormat::paneTitle(d), GuestsFormat::paneSubtitle(d), {}, headerActions());
        m_header->setContentsMargins(0, 0, 0, 4);
        replace(m_headerHost, m_header);
    }
    // The values are matched to the fields of Parts by position. Several of them are bools, so two
    // in the wrong order would still compile.
    const Parts parts{d.summary, d.passes, d.manager, d.closed, d.settings, d.onlyOwn, d.rows.isEmpty(), d.canRequest};
    // On the first build this short-circuits the conditions below before they read the empty
    // m_parts.
    const bool first = !m_parts;
    // The manager flag counts here because the waiting tile takes its warning colour only for a
    // manager.
    if (first || m_parts->summary != parts.summary || m_parts->passes != parts.passes || m_parts->manager != parts.manager)
        replace(m_statsHost, buildStats());
    if (first || m_parts->closed != parts.closed || m_parts->settings != parts.settings || m_parts->onlyOwn != parts.onlyOwn)
        replace(m_noticesHost, buildNotices());
    // This looks at all the day's rows, not at the filtered ones: a filter or search without
    // matches keeps the bar and the table on screen, so it can be undone.
    const bool empty = d.rows.isEmpty();
    if (first || m_parts->empty != parts.empty || m_parts->canRequest != parts.canRequest || m_parts->manager != parts.manager) {
        if (empty) {
            const bool manager = d.manager;
            // Stays empty for someone who may not request, and the empty state is then given no
            // action title.
            std::optional<QString> action;
            if (d.canRequest)
                action = manager ? L10n::t("Add guest") : L10n::t("Request guests");
            auto *state = new RBEmptyState(
                QStringLiteral("person.2"), L10n::t("No guests for this show yet"),
                manager ? L10n::t("Band and crew request their guests here. You approve them and print the door list for the box office.")
                        : L10n::t("Request tickets for your friends and family. The tour manager approves them."),
                action, QStringLiteral("person.badge.plus"), false, [] { model().setSheet(GuestsSheet::add()); });
            state->setContentsMargins(0, 24, 0, 24);
            // The pane's bar has its "Add guest" too: this one is heard with what it answers.
            RBAccessible::nameAfter(state, L10n::t("No guests for this show yet"));
            m_empty = state;
            replace(m_emptyHost, state);
        } else {
            m_empty = nullptr;
            replace(m_emptyHost, nullptr);
        }
    }
    // Stored only after all the comparisons above, which need the previous values.
    m_parts = parts;
    RBWidgets::setShown(m_filterBar, !empty);
    RBWidgets::setShown(m_table, !empty);
    // Runs on every rebuild, since a change inside the rows is not recorded in Parts and triggers
    // none of the branches above.
    refreshTable();
}

void GuestsDayPane::refreshTable()
{
    for (RBFilterChip *chip : std::as_const(m_chips)) {
        const GuestsFilter filter = *GuestsFilter::fromRawValue(chip->objectName());
        chip->setCount(model().count(filter));
        chip->setSelected(model().filter() == filter);
    }
    // An empty list is not passed on, because rebuild hides the table in that case.
    if (m_d && !m_d->rows.isEmpty())
        m_table->setRows(*m_d, model().visibleRows());
}

QWidget *GuestsDayPane::headerActions()
{
    const GuestsDayData &d = *m_d;
    auto *row = new QWidget;
    auto *line = RBBox::row(row, 8);
    if (d.date == DayFormat::todayISO())
        line->addWidget(new RBPill(L10n::t("Today"), RBTone::Accent, {}, RBPill::Style::Solid));
    const auto [previous, next] = GuestsFormat::neighbours(model().days(), d.date);
    // Makes one arrow button and adds it to the row. The text goes in as English, since
    // neighbourHelp takes it together with the target and the shortcut's native spelling.
    auto stepper = [&](const QString &symbol, const char *english, const std::optional<QString> &target, int key) {
        auto *button = new QToolButton;
        button->setIcon(RBSymbol::icon(symbol));
        button->setAccessibleName(RBSymbol::label(symbol));
        const QKeySequence shortcut(Qt::CTRL | key);
        button->setShortcut(shortcut);
        button->setToolTip(GuestsFormat::neighbourHelp(english, target, shortcut.toString(QKeySequence::NativeText)));
        // At either end of the tour the arrow stays in place but disabled, and Qt does not trigger
        // the shortcut of a disabled button.
        button->setEnabled(target.has_value());
        if (target) {
            // Copied for the click handler, because target refers to a local variable that is gone
            // once headerActions returns.
            const QString date = *target;
            connect(button, &QToolButton::clicked, this, [date] { model().setSelection(GuestsSelection::day(date)); });
        }
        line->addWidget(button);
        return button;
    };
    m_previous = stepper(QStringLiteral("chevron.left"), "Previous show", previous, Qt::Key_BracketLeft);
    m_next = stepper(QStringLiteral("chevron.right"), "Next show", next, Qt::Key_BracketRight);
    auto *open = new QPushButton(RBSymbol::icon(QStringLiteral("calendar")), L10n::t("Open day"));
    open->setObjectName(QStringLiteral("openDay"));
    RBSecondaryButtonStyle::shared()->apply(open);
    open->setToolTip(L10n::t("Open this day in Days"));
    const QString date = d.date;
    connect(open, &QPushButton::clicked, this, [this, date] {
        m_store.setSection(TourSection::days);
        m_store.setSelectedDate(date);
    });
    line->addWidget(open);
    return row;
}

QWidget *GuestsDayPane::buildStats()
{
    const GuestsDayData &d = *m_d;
    const GuestsSummary &s = d.summary;
    // Passes without a quota are left out; if none has one, the passes tile is not made.
    QList<GuestsPass> quota;
    for (const GuestsPass &pass : d.passes) {
        if (pass.quota)
            quota.append(pass);
    }
    // The number matches the tiles added below: three fixed ones, and the passes tile when there
    // are quotas.
    m_stats = new RBStatGrid(quota.isEmpty() ? 3 : 4);
    m_stats->addTile(new RBStatTile(L10n::t("Tickets approved"), GuestsFormat::approvedValue(s), GuestsFormat::approvedCaption(s)));
    // Only a manager with at least one open request sees the warning colour; others see the same
    // number without a tone.
    m_stats->addTile(new RBStatTile(L10n::t("Waiting for approval"), QString::number(s.pendingRequests),
                                    GuestsFormat::waitingCaption(s),
                                    d.manager && s.pendingRequests > 0 ? std::optional<RBTone>(RBTone::Warning) : std::nullopt));
    m_stats->addTile(new RBStatTile(L10n::t("Tickets checked in"), GuestsFormat::checkedInValue(s),
                                    L10n::t("Tick guests off at the door"),
                                    GuestsFormat::allCheckedIn(s) ? std::optional<RBTone>(RBTone::Accent) : std::nullopt));
    if (!quota.isEmpty())
        m_stats->addTile(new GuestsPassesTile(quota));
    return m_stats;
}

QWidget *GuestsDayPane::buildNotices()
{
    const GuestsDayData &d = *m_d;
    QList<QWidget *> items;
    // A closed list takes precedence over its deadline, so the two are never shown together.
    if (d.closed) {
        items.append(new RBInlineMessage(L10n::t("The guest list for this show is closed."), RBTone::Warning, QStringLiteral("lock")));
    } else if (d.settings.cutoffDate) {
        auto *deadline = new RBIconLabel(GuestsFormat::deadlineText(d.settings), QStringLiteral("clock"));
        deadline->setFont(Fs::callout());
        deadline->setObjectName(QStringLiteral("deadline"));
        items.append(deadline);
    }
    if (d.onlyOwn)
        items.append(new RBInlineMessage(L10n::t("You see your own requests. The tour manager approves them."), RBTone::Neutral,
                                         QStringLiteral("info.circle")));
    // Returning null makes replace() hide the host. m_notices is reset as well, so that notices()
    // does not hand out the widget being replaced.
    if (items.isEmpty()) {
        m_notices = nullptr;
        return nullptr;
    }
    m_notices = new QWidget;
    auto *column = RBBox::column(m_notices, 8);
    for (QWidget *item : items)
        column->addWidget(item);
    return m_notices;
}

void GuestsDayPane::askDelete(const GuestsRow &row)
{
    // m_confirm covers the time the question is open, m_deleting the time from the answer until
    // the removal has finished.
    if (m_confirm || m_deleting)
        return; // one question, and one delete, at a time
    QPointer<GuestsDayPane> self = this;
    m_confirm = Ask::destructive(this, L10n::t("Delete this guest?"), QString(),
                                 L10n::t("Delete {name}").replace(QStringLiteral("{name}"), row.displayName()), this, [this, row, self] {
                                     m_deleting = true;
                                     // The coroutine takes the pane and the row as parameters, not
                                     // captures: parameters are copied into its frame, while the
                                     // captures of this temporary lambda would be gone after the
                                     // first suspension. The QPointer lets it find out afterwards
                                     // whether the pane still exists.
                                     [](QPointer<GuestsDayPane> pane, GuestsRow r) -> QCoro::Task<> {
                                         co_await model().remove(r);
                                         if (pane)
                                             pane->m_deleting = false;
                                     }(self, row);
                                 });
    m_confirm->setObjectName(QStringLiteral("deleteGuest"));
    // Closed: one question at a time, and after "Delete" no new one while the delete runs.
    connect(m_confirm, &QDialog::finished, this, [this, box = m_confirm.data()] {
        m_confirm = nullptr;
        if (box->clickedButton() && box->clickedButton()->objectName() == QLatin1String(Ask::ActionButton))
            m_deleting = true;
    });
}
