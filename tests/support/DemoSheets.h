#pragma once

// Opens a sheet of the demo's running tour by its name, the way its screen opens it: the area
// shown first, its record picked, then the sheet. For tests that try every editor of the program
// (what a save writes, which tour it writes to).

#include "admin/AdminModel.h"
#include "admin/views/AdminFinancePane.h"
#include "advance/AdvanceModel.h"
#include "advance/views/AdvanceFieldRow.h"
#include "advance/views/AdvanceSheetPane.h"
#include "company/CompanyModel.h"
#include "company/views/CompanyArtistsPane.h"
#include "company/views/CompanySettingsPane.h"
#include "company/views/CompanyTeamPane.h"
#include "core/DayFormat.h"
#include "crew/CrewModel.h"
#include "days/DayDetailView.h"
#include "files/FilesModel.h"
#include "guests/GuestsModel.h"
#include "merch/MerchModel.h"
#include "merch/MerchSheetKind.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "plan/PlanGearModel.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanGearPage.h"
#include "plan/views/PlanPlaceSheet.h"
#include "plan/views/PlanRoutingPage.h"
#include "plan/views/PlanVehicleCard.h"
#include "support/DemoSession.h"
#include "support/SheetField.h"
#include "support/Shown.h"
#include "travel/TravelModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <functional>

namespace test {

class DemoSheets {
public:
    explicit DemoSheets(DemoSession &app) : m_app(app) {}
    // The file is removed here and not in openFiles(), because the upload sheet still refers to it
    // by path after that call returns. If no upload was opened there is nothing to remove, and
    // QFile::remove() just returns false.
    ~DemoSheets() { QFile::remove(m_upload); }

