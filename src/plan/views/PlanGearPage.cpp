/*
 * Shows the gear of the selected tour and starts what changes it. The shared PlanGearModel holds
 * the data; its changed signal runs refresh(), which renews the toolbar and the body below it,
 * each only when what it shows differs from before. Adding, editing, pasting and carnet details
 * open a sheet through openSheet(), while copying and deleting write through the model directly.
 * Those two carry a TourScope, so that an answer arriving after a tour switch is not reported on
 * the wrong tour.
 */
#include "plan/views/PlanGearPage.h"

#include "design/Ask.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBActionRow.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSideScroll.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"
#include "design/PlanUpload.h"
#include "design/RBText.h"
#include "plan/PlanGearModel.h"
#include "plan/views/PlanBusKit.h"
#include "plan/views/PlanGearEditor.h"
#include "plan/views/PlanGearPaste.h"
#include "plan/views/PlanGearSettings.h"
#include "plan/views/PlanGearTable.h"
#include "plan/views/PlanPieces.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

QString PlanGearSheet::id() const
{
    switch (kind) {
    case item:
        return u"item-"_s + (line ? line->id : u"new"_s);
    case paste:
        return u"paste"_s;
    case settings:
        return u"settings"_s;
    }
    return QString();
}

PlanGearPage::PlanGearPage(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(u"planGearPage"_s);
    const PlanBusKit::Scaffold page = PlanBusKit::scaffold(
        this, L10n::t("Gear & carnet"), L10n::t("Everything you ship or carry – for the ATA carnet and customs."), 1100,
        u"gearToolbar"_s);
    m_frame = page.frame;
    m_column = page.column;
    m_toolbar = page.toolbar;

    connect(&PlanGearModel::shared(), &PlanGearModel::changed, this, &PlanGearPage::refresh);
    // The toolbar is refreshed apart from the load because its export button depends on the
    // selected tour, not on gear data. The Task that load() returns can be dropped: a QCoro task
    // starts at once and runs on without it.
    PlanBusKit::followTour(this, m_store, [this] { refreshToolbar(); }, [this] { load(); });
    refresh();
}

QCoro::Task<> PlanGearPage::load()
{
    return PlanGearModel::shared().load(m_store);
}

// Without an artist the dash goes too, and an unknown count reads as 0: a tour "North" gives
// "North (0)".
QString PlanGearPage::copyLabel(const PlanGearTour &tour)
{
    QString text;
    if (tour.artist)
        text = *tour.artist + u" – "_s;
    return text + tour.name + u" ("_s + QString::number(tour.n.value_or(0)) + u')';
}

QString PlanGearPage::copyTitle(const PlanGearTour &tour)
{
    if (tour.n == 1)
        return L10n::t("Copy 1 item from %@?").replace(u"%@"_s, tour.name);
    // The count goes in before the name, so a tour name that contains "%d" stays as it is.
    return L10n::t("Copy %d items from %@?").replace(u"%d"_s, QString::number(tour.n.value_or(0))).replace(u"%@"_s, tour.name);
}

// A missing count fails the test for 1 and reads as "0 items copied".
QString PlanGearPage::copiedText(std::optional<int> copied)
{
    if (copied == 1)
        return L10n::t("1 item copied");
    return L10n::t("%d items copied").replace(u"%d"_s, QString::number(copied.value_or(0)));
}

QString PlanGearPage::piecesText(int pieces)
{
    return pieces == 1 ? L10n::t("1 piece") : L10n::t("%d pieces").replace(u"%d"_s, QString::number(pieces));
}

QString PlanGearPage::missingText(int missing)
{
    // An empty text tells summary() to leave the warning out.
    if (missing < 1)
        return QString();
    return missing == 1 ? L10n::t("1 item without value or country of origin")
                        : L10n::t("%d items without value or country of origin").replace(u"%d"_s, QString::number(missing));
}

