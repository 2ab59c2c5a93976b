// Questions before destructive steps across the program, in one window with every area's
// screens against the stand-in: Return never confirms, a refresh that rebuilds the screen
// while the question is open leaves the question acting on what it named (or closed), and a
// session that ends under an open question, chooser, context menu or alert crashes nothing.

#include "account/views/AccountScreens.h"
#include "advance/views/AdvanceScreens.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminFinancePane.h"
#include "admin/views/AdminScreens.h"
#include "app/ShellScreens.h"
#include "app/views/AppWindow.h"
#include "app/views/RootView.h"
#include "comms/views/CommsScreens.h"
#include "comms/views/CommsRowList.h"
#include "comms/views/InboxListView.h"
#include "company/CompanyModel.h"
#include "company/CompanySection.h"
#include "company/CompanyTexts.h"
#include "company/views/CompanyArtistSheet.h"
#include "company/views/CompanyArtistsPane.h"
#include "company/views/CompanyColorButton.h"
#include "company/views/CompanyDayTypesPane.h"
#include "company/views/CompanySettingsPane.h"
#include "company/views/CompanyTeamRows.h"
#include "company/views/CompanyScreens.h"
#include "app/Updater.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/Desktop.h"
#include "crew/views/CrewScreens.h"
#include "days/DaysScreens.h"
#include "design/SheetFrame.h"
#include "design/AppLook.h"
#include "design/Ask.h"
#include "files/FilesModel.h"
#include "files/views/FilesDetailView.h"
#include "files/views/FilesListView.h"
#include "files/views/FilesScreens.h"
#include "guests/views/GuestsScreens.h"
#include "merch/MerchModel.h"
#include "merch/MerchSelection.h"
#include "merch/views/MerchItemPane.h"
#include "merch/views/MerchScreens.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"
#include "money/MoneySheet.h"
#include "money/views/MoneyReceiptEditor.h"
#include "money/views/MoneyScreens.h"
#include "money/views/MoneyTicketImportSheet.h"
#include "plan/views/PlanBookScreens.h"
#include "plan/views/PlanBusScreens.h"
#include "plan/views/PlanImportScreens.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanGearTable.h"
#include "plan/views/PlanBunksPage.h"
#include "plan/views/PlanGearPage.h"
#include "plan/views/PlanTourPage.h"
#include "plan/PlanBusModel.h"
#include "plan/PlanGearModel.h"
#include "app/StoreNavigation.h"
#include "comms/CommsNavigation.h"
#include "plan/views/PlanScreens.h"
#include "standin/StandinServer.h"
#include "main/Areas.h"
#include "support/Await.h"
#include "support/FreshStart.h"
#include "support/Questions.h"
#include "support/Shown.h"
#include "support/walk/WalkWidgets.h"
#include "travel/TravelKind.h"
#include "travel/TravelModel.h"
#include "travel/views/TravelDetailPage.h"
#include "travel/views/TravelScreens.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Path prefix of the tour that openWindow selects as "winter-run". The expected request paths of
// tour records are built on it, so the id here and the one selected there have to stay the same.
const QString tour = u"/api/v1/tours/winter-run"_s;

// A day of the demo tour, as the stand-in dates it.
QString day(int fromToday)
{
    // Counted from the day of the run, so day(-5) is five days ago in yyyy-MM-dd form. Selections
    // and expected paths both use it, which keeps them in step with records dated relative to
    // today.
    return QDate::currentDate().addDays(fromToday).toString(Qt::ISODate);
}

// What a user does with the open question.
enum class Then { pressReturn, refreshThenConfirm, sessionEnds, switcherThenConfirm, notificationThenConfirm };


// The same in every window of the application: sheets, choosers and alerts are windows of their
// own.
template <class T>
T *onScreen(const std::function<bool(T *)> &which = {}, int ms = 5000)
{
    // Polls until a visible widget of type T passes the filter, and gives null after ms. With ms
    // at 0 the condition is still tried once, which makes the call a plain look at the screen, as
    // the acted checks below use it.
    T *found = nullptr;
    (void)QTest::qWaitFor([&] {
        // findChildren leaves out the widget it is called on, so a window that is itself a T (a
        // QFileDialog, a QMenu) is put in front of its children by hand.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            QList<T *> all = top->findChildren<T *>();
            if (auto *self = qobject_cast<T *>(top))
                all.prepend(self);
            // The loop does not stop at a match, so with several visible matches the last one
            // visited is returned. Pass a filter where more than one widget of the type can be on
            // screen.
            for (T *w : all)
                if (w->isVisible() && (!which || which(w)))
                    found = w;
        }
        return found != nullptr;
    }, ms);
    return found;
}

QAbstractButton *buttonTitled(const QString &title)
{
    // The text has to match exactly, including the "…" of "Choose…". A button that is still
    // disabled counts as not there yet, so this waits up to five seconds for it to become usable
    // and then gives null.
    return onScreen<QAbstractButton>([&](QAbstractButton *b) { return b->text() == title && b->isEnabled(); });
}

// A right click at `at`, as the window system delivers it.
void rightClick(QWidget *widget, const QPoint &at)
{
    // Simulated mouse clicks on a widget bring no context menu event with them, so the event is
    // built here. It carries the position twice, in widget and in screen coordinates, because a
    // handler may place its menu by either.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// A right click on a row of a list.
bool rightClickRow(QListWidget *list, QListWidgetItem *item)
{
    if (!list || !item)
        return false;
    // Scrolling comes first: the rectangle of an item outside the visible part lies outside the
    // viewport, and the click would miss. The event goes to the viewport, not the list, because
    // visualItemRect is in viewport coordinates.
    list->scrollToItem(item);
    rightClick(list->viewport(), list->visualItemRect(item).center());
    return true;
}

// The row of a list that carries `value` in `role`.
QListWidgetItem *rowWith(QListWidget *list, int role, const QString &value)
{
    // A null list skips the loop and gives null, so callers can pass the result straight to
    // rightClickRow, which turns a null list or item into false. With duplicates the first row
    // wins.
    for (int i = 0; list && i < list->count(); ++i)
        if (list->item(i)->data(role).toString() == value)
            return list->item(i);
    return nullptr;
}

// Clicks the entry of an open menu.
bool clickEntry(QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions())
        if (action->text() == title) {
            // Clicks the place where the entry is drawn instead of triggering the action, so the
            // menu handles the mouse and closes as it does for a user. The title has to equal the
            // action's whole text.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return true;
        }
    return false;
}