    // The sheet named `name` open over the window (for "advance", the sheet pane with a field
    // typed into); null when it did not open.
    //   travel: "flight", "transfer", "drive", "bus call", "train", "taxi", "hotel",
    //   "room list"; guests: "guest request", "guest settings";
    //   files: "file edit", "file upload"; days: "schedule item", "note", "new note", "place";
    //   merch: "merch count", "merch item", "merch settings"; money: "money invoice", "money new invoice",
    //   "money deal", "money settlement", "money budget line", "money crew pay", "money receipt";
    //   crew: "crew member", "crew profile"; "advance"; plan: "plan vehicle", "plan gear item",
    //   "plan carnet", "plan gear paste", "plan place";
    //   company: "company member", "company artist", "company settings" (the pane);
    //   the console's books: "admin booking", "admin fixed cost".
    // Sheets that create something: "new flight", "new guest", "new merch item", "merch
    // reorder", "add person".
    QWidget *open(const QString &name)
    {
        using namespace Qt::StringLiterals;
        // The lambdas below capture these models by reference, and the helpers call them before
        // open() returns.
        TravelModel &travel = TravelModel::shared();
        MoneyModel &money = MoneyModel::shared();
        if (name == u"flight"_s)
            return openTravel(NavItem::flights, [&]() -> std::optional<TravelEditor> {
                // Runs after openTravel() has shown the screen and waited for the data. The check
                // comes before first(), which must not be called on an empty list; no flight means
                // no sheet.
                if (travel.flights().isEmpty())
                    return std::nullopt;
                return TravelEditor::forFlight(travel.flights().first());
            });
        if (name == u"transfer"_s)
            return openTravel(NavItem::transfers, [&]() -> std::optional<TravelEditor> {
                if (travel.transfers().isEmpty())
                    return std::nullopt;
                const TravelTransfer trip = travel.transfers().first();
                // A trip without a mode is opened as a "transfer", so the editor is given a kind
                // in either case.
                return TravelEditor::forTransfer(trip, trip.mode.value_or(u"transfer"_s));
            });
        // A ground trip by its kind: "drive" (with a manual arrival), "bus call" (a drive into
        // the next day), "train", "taxi" (a transfer without a mode).
        for (const auto &[kind, id] : {std::pair{u"drive"_s, u"t-truck"_s}, std::pair{u"bus call"_s, u"t-bus-call"_s},
                                       std::pair{u"train"_s, u"t-train-koeln"_s},
                                       std::pair{u"taxi"_s, u"t-taxi-venue"_s}}) {
            // Each kind stands for one fixed trip of the demo data: "taxi" skips the first three
            // pairs and then looks for the trip "t-taxi-venue".
            if (name != kind)
                continue;
            // The lambda holds this copy by value and so does not depend on the loop's own
            // binding.
            const QString wanted = id;
            return openTravel(NavItem::transfers, [&travel, wanted]() -> std::optional<TravelEditor> {
                // Looks through the whole list for the id, since the first trip could be of
                // another kind. When the demo data has no such trip the result is null, not some
                // other trip.
                for (const TravelTransfer &trip : travel.transfers())
                    if (trip.id == wanted)
                        return TravelEditor::forTransfer(trip, trip.mode.value_or(u"transfer"_s));
                return std::nullopt;
            });
        }
        // Passing no flight makes this the form for a new one, so an empty flight list is no
        // obstacle here.
        if (name == u"new flight"_s)
            return openTravel(NavItem::flights, [] { return std::optional(TravelEditor::forFlight(std::nullopt)); });
        // A new guest needs only the day, not an existing request, hence false for `needsRows`.
        if (name == u"new guest"_s)
            return openGuests(false, [] { return GuestsSheet::add(); });
        if (name == u"new merch item"_s || name == u"merch reorder"_s) {
            m_app.go(NavItem::merchItems);
            MerchModel &merch = MerchModel::shared();
            // It is enough that the items have been read; the list may be empty, unlike for "merch
            // item", which edits an existing one.
            if (!QTest::qWaitFor([&] { return merch.items().has_value(); }, 5000))
                return nullptr;
            merch.setSheet(name == u"merch reorder"_s ? MerchSheetKind::reorder : MerchSheetKind::newItem);
            QWidget *sheet = frontSheet();
            QTest::qWait(300); // the reorder form reads the suppliers first
            return sheet;
        }
        if (name == u"add person"_s) {
            m_app.go(NavItem::people);
            CrewModel &crew = CrewModel::shared();
            // Only the crew data has to be there. Adding a person works from an empty list too,
            // while openCrew() needs a member to open.
            if (!QTest::qWaitFor([&] { return crew.data().has_value(); }, 5000))
                return nullptr;
            crew.setSheet(CrewSheet::addPerson());
            return frontSheet();
        }
        if (name == u"room list"_s)
            return openTravel(NavItem::hotels, [&]() -> std::optional<TravelEditor> {
                if (travel.hotels().isEmpty())
                    return std::nullopt;
                return TravelEditor::forRooms(travel.hotels().first());
            });
        if (name == u"hotel"_s)
            return openTravel(NavItem::hotels, [&]() -> std::optional<TravelEditor> {
                if (travel.hotels().isEmpty())
                    return std::nullopt;
                return TravelEditor::forHotel(travel.hotels().first());
            });
        // The lambda reads detail() and its first row unchecked. It may, because `true` makes
        // openGuests() wait until today's detail has at least one row and give up otherwise.
        if (name == u"guest request"_s)
            return openGuests(true, [] { return GuestsSheet::edit(GuestsModel::shared().detail()->rows.first()); });
        if (name == u"guest settings"_s)
            return openGuests(false, [] { return GuestsSheet::settings(); });
        if (name == u"file edit"_s || name == u"file upload"_s)
            return openFiles(name == u"file upload"_s);
        if (name == u"schedule item"_s)
            return openDaySheet([](const DayDetail &day) -> std::optional<DaySheet> {
                // The events may be absent as well as empty, and both mean there is no item to
                // edit. The sheet is given the event's id only.
                if (!day.events || day.events->isEmpty())
                    return std::nullopt;
                return DaySheet::editEvent(day.events->first().id);
            });
        if (name == u"note"_s)
            return openDaySheet([](const DayDetail &day) -> std::optional<DaySheet> {
                if (!day.notes || day.notes->isEmpty())
                    return std::nullopt;
                return DaySheet::editNote(day.notes->first().id);
            });
        if (name == u"new note"_s)
            return openDaySheet([](const DayDetail &) { return std::optional(DaySheet::newNote()); });
        if (name == u"place"_s)
            return openDaySheet([](const DayDetail &) { return std::optional(DaySheet::place()); });
        if (name == u"merch count"_s)
            return openMerchCount();
        if (name == u"merch settings"_s) {
            m_app.go(NavItem::merchOverview);
            MerchModel &merch = MerchModel::shared();
            if (!QTest::qWaitFor([&] { return merch.overview().has_value(); }, 5000))
                return nullptr;
            merch.setSheet(MerchSheetKind(MerchSheetKind::settings));
            return frontSheet();
        }
        if (name == u"merch item"_s) {
            m_app.go(NavItem::merchItems);
            MerchModel &merch = MerchModel::shared();
            // Waits for an actual item, since first() is called on the list right after.
            if (!QTest::qWaitFor([&] { return merch.items() && !merch.items()->items.isEmpty(); }, 5000))
                return nullptr;
            merch.setSheet(MerchSheetKind::forItem(merch.items()->items.first().id));
            return frontSheet();
        }
        if (name == u"money invoice"_s)
            return openMoney(NavItem::invoices, {}, [&]() -> std::optional<MoneySheet> {
                // openMoney() waits for the overview only. The invoices are waited for here,
                // because the lambda runs after that wait and may find them still on their way.
                if (!QTest::qWaitFor([&] { return money.invoices() && !money.invoices()->rows.isEmpty(); }, 5000))
                    return std::nullopt;
                // Only a draft offers "Edit draft".
                const QList<MoneyInvoiceRow> rows = money.invoices()->rows;
                const auto draft = std::find_if(rows.cbegin(), rows.cend(), [](const MoneyInvoiceRow &r) { return r.status == u"draft"_s; });
                if (draft == rows.cend())
                    return std::nullopt;
                // Kept apart from the list because the wait below compares against it after the
                // selection has changed.
                const QString id = draft->id;
                money.setSelection(MoneySelection::invoiceKey(id));
                // Comparing the id matters: the model may still hold an invoice selected earlier,
                // and the sheet would then edit the wrong one.
                if (!QTest::qWaitFor([&] { return money.invoice() && money.invoice()->id == id; }, 5000))
                    return std::nullopt;
                return MoneySheet::forInvoice(*money.invoice());
            });
        if (name == u"money new invoice"_s)
            return openMoney(NavItem::invoices, {}, [&]() -> std::optional<MoneySheet> {
                // An empty list will do for a new invoice; the wait only makes sure that the
                // screen has its data.
                if (!QTest::qWaitFor([&] { return money.invoices().has_value(); }, 5000))
                    return std::nullopt;
                return MoneySheet::forNewInvoice();
            });
        if (name == u"money deal"_s)
            return openMoney(NavItem::settlements, {}, [&]() -> std::optional<MoneySheet> {
                // moneyShow() both selects the show and waits for its record, so the sheet is
                // built from the full record and not from the overview's row.
                const auto show = moneyShow();
                return show ? std::optional(MoneySheet::forDeal(*show)) : std::nullopt;
            });
        if (name == u"money settlement"_s)
            return openMoney(NavItem::settlements, {}, [&]() -> std::optional<MoneySheet> {
                // Asks for a show whose settlement is already entered, so the sheet opens on
                // existing figures.
                const auto show = moneyShow(true);
                return show ? std::optional(MoneySheet::forSettlement(*show)) : std::nullopt;
            });
        if (name == u"money budget line"_s)
            return openMoney(NavItem::settlements, u"budget"_s, [&]() -> std::optional<MoneySheet> {
                // The "budget" page has been selected and its loading waited for by now, so a
                // missing budget or one without lines ends in null.
                if (!money.budget() || money.budget()->lines.isEmpty())
                    return std::nullopt;
                return MoneySheet::forLine(money.budget()->lines.first());
            });
        if (name == u"money crew pay"_s)
            return openMoney(NavItem::settlements, u"crew"_s, [&]() -> std::optional<MoneySheet> {
                // Crew pay and receipts are parts of the same budget record as the lines; only the
                // page selected beforehand differs.
                if (!money.budget() || money.budget()->crew.isEmpty())
                    return std::nullopt;
                return MoneySheet::forPay(money.budget()->crew.first());
            });
        if (name == u"money receipt"_s)
            return openMoney(NavItem::settlements, u"receipts"_s, [&]() -> std::optional<MoneySheet> {
                if (!money.budget() || money.budget()->receipts.isEmpty())
                    return std::nullopt;
                return MoneySheet::forReceipt(money.budget()->receipts.first());
            });
        if (name == u"crew member"_s || name == u"crew profile"_s)
            return openCrew(name == u"crew profile"_s);
        if (name == u"advance"_s)
            return openAdvance();
        if (name == u"plan vehicle"_s)
            return openVehicle();
        // The three gear names share one helper and differ in the kind of sheet; only the item
        // editor is given a line of the list.
        if (name == u"plan gear item"_s)
            return openGear(PlanGearSheet::item);
        if (name == u"plan carnet"_s)
            return openGear(PlanGearSheet::settings);
        if (name == u"plan gear paste"_s)
            return openGear(PlanGearSheet::paste);
        if (name == u"plan place"_s)
            return openRoutingPlace();
        if (name == u"company settings"_s)
            return openCompanySettings();
        if (name == u"admin booking"_s || name == u"admin fixed cost"_s)
            return openBooks(name == u"admin fixed cost"_s);
        if (name == u"company member"_s || name == u"company artist"_s)
            return openCompany(name == u"company artist"_s);
        // A name that matches nothing ends here with the same null as a sheet that did not open,
        // so a mistyped name in a test looks like a failure to open.
        return nullptr;
    }

private:
    // Looked up on each call and not kept, because DemoSession::start() replaces the store with a
    // new one.
    AppStore &store() { return *m_app.store; }

