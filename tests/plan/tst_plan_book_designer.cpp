// The day-sheet designer against the stand-in: choosing the day, the one write road with its
// bodies and the form values it refills, the confirmation and its timing, templates, the
// band logo, the preview PDF, errors in the toast, and the page in German.

#include "PlanBookTest.h"

#include "core/DayFormat.h"
#include "design/AppLook.h"
#include "design/RBSegmentedPicker.h"
#include "design/PlanUpload.h"
#include "plan/PlanDesignerState.h"
#include "plan/PlanImportFormat.h"
#include "plan/views/PlanDesignerCards.h"
#include "plan/views/PlanDesignerPage.h"
#include "plan/views/PlanPieces.h"
#include "support/ObjectsMade.h"
#include "support/Screenshot.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;


namespace {

// Sheet of the default day on the spring tour. Cases append the part they write, such as "/layout"
// or "/design", to match a request; those that open 2025-03-04 spell their path out instead.
const QString kSheet = u"/api/v1/tours/t-spring/sheet/2025-03-02"_s;

} // namespace

class PlanBookDesignerTest : public QObject {
    Q_OBJECT

    test::PlanBookFixture f;

    // Hands back a page whose sheet has already arrived, so a case can read sheet fields at once.
    // A state reference taken from the page is valid just as long as the returned pointer is kept.
    std::unique_ptr<PlanDesignerPage> openPage(const QString &day = u"2025-03-02"_s)
    {
        // The date has to be selected before the page is built, because a designer with no day of
        // its own takes the selected date when that lies inside the tour.
        f.store->setSelectedDate(day);
        return f.show<PlanDesignerPage>(900, 2400,
                                        [](PlanDesignerPage &page) { return page.state().loaded && page.state().sheet.has_value(); },
                                        true);
    }

    // Call this after the write has started: a state that is not busy yet satisfies the condition
    // at once, and the case would then look for its request too early.
    PlanDesignerState &wait(PlanDesignerState &state)
    {
        // QVERIFY leaves its function with a plain return, which does not compile in one that
        // returns a reference; the lambda gives it a void function. A timeout therefore marks the
        // case as failed, but the lines after wait() still run.
        [&] { QVERIFY(QTest::qWaitFor([&] { return !state.busy; }, 5000)); }();
        return state;
    }

private slots:
    void initTestCase()
    {
        AppLook::install(false); // the style and font the app lays its pages out with
        QVERIFY(f.start());
    }
    void init()
    {
        // The delay is static and outlives a case. confirmationTiming() shortens it to 150 ms, so
        // it is set back here; otherwise "Saved" could vanish before a later case compares it.
        PlanDesignerState::setSavedDelayForTesting(2500);
        f.signIn();
        f.openTour(u"t-spring"_s);
    }
    void cleanup()
    {
        QDir(Cache::downloads()).removeRecursively(); // sign-out keeps them: each case starts empty
        f.finish();
    }

    void loadsTheChosenDay()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        QCOMPARE(s.date, u"2025-03-02"_s);
        QCOMPARE(s.freeText, u"Merch count after doors."_s);
        QCOMPARE(s.ssid, u"Venue-Guest"_s);
        QCOMPARE(s.doors.size(), 1);
        QCOMPARE(s.doors.first().code, u"2341"_s);
        QCOMPARE(s.homeCurrency, u"EUR"_s);
        QVERIFY(s.fx);
        QVERIFY(test::shown<QPushButton>(page.get(), u"clearWifi"_s));
        QVERIFY(test::hasText(page.get(), u"Automatic (EUR)"_s) || test::shown<QWidget>(page.get(), u"dayCurrency"_s));
        test::screenshot(page.get(), u"plan-book"_s, u"designer"_s);

