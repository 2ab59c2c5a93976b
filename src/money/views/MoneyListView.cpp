#include "money/views/MoneyListView.h"

#include "design/RBBox.h"
#include "design/RBListKeys.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Placeholder.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBEmptyState.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBRowSync.h"
#include "design/RBLoading.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "money/views/MoneyListRows.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kKeyRole = Qt::UserRole;
// Marks the section titles and notes among the list's row widgets.
constexpr const char *kNoteProperty = "moneyListNote";

// Rows of one shape are equally high: a show's row with or without its payout, its state and
// today's day; an invoice's row.
int showShape(const MoneyRow &row, const QString &today)
{
    const bool total = row.result && row.result->total;
    return (total ? 1 : 0) | (MoneyShowRow::statusBadge(row, today) ? 2 : 0) | (row.date == today ? 4 : 0);
}
constexpr int kInvoiceShape = 8;
// The rows around them: a page's row (with a count or without) and a section's title. A long
// tour's list makes these too as they come into view, the ones below its hundreds of shows
// among them.
constexpr int kPageShape = 16;
constexpr int kCountedPageShape = 17;
constexpr int kSectionShape = 18;

QString quickExpenseHelp()
{
    return L10n::t("Quick expense") + u" ("_s
        + QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E).toString(QKeySequence::NativeText) + u')';
}

QStringList entriesOf(const QToolButton *button)
{
    QStringList out;
    for (const QAction *action : button->menu()->actions())
        out << (action->isSeparator() ? u"-"_s : action->text());
    return out;
}

} // namespace

MoneyListView::MoneyListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store), m_keptRows(lastNamed())
{
    auto *layout = RBBox::column(this, 6, {8, 6, 8, 8});

    auto *toolbar = new QHBoxLayout;
    toolbar->addStretch(1);
    m_export = new QToolButton;
    m_export->setIcon(RBSymbol::icon(u"square.and.arrow.up"_s));
    m_export->setText(L10n::t("Export"));
    m_export->setToolTip(L10n::t("Export"));
    m_export->setPopupMode(QToolButton::InstantPopup);
    m_export->setAutoRaise(true);
    m_export->setMenu(new QMenu(m_export));
    m_new = new QToolButton;
    m_new->setIcon(RBSymbol::icon(u"plus"_s));
    m_new->setText(L10n::t("New"));
    m_new->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_new->setToolTip(quickExpenseHelp());
    m_new->setPopupMode(QToolButton::InstantPopup);
    m_new->setAutoRaise(true);
    m_new->setMenu(new QMenu(m_new));
    toolbar->addWidget(m_export);
    toolbar->addWidget(m_new);
    layout->addLayout(toolbar);

    // Shift-Ctrl-E opens a new receipt wherever the "Quick expense" entry exists.
    m_quickExpense = new QAction(RBSymbol::icon(u"cart.badge.plus"_s), L10n::t("Quick expense"), this);
    m_quickExpense->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    m_quickExpense->setShortcutContext(Qt::WindowShortcut);
    connect(m_quickExpense, &QAction::triggered, this, [] { MoneyModel::shared().setSheet(MoneySheet::forReceipt(std::nullopt)); });
    addAction(m_quickExpense);

    auto *content = new QWidget;
    m_stack = new QStackedLayout(content);
    m_list = new QListWidget;
    m_list->setAccessibleName(L10n::t("Money"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RBAccessible::setWidgetRows(m_list);
    m_stack->addWidget(m_list);
    layout->addWidget(content, 1);
    // Rows draw their own texts: the chosen row gets the soft accent so they stay readable.
    const auto colourSelection = [this] {
        QPalette palette = m_list->palette();
        palette.setColor(QPalette::Highlight, RB::accentSoft());
        palette.setColor(QPalette::HighlightedText, RB::label());
        m_list->setPalette(palette);
    };
    colourSelection();
    connect(&AppLook::shared(), &AppLook::changed, this, [this, colourSelection] {
        colourSelection();
        // Rows take their fonts and colours when they are built: all are built again.
        m_shown.reset();
        m_list->clear();
        m_menusFrom.clear();
        refresh();
    });

    connect(m_list, &QListWidget::itemClicked, this, [](QListWidgetItem *item) {
        const QString key = item->data(kKeyRole).toString();
        if (!key.isEmpty())
            MoneyModel::shared().setSelection(key);
    });
    RBListKeys::follow(m_list, [](const QModelIndex &index) {
        const QString key = index.data(kKeyRole).toString();
        if (!key.isEmpty())
            MoneyModel::shared().setSelection(key);
    });
    connect(&MoneyModel::shared(), &MoneyModel::changed, this, &MoneyListView::refresh);
    connect(&store, &AppStore::selectedTourIDChanged, this, [this] {
        refresh();
        load();
    });
    connect(&store, &AppStore::lastUpdateChanged, this, &MoneyListView::load);
    refresh();
}

void MoneyListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    load();
    if (m_statePending)
        showState();
}

void MoneyListView::showState()
{
    m_statePending = false;
    if (m_state0) {
        m_state0->deleteLater();
        m_state0 = nullptr;
    }
    if (m_makeState) {
        QWidget *shown = m_makeState();
        m_stack->addWidget(shown);
        m_stack->setCurrentWidget(shown);
        m_state0 = shown;
    } else {
        m_stack->setCurrentWidget(m_list);
    }
}

void MoneyListView::load()
{
    QPointer<AppStore> store = &m_store;
    [](QPointer<AppStore> store) -> QCoro::Task<> {
        if (store)
            co_await MoneyModel::shared().load(*store);
    }(store);
}

QStringList MoneyListView::keys() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i) {
        const QString key = m_list->item(i)->data(kKeyRole).toString();
        if (!key.isEmpty())
            out << key;
    }
    return out;
}