    // Today of the open tour, as the day strip opens it; its sheet view.
    DayDetailView *openToday()
    {
        // The demo data must have a day for the current date; without one the wait below runs out
        // and the result is null.
        const QString today = DayFormat::isoString(QDate::currentDate());
        // Leaves an area such as the company's, which openCompany() sets, before a section of the
        // tour is chosen.
        store().setAppArea(std::nullopt);
        store().setSection(TourSection::days);
        store().setShowOffDays(true);
        store().setSelectedDate(today);
        // The date is compared because the store may still hold the day opened before; a day
        // merely being there would not prove that today has arrived.
        if (!QTest::qWaitFor([&] { return store().day() && store().day()->date == today; }, 10000))
            return nullptr;
        QTest::qWait(300);
        // The window may hold more than one day view, so the one on screen is taken.
        for (DayDetailView *view : m_app.window->findChildren<DayDetailView *>())
            if (view->isVisible())
                return view;
        return nullptr;
    }

    // `pick` chooses the sheet from the loaded day and returns nothing when the day lacks the
    // record, in which case no sheet is opened.
    QWidget *openDaySheet(const std::function<std::optional<DaySheet>(const DayDetail &)> &pick)
    {
        DayDetailView *view = openToday();
        if (!view)
            return nullptr;
        // The day can be dereferenced because openToday() returns a view only after the store
        // holds today's record.
        const std::optional<DaySheet> sheet = pick(*store().day());
        if (!sheet)
            return nullptr;
        // The view opens the sheet and is then asked for its own dialog, so another dialog on
        // screen cannot be taken for it.
        view->open(*sheet);
        (void)QTest::qWaitFor([&] { return view->sheetDialog() && view->sheetDialog()->isVisible(); }, 5000);
        QTest::qWait(300); // the editor's options and item arrive
        return view->sheetDialog();
    }

