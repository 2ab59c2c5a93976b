// Every sheet that writes belongs to the tour it was opened on. When another tour is selected
// while it is open (a notification click, the tour switcher), it closes or keeps writing to its
// own tour: nothing it holds is ever written into the newly selected tour.

#include "advance/AdvanceModel.h"
#include "advance/views/AdvanceFieldRow.h"
#include "advance/views/AdvanceSheetPane.h"
#include "app/views/RootView.h"
#include "core/DayFormat.h"
#include "crew/CrewModel.h"
#include "days/DayDetailView.h"
#include "files/FilesModel.h"
#include "guests/GuestsModel.h"
#include "merch/MerchModel.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "support/DemoSession.h"
#include "travel/TravelModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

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

DayDetailView *dayView(QWidget *root)
{
    for (DayDetailView *view : root->findChildren<DayDetailView *>())
        if (view->isVisible())
            return view;
    return nullptr;
}

} // namespace

class SheetTourTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};
    test::DemoSession m_app;
    QString m_upload = QDir::temp().filePath(u"rb-sheet-tour-rider.pdf"_s);

    AppStore &store() { return *m_app.store; }

    // A day of the open tour, as the day strip opens it; its sheet view.
    DayDetailView *openToday()
    {
        const QString today = DayFormat::isoString(QDate::currentDate());
        store().setAppArea(std::nullopt);
        store().setSection(TourSection::days);
        store().setShowOffDays(true);
        store().setSelectedDate(today);
        if (!QTest::qWaitFor([&] { return store().day() && store().day()->date == today; }, 10000))
            return nullptr;
        QTest::qWait(300);
        return dayView(m_app.window.get());
    }

    QWidget *openDaySheet(const std::function<std::optional<DaySheet>(const DayDetail &)> &pick)
    {
        DayDetailView *view = openToday();
        if (!view)
            return nullptr;
        const std::optional<DaySheet> sheet = pick(*store().day());
        if (!sheet)
            return nullptr;
        view->open(*sheet);
        (void)QTest::qWaitFor([&] { return view->sheetDialog() && view->sheetDialog()->isVisible(); }, 5000);
        QTest::qWait(300); // the editor's options and item arrive
        return view->sheetDialog();
    }

    QWidget *openTravel(NavItem item, const std::function<std::optional<TravelEditor>()> &editor)
    {
        m_app.go(item);
        TravelModel &travel = TravelModel::shared();
        (void)QTest::qWaitFor([&] { return travel.data().has_value(); }, 5000);
        const std::optional<TravelEditor> opened = editor();
        if (!opened)
            return nullptr;
        travel.setEditor(*opened);
        return test::frontSheet();
    }

    QWidget *openGuests(const std::function<std::optional<GuestsSheet>()> &sheet)
    {
        store().setAppArea(std::nullopt);
        store().setSection(TourSection::guests);
        GuestsModel &guests = GuestsModel::shared();
        if (!QTest::qWaitFor([&] { return guests.loaded(); }, 5000))
            return nullptr;
        const QString today = DayFormat::isoString(QDate::currentDate());
        guests.setSelection(GuestsSelection::day(today));
        if (!QTest::qWaitFor([&] { return guests.detail() && guests.detail()->date == today; }, 5000))
            return nullptr;
        QTest::qWait(300);
        const std::optional<GuestsSheet> opened = sheet();
        if (!opened)
            return nullptr;
        guests.setSheet(*opened);
        return test::frontSheet();
    }

    QWidget *openFiles(bool upload)
    {
        m_app.go(NavItem::files);
        FilesModel &files = FilesModel::shared();
        if (!QTest::qWaitFor([&] { return files.listing() && !files.listing()->files.isEmpty(); }, 5000))
            return nullptr;
        if (upload) {
            // A file to upload, as the file chooser or a drop hands it in.
            QFile file(m_upload);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return nullptr;
            file.write("%PDF-1.4\n% rider\n");
            file.close();
            files.setPending({m_upload});
            return test::frontSheet();
        }
        files.setSelection(files.listing()->files.first().id);
        QTest::qWait(300);
        QAbstractButton *edit = test::shownButton(m_app.window.get(), u"Edit"_s);
        if (!edit)
            return nullptr;
        QTest::mouseClick(edit, Qt::LeftButton);
        return test::frontSheet();
    }

    QWidget *openMerchCount()
    {
        m_app.go(NavItem::merchOverview);
        MerchModel &merch = MerchModel::shared();
        if (!QTest::qWaitFor([&] { return merch.loaded() && merch.overview() && merch.overview()->shows; }, 5000))
            return nullptr;
        const QList<MerchShowRow> shows = *merch.overview()->shows;
        for (const MerchShowRow &row : shows) {
            if (row.state == u"done"_s)
                continue;
            merch.setSelection(MerchSelection::forShow(row.date));
            QTest::qWait(400);
            auto *count = m_app.window->findChild<QPushButton *>(u"countButton"_s);
            if (!count || !count->isVisible() || !count->isEnabled())
                continue;
            QTest::mouseClick(count, Qt::LeftButton);
            return test::frontSheet();
        }
        return nullptr;
    }

    QWidget *openInvoice(bool existing)
    {
        m_app.go(NavItem::invoices);
        MoneyModel &money = MoneyModel::shared();
        if (!QTest::qWaitFor([&] { return money.invoices() && !money.invoices()->rows.isEmpty(); }, 5000))
            return nullptr;
        if (!existing) {
            money.setSheet(MoneySheet::forNewInvoice());
            return test::frontSheet();
        }
        const QString id = money.invoices()->rows.first().id;
        money.setSelection(MoneySelection::invoiceKey(id));
        if (!QTest::qWaitFor([&] { return money.invoice() && money.invoice()->id == id; }, 5000))
            return nullptr;
        money.setSheet(MoneySheet::forInvoice(*money.invoice()));
        return test::frontSheet();
    }

    QWidget *openCrew(bool profile)
    {
        m_app.go(NavItem::people);
        CrewModel &crew = CrewModel::shared();
        if (!QTest::qWaitFor([&] { return crew.data() && !crew.data()->members.isEmpty(); }, 5000))
            return nullptr;
        const CrewMember member = crew.data()->members.first();
        crew.setSheet(profile ? CrewSheet::profileOf(member.id, member.name) : CrewSheet::editMember(member));
        QWidget *sheet = test::frontSheet();
        QTest::qWait(300); // a profile reads the member's record first
        return sheet;
    }

    // The advance sheet of the first show in the list, with something typed into one of its
    // fields: the pane that holds it.
    QWidget *openAdvance()
    {
        m_app.go(NavItem::advancing);
        AdvanceModel &advance = AdvanceModel::shared();
        if (!QTest::qWaitFor([&] { return advance.loaded() && !advance.rows().isEmpty(); }, 5000))
            return nullptr;
        const QString date = advance.rows().first().date;
        advance.select(date);
        if (!QTest::qWaitFor([&] { return advance.sheet() && advance.sheet()->date == date; }, 5000))
            return nullptr;
        QLineEdit *field = nullptr;
        AdvanceSheetPane *pane = nullptr;
        (void)QTest::qWaitFor([&] {
            for (AdvanceSheetPane *p : m_app.window->findChildren<AdvanceSheetPane *>())
                if (p->isVisible())
                    pane = p;
            if (!pane)
                return false;
            for (AdvanceFieldRow *row : pane->findChildren<AdvanceFieldRow *>())
                if (row->lineEdit() && row->lineEdit()->isVisible() && row->lineEdit()->isEnabled() && !row->lineEdit()->isReadOnly())
                    field = row->lineEdit();
            return field != nullptr;
        }, 5000);
        if (!field)
            return nullptr;
        field->setFocus();
        QTest::keyClicks(field, u" - late show"_s);
        return pane;
    }

    QWidget *open(const QString &sheet)
    {
        TravelModel &travel = TravelModel::shared();
        if (sheet == u"flight"_s)
            return openTravel(NavItem::flights, [&]() -> std::optional<TravelEditor> {
                if (travel.flights().isEmpty())
                    return std::nullopt;
                return TravelEditor::forFlight(travel.flights().first());
            });
        if (sheet == u"transfer"_s)
            return openTravel(NavItem::transfers, [&]() -> std::optional<TravelEditor> {
                if (travel.transfers().isEmpty())
                    return std::nullopt;
                const TravelTransfer trip = travel.transfers().first();
                return TravelEditor::forTransfer(trip, trip.mode.value_or(u"transfer"_s));
            });
        if (sheet == u"hotel"_s)
            return openTravel(NavItem::hotels, [&]() -> std::optional<TravelEditor> {
                if (travel.hotels().isEmpty())
                    return std::nullopt;
                return TravelEditor::forHotel(travel.hotels().first());
            });
        if (sheet == u"guest request"_s)
            return openGuests([]() -> std::optional<GuestsSheet> {
                const auto &detail = GuestsModel::shared().detail();
                if (detail->rows.isEmpty())
                    return std::nullopt;
                return GuestsSheet::edit(detail->rows.first());
            });
        if (sheet == u"guest settings"_s)
            return openGuests([] { return std::optional(GuestsSheet::settings()); });
        if (sheet == u"file edit"_s || sheet == u"file upload"_s)
            return openFiles(sheet == u"file upload"_s);
        if (sheet == u"schedule item"_s)
            return openDaySheet([](const DayDetail &day) -> std::optional<DaySheet> {
                if (!day.events || day.events->isEmpty())
                    return std::nullopt;
                return DaySheet::editEvent(day.events->first().id);
            });
        if (sheet == u"note"_s)
            return openDaySheet([](const DayDetail &day) -> std::optional<DaySheet> {
                if (!day.notes || day.notes->isEmpty())
                    return std::nullopt;
                return DaySheet::editNote(day.notes->first().id);
            });
        if (sheet == u"place"_s)
            return openDaySheet([](const DayDetail &) { return std::optional(DaySheet::place()); });
        if (sheet == u"merch count"_s)
            return openMerchCount();
        if (sheet == u"invoice"_s || sheet == u"new invoice"_s)
            return openInvoice(sheet == u"invoice"_s);
        if (sheet == u"crew member"_s || sheet == u"crew profile"_s)
            return openCrew(sheet == u"crew profile"_s);
        if (sheet == u"advance"_s)
            return openAdvance();
        return nullptr;
    }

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
        QFile::remove(m_upload);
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
        QTest::newRow("money: invoice editor") << u"invoice"_s << u"Save draft"_s;
        QTest::newRow("money: new invoice") << u"new invoice"_s << u"Create draft"_s;
        QTest::newRow("crew: member") << u"crew member"_s << u"Save"_s;
        QTest::newRow("crew: profile") << u"crew profile"_s << u"Save profile"_s;
        QTest::newRow("advance: sheet") << u"advance"_s << u"Save"_s;
    }

    void neverWritesToTheNewTour()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, save);
        QPointer<QWidget> opened = open(sheet);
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
