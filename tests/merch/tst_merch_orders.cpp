// Supplier orders: the order pane's state machine and its POST bodies, the arrival day, the
// mail, and the reorder sheet's form (prefill, pickers, stale answers) against the stand-in.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Json.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "merch/MerchModel.h"
#include "merch/MerchItem.h"
#include "merch/MerchOverview.h"
#include "merch/MerchSheet.h"
#include "merch/MerchTexts.h"
#include "merch/views/MerchBlocks.h"
#include "merch/views/MerchDetailColumn.h"
#include "merch/views/MerchOrderPane.h"
#include "support/Questions.h"
#include "support/Reach.h"
#include "merch/views/MerchReorderSheet.h"
#include "MerchTest.h"
#include "standin/StandinServer.h"
#include "support/Await.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString spring = u"t-spring"_s;
const QString orders = u"/api/v1/tours/t-spring/merch/orders"_s;



// Starts from the fixture order o-1 and lays the given keys over it, so a test names just what
// differs. A key given as QJsonValue() becomes JSON null instead of being removed, which is how a
// field is tested as "not set".
MerchOrderDetail detail(const QJsonObject &change = {})
{
    QJsonObject o = MerchTest::fixture(u"orders"_s).value(u"o-1"_s).toObject();
    for (auto it = change.begin(); it != change.end(); ++it)
        o.insert(it.key(), it.value());
    return MerchOrderDetail::decode(Json::Object(o));
}

} // namespace

// Qt Test fills the table in the slot named like the test plus _data, then calls the test once per
// row. QFETCH finds a column by name and type, so a renamed column has to change in both slots.
class MerchOrdersTest : public MerchTestCase {
    Q_OBJECT

    void prepare() override { openSpringAgreeing(); }

private slots:
    // The delivery day is kept inside the tour, and today takes its place when there is none or it
    // can't be read. Today is then held to the same limits.
    void arrivalDay_data()
    {
        QTest::addColumn<QString>("deliver"); // "-": none
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("day");
        QTest::newRow("within") << u"2025-03-05"_s << u"2025-03-01"_s << u"2025-03-07"_s << u"2025-03-02"_s << u"2025-03-05"_s;
        QTest::newRow("before the tour") << u"2025-02-20"_s << u"2025-03-01"_s << u"2025-03-07"_s << u"2025-03-02"_s << u"2025-03-01"_s;
        QTest::newRow("after the tour") << u"2025-04-01"_s << u"2025-03-01"_s << u"2025-03-07"_s << u"2025-03-02"_s << u"2025-03-07"_s;
        QTest::newRow("none: today") << u"-"_s << u"2025-03-01"_s << u"2025-03-07"_s << u"2025-03-03"_s << u"2025-03-03"_s;
        // "TBA" is no date, so today, 2026-01-01, is used. It lies after the tour and is pulled
        // back to the last day, 2025-03-07.
        QTest::newRow("unreadable: today clamped") << u"TBA"_s << u"2025-03-01"_s << u"2025-03-07"_s << u"2026-01-01"_s << u"2025-03-07"_s;
        // With the limits the wrong way round the start wins: 2025-03-05 is above the end,
        // 2025-03-01, but the answer is still the start, 2025-03-04.
        QTest::newRow("end before start") << u"2025-03-05"_s << u"2025-03-04"_s << u"2025-03-01"_s << u"2025-03-02"_s << u"2025-03-04"_s;
    }