    // The editor comes as a callback because its record can only be chosen once the screen is
    // shown and the travel data read.
    QWidget *openTravel(NavItem item, const std::function<std::optional<TravelEditor>()> &editor)
    {
        m_app.go(item);
        TravelModel &travel = TravelModel::shared();
        (void)QTest::qWaitFor([&] { return travel.data().has_value(); }, 5000);
        // Called even when the wait above ran out: the callback judges what it finds, and for a
        // new flight it needs no data at all.
        const std::optional<TravelEditor> opened = editor();
        if (!opened)
            return nullptr;
        travel.setEditor(*opened);
        // A message box is passed over, so a warning shown in place of the editor gives null after
        // five seconds.
        return frontSheet();
    }

    // Today's guest list, then the sheet; `needsRows` when the sheet is about one of its requests.
    QWidget *openGuests(bool needsRows, const std::function<GuestsSheet()> &sheet)
    {
        store().setAppArea(std::nullopt);
        store().setSection(TourSection::guests);
        GuestsModel &guests = GuestsModel::shared();
        if (!QTest::qWaitFor([&] { return guests.loaded(); }, 5000))
            return nullptr;
        const QString today = DayFormat::isoString(QDate::currentDate());
        guests.setSelection(GuestsSelection::day(today));
        // The date rules out the detail of a day selected before. With `needsRows` an empty list
        // keeps the wait going until it runs out, and the result is null.
        if (!QTest::qWaitFor([&] {
                return guests.detail() && guests.detail()->date == today && (!needsRows || !guests.detail()->rows.isEmpty());
            }, 5000))
            return nullptr;
        QTest::qWait(300);
        // The callback is called only now, so it can read the detail that the wait has secured.
        guests.setSheet(sheet());
        return frontSheet();
    }

