// The keyboard over the whole program, in one window with every area's screens: every list
// column with a detail column selects with the arrow keys (the detail follows, also after a
// refresh), and screen shortcuts work with the focus anywhere in the window but never behind
// an open sheet. The day sheet's strip, rows and sheets by keyboard alone, Escape over typed
// changes, the menu bar, Find and Refresh keys, and the section bar as one Tab stop.

#include "account/views/AccountScreens.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminCompaniesPane.h"
#include "admin/views/AdminDetail.h"
#include "admin/views/AdminRootView.h"
#include "admin/views/AdminScreens.h"
#include "advance/AdvanceModel.h"
#include "advance/views/AdvanceFieldRow.h"
#include "advance/views/AdvanceScreens.h"
#include "advance/views/AdvanceSheetPane.h"
#include "advance/views/AdvanceShortcut.h"
#include "app/ShellScreens.h"
#include "app/views/MainWindow.h"
#include "app/views/MenuBarExtra.h"
#include "app/views/RootView.h"
#include "app/views/TopTab.h"
#include "app/views/TopTabBar.h"
#include "comms/CommsMessagesModel.h"
#include "comms/views/CommsScreens.h"
#include "company/CompanyModel.h"
#include "company/CompanySection.h"
#include "company/CompanyTexts.h"
#include "company/views/CompanyArtistRow.h"
#include "company/views/CompanyArtistSheet.h"
#include "company/views/CompanyScreens.h"
#include "core/AppStore.h"
#include "crew/views/CrewScreens.h"
#include "days/DayDetailView.h"
#include "days/DayListModel.h"
#include "days/DaySheet.h"
#include "days/DayStripBar.h"
#include "days/DaysScreens.h"
#include "days/EventRow.h"
#include "design/AppLook.h"
#include "design/Ask.h"
#include "design/RBKeyboard.h"
#include "design/RBSearchField.h"
#include "design/RBFitLabel.h"
#include "files/views/FilesScreens.h"
#include "guests/views/GuestsScreens.h"
#include "merch/views/MerchScreens.h"
#include "money/views/MoneyScreens.h"
#include "plan/PlanImportModel.h"
#include "plan/PlanModel.h"
#include "plan/PlanPage.h"
#include "plan/views/PlanBookScreens.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/views/PlanImportOptions.h"
#include "plan/views/PlanImportPage.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/views/PlanScreens.h"
#include "standin/StandinServer.h"
#include "main/Areas.h"
#include "support/Accessibility.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/FreshStart.h"
#include "support/SheetField.h"
#include "support/Shown.h"
#include "travel/TravelKind.h"
#include "travel/TravelModel.h"
#include "travel/views/TravelScreens.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The texts a user reads in a widget: every visible label's text and field's value.
QStringList visibleTexts(QWidget *root)
{
    QStringList texts;
    if (!root)
        return texts;
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().trimmed().isEmpty())
            texts << label->text().trimmed();
    for (RBFitLabel *label : root->findChildren<RBFitLabel *>())
        if (label->isVisible() && !label->text().trimmed().isEmpty())
            texts << label->text().trimmed();
    for (QLineEdit *field : root->findChildren<QLineEdit *>())
        if (field->isVisible() && !field->text().trimmed().isEmpty())
            texts << field->text().trimmed();
    return texts;
}

// The texts of a list's row: its own text, the texts of the widget that draws it, and what a
// reader hears of it.
QStringList rowTexts(QAbstractItemView *view, const QModelIndex &index)
{
    QStringList texts;
    const QString display = index.data(Qt::DisplayRole).toString().trimmed();
    if (!display.isEmpty())
        texts << display;
    if (auto *list = qobject_cast<QListWidget *>(view)) {
        if (QWidget *row = list->itemWidget(list->item(index.row()))) {
            texts << visibleTexts(row);
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(row))
                texts << iface->text(QAccessible::Name).trimmed();
        }
    }
    texts.removeAll(QString());
    return texts;
}

// The list of the list column: the visible item view with the most rows.
QAbstractItemView *shownList(QWidget *column)
{
    QAbstractItemView *best = nullptr;
    for (QAbstractItemView *view : column->findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || !view->model())
            continue;
        if (!best || view->model()->rowCount() > best->model()->rowCount())
            best = view;
    }
    return best;
}

bool selectable(const QModelIndex &index)
{
    return (index.flags() & Qt::ItemIsSelectable) && (index.flags() & Qt::ItemIsEnabled);
}

// The first row that is a record and has a record right below it.
int firstPairOfRecords(QAbstractItemView *view)
{
    QAbstractItemModel *model = view->model();
    for (int r = 0; r + 1 < model->rowCount(); ++r)
        if (selectable(model->index(r, 0)) && selectable(model->index(r + 1, 0)))
            return r;
    return -1;
}