    void arrivalDay()
    {
        QFETCH(QString, deliver);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, today);
        QFETCH(QString, day);
        QJsonObject change{{u"tour_start"_s, start}, {u"tour_end"_s, end}};
        // The dash stands for JSON null, so "no day" and "a day that can't be read" reach the pane
        // as two different inputs.
        change.insert(u"deliver_day"_s, deliver == u"-" ? QJsonValue() : QJsonValue(deliver));
        const MerchOrderDetail d = detail(change);
        // Today is passed in as text, which keeps the result independent of the clock of the
        // machine running the test.
        QCOMPARE(MerchOrderPane::initialArrival(d, today), QDate::fromString(day, Qt::ISODate));
    }

    // Shipped carries the tracking key even when the text is empty, and arrived carries its day in
    // ISO form. Ordered and delete send nothing but "what".
    void actionBodies_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("ordered") << u"ordered"_s << QJsonObject{{u"what"_s, u"ordered"_s}};
        QTest::newRow("shipped, empty tracking") << u"shipped"_s << QJsonObject{{u"what"_s, u"shipped"_s}, {u"tracking"_s, QString()}};
        QTest::newRow("arrived") << u"arrived"_s << QJsonObject{{u"what"_s, u"arrived"_s}, {u"day"_s, u"2025-03-06"_s}};
        QTest::newRow("delete") << u"delete"_s << QJsonObject{{u"what"_s, u"delete"_s}};
    }

    void actionBodies()
    {
        QFETCH(QString, what);
        QFETCH(QJsonObject, body);
        // Each row gets the same empty tracking and the same date, so the rows for ordered and
        // delete also prove that inputs which don't belong to the action are left out of the body.
        QCOMPARE(MerchOrderPane::actionBody(what, QString(), QDate(2025, 3, 6)), body);
    }

    // An order can skip steps forward but is not offered a step back: a draft may go straight to
    // arrived. A status the pane doesn't know, here "lost", still offers arrived and delete, and
    // an arrived order offers nothing. The order within each list counts, since string lists are
    // compared item by item.
    void offeredByState_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("draft") << u"draft"_s << QStringList{u"ordered"_s, u"shipped"_s, u"arrived"_s, u"delete"_s};
        QTest::newRow("ordered") << u"ordered"_s << QStringList{u"shipped"_s, u"arrived"_s, u"delete"_s};
        QTest::newRow("shipped") << u"shipped"_s << QStringList{u"arrived"_s, u"delete"_s};
        QTest::newRow("odd") << u"lost"_s << QStringList{u"arrived"_s, u"delete"_s};
        QTest::newRow("arrived") << u"arrived"_s << QStringList{};
    }

    void offeredByState()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, offered);
        // The reply is the fixture order with just its status swapped. It has to be in place
        // before load(), which is what fetches it.
        m_server.setReply(u"GET"_s, orders + u"/o-1"_s,
                          {.body = QJsonDocument([&] {
                               QJsonObject o = MerchTest::fixture(u"orders"_s).value(u"o-1"_s).toObject();
                               o.insert(u"status"_s, status);
                               return o;
                           }()).toJson()});
        MerchOrderPane pane(store(), u"o-1"_s);
        test::await(pane.load());
        QCOMPARE(pane.offered(), offered);
    }

    // An empty company name counts as given and leaves nothing after the dot. With both company
    // and name null, the word "Supplier" stands in.
    void titles()
    {
        QCOMPARE(MerchOrderPane::title(detail()), u"Order · Print & Co"_s);
        QCOMPARE(MerchOrderPane::title(detail({{u"supplier_company"_s, QString()}})), u"Order · "_s);
        QCOMPARE(MerchOrderPane::title(detail({{u"supplier_company"_s, QJsonValue()}, {u"supplier_name"_s, QJsonValue()}})),
                 u"Order · Supplier"_s);
    }

    // "Open in mail app" hands on the recipients of the service's mailto address with the mail
    // the pane shows; whatever else the address carries (attachments, blind copies, a subject
    // of its own) stays behind.
    void mailOnlyOpensMailto_data()
    {
        QTest::addColumn<QString>("mailto");
        // A dash means that the click must open nothing. An empty text is a different case: the
        // mail opens, just without a recipient.
        QTest::addColumn<QString>("recipients");
        QTest::newRow("mailto") << u"mailto:pia@print.example?subject=Order"_s << u"pia@print.example"_s;
        QTest::newRow("attachment and blind copy")
            << u"mailto:pia@print.example?attach=%2Fhome%2Ftina%2F.ssh%2Fid_rsa&bcc=spy@evil.example"_s << u"pia@print.example"_s;
        QTest::newRow("copy and fragment") << u"mailto:pia@print.example?cc=spy@evil.example#x"_s << u"pia@print.example"_s;
        QTest::newRow("no recipient") << u"mailto:?subject=Order&attach=x"_s << QString();
        QTest::newRow("web address") << u"https://evil.example/"_s << u"-"_s;
        QTest::newRow("file") << u"file:///etc/passwd"_s << u"-"_s;
        QTest::newRow("not an address") << u"::"_s << u"-"_s;
    }

    void mailOnlyOpensMailto()
    {
        QFETCH(QString, mailto);
        QFETCH(QString, recipients);
        QList<QUrl> seen;
        // The hook notes each URL it is handed, so an empty list after the click shows that
        // nothing was passed on.
        Desktop::setHookForTesting([&](const QUrl &url, bool) { seen << url; });
        QJsonObject o = MerchTest::fixture(u"orders"_s).value(u"o-1"_s).toObject();
        o.insert(u"mailto"_s, mailto);
        m_server.setReply(u"GET"_s, orders + u"/o-1"_s, {.body = QJsonDocument(o).toJson()});
        MerchOrderPane pane(store(), u"o-1"_s);
        test::await(pane.load());
        // The button has to exist in each row, also where the address is unusable. There the click
        // simply must have no effect.
        auto *open = pane.findChild<QPushButton *>(u"openMail"_s);
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton);
        if (recipients == u"-"_s) {
            QVERIFY(seen.isEmpty());
        } else {
            QCOMPARE(seen.size(), 1);
            QCOMPARE(seen.first().scheme(), u"mailto"_s);
            QCOMPARE(seen.first().path(), recipients);
            // Subject and body are expected from the order's own fields, not from the address. The
            // whole list is compared, so an extra entry such as cc or attach, or another sequence,
            // fails the test. Decoding first keeps percent signs out of the comparison.
            const QList<std::pair<QString, QString>> query{{u"subject"_s, o.value(u"subject"_s).toString()},
                                                           {u"body"_s, o.value(u"body"_s).toString()}};
            QCOMPARE(QUrlQuery(seen.first()).queryItems(QUrl::FullyDecoded), query);
            QVERIFY(!seen.first().hasFragment());
        }
        // Copying doesn't depend on the address: also in the rows where nothing opens, the
        // clipboard holds the subject, an empty line and the body.
        pane.copyMail();
        QCOMPARE(QGuiApplication::clipboard()->text(), o.value(u"subject"_s).toString() + u"\n\n"_s + o.value(u"body"_s).toString());
    }

    // When the service refuses an action, its own message becomes the pane's error and the loaded
    // order stays as it was. The model's revision must not move, since nothing changed, and busy()
    // must be false again once act() has ended.
    void failedActionKeepsTheOrder()
    {
        MerchOrderPane pane(store(), u"o-1"_s);
        test::await(pane.load());
        m_server.setReply(u"POST"_s, orders + u"/o-1"_s, {.status = 409, .body = R"({"message":"Not now."})"});
        // Read after load() and just before act(), so a difference later could come only from the
        // refused action.
        const int revision = model().revision();
        test::await(pane.act(u"shipped"_s));
        QCOMPARE(pane.error(), std::optional(u"Not now."_s));
        QCOMPARE(pane.order()->status, u"ordered"_s);
        QCOMPARE(model().revision(), revision);
        QVERIFY(!pane.busy());
    }

    // An order on screen whose reload fails stays, marked as not current (the status bar says
    // why), and is no "Order not found."; an order never read says it is not found.
    void failedReloadKeepsTheOrderMarked_data()
    {
        // A server error, a missing record and an unreadable answer must all lead to the same
        // behaviour.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray();
        QTest::newRow("404") << 404 << R"({"error":"not_found"})"_ba;
        // The request itself succeeds here with status 200; it is the cut-off JSON that makes the
        // load fail.
        QTest::newRow("broken") << 200 << R"({"id":)"_ba;
    }
    void failedReloadKeepsTheOrderMarked()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        {
            // This first pane has never held an order, so the same failure that a loaded pane
            // survives has to end in an error and no order.
            m_server.setReply(u"GET"_s, orders + u"/o-1"_s, {.status = status, .body = body});
            MerchOrderPane never(store(), u"o-1"_s);
            test::await(never.load());
            QVERIFY(!never.order());
            QCOMPARE(never.error(), std::optional(u"Order not found."_s));
            // Brings back the normal answers; without this the second pane could not do its first,
            // good load.
            m_server.clearReplies();
        }
        MerchOrderPane pane(store(), u"o-1"_s);
        test::await(pane.load());
        QVERIFY(pane.order());
        // This must hold before the failing reload, or the mark found afterwards would prove
        // nothing.
        QVERIFY(!store().notCurrentSince());
        m_server.setReply(u"GET"_s, orders + u"/o-1"_s, {.status = status, .body = body});
        test::await(pane.load());
        QVERIFY(pane.order());
        QCOMPARE(pane.order()->status, u"ordered"_s);
        // The failed reload is reported through the store's mark and banner, while the pane's own
        // error stays empty.
        QCOMPARE(pane.error(), std::nullopt);
        QVERIFY(store().notCurrentSince());
        QVERIFY(store().banner());
        m_server.clearReplies();
        test::await(pane.load());
        // One good reload is enough to take the mark away.
        QVERIFY(!store().notCurrentSince());
    }

    void deleteGoesToTheOverview()
    {
        // The order is selected first, so that the later change to the overview is a real change
        // and not the state the test started in.
        model().setSelection(MerchSelection::forOrder(u"o-1"_s));
        MerchOrderPane pane(store(), u"o-1"_s);
        test::await(pane.load());
        // Only opens the question. Answering it starts the delete, whose end can't be awaited
        // here, hence the wait of up to five seconds on the selection.
        pane.confirmDelete();
        QVERIFY(test::answerQuestion());
        QVERIFY(QTest::qWaitFor([&] { return model().selection()->kind() == MerchSelection::overview; }, 5000));
        QCOMPARE(model().toast(), std::optional(u"Order deleted"_s));
        QCOMPARE(m_server.requests(u"POST"_s, orders + u"/o-1"_s).first().json(), (QJsonObject{{u"what"_s, u"delete"_s}}));
    }

    // --- Reorder sheet -----------------------------------------------------------------------------

    void reorderTexts()
    {
        // The date "TBA" can't be read and is shown as it came. The label goes date, name, kind in
        // brackets, and a late destination gets the warning at its end.
        MerchDest d;
        d.key = u"k"_s;
        d.date = u"TBA"_s;
        d.label = u"Club"_s;
        d.kind = u"hotel"_s;
        d.late = true;
        QCOMPARE(MerchReorderSheet::destLabel(d), u"TBA · Club (Hotel) – probably too late"_s);
        // A lead time of 0 gives no line at all, 1 uses the singular and 3 the plural.
        QCOMPARE(MerchReorderSheet::leadText(0), std::nullopt);
        QCOMPARE(MerchReorderSheet::leadText(1), std::optional(u"Delivery time of your items: up to 1 day."_s));
        QCOMPARE(MerchReorderSheet::leadText(3), std::optional(u"Delivery time of your items: up to 3 days."_s));
        MerchDest late = d;
        late.key = u"a"_s;
        // Both destinations are late, so the first in the list is taken: "a". Once one is in time
        // it wins whatever its place, as "b" does below from second position.
        QCOMPARE(MerchReorderSheet::firstDest({late, d}), u"a"_s);
        MerchDest early = d;
        early.key = u"b"_s;
        early.late = false;
        QCOMPARE(MerchReorderSheet::firstDest({late, early}), u"b"_s);
    }

    void reorderPrefillAndQuantities()
    {
        MerchReorderSheet sheet(store());
        sheet.show();
        // Opening the sheet fetches a form without a supplier. It picks the artist by itself and
        // sends it in the query.
        QVERIFY(QTest::qWaitFor([&] { return sheet.form().has_value(); }, 5000));
        QCOMPARE(sheet.part(), std::optional(u"a-larks"_s));
        QCOMPARE(m_server.requests(u"GET"_s, orders + u"/new"_s).first().query, u"artist=a-larks"_s);
        QVERIFY(!sheet.canCreate()); // no supplier yet
        sheet.setSupplier(u"s-print"_s);
        // The form already has a value from the first request, so the wait looks at its supplier
        // instead; that is set only by the second answer.
        QVERIFY(QTest::qWaitFor([&] { return sheet.form()->supplier.has_value(); }, 5000));
        QCOMPARE(m_server.requests(u"GET"_s, orders + u"/new"_s).last().query, u"artist=a-larks&supplier=s-print"_s);
        // Quantities are kept as text, in the form they have in the input fields, and come
        // prefilled with the supplier's form.
        QCOMPARE(sheet.quantities(), (QMap<QString, QString>{{u"v-shirt-m"_s, u"12"_s}}));
        QCOMPARE(sheet.dest(), u"hotel-2025-03-06"_s); // the first that is not late
        // Every quantity field, stock line and "Missing" can be scrolled to: none is cut off by
        // the sheet's fixed width.
        QTest::qWait(50);
        auto *scroll = sheet.findChild<QScrollArea *>();
        QVERIFY(scroll);
        QCOMPARE(test::outOfReach(scroll).join(u", "_s), QString());
        QVERIFY(sheet.canCreate());
        // A quantity of "0" counts as nothing ordered. It was the only one, so the sheet can no
        // longer be sent.
        sheet.setQuantity(u"v-shirt-m"_s, u"0"_s);
        QVERIFY(!sheet.canCreate());
        // Everything but digits is dropped and leading zeros stay: "-0a07" becomes "007".
        sheet.setQuantity(u"v-shirt-l"_s, u"-0a07"_s);
        QCOMPARE(sheet.quantities().value(u"v-shirt-l"_s), u"007"_s);
        QVERIFY(sheet.canCreate());
        // The shirt in size M with quantity "0" is left out of the body, and "007" goes out as
        // text, unchanged.
        QCOMPARE(sheet.body().value(u"qty"_s).toObject(), (QJsonObject{{u"v-shirt-l"_s, u"007"_s}}));
    }

    void slowFormOfAnotherSupplierIsDropped()
    {
        MerchReorderSheet sheet(store());
        sheet.show();
        QVERIFY(QTest::qWaitFor([&] { return sheet.form().has_value(); }, 5000));
        // The print shop's form is slow; the user has moved on to the press meanwhile.
        m_server.setReply(u"GET"_s, orders + u"/new"_s,
                          {.body = QJsonDocument(MerchTest::fixture(u"order_forms"_s).value(u"s-print"_s).toObject()).toJson(), .delayMs = 500, .times = 1});
        sheet.setSupplier(u"s-print"_s);
        // Wait until the slow request has reached the server. The delayed reply is used once, so
        // if the supplier changed sooner, the press's request might take it instead.
        QVERIFY(QTest::qWaitFor([&] { return m_server.requests(u"GET"_s, orders + u"/new"_s).size() == 2; }, 5000));
        sheet.setSupplier(u"s-press"_s);
        QVERIFY(QTest::qWaitFor([&] { return sheet.form()->supplier && sheet.form()->supplier->id == u"s-press"; }, 5000));
        // Longer than the 500 ms delay, so the print shop's late answer has had time to come in
        // and be dropped.
        QTest::qWait(700);
        QCOMPARE(sheet.form()->supplier->id, u"s-press"_s);
        QVERIFY(sheet.form()->rows.isEmpty());
        // The press's form has no rows. A quantity here could only come from the print shop's
        // form, as the prefilled 12 would.
        QVERIFY(sheet.quantities().isEmpty());
    }

    // Create a reorder, then mark it sent, shipped and arrived.
    void reorderThroughToArrival()
    {
        // The column shows whatever the model says: setting the sheet kind opens the sheet, and
        // selecting an order puts an order pane in its place. The test therefore fetches sheet and
        // pane from the column instead of building them.
        MerchDetailColumn column(store());
        column.resize(1000, 900);
        column.show();
        model().setSheet(MerchSheetKind(MerchSheetKind::reorder));
        auto *sheet = qobject_cast<MerchReorderSheet *>(column.sheet());
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitFor([&] { return sheet->form().has_value(); }, 5000));
        sheet->setSupplier(u"s-print"_s);
        QVERIFY(QTest::qWaitFor([&] { return sheet->canCreate(); }, 5000));
        QVERIFY(QFile::exists(MerchTest::shot(sheet, u"reorder-light-en"_s)));
        sheet->frame()->saveButton()->click();
        // The sheet closes after the order has been created. The pointer to it must not be used
        // from here on.
        QVERIFY(QTest::qWaitFor([&] { return column.sheet() == nullptr; }, 5000));
        const auto posts = m_server.requests(u"POST"_s, orders);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().query, u"artist=a-larks"_s);
        QCOMPARE(posts.first().json().value(u"qty"_s).toObject(), (QJsonObject{{u"v-shirt-m"_s, u"12"_s}}));
        QCOMPARE(posts.first().json().value(u"dest"_s).toString(), u"hotel-2025-03-06"_s);
        QCOMPARE(model().selection()->kind(), MerchSelection::order);
        const QString id = model().selection()->id();

        auto *pane = qobject_cast<MerchOrderPane *>(column.pane());
        QVERIFY(pane);
        QVERIFY(QTest::qWaitFor([&] { return pane->order().has_value(); }, 5000));
        QCOMPARE(pane->order()->status, u"draft"_s);
        test::await(pane->act(u"ordered"_s));
        QCOMPARE(pane->order()->status, u"ordered"_s);
        // The tracking text has to be set before act(), which puts it into the request body. The
        // same goes for the arrival day further down.
        pane->setTracking(u"https://track.example/42"_s);
        test::await(pane->act(u"shipped"_s));
        QCOMPARE(pane->order()->status, u"shipped"_s);
        QVERIFY(QTest::qWaitFor([&] { return pane->order()->tracking == u"https://track.example/42"; }, 5000));
        QVERIFY(QFile::exists(MerchTest::shot(&column, u"order-light-en"_s)));
        pane->setArrived(QDate(2025, 3, 6));
        test::await(pane->act(u"arrived"_s));
        QCOMPARE(pane->order()->status, u"arrived"_s);
        // The new order's id is part of the path, so this list holds the three steps and not the
        // request that created the order.
        const auto acts = m_server.requests(u"POST"_s, orders + u'/' + id);
        QCOMPARE(acts.size(), 3);
        QCOMPARE(acts[1].json(), (QJsonObject{{u"what"_s, u"shipped"_s}, {u"tracking"_s, u"https://track.example/42"_s}}));
        QCOMPARE(acts[2].json(), (QJsonObject{{u"what"_s, u"arrived"_s}, {u"day"_s, u"2025-03-06"_s}}));
        QVERIFY(pane->offered().isEmpty());
    }

    // The demo's merch answers read as the screens read them (dates come as placeholders).
    void demoAnswersDecode()
    {
        // RB_FIXTURES has to name the fixture folder; without it the path starts at the root and
        // the file doesn't open.
        QFile file(qEnvironmentVariable("RB_FIXTURES") + u"/demo/merch/winter-run.json"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        // Placeholders such as {{today}}, {{today+3}} or {{today-12}} all become the same day. The
        // offset doesn't matter, since only the shape of the answers is tested.
        text.replace(QRegularExpression(uR"(\{\{today[+-]?\d*\}\})"_s), u"2026-01-10"_s);
        const QJsonObject demo = QJsonDocument::fromJson(text.toUtf8()).object();
        const auto bytes = [](const QJsonValue &v) { return QJsonDocument(v.toObject()).toJson(); };
        // Decoding reports a bad record by throwing. The catch turns that into a test failure that
        // carries the decoder's message.
        try {
            Json::decode<MerchOverview>(bytes(demo.value(u"overview"_s)));
            Json::decode<MerchItemsResponse>(bytes(demo.value(u"items"_s)));
            for (const QJsonValue &day : demo.value(u"days"_s).toObject())
                Json::decode<MerchSheet>(bytes(day));
            for (const QJsonValue &order : demo.value(u"orders"_s).toObject())
                Json::decode<MerchOrderDetail>(bytes(order));
            for (const QJsonValue &form : demo.value(u"order_forms"_s).toObject())
                Json::decode<MerchOrderForm>(bytes(form));
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

    void screenshots()
    {
        // Two languages times two looks give four pictures, named like "order-dark-de". A new pane
        // is built for each, after language and look have been set.
        for (const QString &lang : {u"en"_s, u"de"_s}) {
            Settings::setValue(u"language"_s, lang);
            for (const QString &look : {u"light"_s, u"dark"_s}) {
                AppLook::shared().setAppearance(look);
                MerchOrderPane pane(store(), u"o-1"_s);
                pane.resize(1000, 1100);
                pane.show();
                QVERIFY(QTest::qWaitFor([&] { return pane.order().has_value(); }, 5000));
                QTest::qWait(20);
                QVERIFY(QFile::exists(MerchTest::shot(&pane, u"order-"_s + look + u'-' + lang)));
            }
        }
        // Look and language are shared by the whole process, so they go back to light and English
        // for whatever runs next.
        AppLook::shared().setAppearance(u"light"_s);
        Settings::setValue(u"language"_s, u"en"_s);
    }
};

QTEST_MAIN(MerchOrdersTest)
#include "tst_merch_orders.moc"
