/*
 * Draws the books held by the shared AdminModel and turns the operator's actions into requests. A
 * filter writes its value to the model and reloads; the model's financeChanged signal then leads
 * to refresh(), which rebuilds the figures only if the books differ from those in m_shown. List
 * actions go through call() and runCall() and end in the same reload, so no figure is altered
 * locally. Editors open through present(), one at a time, and exports use the paths that came with
 * the loaded books.
 */
#include "admin/views/AdminFinancePane.h"

#include "design/RBBox.h"
#include "design/RBSearchField.h"
#include "design/FileDialogs.h"
#include "admin/AdminFormat.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminEntrySheet.h"
#include "admin/views/AdminFinColor.h"
#include "admin/views/AdminFinRows.h"
#include "admin/views/AdminMonthChart.h"
#include "admin/views/AdminPage.h"
#include "admin/views/AdminRecurringSheet.h"
#include "admin/views/AdminUi.h"
#include "design/RBWidgets.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBCard.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBFlowLayout.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBPrimaryButtonStyle.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"
#include "design/RBSymbol.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Tests answer in place of the save panel.
AdminFinancePane::FileChooser &fileChooser()
{
    // One chooser serves all panes. It starts empty, and exportBooks() takes an empty one as the
    // sign to open the real dialog.
    static AdminFinancePane::FileChooser chooser;
    return chooser;
}

// The value is stored as item data and passed to the model; the label is the key that is
// translated for display.
struct ShowChoice {
    const char *value;
    const char *label;
};

// The order here is the order in the picker. refreshFilters() finds the current entry by its
// value, so a value the model can hold but this table lacks would leave the picker without a
// selection.
constexpr ShowChoice kShows[] = {
    {"all", "All"}, {"in", "Income only"}, {"out", "Expenses only"}, {"open", "Open only"}};

QString eur(qint64 cents)
{
    return AdminFormat::money(cents, u"EUR"_s);
}

} // namespace