// Types a path into a file chooser's name field and clicks its Open or Save button.
bool choosePath(QFileDialog *dialog, const QString &path)
{
    // These are the object names inside Qt's own file dialog. A native dialog of the platform has
    // no such children, and the function then returns false without touching anything.
    auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
    auto *buttons = dialog->findChild<QDialogButtonBox *>(u"buttonBox"_s);
    if (!name || !buttons)
        return false;
    // The user goes to the file's folder and types its name.
    dialog->setDirectory(QFileInfo(path).absolutePath());
    // Only the file name is typed, so the folder has to be set before this. For a path ending in
    // "out/books.csv" the dialog goes to "out" and the field receives "books.csv". Clearing first
    // keeps a suggested name from being joined to the typed one.
    name->clear();
    // Typed key by key, as a keyboard sends them (characters beyond ASCII as their text).
    for (const QChar c : QFileInfo(path).fileName()) {
        // A line edit inserts the text an event carries, whatever its key code, so Key_unknown
        // with the character as text works for "a" as well as for "€". Going through key events
        // also drives the completion and the state of the accept button, as typing does.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(name, &press);
        QApplication::sendEvent(name, &release);
    }
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->hide(); // the name completion's list
    // The accept button is a different standard button in each mode: Save for the books export,
    // Open for the uploads. Asking for the wrong one gives null, which the next check turns into
    // false.
    QPushButton *accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                          : QDialogButtonBox::Open);
    if (!accept || !accept->isEnabled())
        return false;
    QTest::mouseClick(accept, Qt::LeftButton);
    return true;
}

