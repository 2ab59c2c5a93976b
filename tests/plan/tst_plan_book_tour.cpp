// The "Tour & settings" page against the stand-in: the details form and its save with the
// reloads after it, the settings card, archiving with its confirmation, the archived tours,
// errors shown inline, and the page in German.

#include "PlanBookTest.h"

#include "design/SheetFrame.h"
#include "design/RBTextEditor.h"
#include "plan/views/PlanArchivedSheet.h"
#include "plan/views/PlanBookScreens.h"
#include "plan/views/PlanPageViews.h"
#include "plan/views/PlanPieces.h"
#include "plan/views/PlanTourPage.h"
#include "support/Screenshot.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtTest/QSignalSpy>

using namespace Qt::StringLiterals;


class PlanBookTourTest : public QObject {
    Q_OBJECT

    test::PlanBookFixture f;

    // Ready means that settings holds a value, so this helper suits only tests whose settings read
    // succeeds. Tests that look at the page while that read is pending, late or failing build
    // PlanTourPage themselves.
    std::unique_ptr<PlanTourPage> openPage()
    {
        return f.show<PlanTourPage>(900, 1200, [](PlanTourPage &page) { return page.settings.has_value(); });
    }

private slots:
    // Runs once. If it fails, Qt Test skips the test functions instead of running them without a
    // server.
    void initTestCase() { QVERIFY(f.start()); }
    // Runs before each test function and again before each data row. Tests that need another tour
    // or language sign in or open a tour once more on top of this.
    void init()
    {
        f.signIn();
        f.openTour(u"t-spring"_s);
    }
    // Qt Test calls this after a failed check as well, since the check macros only return from the
    // test function.
    void cleanup() { f.finish(); }

    void showsTheTourAndItsSettings()
    {
        auto page = openPage();
        QCOMPARE(page->artist, u"The Brindles"_s);
        QCOMPARE(page->name, u"Spring Tour 2025"_s);
        QCOMPARE(page->start, u"2025-03-01"_s);
        QCOMPARE(page->currency, u"EUR"_s);
        QVERIFY(page->fx);
        QCOMPARE(page->sheetText, u"Bus WiFi: Brindle-Bus"_s);
        QVERIFY(test::hasText(page.get(), u"Europe/Berlin"_s.replace(u'_', u' ')));
        QCOMPARE(page->findChild<QComboBox *>(u"homeCurrency"_s)->count(), 4);
        test::screenshot(page.get(), u"plan-book"_s, u"tour-page"_s);
    }

    // The first day stays 2025-03-01 as loaded, so only the last day varies: 2025-02-28 lies
    // before it and blocks the save, while 2025-03-01 equals it and is allowed.
    void checkOfTheDetails_data()
    {
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("can");
        QTest::newRow("as loaded") << u"The Brindles"_s << u"Spring"_s << u"2025-03-07"_s << true;
        QTest::newRow("artist of spaces") << u"  \t"_s << u"Spring"_s << u"2025-03-07"_s << false;
        QTest::newRow("last before first") << u"A"_s << u"Spring"_s << u"2025-02-28"_s << false;
        QTest::newRow("one day tour") << u"A"_s << u"Spring"_s << u"2025-03-01"_s << true;
    }

    void checkOfTheDetails()
    {
        QFETCH(QString, artist);
        QFETCH(QString, name);
        QFETCH(QString, end);
        QFETCH(bool, can);
        auto page = openPage();
        auto *artistField = page->findChild<QLineEdit *>(u"artist"_s);
        // clear() does not emit textEdited, but typed keys do. Each row types at least one space
        // or letter, so the page hears about the new artist.
        artistField->clear();
        QTest::keyClicks(artistField, artist);
        page->name = name;
        page->end = end;
        // Assigning page->name and page->end changes only the members. Signals are public in Qt,
        // so the test emits this one itself, with the same name that was just assigned.
        page->findChild<QLineEdit *>(u"tourName"_s)->textEdited(name); // refreshes the controls
        auto *save = page->findChild<QPushButton *>(u"saveDetails"_s);
        QCOMPARE(save->isEnabled(), can);
        // One tooltip covers both reasons for a disabled button, so the expected text depends only
        // on whether saving is possible.
        QCOMPARE(save->toolTip(), can ? u"Save tour details"_s
                                      : u"Artist and tour name are needed, the last day can't be before the first."_s);
    }

