// The days' routes: the day sheet of every kind of day (shows, off days, travel days, a
// festival and a rehearsal) with its menus, the list of days, and every editor of a day.

#include "support/walk/Walk.h"

#include "app/views/MainWindow.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "days/DayDetailView.h"
#include "days/DayListView.h"
#include "days/DaySheet.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QToolButton>

namespace walk {

namespace {

// Counts days from the computer's current date: -2 is the day before yesterday, 0 today. The
// routes therefore move with the calendar, and the data they walk has to be dated relative to
// today as well.
QString dayFrom(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

// Finds the first visible day view in the main window, passing over hidden ones. Callers have to
// test the result, as it is null after the report.
DayDetailView *dayView(Context &ctx)
{
    for (DayDetailView *view : ctx.window()->findChildren<DayDetailView *>()) {
        if (view->isVisible())
            return view;
    }
    ctx.unreachable(QStringLiteral("the day sheet"));
    return nullptr;
}

// Opens a day of the open tour as the day strip does; false when it did not come.
bool openDay(Context &ctx, int offset)
{
    AppStore &store = ctx.store();
    const QString date = dayFrom(offset);
    ctx.openSection(TourSection::days);
    store.setShowOffDays(true);
    store.setSelectedDate(date);
    // Compares the date and does not just ask for a day: the store may still hold the day opened
    // before, which would end the wait too early and give a look at the wrong sheet.
    if (!ctx.waitFor([&] { return store.day() && store.day()->date == date; }, 10000)) {
        ctx.unreachable(QStringLiteral("the day ") + date);
        return false;
    }
    ctx.settle();
    return true;
}

// Builds the label of a look from the offset and the kind of day. An offset of 3 on a day of type
// "show" gives "+3 (show)", today starts with "+0", and a day without a type reads "(no kind)". A
// date that is not in the store's list gets the bare offset, such as "-2".
QString dayName(Context &ctx, int offset)
{
    const QString date = dayFrom(offset);
    for (const DaySummary &day : ctx.store().days()) {
        if (day.date == date)
            return QStringLiteral("%1%2 (%3)").arg(offset >= 0 ? QStringLiteral("+") : QString()).arg(offset).arg(day.type.value_or(QStringLiteral("no kind")));
    }
    return QStringLiteral("%1%2").arg(offset >= 0 ? QStringLiteral("+") : QString()).arg(offset);
}

// Looks at the sheet first and at its two menus after that, so the first look is taken before a
// menu is asked for.
void lookAtDay(Context &ctx, const QString &detail)
{
    ctx.look(detail);
    if (DayDetailView *view = dayView(ctx)) {
        ctx.lookAtMenu(view->moreButton()->menu(), detail + QStringLiteral(", more menu"));
        ctx.lookAtMenu(view->pdfButton()->menu(), detail + QStringLiteral(", PDF menu"));
    }
}

} // namespace

void addDaysRoutes()
{
    add(QStringLiteral("days"), QStringLiteral("day"), [](Context &ctx) {
        // Eleven days, both ends included. One that does not open has been reported by openDay,
        // and the loop goes on with the next.
        for (int offset = -2; offset <= 8; ++offset) {
            if (openDay(ctx, offset))
                lookAtDay(ctx, dayName(ctx, offset));
        }
    });

    add(QStringLiteral("days"), QStringLiteral("festival day"), [](Context &ctx) {
        // Only the tour changes here; the offsets below still count from today, not from the start
        // of the tour.
        ctx.openTour(QStringLiteral("summer-festivals"));
        // A rehearsal, a day without a kind yet, a festival show and an off day.
        for (int offset : {38, 40, 46, 47}) {
            if (openDay(ctx, offset))
                lookAtDay(ctx, dayName(ctx, offset));
        }
        // Called without a name, so that the routes after this one do not start on the festival
        // tour.
        ctx.openTour();
    });

    add(QStringLiteral("days"), QStringLiteral("day list"), [](Context &ctx) {
        // A list of its own on the stack, outside the main window. That is why it is handed to
        // lookAt by address, and why it goes away when the route ends. The fixed size keeps the
        // look independent of the main window.
        DayListView list(ctx.store());
        list.resize(320, 700);
        list.show();
        ctx.settle();
        ctx.lookAt(&list);
    });

    add(QStringLiteral("days"), QStringLiteral("editor"), [](Context &ctx) {
        if (!openDay(ctx, 0))
            return;
        DayDetailView *view = dayView(ctx);
        if (!view)
            return;
        // openDay has returned true, which it does only once the store holds the day, so the value
        // is used here without another test.
        const auto &day = ctx.store().day();
        // Events and notes can each be absent or empty, and both cases give an empty id. The ids
        // are copied out before the first editor opens.
        const QString someEvent = day->events && !day->events->isEmpty() ? day->events->first().id : QString();
        const QString someNote = day->notes && !day->notes->isEmpty() ? day->notes->first().id : QString();
        const QList<std::pair<QString, DaySheet>> sheets = {
            {QStringLiteral("new entry"), DaySheet::newEntry()},
            {QStringLiteral("new event"), DaySheet::newEvent(QStringLiteral("18"))},
            {QStringLiteral("new event named"), DaySheet::newEventNamed(QStringLiteral("Doors"))},
            {QStringLiteral("edit event"), DaySheet::editEvent(someEvent)},
            {QStringLiteral("edit note"), DaySheet::editNote(someNote)},
            {QStringLiteral("new note"), DaySheet::newNote()},
            {QStringLiteral("new contact"), DaySheet::newContact()},
            {QStringLiteral("place"), DaySheet::place()},
            {QStringLiteral("show"), DaySheet::show()},
            {QStringLiteral("schedule tools"), DaySheet::tools()},
        };
        for (const auto &[name, sheet] : sheets) {
            view->open(sheet);
            // The dialog has to exist and be visible. If it does not come, the loop goes on with
            // the next editor and the rest of the route still runs.
            if (!ctx.waitFor([&] { return view->sheetDialog() && view->sheetDialog()->isVisible(); })) {
                ctx.unreachable(QStringLiteral("the day's editor ") + name);
                continue;
            }
            ctx.settle(300); // the editor's options and item arrive
            ctx.look(name);
            // Only visible buttons that carry a menu count. They are searched for in the dialog,
            // so the day sheet's own menus are not looked at again.
            for (QToolButton *button : view->sheetDialog()->findChildren<QToolButton *>()) {
                if (button->menu() && button->isVisible())
                    ctx.lookAtMenu(button->menu(), name + QStringLiteral(", menu"));
            }
            // Closes the editor and waits until its dialog is gone. Otherwise the next round's
            // wait could be met by the old dialog, and the look would carry the wrong name.
            view->open(std::nullopt);
            ctx.waitFor([&] { return !view->sheetDialog(); });
        }
    });
}

} // namespace walk