    QWidget *openFiles(bool upload)
    {
        m_app.go(NavItem::files);
        FilesModel &files = FilesModel::shared();
        // Both ways wait for a listing with at least one file; the upload does so too, although it
        // does not use the first file.
        if (!QTest::qWaitFor([&] { return files.listing() && !files.listing()->files.isEmpty(); }, 5000))
            return nullptr;
        if (upload) {
            // A file to upload, as the file chooser or a drop hands it in.
            QFile file(m_upload);
            // Truncating replaces what an earlier run may have left behind, so the upload has the
            // same content each time.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return nullptr;
            file.write("%PDF-1.4\n% rider\n");
            // Closing writes out the buffered bytes; before that, a reader of the path could find
            // the file empty.
            file.close();
            files.setPending({m_upload});
            return frontSheet();
        }
        files.setSelection(files.listing()->files.first().id);
        QTest::qWait(300);
        // The button is found by its English text, so the session must run in "en"; in another
        // language nothing matches and the result is null.
        QAbstractButton *edit = shownButton(m_app.window.get(), QStringLiteral("Edit"));
        if (!edit)
            return nullptr;
        QTest::mouseClick(edit, Qt::LeftButton);
        return frontSheet();
    }

    // The count sheet of the first show not yet counted, from its Count button.
    QWidget *openMerchCount()
    {
        m_app.go(NavItem::merchOverview);
        MerchModel &merch = MerchModel::shared();
        // The shows are an optional part of the overview and are dereferenced below, so their
        // presence is part of the wait.
        if (!QTest::qWaitFor([&] { return merch.loaded() && merch.overview() && merch.overview()->shows; }, 5000))
            return nullptr;
        const QList<MerchShowRow> shows = *merch.overview()->shows;
        // Goes on to the next show when one cannot be counted. With the first show "done", the
        // second's button disabled and the third's enabled, the third is opened. The list is a
        // copy, so a model that reloads during the pauses does not disturb the loop.
        for (const MerchShowRow &row : shows) {
            if (row.state == QLatin1String("done"))
                continue;
            merch.setSelection(MerchSelection::forShow(row.date));
            // Gives the screen time to follow the new selection; the button looked up next must be
            // the one for this show.
            QTest::qWait(400);
            auto *count = m_app.window->findChild<QPushButton *>(QStringLiteral("countButton"));
            if (!count || !count->isVisible() || !count->isEnabled())
                continue;
            QTest::mouseClick(count, Qt::LeftButton);
            return frontSheet();
        }
        return nullptr;
    }

    // The money screen of `item`, on `page` when given, then the sheet `sheet` picks.
    QWidget *openMoney(NavItem item, const QString &page, const std::function<std::optional<MoneySheet>()> &sheet)
    {
        m_app.go(item);
        MoneyModel &money = MoneyModel::shared();
        if (!QTest::qWaitFor([&] { return money.overview().has_value(); }, 5000))
            return nullptr;
        // An empty page leaves the screen as the navigation item opened it, which is what the
        // invoice, deal and settlement sheets want.
        if (!page.isEmpty()) {
            money.setSelection(page);
            // The pause comes before the check on purpose: loading may not have begun yet, and
            // "not loading" would then hold at once, before the page has its data.
            QTest::qWait(300);
            (void)QTest::qWaitFor([&] { return !money.detailLoading(); }, 5000);
        }
        // This callback may wait and change the selection itself, as those for an invoice or a
        // show do, so it runs after the page is settled.
        const std::optional<MoneySheet> opened = sheet();
        if (!opened)
            return nullptr;
        money.setSheet(*opened);
        return frontSheet();
    }