    void savingDetailsReloads()
    {
        auto page = openPage();
        auto *nameField = page->findChild<QLineEdit *>(u"tourName"_s);
        nameField->clear();
        QTest::keyClicks(nameField, u" Spring Run "_s);
        // Returns when the whole task is done, including the reloads, so the call log read below
        // is complete.
        test::await(page->saveDetails());
        const QList<standin::Request> puts = f.server.requests(u"PUT"_s, u"/api/v1/tours/t-spring/details"_s);
        // The body is compared as a whole object next, so one extra or missing key fails the test,
        // not just a wrong value.
        QCOMPARE(puts.size(), 1);
        // Sent untrimmed; no time zone, and no artists for a tour without that list.
        QCOMPARE(puts.first().json(), (QJsonObject{{u"artist"_s, u"The Brindles"_s}, {u"name"_s, u" Spring Run "_s},
                                                   {u"start_date"_s, u"2025-03-01"_s}, {u"end_date"_s, u"2025-03-07"_s}}));
        const QStringList calls = f.calls();
        const qsizetype put = calls.indexOf(u"PUT /api/v1/tours/t-spring/details"_s);
        const qsizetype plan = calls.indexOf(u"GET /api/v1/tours/t-spring/plan"_s);
        const qsizetype days = calls.indexOf(u"GET /api/v1/tours/t-spring/days"_s);
        const qsizetype tours = calls.indexOf(u"GET /api/v1/tours"_s);
        // indexOf() gives -1 for a call that never happened. Only put is compared with 0, but each
        // later index must be larger than the one before, so a missing reload breaks the chain
        // too.
        QVERIFY(put >= 0 && put < plan && plan < days && days < tours);
        QCOMPARE(page->saved, std::optional(u"Saved"_s));
        QCOMPARE(page->name, u" Spring Run "_s); // refilled from the reloaded overview
        // The subtitle joins artist and name with " · ". The stored name keeps its outer spaces,
        // which gives two spaces after the dot and one at the end.
        QCOMPARE(page->frame()->shownSubtitle(), u"The Brindles ·  Spring Run "_s);
        QVERIFY(!page->busy);
    }

    void failedSaveShowsInline()
    {
        auto page = openPage();
        // Set after the page has opened, and only for the PUT, so the form is filled normally and
        // just the save is refused.
        f.server.setReply(u"PUT"_s, u"/api/v1/tours/t-spring/details"_s,
                          standin::Reply{422, R"({"message":"Days you cut off must be empty."})"_ba});
        test::await(page->saveDetails());
        QCOMPARE(page->error, std::optional(u"Days you cut off must be empty."_s));
        QVERIFY(test::hasText(page.get(), u"Days you cut off must be empty."_s));
        QVERIFY(!page->saved);
        // A refused save must not reload: the reload refills the form from the stored overview and
        // would wipe out what the user typed.
        QVERIFY(f.server.requests(u"GET"_s, u"/api/v1/tours/t-spring/plan"_s).isEmpty());
    }

