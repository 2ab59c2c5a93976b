// The inbox model and its screens: loading, read marks, the filter, the row menu, the detail
// column, the feedback form and the notification settings.

#include "comms/CommsModel.h"
#include "comms/CommsNotifier.h"
#include "comms/CommsTest.h"
#include "comms/views/CommsFeedbackView.h"
#include "comms/views/CommsElidedLabel.h"
#include "comms/views/CommsInboxRow.h"
#include "comms/views/CommsRowList.h"
#include "comms/views/CommsItemDetail.h"
#include "comms/views/CommsNotificationSettingsView.h"
#include "comms/views/InboxDetailView.h"
#include "comms/views/InboxListView.h"
#include "core/Desktop.h"
#include "core/Settings.h"
#include "design/RBInlineMessage.h"
#include "design/RBSegmentedPicker.h"
#include "design/RBTextEditor.h"
#include "support/ObjectsMade.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

using namespace Qt::StringLiterals;
using namespace CommsTest;

namespace {

// A received message whose body takes more than two lines at a list's width.
CommsItem longMessage()
{
    CommsItem item;
    item.id = u"n-long"_s;
    item.kind = u"message"_s;
    item.title = u"Bus call"_s;
    item.body = QString(u"Lobby call moved to 10:30 because the bus is late. "_s).repeated(8);
    item.created = u"2025-03-01T10:00:00Z"_s;
    return item;
}

} // namespace

class InboxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<standin::Server> m_server;
    std::unique_ptr<AppStore> m_store;
    RecordingNotificationCenter *m_center = nullptr;
    QList<QUrl> m_opened;
    CommsModel &model() { return CommsModel::shared(); }
    const QString kRead = u"/api/v1/notifications/read"_s;

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<standin::Server>();
        QVERIFY(m_server->start());
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened << url; });
    }

    void init()
    {
        m_center = new RecordingNotificationCenter(this);
        m_store = signedInStore(*m_server, m_center);
        QVERIFY(m_store);
        m_opened.clear();
    }

    void cleanup() { m_store.reset(); }

    void loadAndMarks()
    {
        wait(model().load(*m_store));
        QVERIFY(model().loaded());
        QCOMPARE(model().items().size(), 3);
        QCOMPARE(CommsNotifier::shared().unread(), 2);
        QCOMPARE(m_server->requests(u"GET"_s, u"/api/v1/notifications"_s).first().query, u"limit=100&lang=en"_s);

        // Only unread: a read mark takes the row out of view, not out of the items.
        model().setOnlyUnread(true);
        QCOMPARE(model().visible().size(), 2);
        wait(model().setRead(*m_store, {u"n-3"_s}, true));
        QCOMPARE(model().visible().size(), 1);
        QCOMPARE(model().items().size(), 3);
        QCOMPARE(CommsNotifier::shared().unread(), 1);
        QCOMPARE(m_center->removed.last(), QStringList{u"rb-n-3"_s});

        // Unread again: both keys go out, nothing is withdrawn from the desktop.
        const auto withdrawn = m_center->removed.size();
        wait(model().setRead(*m_store, {u"n-3"_s}, false));
        QCOMPARE(bodies(*m_server, u"POST"_s, kRead).last(),
                 (QJsonObject{{u"ids"_s, QJsonArray{u"n-3"_s}}, {u"unread"_s, true}}));
        QCOMPARE(m_center->removed.size(), withdrawn);

        // Nothing to mark sends nothing.
        wait(model().setRead(*m_store, {}, true));
        QCOMPARE(bodies(*m_server, u"POST"_s, kRead).size(), 2);

        wait(model().markAllRead(*m_store));
        QCOMPARE(bodies(*m_server, u"POST"_s, kRead).last(), (QJsonObject{{u"all"_s, true}}));
        QCOMPARE(CommsNotifier::shared().unread(), 0);
        QCOMPARE(m_center->removedAll, 1);
        QVERIFY(model().visible().isEmpty());
    }

    void failuresChangeNothing()
    {
        wait(model().load(*m_store));
        m_server->setReply(u"GET"_s, u"/api/v1/notifications"_s,
                           standin::Reply{200, R"({"unread":1,"items":[{"id":"x","kind":"x"}]})"});
        wait(model().load(*m_store));
        QCOMPARE(model().items().size(), 3);
        QCOMPARE(CommsNotifier::shared().unread(), 2);
        QVERIFY(m_store->banner().has_value());

        m_server->setReply(u"POST"_s, kRead, standin::Reply{200, R"({"count":0})"});
        wait(model().setRead(*m_store, {u"n-3"_s}, true));
        QVERIFY(!model().item(u"n-3"_s)->read);
        QCOMPARE(CommsNotifier::shared().unread(), 2);
    }

    // Loading the same notifications again (the refresh) keeps every row of the list; a read
    // mark changes what is drawn.
    void listKeepsItsRowsOverTheSameAnswer()
    {
        InboxListView list(*m_store);
        list.show();
        wait(model().load(*m_store));
        QTRY_VERIFY(list.row(u"n-3"_s));
        QWidget *row = list.list()->itemWidget(list.row(u"n-3"_s));
        {
            test::ObjectsMade made;
            wait(model().load(*m_store));
            QTest::qWait(20);
            made.stop();
            QVERIFY2(made.widgetsIn(&list) == 0, qPrintable(made.describe()));
        }
        QCOMPARE(list.list()->itemWidget(list.row(u"n-3"_s)), row);
        QCOMPARE(list.countLabel()->text(), u"2 unread"_s);

        wait(model().setRead(*m_store, {u"n-3"_s}, true));
        QTRY_COMPARE(list.countLabel()->text(), u"1 unread"_s);
    }

    // Opening a notification marks it read; the refresh after it brings the mark back with the
    // service's time, or a row changed on the service. Rows whose notification is as shown
    // stay, a changed one changes where it stands (or only it is made again when its shape
    // changed), and the list stays where the reader scrolled it.
    void refreshAfterOpeningOne_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("madeAgain");
        QTest::newRow("the mark as the service keeps it")
            << u"n-3"_s << u"read_at"_s << QJsonValue(u"2025-03-02T10:00:00Z"_s) << u"Soundcheck moved to 16:30"_s << false;
        QTest::newRow("a title changed on the service")
            << u"n-1"_s << u"title"_s << QJsonValue(u"Profile still incomplete"_s) << u"Profile still incomplete"_s << false;
        QTest::newRow("read on another device")
            << u"n-2"_s << u"read"_s << QJsonValue(true) << u"Bus call moved"_s << false;
        QTest::newRow("a body gone") << u"n-1"_s << u"body"_s << QJsonValue() << u"Please complete your profile"_s << true;
    }

    void refreshAfterOpeningOne()
    {
        QFETCH(QString, id);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, title);
        QFETCH(bool, madeAgain);
        InboxListView list(*m_store);
        list.resize(300, 220);
        list.show();
        QTRY_VERIFY(model().loaded() && list.row(u"n-3"_s));
        CommsRowList *rows = list.list();
        rows->scrollToItem(list.row(u"n-3"_s));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(list.row(u"n-3"_s)).center());
        QTRY_VERIFY(model().item(u"n-3"_s)->read);
        QTRY_COMPARE(list.countLabel()->text(), u"1 unread"_s);
        QScrollBar *bar = rows->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        QMap<QString, QPointer<QWidget>> before;
        for (const QString &each : {u"n-1"_s, u"n-2"_s, u"n-3"_s})
            before.insert(each, rows->itemWidget(list.row(each)));

        // The service's inbox as it stands after the mark, with the case's change.
        QFile file(qEnvironmentVariable("RB_FIXTURES") + u"/core/comms/comms.json"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonArray items;
        int unread = 0;
        for (const QJsonValue &each : QJsonDocument::fromJson(file.readAll())[u"notifications"_s][u"u-tina"_s].toArray()) {
            QJsonObject o = each.toObject();
            if (o.value(u"id"_s) == u"n-3"_s) {
                o.insert(u"read"_s, true);
                o.insert(u"read_at"_s, u"2025-03-02T10:00:00Z"_s);
            }
            if (o.value(u"id"_s) == id) {
                if (value.isNull())
                    o.remove(key);
                else
                    o.insert(key, value);
            }
            unread += o.value(u"read"_s).toBool() ? 0 : 1;
            items.append(o);
        }
        m_server->setReply(u"GET"_s, u"/api/v1/notifications"_s,
                           standin::Reply{200, QJsonDocument(QJsonObject{{u"unread"_s, unread}, {u"items"_s, items}}).toJson()});
        test::ObjectsMade made;
        wait(model().load(*m_store));
        QTest::qWait(20);
        made.stop();

        auto *changed = qobject_cast<CommsInboxRow *>(rows->itemWidget(list.row(id)));
        QVERIFY(changed);
        QCOMPARE(changed->titleLabel()->text(), title);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const bool again = madeAgain && it.key() == id;
            QCOMPARE(rows->itemWidget(list.row(it.key())) != it.value().data(), again);
        }
        // Whatever was made is the changed row itself.
        QVERIFY2(made.widgetsIn(&list) == (madeAgain ? made.widgetsIn(changed) : 0), qPrintable(made.describe()));
        QVERIFY(!madeAgain || !changed->findChild<QWidget *>(u"body"_s));
        QCOMPARE(bool(changed->unreadDot()), !model().item(id)->read);
        QCOMPARE(bool(list.countLabel()), unread > 0);
        // Where the reader was, as far as a list grown shorter still reaches.
        QCOMPARE(bar->value(), std::min(scrolled, bar->maximum()));
        QVERIFY(bar->value() > 0);
    }

    void signedOutLoadDoesNothing()
    {
        m_store->logout();
        wait(model().load(*m_store));
        QVERIFY(!model().loaded());
        QVERIFY(!model().loading());
    }

    // "Mark all as read" shows its words where they fit beside the filter, else its symbol
    // alone with its name for readers: nothing in the toolbar is cut, in either language.
    void toolbarFits_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        QTest::newRow("English, narrow") << u"en"_s << 200 << QString() << u"Mark all as read"_s;
        QTest::newRow("English, wide") << u"en"_s << 700 << u"Mark all as read"_s << u"Mark all as read"_s;
        QTest::newRow("German, list column") << u"de"_s << 340 << QString() << u"Alle als gelesen markieren"_s;
        QTest::newRow("German, wide") << u"de"_s << 700 << u"Alle als gelesen markieren"_s << u"Alle als gelesen markieren"_s;
    }

    void toolbarFits()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        Settings::setValue(u"language"_s, language);
        InboxListView list(*m_store);
        Settings::setValue(u"language"_s, u"en"_s);
        list.resize(width, 600);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.markAllButton()->text(), shown);
        QCOMPARE(list.markAllButton()->accessibleName(), name);
        for (const QPushButton *button : list.filter()->findChildren<QPushButton *>())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        QVERIFY(list.markAllButton()->width() >= list.markAllButton()->sizeHint().width());
        QVERIFY(list.markAllButton()->geometry().right() <= list.width());
    }

    // A long body shows at most two lines, the second shortened, and never reaches into the
    // meta line below it.
    void rowBodyTakesTwoLines()
    {
        CommsItem item = longMessage();
        CommsInboxRow row(item);
        row.resize(300, row.heightForWidth(300) > 0 ? row.heightForWidth(300) : row.sizeHint().height());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        auto *body = row.findChild<CommsElidedLabel *>(u"body"_s);
        QVERIFY(body);
        const QStringList lines = body->shownLines(body->contentsRect().width());
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(u"…"_s));
        QVERIFY(body->height() <= 2 * body->fontMetrics().lineSpacing() + 2);
        QVERIFY(body->height() >= 2 * body->fontMetrics().lineSpacing());
        for (const QLabel *other : row.findChildren<QLabel *>())
            if (other != body)
                QVERIFY2(!other->geometry().intersects(body->geometry()), qPrintable(other->text()));
        // A short body takes one line.
        item.body = u"Doors at 19:00."_s;
        CommsInboxRow shortRow(item);
        auto *one = shortRow.findChild<CommsElidedLabel *>(u"body"_s);
        QCOMPARE(one->shownLines(300), QStringList{u"Doors at 19:00."_s});
    }

    // A two-line excerpt asked for its lines again after its text, font or width changed shows
    // what a label made afresh with them shows.
    void excerptFollowsItsTextFontAndWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize"); // 0: the font it had
        QTest::addColumn<int>("width");
        const QString longText = QString(u"Lobby call moved to 10:30 because the bus is late. "_s).repeated(6);
        QTest::newRow("shorter text") << u"Doors at 19:00."_s << 0 << 300;
        QTest::newRow("other long text") << QString(u"Soundcheck at five, dinner after. "_s).repeated(6) << 0 << 300;
        QTest::newRow("larger font") << longText << 24 << 300;
        QTest::newRow("narrower") << longText << 0 << 120;
        QTest::newRow("wider") << longText << 0 << 2000;
    }

    void excerptFollowsItsTextFontAndWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, pointSize);
        QFETCH(int, width);
        CommsElidedLabel label(QString(u"Lobby call moved to 10:30 because the bus is late. "_s).repeated(6), nullptr, 2);
        QCOMPARE(label.shownLines(300).size(), 2); // broken once before the change
        QVERIFY(label.heightForWidth(300) > 0);
        label.setText(text);
        if (pointSize) {
            QFont font = label.font();
            font.setPointSize(pointSize);
            label.setFont(font);
        }
        CommsElidedLabel fresh(text, nullptr, 2);
        fresh.setFont(label.font());
        QCOMPARE(label.shownLines(width), fresh.shownLines(width));
        QCOMPARE(label.heightForWidth(width), fresh.heightForWidth(width));
    }

    // A one-line title asks for the room a plain label of its text asks for, in its font and
    // with its margins, and its height does not change with its width.
    void titleMeasuresAsAPlainLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("margin");
        QTest::newRow("short") << u"Bus call"_s << 12 << false << 0;
        QTest::newRow("long") << u"Lobby call moved to 10:30 because the bus is late, see the day sheet"_s << 12 << false << 0;
        QTest::newRow("bold") << u"Changed times for Friday"_s << 12 << true << 0;
        QTest::newRow("large, margins") << u"Doors at 19:00"_s << 22 << false << 6;
        QTest::newRow("German") << u"Änderung: Abfahrt um 9:15 Uhr"_s << 11 << true << 3;
        QTest::newRow("line break") << u"Doors at 19:00\nBus at 23:30"_s << 12 << false << 0;
        QTest::newRow("empty") << QString() << 12 << false << 0;
    }

    void titleMeasuresAsAPlainLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, pointSize);
        QFETCH(bool, bold);
        QFETCH(int, margin);
        QFont font = QApplication::font();
        font.setPointSize(pointSize);
        font.setBold(bold);
        CommsElidedLabel title(text);
        QLabel plain(text);
        plain.setTextFormat(Qt::PlainText);
        for (QLabel *label : {static_cast<QLabel *>(&title), &plain}) {
            label->setFont(font);
            label->setContentsMargins(margin, margin, margin, margin);
        }
        QCOMPARE(title.sizeHint(), plain.sizeHint());
        QCOMPARE(title.minimumSizeHint().height(), plain.minimumSizeHint().height());
        title.resize(40, title.sizeHint().height());
        QCOMPARE(title.sizeHint(), plain.sizeHint()); // asked again, from what it kept
    }

    // Excerpts share the lines a text broke into: one asked for the same text after another in
    // another font, at another width or with another number of lines still shows lines of its
    // own, each within its width in its font, no more than it has, from the text's start.
    void excerptsOfOneTextKeepTheirOwnLines_data()
    {
        QTest::addColumn<int>("firstPointSize");
        QTest::addColumn<int>("firstWidth");
        QTest::addColumn<int>("firstLines");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("larger font") << 9 << 300 << 2 << 24 << 300 << 2;
        QTest::newRow("bolder at the same size") << 12 << 260 << 2 << -12 << 260 << 2;
        QTest::newRow("narrower") << 12 << 2000 << 2 << 12 << 120 << 2;
        QTest::newRow("fewer lines") << 12 << 200 << 4 << 12 << 200 << 2;
        QTest::newRow("more lines") << 12 << 200 << 2 << 12 << 200 << 4;
        QTest::newRow("the same") << 12 << 240 << 2 << 12 << 240 << 2;
    }

    void excerptsOfOneTextKeepTheirOwnLines()
    {
        QFETCH(int, firstPointSize);
        QFETCH(int, firstWidth);
        QFETCH(int, firstLines);
        QFETCH(int, pointSize);
        QFETCH(int, width);
        QFETCH(int, lines);
        // A text no other case breaks, so that the first excerpt is the first to break it.
        const QString text = QString::fromLatin1(QTest::currentDataTag()) + u": "_s
                             + QString(u"Lobby call moved to 10:30 because the bus is late. "_s).repeated(8);
        const auto fontOf = [](int size) {
            QFont font = QApplication::font();
            font.setPointSize(std::abs(size));
            font.setWeight(size < 0 ? QFont::Bold : QFont::Normal);
            return font;
        };
        CommsElidedLabel first(text, nullptr, firstLines);
        first.setFont(fontOf(firstPointSize));
        QVERIFY(!first.shownLines(firstWidth).isEmpty());

        CommsElidedLabel label(text, nullptr, lines);
        label.setFont(fontOf(pointSize));
        const QStringList shown = label.shownLines(width);
        QCOMPARE(shown.size(), lines); // the text is longer than any of them holds
        QCOMPARE(label.heightForWidth(width), int(shown.size()) * label.fontMetrics().lineSpacing());
        QVERIFY(text.startsWith(shown.first()));
        for (const QString &line : shown)
            QVERIFY2(label.fontMetrics().horizontalAdvance(line) <= width, qPrintable(line));
        // The text is longer than its lines hold: the last ends shortened.
        QVERIFY(shown.last().endsWith(u"…"_s));
        if (lines > 1)
            QVERIFY(!shown.first().endsWith(u"…"_s));
    }

    // An excerpt given the size it asks for shows its text whole: each of its own lines (at
    // most two), none shortened, and it is as high as those lines.
    void excerptAtItsSizeHintShowsItsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line") << u"Lobby call moved to 10:30 because the bus is late."_s
                                  << QStringList{u"Lobby call moved to 10:30 because the bus is late."_s};
        QTest::newRow("two lines") << u"Doors at 19:00.\nBus at 23:30."_s
                                   << QStringList{u"Doors at 19:00."_s, u"Bus at 23:30."_s};
        QTest::newRow("three lines in two") << u"Doors at 19:00.\nBus at 23:30.\nHotel at 1."_s
                                            << QStringList{u"Doors at 19:00."_s, u"Bus at 23:30. Hotel at 1."_s};
    }
    void excerptAtItsSizeHintShowsItsLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        CommsElidedLabel label(text, nullptr, 2);
        label.setContentsMargins(3, 2, 3, 2);
        label.resize(label.sizeHint());
        QCOMPARE(label.shownLines(label.contentsRect().width()), lines);
        QCOMPARE(label.height(), label.heightForWidth(label.width()));
    }

    // A row put into a list on screen is laid out at its place as it goes in: as wide as the
    // list and as high as its row, its excerpt whole, before the list lays its rows out.
    void rowsPutInOnScreenStartAtTheirPlace()
    {
        CommsRowList list;
        list.resize(320, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        CommsItem item = longMessage();
        list.syncRows({{QString(), u"recv:"_s + item.id, true, CommsInboxRow::content(item),
                        [item] { return new CommsInboxRow(item); }}});
        QListWidgetItem *row = list.row(u"recv:n-long"_s);
        QVERIFY(row);
        QWidget *widget = list.itemWidget(row);
        QVERIFY(widget);
        const int width = list.viewport()->width();
        QCOMPARE(widget->size(), QSize(width, widget->heightForWidth(width)));
        QCOMPARE(row->sizeHint().height(), widget->height());
        auto *body = widget->findChild<CommsElidedLabel *>(u"body"_s);
        QVERIFY(body);
        QVERIFY(body->height() >= body->heightForWidth(body->width()));
        QCOMPARE(body->shownLines(body->contentsRect().width()).size(), 2);
        QTRY_COMPARE(list.visualItemRect(row), widget->geometry());
    }

    // Rows put in while the list is not on screen take the height their content needs at the
    // width the list shows with, and follow it when the list is resized or shown again.
    void rowsPutInOffScreenFitTheShownWidth()
    {
        CommsItem item = longMessage();
        CommsItem other = item;
        other.id = u"n-short"_s;
        other.body = u"Doors at 19:00."_s;
        const auto rowsOf = [](const QList<CommsItem> &items) {
            QList<CommsRowList::Row> rows;
            for (const CommsItem &i : items)
                rows.append({QString(), u"recv:"_s + i.id, true, CommsInboxRow::content(i), [i] { return new CommsInboxRow(i); }});
            return rows;
        };
        const auto fitted = [](CommsRowList &list) {
            const int width = list.viewport()->width();
            for (int i = 0; i < list.count(); ++i) {
                QListWidgetItem *row = list.item(i);
                QWidget *widget = list.itemWidget(row);
                if (!widget || row->sizeHint().height() != widget->heightForWidth(width)
                    || list.visualItemRect(row).height() != widget->heightForWidth(width))
                    return false;
                auto *body = widget->findChild<CommsElidedLabel *>(u"body"_s);
                if (!body || body->height() < body->heightForWidth(body->width()))
                    return false; // the excerpt is cut
            }
            return true;
        };
        CommsRowList list;
        list.syncRows(rowsOf({item, other}));
        list.resize(320, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTRY_VERIFY(fitted(list));
        auto *body = list.itemWidget(list.row(u"recv:n-long"_s))->findChild<CommsElidedLabel *>(u"body"_s);
        QCOMPARE(body->shownLines(body->contentsRect().width()).size(), 2);

        list.resize(900, 400);
        QTRY_VERIFY(fitted(list));

        // Hidden, given another row, and shown again at the same width.
        list.hide();
        CommsItem third = item;
        third.id = u"n-third"_s;
        list.syncRows(rowsOf({item, other, third}));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.count(), 3);
        QTRY_VERIFY(fitted(list));
    }

    void listAndDetail()
    {
        InboxListView list(*m_store);
        InboxDetailView detail(*m_store);
        list.resize(340, 600);
        list.show();
        QCOMPARE(list.statusText(), u"Loading notifications…"_s);
        QTRY_VERIFY(model().loaded());
        QCOMPARE(list.statusText(), QString());
        QCOMPARE(list.countLabel()->text(), u"2 unread"_s);
        QVERIFY(list.markAllButton()->isEnabled());
        QCOMPARE(detail.page()->objectName(), QString()); // the placeholder

        // Row menus: "Open" only for a target with a tour.
        QCOMPARE(list.menuEntries(u"n-3"_s), (QStringList{u"Open"_s, u"Mark as read"_s}));
        QCOMPARE(list.menuEntries(u"n-1"_s), QStringList{u"Mark as unread"_s});

        // Selecting an unread item marks it read once; a read one or a help page sends nothing.
        model().setSelection(u"n-2"_s);
        QTRY_COMPARE(bodies(*m_server, u"POST"_s, kRead).size(), 1);
        QTRY_VERIFY(model().item(u"n-2"_s)->read);
        auto *page = qobject_cast<CommsItemDetail *>(detail.page());
        QTRY_VERIFY((page = qobject_cast<CommsItemDetail *>(detail.page())));
        QCOMPARE(page->titleLabel()->text(), u"Bus call moved"_s);
        QCOMPARE(page->openButton()->text(), u"Open · Messages"_s);
        QCOMPARE(page->readButton()->text(), u"Mark as unread"_s);
        page->browserButton()->click();
        QCOMPARE(m_opened.value(0).toString(), m_server->baseUrl() + u"/t/t-spring/messages"_s);
        model().setSelection(u"n-1"_s);
        model().setSelection(CommsModel::helpChat);
        QTest::qWait(50);
        QCOMPARE(bodies(*m_server, u"POST"_s, kRead).size(), 1);
        QCOMPARE(detail.page()->objectName(), u"commsChat"_s);

        // "All read" under the unread filter once everything is read.
        wait(model().markAllRead(*m_store));
        model().setOnlyUnread(true);
        QCOMPARE(list.statusText(), u"All read"_s);
        QVERIFY(!list.markAllButton()->isEnabled());
        QVERIFY(!list.countLabel());
    }

    void feedbackWithoutThePage()
    {
        CommsFeedbackView form(*m_store);
        QCOMPARE(form.kind(), u"idea"_s);
        form.includePage()->setChecked(false);
        form.editor()->setText(u" a "_s);
        QVERIFY(!form.canSend());
        form.editor()->setText(u"Works well"_s);
        m_server->setReply(u"POST"_s, u"/api/v1/feedback"_s, standin::Reply{200, R"({"message":"Merci!"})"});
        form.send();
        QTRY_VERIFY(!form.doneLine()->isHidden());
        QCOMPARE(form.doneLine()->textLabel()->text(), u"Merci!"_s);
        QCOMPARE(bodies(*m_server, u"POST"_s, u"/api/v1/feedback"_s).first(),
                 (QJsonObject{{u"kind"_s, u"idea"_s}, {u"message"_s, u"Works well"_s}}));

        // A failure keeps the message for another try.
        m_server->setReply(u"POST"_s, u"/api/v1/feedback"_s, standin::Reply{403, R"({"error":"forbidden"})"});
        form.editor()->setText(u"Again please"_s);
        form.send();
        QTRY_VERIFY(!form.errorLine()->isHidden());
        QCOMPARE(form.errorLine()->textLabel()->text(), u"You don't have access to this."_s);
        QVERIFY(form.doneLine()->isHidden());
        QCOMPARE(form.editor()->text(), u"Again please"_s);
    }

    // The button opens the desktop's own notification settings where the desktop has them,
    // and is left out elsewhere.
    void desktopNotificationSettings_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("GNOME") << u"GNOME"_s << QStringList{u"gnome-control-center"_s}
                               << QStringList{u"/usr/bin/gnome-control-center"_s, u"notifications"_s};
        QTest::newRow("Ubuntu's GNOME") << u"ubuntu:GNOME"_s << QStringList{u"gnome-control-center"_s}
                                        << QStringList{u"/usr/bin/gnome-control-center"_s, u"notifications"_s};
        QTest::newRow("KDE") << u"KDE"_s << QStringList{u"systemsettings"_s, u"gnome-control-center"_s}
                             << QStringList{u"/usr/bin/systemsettings"_s, u"kcm_notifications"_s};
        QTest::newRow("KDE Plasma 5") << u"KDE"_s << QStringList{u"systemsettings5"_s}
                                      << QStringList{u"/usr/bin/systemsettings5"_s, u"kcm_notifications"_s};
        QTest::newRow("GNOME without its settings") << u"GNOME"_s << QStringList{u"systemsettings"_s} << QStringList{};
        QTest::newRow("another desktop") << u"XFCE"_s << QStringList{u"systemsettings"_s, u"gnome-control-center"_s}
                                         << QStringList{};
        QTest::newRow("no desktop named") << QString() << QStringList{u"gnome-control-center"_s} << QStringList{};
    }

    void desktopNotificationSettings()
    {
        QFETCH(QString, desktop);
        QFETCH(QStringList, installed);
        QFETCH(QStringList, command);
        const auto find = [&](const QString &name) { return installed.contains(name) ? u"/usr/bin/"_s + name : QString(); };
        QCOMPARE(CommsNotificationSettingsView::desktopSettingsCommand(desktop, find), command);
    }

    // The settings speak of this computer and the app's icon, in both languages.
    void notificationSettingsWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("English") << u"en"_s
                                 << QStringList{u"On this computer"_s, u"Show notifications on this computer"_s,
                                                u"Shown by the desktop's notification service"_s,
                                                u"While Roadbrindle is open, it checks for news every minute and shows the number of unread messages on the app's icon."_s};
        QTest::newRow("German") << u"de"_s
                                << QStringList{u"Auf diesem Computer"_s, u"Mitteilungen auf diesem Computer zeigen"_s,
                                               u"Der Mitteilungsdienst des Desktops zeigt sie"_s,
                                               u"Solange Roadbrindle offen ist, schaut es jede Minute nach Neuem und zeigt die Zahl ungelesener Nachrichten am Programmsymbol."_s};
    }

    void notificationSettingsWords()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, shown);
        Settings::setValue(u"language"_s, language);
        CommsNotificationSettingsView view(*m_store);
        view.show();
        QTRY_VERIFY(view.settings().has_value());
        QStringList texts;
        for (const QLabel *label : view.findChildren<QLabel *>())
            texts << label->text();
        for (const QAbstractButton *button : view.findChildren<QAbstractButton *>())
            texts << button->text();
        for (const QGroupBox *box : view.findChildren<QGroupBox *>())
            texts << box->title();
        Settings::setValue(u"language"_s, u"en"_s);
        for (const QString &text : shown)
            QVERIFY2(texts.contains(text), qPrintable(text + u" not in: "_s + texts.join(u" | "_s)));
        for (const QString &text : std::as_const(texts))
            QVERIFY2(!text.contains(u"Mac"_s) && !text.contains(u"Dock"_s), qPrintable(text));
    }

    void notificationSettings()
    {
        CommsNotificationSettingsView view(*m_store);
        view.show();
        QTRY_VERIFY(view.settings().has_value());
        QCOMPARE(view.statusText(), u"Shown by the desktop's notification service"_s);
        QVERIFY(view.changesSwitch()->isChecked());
        QVERIFY(!view.remindersSwitch()->isChecked());
        QVERIFY(m_server->requests(u"POST"_s, u"/api/v1/settings/notifications"_s).isEmpty()); // no echo

        view.remindersSwitch()->setChecked(true);
        QTRY_COMPARE(view.resultLine()->textLabel()->text(), u"Saved"_s);
        QCOMPARE(bodies(*m_server, u"POST"_s, u"/api/v1/settings/notifications"_s).first(),
                 (QJsonObject{{u"changes"_s, true}, {u"reminders"_s, true}}));

        // A failed save leaves the switch where the user put it; switching back sends nothing.
        m_server->setReply(u"POST"_s, u"/api/v1/settings/notifications"_s, standin::Reply{500, R"({"error":"boom"})"});
        view.changesSwitch()->setChecked(false);
        QTRY_VERIFY(view.resultLine()->textLabel()->text() != u"Saved"_s);
        QVERIFY(!view.changesSwitch()->isChecked());
        view.changesSwitch()->setChecked(true);
        QTest::qWait(50);
        QCOMPARE(m_server->requests(u"POST"_s, u"/api/v1/settings/notifications"_s).size(), 2);

        view.copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), m_server->baseUrl() + u"/cal/cal-u-tina.ics"_s);
        QCOMPARE(view.resultLine()->textLabel()->text(), u"Copied"_s);

        // The calendar link opens with the desktop's calendar handler.
        view.calendarButton()->click();
        QCOMPARE(m_opened.value(0).scheme(), u"webcal"_s);
        // Without a calendar program the status bar says that nothing opened it.
        Desktop::setNothingOpensForTesting(true);
        QTest::mouseClick(view.calendarButton(), Qt::LeftButton);
        Desktop::setNothingOpensForTesting(false);
        QCOMPARE(m_store->banner(), std::optional<QString>(u"No application on this computer opens this link."_s));

        wait(view.reset());
        QVERIFY(view.calendarText() != m_server->baseUrl() + u"/cal/cal-u-tina.ics"_s);
        QCOMPARE(view.resultLine()->textLabel()->text(), u"New calendar link created. The old one no longer works."_s);
        const auto resets = m_server->requests(u"POST"_s, u"/api/v1/settings/notifications/calendar-reset"_s);
        QCOMPARE(resets.size(), 1);
        QVERIFY(resets.first().body.isEmpty()); // neither the reset nor the test carries a body
        QVERIFY(!resets.first().headers.contains(u"content-type"_s));

        // A test with notifications switched off on this computer says so, in the warning tone.
        CommsNotifier::setMacNotificationsOn(false);
        view.setTestPollDelay(0);
        wait(view.sendTest());
        QCOMPARE(view.resultLine()->textLabel()->text(),
                 u"Test sent. It should appear in a few seconds. Notifications on this computer are switched off."_s);
        const auto tests = m_server->requests(u"POST"_s, u"/api/v1/settings/notifications/test"_s);
        QCOMPARE(tests.size(), 1);
        QVERIFY(tests.first().body.isEmpty());
        QVERIFY(!tests.first().headers.contains(u"content-type"_s));
    }

    // Without a notification service on the desktop the settings say so and offer to look
    // again, and a test ends with the same word instead of a promise.
    void settingsWithoutNotificationService()
    {
        m_center->answer = CommsNotifier::Authorization::NotDetermined;
        CommsNotifier::setMacNotificationsOn(true);
        CommsNotificationSettingsView view(*m_store);
        view.show();
        QTRY_VERIFY(view.settings().has_value());
        QTRY_COMPARE(view.statusText(), u"No notification service is running on this desktop."_s);
        QVERIFY(!view.permissionButton()->isHidden());
        QCOMPARE(view.permissionButton()->text(), u"Check again"_s);
        view.setTestPollDelay(0);
        wait(view.sendTest());
        QCOMPARE(view.resultLine()->textLabel()->text(),
                 u"Test sent. It should appear in a few seconds. No notification service is running on this desktop."_s);
    }

    void settingsWithoutService()
    {
        m_center->available = false;
        m_server->setReply(u"GET"_s, u"/api/v1/settings/notifications"_s, standin::Reply{500, R"({"error":"boom"})"});
        CommsNotificationSettingsView view(*m_store);
        view.show();
        QTRY_VERIFY(!view.loadErrorLine()->isHidden());
        QCOMPARE(view.statusText(), u"Not available in this build of the app."_s);
        QVERIFY(view.permissionButton()->isHidden());
        QVERIFY(!view.changesSwitch()->isEnabled());
    }

    // The arrow keys move the selection from row to row, the detail with it.
    void arrowKeysSelect()
    {
        InboxListView list(*m_store);
        list.resize(340, 600);
        list.show();
        QTRY_VERIFY(model().loaded());
        list.list()->setFocus();
        list.list()->setCurrentItem(list.row(u"n-1"_s));
        QCOMPARE(model().selection(), std::optional<QString>(u"n-1"_s));
        const int first = list.list()->currentRow();
        QTest::keyClick(list.list(), first == 0 ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(model().selection() != std::optional<QString>(u"n-1"_s));
        QCOMPARE(list.list()->currentItem(), list.row(*model().selection()));
        model().setSelection(std::nullopt);
    }
};

QTEST_MAIN(InboxTest)
#include "tst_inbox.moc"
