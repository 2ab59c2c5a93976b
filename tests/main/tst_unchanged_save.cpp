// Saving an existing record without changing anything changes nothing: every field the editor
// did not touch goes back as it came, so what the service holds afterwards is what it held.
// Each row opens an editor on a demo record, presses Save, and reads again every answer the
// screens had read while the editor opened.

#include "core/Amount.h"
#include "support/DemoSheets.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

using namespace Qt::StringLiterals;

namespace {

// An empty text, an empty list, a flag that is off, zero and a missing value read the same: a
// note left empty or a switch left off may come back as either.
bool blank(const QJsonValue &v)
{
    return v.isUndefined() || v.isNull() || (v.isString() && v.toString().isEmpty()) || (v.isArray() && v.toArray().isEmpty())
        || (v.isBool() && !v.toBool()) || (v.isDouble() && v.toDouble() == 0);
}

// Two texts that are the same moment, written with different offsets ("…+00:00" and "…Z").
bool sameMoment(const QJsonValue &a, const QJsonValue &b)
{
    if (!a.isString() || !b.isString() || a.toString().size() < 16 || b.toString().size() < 16)
        return false;
    const QDateTime x = QDateTime::fromString(a.toString(), Qt::ISODate), y = QDateTime::fromString(b.toString(), Qt::ISODate);
    return x.isValid() && y.isValid() && x == y;
}

// An amount the service gave and the same amount sent back in the plain form ("10.800,00" and
// "10800", 1 and "1"): an untouched amount field sends what it was given as a plain number.
bool sameAmount(const QJsonValue &a, const QJsonValue &b)
{
    const auto read = [](const QJsonValue &v) -> std::optional<double> {
        if (v.isDouble())
            return v.toDouble();
        if (v.isString() && !v.toString().trimmed().isEmpty())
            return Amount::parse(v.toString(), QChar(u'.'));
        return std::nullopt;
    };
    const std::optional<double> x = read(a), y = read(b);
    return x && y && (a.isString() || b.isString()) && qAbs(*x - *y) < 0.005;
}

QString shown(const QJsonValue &v)
{
    if (v.isUndefined())
        return u"(missing)"_s;
    if (v.isObject() || v.isArray())
        return QString::fromUtf8(QJsonDocument::fromVariant(v.toVariant()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// The values that differ between the two readings, "a.b[2].c: before → after"; none when equal.
void differences(const QJsonValue &before, const QJsonValue &after, const QString &at, QStringList &out)
{
    if (blank(before) && blank(after))
        return;
    if (before.type() == after.type() && before.isObject()) {
        const QJsonObject a = before.toObject(), b = after.toObject();
        QStringList keys = a.keys() + b.keys();
        keys.removeDuplicates();
        for (const QString &key : keys)
            differences(a.value(key), b.value(key), at.isEmpty() ? key : at + u'.' + key, out);
    } else if (before.type() == after.type() && before.isArray() && before.toArray().size() == after.toArray().size()) {
        const QJsonArray a = before.toArray(), b = after.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            differences(a.at(i), b.at(i), at + u'[' + QString::number(i) + u']', out);
    } else if (before != after && !sameMoment(before, after) && !sameAmount(before, after)) {
        out.append(at + u": "_s + shown(before) + u" → "_s + shown(after));
    }
}

// The texts a user reads in a sheet.
QStringList shownTexts(QWidget *sheet)
{
    QStringList out;
    if (sheet)
        for (QLabel *label : sheet->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                out << label->text();
    return out;
}

} // namespace

class UnchangedSaveTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};
    test::DemoSession m_app;

    // Every service answer the screens read so far, read again now: path (with its query) → body.
    QMap<QString, QJsonDocument> readAgain(const QStringList &paths)
    {
        QMap<QString, QJsonDocument> out;
        for (const QString &path : paths) {
            try {
                out.insert(path, QJsonDocument::fromJson(test::await(m_app.store->send(path, u"GET"_s))));
            } catch (const std::exception &) {
                out.insert(path, QJsonDocument());
            }
        }
        return out;
    }

    test::DemoSheets m_sheets{m_app};

    // The demo's settlements are all settled, and a settled show's settlement is not offered
    // for editing: an admin reopens the first one, as the show page does, so that it can be.
    void reopenASettlement()
    {
        AppStore &store = *m_app.store;
        const QString day = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
        test::await(store.send(u"/api/v1/tours/winter-run/money/shows/"_s + day + u"/settlement/reopen?artist=jv"_s, u"POST"_s,
                               QJsonObject{}));
        m_server.clearRequests();
    }

    // The editor open, a settlement reopened first for the settlement's.
    QWidget *openEditor(const QString &editor)
    {
        if (editor == u"money settlement"_s)
            reopenASettlement();
        return m_sheets.open(editor);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(test::DemoSession::prepare(m_server));
    }

    void init()
    {
        QVERIFY(m_app.start(m_server));
    }

    void cleanup()
    {
        m_app.stop();
    }

    void savingUnchangedChangesNothing_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("save");
        QTest::newRow("flight") << u"flight"_s << u"Save"_s;
        QTest::newRow("transfer") << u"transfer"_s << u"Save"_s;
        QTest::newRow("drive, manual arrival") << u"drive"_s << u"Save"_s;
        QTest::newRow("bus call into the next day") << u"bus call"_s << u"Save"_s;
        QTest::newRow("train") << u"train"_s << u"Save"_s;
        QTest::newRow("taxi") << u"taxi"_s << u"Save"_s;
        QTest::newRow("hotel") << u"hotel"_s << u"Save"_s;
        QTest::newRow("schedule item") << u"schedule item"_s << u"Save"_s;
        QTest::newRow("note") << u"note"_s << u"Save"_s;
        QTest::newRow("place") << u"place"_s << u"Save"_s;
        QTest::newRow("file edit") << u"file edit"_s << u"Save"_s;
        QTest::newRow("room list") << u"room list"_s << u"Save"_s;
        QTest::newRow("guest settings") << u"guest settings"_s << u"Save"_s;
        QTest::newRow("money deal") << u"money deal"_s << u"Save deal"_s;
        QTest::newRow("money settlement") << u"money settlement"_s << u"Save settlement"_s;
        QTest::newRow("money budget line") << u"money budget line"_s << u"Save"_s;
        QTest::newRow("money crew pay") << u"money crew pay"_s << u"Save"_s;
        QTest::newRow("money receipt") << u"money receipt"_s << u"Save"_s;
        QTest::newRow("money invoice") << u"money invoice"_s << u"Save draft"_s;
        QTest::newRow("crew member") << u"crew member"_s << u"Save"_s;
        QTest::newRow("crew profile") << u"crew profile"_s << u"Save profile"_s;
        QTest::newRow("guests request") << u"guest request"_s << u"Save"_s;
        QTest::newRow("merch item") << u"merch item"_s << u"Save"_s;
        QTest::newRow("merch settings") << u"merch settings"_s << u"Save"_s;
        QTest::newRow("plan vehicle") << u"plan vehicle"_s << u"Save"_s;
        QTest::newRow("plan gear item worth thousands") << u"plan gear item"_s << u"Save"_s;
        QTest::newRow("company member") << u"company member"_s << u"Save"_s;
        QTest::newRow("company artist") << u"company artist"_s << u"Save"_s;
        QTest::newRow("company settings") << u"company settings"_s << u"Save"_s;
        QTest::newRow("console booking") << u"admin booking"_s << u"Save"_s;
        QTest::newRow("console fixed cost") << u"admin fixed cost"_s << u"Save"_s;
    }

    void savingUnchangedChangesNothing()
    {
        QFETCH(QString, editor);
        QFETCH(QString, save);
        QPointer<QWidget> sheet = openEditor(editor);
        QVERIFY2(sheet, "the editor did not open");
        QTest::qWait(500); // the editor's own reads arrive

        QStringList paths;
        for (const standin::Request &r : m_server.requests()) {
            const QString path = r.query.isEmpty() ? r.path : r.path + u'?' + r.query;
            const bool ours = r.path.startsWith(u"/api/v1/tours/winter-run"_s) || r.path.startsWith(u"/api/v1/company"_s)
                || r.path.startsWith(u"/api/v1/admin"_s);
            if (r.method == u"GET"_s && ours && !paths.contains(path))
                paths.append(path);
        }
        const QMap<QString, QJsonDocument> before = readAgain(paths);
        m_server.clearRequests();

        QAbstractButton *button = test::shownButton(sheet, save);
        QVERIFY2(button && button->isEnabled(), qPrintable(u"no \"%1\" button to press: %2"_s.arg(save, test::shownButtons(sheet).join(u", "_s))));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(1000);
        bool wrote = false;
        for (const standin::Request &r : m_server.requests())
            wrote = wrote || (r.method != u"GET"_s && r.path.startsWith(u"/api/v1/"_s));
        QVERIFY2(wrote, "the save sent nothing");
        // A sheet closes once its save is taken; a settings pane stays where it is.
        if (!sheet || qobject_cast<QDialog *>(sheet.data()))
            QVERIFY2(!sheet || !sheet->isVisible(), qPrintable(u"the sheet stayed open: "_s + shownTexts(sheet).join(u" | "_s)));

        const QMap<QString, QJsonDocument> after = readAgain(paths);
        QStringList changed;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QStringList keys;
            const QJsonDocument &later = after.value(it.key());
            differences(it->isArray() ? QJsonValue(it->array()) : QJsonValue(it->object()),
                        later.isArray() ? QJsonValue(later.array()) : QJsonValue(later.object()), QString(), keys);
            // What the service works out itself on every write: a time stamp, and a receipt's rate
            // and base amount where the record came without them.
            keys.removeIf([](const QString &key) {
                const QString field = key.section(u':', 0, 0).section(u'.', -1);
                return field == u"updated_at"_s || field == u"updated"_s
                    || ((field == u"rate"_s || field == u"amount_base"_s) && key.contains(u": (missing) → "_s));
            });
            if (!keys.isEmpty())
                changed.append(it.key() + u": "_s + keys.join(u", "_s));
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
    }

    // A record someone else locked while the sheet was open: the service refuses the save, and
    // its reason shows in the sheet, which stays open with what was typed.
    void aRefusedSaveSaysWhyInTheSheet_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("reason");
        QTest::newRow("deal of a show settled meanwhile")
            << u"money deal"_s << u"Save deal"_s << u"Settled shows are locked. A tour admin can reopen them."_s;
        QTest::newRow("settlement of a show settled meanwhile")
            << u"money settlement"_s << u"Save settlement"_s << u"Settled shows are locked. A tour admin can reopen them."_s;
        QTest::newRow("draft issued meanwhile") << u"money invoice"_s << u"Save draft"_s << u"Only drafts can be changed."_s;
    }

