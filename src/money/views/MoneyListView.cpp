#include "money/views/MoneyListView.h"

#include "design/RBListKeys.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "days/Placeholder.h"
#include "design/AppLook.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBEmptyState.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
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

using namespace Qt::StringLiterals;

namespace {

constexpr int kKeyRole = Qt::UserRole;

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

MoneyListView::MoneyListView(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);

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
        m_shown.reset(); // rows take their fonts and colours when they are built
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
        if (m_state0) {
            m_state0->deleteLater();
            m_state0 = nullptr;
        }
        if (make) {
            QWidget *shown = make();
            m_stack->addWidget(shown);
            m_stack->setCurrentWidget(shown);
            m_state0 = shown;
        } else {
            m_stack->setCurrentWidget(m_list);
        }
        m_state = state;
    }
    if (m_state == u"list"_s)
        rebuildList();
    rebuildMenus();
    followSelection();
}

QListWidgetItem *MoneyListView::addSection(const QString &title)
{
    auto *item = new QListWidgetItem(m_list);
    item->setFlags(Qt::NoItemFlags);
    QLabel *label = RBWidgets::textLabel(title, false);
    label->setFont(Fs::weighted(Fs::caption(), QFont::DemiBold));
    RBWidgets::setForeground(label, RB::secondaryLabel());
    label->setContentsMargins(6, 10, 6, 2);
    item->setSizeHint(label->sizeHint());
    m_list->setItemWidget(item, label);
    return item;
}

QListWidgetItem *MoneyListView::addRow(const QString &key, QWidget *row)
{
    auto *item = new QListWidgetItem(m_list);
    item->setData(kKeyRole, key);
    // Rows take the column's width; their lines give way to it.
    item->setSizeHint(QSize(0, row->sizeHint().height()));
    m_list->setItemWidget(item, row);
    return item;
}

void MoneyListView::rebuildList()
{
    const MoneyModel &model = MoneyModel::shared();
    const MoneyOverview &overview = *model.overview();
    const MoneyRights &rights = overview.rights;
    const auto receipts = model.budget() ? model.budget()->receipts.size() : 0;

    // Rebuilt only when something it shows changed: the five-minute refresh mostly brings the
    // same answers, and a rebuild would lose the reader's place.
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

    m_list->clear();
    const auto simple = [](const char *title, const QString &icon, QWidget *trailing = nullptr) {
        return new RBListRow(L10n::t(title), std::nullopt, nullptr, std::nullopt, false, new RBListIcon(icon), trailing);
    };
    addRow(u"overview"_s, simple("Overview", u"chart.bar.xaxis"_s));

    addSection(L10n::t("Settlements"));
    if (overview.rows.isEmpty()) {
        const bool unassigned = rights.tourArtists.value_or(0) > 0 && rights.artists.isEmpty() && !rights.admin;
        auto *item = new QListWidgetItem(m_list);
        item->setFlags(Qt::NoItemFlags);
        QLabel *note = RBWidgets::textLabel(L10n::t(unassigned ? "No artists for you yet" : "No shows yet"), true);
        note->setFont(Fs::callout());
        RBWidgets::setForeground(note, RB::secondaryLabel());
        note->setContentsMargins(6, 2, 6, 2);
        item->setSizeHint(note->sizeHint());
        m_list->setItemWidget(item, note);
    }
    for (const MoneyRow &row : overview.rows)
        addRow(row.id(), new MoneyShowRow(row, rights.multi));

    if (rights.budget) {
        addSection(L10n::t("Budget"));
        addRow(u"budget"_s, simple("Budget", u"chart.pie"_s));
        addRow(u"crew"_s, simple("Crew & band fees", u"person.2"_s));
        QLabel *count = nullptr;
        if (receipts > 0) {
            count = RBWidgets::textLabel(QString::number(receipts), false);
            count->setFont(Fs::callout());
        }
        addRow(u"receipts"_s, simple("Receipts", u"doc.text.image"_s, count));
    }
    if (rights.invoices) {
        addSection(L10n::t("Invoices"));
        addRow(u"invoices"_s, simple("All invoices", u"doc.plaintext"_s));
        if (model.invoices()) {
            for (const MoneyInvoiceRow &row : model.invoices()->rows)
                addRow(MoneySelection::invoiceKey(row.id), new MoneyInvoiceRowView(row, rights.multi));
        }
    }
    if (rights.admin) {
        addSection(L10n::t("More"));
        addRow(u"access"_s, simple("Money access", u"lock"_s));
    }
}

void MoneyListView::rebuildMenus()
{
    const MoneyModel &model = MoneyModel::shared();
    const std::optional<MoneyOverview> &overview = model.overview();
    QMenu *exports = m_export->menu();
    exports->clear();
    m_export->setEnabled(overview.has_value());
    if (const auto tour = m_store.selectedTourID()) {
        const std::optional<Tour> selected = m_store.selectedTour();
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