        // Another day: its own fields come from the service.
        s.setDate(u"2025-03-04"_s);
        // Waiting for the sheet's own date matters, since the sheet of the earlier day could
        // satisfy a mere check that one is present.
        QVERIFY(QTest::qWaitFor([&] { return s.sheet && s.sheet->date == u"2025-03-04"_s; }, 5000));
        QCOMPARE(s.freeText, QString());
        // A day without stored WiFi gets "wpa" as its form value rather than an empty choice.
        QCOMPARE(s.wifiSec, u"wpa"_s);
        QCOMPARE(s.doors.size(), 1); // one empty row
        QVERIFY(s.doors.first().label.isEmpty());
        QVERIFY(!test::shown<QPushButton>(page.get(), u"clearWifi"_s));
    }

    // The tour in this case runs from 2026-05-01 to 2026-05-20, and each row names the chosen day,
    // the selected date and the day that must come out.
    void pickingTheDay_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("selected"); // empty: none
        QTest::addColumn<QString>("picked");
        QTest::newRow("selected date inside") << QString() << u"2026-05-10"_s << u"2026-05-10"_s;
        QTest::newRow("selected date outside, today outside") << QString() << u"2026-04-30"_s << u"2026-05-01"_s;
        QTest::newRow("chosen day inside stays") << u"2026-05-15"_s << u"2026-05-10"_s << u"2026-05-15"_s;
        QTest::newRow("chosen day outside is replaced") << u"2026-06-15"_s << QString() << u"2026-05-01"_s;
    }

    // pickDay() keeps a chosen day that lies in the tour, even against another selected date:
    // 2026-05-15 stays although 2026-05-10 is selected. Otherwise a selected date inside the tour
    // wins, and with neither usable the first day is taken, so a chosen 2026-06-15 with nothing
    // selected becomes 2026-05-01.
    void pickingTheDay()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, selected);
        QFETCH(QString, picked);
        // ISO dates sort as text in calendar order, so plain string comparison is enough. Two rows
        // expect the first day of the tour and hold just while today is outside it; the skip
        // covers the whole case for that span.
        if (DayFormat::todayISO() >= u"2026-05-01"_s && DayFormat::todayISO() <= u"2026-05-20"_s)
            QSKIP("today lies in the tour");
        // The overview is put in place without a request. Its list of days is empty, so the range
        // can come from nothing but start_date and end_date.
        PlanModel::shared().setOverviewForTesting(
            Json::decode<PlanOverview>(R"({"tour":{"id":"t-spring","name":"Spring Run","start_date":"2026-05-01","end_date":"2026-05-20"},"day_types":[],"days":[]})"_ba),
            u"t-spring"_s);
        if (!selected.isEmpty())
            f.store->setSelectedDate(selected);
        else
            f.store->setSelectedDate(std::nullopt);
        // The state is made without a page, which lets the case set the chosen day by hand and
        // call pickDay() itself.
        PlanDesignerState state(*f.store);
        state.date = chosen;
        state.pickDay();
        QCOMPARE(state.date, picked);
    }

    // Ticking one block must send the order, kinds and scope of the whole layout along with the
    // blocks that are on, and the answer must not touch text the user is still typing.
    void layoutChangeSendsTheWholeLayout()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        s.freeText = u"typed, not saved"_s;
        s.markEdited(PlanDesignerState::Group::Day);
        QWidget *row = test::shown<QWidget>(page.get(), u"widget-hotel"_s);
        QVERIFY(row);
        row->findChild<QCheckBox *>(u"on"_s)->click();
        wait(s);
        const QList<standin::Request> posts = f.server.requests(u"POST"_s, kSheet + u"/layout"_s);
        QCOMPARE(posts.size(), 1);
        const QJsonObject body = posts.first().json();
        // All four blocks travel in their order although one box was ticked. Hotel stands third
        // here, which is why the check on the stored sheet further down reads index 2.
        QCOMPARE(body.value(u"order"_s).toArray(), (QJsonArray{u"schedule"_s, u"venue"_s, u"hotel"_s, u"notes"_s}));
        QCOMPARE(body.value(u"kinds"_s).toObject(), (QJsonObject{{u"venue"_s, u"box"_s}, {u"hotel"_s, u"box"_s}}));
        QCOMPARE(body.value(u"scope"_s).toString(), u"tour"_s);
        QVERIFY(body.value(u"on"_s).toArray().contains(u"hotel"_s));
        QCOMPARE(s.saved, std::optional(u"Saved"_s));
        QVERIFY(s.sheet->widgets->at(2).on);
        QCOMPARE(s.freeText, u"typed, not saved"_s); // a layout write keeps the form

        // Moving the first block up sends nothing; "All tours" travels with the next change.
        f.server.clearRequests();
        // The pair is a block's index and the step to move it. Index 0 with step -1 has nowhere to
        // go, while index 1 with step -1 puts venue above schedule. One request in total, with
        // venue first, proves that the first call sent nothing.
        s.layout({std::nullopt, std::nullopt, std::pair(0, -1)});
        s.scopeOrg = true;
        s.layout({std::nullopt, std::nullopt, std::pair(1, -1)});
        wait(s);
        const QList<standin::Request> moved = f.server.requests(u"POST"_s, kSheet + u"/layout"_s);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().json().value(u"scope"_s).toString(), u"org"_s);
        QCOMPARE(moved.first().json().value(u"order"_s).toArray().first().toString(), u"venue"_s);
    }

    // Three groups are edited and one is saved. The answer brings a whole sheet, so without the
    // marks set by markEdited() it would overwrite the WiFi name and the tour text with the stored
    // values.
    void perDayWritesRefillButKeepOtherEdits()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        s.ssid = u"Typed-Net"_s;
        s.markEdited(PlanDesignerState::Group::Wifi);
        s.tourText = u"typed tour text"_s;
        s.markEdited(PlanDesignerState::Group::Tour);
        s.freeText = u"New text"_s;
        s.markEdited(PlanDesignerState::Group::Day);
        test::shown<QPushButton>(page.get(), u"saveDay"_s)->click();
        wait(s);
        // The day's body carries both fields of its card, so the currency goes along as an empty
        // string although nobody touched it.
        QCOMPARE(f.server.requests(u"POST"_s, kSheet + u"/day"_s).first().json(),
                 (QJsonObject{{u"free_text"_s, u"New text"_s}, {u"currency"_s, QString()}}));
        QCOMPARE(s.sheet->day.freeText, std::optional(u"New text"_s));
        QCOMPARE(s.ssid, u"Typed-Net"_s);
        QCOMPARE(s.tourText, u"typed tour text"_s);
        QCOMPARE(s.saved, std::optional(u"Saved"_s));
    }

    void doorsAndWifiBodies()
    {
        // This day has neither doors nor WiFi stored, so the bodies below show what the form sends
        // from its starting values.
        auto page = openPage(u"2025-03-04"_s);
        PlanDesignerState &s = page->state();
        QCOMPARE(page->findChildren<QWidget *>(u"door"_s).size(), 1);
        test::shown<QPushButton>(page.get(), u"saveDoors"_s)->click();
        wait(s);
        // The untouched row is sent as it stands, with empty label and code; the form does not
        // drop it.
        QCOMPARE(f.server.requests(u"POST"_s, u"/api/v1/tours/t-spring/sheet/2025-03-04/doors"_s).first().json(),
                 (QJsonObject{{u"doors"_s, QJsonArray{QJsonObject{{u"label"_s, QString()}, {u"code"_s, QString()}}}}}));
        s.ssid = u"Hall"_s;
        s.wifiSec = u"unknown"_s;
        test::shown<QPushButton>(page.get(), u"saveWifi"_s)->click();
        wait(s);
        // The password and the hidden flag are sent even when untouched, and a security value of
        // "unknown" passes through unchanged.
        QCOMPARE(f.server.requests(u"POST"_s, u"/api/v1/tours/t-spring/sheet/2025-03-04/wifi"_s).first().json(),
                 (QJsonObject{{u"wifi_ssid"_s, u"Hall"_s}, {u"wifi_password"_s, QString()}, {u"wifi_security"_s, u"unknown"_s},
                              {u"wifi_hidden"_s, false}}));
        // Lets the page finish its queued update after the answer. The clear button was absent for
        // this day until a network name was stored.
        QCoreApplication::processEvents();
        QVERIFY(test::shown<QPushButton>(page.get(), u"clearWifi"_s));
        // Rows: at most 20 can be made with "Add row".
        s.doors.clear();
        for (int i = 0; i < 19; ++i)
            s.doors << PlanDoorDraft{};
        // The rows were changed directly in the state, which the page cannot notice by itself; the
        // signal makes it show the nineteen rows before the button is looked up.
        emit s.formChanged();
        QCoreApplication::processEvents();
        auto *add = test::shown<QPushButton>(page.get(), u"addDoor"_s);
        QVERIFY(add && add->isEnabled());
        add->click();
        QCOMPARE(s.doors.size(), 20);
        // The button is looked up again at every poll, because the added row can make the page
        // replace it and an earlier pointer would then dangle.
        QVERIFY(QTest::qWaitFor([&] {
            QPushButton *again = test::shown<QPushButton>(page.get(), u"addDoor"_s);
            return again && !again->isEnabled();
        }, 2000));
    }

    void confirmationTiming()
    {
        PlanDesignerState::setSavedDelayForTesting(150);
        auto page = openPage();
        PlanDesignerState &s = page->state();
        s.design({{u"size"_s, u"large"_s}});
        wait(s);
        QCOMPARE(s.saved, std::optional(u"Saved"_s));
        QTest::qWait(100);
        // A new confirmation starts a full new wait.
        s.design({{u"size"_s, u"compact"_s}});
        wait(s);
        // With a delay of 150 ms, the first confirmation would end at about 150 ms and the second,
        // given at about 100 ms, at about 250 ms. This wait ends near 200 ms, so "Saved" is still
        // there just because the second write restarted the delay.
        QTest::qWait(100);
        QCOMPARE(s.saved, std::optional(u"Saved"_s));
        QVERIFY(QTest::qWaitFor([&] { return !s.saved; }, 1000));
        QVERIFY(!page->toast()->isVisible());
    }

    // A change of one option sends the complete design, while a reset sends nothing but its flag.
    void designBodiesAndReset()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        test::shown<QCheckBox>(page.get(), u"design-footer_page"_s)->click();
        wait(s);
        const QJsonObject body = f.server.requests(u"POST"_s, kSheet + u"/design"_s).first().json();
        // Eleven values for one ticked box: the unchanged ones, such as the line style and the
        // colour mode, are sent with it.
        QCOMPARE(body.size(), 11);
        QCOMPARE(body.value(u"footer_page"_s).toBool(), true);
        QCOMPARE(body.value(u"lines"_s).toString(), u"zebra"_s);
        QCOMPARE(body.value(u"sheet_mode"_s).toString(), u"color"_s);
        QVERIFY(s.sheet->style->footerPage);
        // The swatch of the stored accent has the strong ring.
        QVERIFY(test::shown<QWidget>(page.get(), u"accent-mint"_s)->property("strong").toBool());
        QVERIFY(!test::shown<QWidget>(page.get(), u"accent-ocean blue"_s)->property("strong").toBool());
        // Without this, first() below would return the earlier footer change instead of the reset.
        f.server.clearRequests();
        test::shown<QPushButton>(page.get(), u"resetDesign"_s)->click();
        wait(s);
        QCOMPARE(f.server.requests(u"POST"_s, kSheet + u"/design"_s).first().json(), (QJsonObject{{u"reset"_s, true}}));
        QVERIFY(!test::shown<QWidget>(page.get(), u"accentRow"_s)); // the reset design prints in black and white
    }

    void ownAccentColour()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        auto *field = test::shown<QLineEdit>(page.get(), u"hex"_s);
        auto *use = test::shown<QPushButton>(page.get(), u"useHex"_s);
        QVERIFY(!use->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
        QTest::qWait(20);
        QVERIFY(f.server.requests().isEmpty()); // an empty field sends nothing
        QTest::keyClicks(field, u"  "_s);
        QVERIFY(use->isEnabled()); // spaces are sent as typed
        // The two spaces have to go first, since they would be sent in front of the colour.
        field->clear();
        QTest::keyClicks(field, u"#13d47f"_s);
        QTest::keyClick(field, Qt::Key_Return);
        wait(s);
        const QJsonObject body = f.server.requests(u"POST"_s, kSheet + u"/design"_s).first().json();
        QCOMPARE(body.value(u"accent"_s).toString(), u"custom"_s);
        QCOMPARE(body.value(u"accent_hex"_s).toString(), u"#13d47f"_s);
        QCOMPARE(s.hex, u"#13d47f"_s); // taken back from the stored design
        QVERIFY(test::shown<QWidget>(page.get(), u"customAccent"_s));
    }

    // The plan's refresh bringing the same tour builds no card again: the colour being typed
    // keeps the keyboard and its text, and the page stays where it was scrolled.
    void sameTourAgainKeepsTheCards()
    {
        auto page = openPage();
        // The page is made low on purpose: at the 2400 px height it was opened with there might be
        // nothing to scroll.
        page->resize(900, 500);
        auto *field = test::shown<QLineEdit>(page.get(), u"hex"_s);
        QVERIFY(field);
        // A page can hold several scroll areas. The loop keeps the last one that is visible and
        // has a range to scroll, and the check after it fails the case if there is none.
        QScrollBar *bar = nullptr;
        for (QScrollArea *area : page->findChildren<QScrollArea *>())
            bar = area->isVisibleTo(page.get()) && area->verticalScrollBar()->maximum() > 0 ? area->verticalScrollBar() : bar;
        QVERIFY(bar);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(field, u"#abc"_s);
        QCOMPARE(QApplication::focusWidget(), field);
        {
            // Counts the widgets made until stop(). Queued events are run inside that span, so a
            // card rebuilt a moment after the load is counted too.
            test::ObjectsMade made;
            test::await(PlanModel::shared().load(*f.store));
            QCoreApplication::processEvents();
            made.stop();
            QVERIFY2(made.widgets() == 0, qPrintable(made.describe()));
        }
        // Compares the pointers, since a newly built field holding the same text would otherwise
        // look like success.
        QCOMPARE(test::shown<QLineEdit>(page.get(), u"hex"_s), field);
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->text(), u"#abc"_s);
        QCOMPARE(bar->value(), scrolled);
        QVERIFY(f.server.requests(u"POST"_s, kSheet + u"/design"_s).isEmpty());
    }

    // The same row is given 900 px, where label and choice fit side by side, and then 260 px,
    // where the label has to go above the choice.
    void longLabelsStack()
    {
        PlanSegRow row(u"A label long enough to need a line of its own above the choice"_s, u"b"_s,
                       {{u"a"_s, u"First choice"_s}, {u"b"_s, u"Second choice"_s}}, [](const QString &) {});
        row.show();
        row.resize(900, 60);
        QVERIFY(!row.stacked());
        row.resize(260, 60);
        QVERIFY(row.stacked());
        // Takes the height the row asks for at 260 px, or its size hint when it gives no height
        // for a width, so that the picture shows the stacked row in full.
        row.resize(260, row.heightForWidth(260) > 0 ? row.heightForWidth(260) : row.sizeHint().height());
        test::screenshot(&row, u"plan-book"_s, u"segmented-row-stacked"_s);
        QCOMPARE(row.picker()->selectedIndex(), 1);
        // A pick is reported, but the row keeps the current key until the caller passes a new one.
        QString picked;
        PlanSegRow other(u"Print"_s, u"bw"_s, {{u"bw"_s, u"B&W"_s}, {u"color"_s, u"Colour"_s}},
                         [&](const QString &key) { picked = key; });
        // Emits the picker's signal directly, as a pick by the user would. Index 0 afterwards is
        // still "bw", the key the row was made with.
        emit other.picker()->activated(u"color"_s);
        QCOMPARE(picked, u"color"_s);
        QCOMPARE(other.picker()->selectedIndex(), 0);
    }

    // Between the label's width on one line and its wrapped width the row stacks once and stays
    // so: it is not undone at the next layout pass, over and over while it is shown.
    void staysStackedBetweenTheLabelsWidths()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *row = new PlanSegRow(u"A label long enough to need a line of its own above the choice, and longer still"_s,
                                   u"b"_s, {{u"a"_s, u"First choice"_s}, {u"b"_s, u"Second choice"_s}},
                                   [](const QString &) {});
        column->addWidget(row);
        column->addStretch();
        // Starts wide enough for the label's single line, so the case begins with a row that is
        // not stacked.
        window.resize(2000, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!row->stacked());
        auto *label = row->findChild<QLabel *>();
        const int oneLine = label->sizeHint().width();
        // A separate label with the same text and font measures the wrapped width, because the
        // row's own label has word wrap off or on depending on how it is laid out.
        QLabel wrapping(label->text());
        wrapping.setFont(label->font());
        wrapping.setWordWrap(true);
        const int wrapped = wrapping.sizeHint().width();
        // The label is offered the middle of both widths plus 20 px. That stays below the one-line
        // width only when the two differ by more than 40: with 200 and 500 it is 370, but with 200
        // and 230 it would be 235 and the row would fit.
        QVERIFY2(wrapped + 40 < oneLine, "the label must wrap narrower than its line for this case");

        int resized = 0;
        struct Counter : QObject {
            int &count;
            explicit Counter(int &c) : count(c) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Resize)
                    ++count;
                // Returning false passes the event on, so the row is laid out as usual while its
                // resizes are counted.
                return false;
            }
        } counter(resized);
        // Installed after the first layout has settled, so the count covers just the change of
        // width below.
        row->installEventFilter(&counter);
        const QMargins margins = column->contentsMargins();
        window.resize((wrapped + oneLine) / 2 + 20 + row->picker()->sizeHint().width() + margins.left() + margins.right(), 300);
        QTest::qWait(300);
        QVERIFY(row->stacked());
        // A row that switches back and forth is resized again at every pass during the 300 ms wait
        // and soon exceeds this limit; one that stacks once stays under it.
        QVERIFY2(resized <= 3, qPrintable(u"resized %1 times"_s.arg(resized)));
    }

    // Every choice of the design card stands beside (or above) its name, which readers hear too:
    // no label is laid out without room.
    void designChoicesShowTheirNames_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("default window") << 900;
        QTest::newRow("narrow") << 420;
    }

    // Goes through the visible design rows at both widths and checks that the label has room and
    // that the picker carries the label's text as its accessible name.
    void designChoicesShowTheirNames()
    {
        QFETCH(int, width);
        auto page = openPage();
        page->resize(width, 2400);
        QTest::qWait(50);
        QStringList names;
        for (PlanSegRow *row : page->findChildren<PlanSegRow *>()) {
            if (!row->isVisibleTo(page.get()) || !row->objectName().startsWith(u"design-"_s))
                continue;
            QLabel *label = row->findChild<QLabel *>();
            QVERIFY(label);
            QVERIFY2(label->width() > 0 && label->height() > 0, qPrintable(label->text()));
            // Beside the choice a label needs its full hinted width. A stacked label may wrap, so
            // for it any positive size is enough.
            if (!row->stacked())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
            QCOMPARE(row->picker()->accessibleName(), label->text());
            names << label->text();
        }
        // Guards the loop above, which would pass without checking anything if no row matched the
        // name prefix.
        QVERIFY(names.contains(u"Print"_s));
        QVERIFY(names.contains(u"Text size"_s));
        QVERIFY(names.contains(u"Spacing"_s));
    }

    void failedWriteShowsInTheToast()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        // A 422 with a message in its body: the toast must show that message word for word.
        f.server.setReply(u"POST"_s, kSheet + u"/design"_s, standin::Reply{422, R"({"message":"Unknown accent."})"_ba});
        // A copy rather than a reference, so that the later comparison really sets the design
        // before the write against the one after it.
        const PlanSheetStyle before = *s.sheet->style;
        s.design({{u"accent"_s, u"custom"_s}, {u"accent_hex"_s, u" zz "_s}});
        wait(s);
        QCOMPARE(s.error, std::optional(u"Unknown accent."_s));
        QVERIFY(!s.saved);
        QCOMPARE(*s.sheet->style, before);
        QVERIFY(test::hasText(page.get(), u"Unknown accent."_s));
        page->toast()->findChild<QPushButton *>(u"dismissError"_s)->click();
        QVERIFY(!s.error);
    }

    void undecodableAnswerStillCounts()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        // The status reports success and the body is valid JSON, but it holds no sheet, so reading
        // the answer fails after the write has been accepted.
        f.server.setReply(u"POST"_s, kSheet + u"/day"_s, standin::Reply{200, R"({"ok":true})"_ba});
        s.freeText = u"Doors 19:00"_s;
        test::await(s.post(u"day"_s, {{u"free_text"_s, s.freeText}, {u"currency"_s, QString()}}, L10n::t("Saved"), true));
        // The write happened: the page shows the service's state again instead of an error.
        QVERIFY(!s.error);
        QCOMPARE(s.saved, std::optional(u"Saved"_s));
        // Exactly one read of the sheet follows the write, which is how the page gets a usable
        // state without a decodable answer.
        QCOMPARE(f.server.requests(u"GET"_s, kSheet).size(), 1);
    }

    void anotherTourLoadsItsOwnState()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        // The autumn tour has no day of the spring tour: its own day is chosen and loaded, and
        // the spring tour's state is gone before the answer arrives.
        f.store->setSelectedTourID(u"fall/leg 2?"_s);
        QVERIFY(QTest::qWaitFor([&] { return f.store->daysLoaded(); }, 5000));
        // The designer picks its day from the plan overview, so the new tour's plan has to be
        // loaded before a day can be chosen.
        test::await(PlanModel::shared().load(*f.store));
        // If the tour change had left the spring state in place, this wait would end at once and
        // the date checks below would fail.
        QVERIFY(QTest::qWaitFor([&] { return s.sheet && s.loaded; }, 5000));
        QCOMPARE(s.date, u"2025-09-01"_s);
        QCOMPARE(s.sheet->date, u"2025-09-01"_s);
        // The signed-in user has no admin rights on this tour, which textRightsOnly() builds on.
        QVERIFY(!s.sheet->admin);
    }

    // A band-logo answer that arrives after another tour was chosen puts nothing of the old
    // tour's designer back, so that the next change goes to the new tour's sheet.
    void aLateLogoAnswerStaysWithItsTour()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        const QString file = QDir::tempPath() + u"/rb-band-logo-late.png"_s;
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(file));
        // A real spring sheet serves as the late answer. It can be decoded without trouble, so the
        // designer has to turn it away because of its tour and not because it is unreadable.
        const QByteArray spring = test::await(f.store->send(kSheet, u"GET"_s));
        f.server.setReply(u"POST"_s, kSheet + u"/logo"_s, standin::Reply{200, spring, "application/json", 500});
        bool done = false;
        // The coroutine reaches its captures through the lambda object, so the lambda needs a name
        // and must live until the upload has ended; calling a temporary one would leave the
        // captures dangling.
        auto sending = [&]() -> QCoro::Task<> {
            co_await PlanDesignerCards::sendLogo(s, file);
            done = true;
        };
        // Started but not awaited, so that the tour changes while the upload is still out.
        auto running = sending();
        f.store->setSelectedTourID(u"fall/leg 2?"_s);
        QVERIFY(QTest::qWaitFor([&] { return f.store->daysLoaded(); }, 5000));
        test::await(PlanModel::shared().load(*f.store));
        // Waiting for done as well makes sure the late answer has been dealt with; the new sheet
        // alone could be there earlier and the checks would prove nothing.
        QVERIFY(QTest::qWaitFor([&] { return done && s.sheet && s.loaded; }, 5000));
        QTest::qWait(50);
        QCOMPARE(s.date, u"2025-09-01"_s);
        QCOMPARE(s.sheet->date, u"2025-09-01"_s); // the autumn day's state, not the spring answer
        QVERIFY(!s.error);
        QVERIFY(!s.busy);
    }

    // The designer needs the plan overview: without one it asks for it, and a failed read ends
    // in its error with "Try again", never in "Loading tour…" for good.
    void withoutThePlanTheDesignerAsksOrSaysWhy()
    {
        PlanModel::shared().reset();
        f.store->setSelectedTourID(u"t-spring"_s);
        f.server.clearRequests();
        f.server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/plan"_s, standin::Reply{500, "{}"});
        // The page is built directly, since openPage() waits for a sheet that cannot arrive while
        // the plan fails to load.
        PlanDesignerPage page(*f.store);
        page.resize(900, 900);
        page.show();
        // The request has to be seen first. loading() is also false before the read begins, so the
        // next wait on its own could end too soon.
        QVERIFY(QTest::qWaitFor([&] { return !f.server.requests(u"GET"_s, u"/api/v1/tours/t-spring/plan"_s).isEmpty(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !PlanModel::shared().loading(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return test::hasText(&page, u"Tour not loaded"_s); }, 5000));
        QVERIFY(!test::hasText(&page, u"Loading tour…"_s));
        // The failing reply has to be gone before the click on "Try again", or the second read
        // would fail as well.
        f.server.clearReplies();
        QPushButton *again = test::shownButton(&page, u"Try again"_s);
        QVERIFY(again);
        QTest::mouseClick(again, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return page.state().loaded && page.state().sheet.has_value(); }, 5000));
        QVERIFY(!test::hasText(&page, u"Tour not loaded"_s));
    }

    void noDayNoRequest()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        // Without a date there is no sheet to address, so both post() and preview() must finish
        // quietly: no request, no error, no confirmation, and busy not left set.
        s.date.clear();
        test::await(s.post(u"day"_s, {}, std::nullopt, true));
        test::await(s.preview());
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(!s.busy && !s.error && !s.saved);
    }

    void templatesAskFirst()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        s.freeText = u"unsaved"_s;
        s.markEdited(PlanDesignerState::Group::Day);
        test::shown<QPushButton>(page.get(), u"preset-p-clean"_s)->click();
        // The question appears directly on the click; nothing is sent until its action button is
        // pressed, and cancelling clears the pending template in the state.
        QVERIFY(page->presetConfirmation());
        QCOMPARE(page->presetConfirmation()->text(), u"Replace the layout and design of this tour with ‘Clean’?"_s);
        page->presetConfirmation()->findChild<QPushButton *>(u"askCancel"_s)->click();
        QTest::qWait(20);
        QVERIFY(f.server.requests().isEmpty());
        QVERIFY(!s.confirmPreset);

        test::shown<QPushButton>(page.get(), u"preset-p-clean"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return page->presetConfirmation(); }, 1000));
        page->presetConfirmation()->findChild<QPushButton *>(u"askAction"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return s.saved.has_value(); }, 5000));
        // The body names just the template. The new layout comes back with the answer, as the
        // hotel block being off shows.
        QCOMPARE(f.server.requests(u"POST"_s, kSheet + u"/preset"_s).first().json(), (QJsonObject{{u"preset"_s, u"p-clean"_s}}));
        QCOMPARE(s.saved, std::optional(u"Template applied"_s));
        QVERIFY(!s.sheet->widgets->at(2).on); // hotel is not in the template
    }

    void tourCardWaitsForThePlan()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        s.tourText = u"  Emergency: 112 "_s;
        s.fx = false;
        s.markEdited(PlanDesignerState::Group::Tour);
        test::shown<QPushButton>(page.get(), u"saveTour"_s)->click();
        wait(s);
        // The spaces around the text are sent as typed, and all three settings of the card go
        // together.
        QCOMPARE(f.server.requests(u"POST"_s, kSheet + u"/settings"_s).first().json(),
                 (QJsonObject{{u"fx_enabled"_s, false}, {u"home_currency"_s, u"EUR"_s}, {u"sheet_text"_s, u"  Emergency: 112 "_s}}));
        const QStringList calls = f.calls();
        // The plan is read again after the write, never before it. A missing read would give index
        // -1 and fail this line too, as the write is already proved above.
        QVERIFY(calls.indexOf(u"POST "_s + kSheet + u"/settings"_s) < calls.indexOf(u"GET /api/v1/tours/t-spring/plan"_s));
        QCOMPARE(s.tourText, u"  Emergency: 112 "_s);
        QVERIFY(!s.edited(PlanDesignerState::Group::Tour));
    }

    void previewNamesAndQuery()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        test::await(s.preview());
        QCOMPARE(f.server.requests(u"GET"_s, u"/t/t-spring/day/2025-03-02/sheet.pdf"_s).first().query, QString());
        // The name is made of "Day Sheet", the tour's name and the date.
        QVERIFY(QFile::exists(Cache::downloads() + u"/Day Sheet Spring Tour 2025 2025-03-02.pdf"_s));
        s.printFor = u"m-ana"_s;
        QCOMPARE(s.previewPath(), u"/t/t-spring/day/2025-03-02/sheet.pdf?as=m-ana"_s);
        // The first preview has left a file of the plain name in the downloads folder, so the next
        // name gets " (1)". This is also why cleanup() empties that folder.
        QCOMPARE(s.previewName(), u"Day Sheet Spring Tour 2025 2025-03-02 (1).pdf"_s);
        // previewPath() and previewName() only work out their text; the one file opened is from
        // preview() above.
        QCOMPARE(f.opened.size(), 1);
    }

    void bandLogo()
    {
        auto page = openPage();
        PlanDesignerState &s = page->state();
        // The logo buttons appear when the sheet's band is set to show a logo. This write asks for
        // no confirmation text.
        s.send(u"settings"_s, {{u"sheet_band"_s, u"logo"_s}}, std::nullopt, false);
        wait(s);
        QCoreApplication::processEvents();
        QVERIFY(test::shown<QPushButton>(page.get(), u"uploadLogo"_s));
        QCOMPARE(test::shown<QPushButton>(page.get(), u"uploadLogo"_s)->text(), u"Upload band logo"_s);
        QVERIFY(!test::shown<QPushButton>(page.get(), u"removeLogo"_s));

        const QString file = QDir::tempPath() + u"/rb-band-logo.png"_s;
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(file));
        test::await(PlanDesignerCards::sendLogo(s, file));
        QVERIFY(!s.error);
        QVERIFY(s.sheet->bandLogo.value_or(false));
        QCOMPARE(f.server.requests(u"POST"_s, kSheet + u"/logo"_s).size(), 1);
        QCoreApplication::processEvents();
        auto *logo = test::shown<PlanBandLogo>(page.get(), u"bandLogo"_s);
        QVERIFY(logo);
        // The picture is fetched separately after the sheet reports a logo, so the widget can
        // exist for a while without its image.
        QVERIFY(QTest::qWaitFor([&] { return logo->hasImage(); }, 5000));
        QCOMPARE(test::shown<QPushButton>(page.get(), u"uploadLogo"_s)->text(), u"Replace"_s);

        f.server.setReply(u"POST"_s, kSheet + u"/logo"_s, standin::Reply{413, "{}"});
        test::await(PlanDesignerCards::sendLogo(s, file));
        // The 413 body has no message, so a text of the app's own is shown, unlike the 422 whose
        // message is passed on.
        QCOMPARE(s.error, std::optional(u"This file is too large."_s));

        test::await(PlanDesignerCards::removeLogo(s));
        QVERIFY(!s.sheet->bandLogo.value_or(false));
        QCoreApplication::processEvents();
        QVERIFY(!test::shown<QPushButton>(page.get(), u"removeLogo"_s));
    }

    // A member who may edit texts but is no admin keeps the day's text card and loses the design
    // choices, the tour card and the preview button.
    void textRightsOnly()
    {
        f.openTour(u"fall/leg 2?"_s);
        auto page = openPage(u"2025-09-01"_s);
        const PlanDesignerState &s = page->state();
        QVERIFY(!s.sheet->admin);
        QVERIFY(s.sheet->canText);
        QVERIFY(!test::shown<QWidget>(page.get(), u"design-sheet_mode"_s));
        QVERIFY(test::shown<QPushButton>(page.get(), u"saveDay"_s));
        QVERIFY(!test::shown<QPushButton>(page.get(), u"saveTour"_s));
        QVERIFY(!test::shown<QPushButton>(page.get(), u"previewPdf"_s)); // no PDFs for this member
    }

    // At the smallest window the page is as wide as its view: the names and hints of the
    // day sheet's blocks wrap beside their width choice and arrows (German is longer).
    void fitsTheSmallestWindow_data() { test::inBothLanguages(); }

    void fitsTheSmallestWindow()
    {
        QFETCH(QString, language);
        standin::Server demo(u"demo"_s); // its blocks have the longest hints
        QVERIFY(demo.start());
        f.store = test::planSignIn(demo, [] { PlanModel::shared().reset(); }, language, u"demo@roadbrindle.app"_s, u"demo"_s);
        QVERIFY(f.store);
        f.store->setSelectedTourID(u"winter-run"_s);
        QVERIFY(QTest::qWaitFor([&] { return f.store->daysLoaded(); }, 10000));
        test::await(PlanModel::shared().load(*f.store));
        // As in a window of 900 × 560: a view of 551 px beside the scroll bar.
        auto page = f.show<PlanDesignerPage>(565, 560, [](PlanDesignerPage &page) {
            return page.state().loaded && page.state().sheet.has_value() && page.state().sheet->admin;
        }, true);
        QTest::qWait(50);
        QScrollArea *frame = page->frame();
        // Content wider than its viewport would have to be scrolled sideways.
        QVERIFY2(frame->widget()->width() <= frame->viewport()->width(),
                 qPrintable(u"%1 px in %2 px"_s.arg(frame->widget()->width()).arg(frame->viewport()->width())));
        const QList<QPushButton *> downs = page->findChildren<QPushButton *>(u"down"_s);
        QVERIFY(!downs.isEmpty());
        // Maps the right edge of each arrow button into the viewport, so a button pushed out of
        // view is found even where the content's own width looks right.
        for (QPushButton *down : downs)
            QVERIFY(down->mapTo(frame->viewport(), QPoint(down->width(), 0)).x() <= frame->viewport()->width());
    }

    // Each card's buttons and each door's fields are heard by what they act on, told apart from
    // one another: the visible "Save", "Clear" and "Code" stay as they are.
    void everyStopSaysWhatItActsOn_data() { test::inBothLanguages(); }

    void everyStopSaysWhatItActsOn()
    {
        QFETCH(QString, language);
        // Signs in again with the row's language, since init() has signed in without naming one.
        // The page must be built after this to get its texts.
        f.signIn(language);
        f.openTour(u"t-spring"_s);
        auto page = openPage();
        // Pairs a button's object name with the English text of its accessible name; the text is
        // also the key that L10n::t() looks up.
        const QList<std::pair<QString, const char *>> buttons{
            {u"saveDay"_s, "Save free text"},   {u"saveWifi"_s, "Save WiFi"},   {u"clearWifi"_s, "Clear WiFi"},
            {u"saveDoors"_s, "Save door codes"}, {u"clearDoors"_s, "Clear door codes"},
            {u"saveTour"_s, "Save settings for the whole tour"}};
        QStringList heard;
        for (const auto &[name, english] : buttons) {
            auto *button = test::shown<QPushButton>(page.get(), name);
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->accessibleName(), L10n::t(english));
            QVERIFY(button->text() == L10n::t("Save") || button->text() == L10n::t("Clear"));
            // What it shows is in what it is heard as (a user who speaks to the screen says it).
            QVERIFY(button->accessibleName().contains(button->text(), Qt::CaseInsensitive));
            heard << button->accessibleName();
        }
        // The comparisons above use L10n::t() on their expected side, so they would also pass if
        // everything stayed English. This fixed German text shows that the translation is in
        // force.
        if (language == u"de"_s)
            QCOMPARE(L10n::t("Save WiFi"), u"WLAN speichern"_s);

        // A second door: each row's fields and "Remove row" are heard with their door.
        test::shown<QPushButton>(page.get(), u"addDoor"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return page->findChildren<QLineEdit *>(u"doorCode"_s).size() == 2; }, 2000));
        QCoreApplication::processEvents();
        // Rows are looked up afresh on each call and hidden ones are left out, so no pointer is
        // kept across a rebuild of the card.
        auto doors = [&] {
            QList<QWidget *> rows;
            for (QWidget *row : page->findChildren<QWidget *>(u"door"_s))
                if (row->isVisibleTo(page.get()))
                    rows << row;
            return rows;
        };
        QCOMPARE(doors().size(), 2);
        // The fixture's door has a name, which follows its number: "Door 1 · Backstage door" in
        // English. The new row has no name yet and is just "Door 2".
        const QString first = planFill("Door %d", {u"1"_s}) + u" · Backstage door"_s;
        const QString second = planFill("Door %d", {u"2"_s});
        QCOMPARE(doors().at(0)->findChild<QLineEdit *>(u"doorCode"_s)->accessibleName(), L10n::t("Code") + u' ' + first);
        QCOMPARE(doors().at(0)->findChild<QLineEdit *>(u"doorLabel"_s)->accessibleName(), L10n::t("Name") + u' ' + first);
        QCOMPARE(doors().at(1)->findChild<QLineEdit *>(u"doorCode"_s)->accessibleName(), L10n::t("Code") + u' ' + second);
        QCOMPARE(doors().at(1)->findChild<QPushButton *>(u"removeDoor"_s)->accessibleName(), L10n::t("Remove row") + u' ' + second);
        for (QWidget *row : doors())
            for (QWidget *control : row->findChildren<QWidget *>())
                if (!control->accessibleName().isEmpty())
                    heard << control->accessibleName();
        // A set drops duplicates, so equal sizes mean that no two of the collected controls are
        // heard alike.
        QCOMPARE(QSet<QString>(heard.cbegin(), heard.cend()).size(), heard.size());

        // A name typed into the new row is heard with it once the user has finished it.
        auto *label = doors().at(1)->findChild<QLineEdit *>(u"doorLabel"_s);
        QTest::keyClicks(label, u"Stage door"_s);
        QTest::keyClick(label, Qt::Key_Return);
        QCOMPARE(doors().at(1)->findChild<QLineEdit *>(u"doorCode"_s)->accessibleName(),
                 L10n::t("Code") + u' ' + second + u" · Stage door"_s);
    }

    void germanTexts()
    {
        f.signIn(u"de"_s);
        f.openTour(u"t-spring"_s);
        auto page = openPage();
        QVERIFY(test::hasText(page.get(), u"Gestaltung zurücksetzen"_s));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PlanBookDesignerTest)
#include "tst_plan_book_designer.moc"