// The order is fixed: summary() picks items, cases, value and weight by index. A value or weight
// the service left out is shown as zero, still with its unit.
QStringList PlanGearPage::tileValues(const PlanGear &gear)
{
    const PlanGearTotals &t = gear.totals;
    return {QString::number(t.items), QString::number(t.cases), planGearFigure(t.value.value_or(u"0"_s)) + u' ' + gear.currency,
            planGearFigure(t.weight.value_or(u"0"_s)) + u" kg"_s};
}

QWidget *PlanGearPage::summary(const PlanGear &gear)
{
    auto *host = new QWidget;
    auto *column = RBBox::column(host, 8);
    auto *grid = new RBStatGrid;
    grid->setObjectName(u"gearTotals"_s);
    const QStringList values = tileValues(gear);
    grid->addTile(new RBStatTile(L10n::t("Items"), values.at(0), piecesText(gear.totals.pieces)));
    grid->addTile(new RBStatTile(L10n::t("Cases"), values.at(1)));
    grid->addTile(new RBStatTile(L10n::t("Value"), values.at(2)));
    grid->addTile(new RBStatTile(L10n::t("Weight"), values.at(3)));
    column->addWidget(grid);
    const QString missing = missingText(gear.totals.missing);
    if (!missing.isEmpty()) {
        auto *warning = new RBInlineMessage(missing, RBTone::Warning);
        warning->setObjectName(u"gearMissing"_s);
        column->addWidget(warning);
    }
    if (gear.carnetNo && !gear.carnetNo->isEmpty()) {
        QLabel *line = PlanBusKit::label(L10n::t("Carnet number") + u": "_s + *gear.carnetNo, Fs::callout(), RB::secondaryLabel(), true);
        line->setObjectName(u"carnetLine"_s);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(line);
    }
    return host;
}

QWidget *PlanGearPage::emptyState(const PlanGear &gear)
{
    // Someone who may not edit gets the plain notice, without buttons for adding, pasting or
    // copying.
    if (!gear.canEdit) {
        auto *state = new RBEmptyState(u"shippingbox"_s, L10n::t("No gear yet"), L10n::t("The tour manager hasn't added gear yet."));
        state->setMinimumHeight(240);
        return state;
    }
    auto *host = new QWidget;
    auto *column = RBBox::column(host, 8);
    auto *state = new RBEmptyState(u"shippingbox"_s, L10n::t("No gear yet"),
                                   L10n::t("Add items one by one or paste the list from Excel or Numbers."), L10n::t("Add item"),
                                   u"plus"_s, false, [this] { openSheet(PlanGearSheet{}); });
    state->setMinimumHeight(240);
    column->addWidget(state);
    auto *actions = new RBActionRow(12);
    QPushButton *paste = PlanBusKit::button(L10n::t("Paste from Excel"), u"doc.on.clipboard"_s);
    paste->setObjectName(u"emptyPaste"_s);
    RBSecondaryButtonStyle::shared()->apply(paste);
    connect(paste, &QPushButton::clicked, this, [this] { openSheet(PlanGearSheet{PlanGearSheet::paste, std::nullopt}); });
    actions->addWidget(paste);
    if (gear.otherTours && !gear.otherTours->isEmpty()) {
        auto *menu = new QMenu;
        fillCopyMenu(menu);
        QToolButton *copy = PlanBusKit::menuButton(L10n::t("Copy gear from another tour"), QString(), QString(), menu);
        copy->setObjectName(u"emptyCopy"_s);
        actions->addWidget(copy);
    }
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(actions);
    centre->addStretch(1);
    column->addLayout(centre);
    return host;
}

