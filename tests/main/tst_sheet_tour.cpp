// Every sheet that writes belongs to the tour it was opened on. When another tour is selected
// while it is open (a notification click, the tour switcher), it closes or keeps writing to its
// own tour: nothing it holds is ever written into the newly selected tour. What the user typed
// into it is never dropped without asking first.

#include "app/StoreNavigation.h"
#include "app/views/StatusBar.h"
#include "core/L10n.h"
#include "comms/CommsNavigation.h"
#include "support/DemoSheets.h"
#include "support/Questions.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtWidgets/QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

const QString kHome = u"winter-run"_s;
const QString kOther = u"summer-festivals"_s;

bool isWrite(const standin::Request &r)
{
    return r.method != u"GET"_s && r.method != u"HEAD"_s;
}

QString tourOf(const standin::Request &r)
{
    const QString prefix = u"/api/v1/tours/"_s;
    if (!r.path.startsWith(prefix))
        return {};
    return r.path.mid(prefix.size()).section(u'/', 0, 0);
}

// How the other tour is chosen: the tour switcher's pick, or a click on a notification about it.
enum class By { switcher, notification };

// The first field of `sheet` a user can type into.
QWidget *firstField(QWidget *sheet)
{
    for (QLineEdit *line : sheet->findChildren<QLineEdit *>())
        if (line->isVisible() && line->isEnabled() && !line->isReadOnly())
            return line;
    for (QPlainTextEdit *text : sheet->findChildren<QPlainTextEdit *>())
        if (text->isVisible() && text->isEnabled() && !text->isReadOnly())
            return text;
    return nullptr;
}


} // namespace

Q_DECLARE_METATYPE(By)

class SheetTourTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};
    test::DemoSession m_app;

    AppStore &store() { return *m_app.store; }
    test::DemoSheets m_sheets{m_app};