    // A show with a deal that is not settled (a settled show offers neither its deal nor its
    // settlement for editing), `withSettlement` one whose settlement is entered already,
    // selected, its record read.
    std::optional<MoneyShow> moneyShow(bool withSettlement = false)
    {
        // Relies on openMoney() having waited for the overview, which is dereferenced on the next
        // line without a check.
        MoneyModel &money = MoneyModel::shared();
        const QList<MoneyRow> rows = money.overview()->rows;
        for (const MoneyRow &row : rows) {
            // Passes over rows without opening them: a show with a deal that is already settled is
            // skipped, as is one without a deal.
            if (!row.hasDeal || row.settled)
                continue;
            money.setSelection(row.id());
            // The date confirms that the record belongs to this row and not to the show selected
            // before. If it does not arrive within five seconds, or `withSettlement` is set and
            // none is entered, the next row is tried, so the wait can add up over several shows.
            if (QTest::qWaitFor([&] { return money.show() && money.show()->date == row.date; }, 5000)
                && (!withSettlement || money.show()->settlement))
                return money.show();
        }
        return std::nullopt;
    }

    QWidget *openCrew(bool profile)
    {
        m_app.go(NavItem::people);
        CrewModel &crew = CrewModel::shared();
        if (!QTest::qWaitFor([&] { return crew.data() && !crew.data()->members.isEmpty(); }, 5000))
            return nullptr;
        // A copy, because the model may replace its data while the event loop turns in the waits
        // below.
        const CrewMember member = crew.data()->members.first();
        // The profile is opened by id and name and reads the rest itself, while the member editor
        // is handed the whole record.
        crew.setSheet(profile ? CrewSheet::profileOf(member.id, member.name) : CrewSheet::editMember(member));
        QWidget *sheet = frontSheet();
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
        AdvanceSheetPane *pane = test::shown<AdvanceSheetPane>(m_app.window.get());
        QLineEdit *field = pane ? test::firstSheetField(pane) : nullptr;
        if (!field)
            return nullptr;
        QTest::keyClicks(field, QStringLiteral(" - late show"));
        return pane;
    }

    // The first vehicle's editor, from its card's Edit button on the bunks page.
    QWidget *openVehicle()
    {
        store().setAppArea(std::nullopt);
        store().setSection(TourSection::plan);
        // The page is set after the section, and the wait below then finds the cards once they are
        // on screen.
        PlanModel::shared().setPage(PlanPage::bunks);
        QAbstractButton *edit = nullptr;
        (void)QTest::qWaitFor([&] {
            // Looks for the button inside a visible card only, so an "Edit" elsewhere in the
            // window is not clicked. The assignment in the condition is intended: it keeps the
            // button found, and a card without one lets the search go on.
            for (PlanVehicleCard *card : m_app.window->findChildren<PlanVehicleCard *>())
                if (card->isVisible() && (edit = shownButton(card, QStringLiteral("Edit"))))
                    return true;
            return false;
        }, 5000);
        if (!edit)
            return nullptr;
        QTest::mouseClick(edit, Qt::LeftButton);
        return frontSheet();
    }

    // A sheet of the gear page: the first item's editor, the carnet details or the paste.
    QWidget *openGear(PlanGearSheet::Kind kind)
    {
        store().setAppArea(std::nullopt);
        store().setSection(TourSection::plan);
        PlanModel::shared().setPage(PlanPage::gear);
        PlanGearModel &gear = PlanGearModel::shared();
        PlanGearPage *page = nullptr;
        (void)QTest::qWaitFor([&] {
            for (PlanGearPage *p : m_app.window->findChildren<PlanGearPage *>())
                if (p->isVisible())
                    page = p;
            // The gear model is shared between tours, so its tour is compared with the selected
            // one; otherwise items of a tour opened before could pass for this one's.
            return page && gear.data() && !gear.data()->items.isEmpty() && gear.tourID() == store().selectedTourID();
        }, 5000);
        // The result of the wait is dropped, so what the code below dereferences is checked again
        // here.
        if (!page || !gear.data() || gear.data()->items.isEmpty())
            return nullptr;
        PlanGearSheet sheet{kind, std::nullopt};
        // Only the item editor is about a line of the list; the carnet details and the paste open
        // without one.
        if (kind == PlanGearSheet::item)
            sheet.line = gear.data()->items.first();
        page->openSheet(sheet);
        return frontSheet();
    }