// Acts on every pane at once and stays in force until replaced; passing an empty function brings
// the dialog back.
void AdminFinancePane::setFileChooserForTesting(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

// Builds the three pages of the stack, connects the controls, and calls refresh() last because
// that uses the stack, both pickers and the figures column. The closing call also means that a
// pane opened when the model already has books shows them without waiting for a signal.
AdminFinancePane::AdminFinancePane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto &model = AdminModel::shared();
    m_stack = new QStackedLayout(this);
    m_loading = new RBLoading(L10n::t("Loading finances…"));
    m_stack->addWidget(m_loading);
    m_failed = new AdminLoadFailed([this] { reload(); });
    m_stack->addWidget(m_failed);
    auto *page = new AdminPage;
    m_page = page;

    auto *bar = new RBFlowLayout(12, 8);
    auto *yearBox = new QHBoxLayout;
    yearBox->setSpacing(6);
    yearBox->addWidget(AdminUi::text(L10n::t("Year"), Fs::body()));
    m_year = new QComboBox;
    m_year->setObjectName(u"year"_s);
    m_year->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    yearBox->addWidget(m_year);
    bar->addWidget(AdminUi::hold(yearBox));
    m_show = new QComboBox;
    m_show->setObjectName(u"show"_s);
    m_show->setAccessibleName(L10n::t("Show"));
    for (const ShowChoice &choice : kShows)
        m_show->addItem(L10n::t(choice.label), QString::fromLatin1(choice.value));
    bar->addWidget(m_show);
    // The query lives in the model, so a newly built pane starts with the text that was last
    // typed.
    m_search = new QLineEdit(model.finQuery());
    m_search->setObjectName(u"finSearch"_s);
    m_search->setPlaceholderText(L10n::t("Search"));
    RBSearchField::screenSearch(m_search);
    m_search->setAccessibleName(L10n::t("Search"));
    RBWidgets::clearButtonOnUse(m_search);
    m_search->setFixedWidth(Fs::scaled(200));
    bar->addWidget(m_search);
    m_export = new QToolButton;
    m_export->setObjectName(u"export"_s);
    m_export->setText(L10n::t("Export"));
    m_export->setIcon(RBSymbol::icon(u"square.and.arrow.up"_s));
    m_export->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_export->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_export);
    QAction *csv = menu->addAction(u"CSV"_s);
    csv->setObjectName(u"exportCsv"_s);
    QAction *xlsx = menu->addAction(u"Excel (XLSX)"_s);
    xlsx->setObjectName(u"exportXlsx"_s);
    m_export->setMenu(menu);
    bar->addWidget(m_export);
    m_new = new QPushButton(RBSymbol::icon(u"plus"_s), L10n::t("New booking"));
    m_new->setObjectName(u"newBooking"_s);
    RBPrimaryButtonStyle::shared()->apply(m_new);
    bar->addWidget(m_new);
    page->addWidget(AdminUi::hold(bar));

    m_error = new RBInlineMessage(QString(), RBTone::Danger);
    m_error->setObjectName(u"finError"_s);
    m_error->hide();
    page->addWidget(m_error);
    auto *figures = new QWidget;
    m_figures = RBBox::column(figures, 16);
    page->addWidget(figures);
    m_stack->addWidget(m_page);

    // `activated` fires only when the user picks an entry. refreshFilters() clears and refills the
    // pickers in code; with currentIndexChanged that would start another reload from inside a
    // refresh.
    connect(m_year, &QComboBox::activated, this, [this](int index) {
        AdminModel::shared().setYear(m_year->itemData(index).toInt());
        reload();
    });
    connect(m_show, &QComboBox::activated, this, [this](int index) {
        AdminModel::shared().setFinShow(m_show->itemData(index).toString());
        reload();
    });
    // Typing only stores the text. The books are loaded when Return is pressed, so there is no
    // request for each letter.
    connect(m_search, &QLineEdit::textEdited, this, [](const QString &text) { AdminModel::shared().setFinQuery(text); });
    connect(m_search, &QLineEdit::returnPressed, this, &AdminFinancePane::reload);
    // The books are looked up when the action is triggered, not when the menu is built, so path
    // and year come from the same loaded set. Without books the action does nothing. For the year
    // 2024 the CSV name ends in "-2024.csv".
    auto exportAs = [this](bool excel) {
        const auto &finance = AdminModel::shared().finance();
        if (!finance)
            return;
        // Named after the year of the books on screen, which a running reload may change.
        const QString name = u"roadbrindle-finance-%1.%2"_s.arg(finance->year).arg(excel ? u"xlsx"_s : u"csv"_s);
        exportBooks(excel ? finance->xlsx : finance->csv, name);
    };
    connect(csv, &QAction::triggered, this, [exportAs] { exportAs(false); });
    connect(xlsx, &QAction::triggered, this, [exportAs] { exportAs(true); });
    connect(m_new, &QPushButton::clicked, this, [this] { openEntry(std::nullopt); });
    connect(&model, &AdminModel::financeChanged, this, &AdminFinancePane::refresh);
    refresh();
}

// Asks which page is in front, not whether the model has books.
bool AdminFinancePane::showsBooks() const
{
    return m_stack->currentWidget() == m_page;
}

void AdminFinancePane::reload()
{
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // while captures would sit in a temporary lambda that is gone once this statement ends. The
    // task starts at once and is not awaited; its outcome reaches the pane through financeChanged.
    [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadFinance(*store); }(&m_store);
}

// No value both empties the text and hides the line, so an old message cannot reappear.
void AdminFinancePane::setError(const std::optional<QString> &error)
{
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
}

// Fills the years from the loaded books, then selects what the model holds. findData() gives -1
// for a value that is not listed, and the picker then shows no selection.
void AdminFinancePane::refreshFilters()
{
    const auto &model = AdminModel::shared();
    m_year->clear();
    if (model.finance()) {
        for (qint64 year : model.finance()->years)
            m_year->addItem(QString::number(year), int(year));
    }
    m_year->setCurrentIndex(m_year->findData(model.year()));
    m_show->setCurrentIndex(m_show->findData(model.finShow()));
}