void clickRow(QAbstractItemView *view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Whether the detail column shows one of the row's texts (its name, title or date).
bool shows(QWidget *detail, const QStringList &row)
{
    const QStringList seen = visibleTexts(detail);
    for (const QString &text : row)
        for (const QString &shown : seen)
            if (text.size() >= 3 && shown.contains(text, Qt::CaseInsensitive))
                return true;
    return false;
}


// The first (or last) record of a list.
int endRecord(QAbstractItemView *view, bool last)
{
    QAbstractItemModel *model = view->model();
    const int n = model->rowCount();
    for (int i = 0; i < n; ++i) {
        const int r = last ? n - 1 - i : i;
        if (selectable(model->index(r, 0)))
            return r;
    }
    return -1;
}

// Whether `later` comes after `earlier` as a reader goes through the window: from left to
// right along a row or into the next column, top to bottom within a column, and to the left
// again only on a later row. Compared in the widget that holds both, between the two children
// of it that hold them.
bool readsAfter(QWidget *earlier, QWidget *later)
{
    if (earlier->isAncestorOf(later))
        return true;
    if (later->isAncestorOf(earlier))
        return false;
    QWidget *common = earlier->parentWidget();
    while (common && !common->isAncestorOf(later))
        common = common->parentWidget();
    if (!common)
        return false;
    const auto childOf = [common](QWidget *w) {
        while (w->parentWidget() != common)
            w = w->parentWidget();
        return w;
    };
    const QRect a = childOf(earlier)->geometry();
    const QRect b = childOf(later)->geometry();
    if (b.left() >= a.right())
        return true;
    if (b.right() <= a.left())
        return b.top() >= a.bottom();
    return b.top() != a.top() ? b.top() > a.top() : b.left() >= a.left();
}

// A widget the Tab key stops at, as Qt's own focus chain tests it.
bool takesTabFocus(QWidget *w)
{
    return !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(w->window())
           && w->isVisible();
}

// The Tab stop a widget belongs to: a group of exclusive buttons is one stop (Tab reaches one
// of them, the arrow keys choose among them), every other widget is its own.
const QObject *tabStop(QWidget *w)
{
    if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable()) {
        if (button->group() && button->group()->exclusive())
            return button->group();
        if (button->autoExclusive())
            return button->parentWidget();
    }
    return w;
}