    // The rows pin down the matching: the typed text is trimmed, case is ignored and a hit may lie
    // anywhere in the name, so " rass " finds "Brass Band". All nine names contain an "a", yet
    // only the first six are offered. A text that already equals a known name suggests nothing,
    // and blank text gives no hits instead of all names.
    void artistSuggestions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("hits");
        QTest::newRow("known in another case") << u"anna brand"_s << QStringList();
        QTest::newRow("first six in order") << u"a"_s
            << QStringList{u"Anna Brand"_s, u"Brass Band"_s, u"Calla"_s, u"Dana"_s, u"Ea"_s, u"Fa"_s};
        QTest::newRow("spaces around") << u" rass "_s << QStringList{u"Brass Band"_s};
        QTest::newRow("empty") << u" "_s << QStringList();
    }

    void artistSuggestions()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, hits);
        // Works on a copy of the loaded overview and puts it back under the same tour id. This has
        // to happen before openPage() so that the page is built from the changed overview.
        PlanOverview overview = *PlanModel::shared().overview();
        overview.tour.artistNames = QList<QString>{u"Anna Brand"_s, u"Brass Band"_s, u"Calla"_s, u"Dana"_s, u"Ea"_s,
                                                   u"Fa"_s, u"Ga"_s, u"Ha"_s, u"Ia"_s};
        PlanModel::shared().setOverviewForTesting(overview, u"t-spring"_s);
        auto page = openPage();
        // The hits are computed from this member, so no typing into the field is needed.
        page->artist = typed;
        QCOMPARE(page->artistHits(), hits);
    }

    void extraArtists()
    {
        PlanOverview overview = *PlanModel::shared().overview();
        // The third value is the optional "on" flag: set for one act and absent for the other,
        // which covers both starting states of a checkbox.
        overview.tour.extraArtists = QList<PlanExtraArtist>{{u"a-brass"_s, u"Brindle Brass"_s, true}, {u"a-marsh"_s, u"Marsh Lights"_s, std::nullopt}};
        PlanModel::shared().setOverviewForTesting(overview, u"t-spring"_s);
        auto page = openPage();
        QVERIFY(page->findChild<QCheckBox *>(u"extra-a-brass"_s)->isChecked());
        auto *marsh = page->findChild<QCheckBox *>(u"extra-a-marsh"_s);
        QVERIFY(!marsh->isChecked()); // "on" absent starts unchecked
        // Both boxes are flipped, so the result differs from the loaded state in each. The body
        // then lists only the ids that are ticked; an act is taken off by leaving its id out.
        marsh->click();
        page->findChild<QCheckBox *>(u"extra-a-brass"_s)->click();
        test::await(page->saveDetails());
        const QJsonObject body = f.server.requests(u"PUT"_s, u"/api/v1/tours/t-spring/details"_s).first().json();
        QCOMPARE(body.value(u"artists"_s).toArray(), QJsonArray{u"a-marsh"_s});
    }

    void savingSettings()
    {
        auto page = openPage();
        // Planted so that the test can show that a successful save clears a banner left by an
        // earlier failure.
        f.store->setBanner(u"Earlier failure"_s);
        page->findChild<QCheckBox *>(u"fx"_s)->click();
        // A cleared text is still sent under its key. If it were left out, the user could not
        // remove an existing sheet text.
        page->findChild<RBTextEditor *>(u"sheetText"_s)->setText(QString());
        test::await(page->saveSettings());
        const QList<standin::Request> posts = f.server.requests(u"POST"_s, u"/api/v1/tours/t-spring/settings"_s);
        QCOMPARE(posts.size(), 1);
        // All three settings go out together, even the currency that was not touched.
        QCOMPARE(posts.first().json(), (QJsonObject{{u"home_currency"_s, u"EUR"_s}, {u"fx_enabled"_s, false}, {u"sheet_text"_s, QString()}}));
        QVERIFY(!f.store->banner());
        QVERIFY(page->settingsSaved);
        const QStringList calls = f.calls();
        QVERIFY(calls.indexOf(u"GET /api/v1/tours/t-spring/settings"_s) < calls.indexOf(u"GET /api/v1/tours/t-spring/plan"_s));
        QVERIFY(!page->fx); // as stored
    }

    void settingsDefaultsAndFailure()
    {
        // An empty object is still a successful answer, so settings gets a value and openPage()
        // returns. The missing keys fall back to EUR, to exchange rates switched off and to a list
        // with a single currency.
        f.server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/settings"_s, standin::Reply{200, "{}"});
        auto page = openPage();
        QCOMPARE(page->currency, u"EUR"_s);
        QVERIFY(!page->fx);
        QCOMPARE(page->findChild<QComboBox *>(u"homeCurrency"_s)->count(), 1);
        f.server.setReply(u"POST"_s, u"/api/v1/tours/t-spring/settings"_s, standin::Reply{422, R"({"message":"Nope."})"_ba});
        test::await(page->saveSettings());
        // The settings card has an error of its own, separate from page->error, which belongs to
        // the details form.
        QCOMPARE(page->settingsError, std::optional(u"Nope."_s));
        QVERIFY(!page->settingsSaved);
        QVERIFY(!page->busy);
    }

    void archivingAsksFirst()
    {
        auto page = openPage();
        page->findChild<QPushButton *>(u"archiveTour"_s)->click();
        QMessageBox *confirm = page->archiveConfirmation();
        QVERIFY(confirm);
        QCOMPARE(confirm->text(), u"Archive this tour?"_s);
        confirm->findChild<QPushButton *>(u"askCancel"_s)->click();
        // Turns the event loop for a moment, so that a request sent despite the cancel would have
        // time to reach the server before the next check.
        QTest::qWait(20);
        QVERIFY(f.server.requests(u"POST"_s, u"/api/v1/tour-archive/t-spring"_s).isEmpty());

        page->findChild<QPushButton *>(u"archiveTour"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return page->archiveConfirmation(); }, 1000));
        page->archiveConfirmation()->findChild<QPushButton *>(u"askAction"_s)->click();
        // Waits for both conditions: the selection is dropped on success, and busy ends only when
        // the page has finished its work.
        QVERIFY(QTest::qWaitFor([&] { return !f.store->selectedTourID() && !page->busy; }, 5000));
        const QList<standin::Request> posts = f.server.requests(u"POST"_s, u"/api/v1/tour-archive/t-spring"_s);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().json(), (QJsonObject{{u"archive"_s, true}}));
        QVERIFY(QTest::qWaitFor([&] { return !f.calls().filter(u"GET /api/v1/tours"_s).isEmpty(); }, 5000));
        for (const Tour &tour : f.store->tours())
            QVERIFY(tour.id != u"t-spring"_s);
    }

    void restoringTheOpenTour()
    {
        // A result that tests false means the send succeeded. Archiving through the store and not
        // through the page keeps the tour selected, which the page's own archive action does not.
        QVERIFY(!test::await(f.store->trySend(u"/api/v1/tour-archive/t-spring"_s, u"POST"_s, QJsonObject{{u"archive"_s, true}})));
        // The archive call went past the model, so the overview has to be read again before the
        // page can know that its tour is archived.
        test::await(PlanModel::shared().load(*f.store));
        auto page = openPage();
        QVERIFY(test::hasText(page.get(), u"This tour is in the archive."_s));
        test::shown<QPushButton>(page.get(), u"restoreTour"_s)->click();
        QVERIFY(QTest::qWaitFor([&] { return !page->busy && !f.calls().filter(u"GET /api/v1/tours"_s).isEmpty(); }, 5000));
        QCOMPARE(f.server.requests(u"POST"_s, u"/api/v1/tour-archive/t-spring"_s).first().json(), (QJsonObject{{u"archive"_s, false}}));
        QCOMPARE(f.store->selectedTourID(), std::optional(u"t-spring"_s));
        // The archived flag is optional, and an absent one counts as not archived.
        QVERIFY(!PlanModel::shared().overview()->tour.archived.value_or(false));
        QVERIFY(test::shown<QPushButton>(page.get(), u"archiveTour"_s));
    }

    // The settings arriving draw only their own card: the details form the user is already
    // typing in keeps its fields, the typed text and the focus.
    void settingsAnswerKeepsTheDetails()
    {
        // The answer is held back so that there is time to type before the settings arrive.
        f.server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/settings"_s,
                          standin::Reply{200, R"({"home_currency":"GBP"})"_ba, "application/json", 300});
        // Built directly, because openPage() would wait for the very answer that has to stay
        // pending here.
        PlanTourPage page(*f.store);
        page.resize(900, 1200);
        page.show();
        page.activateWindow();
        // QApplication::focusWidget() reports only focus in the active window, so the last check
        // needs an active page.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QLineEdit *name = test::shown<QLineEdit>(&page, u"tourName"_s);
        QVERIFY(name);
        // Confirms that the answer is still pending. If it had already arrived, typing now would
        // prove nothing about the redraw.
        QVERIFY(!page.settings);
        name->setFocus(Qt::TabFocusReason);
        // Focus by Tab selects the whole text of a line edit, and typing would replace it. Moving
        // the cursor to the end drops the selection, so " II" is appended.
        name->end(false);
        QTest::keyClicks(name, u" II"_s);
        QVERIFY(QTest::qWaitFor([&] { return page.settings.has_value(); }, 5000));
        QCOMPARE(page.currency, u"GBP"_s);
        QVERIFY(test::shown<QComboBox>(&page, u"homeCurrency"_s));
        // Compares pointers: a rebuilt field with the same text would still have lost the cursor
        // and the focus.
        QCOMPARE(test::shown<QLineEdit>(&page, u"tourName"_s), name);
        QCOMPARE(name->text(), u"Spring Tour 2025 II"_s);
        QCOMPARE(page.name, u"Spring Tour 2025 II"_s);
        QCOMPARE(QApplication::focusWidget(), name);
    }

    void settingsOfAnEarlierTourAreDropped()
    {
        // The spring answer is late and says GBP, while the other tour's settings say EUR, so the
        // currency shows whose answer the page took.
        f.server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/settings"_s,
                          standin::Reply{200, R"({"home_currency":"GBP"})"_ba, "application/json", 300});
        PlanTourPage page(*f.store);
        f.store->setSelectedTourID(u"fall/leg 2?"_s);
        QVERIFY(QTest::qWaitFor([&] { return page.settings.has_value(); }, 5000));
        // Longer than the delay of the spring answer, so that answer has come in by the time the
        // currency is checked.
        QTest::qWait(400);
        QCOMPARE(page.currency, u"EUR"_s); // the autumn tour's, not the late spring answer
    }

    // Another tour chosen while the page is open: the page shows and sends only that tour's
    // values, whatever of it fails to arrive.
    void aTourChangeKeepsNothingOfTheOldTour_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("failing"); // the read of the new tour that fails
        // The two rows go in opposite directions, so each tour is once the old one and once the
        // new one.
        QTest::newRow("the new tour's settings cannot be read") << u"fall/leg 2?"_s << u"t-spring"_s << u"/settings"_s;
        QTest::newRow("the new tour's plan cannot be read") << u"t-spring"_s << u"fall/leg 2?"_s << u"/plan"_s;
    }

    void aTourChangeKeepsNothingOfTheOldTour()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, failing);
        // The id "fall/leg 2?" becomes "fall%2Fleg%202%3F". Unencoded, its slash would add a path
        // segment and its question mark would start a query. "t-spring" stays as it is.
        const QString toPath = u"/api/v1/tours/"_s + QString::fromLatin1(QUrl::toPercentEncoding(to));
        const QString fromPath = u"/api/v1/tours/"_s + QString::fromLatin1(QUrl::toPercentEncoding(from));
        f.openTour(from);
        auto page = openPage();
        const QString oldName = page->name;
        // Only one read of the new tour fails, and only from now on, so the page has first opened
        // normally on the old tour.
        f.server.setReply(u"GET"_s, toPath + failing, standin::Reply{500, "{}"});
        f.store->setSelectedTourID(to);
        test::await(PlanModel::shared().load(*f.store));
        // The settings of the new tour are requested in both rows, even when its plan cannot be
        // read. The request is logged before its answer has been handled, hence the short wait
        // that follows.
        QVERIFY(QTest::qWaitFor([&] { return !f.server.requests(u"GET"_s, toPath + u"/settings"_s).isEmpty(); }, 5000));
        QTest::qWait(100);

        // Nothing of the old tour on screen.
        QVERIFY(!test::hasText(page.get(), oldName));
        QVERIFY(page->name != oldName);
        // Without a plan the whole page gives way to a message. Without settings only their card
        // does, and its save button goes with it.
        if (failing == u"/plan"_s) {
            QVERIFY(test::hasText(page.get(), u"Tour not loaded"_s));
            QVERIFY(!test::shown<QPushButton>(page.get(), u"saveDetails"_s));
        } else {
            QVERIFY(!page->settings);
            QVERIFY(test::hasText(page.get(), u"Settings not loaded"_s));
            QVERIFY(!test::shown<QPushButton>(page.get(), u"saveSettings"_s));
        }
        // A save now sends nothing: no defaults or old values over the new tour's own.
        if (failing == u"/plan"_s)
            test::await(page->saveDetails());
        else
            test::await(page->saveSettings());
        // The save functions were called directly because the buttons are gone, so they have to
        // refuse by themselves. The old tour's path is checked too, in case a save still went to
        // it.
        QVERIFY(f.server.requests(u"POST"_s, toPath + u"/settings"_s).isEmpty());
        QVERIFY(f.server.requests(u"PUT"_s, toPath + u"/details"_s).isEmpty());
        QVERIFY(f.server.requests(u"POST"_s, fromPath + u"/settings"_s).isEmpty());

        if (failing == u"/settings"_s) {
            // "Try again" reads them once they can be read.
            f.server.clearReplies();
            QPushButton *again = test::shownButton(page.get(), u"Try again"_s);
            QVERIFY(again);
            QTest::mouseClick(again, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return page->settings.has_value(); }, 5000));
            QVERIFY(test::shown<QPushButton>(page.get(), u"saveSettings"_s));
        }
    }

    // Settings that cannot be read: with the service out of reach the card says so as the page
    // opens, and the failed read leaves that card as it is; with the service there but failing,
    // the card shows the loading figure until the read fails. Either way "Try again" reads them
    // once they can be read.
    void settingsNotReadShowAsSoonAsKnown_data()
    {
        QTest::addColumn<bool>("outOfReach");
        QTest::newRow("service out of reach") << true;
        QTest::newRow("service answers with an error") << false;
    }

    void settingsNotReadShowAsSoonAsKnown()
    {
        QFETCH(bool, outOfReach);
        const QString settingsPath = u"/api/v1/tours/t-spring/settings"_s;
        if (outOfReach) {
            // The failed plan read comes before the page is built, because the store must already
            // count as offline when the page decides what to draw first.
            f.server.setReply(u"GET"_s, u"/api/v1/tours/t-spring/plan"_s, standin::Reply{.drop = true});
            test::await(PlanModel::shared().load(*f.store)); // the kept plan: the store is offline now
            QVERIFY(f.store->offlineSince());
            // The page still tries its own read while offline, and that has to fail as well for
            // the card to stay.
            f.server.setReply(u"GET"_s, settingsPath, standin::Reply{.drop = true});
        } else {
            QVERIFY(!f.store->offlineSince());
            f.server.setReply(u"GET"_s, settingsPath, standin::Reply{500, "{}"});
        }
        // What the page shows before the event loop turns once.
        const auto readsNow = [](QWidget *root, const QString &text) {
            // isVisibleTo() asks whether a label would show together with root, so labels inside a
            // hidden card are not counted.
            for (QLabel *label : root->findChildren<QLabel *>())
                if (label->text() == text && label->isVisibleTo(root))
                    return true;
            return false;
        };
        PlanTourPage page(*f.store);
        // Connected before the event loop turns, so the end of the first read cannot slip past the
        // spy.
        QSignalSpy loaded(&page, &PlanTourPage::settingsLoaded);
        page.resize(900, 1200);
        page.show();
        // Nothing has been awaited yet, so these checks see the very first drawing. Exactly one of
        // the two states may show: the failure card when offline, the loading text otherwise.
        QCOMPARE(readsNow(&page, u"Settings not loaded"_s), outOfReach);
        QCOMPARE(readsNow(&page, u"Check the connection and try again."_s), outOfReach);
        QCOMPARE(readsNow(&page, u"Loading settings…"_s), !outOfReach);
        // A QPointer turns null when its widget is deleted. The later comparison therefore notices
        // a rebuilt card even if the new one landed at the same address.
        QPointer<QWidget> card = page.findChild<QWidget *>(u"settingsNotLoaded"_s);
        QCOMPARE(card != nullptr, outOfReach);

        // The signal comes after a failed read too; it marks the end of the read, not its success.
        QVERIFY(loaded.wait(5000));
        // Widgets given to deleteLater() remain children of the page until this event is
        // delivered. Without the flush, the searches below could still find the old loading text.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!page.settings);
        // A dropped connection and a 500 answer end in the same message.
        QCOMPARE(page.settingsLoadError, std::optional(u"Check the connection and try again."_s));
        QVERIFY(test::hasText(&page, u"Settings not loaded"_s));
        QVERIFY(!test::hasText(&page, u"Loading settings…"_s));
        QVERIFY(!test::shown<QPushButton>(&page, u"saveSettings"_s));
        if (outOfReach)
            QCOMPARE(page.findChild<QWidget *>(u"settingsNotLoaded"_s), card.data()); // not drawn again

        f.server.clearReplies();
        QPushButton *again = test::shownButton(&page, u"Try again"_s);
        QVERIFY(again);
        QTest::mouseClick(again, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return page.settings.has_value(); }, 5000));
        QVERIFY(test::shown<QPushButton>(&page, u"saveSettings"_s));
        QVERIFY(!test::hasText(&page, u"Settings not loaded"_s));
    }

    // A save whose answer arrives after another tour was chosen shows nothing under that tour.
    void aLateSaveAnswerStaysWithItsTour()
    {
        auto page = openPage();
        // The refusal is held back so that the tour can change between the click and the answer.
        f.server.setReply(u"POST"_s, u"/api/v1/tours/t-spring/settings"_s,
                          standin::Reply{422, R"({"message":"Spring refused."})"_ba, "application/json", 300});
        test::shown<QPushButton>(page.get(), u"saveSettings"_s)->click();
        f.store->setSelectedTourID(u"fall/leg 2?"_s);
        test::await(PlanModel::shared().load(*f.store));
        // Outlasts the delayed refusal, so the checks below run after it has arrived.
        QTest::qWait(500);
        // Shows that the save really went out; without it, the missing error message would prove
        // nothing.
        QCOMPARE(f.server.requests(u"POST"_s, u"/api/v1/tours/t-spring/settings"_s).size(), 1);
        QVERIFY(!page->settingsError);
        QVERIFY(!test::hasText(page.get(), u"Spring refused."_s));
        // The answer is not shown, but it must still end the busy state, which the page of the new
        // tour shares.
        QVERIFY(!page->busy);
    }

    void archivedToursAndRestore()
    {
        // Archive the spring tour through the service, then restore it from the list.
        QVERIFY(!test::await(f.store->trySend(u"/api/v1/tour-archive/t-spring"_s, u"POST"_s, QJsonObject{{u"archive"_s, true}})));
        // Another tour is selected first, so that finding t-spring selected at the end can only be
        // the work of the restore.
        f.store->setSelectedTourID(u"fall/leg 2?"_s);
        // Set so that the test can see the restore leave this area: the user should land on the
        // restored tour.
        f.store->setAppArea(AppArea::inbox);
        auto page = openPage();
        page->showArchived();
        PlanArchivedSheet *sheet = page->archivedSheet();
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitFor([&] { return sheet->loaded(); }, 5000));
        QCOMPARE(sheet->tours().size(), 1);
        QCOMPARE(sheet->tours().first().name, u"Spring Tour 2025"_s);
        sheet->findChild<QPushButton *>()->isVisible();
        test::await(sheet->restore(sheet->tours().first()));
        QCOMPARE(f.store->selectedTourID(), std::optional(u"t-spring"_s));
        QVERIFY(!f.store->appArea());
        bool listed = false;
        for (const Tour &tour : f.store->tours())
            listed = listed || tour.id == u"t-spring"_s;
        QVERIFY(listed);
    }

    void failedRestoreStaysInTheSheet()
    {
        // Prepared for an id that is not in the archive; the sheet's own list is read normally and
        // comes back empty.
        f.server.setReply(u"POST"_s, u"/api/v1/tour-archive/old"_s, standin::Reply{422, R"({"message":"Only tour admins can archive or restore a tour."})"_ba});
        auto page = openPage();
        page->showArchived();
        PlanArchivedSheet *sheet = page->archivedSheet();
        QVERIFY(QTest::qWaitFor([&] { return sheet->loaded(); }, 5000));
        QVERIFY(test::hasText(sheet, u"No archived tours."_s));
        // restore() works on the tour it is given and does not need it to be in the list, so a
        // hand-made one is enough to reach the refusal.
        test::await(sheet->restore(PlanArchivedTour{u"old"_s, u"Old"_s, std::nullopt, u"2024-01-01"_s, u"2024-01-02"_s}));
        QCOMPARE(sheet->frame()->error(), std::optional(u"Only tour admins can archive or restore a tour."_s));
        // A refused restore must leave the open tour as it was and report only inside the sheet.
        QCOMPARE(f.store->selectedTourID(), std::optional(u"t-spring"_s));
    }

    void memberSeesTheGrid()
    {
        // In this tour the signed-in user is a plain member, so the page shows the details as text
        // instead of fields.
        f.openTour(u"fall/leg 2?"_s);
        auto page = openPage();
        QVERIFY(!page->findChild<QLineEdit *>(u"artist"_s));
        QVERIFY(test::hasText(page.get(), u"Only tour admins can change the tour details."_s));
        QVERIFY(!test::hasText(page.get(), u"Artist"_s)); // no artist, no row
        QVERIFY(test::hasText(page.get(), u"Europe/Paris"_s));
        // The list of archived tours stays within reach for members, while saving the settings
        // does not.
        QVERIFY(page->findChild<QPushButton *>(u"archivedTours"_s));
        QVERIFY(!page->findChild<QPushButton *>(u"saveSettings"_s));
    }

    void pagesArePlugged()
    {
        // The registry outlives a single test. Clearing it first shows that the pages come from
        // the call below, and that the last check is not met by an older entry.
        PlanPageViews::clearForTesting();
        providePlanBookScreens();
        for (const PlanPage page : {PlanPage(PlanPage::tour), PlanPage(PlanPage::tourbook), PlanPage(PlanPage::designer)}) {
            // create() returns a widget without an owner, so the unique_ptr deletes each screen
            // before the next is made.
            std::unique_ptr<QWidget> screen(PlanPageViews::create(page, *f.store));
            QVERIFY(screen);
        }
        QVERIFY(!PlanPageViews::isProvided(PlanPage::bunks));
    }

    // The details and the settings each have a "Save": a reader hears which one.
    void bothSavesAreToldApart_data() { test::inBothLanguages(); }

    void bothSavesAreToldApart()
    {
        QFETCH(QString, language);
        // Signs in again over init() and before the page is built, so that its texts are made in
        // the language of this row.
        f.signIn(language);
        f.openTour(u"t-spring"_s);
        auto page = openPage();
        auto *details = test::shown<QPushButton>(page.get(), u"saveDetails"_s);
        auto *settings = test::shown<QPushButton>(page.get(), u"saveSettings"_s);
        QVERIFY(details && settings);
        QCOMPARE(details->text(), L10n::t("Save"));
        QCOMPARE(settings->text(), L10n::t("Save"));
        QCOMPARE(details->accessibleName(), L10n::t("Save tour details"));
        QCOMPARE(settings->accessibleName(), L10n::t("Save settings for the whole tour"));
        // What they show is in what they are heard as (a user who speaks to the screen says it).
        QVERIFY(details->accessibleName().contains(details->text(), Qt::CaseInsensitive));
        // Case has to be ignored: in the German name the verb comes last and in lower case.
        QVERIFY(settings->accessibleName().contains(settings->text(), Qt::CaseInsensitive));
        // The checks through L10n::t() would also hold if a translation were missing, because both
        // sides would then show the same fallback. The literal text rules that out for German.
        if (language == u"de"_s)
            QCOMPARE(settings->accessibleName(), u"Einstellungen für die ganze Tour speichern"_s);
    }

    void germanTexts()
    {
        f.signIn(u"de"_s);
        f.openTour(u"t-spring"_s);
        auto page = openPage();
        QVERIFY(test::hasText(page.get(), u"Archivierte Touren …"_s));
    }
};

// Creates the application object and runs the private slots. The class is declared in a .cpp file,
// so its moc output has to be included below.
QTEST_MAIN(PlanBookTourTest)
#include "tst_plan_book_tour.moc"