// Answers whatever is open as a user does: a chooser takes `path` (a colour chooser its colour),
// a menu runs `entry`, a question its action.
void answer(QWidget *open, const QString &path, const QString &entry)
{
    // The kind of window decides how it is answered; path matters only to a file chooser and entry
    // only to a menu. A failed check here ends this function, not the calling test: the failure is
    // recorded and the caller runs on, so callers must cope with an answer that did not happen.
    if (auto *files = qobject_cast<QFileDialog *>(open)) {
        QVERIFY(choosePath(files, path));
    } else if (auto *colours = qobject_cast<QColorDialog *>(open)) {
        auto *buttons = colours->findChild<QDialogButtonBox *>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
        // No colour is picked before OK, so the chooser hands back the colour it came up with. The
        // acted check of the day type colour relies on that.
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    } else if (auto *menu = qobject_cast<QMenu *>(open)) {
        QVERIFY2(clickEntry(menu, entry), qPrintable(entry));
    } else if (qobject_cast<QMessageBox *>(open)) {
        QVERIFY(test::answerQuestion());
    } else {
        QFAIL("nothing to answer");
    }
    // Lets reactions already queued by the click run before the caller looks at the outcome.
    // Replies from the service take longer, which is why callers wait or poll afterwards.
    QCoreApplication::processEvents();
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a Then through QVariant. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(Then)

class QuestionsTest : public QObject {
    Q_OBJECT

    standin::Server m_server{u"demo"_s};
    // Declared before the two windows, which are built on a reference to it. Members are destroyed
    // in reverse order, so the store outlives both even if cleanup did not run.
    std::unique_ptr<AppStore> m_store;
    std::unique_ptr<RootView> m_root;
    std::unique_ptr<AppWindow> m_platform; // the platform console's window, where a row opens it
    // One folder for the whole run, removed with the test object. Files written for one row are
    // still there in the next, which matters to a row that checks whether a file has appeared.
    QTemporaryDir m_files; // what the choosers are given
    // Filled by the hook set in initTestCase and emptied by openWindow, so it holds what the
    // current row opened.
    QList<QUrl> m_opened;  // what the desktop was asked to open

    void openWindow()
    {
        test::startAfresh(m_server.baseUrl());
        m_server.reset(); // every row starts from the demo's own records
        // Canned replies last until they are cleared. The 401 of endSession would otherwise answer
        // this row's first refresh too, and the altered file listing would stay in place for the
        // rows after it.
        m_server.clearReplies();
        m_server.clearRequests();
        m_opened.clear();
        m_store = std::make_unique<AppStore>();
        // The awaited value tests false when the login succeeded, hence the negation. This
        // function runs from init, so a failed check here makes QtTest skip the row's test
        // function instead of running it without a session.
        QVERIFY(!test::await(m_store->login(u"demo@roadbrindle.app"_s, u"demo"_s, m_server.baseUrl())));
        m_root = std::make_unique<RootView>(*m_store);
        m_root->resize(1280, 820);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        m_store->setSelectedTourID(u"winter-run"_s);
        // Choosing the tour starts loads that finish later. The rows go to tour sections straight
        // away, so both the days and the access have to be there before init returns.
        QTRY_VERIFY_WITH_TIMEOUT(m_store->daysLoaded() && m_store->access(), 10000);
    }

    // The refresh that the Refresh command and the five-minute timer run; the areas reload
    // with it.
    void refresh()
    {
        test::await(m_store->refresh(true));
        // The await covers the store's own refresh. The areas reload in its wake, and this pause
        // gives their answers time to land and the screens time to be rebuilt under whatever is
        // open.
        QTest::qWait(300);
    }

    // The service no longer knows the session: the next request is answered 401, the app signs
    // out and drops the signed-in window tree.
    void endSession()
    {
        // The reply stays in force for the rest of the row, so a later attempt to load the tours
        // is refused as well. openWindow removes it before the next login.
        m_server.setReply(u"GET"_s, u"/api/v1/tours"_s, standin::Reply{401, "{\"error\":\"unauthorized\"}"_ba});
        test::await(m_store->refresh(true));
        // An empty user is the sign that the store has signed out. The pause after it lets the
        // event loop run, so that widgets deleted later are really gone when the test looks at its
        // pointers.
        QTRY_VERIFY(!m_store->user());
        QTest::qWait(100);
    }

    // How many requests of `method` went to a path ending in `suffix`.
    qsizetype sent(const QString &method, const QString &suffix) const
    {
        // Matching the end of the path lets a caller name just the record: "/g-1" finds the DELETE
        // of that gear item whatever stands before it. It also keeps neighbours apart, since a
        // POST ending in "/files/f-plot/version" does not count for "/files".
        qsizetype n = 0;
        for (const auto &request : m_server.requests())
            if (request.method == method && request.path.endsWith(suffix))
                ++n;
        return n;
    }

    QString requestsSeen() const
    {
        // Text for failure messages, such as "GET /api/v1/tours, DELETE
        // /api/v1/company/team/u-tom", in the order of the server's log. It covers what was logged
        // since the last clearRequests.
        QStringList seen;
        for (const auto &request : m_server.requests())
            seen << request.method + u' ' + request.path;
        return seen.join(u", "_s);
    }

    // The artist sheet of `id`, opened from the artists as a double click on its row does.
    CompanyArtistSheet *artistSheet(const QString &id)
    {
        m_store->setAppArea(AppArea::company);
        CompanyModel::shared().setSelection(CompanySection::artists);
        // A pane counts as shown once its list contains the artist; before that, edit would be
        // asked for an id the list does not hold yet.
        CompanyArtistsPane *pane = test::shown<CompanyArtistsPane>(m_root.get(), [&](CompanyArtistsPane *p) { return p->shownIds().contains(id); });
        if (!pane)
            return nullptr;
        pane->edit(id);
        CompanyArtistSheet *sheet = pane->sheet();
        // The sheet opens before its record has arrived. Waiting for the artist means callers get
        // a sheet whose buttons act on a loaded record; a sheet that stays empty for five seconds
        // gives null, like one that did not open.
        if (!sheet || !QTest::qWaitFor([&] { return sheet->artist().has_value(); }, 5000))
            return nullptr;
        return sheet;
    }

    // Opens the screen of a case and asks its question.
    bool ask(const QString &which)
    {
        // Each branch goes to a screen, selects a demo record by id, waits for the control that
        // asks, and uses it. False at any step becomes "the question did not open" in the test. A
        // name that matches no branch falls through to the last line, where no question is open.
        // The names are the first column of destructiveQuestions_data.
        QWidget *root = m_root.get();
        if (which == u"transfer"_s || which == u"hotel"_s) {
            m_store->setSection(TourSection::travel);
            TravelModel::shared().setKind(TravelKind::all);
            // The section gets time to come up and load its records before a selection names one
            // of them. The same pause stands before the selections in the other tour sections.
            QTest::qWait(600);
            // Selections in travel carry a prefix for the kind of record: "h:" with h-belfast,
            // "t:" with t-taxi-venue. The part after the prefix is the id that ends the DELETE
            // path expected in the table.
            TravelModel::shared().setSelection(which == u"hotel"_s ? u"h:h-belfast"_s : u"t:t-taxi-venue"_s);
            TravelDetailPage *page = test::shown<TravelDetailPage>(root, [](TravelDetailPage *p) { return p->deleteButton() != nullptr; });
            if (!page)
                return false;
            QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        } else if (which == u"day type"_s) {
            m_store->setAppArea(AppArea::company);
            CompanyModel::shared().setSelection(CompanySection::dayTypes);
            // Found by id, as the test may run with other day types in the same list. The expected
            // path ends in this id too, so a question that named another row would be noticed.
            CompanyDayTypeRow *row = test::shown<CompanyDayTypeRow>(root, [](CompanyDayTypeRow *r) { return r->type().id == u"dt-tv"_s; });
            if (!row)
                return false;
            row->askDelete();
        } else if (which == u"file"_s) {
            m_store->setSection(TourSection::files);
            QTest::qWait(600);
            FilesModel::shared().setSelection(u"f-plot"_s);
            FilesDetailView *detail = test::shown<FilesDetailView>(root);
            if (!detail)
                return false;
            QTest::qWait(200);
            detail->confirmDelete();
        } else if (which == u"merch item"_s) {
            m_store->setSection(TourSection::merch);
            QTest::qWait(600);
            MerchModel::shared().setSelection(MerchSelection::forItem(u"i-shirt"_s));
            MerchItemPane *pane = test::shown<MerchItemPane>(root);
            if (!pane)
                return false;
            pane->confirmDelete();
        } else if (which == u"count"_s) {
            m_store->setSection(TourSection::money);
            QTest::qWait(600);
            // The show is keyed by its day and "jv". The table builds the expected path from the
            // same day(-5), with the count's id made of that day and "jv-1".
            MoneyModel::shared().setSelection(MoneySelection::showKey(day(-5), u"jv"_s));
            // The last count of the show (its earliest).
            QToolButton *remove = test::shown<QToolButton>(root, [](QToolButton *b) { return b->objectName() == u"deleteCount"_s; });
            if (!remove)
                return false;
            QTest::mouseClick(remove, Qt::LeftButton);
        } else if (which == u"budget line"_s) {
            m_store->setSection(TourSection::money);
            QTest::qWait(600);
            MoneyModel::shared().setSelection(u"budget"_s);
            // Each budget line has a menu button of the same object name, so the accessible name
            // picks out the Nightliner line, whose id in the expected path is bl1.
            QToolButton *more = test::shown<QToolButton>(root, [](QToolButton *b) {
                return b->objectName() == u"lineMenu"_s && b->accessibleName() == u"More Nightliner"_s;
            });
            if (!more || !more->menu())
                return false;
            // The action is triggered without showing the menu, since the question is what matters
            // here; the menus themselves are opened in openWhileTheScreenChanges. If no entry has
            // this text nothing is triggered, and the last line of ask reports false.
            for (QAction *action : more->menu()->actions())
                if (action->text() == u"Delete"_s)
                    action->trigger(); // the entry of the row's menu
        } else if (which == u"member"_s) {
            m_store->setAppArea(AppArea::company);
            CompanyModel::shared().setSelection(CompanySection::team);
            CompanyMemberRow *row = test::shown<CompanyMemberRow>(root, [](CompanyMemberRow *r) { return r->texts().contains(u"Tom Berger"_s); });
            if (!row || !row->actions() || !row->actions()->menu())
                return false;
            for (QAction *action : row->actions()->menu()->actions())
                if (action->text() == u"Remove from team"_s)
                    action->trigger();
        } else if (which == u"archive"_s) {
            m_store->setSection(TourSection::plan);
            PlanModel::shared().setPage(PlanPage::tour);
            PlanTourPage *page = test::shown<PlanTourPage>(root);
            if (!page)
                return false;
            page->askArchive();
        } else if (which == u"vehicle"_s) {
            m_store->setSection(TourSection::plan);
            PlanModel::shared().setPage(PlanPage::bunks);
            PlanBunksPage *page = test::shown<PlanBunksPage>(root);
            // The plan read for this window (an earlier case may have deleted the vehicle).
            const auto &bunks = PlanBusModel::shared().data();
            // Looks the vehicle up afresh on each call. The pointer leads into the model's current
            // data, which the next load may replace, so it is not kept across the wait: the call
            // after the wait fetches it again.
            const auto star = [&]() -> const PlanVehicle * {
                if (bunks)
                    for (const PlanVehicle &v : bunks->vehicles)
                        if (v.id == u"v-star"_s)
                            return &v;
                return nullptr;
            };
            // The model is shared by the whole process and can still hold the plan of the previous
            // row. Requiring that loading has ended and that v-star is present rules out both an
            // old plan and one half way in.
            if (!page || !QTest::qWaitFor([&] { return !PlanBusModel::shared().loading() && star(); }, 5000))
                return false;
            page->askDelete(*star());
        } else if (which == u"gear copy"_s) {
            m_store->setSection(TourSection::plan);
            PlanModel::shared().setPage(PlanPage::gear);
            PlanGearPage *page = test::shown<PlanGearPage>(root);
            const auto &gear = PlanGearModel::shared().data();
            // The other tours are optional inside optional data, so three things are checked in
            // turn: the gear has loaded, it came with the list, and the list has an entry. Only
            // then is first() allowed, as it needs a list that is not empty.
            if (!page || !QTest::qWaitFor([&] { return gear && gear->otherTours && !gear->otherTours->isEmpty(); }, 5000))
                return false;
            page->askCopy(gear->otherTours->first());
        } else if (which == u"artist"_s || which == u"artist merge"_s) {
            CompanyArtistSheet *sheet = artistSheet(which == u"artist"_s ? u"a-northern"_s : u"a-saltwater"_s);
            if (!sheet)
                return false;
            if (which == u"artist"_s) {
                QTest::mouseClick(sheet->frame()->deleteButton(), Qt::LeftButton);
            } else {
                // The merge targets come with the artist's whole record.
                if (!QTest::qWaitFor([&] { return sheet->mergePicker() != nullptr; }, 5000))
                    return false;
                // The target is found by the id stored with the entry, not by its place in the
                // list. Were it not offered, findData would give -1 and the picker would be left
                // with nothing chosen.
                sheet->mergePicker()->setCurrentIndex(sheet->mergePicker()->findData(u"a-juniper"_s));
                QTest::mouseClick(sheet->mergeButton(), Qt::LeftButton);
            }
        }
        // Success is judged by the question on screen, not by the click. A control that was found
        // but asked nothing therefore gives false as well.
        return test::openQuestion() != nullptr;
    }

    // What a user opens over a screen that a refresh rebuilds or a sign-out drops: a file or
    // colour chooser, a row's context menu, the update alert. `open` opens it as a user does and
    // gives what shows; the answer gives a chooser `path`, runs the menu's `entry` or the
    // alert's action; `acted` says the answer reached the record the screen named.
    struct Site {
        // Gives null as soon as one step on the way fails, which the test reports as "it did not
        // open". A name that site does not know leaves this function empty, and the test checks
        // for that first.
        std::function<QWidget *()> open;
        // Used only when a file chooser is open when the test answers; empty for the colour
        // chooser, the menus and the alerts.
        QString path;
        QString entry;
        // Polled for up to 30 seconds after a refresh, but asked once after a sign-out. It
        // therefore has to be quick, change nothing, and cope with a screen that is gone; the
        // checks that search the screen pass 0 ms for this reason.
        std::function<bool()> acted;
        // After the session ends, acted has to equal this flag: false for a site tied to the
        // session, true where the answer must still work.
        bool outlivesSession = false; // belongs to no session: still answers after a sign-out
    };

    QString fileOf(const QString &name, const QByteArray &content = "x")
    {
        const QString path = m_files.filePath(name);
        // A name ending in .png gets a real 8 by 8 image and ignores content, so that whatever
        // reads the file can decode it. Other names get the bytes given, one "x" by default.
        if (name.endsWith(u".png"_s)) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            image.save(path);
        } else {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(content);
        }
        return path;
    }

    Site site(const QString &name)
    {
        // The functions put into the Site run after this one has returned, so they copy root and
        // the small helpers; references to these locals would dangle by then. Files made with
        // fileOf are written right here, before open is called.
        QWidget *root = m_root.get();
        // A file chooser's first opening reads the folder and the icon theme: it takes its time.
        const auto chooser = [] { return static_cast<QWidget *>(onScreen<QFileDialog>({}, 15000)); };
        // The casts give each helper, and each return in the open functions, the one type QWidget
        // *. A lambda without a stated return type needs all its returns to agree, so even the
        // null pointers are cast.
        const auto menu = [] { return static_cast<QWidget *>(onScreen<QMenu>()); };
        // Takes the result of a lookup as it is: null gives false, so finding and clicking fit
        // into one condition and a button that did not show ends the opening.
        const auto click = [](QAbstractButton *button) {
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            return button != nullptr;
        };
        if (name == u"receipt file"_s)
            return {[=, this] {
                        m_store->setSection(TourSection::money);
                        QTest::qWait(600);
                        MoneyModel::shared().setSelection(u"receipts"_s);
                        if (!click(buttonTitled(u"Add receipt"_s)) || !onScreen<MoneyReceiptEditor>())
                            return static_cast<QWidget *>(nullptr);
                        QTest::qWait(300); // the editor settles into its sheet
                        if (!click(buttonTitled(u"Choose…"_s)))
                            return static_cast<QWidget *>(nullptr);
                        return chooser();
                    },
                    fileOf(u"receipt.pdf"_s, "%PDF-1.4\n"), {}, [] {
                        auto *editor = onScreen<MoneyReceiptEditor>({}, 0);
                        // Choosing a receipt sends nothing yet, so the proof is the file held by
                        // the editor on screen. After a sign-out the editor is no longer found and
                        // the same check gives false.
                        return editor && editor->file() && editor->file()->name == u"receipt.pdf"_s;
                    }};
        if (name == u"ticket report file"_s)
            return {[=, this] {
                        m_store->setSection(TourSection::money);
                        QTest::qWait(600);
                        MoneyModel::shared().setSheet(MoneySheet::forTickets()); // "Read ticket report"
                        if (!onScreen<MoneyTicketImportSheet>())
                            return static_cast<QWidget *>(nullptr);
                        QTest::qWait(300); // the sheet settles
                        if (!click(buttonTitled(u"Choose file…"_s)))
                            return static_cast<QWidget *>(nullptr);
                        return chooser();
                    },
                    fileOf(u"tickets.csv"_s, "date,sold\n"), {}, [] {
                        auto *sheet = onScreen<MoneyTicketImportSheet>({}, 0);
                        // The sheet has to be open and a label has to read exactly the chosen
                        // file's name. Both are looked up anew, since the refresh may have
                        // replaced the widgets seen when the chooser opened.
                        return sheet && onScreen<QLabel>([](QLabel *l) { return l->text() == u"tickets.csv"_s; }, 0);
                    }};
        if (name == u"file new version"_s)
            return {[=, this] {
                        m_store->setSection(TourSection::files);
                        QTest::qWait(600);
                        // The selection names the file the new version is for. The check counts
                        // one POST to f-plot's own version path; the log is emptied after the
                        // chooser opens, so nothing from the way there is counted.
                        FilesModel::shared().setSelection(u"f-plot"_s);
                        if (!test::shown<FilesDetailView>(root) || !click(buttonTitled(u"New version…"_s)))
                            return static_cast<QWidget *>(nullptr);
                        return chooser();
                    },
                    fileOf(u"plot.png"_s), {}, [this] { return sent(u"POST"_s, tour + u"/files/f-plot/version"_s) == 1; }};
        if (name == u"company logo"_s)
            return {[=, this] {
                        m_store->setAppArea(AppArea::company);
                        CompanyModel::shared().setSelection(CompanySection::settings);
                        if (!test::shown<CompanySettingsPane>(root) || !click(buttonTitled(u"Replace image…"_s)))
                            return static_cast<QWidget *>(nullptr);
                        return chooser();
                    },
                    fileOf(u"logo.png"_s), {}, [this] { return sent(u"POST"_s, u"/api/v1/company/logo"_s) == 1; }};
        if (name == u"day type colour"_s)
            return {[=, this] {
                        m_store->setAppArea(AppArea::company);
                        CompanyModel::shared().setSelection(CompanySection::dayTypes);
                        CompanyDayTypeRow *row = test::shown<CompanyDayTypeRow>(root, [](CompanyDayTypeRow *r) { return r->type().id == u"dt-tv"_s; });
                        if (!row || !click(row->colorButton()))
                            return static_cast<QWidget *>(nullptr);
                        return static_cast<QWidget *>(onScreen<QColorDialog>());
                    },
                    {}, {}, [] {
                        // The colour lands on the row it was chosen for, not on a new one.
                        CompanyDayTypeRow *row = onScreen<CompanyDayTypeRow>([](CompanyDayTypeRow *r) { return r->type().id == u"dt-tv"_s; }, 0);
                        // Compares the colour on the row now on screen, not on the row clicked,
                        // which a refresh may have replaced. After a sign-out no such row is
                        // visible, so the result is false.
                        return row && row->colorButton()->color() == QColor(u"#ec4899"_s);
                    }};
        if (name == u"update alert"_s)
            return {[this] {
                        // Offers a version far above the running one, so the check has something
                        // to announce. The proof is the list of opened addresses: it must hold
                        // exactly the download from this reply, once. The alert belongs to no
                        // account, so this is the one site marked as outliving the session.
                        m_server.setReply(u"GET"_s, u"/download/linux/latest.json"_s,
                                          standin::Reply{200, "{\"version\":\"99.0\",\"downloads\":{\"universal\":\"https://example.com/u.dmg\"}}"_ba});
                        test::await(Updater::shared().check(*m_store, true)); // "Check for Updates…"
                        return static_cast<QWidget *>(test::openQuestion());
                    },
                    {}, {}, [this] { return m_opened == QList<QUrl>{QUrl(u"https://example.com/u.dmg"_s)}; }, true};
        if (name == u"large upload question"_s)
            return {[=, this] {
                        // A listing that names no limit: files above 100 MB are asked about.
                        QJsonObject listing = QJsonDocument::fromJson(test::await(m_store->send(tour + u"/files"_s, u"GET"_s))).object();
                        listing.remove(u"max_mb"_s);
                        // The real listing is fetched first and put back without its limit, so the
                        // screen still has the demo's files. From here on the listing is fixed and
                        // would not show a new upload, which is why success is read from the POST.
                        m_server.setReply(u"GET"_s, tour + u"/files"_s, standin::Reply{200, QJsonDocument(listing).toJson()});
                        QFile big(m_files.filePath(u"big.mov"_s));
                        // One byte above the threshold is the smallest size that brings the
                        // question up. resize sets the length without the test writing any
                        // content, and the file is closed before the chooser picks it.
                        if (!big.open(QIODevice::WriteOnly) || !big.resize(FilesModel::askAboveBytes + 1))
                            return static_cast<QWidget *>(nullptr);
                        big.close();
                        m_store->setSection(TourSection::files);
                        QTest::qWait(600);
                        FilesListView *list = test::shown<FilesListView>(root);
                        if (!list || !click(list->uploadButton()))
                            return static_cast<QWidget *>(nullptr);
                        // The chooser is answered as part of the opening, because the window under
                        // test is the question that follows it. That is why this site hands back
                        // the question and leaves path empty.
                        QFileDialog *files = onScreen<QFileDialog>();
                        if (!files || !choosePath(files, big.fileName()) || !click(buttonTitled(u"Upload"_s)))
                            return static_cast<QWidget *>(nullptr);
                        return static_cast<QWidget *>(test::openQuestion());
                    },
                    {}, {}, [this] { return sent(u"POST"_s, tour + u"/files"_s) == 1; }};
        if (name == u"console books export"_s)
            return {[this] {
                        QFile::remove(m_files.filePath(u"books.csv"_s)); // each row writes the books afresh
                        // The console's window, as "Platform" in the menu opens it.
                        m_platform = std::make_unique<AppWindow>(*m_store, u"admin"_s, u"Platform"_s,
                                                                 [](AppStore &store) { return ShellScreens::platform(store); });
                        // The console is a window of its own beside the main one. It is kept in a
                        // member so that it stays open after this function returns, until cleanup
                        // drops it.
                        m_platform->present();
                        AdminModel::shared().setSection(AdminSection::finance);
                        AdminFinancePane *pane = onScreen<AdminFinancePane>();
                        // The export is triggered once the figures have arrived, so that there is
                        // something to write into the file.
                        if (!pane || !QTest::qWaitFor([] { return AdminModel::shared().finance().has_value(); }, 5000))
                            return static_cast<QWidget *>(nullptr);
                        auto *csv = pane->findChild<QAction *>(u"exportCsv"_s);
                        if (!csv)
                            return static_cast<QWidget *>(nullptr);
                        csv->trigger(); // "Export" → "CSV"
                        return static_cast<QWidget *>(onScreen<QFileDialog>({}, 15000));
                    },
                    m_files.filePath(u"books.csv"_s), {}, [this] {
                        // A new QFileInfo on each call, since one object may keep what it read the
                        // first time. Asking for a size above zero waits for written content, not
                        // just for the file to be created. The path is given without fileOf, which
                        // would create the file in advance.
                        const QFileInfo books(m_files.filePath(u"books.csv"_s));
                        return books.exists() && books.size() > 0;
                    }};
        if (name == u"files row menu"_s)
            return {[=, this] {
                        m_store->setSection(TourSection::files);
                        QTest::qWait(600);
                        FilesListView *list = test::shown<FilesListView>(root);
                        // The files list keeps each row's file in the role after the user's own.
                        if (!list || !rightClickRow(list->list(), rowWith(list->list(), Qt::UserRole + 1, u"f-plot"_s)))
                            return static_cast<QWidget *>(nullptr);
                        return menu();
                    },
                    {}, u"Open"_s, [this] { return sent(u"GET"_s, tour + u"/files/f-plot/content"_s) == 1; }};
        if (name == u"inbox row menu"_s)
            return {[=, this] {
                        m_store->setAppArea(AppArea::inbox);
                        InboxListView *inbox = test::shown<InboxListView>(root, [](InboxListView *v) { return v->row(u"d-n-5"_s) != nullptr; });
                        if (!inbox || !rightClickRow(inbox->list(), inbox->row(u"d-n-5"_s)))
                            return static_cast<QWidget *>(nullptr);
                        return menu();
                    },
                    {}, u"Mark as read"_s, [this] {
                        // Reading a message is recognised by its body: a POST whose ids are
                        // exactly d-n-5. A request that marked further messages along with it
                        // would not match, and the count of one would not be reached.
                        qsizetype n = 0;
                        for (const auto &request : m_server.requests())
                            if (request.method == u"POST"_s && request.json().value(u"ids"_s).toArray() == QJsonArray{u"d-n-5"_s})
                                ++n;
                        return n == 1;
                    }};
        if (name == u"gear row menu"_s)
            return {[=, this] {
                        m_store->setSection(TourSection::plan);
                        PlanModel::shared().setPage(PlanPage::gear);
                        PlanGearRow *row = test::shown<PlanGearRow>(root, [](PlanGearRow *r) { return r->item().id == u"g-1"_s; });
                        if (!row)
                            return static_cast<QWidget *>(nullptr);
                        rightClick(row, row->rect().center());
                        return menu();
                    },
                    {}, u"Delete"_s, [this] { return sent(u"DELETE"_s, u"/g-1"_s) == 1; }};
        if (name == u"receipt row menu"_s)
            return {[=, this] {
                        m_store->setSection(TourSection::money);
                        QTest::qWait(600);
                        MoneyModel::shared().setSelection(u"receipts"_s);
                        // The model outlives the window, so a sheet left open by an earlier row is
                        // closed here. It would cover the list, and a leftover editor for rc1
                        // would satisfy the check below before "Edit" was clicked.
                        MoneyModel::shared().setSheet(std::nullopt);
                        QWidget *row = test::shown<QLabel>(root, [](QLabel *l) { return l->text() == u"Shell"_s; });
                        // The label with the shop's name does not offer the menu itself. The loop
                        // climbs to the nearest ancestor whose policy announces a custom menu, and
                        // the click is sent to that one; running out of parents ends it with null.
                        while (row && row->contextMenuPolicy() != Qt::CustomContextMenu)
                            row = row->parentWidget();
                        if (!row)
                            return static_cast<QWidget *>(nullptr);
                        rightClick(row, row->rect().center());
                        return menu();
                    },
                    {}, u"Edit"_s, [] {
                        // "Edit" sends no request; it opens a sheet. So the model is asked whether
                        // its sheet is for receipt rc1, the one whose row was clicked.
                        const auto &sheet = MoneyModel::shared().sheet();
                        return sheet && sheet->moneyReceipt() && sheet->moneyReceipt()->id == u"rc1"_s;
                    }};
        // An unknown name gives a Site without an open function, which the test catches before
        // calling it.
        return {};
    }

private slots:
    void initTestCase()
    {
        // Comes first so that whatever asks QStandardPaths later in the run gets the test
        // locations, not the user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideAll();
        AppLook::install(false);
        // Addresses the app wants to open go into m_opened instead of the desktop. The hook keeps
        // a pointer to this object, which lives as long as the test functions run.
        Desktop::setHookForTesting([this](const QUrl &url, bool) { m_opened.append(url); });
        QVERIFY(m_files.isValid());
        // Has to run before the first init, which hands the server's address to the login.
        QVERIFY(m_server.start());
    }

    void init() { openWindow(); }

    void cleanup()
    {
        // The answers still on their way land before the store goes.
        QTest::qWait(500);
        // The windows go before the store they were built on. A row that has already dropped one
        // of them is no trouble, as resetting an empty pointer does nothing.
        m_platform.reset();
        m_root.reset();
        m_store.reset();
    }

    void destructiveQuestions_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<Then>("then");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("method"); // what the action sends
        QTest::addColumn<QString>("path");   // and where
        // The count's path holds this day twice, as the show and inside the count's id. That id
        // contains a "|", so it passes through API::segment to take the form it has in a request
        // path.
        const QString shown = day(-5);
        const struct {
            const char *which, *question, *method;
            QString path;
        } cases[] = {
            {"transfer", "Delete this transfer?", "DELETE", tour + u"/transfers/t-taxi-venue"_s},
            {"hotel", "Delete this hotel?", "DELETE", tour + u"/lodgings/h-belfast"_s},
            {"day type", "Delete “TV / Radio”?", "DELETE", u"/api/v1/company/day-types/dt-tv"_s},
            {"file", "Delete Stage plot.pdf?", "DELETE", tour + u"/files/f-plot"_s},
            {"merch item", "Delete this item? If it already has counts it is archived instead.", "DELETE", tour + u"/merch/items/i-shirt"_s},
            {"count", "Delete this count?", "DELETE",
             tour + u"/money/shows/"_s + shown + u"/counts/"_s + API::segment(shown + u"|jv-1"_s)},
            {"budget line", "Delete this budget line?", "DELETE", tour + u"/money/budget/lines/bl1"_s},
            {"member", "Remove from the team?", "DELETE", u"/api/v1/company/team/u-tom"_s},
            {"artist", "Delete artist", "DELETE", u"/api/v1/company/artists/a-northern"_s},
            {"artist merge", "Merge", "POST", u"/api/v1/company/artists/a-saltwater/merge"_s},
            {"archive", "Archive this tour?", "POST", u"/api/v1/tour-archive/winter-run"_s},
            {"vehicle", "Delete Starliner?", "DELETE", tour + u"/bunks/v-star"_s},
            {"gear copy", "Copy 3 items from Summer Festivals?", "POST", tour + u"/gear"_s},
        };
        // Twelve of the thirteen cases get five rows and the gear copy gets two, 62 in all. A new
        // case needs a branch of the same name in ask, with the id there matching the path here.
        for (const auto &c : cases) {
            const QString name = QString::fromUtf8(c.which);
            const QString question = QString::fromUtf8(c.question), method = QString::fromLatin1(c.method);
            QTest::newRow(qPrintable(name + u": switcher, then confirm"_s))
                << name << Then::switcherThenConfirm << question << method << c.path;
            QTest::newRow(qPrintable(name + u": notification, then confirm"_s))
                << name << Then::notificationThenConfirm << question << method << c.path;
            if (name == u"gear copy"_s)
                continue; // a harmless question: Return answers it, and a refresh is no matter
            QTest::newRow(qPrintable(name + u": Return"_s)) << name << Then::pressReturn << question << method << c.path;
            QTest::newRow(qPrintable(name + u": refresh, then confirm"_s))
                << name << Then::refreshThenConfirm << question << method << c.path;
            QTest::newRow(qPrintable(name + u": session ends"_s)) << name << Then::sessionEnds << question << method << c.path;
        }
    }

    void destructiveQuestions()
    {
        QFETCH(QString, which);
        QFETCH(Then, then);
        QFETCH(QString, question);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QVERIFY2(ask(which), "the question did not open");
        // A refresh or a sign-out may delete the question. The QPointer turns null when that
        // happens, so each later look tests it before using it.
        QPointer<QMessageBox> box = test::openQuestion();
        if (which != u"file"_s) // the file's name is the demo's own
            QCOMPARE(box->text(), question);
        else
            QVERIFY(box->text().startsWith(u"Delete "_s));
        switch (then) {
        case Then::pressReturn:
            // Return presses the default button, so this shows which button that is: the question
            // has to close without the action having been sent.
            QTest::keyClick(box, Qt::Key_Return);
            QTRY_VERIFY(!box || !box->isVisible());
            // A request that should not exist can only be ruled out after a wait. These 300 ms
            // give one that was sent regardless the time to reach the log.
            QTest::qWait(300);
            QVERIFY2(m_server.requests(method, path).isEmpty(), qPrintable(requestsSeen()));
            break;
        case Then::refreshThenConfirm:
            // The screen under the question is rebuilt by the refresh.
            refresh();
            // Both outcomes pass: a question closed by the refresh ends the row here, and one that
            // stayed has to send its action exactly once when confirmed.
            if (box && box->isVisible()) {
                QVERIFY(test::answerQuestion());
                QTRY_VERIFY2(m_server.requests(method, path).size() == 1, qPrintable(requestsSeen()));
            }
            break;
        case Then::sessionEnds:
            endSession();
            // The question named something of the session that ended: it has closed.
            QTRY_VERIFY(!box || !box->isVisible());
            QTest::qWait(300);
            QVERIFY2(m_server.requests(method, path).isEmpty(), qPrintable(requestsSeen()));
            break;
        case Then::switcherThenConfirm:
        case Then::notificationThenConfirm: {
            // Another tour is chosen under the question; it closes, or acts on what it named.
            m_server.clearRequests();
            // Has to be another tour than the one selected at the start. Its id is also searched
            // for in the request paths below, where finding it means that an action went to the
            // wrong tour.
            const QString other = u"summer-festivals"_s;
            if (then == Then::switcherThenConfirm)
                StoreNavigation::switchTour(*m_store, other);
            else
                CommsNavigation::open(*m_store, CommsTarget{other, u"days"_s, std::nullopt, std::nullopt, std::nullopt});
            // The selection changes before the new tour's days are in. Waiting for both means the
            // question is answered with the other tour fully in place, the moment when a mix-up
            // would show.
            QTRY_VERIFY_WITH_TIMEOUT(m_store->selectedTourID() == other && m_store->daysLoaded(), 10000);
            QTest::qWait(300);
            // Noted before answering, since the answer closes the question and the two cases could
            // not be told apart afterwards.
            const bool stayed = box && box->isVisible();
            if (stayed)
                QVERIFY(test::answerQuestion());
            QTest::qWait(800);
            // GETs are skipped because the newly chosen tour loads itself. For the transfer, a
            // DELETE under winter-run to t-taxi-venue passes if the question had stayed open; the
            // same DELETE under summer-festivals fails the first check, and one sent after the
            // question closed fails the second.
            for (const auto &request : m_server.requests()) {
                if (request.method == u"GET"_s)
                    continue;
                // Nothing lands on the tour chosen since, and nothing at all once the question closed.
                QVERIFY2(!request.path.contains(other), qPrintable(requestsSeen()));
                QVERIFY2(stayed, qPrintable(u"closed, and still sent: "_s + requestsSeen()));
                QCOMPARE(request.method + u' ' + request.path, method + u' ' + path);
            }
            break;
        }
        }
    }

    void openWhileTheScreenChanges_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<Then>("then");
        for (const char *site : {"receipt file", "ticket report file", "file new version", "company logo", "day type colour",
                                 "update alert", "large upload question", "console books export", "files row menu", "inbox row menu", "gear row menu", "receipt row menu"}) {
            // The names have to match those tested in site. Twelve sites with two endings each
            // make 24 rows.
            const QString name = QString::fromUtf8(site);
            QTest::newRow(qPrintable(name + u": refresh, then answer"_s)) << name << Then::refreshThenConfirm;
            QTest::newRow(qPrintable(name + u": session ends"_s)) << name << Then::sessionEnds;
        }
    }

    // A refresh under an open chooser, menu or alert leaves it answering for what it was opened
    // on (or closes it); a session that ends under it crashes nothing, and what it was opened on
    // is not acted on.
    void openWhileTheScreenChanges()
    {
        QFETCH(QString, site);
        QFETCH(Then, then);
        // The fetched column is also called site and hides the member function, so the call goes
        // through this.
        const Site s = this->site(site);
        QVERIFY(s.open);
        // Watches the opened window without owning it: the refresh or the sign-out may delete it
        // at any time, and the pointer is then null.
        QPointer<QWidget> open = s.open();
        QVERIFY2(open && open->isVisible(), "it did not open");
        // What opening the window sent is dropped here, so the counts in acted concern the answer
        // alone.
        m_server.clearRequests();
        if (then == Then::refreshThenConfirm) {
            refresh();
            // A window that the refresh closed counts as a pass and is not looked at further. One
            // that stayed has to reach its record.
            if (open && open->isVisible()) {
                answer(open, s.path, s.entry);
                QVERIFY2(test::waitUntil(s.acted, 30000), qPrintable(requestsSeen())); // an upload of 100 MB takes a while
            }
        } else {
            endSession();
            // If something is still open after the sign-out it is answered all the same, to show
            // that a late answer brings nothing down. acted must then be true for the update alert
            // and false for the other sites.
            if (open && open->isVisible())
                answer(open, s.path, s.entry);
            QTest::qWait(300);
            QVERIFY2(s.acted() == s.outlivesSession, qPrintable(requestsSeen()));
        }
    }

    // A name holding markup and "&", written to the service by someone else, shows as
    // typed where the app shows it: neither drawn as markup (a picture, a link, a headline) nor
    // with the "&" taken as a mnemonic.
    void serviceTextShowsAsTyped_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("method"); // how the value reaches the service
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("value");
        // Holds a picture, bold text with "&" and a link in one value, so one comparison covers
        // each of these being interpreted. It contains slashes, so it could not serve as a file
        // name; the receipt row has a value of its own.
        const QString hostile = u"<img src=\"file:///usr/share/pixmaps/debian-logo.png\"><b>Tom & Jerry</b> <a href=\"https://example.com\">x</a>"_s;
        QTest::newRow("company header") << u"company header"_s << u"PUT"_s << u"/api/v1/company"_s
                                        << QJsonObject{{u"name"_s, hostile}, {u"pdf_access"_s, u"admins"_s}} << hostile;
        QTest::newRow("team invite row") << u"team"_s << u"POST"_s << u"/api/v1/company/team/invites"_s
                                         << QJsonObject{{u"email"_s, u"jerry@brindle.example"_s}, {u"name"_s, hostile}, {u"role"_s, u"member"_s}}
                                         << hostile;
        QTest::newRow("hotel confirmation code") << u"hotel"_s << u"PUT"_s << tour + u"/lodgings/h-belfast"_s
                                                 << QJsonObject{{u"confirmation"_s, hostile}} << hostile;
        // Nothing is written to the service here: the empty method skips the request, and the name
        // comes in through the file chooser. It mixes "&", markup and a character beyond ASCII,
        // but no slash, which would cut the name when the path is split.
        QTest::newRow("receipt editor file name") << u"receipt file"_s << QString() << QString() << QJsonObject()
                                                  << u"a&b<script>x€.pdf"_s;
    }

    void serviceTextShowsAsTyped()
    {
        QFETCH(QString, site);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, value);
        if (site == u"hotel"_s) {
            // The hotel's editor sends the whole stay: its name and dates as they are.
            const QJsonObject travel = QJsonDocument::fromJson(test::await(m_store->send(tour + u"/travel"_s, u"GET"_s))).object();
            // The row's body holds just the confirmation code, and the rest is copied from the
            // stay as the service lists it. The listing says check_in and check_out where the
            // request says check_in_date and check_out_date, so the keys are renamed on the way.
            for (const QJsonValue &stay : travel.value(u"lodgings"_s).toArray())
                if (stay[u"id"_s].toString() == u"h-belfast"_s) {
                    body.insert(u"name"_s, stay[u"name"_s]);
                    body.insert(u"check_in_date"_s, stay[u"check_in"_s]);
                    body.insert(u"check_out_date"_s, stay[u"check_out"_s]);
                }
        }
        if (!method.isEmpty())
            test::await(m_store->send(path, method, body));
        if (site == u"company header"_s || site == u"team"_s) {
            m_store->setAppArea(AppArea::company);
            CompanyModel::shared().setSelection(site == u"team"_s ? CompanySection::team : CompanySection::settings);
        } else if (site == u"hotel"_s) {
            m_store->setSection(TourSection::travel);
            TravelModel::shared().setKind(TravelKind::all);
            QTest::qWait(600);
            TravelModel::shared().setSelection(u"h:h-belfast"_s);
        } else if (site == u"receipt file"_s) {
            // Borrows only the opening of the site; its own receipt.pdf is left unused. The
            // chooser is given a file named after the value instead, so the name the editor shows
            // is the one under test.
            const Site receipt = this->site(u"receipt file"_s);
            auto *chooser = qobject_cast<QFileDialog *>(receipt.open());
            QVERIFY(chooser);
            QVERIFY(choosePath(chooser, fileOf(value, "%PDF-1.4\n")));
        }
        // Every window on screen, the main one and its sheets.
        QString seen;
        const bool shown = QTest::qWaitFor([&] {
            // Emptied on each pass, so a failure message shows the last state of the screen and
            // not a pile of repeats.
            seen.clear();
            for (QWidget *window : walk::shownWindows())
                for (QWidget *w : walk::visibleWidgets(window)) {
                    // The value may be part of a longer text, such as a label with words around
                    // it, but it has to appear in it unbroken.
                    const QString text = walk::shownText(w);
                    if (text.contains(value))
                        return true;
                    // Keeps near misses for the failure message. If "Tom & Jerry" came out without
                    // its "&", the full value would not be found, but the text still contains
                    // "Jerry" and is reported as what was shown instead.
                    if (text.contains(u"Jerry"_s) || text.contains(u".pdf"_s))
                        seen += text + u" | "_s;
                }
            return false;
        }, 8000);
        QVERIFY2(shown, qPrintable(u"shown instead: "_s + seen));
    }

    // The session ends while the files' upload chooser is open: nothing crashes, nothing is
    // taken.
    void chooserUnderAnEndingSession()
    {
        m_store->setSection(TourSection::files);
        QTest::qWait(600);
        FilesListView *list = test::shown<FilesListView>(m_root.get());
        QVERIFY(list);
        QVERIFY(list->uploadButton() && list->uploadButton()->isEnabled());
        QTest::mouseClick(list->uploadButton(), Qt::LeftButton);
        // The chooser is looked for below the main window, so that it is known to belong to the
        // tree destroyed next.
        QTRY_VERIFY(m_root->findChild<QFileDialog *>() && m_root->findChild<QFileDialog *>()->isVisible());
        // Destroys the window directly, without a refused request, while the chooser is still
        // open. This is the hardest form of the sign-out: the chooser goes down with its parent
        // and no answer is given.
        m_root.reset();
        QTest::qWait(100);
        // The uploads waiting to be sent are kept in a shared model that outlives the window, so
        // they can still be asked about here. A dropped chooser must not have added one.
        QVERIFY(FilesModel::shared().pending().isEmpty());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(QuestionsTest)
#include "tst_questions.moc"