QStringList MoneyListView::exportEntries() const
{
    return entriesOf(m_export);
}

QStringList MoneyListView::newEntries() const
{
    return entriesOf(m_new);
}

void MoneyListView::refresh()
{
    const MoneyModel &model = MoneyModel::shared();
    // The page of a state is made only when the state changes: a refresh in the same state
    // builds nothing.
    QString state;
    std::function<QWidget *()> make;
    if (!m_store.selectedTourID()) {
        state = u"tour"_s;
        make = [] { return new Placeholder(u"music.mic"_s, L10n::t("Select a tour")); };
    } else if (model.gate() != MoneyModel::Gate::ok) {
        state = u"denied"_s;
        make = [] { return new RBEmptyState(u"hand.raised"_s, L10n::t("You don't have access to this.")); };
    } else if (model.overview()) {
        state = u"list"_s;
    } else if (model.loading()) {
        state = u"loading"_s;
        make = [] { return new RBLoading(L10n::t("Loading money…")); };
    } else {
        state = u"empty"_s;
        make = [] { return new Placeholder(u"eurosign"_s, L10n::t("Nothing here yet.")); };
    }
    if (state != m_state) {
        m_state = state;
        m_makeState = std::move(make);
        m_statePending = true;
    }
    // A column not shown yet puts up the page of its state as it shows: the load it starts then
    // mostly takes the kept copies at once (the area opening while the service is out of
    // reach), and the page made now would go unseen, replaced by the rows.
    if (m_statePending && (isVisible() || !m_makeState))
        showState();
    if (m_state == u"list"_s)
        rebuildList();
    rebuildMenus();
    followSelection();
}

void MoneyListView::rebuildList()
{
    const MoneyModel &model = MoneyModel::shared();
    const MoneyOverview &overview = *model.overview();
    const MoneyRights &rights = overview.rights;
    const auto receipts = model.budget() ? model.budget()->receipts.size() : 0;

    // Nothing it shows changed: the five-minute refresh mostly brings the same answers, and
    // the model says "changed" for every selection and sheet as well.
    Shown shown{overview.rows,
                rights.artists,
                rights.tourArtists,
                rights.admin,
                rights.multi,
                rights.budget,
                rights.invoices,
                receipts,
                model.invoices() ? model.invoices()->rows : QList<MoneyInvoiceRow>()};
    if (shown == m_shown)
        return;
    m_shown = std::move(shown);

    // The rows named at the last build, in this column or the one before it (the area's
    // columns are made anew each time it opens, mostly on the same lists): a long tour's
    // hundreds of rows are named again only for lists that changed.
    std::optional<Named> &named = lastNamed().rows();
    const QString today = DayFormat::todayISO();
    const bool german = L10n::isGerman();
    if (!named || named->german != german || named->today != today || !(named->shown == *m_shown))
        named = Named{*m_shown, today, german, rowsOf(*m_shown, today)};

    // Rows are as high as their widget; section titles and notes keep their own width too.
    // A long tour makes its show and invoice rows as they come into view.
    RBRowSync::Options options;
    options.hint = [](QWidget *widget, int) {
        const QSize size = widget->sizeHint();
        const bool note = !qobject_cast<MoneyListRow *>(widget) && widget->property(kNoteProperty).toBool();
        return note ? size : QSize(0, size.height());
    };
    RBRowSync::sync(m_list, named->rows, options);
}

