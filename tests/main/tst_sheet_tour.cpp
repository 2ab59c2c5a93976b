// Every sheet that writes belongs to the tour it was opened on. When another tour is selected
// while it is open (a notification click, the tour switcher), it closes or keeps writing to its
// own tour: nothing it holds is ever written into the newly selected tour.

#include "support/DemoSheets.h"

#include <QtCore/QPointer>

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

} // namespace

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

    void neverWritesToTheNewTour_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("save");
        QTest::newRow("travel: flight editor") << u"flight"_s << u"Save"_s;
        QTest::newRow("travel: transfer editor") << u"transfer"_s << u"Save"_s;
        QTest::newRow("travel: hotel editor") << u"hotel"_s << u"Save"_s;
        QTest::newRow("guests: request editor") << u"guest request"_s << u"Save"_s;
        QTest::newRow("guests: settings") << u"guest settings"_s << u"Save"_s;
        QTest::newRow("files: edit sheet") << u"file edit"_s << u"Save"_s;
        QTest::newRow("files: upload sheet") << u"file upload"_s << u"Upload"_s;
        QTest::newRow("days: schedule item") << u"schedule item"_s << u"Save"_s;
        QTest::newRow("days: note") << u"note"_s << u"Save"_s;
        QTest::newRow("days: place") << u"place"_s << u"Save"_s;
        QTest::newRow("merch: count sheet") << u"merch count"_s << u"Save"_s;
        QTest::newRow("money: invoice editor") << u"money invoice"_s << u"Save draft"_s;
        QTest::newRow("money: new invoice") << u"money new invoice"_s << u"Create draft"_s;
        QTest::newRow("crew: member") << u"crew member"_s << u"Save"_s;
        QTest::newRow("crew: profile") << u"crew profile"_s << u"Save profile"_s;
        QTest::newRow("advance: sheet") << u"advance"_s << u"Save"_s;
    }

    void neverWritesToTheNewTour()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, save);
        QPointer<QWidget> opened = m_sheets.open(sheet);
        QVERIFY2(opened, "the sheet did not open on the first tour");
        QTest::qWait(200);
        m_server.clearRequests();

        // Another tour is selected while the sheet is open; then the user presses its button.
        store().setSelectedTourID(kOther);
        QVERIFY(QTest::qWaitFor([&] { return store().daysLoaded() && store().access(); }, 10000));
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
};

QTEST_MAIN(SheetTourTest)
#include "tst_sheet_tour.moc"