// There are three outcomes: without books the failure or loading view, with the same books only a
// switch of page, and with other books a full rebuild. The failure view is considered only while
// the model has no books.
void AdminFinancePane::refresh()
{
    const auto &finance = AdminModel::shared().finance();
    if (!finance) {
        m_failed->showIn(m_stack, u"finance"_s, m_loading);
        return;
    }
    // Comes before the comparison because the chosen year or filter can change while the books
    // stay equal, and the pickers have to follow the model either way.
    refreshFilters();
    // The same books again (a reload after a write that changed nothing, a second Return in
    // the search): nothing is rebuilt, so the scroll position and the focus stay.
    if (m_shown == finance) {
        // The figures are not cleared when the model loses its books. If the same ones return
        // after a loading or failure view, bringing this page to the front is enough.
        m_stack->setCurrentWidget(m_page);
        return;
    }
    // Keeps a copy, because `finance` refers to the model's own value, which the next load
    // replaces.
    m_shown = finance;
    // Other books (a booking marked paid, another year): built anew where the reader was.
    auto *scroll = static_cast<QScrollArea *>(m_page);
    // Read before the figures are cleared, since an emptied page can shrink the scroll range and
    // pull the position down with it.
    const int at = scroll->verticalScrollBar()->value();
    AdminUi::clear(m_figures);
    m_figures->addWidget(summary(finance->summary));
    auto *chart = new AdminMonthChart(finance->summary.months);
    m_figures->addWidget(new RBCard(L10n::t("Monthly result"), u"chart.bar"_s, 16, chart));
    auto *sharesRow = new QHBoxLayout;
    sharesRow->setSpacing(16);
    sharesRow->addWidget(shares(L10n::t("Income"), finance->summary.sources, AdminFinColor::income()), 1, Qt::AlignTop);
    sharesRow->addWidget(shares(L10n::t("Expenses"), finance->summary.sinks, RB::secondaryLabel()), 1, Qt::AlignTop);
    m_figures->addWidget(AdminUi::hold(sharesRow));
    m_figures->addWidget(recurringCard(*finance));
    m_figures->addWidget(bookingsCard(*finance));
    m_stack->setCurrentWidget(m_page);
    // New widgets have no final height until the layout has run, and setValue() clamps to the
    // current range. If that range still ended at 400, a saved position of 900 would land at 400,
    // so the layout is forced first.
    if (QWidget *content = scroll->widget(); content && content->layout())
        content->layout()->activate();
    scroll->verticalScrollBar()->setValue(at);
}

QWidget *AdminFinancePane::summary(const AdminFinanceSummary &s)
{
    // Two grids of one row each: the figures stay four abreast and every tile keeps its height.
    auto *box = new QWidget;
    box->setObjectName(u"finSummary"_s);
    auto *rows = RBBox::column(box, 8);
    auto *grid = new RBStatGrid(4);
    auto *second = new RBStatGrid(4);
    rows->addWidget(grid);
    rows->addWidget(second);
    grid->addTile(new RBStatTile(L10n::t("Income"), eur(s.income), std::nullopt, RBTone::Accent));
    grid->addTile(new RBStatTile(L10n::t("Expenses"), eur(s.expense)));
    // Without a monthly average the caption is left out altogether rather than shown as zero.
    const std::optional<QString> average =
        s.avgMonth ? std::optional(u"Ø "_s + eur(*s.avgMonth) + u' ' + L10n::t("/ month")) : std::nullopt;
    // Zero counts as a good result here: -1 cent turns the tile to the danger tone, 0 keeps the
    // accent. The last tile uses the same limit but has no tone at all from 0 upwards.
    grid->addTile(new RBStatTile(L10n::t("Result"), eur(s.result), average,
                                 s.result < 0 ? RBTone::Danger : RBTone::Accent));
    grid->addTile(new RBStatTile(L10n::t("Open income"), eur(s.openIn), QString::number(s.nOpenIn) + u"×"_s));
    second->addTile(new RBStatTile(L10n::t("Open expenses"), eur(s.openOut), QString::number(s.nOpenOut) + u"×"_s));
    second->addTile(new RBStatTile(L10n::t("MRR"), eur(s.mrr),
                                 u"ARR "_s + eur(s.arr) + u" · "_s + QString::number(s.nPaying) + u' '
                                     + L10n::t("paying")));
    second->addTile(new RBStatTile(L10n::t("Fixed costs / month"), eur(s.fixedOut)));
    second->addTile(new RBStatTile(L10n::t("MRR vs. fixed costs"), eur(s.fixedVsMrr), std::nullopt,
                                 s.fixedVsMrr < 0 ? std::optional<RBTone>(RBTone::Danger) : std::nullopt));
    return box;
}