RBKeptRows<MoneyListView::Named> &MoneyListView::lastNamed()
{
    static auto *named = new RBKeptRows<Named>; // lives for the run
    return *named;
}

QList<RBRowSync::Row> MoneyListView::rowsOf(const Shown &shown, const QString &today)
{
    // Each row names what it is made from, so that a refresh builds only the rows whose record
    // changed and keeps the others (with the reader's place and the selection).
    QList<RBRowSync::Row> rows;
    rows.reserve(shown.rows.size() + shown.invoiceRows.size() + 12);
    const auto keyed = [](const QString &key) {
        return [key](QListWidgetItem *item) { item->setData(kKeyRole, key); };
    };
    const auto simple = [&rows, &keyed](const QString &key, const char *title, const QString &icon, const QString &count = {}) {
        rows.append({key, L10n::t(title) + u'\x1f' + icon + u'\x1f' + count,
                     [title, icon, count]() -> QWidget * {
                         QLabel *trailing = nullptr;
                         if (!count.isEmpty()) {
                             trailing = RBWidgets::textLabel(count, false);
                             trailing->setFont(Fs::callout());
                         }
                         return new RBListRow(L10n::t(title), std::nullopt, nullptr, std::nullopt, false, new RBListIcon(icon),
                                              trailing);
                     },
                     keyed(key), count.isEmpty() ? kPageShape : kCountedPageShape});
    };
    const auto note = [](const QString &text, bool section) -> QWidget * {
        QLabel *label = RBWidgets::textLabel(text, !section);
        label->setFont(section ? Fs::weighted(Fs::caption(), QFont::DemiBold) : Fs::callout());
        RBWidgets::setForeground(label, RB::secondaryLabel());
        label->setContentsMargins(6, section ? 10 : 2, 6, 2);
        label->setProperty(kNoteProperty, true);
        return label;
    };
    const auto unselectable = [](QListWidgetItem *item) { item->setFlags(Qt::NoItemFlags); };
    const auto section = [&rows, &note, &unselectable](const char *title) {
        const QString text = L10n::t(title);
        rows.append({u"section:"_s + QLatin1String(title), text, [text, note] { return note(text, true); }, unselectable, kSectionShape});
    };

    simple(u"overview"_s, "Overview", u"chart.bar.xaxis"_s);
    section("Settlements");
    if (shown.rows.isEmpty()) {
        const bool unassigned = shown.tourArtists.value_or(0) > 0 && shown.artists.isEmpty() && !shown.admin;
        const QString text = L10n::t(unassigned ? "No artists for you yet" : "No shows yet");
        rows.append({u"note:shows"_s, text, [text, note] { return note(text, false); }, unselectable});
    }
    for (const MoneyRow &row : shown.rows) {
        const QString key = row.id();
        rows.append({key, MoneyShowRow::content(row, shown.multi, today),
                     [row, multi = shown.multi, today] { return new MoneyShowRow(row, multi, today); }, keyed(key), showShape(row, today)});
    }
    if (shown.budget) {
        section("Budget");
        simple(u"budget"_s, "Budget", u"chart.pie"_s);
        simple(u"crew"_s, "Crew & band fees", u"person.2"_s);
        simple(u"receipts"_s, "Receipts", u"doc.text.image"_s, shown.receipts > 0 ? QString::number(shown.receipts) : QString());
    }
    if (shown.invoices) {
        section("Invoices");
        simple(u"invoices"_s, "All invoices", u"doc.plaintext"_s);
        for (const MoneyInvoiceRow &row : shown.invoiceRows) {
            const QString key = MoneySelection::invoiceKey(row.id);
            rows.append({key, MoneyInvoiceRowView::content(row), [row, multi = shown.multi] { return new MoneyInvoiceRowView(row, multi); },
                         keyed(key), kInvoiceShape});
        }
    }
    if (shown.admin) {
        section("More");
        simple(u"access"_s, "Money access", u"lock"_s);
    }
    return rows;
}

