// Day editing from the day sheet against the stand-in: a schedule item added with the
// editor, edited, the day's place changed through the place search, the item deleted, the
// day sheet redrawn after each reload; and every editor in German, as screenshots.

#include "DayEditTest.h"

#include "core/L10n.h"
#include "days/ContactEditor.h"
#include "days/DayDetailView.h"
#include "days/DayEditTexts.h"
#include "days/DayEditors.h"
#include "days/DayTypeMenu.h"
#include "days/EventEditor.h"
#include "days/EventRow.h"
#include "days/NoteEditor.h"
#include "design/PlaceEditor.h"
#include "days/ScheduleToolsSheet.h"
#include "design/SheetFrame.h"
#include "days/ShowEditor.h"
#include "design/AppLook.h"
#include "support/AllTexts.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace dayedit;
using namespace Qt::StringLiterals;

namespace {

// Keeps only visible rows, because findChildren also returns hidden ones. A widget counts as
// visible only once its ancestors are shown, so the list stays empty until the view has been
// shown.
QStringList rowNames(QWidget *view)
{
    QStringList names;
    for (EventRow *row : view->findChildren<EventRow *>()) {
        if (row->isVisible())
            names.append(row->event().name);
    }
    return names;
}

// Matches the whole name and returns null when no visible row has it, so callers wait for a result
// before they use it. They look the row up again each time instead of keeping the pointer across a
// redraw.
EventRow *row(QWidget *view, const QString &name)
{
    for (EventRow *r : view->findChildren<EventRow *>()) {
        if (r->isVisible() && r->event().name == name)
            return r;
    }
    return nullptr;
}

// A substring is enough: the text may stand inside a longer label line.
bool shows(QWidget *view, const QString &text)
{
    for (QLabel *label : view->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text().contains(text))
            return true;
    }
    return false;
}

} // namespace

class DayEditFlowTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"core"_s};

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        AppLook::install(false);
        // The client reset and the sign-in both need the server's address, so it has to be running
        // first. A failed check here makes Qt Test skip the test functions.
        QVERIFY(m_server.start());
    }

    // Qt Test calls this before each test function and each data row, so records changed by one
    // run don't reach the next. The client side is reset inside the tests, because they differ in
    // language.
    void init()
    {
        freshServer(m_server);
    }

    // One chain in which each step needs the one before: the item added as Lunch is renamed,
    // survives the change of place, and is then deleted under its new name.
    void addEditPlaceDelete()
    {
        resetEverything(m_server);
        AppStore store;
        QVERIFY(signIn(store, m_server));
        QVERIFY(openDay(store, spring, showDay));
        DayDetailView view(store);
        view.resize(900, 900);
        view.show();
        QVERIFY(QTest::qWaitFor([&] { return rowNames(&view).contains(u"Soundcheck"_s); }));

        // Add.
        view.open(DaySheet::newEvent(u"13"_s));
        // The QPointer turns null when the dialog is destroyed, and the waits on !editor below use
        // that to see that the sheet has closed. The cast also gives null if another kind of sheet
        // opened.
        QPointer<EventEditor> editor = qobject_cast<EventEditor *>(view.sheetDialog());
        QVERIFY(editor);
        // Typing starts only after the load, so that filling the form can't mix with the keys.
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QTest::keyClicks(editor->nameField(), u"Lunch"_s);
        QTest::keyClick(editor->nameField(), Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        QVERIFY(QTest::qWaitFor([&] { return row(&view, u"Lunch"_s); }));
        // The bare hour given to newEvent becomes a full time: 13 is stored as 13:00.
        QCOMPARE(row(&view, u"Lunch"_s)->event().startLocal, u"13:00"_s);

        // Edit, from the row.
        emit row(&view, u"Lunch"_s)->clicked();
        editor = qobject_cast<EventEditor *>(view.sheetDialog());
        QVERIFY(editor);
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded(); }));
        QCOMPARE(editor->nameField()->text(), u"Lunch"_s);
        editor->nameField()->setText(u"Catering lunch"_s);
        editor->endField()->setText(u"14"_s);
        editor->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        QVERIFY(QTest::qWaitFor([&] { return row(&view, u"Catering lunch"_s); }));
        // The rename must change the existing item, not add a second one beside it.
        QVERIFY(!row(&view, u"Lunch"_s));
        QCOMPARE(row(&view, u"Catering lunch"_s)->event().endLocal, u"14:00"_s);

        // The place, through the search.
        view.open(DaySheet::place());
        QPointer<PlaceEditor> place = qobject_cast<PlaceEditor *>(view.sheetDialog());
        QVERIFY(place);
        QVERIFY(QTest::qWaitFor([&] { return place->isLoaded(); }));
        QTest::keyClicks(place->queryField(), u"olympia"_s);
        // Results arrive later, and first() needs a list that isn't empty.
        QVERIFY(QTest::qWaitFor([&] { return !place->resultRows().isEmpty(); }));
        static_cast<QPushButton *>(place->resultRows().first())->click();
        place->frame()->saveButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !place; }));
        QVERIFY(QTest::qWaitFor([&] { return shows(&view, u"Olympia Theatre"_s); }));
        QCOMPARE(store.day()->tz, u"Europe/Dublin"_s);
        // The list of days is checked apart from the open day, with its own wait. Index 1 is the
        // day being edited.
        QVERIFY(QTest::qWaitFor([&] { return store.days().at(1).place == u"Olympia Theatre"_s; }));

        // Delete.
        emit row(&view, u"Catering lunch"_s)->clicked();
        editor = qobject_cast<EventEditor *>(view.sheetDialog());
        QVERIFY(editor);
        QVERIFY(QTest::qWaitFor([&] { return editor->isLoaded() && editor->frame()->deleteButton()->isVisible(); }));
        editor->frame()->deleteButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !editor; }));
        QVERIFY(QTest::qWaitFor([&] { return !row(&view, u"Catering lunch"_s); }));
        // A view without rows would also pass the check above. Seeing Soundcheck shows that the
        // day was drawn again and lost only the deleted item.
        QVERIFY(QTest::qWaitFor([&] { return rowNames(&view).contains(u"Soundcheck"_s); }));
        shot(&view, u"dayedit-flow-after"_s);
    }

    // Every editor with its texts in German, for a reviewer.
    void germanEditors_data()
    {
        // The number is an index into the sheets array in germanEditors, so both orders must
        // match: 4 picks DaySheet::place(), titled "Ort & Tagestyp" and saved as
        // dayedit-de-place.png.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("new event") << 0 << u"event-new"_s << u"Neuer Programmpunkt"_s;
        QTest::newRow("event") << 1 << u"event-edit"_s << u"Programmpunkt"_s;
        QTest::newRow("note") << 2 << u"note-new"_s << u"Neue Notiz"_s;
        QTest::newRow("contact") << 3 << u"contact"_s << u"Neuer Kontakt"_s;
        QTest::newRow("place") << 4 << u"place"_s << u"Ort & Tagestyp"_s;
        QTest::newRow("show") << 5 << u"show"_s << u"Show"_s;
        QTest::newRow("tools") << 6 << u"tools"_s << u"Vorlagen & Tage kopieren"_s;
    }

    void germanEditors()
    {
        QFETCH(int, which);
        QFETCH(QString, name);
        QFETCH(QString, title);
        resetEverything(m_server, u"de"_s);
        AppStore store;
        QVERIFY(signIn(store, m_server));
        QVERIFY(openDay(store, spring, showDay));
        const DaySheet sheets[] = {DaySheet::newEvent(u"15"_s), DaySheet::editEvent(u"ev-sound"_s),
                                   DaySheet::newNote(), DaySheet::newContact(), DaySheet::place(),
                                   DaySheet::show(), DaySheet::tools()};
        // The dialog is created without a parent, so the test deletes it at the end.
        QPointer<QDialog> dialog = DayEditors::create(sheets[which], store, nullptr);
        QVERIFY(dialog);
        dialog->show();
        SheetFrame *frame = dialog->findChild<SheetFrame *>();
        QCOMPARE(frame->titleLabel()->text(), title);
        QCOMPARE(frame->cancelButton()->text(), u"Abbrechen"_s);
        QTest::qWait(700); // loads, options and searches settle
        // Only the place row passes this cast. Its search is run so that the screenshot shows
        // results too.
        if (auto *place = qobject_cast<PlaceEditor *>(dialog.data())) {
            place->queryField()->setText(u"Köln"_s);
            QVERIFY(QTest::qWaitFor([&] { return !place->resultRows().isEmpty(); }));
        }
        dialog->adjustSize();
        QTest::qWait(50);
        const QString path = shot(dialog, u"dayedit-de-"_s + name);
        QVERIFY(QFile::exists(path));
        delete dialog;
    }

    void germanDayTypeMenu()
    {
        resetEverything(m_server, u"de"_s);
        AppStore store;
        QVERIFY(signIn(store, m_server));
        QVERIFY(openDay(store, spring, showDay));
        QWidget host;
        auto *menu = new DayTypeMenu(store, std::nullopt, &host);
        host.show();
        // The test never calls load itself; it waits for the shared model to have options before
        // it opens the picker.
        QVERIFY(QTest::qWaitFor([&] { return DayEditModel::shared().options().has_value(); }));
        QCOMPARE(menu->button()->toolTip(), u"Tagestyp ändern"_s);
        menu->toggle();
        QVERIFY(menu->picker());
        menu->picker()->adjustSize();
        shot(menu->picker(), u"dayedit-de-daytype"_s);
    }
};

QTEST_MAIN(DayEditFlowTest)
#include "tst_dayedit_flow.moc"