// Makes one card from a list of shares, with a line of name and amount above a thin bar for each.
// The caller supplies the bar colour, so the same code serves income and expenses.
QWidget *AdminFinancePane::shares(const QString &title, const QList<AdminShare> &list, const QColor &color)
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 8);
    if (list.isEmpty())
        column->addWidget(new RBEmptyCardLine(L10n::t("Nothing yet")));
    for (const AdminShare &share : list) {
        auto *entry = new QVBoxLayout;
        entry->setSpacing(2);
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        // The name doubles as a translation key. It takes the spare width, while the fixed policy
        // below keeps the amount at its natural size.
        line->addWidget(AdminUi::text(L10n::t(share.name), Fs::callout()), 1);
        QLabel *amount = AdminUi::text(eur(share.cents), Fs::callout());
        amount->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        line->addWidget(amount);
        entry->addLayout(line);
        auto *bar = new QProgressBar;
        bar->setRange(0, 100);
        // QProgressBar ignores a value outside its range, so an unclamped 140 would leave the bar
        // empty. Here 140 fills it and -5 empties it, while the amount above still shows the real
        // cents. Clamping before the cast also keeps a large number from being cut down to int.
        bar->setValue(int(std::clamp<qint64>(share.pct, 0, 100)));
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        // The bar's palette can only be read in place, so a copy is changed in this one role and
        // set back; the other roles stay as they were.
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Highlight, color);
        bar->setPalette(palette);
        entry->addWidget(bar);
        column->addLayout(entry);
    }
    return new RBCard(title, u"chart.pie"_s, 16, content);
}

QWidget *AdminFinancePane::recurringCard(const AdminFinance &finance)
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 6);
    if (finance.recurring.isEmpty())
        column->addWidget(new RBEmptyCardLine(L10n::t("Nothing yet")));
    for (const AdminRecurring &rec : finance.recurring) {
        // For the entry with id 7 this gives /api/v1/admin/finance/recurring/7/book. Path and
        // record are captured by value, because the buttons outlive the loop and the model may
        // replace its books meanwhile.
        const QString path = u"/api/v1/admin/finance/recurring/%1/book"_s.arg(rec.id);
        column->addWidget(new AdminRecurringRow(
            rec, AdminFormat::intervalText(finance, rec.interval), [this, path] { call(path, u"POST"_s); },
            [this, rec] { openRecurring(rec); }));
    }
    auto *add = new QToolButton;
    add->setObjectName(u"newFixedCost"_s);
    add->setAutoRaise(true);
    add->setIcon(RBSymbol::icon(u"plus"_s));
    add->setText(L10n::t("New fixed cost"));
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // No record means a new entry, so this button and the edit buttons share one editor.
    connect(add, &QToolButton::clicked, this, [this] { openRecurring(std::nullopt); });
    return new RBCard(L10n::t("Fixed costs"), u"repeat"_s, 16, content, add);
}

// Lists the bookings in the order in which they were delivered and gives each row its two actions.
// The row decides which buttons exist; the lambdas here decide what they do.
QWidget *AdminFinancePane::bookingsCard(const AdminFinance &finance)
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 4);
    if (finance.rows.isEmpty())
        column->addWidget(AdminUi::text(L10n::t("No bookings."), Fs::body(), true));
    for (qsizetype i = 0; i < finance.rows.size(); ++i) {
        // A copy rather than a reference, since both lambdas below keep the row after the loop and
        // after the model's list may have changed.
        const AdminFinRow row = finance.rows[i];
        auto edit = [this, row] {
            if (row.src == "own"_L1) {
                openEntry(row);
            } else if (row.orgId) {
                // The company is selected before the section changes, so the selection is already
                // in place when the companies section comes up. A payment without a company id
                // does nothing when clicked.
                AdminModel::shared().setSelectedOrg(row.orgId);
                AdminModel::shared().setSection(AdminSection::companies);
            }
        };
        auto paid = [this, row] {
            // A row that yields no entry id sends nothing.
            if (const auto id = row.entryId())
                call(u"/api/v1/admin/finance/entries/%1/paid"_s.arg(*id), u"POST"_s);
        };
        column->addWidget(new AdminFinRowView(row, edit, paid));
        // Dividers go between rows only: three rows get two, a single row none.
        if (i + 1 < finance.rows.size())
            column->addWidget(AdminUi::divider());
    }
    auto *card = new RBCard(L10n::t("Bookings"), u"list.bullet.rectangle"_s, 16, content);
    card->setObjectName(u"bookings"_s);
    return card;
}