    void aRefusedSaveSaysWhyInTheSheet()
    {
        QFETCH(QString, editor);
        QFETCH(QString, save);
        QFETCH(QString, reason);
        QPointer<QWidget> sheet = openEditor(editor);
        QVERIFY2(sheet, "the editor did not open");
        QTest::qWait(300);
        MoneyModel &money = MoneyModel::shared();
        AppStore &store = *m_app.store;
        if (editor == u"money invoice"_s) {
            QVERIFY(money.invoice());
            test::await(store.send(*MoneyModel::base(store) + u"/invoices/"_s + money.invoice()->id + u"/issue"_s, u"POST"_s,
                                   QJsonObject{}));
        } else {
            QVERIFY(money.show());
            test::await(store.send(*MoneyModel::showPath(store, *money.show(), u"/settlement"_s), u"POST"_s,
                                   QJsonObject{{u"settled"_s, true}}));
        }
        m_server.clearRequests();
        QAbstractButton *button = test::shownButton(sheet, save);
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_server.requests().isEmpty(), 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(shownTexts(sheet).contains(reason), qPrintable(shownTexts(sheet).join(u" | "_s)), 5000);
        QVERIFY(sheet && sheet->isVisible());
        QTRY_VERIFY(button->isEnabled()); // it can be tried again once the show is reopened
    }
};

QTEST_MAIN(UnchangedSaveTest)
#include "tst_unchanged_save.moc"
