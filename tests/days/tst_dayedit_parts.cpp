// The building blocks of day editing: the day options record and the shared model, the
// sheet frame, the audience picker, the German table, and the small rules (search address,
// support lines, apply messages).

#include "DayEditTest.h"

#include "core/L10n.h"
#include "design/AudiencePicker.h"
#include "days/DayEditTexts.h"
#include "design/FlowChecks.h"
#include "core/PlaceResult.h"
#include "core/PlaceSearch.h"
#include "days/ScheduleToolsSheet.h"
#include "design/SheetFrame.h"
#include "days/ShowEditor.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "design/RBProgressSpinner.h"

#include "design/RBInlineMessage.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace dayedit;
using namespace Qt::StringLiterals;

namespace {

// Throws Json::DecodeError when the record doesn't decode; dayOptionsDecode relies on that for its
// failing rows.
DayOptions options(const QByteArray &json)
{
    return Json::decode<DayOptions>(json);
}

} // namespace

class DayEditPartsTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};

private slots:
    void initTestCase()
    {
        prepareDayEditSuite();
        QVERIFY(m_server.start());
    }

    // Runs before each data row as well. Besides the server, it empties the shared model, so no
    // test sees options that another one loaded, and it passes English as the language.
    void init()
    {
        freshServer(m_server);
        resetEverything(m_server);
    }

    // --- Records --------------------------------------------------------------------------

    void dayOptionsDecode_data()
    {
        // The expected error is the start of the message and begins with the path of the bad
        // field, such as groups[0].key for the first group. The minimal row shows that only the
        // three lists are required.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error"); // empty: decodes
        QTest::newRow("minimal") << R"({"day_types":[],"groups":[],"tags":[]})"_ba << QString();
        QTest::newRow("no groups") << R"({"day_types":[],"tags":[]})"_ba << u"groups: missing"_s;
        QTest::newRow("no tags") << R"({"day_types":[],"groups":[]})"_ba << u"tags: missing"_s;
        QTest::newRow("option without key")
            << R"({"day_types":[],"groups":[{"id":"g","name":"G"}],"tags":[]})"_ba << u"groups[0].key: missing"_s;
        QTest::newRow("count not a number")
            << R"({"day_types":[],"groups":[],"tags":[],"day_counts":{"2025-03-02":"3"}})"_ba
            << u"day_counts.2025-03-02"_s;
    }

    // One body serves both outcomes: a row with an empty error must decode, and a row with a text
    // must throw.
    void dayOptionsDecode()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        try {
            const DayOptions o = options(json);
            QVERIFY2(error.isEmpty(), "decoded although it should fail");
            // Optional fields that are absent stay unset instead of turning into an empty list or
            // false.
            QVERIFY(!o.templates && !o.dayCounts && !o.hideOffDays);
        } catch (const Json::DecodeError &e) {
            // This check has to come first. Any message starts with an empty string, so the prefix
            // check alone would let the minimal row pass even if it threw.
            QVERIFY2(!error.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().startsWith(error), qPrintable(e.message()));
        }
    }

    void templateItemsAndCounts()
    {
        const DayOptions o = options(R"({"day_types":["show"],"groups":[],"tags":[],
            "templates":[{"id":"a","name":"A","items":[{"name":"Doors"}]},{"id":"b","name":"B","n_items":4}],
            "day_counts":{"2025-03-02":5}})"_ba);
        // An item with only a name decodes, and its start stays unset.
        QCOMPARE(o.templates->at(0).items->at(0).start, std::nullopt);
        // The count comes from the items when they are listed, so A has 1. B lists none and takes
        // its n_items, 4, which is also the number in its label below.
        QCOMPARE(o.templates->at(0).count(), 1);
        QCOMPARE(o.templates->at(1).count(), 4);
        QCOMPARE(o.count(u"2025-03-02"_s), 5);
        // A date without an entry counts as 0, not as an error.
        QCOMPARE(o.count(u"2025-03-03"_s), 0);
        QCOMPARE(ScheduleToolsSheet::templateLabel(o.templates->at(1)), u"Template: B (4)"_s);
        // Equal values hash alike; an absent colour differs from an empty one.
        const AudienceOption a{u"1"_s, u"k"_s, u"N"_s, std::nullopt}, b{u"1"_s, u"k"_s, u"N"_s, u""_s};
        QVERIFY(a != b);
        // Unequal values may share a hash in general. This pins that the colour takes part in it,
        // and that unset and empty are told apart there too.
        QVERIFY(qHash(a) != qHash(b));
    }

    void placeResultIdentity()
    {
        // Coordinates may come as a number or as a string, here lat as 53.5 and lng as "-6.2". The
        // id joins label, address and both coordinates with bars, so places with the same label
        // but another address stay distinct.
        const auto hit = Json::decode<PlaceResult>(R"({"label":"Olympia","address":"72 Dame St","lat":53.5,"lng":"-6.2"})"_ba);
        QCOMPARE(hit.id(), u"Olympia|72 Dame St|53.5|-6.2"_s);
    }

    // --- The shared model -----------------------------------------------------------------

    void modelLoadsOncePerTour()
    {
        // The second load finds the tour's options in the model and sends nothing, so the count
        // stays at 1. Passing true asks the server again, which makes it 2.
        AppStore store;
        QVERIFY(signIn(store, m_server));
        QVERIFY(openDay(store, spring, showDay));
        const QString path = springBase + u"/day-options"_s;
        test::await(DayEditModel::shared().load(store));
        test::await(DayEditModel::shared().load(store));
        QCOMPARE(m_server.requests(u"GET"_s, path).size(), 1);
        QCOMPARE(DayEditModel::shared().options()->groups.size(), 2);
        QCOMPARE(DayEditModel::shared().options()->count(showDay), 5);
        test::await(DayEditModel::shared().load(store, true));
        QCOMPARE(m_server.requests(u"GET"_s, path).size(), 2);
    }

    // Another tour's groups and templates never reach this tour's editors.
    void modelClearsOnTourChangeAndSignOut()
    {
        AppStore store;
        QVERIFY(signIn(store, m_server));
        QVERIFY(openDay(store, spring, showDay));
        test::await(DayEditModel::shared().load(store));
        QVERIFY(DayEditModel::shared().options());

        store.setSelectedTourID(fall);
        // Checked without a wait: the options must be gone as soon as the tour changes, before the
        // new tour's load begins.
        QVERIFY(!DayEditModel::shared().options());
        test::await(DayEditModel::shared().load(store));
        // This tour id holds a slash, a space and a question mark, so the load works only if the
        // id is encoded in the request path.
        QCOMPARE(DayEditModel::shared().tourID(), fall);
        QCOMPARE(DayEditModel::shared().options()->groups.first().key, u"fall-crew"_s);

        store.logout();
        // Signing out must clear both the options and the tour they belonged to, again at once.
        QVERIFY(!DayEditModel::shared().options());
        QVERIFY(!DayEditModel::shared().tourID());
    }

    void modelDropsAnswerForAnotherTour()
    {
        // The answer for the first tour is held back for 600 ms, and the tour changes after about
        // 100 ms, while the request is under way. When the answer arrives it belongs to a tour
        // that is no longer selected, so the model must drop it.
        AppStore store;
        QVERIFY(signIn(store, m_server));
        QVERIFY(openDay(store, spring, showDay));
        standin::Reply slow;
        slow.status = 200;
        slow.body = R"({"day_types":["show"],"groups":[{"id":"x","key":"x","name":"Old"}],"tags":[]})"_ba;
        slow.delayMs = 600;
        m_server.setReply(u"GET"_s, springBase + u"/day-options"_s, slow);
        auto loading = DayEditModel::shared().load(store);
        QTest::qWait(100);
        store.setSelectedTourID(fall);
        // The wait lasts until the late answer has been handled. Checking earlier would find the
        // model empty whether or not it drops such answers.
        test::await(std::move(loading));
        QVERIFY(!DayEditModel::shared().options());
        QVERIFY(!DayEditModel::shared().tourID());
    }

    void modelKeepsOptionsWhenLoadFails()
    {
        AppStore store;
        QVERIFY(signIn(store, m_server));
        QVERIFY(openDay(store, spring, showDay));
        test::await(DayEditModel::shared().load(store));
        m_server.setReply(u"GET"_s, springBase + u"/day-options"_s, standin::Reply{500, R"({"message":"down"})"_ba});
        // The reload has to be forced; a plain load would use the options already held and never
        // meet the 500. The two groups from the first load must survive the failure.
        test::await(DayEditModel::shared().load(store, true));
        QCOMPARE(DayEditModel::shared().tourID(), spring);
        QCOMPARE(DayEditModel::shared().options()->groups.size(), 2);
    }

    // --- Sheet frame ----------------------------------------------------------------------

    void frameWidth_data()
    {
        // The widths fit 520 times the scale divided by 1.15, rounded, and never below 520. At 1.3
        // that is 587.8, so 588; at 1.45 it is 655.7, so 656; at 1.0 it would be 452, so 520
        // holds.
        QTest::addColumn<QVariant>("scale");
        QTest::addColumn<int>("width");
        QTest::newRow("unset") << QVariant() << 520;
        QTest::newRow("1.0") << QVariant(1.0) << 520;
        QTest::newRow("1.15") << QVariant(1.15) << 520;
        QTest::newRow("1.3") << QVariant(1.3) << 588;
        QTest::newRow("1.45") << QVariant(1.45) << 656;
    }

    void frameWidth()
    {
        QFETCH(QVariant, scale);
        QFETCH(int, width);
        // An invalid QVariant stands for a setting that was never stored, so the key is removed
        // instead of written.
        if (scale.isValid())
            Settings::setValue(u"textScale"_s, scale);
        else
            Settings::remove(u"textScale"_s);
        Settings::settle();
        QCOMPARE(SheetFrame::sheetWidth(), width);
        QDialog sheet;
        // The long title would push the sheet wider if it didn't wrap, so the width check below
        // covers the layout as well as the number from sheetWidth().
        auto *frame = new SheetFrame(&sheet, u"A title that is long enough to wrap over several lines of the sheet "
                                             u"instead of widening it beyond its fixed width"_s,
                                     u"Save"_s);
        Q_UNUSED(frame);
        sheet.show();
        QCOMPARE(sheet.width(), width);
        QVERIFY(sheet.height() >= SheetFrame::minimumHeight);
        // The scale is stored in the shared settings, so it is taken out again for the tests that
        // follow.
        Settings::remove(u"textScale"_s);
    }

    // A sheet is shown at the height of the rows the editor gave it, and keeps that height
    // once the event loop has run (it is laid out and painted once); rows that come later
    // (a load that fills the form) still make it grow about its centre.
    void frameOpensAtItsHeight_data()
    {
        // The columns build the form: rows in the first group, then titled sections of four rows
        // and a check each, then rows added once the sheet is open.
        QTest::addColumn<int>("firstGroupRows");
        QTest::addColumn<int>("sections");
        QTest::addColumn<bool>("hideFirstGroup");
        QTest::addColumn<int>("rowsLater");
        QTest::newRow("rows of the first group") << 10 << 0 << false << 0;
        QTest::newRow("titled sections under a hidden group") << 0 << 2 << true << 0;
        QTest::newRow("both, with a wrapping check") << 4 << 1 << false << 0;
        QTest::newRow("rows that arrive after it shows") << 2 << 0 << false << 8;
    }

    void frameOpensAtItsHeight()
    {
        QFETCH(int, firstGroupRows);
        QFETCH(int, sections);
        QFETCH(bool, hideFirstGroup);
        QFETCH(int, rowsLater);
        QWidget window;
        window.setGeometry(100, 100, 1000, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *sheet = new QDialog(&window);
        // Nothing in the test deletes the sheet. The guard shows at the end that the sheet deletes
        // itself when it is rejected.
        QPointer<QDialog> guard = sheet;
        auto *frame = new SheetFrame(sheet, u"Rows"_s, u"Save"_s);
        // Without a save handler the frame is read-only and hides its save button, so an empty one
        // is set to lay out the sheet as an editor would have it.
        frame->setOnSave([] {});
        for (int i = 0; i < firstGroupRows; ++i)
            frame->form()->addRow(u"Field %1"_s.arg(i), new QLineEdit);
        // The form layout sits in a group widget; hiding that widget takes the whole first group
        // out of the height.
        if (hideFirstGroup)
            frame->form()->parentWidget()->hide();
        for (int s = 0; s < sections; ++s) {
            QFormLayout *section = frame->addSection(u"Section %1"_s.arg(s));
            for (int i = 0; i < 4; ++i)
                section->addRow(u"Entry %1"_s.arg(i), new QLineEdit);
            SheetFrame::addCheck(section, u"A switch whose text is long enough to wrap onto a second line of the sheet"_s);
        }
        sheet->open();
        // Read straight after open(), before the event loop runs, so the comparison below catches
        // a sheet that opens at one height and then jumps to another.
        const int shown = sheet->height();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QTest::qWait(50);
        // The case with later rows starts with only two, which may fit into the minimum height, so
        // it is left out here.
        if (rowsLater == 0)
            QVERIFY2(shown > SheetFrame::minimumHeight, qPrintable(u"shown at %1"_s.arg(shown)));
        QCOMPARE(sheet->height(), shown);

        if (rowsLater > 0) {
            const QPoint centre = sheet->frameGeometry().center();
            for (int i = 0; i < rowsLater; ++i)
                frame->form()->addRow(u"Later %1"_s.arg(i), new QLineEdit);
            QVERIFY(QTest::qWaitFor([&] { return sheet->height() > shown; }));
            // One pixel of play is allowed, because a growth by an odd number of pixels can't be
            // split evenly above and below the centre.
            QVERIFY(qAbs(sheet->frameGeometry().center().y() - centre.y()) <= 1);
        }
        sheet->reject();
        QVERIFY(QTest::qWaitFor([&] { return !guard; }));
    }

    // Follows one sheet through its states in order: read-only, editable, not ready to save, busy,
    // showing an error, closed. The counters show which handler ran.
    void frameButtonsAndKeys()
    {
        auto *sheet = new QDialog;
        QPointer<QDialog> guard = sheet;
        auto *frame = new SheetFrame(sheet, u"T"_s, u"Apply"_s);
        auto *field = new QLineEdit;
        frame->form()->addRow(u"F"_s, field);
        int saves = 0, deletes = 0;
        sheet->show();

        // Read-only: only "Close"; Return does nothing.
        QVERIFY(!frame->saveButton()->isVisible() && !frame->deleteButton()->isVisible());
        QCOMPARE(frame->cancelButton()->text(), u"Close"_s);

        // Handlers may be set after the sheet is shown. Setting them ends the read-only state at
        // once: the label turns from Close to Cancel, and the delete button appears.
        frame->setOnSave([&] { ++saves; });
        frame->setOnDelete([&] { ++deletes; });
        QCOMPARE(frame->cancelButton()->text(), u"Cancel"_s);
        QVERIFY(frame->deleteButton()->isVisible());

        frame->setCanSave(false);
        // Return in a field obeys setCanSave as the save button does: no save while it is off, one
        // after it is turned on.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(saves, 0);
        frame->setCanSave(true);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(saves, 1);

        // Busy: spinner, delete and save off; Cancel stays on (the request goes on without
        // the sheet, see saveAnswerAfterSheetClosed).
        frame->setBusy(true);
        QVERIFY(frame->spinner()->isVisible());
        QVERIFY(!frame->saveButton()->isEnabled() && !frame->deleteButton()->isEnabled());
        QVERIFY(frame->cancelButton()->isEnabled());
        // Return must not start a second save while the first is under way, so the count stays at
        // 1.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(saves, 1);
        QVERIFY(sheet->isVisible());
        frame->setBusy(false);

        // An empty error still draws the line; none draws nothing.
        frame->setError(QString());
        QVERIFY(frame->errorLine()->isVisible());
        frame->setError(std::nullopt);
        QVERIFY(!frame->errorLine()->isVisible());

        // Escape closes the sheet without running the delete handler, and the sheet then deletes
        // itself.
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(deletes, 0);
        QVERIFY(QTest::qWaitFor([&] { return !guard; }));
    }

    // --- Audience -------------------------------------------------------------------------

    void flowChecksToggle_data()
    {
        // Keys keep their order and new ones go to the end. Unchecking band in band, x, band
        // leaves only x. Keys that match no current option are kept, so editing doesn't drop them
        // without notice.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("append in order") << QStringList{u"band"_s} << u"tag:drivers"_s << true
                                         << QStringList{u"band"_s, u"tag:drivers"_s};
        QTest::newRow("no duplicate") << QStringList{u"band"_s} << u"band"_s << true << QStringList{u"band"_s};
        QTest::newRow("uncheck removes every copy")
            << QStringList{u"band"_s, u"x"_s, u"band"_s} << u"band"_s << false << QStringList{u"x"_s};
        QTest::newRow("unknown keys stay") << QStringList{u"gone"_s} << u"crew"_s << true
                                           << QStringList{u"gone"_s, u"crew"_s};
    }

    void flowChecksToggle()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, key);
        QFETCH(bool, checked);
        QFETCH(QStringList, after);
        QCOMPARE(FlowChecks::toggled(before, key, checked), after);
    }

    void audiencePicker()
    {
        QWidget form;
        auto &picker = *new AudiencePicker(&form);
        form.show();
        // The form is already shown at this point, so the picker is hidden by its own choice and
        // not because of its parent.
        QVERIFY(!picker.isVisible()); // nothing to offer yet: no space taken
        // The group g1 and the tag t1 share the key band on purpose. Boxes are found by id, but
        // the selection holds keys, so the two boxes stand for one entry.
        const DayOptions o = options(R"({"day_types":[],"groups":[{"id":"g1","key":"band","name":"Band"}],
            "tags":[{"id":"t1","key":"band","name":"Band tag"},{"id":"t2","key":"drivers","name":"Drivers"}]})"_ba);
        picker.setOptions(o);
        QVERIFY(picker.isVisible());
        QStringList reported;
        connect(&picker, &AudiencePicker::selectionChanged, this, [&](const QStringList &s) { reported = s; });
        picker.setSelection({u"stale"_s});
        picker.tags()->box(u"t2"_s)->click();
        picker.groups()->box(u"g1"_s)->click();
        // The selection starts as stale, which has no box. Clicking t2 adds drivers, then g1 adds
        // band. The order follows the clicks, not the layout, and stale stays in front.
        QCOMPARE(reported, (QStringList{u"stale"_s, u"drivers"_s, u"band"_s}));
        // One key in a group and a tag: both boxes follow it.
        QVERIFY(picker.tags()->box(u"t1"_s)->isChecked());
        // Unchecking the tag removes the shared key, so the group's box clears too, and band
        // leaves the list once.
        picker.tags()->box(u"t1"_s)->click();
        QVERIFY(!picker.groups()->box(u"g1"_s)->isChecked());
        QCOMPARE(reported, (QStringList{u"stale"_s, u"drivers"_s}));

        // New options without tags hide only the tag part; the picker stays as long as there are
        // groups to offer.
        picker.setOptions(options(R"({"day_types":[],"groups":[{"id":"g1","key":"band","name":"Band"}],"tags":[]})"_ba));
        QVERIFY(picker.isVisible() && !picker.tags()->isVisible());
    }

    // --- Texts ----------------------------------------------------------------------------

    void germanLookup_data()
    {
        // The lookup needs the exact English text, including the ellipsis character, the curly
        // quotes and the case. A text that isn't in the table comes back unchanged, and %d
        // placeholders stay in the result for the caller to fill.
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("ellipsis") << u"Edit place…"_s << u"Ort bearbeiten …"_s;
        QTest::newRow("plain") << u"Edit place"_s << u"Ort bearbeiten"_s;
        QTest::newRow("quotes") << u"Short-notice change: mark as “Changed” and notify the crew"_s
                                << u"Kurzfristige Änderung: als „Geändert“ markieren und Crew benachrichtigen"_s;
        QTest::newRow("straight quotes stay English") << u"Short-notice change: mark as \"Changed\" and notify the crew"_s
                                                      << u"Short-notice change: mark as \"Changed\" and notify the crew"_s;
        QTest::newRow("case matters") << u"edit place"_s << u"edit place"_s;
        QTest::newRow("placeholders") << u"Done: %d items on %d days."_s << u"Fertig: %d Punkte an %d Tagen."_s;
        QTest::newRow("dash") << u"Automatic (00:00–04:59 = night after)"_s
                              << u"Automatisch (00:00–04:59 = Nacht danach)"_s;
    }

    void germanLookup()
    {
        QFETCH(QString, english);
        QFETCH(QString, german);
        Settings::setValue(u"language"_s, u"de"_s);
        Settings::settle();
        QCOMPARE(L10n::t(english), german);
        Settings::setValue(u"language"_s, u"en"_s);
        Settings::settle();
        // Back in English the same call returns its argument, so the language is read at each
        // lookup and not kept from the first.
        QCOMPARE(L10n::t(english), english);
    }

    void doneMessages_data()
    {
        // Zero items gives its own message whatever the number of days. Otherwise each number
        // picks its own form, and only exactly 1 is singular: 1 and 0 give "1 item on 0 days". The
        // 3/2 row would show the two numbers if they were swapped.
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("nothing") << 0 << 4 << u"Nothing new: these days already have the same times."_s
                                 << u"Nichts Neues: Diese Tage haben schon dieselben Zeiten."_s;
        QTest::newRow("1/1") << 1 << 1 << u"Done: 1 item on 1 day."_s << u"Fertig: 1 Punkt an 1 Tag."_s;
        QTest::newRow("1/0") << 1 << 0 << u"Done: 1 item on 0 days."_s << u"Fertig: 1 Punkt an 0 Tagen."_s;
        QTest::newRow("3/1") << 3 << 1 << u"Done: 3 items on 1 day."_s << u"Fertig: 3 Punkte an 1 Tag."_s;
        QTest::newRow("3/2 in order") << 3 << 2 << u"Done: 3 items on 2 days."_s << u"Fertig: 3 Punkte an 2 Tagen."_s;
    }

    void doneMessages()
    {
        QFETCH(int, items);
        QFETCH(int, days);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(ScheduleToolsSheet::doneText(items, days), english);
        // doneText translates when it is called, so the same numbers give German once the setting
        // has settled. English is restored afterwards.
        Settings::setValue(u"language"_s, u"de"_s);
        Settings::settle();
        QCOMPARE(ScheduleToolsSheet::doneText(items, days), german);
        Settings::setValue(u"language"_s, u"en"_s);
        Settings::settle();
    }

    // --- Small rules ----------------------------------------------------------------------

    void searchAddress_data()
    {
        // Query and tour are percent-encoded as UTF-8: ä becomes %C3%A4, a space %20, & %26 and +
        // %2B, so none of them can end or change a parameter. Without a date the key stays in the
        // address, but with no equals sign.
        QTest::addColumn<QString>("query");
        QTest::addColumn<std::optional<QString>>("date");
        QTest::addColumn<QString>("path");
        QTest::newRow("accents and spaces") << u"Gebäude 9 & Co+"_s << std::optional<QString>(u"2025-03-06"_s)
                                            << u"/places/search?q=Geb%C3%A4ude%209%20%26%20Co%2B&tour=fall%2Fleg%202%3F&date=2025-03-06"_s;
        QTest::newRow("no date") << u"Olympia"_s << std::optional<QString>()
                                 << u"/places/search?q=Olympia&tour=fall%2Fleg%202%3F&date"_s;
    }

    void searchAddress()
    {
        QFETCH(QString, query);
        QFETCH(std::optional<QString>, date);
        QFETCH(QString, path);
        QCOMPARE(PlaceSearch::path(query, fall, date), path);
    }

    void searchTrim()
    {
        // Trimming covers Unicode spaces such as the no-break space and the em space as well as
        // tabs.
        QCOMPARE(PlaceSearch::trimmed(u"\u00a0\t Köln \u2003"_s), u"Köln"_s);
        // A line break is not trimmed: the leading space goes, and the newline at the end stays.
        QCOMPARE(PlaceSearch::trimmed(u" ab\n"_s), u"ab\n"_s);
    }

    void supportLines()
    {
        // LF, CRLF and the Unicode line separator U+2028 all end a line. Empty lines are dropped,
        // but spaces within a line are kept, so "  Mira  " comes out as typed.
        QCOMPARE(ShowEditor::lines(u"Lake Harbour\n\n  Mira  \r\nThird\u2028Fourth\n"_s),
                 (QStringList{u"Lake Harbour"_s, u"  Mira  "_s, u"Third"_s, u"Fourth"_s}));
    }
};

QTEST_MAIN(DayEditPartsTest)
#include "tst_dayedit_parts.moc"
