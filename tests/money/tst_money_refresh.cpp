// The money pages over a refresh: the same answers again leave each page as it is (no widget
// built, the reader's scroll position kept); an answer that changes one record shows the
// change where the reader was.

#include "core/L10n.h"
#include "core/Settings.h"
#include "design/FinStatGrid.h"
#include "design/RBRowSync.h"
#include "design/RBFitLabel.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "money/views/MoneyChartAxes.h"
#include "money/views/MoneyOverviewPage.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyListRows.h"
#include "money/views/MoneyListView.h"
#include "standin/StandinServer.h"
#include "support/Await.h"
#include "support/ObjectsMade.h"
#include "MoneyTest.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

using namespace Qt::StringLiterals;

namespace {

const QString kMoney = u"/api/v1/tours/t-spring/money"_s;

QJsonObject fixture(const QString &part)
{
    QFile file(qEnvironmentVariable("RB_FIXTURES") + u"/core/money/spring.json"_s);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object().value(part).toObject();
}

// The value at a path of keys and list positions ("lines", "0", "label") replaced.
QJsonValue replacedAt(const QJsonValue &value, QStringList path, const QJsonValue &now)
{
    if (path.isEmpty())
        return now;
    const QString step = path.takeFirst();
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        const int at = step.toInt();
        array.replace(at, replacedAt(array.at(at), path, now));
        return array;
    }
    QJsonObject object = value.toObject();
    object.insert(step, replacedAt(object.value(step), path, now));
    return object;
}

// The scroll bar of the page the detail column shows.
QScrollBar *pageBar(MoneyDetailView *detail)
{
    QWidget *page = detail->current();
    if (!page)
        return nullptr;
    auto *area = qobject_cast<QScrollArea *>(page);
    if (!area)
        area = page->findChild<QScrollArea *>();
    return area ? area->verticalScrollBar() : nullptr;
}

// Every text the page shows, labels, fitted lines and drawn rows, one after the other.
QString shownTexts(QWidget *root)
{
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisibleTo(root))
            out << label->text();
    }
    for (RBFitLabel *label : root->findChildren<RBFitLabel *>()) {
        if (label->isVisibleTo(root))
            out << label->text();
    }
    // A list row draws its texts itself.
    QList<MoneyListRow *> rows = root->findChildren<MoneyListRow *>();
    if (auto *self = qobject_cast<MoneyListRow *>(root))
        rows.prepend(self);
    for (MoneyListRow *row : std::as_const(rows)) {
        if (row == root || row->isVisibleTo(root))
            out << row->lead() << row->title() << row->subLine() << row->amount() << (row->badge() ? row->badge()->text : QString());
    }
    return out.join(u'\n');
}

// The texts of the buttons the page shows.
QStringList buttonTexts(QWidget *root)
{
    QStringList out;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(root))
            out << button->text();
    }
    return out;
}

} // namespace

class MoneyRefreshTest : public QObject {
    Q_OBJECT

    standin::Server m_server;
    std::unique_ptr<AppStore> m_store;
    MoneyTest::Section m_section;

    // The section in a short window, with the page of `key` chosen in the list by a click and
    // scrolled to its end by the reader.
    bool openScrolled(const QString &key)
    {
        m_section = MoneyTest::section(*m_store, QSize(1180, 300), 240);
        QListWidget *rows = m_section.list->list();
        QListWidgetItem *row = nullptr;
        if (!QTest::qWaitFor([&] {
                for (int i = 0; i < rows->count(); ++i) {
                    if (rows->item(i)->data(Qt::UserRole).toString() == key)
                        row = rows->item(i);
                }
                return row != nullptr;
            }, 10000))
            return false;
        rows->scrollToItem(row);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(row).center());
        if (!QTest::qWaitFor([&] { return m_section.detail->page() == key && pageBar(m_section.detail); }, 10000))
            return false;
        QScrollBar *bar = pageBar(m_section.detail);
        if (!QTest::qWaitFor([&] { return bar->maximum() > 0; }, 3000))
            return false;
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        // The reader sees the end of the page: what a page makes only once it is seen (its
        // charts, the overview's parts below its first screen) is made now, before any refresh.
        const auto made = [this] {
            const auto *overview = qobject_cast<MoneyOverviewPage *>(m_section.detail->current());
            return (!overview || !overview->laterWaiting()) && MoneyChartAxes::chartsShownIn(m_section.detail);
        };
        if (!QTest::qWaitFor(made, 10000))
            return false;
        return bar->value() > 0;
    }