// Clears the message of the previous action first, so an error on screen belongs to the latest
// attempt. The task is started and not awaited.
void AdminFinancePane::call(const QString &path, const QString &method)
{
    setError(std::nullopt);
    runCall(path, method);
}

// Takes its strings by value because the coroutine goes on after call() has returned, when
// references to the caller's strings could be dead.
QCoro::Task<> AdminFinancePane::runCall(QString path, QString method)
{
    // The pane can be destroyed while the request is under way. The guarded pointer tells whether
    // the error line still exists, and the local store pointer avoids reaching through `this`
    // after the wait.
    QPointer self = this;
    AppStore *store = &m_store;
    try {
        co_await store->send(path, method);
    } catch (const std::exception &e) {
        if (self)
            setError(describeError(e));
        // A failed write ends here without a reload, so the books on screen stay as they were.
        co_return;
    }
    // Runs even if the pane is gone: the model is shared, and its books are out of date after the
    // write.
    co_await AdminModel::shared().loadFinance(*store);
}

// Shows one sheet at a time and remembers its id for as long as it exists. An earlier sheet is
// closed before the new one takes its place in m_sheet.
void AdminFinancePane::present(QDialog *sheet, const QString &id)
{
    if (m_sheet) {
        m_sheet->close();
    }
    m_sheet = sheet;
    m_sheetId = id;
    // A replaced sheet may be destroyed after its successor was set. If A goes while B is open,
    // m_sheet is B and the id of B is kept. When B itself goes, the QPointer is already null, so
    // the second test clears the id. The captured pointer is only compared, never followed.
    connect(sheet, &QObject::destroyed, this, [this, sheet] {
        if (m_sheet == sheet || !m_sheet)
            m_sheetId.clear();
    });
    sheet->show();
}

// Does nothing until books are loaded, because the sheet is built from them as well as from the
// row. The pane becomes the sheet's parent.
void AdminFinancePane::openEntry(const std::optional<AdminFinRow> &row)
{
    const auto &finance = AdminModel::shared().finance();
    if (!finance)
        return;
    present(new AdminEntrySheet(m_store, row, *finance, this), AdminFormat::entrySheetId(row));
}

void AdminFinancePane::openRecurring(const std::optional<AdminRecurring> &rec)
{
    const auto &finance = AdminModel::shared().finance();
    if (!finance)
        return;
    present(new AdminRecurringSheet(m_store, rec, *finance, this), AdminFormat::recurringSheetId(rec));
}

// Asks for a target, downloads to it, then announces and opens the file. Cancelling or a failed
// download ends the work early, so the message and the opening happen only after a complete save.
// Both strings are taken by value, as they are needed after the first wait.
QCoro::Task<> AdminFinancePane::exportBooks(QString path, QString name)
{
    // Taken before any wait, so the later steps use the store without going through the pane.
    AppStore *store = &m_store;
    // Qt returns an empty string when it knows no download folder; the home folder is suggested
    // then.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString suggested = QDir(folder).filePath(Cache::safeFileName(name));
    QString target;
    // A test's answer comes back directly, while the real dialog is awaited without blocking.
    // Either way an empty string means cancelled, and nothing is requested.
    if (fileChooser())
        target = fileChooser()(this, suggested);
    else
        target = co_await FileDialogs::saveFileAwait(this, L10n::t("Export"), suggested, QString());
    if (target.isEmpty())
        co_return;
    // The path comes from the service: the download road reads it only from the configured
    // server.
    // Written as it arrives; a failure is on the status bar, and books that arrive after a
    // sign-out stay off the disk.
    const std::optional<QString> failure = co_await store->download(path, target, {}, AppStore::Elsewhere::refused);
    if (failure)
        co_return;
    store->setBanner(Cache::savedMessage(target));
    Desktop::openDocument(target);
}