    // The place sheet of today's row of the routing table, its place read.
    QWidget *openRoutingPlace()
    {
        store().setAppArea(std::nullopt);
        store().setSection(TourSection::plan);
        PlanModel::shared().setPage(PlanPage::routing);
        PlanRoutingPage *page = nullptr;
        (void)QTest::qWaitFor([&] {
            for (PlanRoutingPage *p : m_app.window->findChildren<PlanRoutingPage *>())
                if (p->isVisible())
                    page = p;
            // The table must have been read before the sheet is asked for, because the sheet is
            // about one of its days.
            return page && page->table();
        }, 5000);
        if (!page)
            return nullptr;
        page->present(PlanRoutingSheet{DayFormat::isoString(QDate::currentDate())});
        // Read straight after present(), so the page must have made the sheet by then; null means
        // it presented none.
        PlanPlaceSheet *sheet = page->sheet();
        if (!sheet)
            return nullptr;
        (void)QTest::qWaitFor([&] { return !sheet || sheet->isVisible(); }, 5000);
        QTest::qWait(400); // the day's place arrives
        return sheet;
    }

    // The first artist's sheet, or a team member's other than the user, as their rows open them.
    // The console's books in a window of their own (gone with the main window), then the editor
    // of their first booking or fixed cost.
    QWidget *openBooks(bool fixedCost)
    {
        auto *pane = new AdminFinancePane(store());
        // The window flag keeps the pane a window of its own although it has a parent; setParent()
        // without it would place the pane inside the main window. The call also hides the widget,
        // so show() has to come after it.
        pane->setParent(m_app.window.get(), Qt::Window);
        pane->resize(1100, 900);
        pane->show();
        AdminModel &admin = AdminModel::shared();
        // Turns a local event loop until the load has ended, so nothing needs polling below. An
        // exception thrown by the load comes out of this call.
        test::await(admin.loadFinance(store()));
        if (!pane->showsBooks() || !admin.finance())
            return nullptr;
        // Either list may be empty even when the books have loaded, and each is checked before its
        // first record is taken.
        if (fixedCost) {
            if (admin.finance()->recurring.isEmpty())
                return nullptr;
            pane->openRecurring(admin.finance()->recurring.first());
        } else {
            if (admin.finance()->rows.isEmpty())
                return nullptr;
            pane->openEntry(admin.finance()->rows.first());
        }
        return pane->sheet();
    }

    // The settings pane is no sheet: the pane itself, its form filled.
    QWidget *openCompanySettings()
    {
        store().setAppArea(AppArea::company);
        CompanyModel::shared().setSelection(CompanySection::settings);
        CompanySettingsPane *pane = nullptr;
        (void)QTest::qWaitFor([&] {
            // Looked up again on each turn, since the pane may come into being only after the area
            // has been switched.
            pane = m_app.window->findChild<CompanySettingsPane *>();
            return pane && pane->isVisible() && CompanyModel::shared().info().has_value();
        }, 5000);
        return pane && pane->isVisible() ? pane : nullptr;
    }

    QWidget *openCompany(bool artist)
    {
        store().setAppArea(AppArea::company);
        CompanyModel &company = CompanyModel::shared();
        // The section is selected before the wait, because each of the two panes is waited for
        // until it is visible.
        company.setSelection(artist ? CompanySection::artists : CompanySection::team);
        if (artist) {
            CompanyArtistsPane *pane = nullptr;
            (void)QTest::qWaitFor([&] {
                pane = m_app.window->findChild<CompanyArtistsPane *>();
                return pane && pane->isVisible() && !company.artists().isEmpty();
            }, 5000);
            if (!pane || company.artists().isEmpty())
                return nullptr;
            // The pane is given the id only and finds the artist itself.
            pane->edit(company.artists().first().id);
            return frontSheet();
        }
        CompanyTeamPane *pane = nullptr;
        (void)QTest::qWaitFor([&] {
            pane = m_app.window->findChild<CompanyTeamPane *>();
            // More than one member is needed, because the user is one of them and is passed over
            // below. In a team of one the wait runs out, the loop finds nobody else, and the
            // result is null.
            return pane && pane->isVisible() && company.team() && company.team()->members.size() > 1;
        }, 5000);
        if (!pane || !company.team())
            return nullptr;
        for (const CompanyMember &member : company.team()->members) {
            // Skips the signed-in user's own row, so the sheet is about another member.
            if (member.userId != company.team()->me) {
                pane->openSheet({CompanyTeamSheet::edit, member});
                return frontSheet();
            }
        }
        return nullptr;
    }

    DemoSession &m_app;
    // The name is fixed, so all instances share this one path, and the first to be destroyed
    // removes the file for the others.
    QString m_upload = QDir::temp().filePath(QStringLiteral("rb-demo-sheets-rider.pdf"));
};

} // namespace test