private slots:
    void initTestCase()
    {
        MoneyTest::prepare();
        QVERIFY(m_server.start());
    }

    void init() { QVERIFY(MoneyTest::reopen(m_store, m_server)); }

    void cleanup()
    {
        m_section = MoneyTest::Section();
        m_store.reset();
    }

    void pages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("field");
        QTest::addColumn<QJsonValue>("now");
        QTest::addColumn<QString>("shown");
        QTest::newRow("overview") << u"overview"_s << kMoney << u"overview"_s << QStringList{u"no_deal"_s} << QJsonValue(3)
                                  << u"3 shows have no deal yet."_s;
        QTest::newRow("budget") << u"budget"_s << kMoney + u"/budget"_s << u"budget"_s
                                << QStringList{u"lines"_s, u"0"_s, u"label"_s} << QJsonValue(u"Diesel and tolls"_s) << u"Diesel and tolls"_s;
        QTest::newRow("crew") << u"crew"_s << kMoney + u"/budget"_s << u"budget"_s
                              << QStringList{u"crew"_s, u"0"_s, u"name"_s} << QJsonValue(u"Tina Boss"_s) << u"Tina Boss"_s;
        QTest::newRow("receipts") << u"receipts"_s << kMoney + u"/budget"_s << u"budget"_s
                                  << QStringList{u"receipts"_s, u"0"_s, u"vendor"_s} << QJsonValue(u"Shell"_s) << u"Shell"_s;
        QTest::newRow("invoices") << u"invoices"_s << kMoney + u"/invoices"_s << u"invoices"_s
                                  << QStringList{u"rows"_s, u"0"_s, u"customer_name"_s} << QJsonValue(u"Astra Halle"_s) << u"Astra Halle"_s;
    }

    // The same overview, budget and invoices again build nothing on the page, which stays
    // where the reader scrolled it.
    void pages()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        QFETCH(QString, part);
        QFETCH(QStringList, field);
        QFETCH(QJsonValue, now);
        QFETCH(QString, shown);
        QVERIFY(openScrolled(key));
        MoneyDetailView *detail = m_section.detail;
        const int scrolled = pageBar(detail)->value();
        QPointer<QWidget> page = detail->current();
        {
            test::ObjectsMade made;
            test::await(MoneyModel::shared().load(*m_store));
            QCoreApplication::processEvents();
            made.stop();
            QVERIFY2(made.widgetsIn(detail) == 0, qPrintable(made.describe()));
        }
        QCOMPARE(detail->current(), page.data());
        QCOMPARE(pageBar(detail)->value(), scrolled);
        QVERIFY(!shownTexts(detail).contains(shown));

        // One record changed: the page shows it, scrolled where it was.
        const QJsonValue changed = replacedAt(fixture(part), field, now);
        m_server.setReply(u"GET"_s, path, standin::Reply{200, QJsonDocument(changed.toObject()).toJson()});
        test::await(MoneyModel::shared().load(*m_store));
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts(detail).contains(shown), 5000);
        QTRY_COMPARE(pageBar(detail)->value(), scrolled);
    }

    void listBuildsOnlyTheChangedRow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("field");
        QTest::addColumn<QJsonValue>("now");
        QTest::addColumn<QString>("page");      // shown beside the list
        QTest::addColumn<QString>("detailRow"); // the page's row of the record, or none
        QTest::newRow("a show's city, budget shown")
            << u"show:2025-03-02|a1"_s << kMoney << u"overview"_s << QStringList{u"rows"_s, u"0"_s, u"city"_s}
            << QJsonValue(u"Potsdam"_s) << u"budget"_s << QString();
        QTest::newRow("an invoice's customer, invoices shown")
            << u"inv:i/9 x"_s << kMoney + u"/invoices"_s << u"invoices"_s << QStringList{u"rows"_s, u"0"_s, u"customer_name"_s}
            << QJsonValue(u"Astra Halle"_s) << u"invoices"_s << u"invoice:i/9 x"_s;
    }

    // A refresh whose answer changed one record builds that record's row of the list alone:
    // every other row keeps its widget, and the chosen row stays chosen.
    void listBuildsOnlyTheChangedRow()
    {
        QFETCH(QString, key);
        QFETCH(QString, path);
        QFETCH(QString, part);
        QFETCH(QStringList, field);
        QFETCH(QJsonValue, now);
        QFETCH(QString, page);
        QFETCH(QString, detailRow);
        m_section = MoneyTest::section(*m_store);
        QListWidget *rows = m_section.list->list();
        const auto rowOf = [rows](const QString &wanted) -> QWidget * {
            for (int i = 0; i < rows->count(); ++i) {
                if (rows->item(i)->data(Qt::UserRole).toString() == wanted)
                    return rows->itemWidget(rows->item(i));
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(key) && rowOf(u"invoices"_s) && !m_section.list->keys().filter(u"inv:"_s).isEmpty(), 10000);
        QList<QPointer<QWidget>> before;
        for (int i = 0; i < rows->count(); ++i)
            before << rows->itemWidget(rows->item(i));
        const int count = rows->count();
        MoneyModel::shared().setSelection(page);
        QCOMPARE(rows->currentItem()->data(Qt::UserRole).toString(), page);
        MoneyDetailView *detail = m_section.detail;
        QTRY_VERIFY_WITH_TIMEOUT(detail->page() == page && detail->current()
                                     && (detailRow.isEmpty() || detail->current()->findChild<QWidget *>(detailRow)),
                                 10000);
        // The reader sees the page (its charts are made once seen).
        QTRY_VERIFY_WITH_TIMEOUT(MoneyChartAxes::chartsShownIn(detail), 10000);
        QPointer<QWidget> pageShown = detail->current();

        const QJsonValue changed = replacedAt(fixture(part), field, now);
        m_server.setReply(u"GET"_s, path, standin::Reply{200, QJsonDocument(changed.toObject()).toJson()});
        test::ObjectsMade made;
        test::await(MoneyModel::shared().load(*m_store));
        QCoreApplication::processEvents();
        made.stop();

        QCOMPARE(rows->count(), count);
        QWidget *row = rowOf(key);
        QVERIFY(row);
        QVERIFY(!before.contains(row));
        QVERIFY(shownTexts(row).contains(now.toString()));
        // The new row and what it is made of, nothing else.
        QCOMPARE(made.widgetsIn(m_section.list), made.widgetsIn(row));
        QVERIFY(made.widgetsIn(row) > 0);
        for (int i = 0; i < rows->count(); ++i) {
            if (rows->itemWidget(rows->item(i)) != row)
                QVERIFY2(before.contains(rows->itemWidget(rows->item(i))), qPrintable(rows->item(i)->data(Qt::UserRole).toString()));
        }
        QCOMPARE(rows->currentItem()->data(Qt::UserRole).toString(), page);
        // The page beside it stays, and builds the record's row alone when it shows one.
        QCOMPARE(detail->current(), pageShown.data());
        if (detailRow.isEmpty()) {
            QVERIFY2(made.widgetsIn(detail) == 0, qPrintable(made.describe()));
        } else {
            QWidget *shown = detail->current()->findChild<QWidget *>(detailRow);
            QVERIFY(shown);
            QVERIFY(shownTexts(shown).contains(now.toString()));
            QVERIFY(made.widgetsIn(shown) > 0);
            QVERIFY2(made.widgetsIn(detail) == made.widgetsIn(shown), qPrintable(made.describe()));
        }
    }

    // A tour with many shows and invoices: the list makes the rows the reader sees (with their
    // texts) and the others as they come into view, by the keys or the scroll bar; the keys and
    // a click still open the record, and the same answers again build nothing.
    void longListMakesItsRowsAsTheyComeIntoView()
    {
        QJsonObject overview = fixture(u"overview"_s);
        QJsonArray shows;
        const QJsonObject show = overview.value(u"rows"_s).toArray().at(0).toObject();
        for (int i = 0; i < 45; ++i) {
            QJsonObject one = show;
            one.insert(u"date"_s, QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate));
            one.insert(u"city"_s, u"Town %1"_s.arg(i, 2, 10, QLatin1Char('0')));
            shows.append(one);
        }
        for (const QJsonValue &kept : overview.value(u"rows"_s).toArray())
            shows.append(kept);
        overview.insert(u"rows"_s, shows);
        QJsonObject invoices = fixture(u"invoices"_s);
        QJsonArray bills;
        const QJsonObject bill = invoices.value(u"rows"_s).toArray().at(0).toObject();
        for (int i = 0; i < 20; ++i) {
            QJsonObject one = bill;
            one.insert(u"id"_s, u"n%1"_s.arg(i));
            one.insert(u"number"_s, u"2024-%1"_s.arg(i, 3, 10, QLatin1Char('0')));
            bills.append(one);
        }
        bills.append(bill); // the stand-in's own invoice last: its page opens
        invoices.insert(u"rows"_s, bills);
        m_server.setReply(u"GET"_s, kMoney, standin::Reply{200, QJsonDocument(overview).toJson()});
        m_server.setReply(u"GET"_s, kMoney + u"/invoices"_s, standin::Reply{200, QJsonDocument(invoices).toJson()});
        test::await(MoneyModel::shared().load(*m_store));
        const MoneyModel &model = MoneyModel::shared();
        QVERIFY(model.overview() && model.invoices());
        QCOMPARE(model.overview()->rows.size(), 47);
        QCOMPARE(model.invoices()->rows.size(), 21);
        // What each record's row must show.
        QHash<QString, QString> texts;
        for (const MoneyRow &row : model.overview()->rows)
            texts.insert(row.id(), row.city.value_or(QString()));
        for (const MoneyInvoiceRow &row : model.invoices()->rows)
            texts.insert(MoneySelection::invoiceKey(row.id), row.number.value_or(QString()));
        // The pages' rows and the sections' titles around them, below the shows.
        for (const auto &[key, text] : {std::pair(u"budget"_s, u"Budget"_s), std::pair(u"crew"_s, u"Crew & band fees"_s),
                                        std::pair(u"receipts"_s, u"Receipts"_s), std::pair(u"invoices"_s, u"All invoices"_s),
                                        std::pair(u"access"_s, u"Money access"_s), std::pair(u"section:Budget"_s, u"Budget"_s),
                                        std::pair(u"section:Invoices"_s, u"Invoices"_s), std::pair(u"section:More"_s, u"More"_s)})
            texts.insert(key, text);

        m_section = MoneyTest::section(*m_store, QSize(1180, 300), 240);
        QVERIFY(QTest::qWaitForWindowExposed(m_section.window.get()));
        QListWidget *rows = m_section.list->list();
        QTRY_COMPARE_WITH_TIMEOUT(m_section.list->keys().size(), 47 + 21 + 6, 10000);
        const auto keyAt = [rows](QListWidgetItem *item) { return item ? item->data(Qt::UserRole).toString() : QString(); };
        // Every row in view is made and shows its record.
        const auto inViewMade = [&]() -> QString {
            const QRect view = rows->viewport()->rect();
            int seen = 0;
            for (int i = 0; i < rows->count(); ++i) {
                QListWidgetItem *item = rows->item(i);
                if (item->isHidden() || !rows->visualItemRect(item).intersects(view))
                    continue;
                ++seen;
                QWidget *widget = rows->itemWidget(item);
                if (!widget)
                    return u"row %1 (%2) in view but not made"_s.arg(i).arg(keyAt(item));
                const QString expected = texts.value(RBRowSync::keyOf(item));
                const auto *title = qobject_cast<QLabel *>(widget); // a section's
                const QString shown = title ? title->text() : shownTexts(widget);
                if (!expected.isEmpty() && !shown.split(u'\n').contains(expected))
                    return u"row %1 shows %2, not %3"_s.arg(i).arg(shown, expected);
                if (item->sizeHint().height() != widget->sizeHint().height())
                    return u"row %1 (%2) is %3 high, its widget %4"_s.arg(i).arg(keyAt(item)).arg(item->sizeHint().height()).arg(
                        widget->sizeHint().height());
            }
            return seen > 2 ? QString() : u"no rows in view"_s;
        };
        QTRY_COMPARE(inViewMade(), QString());
        // The rows far below wait.
        QTRY_VERIFY(RBRowSync::unmadeCount(rows) > 0);
        QSet<QString> waiting;
        for (int i = 0; i < rows->count(); ++i) {
            if (!rows->itemWidget(rows->item(i)))
                waiting.insert(RBRowSync::keyOf(rows->item(i))); // a section's title has no money key
        }
        QVERIFY(waiting.contains(MoneySelection::invoiceKey(u"i/9 x"_s)));
        for (const QString &key : {u"access"_s, u"section:More"_s, u"invoices"_s})
            QVERIFY2(waiting.contains(key), qPrintable(key));

        // Page Down goes on into rows not made when the list opened; the selection follows.
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_Home);
        QCOMPARE(keyAt(rows->currentItem()), u"overview"_s);
        while (!waiting.contains(keyAt(rows->currentItem()))) {
            const QString before = keyAt(rows->currentItem());
            QTest::keyClick(rows, Qt::Key_PageDown);
            QVERIFY2(keyAt(rows->currentItem()) != before, qPrintable(before));
        }
        const QString paged = keyAt(rows->currentItem());
        QTRY_COMPARE(model.selection(), std::optional(paged));
        QTRY_COMPARE(inViewMade(), QString());
        QVERIFY(rows->itemWidget(rows->currentItem()));

        // A click on a row made as it came into view opens its record.
        QListWidgetItem *clicked = nullptr;
        for (int i = rows->count(); i-- > 0;) {
            QListWidgetItem *item = rows->item(i);
            if (waiting.contains(keyAt(item)) && keyAt(item) != paged && keyAt(item).startsWith(u"show:"_s)
                && rows->viewport()->rect().contains(rows->visualItemRect(item).center())) {
                clicked = item;
                break;
            }
        }
        QVERIFY(clicked);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(clicked).center());
        QTRY_COMPARE(model.selection(), std::optional(keyAt(clicked)));
        QCOMPARE(rows->currentItem(), clicked);

        // End reaches the last row, and the invoice above it opens by the keys.
        QTest::keyClick(rows, Qt::Key_End);
        QCOMPARE(keyAt(rows->currentItem()), u"access"_s);
        QTRY_COMPARE(inViewMade(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(m_section.detail->page(), u"access"_s, 10000);
        QTest::keyClick(rows, Qt::Key_Up);
        QCOMPARE(keyAt(rows->currentItem()), MoneySelection::invoiceKey(u"i/9 x"_s));
        QTRY_COMPARE_WITH_TIMEOUT(m_section.detail->page(), u"invoice"_s, 10000);
        QVERIFY(rows->viewport()->rect().contains(rows->visualItemRect(rows->currentItem()).center()));

        // The same answers again build no row.
        const int count = rows->count();
        const int unmade = RBRowSync::unmadeCount(rows);
        QVERIFY(unmade > 0);
        {
            test::ObjectsMade made;
            test::await(MoneyModel::shared().load(*m_store));
            QCoreApplication::processEvents();
            made.stop();
            QVERIFY2(made.widgetsIn(m_section.list) == 0, qPrintable(made.describe()));
        }
        QCOMPARE(rows->count(), count);
        QCOMPARE(RBRowSync::unmadeCount(rows), unmade);
        QCOMPARE(keyAt(rows->currentItem()), MoneySelection::invoiceKey(u"i/9 x"_s));
        QCOMPARE(inViewMade(), QString());
    }

    void overviewFollowsItsLists_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("field");
        QTest::addColumn<QJsonValue>("now");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("button");
        QTest::newRow("budget: the card shows the new plan")
            << kMoney + u"/budget"_s << u"budget"_s << QStringList{u"planned"_s} << QJsonValue(31000) << u"31,000.00 EUR"_s
            << QString();
        QTest::newRow("invoice list without shows: no new invoice")
            << kMoney + u"/invoices"_s << u"invoices"_s << QStringList{u"shows"_s} << QJsonValue(QJsonArray()) << QString()
            << u"New invoice"_s;
    }

    // A changed budget or invoice list changes its own part of the overview page: the page,
    // its totals and what the reader scrolled to stay, the part shows the change.
    void overviewFollowsItsLists()
    {
        QFETCH(QString, path);
        QFETCH(QString, part);
        QFETCH(QStringList, field);
        QFETCH(QJsonValue, now);
        QFETCH(QString, label);
        QFETCH(QString, button);
        QVERIFY(openScrolled(u"overview"_s));
        MoneyDetailView *detail = m_section.detail;
        const int scrolled = pageBar(detail)->value();
        QPointer<QWidget> page = detail->current();
        QPointer<FinStatGrid> totals = page->findChild<FinStatGrid *>();
        QVERIFY(totals);
        QVERIFY(label.isEmpty() || !shownTexts(page).contains(label));
        QVERIFY(button.isEmpty() || buttonTexts(page).contains(button));

        const QJsonValue changed = replacedAt(fixture(part), field, now);
        m_server.setReply(u"GET"_s, path, standin::Reply{200, QJsonDocument(changed.toObject()).toJson()});
        test::await(MoneyModel::shared().load(*m_store));
        QCoreApplication::processEvents();
        QCOMPARE(detail->current(), page.data());
        QVERIFY(totals);
        QVERIFY(label.isEmpty() || shownTexts(page).contains(label));
        QVERIFY(button.isEmpty() || !buttonTexts(page).contains(button));
        QTRY_COMPARE(pageBar(detail)->value(), scrolled);
    }

    void listMadeAgainShowsItsListsAsTheyStand_data()
    {
        QTest::addColumn<QString>("path"); // the answer changed while the area is closed, or none
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("field");
        QTest::addColumn<QJsonValue>("now");
        QTest::addColumn<bool>("german"); // the language changed while the area is closed
        QTest::addColumn<QString>("key"); // the row that shows the change
        QTest::newRow("the same lists") << QString() << QString() << QStringList() << QJsonValue() << false << QString();
        QTest::newRow("a show's city") << kMoney << u"overview"_s << QStringList{u"rows"_s, u"0"_s, u"city"_s}
                                       << QJsonValue(u"Potsdam"_s) << false << u"show:2025-03-02|a1"_s;
        QTest::newRow("an invoice's customer") << kMoney + u"/invoices"_s << u"invoices"_s
                                               << QStringList{u"rows"_s, u"0"_s, u"customer_name"_s}
                                               << QJsonValue(u"Astra Halle"_s) << false << u"inv:i/9 x"_s;
        QTest::newRow("German") << QString() << QString() << QStringList() << QJsonValue() << true << u"section:Settlements"_s;
    }

    // The list column made again, as the area opens again, shows its lists as they stand: the
    // same rows on the lists the column before was made from; a record changed meanwhile in
    // its row, every other row the same; after the language changed, its titles in German.
    void listMadeAgainShowsItsListsAsTheyStand()
    {
        QFETCH(QString, path);
        QFETCH(QString, part);
        QFETCH(QStringList, field);
        QFETCH(QJsonValue, now);
        QFETCH(bool, german);
        QFETCH(QString, key);
        struct English {
            ~English() { Settings::setValue(u"language"_s, u"en"_s); }
        } english;
        Settings::setValue(u"language"_s, u"en"_s);
        // Every row of the column by its key, with the texts it shows.
        const auto shown = [](MoneyListView *column) {
            QListWidget *rows = column->list();
            RBRowSync::makeAll(rows);
            QMap<QString, QString> out;
            for (int i = 0; i < rows->count(); ++i) {
                QWidget *row = rows->itemWidget(rows->item(i));
                const auto *label = qobject_cast<QLabel *>(row); // a section's title, a note
                out.insert(RBRowSync::keyOf(rows->item(i)), label ? label->text() : row ? shownTexts(row) : QString());
            }
            return out;
        };
        const auto ready = [this] {
            return m_section.list->state() == u"list"_s && !m_section.list->keys().filter(u"inv:"_s).isEmpty();
        };
        m_section = MoneyTest::section(*m_store);
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 10000);
        const QMap<QString, QString> before = shown(m_section.list);
        QVERIFY(before.size() > 8);
        m_section = MoneyTest::Section(); // the area closes

        if (!path.isEmpty()) {
            const QJsonValue changed = replacedAt(fixture(part), field, now);
            m_server.setReply(u"GET"_s, path, standin::Reply{200, QJsonDocument(changed.toObject()).toJson()});
            test::await(MoneyModel::shared().load(*m_store));
        }
        if (german)
            Settings::setValue(u"language"_s, u"de"_s);
        m_section = MoneyTest::section(*m_store);
        QTRY_VERIFY_WITH_TIMEOUT(ready(), 10000);
        const QMap<QString, QString> again = shown(m_section.list);

        QCOMPARE(again.keys(), before.keys());
        if (!path.isEmpty()) {
            QVERIFY(!before.value(key).contains(now.toString()));
            QVERIFY2(again.value(key).contains(now.toString()), qPrintable(again.value(key)));
        }
        if (german) {
            const QString settlements = L10n::t("Settlements");
            QVERIFY(settlements != u"Settlements"_s);
            QCOMPARE(again.value(key), settlements);
            QCOMPARE(again.value(u"section:Invoices"_s), L10n::t("Invoices"));
            QCOMPARE(again.value(u"overview"_s), L10n::t("Overview"));
            QCOMPARE(again.value(u"access"_s), L10n::t("Money access"));
            return;
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() != key)
                QVERIFY2(again.value(it.key()) == it.value(), qPrintable(it.key() + u": "_s + again.value(it.key())));
        }
    }
};

QTEST_MAIN(MoneyRefreshTest)
#include "tst_money_refresh.moc"