// Serves both the empty state's button and the toolbar's menu, and reads the model itself; without
// loaded gear or other tours the menu stays as it was.
void PlanGearPage::fillCopyMenu(QMenu *menu)
{
    const auto &gear = PlanGearModel::shared().data();
    if (!gear || !gear->otherTours)
        return;
    for (const PlanGearTour &tour : *gear->otherTours) {
        // Qt reads an ampersand in an action's text as a shortcut mark, and tour names may contain
        // one, hence the literal form.
        QAction *action = menu->addAction(RBText::literal(copyLabel(tour)));
        // The tour is captured by value, since the list the loop refers to can be replaced while
        // the menu still exists.
        connect(action, &QAction::triggered, this, [this, tour] { askCopy(tour); });
    }
}

void PlanGearPage::refresh()
{
    const PlanGearModel &model = PlanGearModel::shared();
    const auto &data = model.data();
    refreshToolbar();
    QString key;
    // The key is empty when there is data; otherwise it names the state shown instead. Gear the
    // model still holds during a reload therefore stays on screen.
    if (!data)
        key = model.loading() ? u"loading"_s : u"failed"_s;
    if (!key.isEmpty() && key == m_bodyKey)
        return;
    // A signal that brings equal gear keeps the body, and with it the table's selection and scroll
    // position. An empty m_bodyKey alone proves nothing, as it is also empty before the first
    // build, so m_shown is tested too.
    if (key.isEmpty() && m_shown && data == m_shown && m_bodyKey.isEmpty())
        return;
    m_bodyKey = key;
    m_shown = data;
    if (m_body) {
        // The old body is only scheduled for deletion, because this call can come from a click
        // inside it, such as retrying the load.
        m_body->hide();
        m_body->deleteLater();
    }
    // The table goes with the old body, so table() must not hand it out any more; it stays null in
    // the loading, failed and empty states.
    m_table = nullptr;
    if (key == u"loading"_s) {
        m_body = new RBLoading(L10n::t("Loading gear…"));
    } else if (key == u"failed"_s) {
        m_body = PlanBusKit::notLoaded(u"shippingbox"_s, L10n::t("Gear not loaded"), [this] { load(); });
    } else {
        m_body = new QWidget;
        auto *column = RBBox::column(m_body, 16);
        column->addWidget(summary(*data));
        if (data->items.isEmpty()) {
            column->addWidget(emptyState(*data));
        } else {
            m_table = new PlanGearTable(
                *data, [this](const PlanGearItem &item) { openSheet(PlanGearSheet{PlanGearSheet::item, item}); },
                [this](const PlanGearItem &item) { remove(TourScope(m_store), item); });
            column->addWidget(new RBSideScroll(m_table));
            if (data->canEdit)
                column->addWidget(planNote(L10n::t("Double-click an item to edit it.")));
        }
    }
    m_column->addWidget(m_body);
    m_body->show();
}

void PlanGearPage::refreshToolbar()
{
    const auto &data = PlanGearModel::shared().data();
    const bool exports = m_store.selectedTourID().has_value();
    const bool edit = data && data->canEdit;
    const bool copy = edit && data->otherTours && !data->otherTours->isEmpty();
    // The key lists what the buttons depend on, so the toolbar is rebuilt only when one of these
    // changes. With exports and editing both on, and another tour of id 7 called "North" with 12
    // items, it is "11", then a line with "7", a tab and "North (12)". A changed count alters the
    // key and so renews the copy menu.
    QString key = QString::number(exports) + QString::number(edit);
    if (copy) {
        for (const PlanGearTour &tour : *data->otherTours)
            key += u'\n' + tour.id + u'\t' + copyLabel(tour);
    }
    if (key == m_toolbarKey)
        return;
    m_toolbarKey = key;
    PlanBusKit::clearToolbar(m_toolbar);
    QLayout *bar = m_toolbar->layout();
    if (exports) {
        bar->addWidget(PlanBusKit::exportButton(u"gearExport"_s, L10n::t("Export: carnet PDF or gear list (CSV)"), this,
                                                L10n::t("Carnet PDF"), [this] { exportPdf(); },
                                                L10n::t("Gear list (CSV)"), [this] { exportCsv(); }));
    }
    if (edit) {
        auto *menu = new QMenu;
        menu->addAction(L10n::t("Paste from Excel"), this, [this] { openSheet(PlanGearSheet{PlanGearSheet::paste, std::nullopt}); });
        menu->addAction(L10n::t("Carnet details"), this, [this] { openSheet(PlanGearSheet{PlanGearSheet::settings, std::nullopt}); });
        if (copy) {
            menu->addSeparator();
            fillCopyMenu(menu->addMenu(L10n::t("Copy gear from another tour")));
        }
        QToolButton *more = PlanBusKit::menuButton(L10n::t("More"), u"ellipsis.circle"_s,
                                                   L10n::t("Paste from Excel, carnet details, copy from another tour"), menu);
        more->setObjectName(u"gearMore"_s);
        bar->addWidget(more);
        bar->addWidget(PlanBusKit::addButton(L10n::t("Add item"), u"addItem"_s, this, [this] { openSheet(PlanGearSheet{}); }));
    }
    // With neither exports nor editing there is no button left, so the empty bar goes.
    m_toolbar->setVisible(exports || edit);
}