// How a widget is named in a failure: its class, object name and text.
QString describe(QWidget *w)
{
    if (!w)
        return u"(none)"_s;
    QString text;
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        text = button->text();
    else if (auto *field = qobject_cast<QLineEdit *>(w))
        text = field->placeholderText();
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return QString::fromLatin1(w->metaObject()->className()) + u'#' + w->objectName() + u" \""_s + text + u"\" at "_s
           + QString::number(at.x()) + u","_s + QString::number(at.y()) + u" in "_s
           + (w->parentWidget() ? QString::fromLatin1(w->parentWidget()->metaObject()->className()) : QString());
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};
    std::unique_ptr<AppStore> m_store;
    std::unique_ptr<RootView> m_root;
    std::unique_ptr<AdminRootView> m_console;

    void openWindow()
    {
        test::startAfresh(m_server.baseUrl());
        m_store = std::make_unique<AppStore>();
        QVERIFY(!test::await(m_store->login(u"demo@roadbrindle.app"_s, u"demo"_s, m_server.baseUrl())));
        m_root = std::make_unique<RootView>(*m_store);
        m_root->resize(1280, 820);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        m_store->setSelectedTourID(u"winter-run"_s);
        QTRY_VERIFY_WITH_TIMEOUT(m_store->daysLoaded() && m_store->access(), 10000);
    }

    static bool isConsole(const QString &screen) { return screen.startsWith(u"console"_s); }

    // Opens the screen a row names: a section of the tour, an area of the window, or a section
    // of the console (its own window).
    void open(const QString &screen)
    {
        if (isConsole(screen)) {
            AdminModel::shared().setSection(screen == u"console companies"_s ? AdminSection::companies : AdminSection::overview);
            m_console = std::make_unique<AdminRootView>(*m_store);
            m_console->resize(1200, 800);
            m_console->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_console.get()));
            QTRY_COMPARE(m_console->gate(), AdminRootView::Gate::console);
            QTest::qWait(600);
            return;
        }
        m_store->setAppArea(std::nullopt);
        if (screen == u"inbox"_s) {
            m_store->setAppArea(AppArea::inbox);
        } else if (screen == u"company"_s) {
            m_store->setAppArea(AppArea::company);
        } else if (screen == u"hotel nights"_s) {
            m_store->setSection(TourSection::travel);
            TravelModel::shared().setKind(TravelKind::hotels);
        } else if (screen == u"plan settings"_s || screen == u"plan import"_s) {
            PlanModel::shared().setPage(screen == u"plan import"_s ? PlanPage::imports : PlanPage::tour);
            m_store->setSection(TourSection::plan);
        } else {
            if (screen == u"travel"_s)
                TravelModel::shared().setKind(TravelKind::all);
            m_store->setSection(*TourSection::fromRawValue(screen));
        }
        QTest::qWait(600); // the screen's loads against the stand-in
    }

    // The day sheet of the selected day, once its day has loaded.
    DayDetailView *dayView()
    {
        open(u"days"_s);
        DayDetailView *view = nullptr;
        [&] { QTRY_VERIFY((view = m_root->findChild<DayDetailView *>()) && view->isVisible() && m_store->day()); }();
        return view;
    }

    // The sheet in front of the window, once it shows.
    static QDialog *frontSheet()
    {
        QDialog *sheet = nullptr;
        [&] { QTRY_VERIFY((sheet = qobject_cast<QDialog *>(QApplication::activeModalWidget())) && sheet->isVisible()); }();
        return sheet;
    }

    AdminCompaniesPane *consoleCompanies() const
    {
        return m_console ? qobject_cast<AdminCompaniesPane *>(m_console->detail()->pane()) : nullptr;
    }

    // The list whose keys a row tries, and the column that shows the list's chosen record.
    QAbstractItemView *listOf(const QString &screen) const
    {
        if (screen == u"console sections"_s)
            return m_console->sidebar();
        if (screen == u"console companies"_s)
            return consoleCompanies() ? consoleCompanies()->list() : nullptr;
        return shownList(m_root->listColumn());
    }

    QWidget *detailOf(const QString &screen) const
    {
        if (screen == u"console sections"_s)
            return m_console->detail();
        if (screen == u"console companies"_s)
            return consoleCompanies() ? consoleCompanies()->detailState() : nullptr;
        return m_root->detailColumn();
    }

    // The Refresh command of the screen's window.
    void refresh(const QString &screen)
    {
        if (isConsole(screen))
            m_console->detail()->refreshButton()->click();
        else
            test::await(m_store->refresh(true));
        QTest::qWait(600);
    }

    // A control of the window outside `screen`, where the user left the focus.
    static QWidget *controlBeside(QWidget *screen)
    {
        for (QWidget *w : screen->window()->findChildren<QWidget *>()) {
            if (takesTabFocus(w) && w != screen && !screen->isAncestorOf(w) && !qobject_cast<QLineEdit *>(w))
                return w;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideAll();
        AppLook::install(false);
        QVERIFY(m_server.start());
    }

    void init() { openWindow(); }

    void cleanup()
    {
        m_console.reset();
        m_root.reset();
        m_store.reset();
        AdminModel::shared().reset();
    }

    void keysChooseTheRecord_data()
    {
        QTest::addColumn<QString>("screen");
        // Whether the detail shows the row's own texts (the company's sections show their
        // content, not their name): else it is enough that the detail changes with the row.
        QTest::addColumn<bool>("namesRow");
        // Keys that still fail on the screen, "key|why" (the key does not move the row) or
        // "key detail|why" (the detail does not follow).
        QTest::addColumn<QStringList>("failing");
        // Every list column with a detail column (the lists whose rows give their texts to the
        // test: item texts, labels or what a reader hears), and the console's.
        for (const char *screen : {"travel", "hotel nights", "messages", "advance", "merch", "money", "files",
                                   "console sections", "console companies", "inbox", "crew", "guests", "plan settings"})
            QTest::newRow(screen) << QString::fromLatin1(screen) << true << QStringList();
        QTest::newRow("company") << u"company"_s << false << QStringList();
    }

    // Select the first record, press Down: the detail shows the second record, and still after
    // a refresh, from where the keys go on. End and Home go to the last and the first row, the
    // page keys (where the list scrolls) a page on and back; each time the highlight is the
    // selection and the detail follows it.
    void keysChooseTheRecord()
    {
        QFETCH(QString, screen);
        QFETCH(bool, namesRow);
        QFETCH(QStringList, failing);
        open(screen);
        QAbstractItemView *list = listOf(screen);
        QVERIFY2(list, "no list shows");
        QTRY_VERIFY(firstPairOfRecords(list) >= 0);
        // The detail shows the row: its texts, or (where it shows no name) other texts than
        // before the row was chosen.
        QStringList before;
        const auto showsRow = [&](const QStringList &row) {
            return namesRow ? shows(detailOf(screen), row) : visibleTexts(detailOf(screen)) != before;
        };
        const int first = firstPairOfRecords(list);
        clickRow(list, first);
        const QStringList firstTexts = rowTexts(list, list->model()->index(first, 0));
        QTRY_VERIFY2(shows(detailOf(screen), firstTexts) || !namesRow, qPrintable(firstTexts.join(u" | "_s)));

        before = visibleTexts(detailOf(screen));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTRY_COMPARE(list->currentIndex().row(), first + 1);
        const QStringList secondTexts = rowTexts(list, list->model()->index(first + 1, 0));
        QTRY_VERIFY2(showsRow(secondTexts), qPrintable(secondTexts.join(u" | "_s)));

        // A refresh keeps the chosen record, and the keys go on from it.
        QTRY_VERIFY(!visibleTexts(detailOf(screen)).isEmpty());
        QTest::qWait(300); // the record's answer on screen
        QStringList second = visibleTexts(detailOf(screen));
        second.sort();
        const auto showsSecond = [&] {
            QStringList now = visibleTexts(detailOf(screen));
            now.sort();
            return namesRow ? shows(detailOf(screen), secondTexts) : now == second;
        };
        refresh(screen);
        list = listOf(screen);
        QVERIFY(list);
        QTRY_VERIFY(showsSecond());
        const int now = list->currentIndex().row();
        QVERIFY(now >= 0);
        if (now + 1 < list->model()->rowCount() && selectable(list->model()->index(now + 1, 0))) {
            before = visibleTexts(detailOf(screen));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            const QStringList third = rowTexts(list, list->model()->index(now + 1, 0));
            QTRY_VERIFY2(showsRow(third), qPrintable(third.join(u" | "_s)));
        }

        // The far keys: from the first record to the last and back, a page at a time where
        // the list scrolls.
        clickRow(list, first);
        QTRY_VERIFY(shows(detailOf(screen), firstTexts) || !namesRow);
        const bool scrolls = list->verticalScrollBar()->maximum() > 0;
        const std::pair<const char *, Qt::Key> keys[] = {{"End", Qt::Key_End},
                                                         {"Home", Qt::Key_Home},
                                                         {"Page Down", Qt::Key_PageDown},
                                                         {"Page Up", Qt::Key_PageUp}};
        for (const auto &[name, key] : keys) {
            if (!scrolls && (key == Qt::Key_PageDown || key == Qt::Key_PageUp))
                continue;
            const int from = list->currentIndex().row();
            before = visibleTexts(detailOf(screen));
            const QStringList known = failing.filter(QRegularExpression(u"^"_s + QString::fromLatin1(name) + u"\\|"_s));
            if (!known.isEmpty())
                QEXPECT_FAIL("", qPrintable(known.first().section(u'|', 1)), Abort);
            list->setFocus();
            QTest::keyClick(list, key);
            const int to = key == Qt::Key_End ? endRecord(list, true) : key == Qt::Key_Home ? endRecord(list, false) : -1;
            if (to >= 0)
                QTRY_COMPARE_WITH_TIMEOUT(list->currentIndex().row(), to, 2000);
            else if (key == Qt::Key_PageDown)
                QTRY_VERIFY_WITH_TIMEOUT(list->currentIndex().row() > from, 2000);
            else
                QTRY_VERIFY_WITH_TIMEOUT(list->currentIndex().row() < from, 2000);
            const QModelIndex at = list->currentIndex();
            if (!selectable(at))
                continue;
            QVERIFY2(list->selectionModel()->isSelected(at), name);
            const QStringList stays = failing.filter(QRegularExpression(u"^"_s + QString::fromLatin1(name) + u" detail\\|"_s));
            if (!stays.isEmpty())
                QEXPECT_FAIL("", qPrintable(stays.first().section(u'|', 1)), Abort);
            QTRY_VERIFY2(visibleTexts(detailOf(screen)) != before,
                         qPrintable(QString::fromLatin1(name) + u": the detail stayed"_s));
        }
    }

    // The company's artists are rows of their own (not an item view): the arrow keys pass the
    // focus from row to row and Return opens the artist the focus is on.
    void artistRowsOpenFromTheKeyboard()
    {
        open(u"company"_s);
        CompanyModel::shared().setSelection(CompanySection::artists);
        QList<CompanyArtistRow *> rows;
        QTRY_VERIFY((rows = m_root->detailColumn()->findChildren<CompanyArtistRow *>()).size() >= 2);
        std::sort(rows.begin(), rows.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
        rows.first()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(rows.first(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), rows.at(1));
        QTest::keyClick(rows.at(1), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), rows.first());
        QTest::keyClick(rows.first(), Qt::Key_Down);
        QTest::keyClick(rows.at(1), Qt::Key_Return);
        CompanyArtistSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = m_root->findChild<CompanyArtistSheet *>()) && sheet->isVisible());
        const QString second = rows.at(1)->objectName();
        const auto artist = std::find_if(CompanyModel::shared().artists().begin(), CompanyModel::shared().artists().end(),
                                         [&](const CompanyArtist &a) { return a.id == second; });
        QVERIFY(artist != CompanyModel::shared().artists().end());
        QTRY_COMPARE(sheet->nameField()->text(), artist->name);
        sheet->reject();
    }

    void screenShortcutsWorkAnywhere_data()
    {
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("sheetOpen");
        for (const char *shortcut : {"advance save", "advance save and apply", "advance previous", "advance next",
                                     "messages new", "plan import escape"}) {
            QTest::addRow("%s, focus elsewhere in the window", shortcut) << QString::fromLatin1(shortcut) << false;
            QTest::addRow("%s, a sheet open", shortcut) << QString::fromLatin1(shortcut) << true;
        }
    }

    // A screen's shortcut works with the focus on another control of its window, and does
    // nothing while a sheet is open over the window.
    void screenShortcutsWorkAnywhere()
    {
        QFETCH(QString, shortcut);
        QFETCH(bool, sheetOpen);
        QWidget *screen = nullptr;
        QKeySequence keys;
        std::function<bool()> acted;
        const QString advancePath = u"/api/v1/tours/winter-run/advance/"_s;
        const auto advanceWrite = [this, advancePath](bool apply) {
            for (const standin::Request &r : m_server.requests()) {
                if (r.method == u"PUT"_s && r.path.startsWith(advancePath)
                    && (r.json().value(u"then"_s).toString() == u"apply"_s) == apply)
                    return true;
            }
            return false;
        };
        if (shortcut.startsWith(u"advance"_s)) {
            open(u"advance"_s);
            QAbstractItemView *list = shownList(m_root->listColumn());
            QVERIFY(list);
            QTRY_VERIFY(firstPairOfRecords(list) >= 0);
            // A show with a show before and after it.
            const int row = firstPairOfRecords(list) + 1;
            clickRow(list, row);
            // The clicked show's own sheet: until it has come, the detail shows the show chosen
            // before it, then the loading state, and a key pressed then has no sheet to act on.
            const auto clickedSheetShown = [] {
                const AdvanceModel &model = AdvanceModel::shared();
                return model.selection() && model.sheet() && model.sheet()->date == *model.selection();
            };
            QTRY_VERIFY(clickedSheetShown());
            AdvanceSheetPane *pane = test::shown<AdvanceSheetPane>(m_root->detailColumn());
            QVERIFY(pane);
            screen = pane;
            const std::optional<QString> before = AdvanceModel::shared().selection();
            if (shortcut == u"advance save"_s) {
                QLineEdit *field = test::firstSheetField(pane);
                QVERIFY(field);
                QTest::keyClicks(field, u" 2"_s);
                QTRY_VERIFY(AdvanceModel::shared().dirty());
                keys = AdvanceShortcut::save();
                // The save is done once its answer and the reloads after it are in: the model is
                // shared by every row, and a row that ended mid-save would leave it busy.
                acted = [advanceWrite] { return advanceWrite(false) && !AdvanceModel::shared().busy(); };
            } else if (shortcut == u"advance save and apply"_s) {
                keys = AdvanceShortcut::saveAndApply();
                acted = [advanceWrite] { return advanceWrite(true) && !AdvanceModel::shared().busy(); };
            } else {
                keys = shortcut.endsWith(u"previous"_s) ? AdvanceShortcut::previous() : AdvanceShortcut::next();
                acted = [before] { return AdvanceModel::shared().selection() != before; };
            }
        } else if (shortcut == u"messages new"_s) {
            open(u"messages"_s);
            CommsMessagesModel::shared().setSelection(std::nullopt);
            QTest::qWait(100);
            screen = m_root->listColumn();
            keys = QKeySequence::New;
            acted = [] { return CommsMessagesModel::shared().selection() == std::optional<QString>(u"compose"_s); };
        } else {
            open(u"plan import"_s);
            PlanImportPage *page = nullptr;
            QTRY_VERIFY((page = m_root->detailColumn()->findChild<PlanImportPage *>()) && page->isVisible());
            page->model()->setPasted(u"Date,Start,What\n2025-03-02,14:00,Soundcheck\n2025-03-02,20:00,Show\n"_s);
            test::await(page->model()->upload(std::nullopt));
            QTRY_VERIFY(page->model()->job().has_value() && page->optionsCard());
            screen = page;
            keys = QKeySequence(Qt::Key_Escape);
            acted = [page] { return !page->model()->job().has_value(); };
        }
        m_root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        QWidget *target = controlBeside(screen);
        QVERIFY2(target, "no other control in the window");
        target->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        QDialog sheet(m_root.get());
        if (sheetOpen) {
            auto *field = new QLineEdit(&sheet);
            sheet.open();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            field->setFocus();
            target = field;
        }
        m_server.clearRequests();
        QTest::keySequence(target, keys);
        if (sheetOpen) {
            QTest::qWait(300);
            QVERIFY2(!acted(), "the shortcut acted behind the sheet");
        } else {
            // A save goes to the stand-in and back: a busy machine may take its time.
            QTRY_VERIFY2_WITH_TIMEOUT(acted(), qPrintable(u"the shortcut did nothing with the focus on "_s + describe(target)), 15000);
        }
    }

    void tabFollowsTheScreen_data()
    {
        QTest::addColumn<QString>("screen");
        // Why the order still fails on the screen (empty: it holds).
        QTest::addColumn<QString>("failing");
        QTest::newRow("shell") << u"money"_s << QString();
        for (const char *screen : {"days", "crew", "money", "files", "company", "travel", "advance", "inbox"})
            QTest::newRow(screen) << QString::fromLatin1(screen) << QString();
    }

    // Tab goes through the window as it reads: each control that takes the focus once, from
    // left to right and top to bottom, and back to the start. The "shell" row reads the whole
    // window with the shell's tab bars; the others read the list and detail columns of their
    // screen.
    void tabFollowsTheScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, failing);
        const bool shell = QString::fromLatin1(QTest::currentDataTag()) == u"shell"_s;
        open(screen);
        m_root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        QTest::qWait(300);
        QList<QWidget *> takers;
        for (QWidget *w : m_root->findChildren<QWidget *>())
            if (takesTabFocus(w))
                takers << w;
        QVERIFY(takers.size() > 3);
        // The first control of the window's chain.
        QWidget *start = nullptr;
        for (QWidget *w = m_root->nextInFocusChain(); w != m_root.get() && !start; w = w->nextInFocusChain())
            if (takesTabFocus(w))
                start = w;
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), start);

        QList<QWidget *> visited{start};
        for (int step = 0; step < takers.size() * 2 + 4; ++step) {
            QWidget *from = QApplication::focusWidget();
            if (auto *text = qobject_cast<QPlainTextEdit *>(from); text && !text->tabChangesFocus()) {
                // Tab belongs to a multi-line field: the user leaves it as Qt's chain goes on.
                QWidget *next = from->nextInFocusChain();
                while (!takesTabFocus(next))
                    next = next->nextInFocusChain();
                next->setFocus(Qt::TabFocusReason);
            } else {
                QTest::keyClick(from, Qt::Key_Tab);
            }
            QWidget *to = QApplication::focusWidget();
            QVERIFY2(to && to != from, qPrintable(u"Tab stays on "_s + describe(from)));
            if (to == start)
                break;
            QVERIFY2(!visited.contains(to), qPrintable(u"reached twice before all: "_s + describe(to)));
            visited << to;
        }
        QCOMPARE(QApplication::focusWidget(), start);
        QSet<const QObject *> reached;
        for (QWidget *w : visited)
            reached << tabStop(w);
        QStringList skipped;
        for (QWidget *w : takers)
            if (!reached.contains(tabStop(w)))
                skipped << describe(w);
        QVERIFY2(skipped.isEmpty(), qPrintable(u"never reached:\n"_s + skipped.join(u'\n')));

        // The order: over the whole window only the step from the last control back to the
        // first goes back; within the screen's columns none does.
        QList<QWidget *> read = visited;
        if (!shell) {
            read.clear();
            for (QWidget *w : visited)
                if (m_root->listColumn()->isAncestorOf(w) || m_root->detailColumn()->isAncestorOf(w))
                    read << w;
        } else {
            read << start;
        }
        QStringList backwards;
        for (int i = 0; i + 1 < read.size(); ++i)
            if (!readsAfter(read.at(i), read.at(i + 1)))
                backwards << describe(read.at(i)) + u"  →  "_s + describe(read.at(i + 1));
        if (!failing.isEmpty())
            QEXPECT_FAIL("", qPrintable(failing), Continue);
        QVERIFY2(backwards.size() == (shell ? 1 : 0), qPrintable(u"against the reading order:\n"_s + backwards.join(u'\n')));
    }

    void createSheetsTakeTypingAtOnce_data()
    {
        QTest::addColumn<QString>("sheet");
        for (const char *sheet : {"new contact", "new note", "new entry", "new schedule item", "new tour"})
            QTest::newRow(sheet) << QString::fromLatin1(sheet);
    }

    // A sheet that creates something opens with the focus in its first field: what the user
    // types at once lands there (not on "Cancel", not nowhere), and Tab goes on through the
    // fields before it reaches the buttons.
    void createSheetsTakeTypingAtOnce()
    {
        QFETCH(QString, sheet);
        DayDetailView *view = dayView();
        QVERIFY(view);
        m_root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        if (sheet == u"new contact"_s)
            view->open(DaySheet::newContact());
        else if (sheet == u"new note"_s)
            view->open(DaySheet::newNote());
        else if (sheet == u"new entry"_s)
            view->open(DaySheet::newEntry());
        else if (sheet == u"new schedule item"_s)
            view->open(DaySheet::newEvent(u"14:00"_s));
        else
            m_store->setShowNewTour(true);
        QDialog *front = frontSheet();
        QVERIFY(front);
        QTRY_VERIFY(QApplication::focusWidget() && front->isAncestorOf(QApplication::focusWidget()));
        QWidget *focus = QApplication::focusWidget();
        QCOMPARE(focus, RBKeyboard::firstField(front));
        QVERIFY2(!qobject_cast<QPushButton *>(focus), qPrintable(describe(focus)));
        if (auto *line = qobject_cast<QLineEdit *>(focus)) {
            line->end(false);
            QTest::keyClicks(focus, u"Ab"_s);
            QVERIFY2(line->text().endsWith(u"Ab"_s), qPrintable(line->text()));
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(focus)) {
            QTest::keyClicks(focus, u"Ab"_s);
            QVERIFY(text->toPlainText().contains(u"Ab"_s));
        }
        // Tab reaches a button only after the fields.
        QTest::keyClick(focus, Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        QVERIFY(next && front->isAncestorOf(next));
        if (auto *button = qobject_cast<QPushButton *>(next)) {
            bool fieldsLeft = false;
            for (QWidget *w = next->nextInFocusChain(); w != focus; w = w->nextInFocusChain())
                fieldsLeft = fieldsLeft || (takesTabFocus(w) && front->isAncestorOf(w) && !qobject_cast<QAbstractButton *>(w));
            QVERIFY2(!fieldsLeft, qPrintable(u"Tab left the fields for "_s + describe(button)));
        }
        // Let go without asking: the test typed, the user would be asked.
        front->reject();
    }

    void escapeAsksBeforeDroppingTypedChanges_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("nothing typed: closes") << false;
        QTest::newRow("typed: asks") << true;
    }

    // Escape on a sheet the user typed in asks as quitting does; "Cancel" keeps the sheet and
    // what was typed, "Don't Save" closes it. Untouched, it closes at once.
    void escapeAsksBeforeDroppingTypedChanges()
    {
        QFETCH(bool, typed);
        DayDetailView *view = dayView();
        QVERIFY(view);
        m_root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        view->open(DaySheet::newNote());
        QPointer<QDialog> front = frontSheet();
        QVERIFY(front);
        QTRY_VERIFY(QApplication::focusWidget() && front->isAncestorOf(QApplication::focusWidget()));
        auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(field);
        if (typed)
            QTest::keyClicks(field, u"Load-in"_s);
        else
            QTest::keyClick(field, Qt::Key_Tab); // a key, but no change
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (!typed) {
            QTRY_VERIFY(!front || !front->isVisible());
            return;
        }
        QMessageBox *box = nullptr;
        const auto shownBox = [&] {
            for (QMessageBox *b : front->findChildren<QMessageBox *>())
                if (b->isVisible())
                    return b;
            return static_cast<QMessageBox *>(nullptr);
        };
        QTRY_VERIFY((box = shownBox()));
        QVERIFY(front->isVisible());
        box->findChild<QPushButton *>(QString::fromLatin1(Ask::CancelButton))->click();
        QTRY_VERIFY(!shownBox());
        QVERIFY(front && front->isVisible());
        QCOMPARE(field->text(), u"Load-in"_s);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        QTRY_VERIFY((box = shownBox()));
        m_server.clearRequests();
        box->findChild<QPushButton *>(QString::fromLatin1(Ask::DiscardButton))->click();
        QTRY_VERIFY(!front || !front->isVisible());
        QTest::qWait(200);
        for (const standin::Request &r : m_server.requests())
            QVERIFY2(r.method == u"GET"_s, qPrintable(r.method + u' ' + r.path));
    }

    // The day strip: Tab lands on the selected day and draws its focus, Left and Right go to
    // the neighbouring days, Return and Space choose the day under the keyboard.
    void dayStripByKeyboard()
    {
        QVERIFY(dayView());
        DayStripBar *strip = m_root->findChild<DayStripBar *>();
        QVERIFY(strip && strip->isVisible());
        QListView *chips = strip->chips();
        DayListModel *model = strip->model();
        QTRY_VERIFY(model->rowCount() >= 3);
        const auto dateAt = [model](int row) { return model->index(row).data(DayListModel::DateRole).toString(); };
        m_store->setSelectedDate(dateAt(1));
        m_root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        chips->setFocus(Qt::TabFocusReason);
        QVERIFY(chips->hasFocus());
        QCOMPARE(chips->currentIndex().row(), 1);
        QVERIFY(RBKeyboard::ringOf(chips));
        QTest::keyClick(chips, Qt::Key_Right);
        QTRY_COMPARE(m_store->selectedDate().value_or(QString()), dateAt(2));
        QTest::keyClick(chips, Qt::Key_Left);
        QTRY_COMPARE(m_store->selectedDate().value_or(QString()), dateAt(1));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            const int row = key == Qt::Key_Return ? 0 : 2;
            chips->selectionModel()->setCurrentIndex(model->index(row), QItemSelectionModel::NoUpdate);
            QTest::keyClick(chips, key);
            QTRY_COMPARE(m_store->selectedDate().value_or(QString()), dateAt(row));
        }
    }

    // A schedule row is a Tab stop with its focus drawn; Return opens it as a click does,
    // Delete deletes it as its menu's "Delete" does.
    void scheduleRowsByKeyboard()
    {
        DayDetailView *view = dayView();
        QVERIFY(view);
        m_root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        EventRow *row = nullptr;
        QTRY_VERIFY([&] {
            for (EventRow *r : view->findChildren<EventRow *>())
                if (r->isVisible() && !row)
                    row = r;
            return row != nullptr;
        }());
        QVERIFY(row->focusPolicy() & Qt::TabFocus);
        row->setFocus(Qt::TabFocusReason);
        QVERIFY(row->hasFocus());
        QVERIFY(RBKeyboard::ringOf(row));
        const QString id = row->event().id;
        QTest::keyClick(row, Qt::Key_Return);
        QTRY_VERIFY(view->sheet() && view->sheet()->kind() == DaySheet::Kind::EditEvent);
        QDialog *front = frontSheet();
        QVERIFY(front);
        front->reject();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        row->setFocus(Qt::TabFocusReason);
        m_server.clearRequests();
        QTest::keyClick(row, Qt::Key_Delete);
        QTRY_VERIFY([&] {
            for (const standin::Request &r : m_server.requests())
                if (r.method == u"DELETE"_s && r.path.endsWith(u"/events/"_s + id))
                    return true;
            return false;
        }());
    }

    void menuBarByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("menu"); // 0 application, 1 tours, 2 go
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << 0;
        QTest::newRow("Alt+R") << int(Qt::Key_R) << int(Qt::AltModifier) << 0;
        QTest::newRow("Alt+T") << int(Qt::Key_T) << int(Qt::AltModifier) << 1;
        QTest::newRow("Alt+G") << int(Qt::Key_G) << int(Qt::AltModifier) << 2;
    }

    // The menu bar from the keyboard: F10 opens the first menu, Alt and a menu's letter that
    // menu; each menu's title has a letter of its own.
    void menuBarByKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, menu);
        m_root.reset();
        MainWindow window(*m_store);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<QMenu *> menus{window.applicationMenu(), window.toursMenu(), window.goMenu()};
        QSet<QChar> letters;
        for (QMenu *m : menus) {
            const qsizetype at = m->title().indexOf(u'&');
            QVERIFY2(at >= 0 && at + 1 < m->title().size(), qPrintable(m->title()));
            letters << m->title().at(at + 1).toLower();
        }
        QCOMPARE(letters.size(), menus.size());
        QTest::keyClick(&window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(menus.at(menu)));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    }

    // F5 refreshes as Ctrl+R does; Ctrl+F puts the focus in the shown screen's search field.
    void findAndRefreshKeys()
    {
        m_root.reset();
        MainWindow window(*m_store);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        m_store->setSection(TourSection::crew);
        QLineEdit *search = nullptr;
        QTRY_VERIFY((search = RBSearchField::shownScreenSearch(&window)) != nullptr);
        QVERIFY(window.rootView()->listColumn()->isAncestorOf(search));
        QWidget *elsewhere = controlBeside(window.rootView()->listColumn());
        QVERIFY(elsewhere);
        elsewhere->setFocus(Qt::MouseFocusReason);
        QTest::keySequence(elsewhere, QKeySequence::Find);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(search));
        QTest::qWait(600);
        m_server.clearRequests();
        QTest::keyClick(search, Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(!m_server.requests().isEmpty(), 5000);
    }

    // The section bar is one stop of the Tab order, at the active section's tab: Tab does not
    // walk every tab before the content, the arrows go from tab to tab, Return opens one.
    void sectionBarIsOneTabStop()
    {
        open(u"money"_s);
        m_root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        TopTabBar *bar = m_root->topTabBar();
        QVERIFY(bar && bar->tabs().size() >= 4);
        QList<QWidget *> stops;
        for (QWidget *w : bar->findChildren<QWidget *>())
            if (takesTabFocus(w))
                stops << w;
        QVERIFY2(stops.size() <= 2, qPrintable(QString::number(stops.size())));
        TopTab *active = nullptr;
        for (TopTab *t : bar->tabs())
            if (t->tabButton()->focusPolicy() & Qt::TabFocus)
                active = t;
        QVERIFY(active);
        QVERIFY(stops.contains(active->tabButton()));
        // Tab from the control before the bar lands on the active tab.
        QWidget *before = active->tabButton()->previousInFocusChain();
        while (!takesTabFocus(before))
            before = before->previousInFocusChain();
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(active->tabButton()));
        QVERIFY(RBKeyboard::ringOf(active->tabButton()));
        // The arrows go along the tabs; Return opens the one reached.
        const qsizetype at = bar->tabs().indexOf(active);
        TopTab *other = bar->tabs().at(at > 0 ? at - 1 : at + 1);
        for (int i = 0; i < 4 && QApplication::focusWidget() != other->tabButton(); ++i)
            QTest::keyClick(QApplication::focusWidget(), at > 0 ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(other->tabButton()));
        const NavTab target = other->navTab();
        QTest::keyClick(other->tabButton(), Qt::Key_Return);
        // The reached tab's section shows, and its tab is the bar's stop now.
        QTRY_VERIFY(NavPosition::current(*m_store) && NavPosition::current(*m_store)->tab == target);
        QTRY_VERIFY(bar->tab(target) && (bar->tab(target)->tabButton()->focusPolicy() & Qt::TabFocus));
    }

    // A tab's menu is read where it opens, under its tab, with its entries as page tabs (the
    // one of the shown page selected); its entries go by the arrows.
    void tabMenuIsReadWhereItOpens()
    {
        open(u"money"_s);
        m_root->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        TopTab *tab = nullptr;
        for (TopTab *t : m_root->topTabBar()->tabs())
            if (!tab && t->hasMenuButton() && t->menuButton()->isVisible())
                tab = t;
        QVERIFY(tab);
        tab->menuButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tab->menuButton(), Qt::Key_Space);
        QWidget *panel = nullptr;
        QTRY_VERIFY((panel = QApplication::activePopupWidget()) != nullptr);
        QTRY_VERIFY(QApplication::focusWidget() && panel->isAncestorOf(QApplication::focusWidget()));
        QStringList entries, inside;
        test::walkAccessible(m_root.get(), [&](const test::Heard &heard) {
            QObject *object = heard.iface->object();
            if (!object || !object->isWidgetType() || !panel->isAncestorOf(static_cast<QWidget *>(object)))
                return;
            inside << test::roleName(heard.role) + u' ' + heard.name;
            if (heard.role == QAccessible::PageTab)
                entries << heard.name;
        });
        QVERIFY2(entries.size() >= 2, qPrintable(inside.join(u", "_s)));
        QWidget *first = QApplication::focusWidget();
        QTest::keyClick(first, Qt::Key_Down);
        QVERIFY(QApplication::focusWidget() != first && panel->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!panel->isVisible());
    }

    // The tray panel takes the keyboard when it opens (the focus on its first control, Tab
    // through it, Escape closes it) and readers find it among the program's windows.
    void trayPanelByKeyboard()
    {
        MenuBarExtra extra(*m_store);
        extra.toggle();
        QWidget *panel = extra.panel();
        QVERIFY(panel);
        QVERIFY(QTest::qWaitForWindowActive(panel));
        QTRY_VERIFY(QApplication::focusWidget() && panel->isAncestorOf(QApplication::focusWidget()));
        QWidget *first = QApplication::focusWidget();
        QTest::keyClick(first, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() && panel->isAncestorOf(QApplication::focusWidget()));
        bool heard = false;
        QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
        QVERIFY(app);
        for (int i = 0; i < app->childCount(); ++i)
            heard = heard || (app->child(i) && app->child(i)->object() == panel);
        QVERIFY2(heard, "the panel is not among the windows a reader is told of");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!panel->isVisible());
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