void MoneyListView::rebuildMenus()
{
    const MoneyModel &model = MoneyModel::shared();
    const std::optional<MoneyOverview> &overview = model.overview();
    // The menus are made again only when what they offer changed (the model says "changed" for
    // every selection and sheet as well, also from inside an entry of these menus).
    const std::optional<Tour> selected = m_store.selectedTour();
    const std::optional<MoneyRights> offered = overview ? std::optional(overview->rights) : std::nullopt;
    const QString from = QStringList{m_store.selectedTourID().value_or(QString()), selected ? selected->name : QString(),
                                     model.budget() ? model.budget()->zip.value_or(QString()) : QString(),
                                     model.invoices() ? model.invoices()->csv.value_or(QString()) : QString(),
                                     offered ? u"r"_s : QString(),
                                     offered && offered->budgetEdit ? u"b"_s : QString(),
                                     offered && offered->invoicesEdit ? u"i"_s : QString(),
                                     offered && offered->ticketsImport ? u"t"_s : QString(),
                                     offered && offered->ai ? u"a"_s : QString(),
                                     model.invoices() && !model.invoices()->shows.isEmpty() ? u"s"_s : QString(), m_state,
                                     L10n::t("New")}
                             .join(u'\x1f');
    if (from == m_menusFrom)
        return;
    m_menusFrom = from;
    QMenu *exports = m_export->menu();
    exports->clear();
    m_export->setEnabled(overview.has_value());
    if (const auto tour = m_store.selectedTourID()) {
        const QString name = selected ? selected->name : *tour;
        if (model.budget() && model.budget()->zip) {
            const QString path = *model.budget()->zip;
            exports->addAction(L10n::t("Receipts as ZIP"), this, [this, path, name] {
                MoneyModel::shared().openFile(m_store, path, u"Receipts "_s + name + u".zip"_s);
            });
        }
        if (model.invoices() && model.invoices()->csv) {
            const QString path = *model.invoices()->csv;
            exports->addAction(L10n::t("Invoices as CSV"), this, [this, path, name] {
                MoneyModel::shared().openFile(m_store, path, u"Invoices "_s + name + u".csv"_s);
            });
        }
        exports->addSeparator();
        const QString web = u"/t/"_s + API::segment(*tour) + u"/money"_s;
        exports->addAction(L10n::t("Open in browser"), this, [this, web] { m_store.openWeb(web); });
    }

    QMenu *news = m_new->menu();
    news->clear();
    const std::optional<MoneyRights> rights = overview ? std::optional(overview->rights) : std::nullopt;
    m_new->setEnabled(rights && (rights->budgetEdit || rights->invoicesEdit || rights->ticketsImport));
    m_quickExpense->setEnabled(rights && rights->budgetEdit && m_state == u"list"_s);
    if (!rights)
        return;
    const auto open = [news](const char *title, const QString &icon, MoneySheet sheet) {
        QAction *action = news->addAction(RBSymbol::icon(icon), L10n::t(title));
        QObject::connect(action, &QAction::triggered, news, [sheet] { MoneyModel::shared().setSheet(sheet); });
        return action;
    };
    if (rights->budgetEdit) {
        QAction *quick = open("Quick expense", u"cart.badge.plus"_s, MoneySheet::forReceipt(std::nullopt));
        quick->setShortcut(m_quickExpense->shortcut());
        quick->setShortcutContext(Qt::WidgetShortcut); // the column's own action answers the keys
        open("Add budget line", u"list.bullet.rectangle"_s, MoneySheet::forLine(std::nullopt));
    }
    if (rights->invoicesEdit && model.invoices() && !model.invoices()->shows.isEmpty())
        open("New invoice", u"doc.badge.plus"_s, MoneySheet::forNewInvoice());
    if (rights->ticketsImport && rights->ai)
        open("Read ticket report", u"sparkles"_s, MoneySheet::forTickets());
}

void MoneyListView::followSelection()
{
    const QString selection = MoneyModel::shared().selection().value_or(u"overview"_s);
    // The model says "changed" for every answer, sheet and page it loads: mostly the row chosen
    // already, found without reading every row of a long list.
    if (const QListWidgetItem *current = m_list->currentItem(); current && current->data(kKeyRole).toString() == selection)
        return;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        if (item->data(kKeyRole).toString() == selection) {
            if (m_list->currentItem() != item)
                m_list->setCurrentItem(item);
            return;
        }
    }
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
}