void PlanGearPage::openSheet(const PlanGearSheet &sheet)
{
    // The function that makes the dialog holds the sheet by reference, so it may run only during
    // this call.
    PlanBusKit::openSheet(this, m_dialog, m_sheet, sheet, [&]() -> QDialog * {
        switch (sheet.kind) {
        case PlanGearSheet::item:
            return new PlanGearEditor(m_store, sheet.line, this);
        case PlanGearSheet::paste:
            return new PlanGearPaste(m_store, this);
        case PlanGearSheet::settings:
            break;
        }
        return new PlanGearSettings(m_store, this);
    });
}

void PlanGearPage::askCopy(const PlanGearTour &tour)
{
    // "this tour" is the one shown when the question opens: the copy lands there or nowhere.
    const TourScope scope(m_store);
    Ask::question(this, scope, copyTitle(tour), L10n::t("The items are added to this tour's list."), L10n::t("Copy"), this,
                  [scope, tour] { copy(scope, tour); });
}

// The arguments are taken by value because the coroutine goes on after its caller has returned. It
// is static and uses no page, so it can also finish when the page is gone.
QCoro::Task<> PlanGearPage::copy(TourScope scope, PlanGearTour tour)
{
    QJsonObject body;
    body.insert(QStringLiteral("what"), QStringLiteral("copy"));
    body.insert(QStringLiteral("source"), tour.id);
    const auto failure = co_await PlanGearModel::shared().write(scope, QString(), QStringLiteral("POST"), body);
    if (!scope.isCurrent())
        co_return; // another tour's list shows now
    if (failure) {
        if (!failure->message.isEmpty())
            scope.store()->setBanner(failure->message);
        co_return;
    }
    // The count comes with the gear data, so it is read from the model only after the write has
    // ended.
    const auto &gear = PlanGearModel::shared().data();
    scope.store()->setBanner(copiedText(gear ? gear->copied : std::nullopt));
}

QCoro::Task<> PlanGearPage::remove(TourScope scope, PlanGearItem item)
{
    const auto failure = co_await PlanGearModel::shared().write(scope, u'/' + API::segment(item.id), u"DELETE"_s, {});
    // Only a failure is reported here, and only while the tour the line belonged to is still the
    // current one.
    if (scope.isCurrent() && failure && !failure->message.isEmpty())
        scope.store()->setBanner(failure->message);
}

// Both exports hand back PlanBusKit's task and use no gear data, so refreshToolbar() offers them
// as soon as a tour is selected, even before the list has loaded.
QCoro::Task<> PlanGearPage::exportPdf()
{
    return PlanBusKit::exportDocument(m_store, u"carnet.pdf"_s, u"Carnet"_s, this);
}

QCoro::Task<> PlanGearPage::exportCsv()
{
    return PlanBusKit::exportDocument(m_store, u"gear.csv"_s, u"Gear"_s, this);
}