private slots:
    void initTestCase()
    {
        QVERIFY(test::DemoSession::prepare(m_server));
    }

    void init()
    {
        QVERIFY(m_app.start(m_server, kHome));
    }

    void cleanup()
    {
        m_app.stop();
    }

    // What was sent that writes, as "METHOD path, …"; empty when nothing.
    QString writesSeen() const
    {
        QStringList seen;
        for (const standin::Request &r : m_server.requests())
            if (isWrite(r))
                seen << r.method + u' ' + r.path;
        return seen.join(u", "_s);
    }

    // Chooses the other tour as a user does.
    void choose(By by)
    {
        if (by == By::switcher)
            StoreNavigation::switchTour(store(), kOther);
        else
            CommsNavigation::open(store(), CommsTarget{kOther, u"days"_s, std::nullopt, std::nullopt, std::nullopt});
    }

    // The sheets, each once per way of choosing the other tour.
    static void sheets(const QList<std::pair<const char *, QString>> &more = {})
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("save");
        QTest::addColumn<By>("by");
        QList<std::pair<const char *, QString>> all{
            {"travel: flight editor|flight", u"Save"_s},
            {"travel: transfer editor|transfer", u"Save"_s},
            {"travel: hotel editor|hotel", u"Save"_s},
            {"guests: request editor|guest request", u"Save"_s},
            {"guests: settings|guest settings", u"Save"_s},
            {"files: edit sheet|file edit", u"Save"_s},
            {"days: schedule item|schedule item", u"Save"_s},
            {"days: note|note", u"Save"_s},
            {"days: place|place", u"Save"_s},
            {"merch: count sheet|merch count", u"Save"_s},
            {"money: invoice editor|money invoice", u"Save draft"_s},
            {"money: new invoice|money new invoice", u"Create draft"_s},
            {"crew: member|crew member", u"Save"_s},
            {"crew: profile|crew profile", u"Save profile"_s},
            {"advance: sheet|advance", u"Save"_s},
            {"plan: vehicle editor|plan vehicle", u"Save"_s},
            {"plan: gear item editor|plan gear item", u"Save"_s},
            {"plan: carnet details|plan carnet", u"Save"_s},
            {"plan: gear paste|plan gear paste", u"Import"_s},
            {"plan: routing place sheet|plan place", u"Save"_s},
        };
        all += more;
        for (const auto &[row, save] : all) {
            const QStringList parts = QString::fromUtf8(row).split(u'|');
            QTest::newRow(qPrintable(parts.at(0) + u", switcher"_s)) << parts.at(1) << save << By::switcher;
            QTest::newRow(qPrintable(parts.at(0) + u", notification"_s)) << parts.at(1) << save << By::notification;
        }
    }

    void neverWritesToTheNewTour_data() { sheets({{"files: upload sheet|file upload", u"Upload"_s}}); }

    void neverWritesToTheNewTour()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, save);
        QFETCH(By, by);
        QPointer<QWidget> opened = m_sheets.open(sheet);
        QVERIFY2(opened, "the sheet did not open on the first tour");
        QTest::qWait(200);
        m_server.clearRequests();

        // Another tour is chosen while the sheet is open; then the user presses its button.
        choose(by);
        // Typed input (the advance sheet's) is asked about first: the user lets it go.
        if (QMessageBox *box = test::openQuestion(500))
            QVERIFY(box->findChild<QAbstractButton *>(QString::fromLatin1(Ask::DiscardButton)) && test::answerQuestion(Ask::DiscardButton));
        QVERIFY(QTest::qWaitFor([&] { return store().selectedTourID() == kOther && store().daysLoaded() && store().access(); }, 10000));
        QTest::qWait(300);
        const bool stayed = opened && opened->isVisible();
        if (stayed) {
            QAbstractButton *button = test::shownButton(opened, save);
            QVERIFY2(button, qPrintable(u"no \"%1\" button on the open sheet: %2"_s.arg(save, test::shownButtons(opened).join(u", "_s))));
            if (button->isEnabled())
                QTest::mouseClick(button, Qt::LeftButton);
        }
        QTest::qWait(1200);

        bool wroteHome = false;
        for (const standin::Request &r : m_server.requests()) {
            if (!isWrite(r))
                continue;
            QVERIFY2(tourOf(r) != kOther, qPrintable(r.method + u' ' + r.path));
            wroteHome = wroteHome || tourOf(r) == kHome;
        }
        // Still open on the other tour, it must have written its own tour's record.
        QVERIFY2(!(opened && opened->isVisible()) || wroteHome,
                 "the sheet stayed open over the other tour and wrote nothing to its own");
    }

    // Return in a sheet's search field searches and nothing else: the sheet stays open and
    // nothing is written (the place sheets used to save the place they were opened with).
    void returnInASearchFieldSearchesOnly_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("field"); // its accessible name, else its object name
        QTest::newRow("days: place editor") << u"place"_s << u"Venue, hotel or city"_s;
        QTest::newRow("plan: routing place sheet") << u"plan place"_s << u"Venue, hotel or city"_s;
        QTest::newRow("travel: hotel editor") << u"hotel"_s << u"name"_s;
    }

    void returnInASearchFieldSearchesOnly()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, field);
        QPointer<QWidget> opened = m_sheets.open(sheet);
        QVERIFY2(opened, "the sheet did not open");
        QTest::qWait(300);
        QLineEdit *search = nullptr;
        for (QLineEdit *line : opened->findChildren<QLineEdit *>())
            if (line->isVisible() && (line->accessibleName() == field || line->objectName() == field))
                search = line;
        QVERIFY2(search && search->isEnabled(), "no search field to type into");
        search->setFocus();
        m_server.clearRequests();
        QTest::keyClicks(search, u"Ham"_s);
        QTest::keyClick(search, Qt::Key_Return);
        QTest::qWait(1000);
        QVERIFY2(opened && opened->isVisible(), "Return closed the sheet");
        QVERIFY2(writesSeen().isEmpty(), qPrintable(writesSeen()));
    }

    void asksBeforeDroppingWhatWasTyped_data() { sheets(); }

    // Something typed into the open sheet, then another tour chosen: the question comes first.
    // Cancel keeps the tour, the sheet and the text; "Don't Save" goes to the other tour and
    // writes nothing (the sheet closes, or stays bound to its own tour).
    void asksBeforeDroppingWhatWasTyped()
    {
        QFETCH(QString, sheet);
        QFETCH(By, by);
        QPointer<QWidget> opened = m_sheets.open(sheet);
        QVERIFY2(opened, "the sheet did not open on the first tour");
        QTest::qWait(200);
        if (sheet != u"advance"_s) { // the advance pane has its typing already
            QWidget *field = firstField(opened);
            if (!field)
                QSKIP("the sheet has only pickers: nothing to type into");
            field->setFocus();
            QTest::keyClicks(field, u"x"_s);
        }
        m_server.clearRequests();

        choose(by);
        QPointer<QMessageBox> box = test::openQuestion();
        QVERIFY2(box, "the tour changed without asking");
        QCOMPARE(box->text(), u"Save your changes before switching tours?"_s);
        QVERIFY(test::answerQuestion(Ask::CancelButton));
        QTest::qWait(300);
        QCOMPARE(store().selectedTourID(), std::optional(kHome));
        QVERIFY2(opened && opened->isVisible(), "Cancel closed what was typed into");

        choose(by);
        QVERIFY2(test::openQuestion(), "the second choice did not ask");
        QVERIFY(test::answerQuestion(Ask::DiscardButton));
        QVERIFY(QTest::qWaitFor([&] { return store().selectedTourID() == kOther && store().daysLoaded(); }, 10000));
        QTest::qWait(500);
        QVERIFY2(writesSeen().isEmpty(), qPrintable(writesSeen()));
    }

    void aReadsMessageStaysOverItsScreen_data()
    {
        QTest::addColumn<By>("by");
        QTest::newRow("notification") << By::notification;
        QTest::newRow("switcher") << By::switcher;
    }

    // Merch shows on the first tour; the other tour, which has no merch for this user, is
    // chosen. Merch asks for that tour's merch while it still shows and the service refuses,
    // while the day sheet takes its place: the refusal is merch's, and never shows over the day
    // sheet. Over merch's own screen it is said.
    void aReadsMessageStaysOverItsScreen()
    {
        QFETCH(By, by);
        m_app.stop();
        QVERIFY(m_app.start(m_server, kHome, u"de"_s));
        auto *bar = m_app.window->findChild<StatusBar *>();
        QVERIFY(bar);
        store().setSection(TourSection::merch);
        QVERIFY(QTest::qWaitFor([&] { return MerchModel::shared().loaded() && !MerchModel::shared().loading(); }, 10000));
        m_server.clearRequests();

        choose(by);
        const auto asked = [&](const QString &tour) {
            for (const standin::Request &r : m_server.requests())
                if (r.method == u"GET"_s && r.path == u"/api/v1/tours/"_s + tour + u"/merch"_s)
                    return true;
            return false;
        };
        QVERIFY(QTest::qWaitFor([&] { return store().selectedTourID() == kOther && store().daysLoaded() && store().access(); }, 10000));
        QVERIFY2(QTest::qWaitFor([&] { return asked(kOther); }, 10000), "merch did not ask for the other tour's merch");
        QTest::qWait(500); // its refusal comes in

        const QString refusal = L10n::lookup(L10n::Area::Merch, "This tour has no merch.");
        QVERIFY(store().section() == TourSection::days);
        QVERIFY2(!bar->isVisible() || !bar->text().contains(refusal), qPrintable(bar->text()));
        QVERIFY2(!store().banner(), qPrintable(store().banner().value_or(QString())));

        // The same refusal of the first tour's merch, read over merch: said there.
        QJsonObject message;
        message.insert(u"message"_s, u"This tour has no merch."_s);
        m_server.setReply(u"GET"_s, u"/api/v1/tours/"_s + kHome + u"/merch"_s,
                          standin::Reply{404, QJsonDocument(message).toJson(QJsonDocument::Compact), "application/json"});
        StoreNavigation::switchTour(store(), kHome);
        QVERIFY(QTest::qWaitFor([&] { return store().selectedTourID() == kHome && store().daysLoaded() && store().access(); }, 10000));
        store().setSection(TourSection::merch);
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 5000);
        // Its first line; a kept copy of that merch may be marked as not current below it.
        QCOMPARE(bar->text().section(u'\n', 0, 0), refusal);
    }
};

QTEST_MAIN(SheetTourTest)
#include "tst_sheet_tour.moc"
