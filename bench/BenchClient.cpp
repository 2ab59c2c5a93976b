#include "BenchClient.h"

#include "BenchAreas.h"

#include "BenchData.h"
#include "BenchTour.h"
#include "Resident.h"
#include "Settled.h"

#include "app/AppDelegate.h"
#include "app/RoadbrindleApp.h"
#include "app/views/MainWindow.h"
#include "core/AppStore.h"
#include "core/Settings.h"
#include "core/DayFormat.h"
#include "core/HeapTrim.h"
#include "core/Warmup.h"
#include "days/DayHeader.h"
#include "days/ScheduleCard.h"
#include "design/AppLook.h"
#include "main/Areas.h"
#ifndef RB_BENCH_NO_STANDIN
#include "standin/StandinServer.h"
#endif

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

// Calls `then` once the store has announced no change for a while longer than the program
// waits before handing freed memory back (late answers of the areas visited still come in).
// A store that keeps announcing changes for a minute (a clock, a poll) is taken as quiet then,
// and said so: a measure waits no longer than that.
void whenQuiet(AppStore &store, int ms, std::function<void()> then)
{
    auto *quiet = new QTimer(&store);
    quiet->setSingleShot(true);
    quiet->setInterval(ms);
    auto once = std::make_shared<std::function<void()>>(std::move(then));
    const auto fire = [quiet, once] {
        quiet->stop();
        QObject::disconnect(quiet, nullptr, nullptr, nullptr);
        quiet->deleteLater();
        if (auto then = std::exchange(*once, nullptr))
            then();
    };
    QObject::connect(quiet, &QTimer::timeout, &store, fire);
    QObject::connect(&store, &AppStore::changed, quiet, qOverload<>(&QTimer::start));
    QTimer::singleShot(60000, quiet, [fire] {
        std::fprintf(stderr, "the store was not quiet for a minute: measured all the same\n");
        fire();
    });
    quiet->start();
}

void whenQuiet(AppStore &store, std::function<void()> then)
{
    whenQuiet(store, HeapTrim::quiet + 500, std::move(then));
}

bool insideSheetOf(QWidget *widget, AppStore &store, const QString &date)
{
    if (!store.day() || store.day()->date != date)
        return false;
    // The header is matched too: at some times of day the cards of the hour push the schedule
    // below the fold, and it is then not painted at all.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<ScheduleCard *>(w) || qobject_cast<DayHeader *>(w))
            return true;
    }
    return false;
}

// The texts a day sheet shows, for the page of plain labels it is compared with.
QStringList textsOf(const DayDetail &day)
{
    QStringList out{day.date, day.tz.value_or(QString())};
    for (const auto &entry : day.entries.value_or(QList<DayDetail::Entry>())) {
        for (const auto &place : entry.locations.value_or(QList<DayDetail::Location>()))
            out << place.name.value_or(QString()) << place.address.value_or(QString()) << place.city.value_or(QString());
    }
    for (const auto &event : day.events.value_or(QList<DayDetail::Event>())) {
        out << event.startLocal.value_or(QString()) + QStringLiteral(" – ") + event.endLocal.value_or(QString());
        out << event.name;
        if (event.note)
            out << *event.note;
        QStringList who;
        for (const auto &a : event.audience.value_or(QList<DayDetail::Audience>()))
            who << a.label.value_or(a.name.value_or(QString()));
        if (!who.isEmpty())
            out << who.join(QStringLiteral(", "));
    }
    for (const auto &hotel : day.lodging.value_or(QList<DayDetail::Lodging>()))
        out << hotel.name.value_or(QString()) << hotel.address.value_or(QString()) << hotel.phone.value_or(QString());
    for (const auto &note : day.notes.value_or(QList<DayDetail::Note>()))
        out << note.title.value_or(QString()) << note.body.value_or(QString());
    for (const auto &contact : day.contacts.value_or(QList<DayDetail::Contact>()))
        out << contact.name.value_or(QString()) << contact.role.value_or(QString()) << contact.email.value_or(QString());
    for (const auto &document : day.documents.value_or(QList<DayDetail::Document>()))
        out << document.name;
    return out;
}

// The texts a window shows, one for each visible widget that shows one: a label's or a button's
// text, the rows of a list that are in view, and the name any other widget with nothing visible
// inside it gives a screen reader (the views that draw their own text name themselves by it; a
// widget with labels inside is named by their texts, and a button by its symbol shows none). The
// floor's page of plain labels is made of them.
QStringList shownTexts(QWidget *window)
{
    QStringList out;
    const auto add = [&out](QString text) {
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!text.trimmed().isEmpty())
            out << text;
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : std::as_const(widgets)) {
        if (!widget->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            add(label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            add(button->text());
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
            for (const QString &row : BenchAreas::rowsInView(*view))
                add(row);
        } else {
            const QList<QWidget *> inside = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            if (std::none_of(inside.cbegin(), inside.cend(), [](QWidget *child) { return child->isVisible(); })) {
                if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget))
                    add(face->text(QAccessible::Name));
            }
        }
    }
    return out;
}

class Switches : public QObject {
public:
    Switches(AppStore &store, QSize size, int trials) : m_store(store), m_trials(trials)
    {
        m_baseline.resize(size);
        m_baseline.show();
        // Dates to switch to: 20-item days and 200-item days of the tour, nearest to today
        // first (after it, then before it), never the one on screen. A tour of a year has 36
        // days of 200 items: more trials than that are cut to what it has.
        const QDate today = QDate::currentDate();
        const QDate first = BenchTour::dayAt(0), last = BenchTour::dayAt(364);
        for (int i = 1; int(m_days20.size()) < trials || int(m_days200.size()) < trials; ++i) {
            const QDate later = today.addDays(i), earlier = today.addDays(-i);
            if (later > last && earlier < first)
                break;
            for (const QDate &d : {later, earlier}) {
                if (d < first || d > last)
                    continue;
                auto &dates = BenchTour::eventsOn(d) == 200 ? m_days200 : m_days20;
                if (int(dates.size()) < trials)
                    dates.append(d.toString(Qt::ISODate));
            }
        }
        m_trials = int(std::min(m_days20.size(), m_days200.size()));
        if (m_trials < trials)
            std::fprintf(stderr, "the tour has days for %d trials, not %d\n", m_trials, trials);
    }

    void start() { next(); }

private:
    void next()
    {
        if (m_step == 4 * m_trials) {
            std::fflush(stdout);
            _exit(0);
        }
        const int trial = m_step / 4;
        const int kind = m_step % 4;
        ++m_step;
        const bool big = kind >= 2;
        const QString date = (big ? m_days200 : m_days20).at(trial);
        if (kind % 2 == 0)
            switchTo(date, big);
        else
            labelsFor(date, big);
    }

    void switchTo(const QString &date, bool big)
    {
        const qint64 start = monotonicNs();
        BenchClient::afterPaint([this, date](QWidget *w) { return insideSheetOf(w, m_store, date); },
                   [this, big, start](qint64 settled) {
                       std::printf("switch%s %.3f\n", big ? "200" : "20", (settled - start) / 1e6);
                       QTimer::singleShot(20, this, [this] { next(); });
                   });
        m_store.setSelectedDate(date);
    }

    void labelsFor(const QString &date, bool big)
    {
        const QByteArray bytes = BenchTour::daySheetJson(QDate::fromString(date, Qt::ISODate));
        const QStringList texts = textsOf(Json::decode<DayDetail>(bytes));
        const qint64 start = monotonicNs();
        QLabel *first = m_labels.replace(texts);
        BenchClient::afterPaint([first](QWidget *w) { return w == first; },
                   [this, big, start](qint64 settled) {
                       std::printf("labels%s %.3f\n", big ? "200" : "20", (settled - start) / 1e6);
                       QTimer::singleShot(20, this, [this] { next(); });
                   });
    }

    AppStore &m_store;
    int m_trials;
    int m_step = 0;
    QStringList m_days20, m_days200;
    QWidget m_baseline;
    BenchClient::LabelPage m_labels{m_baseline};
};

} // namespace

// The longest the main thread spent in one event it was handed by its loop (the handlers and
// everything they did before the loop had the thread again), since it was last read: what kept
// the window from its next frame.
struct Blocks {
    double longestMs = 0;
    QByteArray what; // the receiver's class and the event's type
    int depth = 0;
    bool sawPaint = false; // a widget was painted
    bool painted = false;  // the event of the run's first paint is over
};

Blocks &blocks()
{
    static Blocks all;
    return all;
}

// With RB_BENCH_TRACE set, every event that takes longer than 2 ms (or the number of ms it is
// set to) is listed on stderr, with the time since start: a first look at where a run spends
// its time.
class TracingApplication : public QApplication {
public:
    TracingApplication(int &argc, char **argv) : QApplication(argc, argv), m_trace(qEnvironmentVariableIsSet("RB_BENCH_TRACE"))
    {
        // RB_BENCH_TRACE=0.5 lists the events above half a millisecond.
        bool ok = false;
        const double threshold = qEnvironmentVariable("RB_BENCH_TRACE").toDouble(&ok);
        if (ok && threshold > 0)
            m_threshold = threshold;
        m_clock.start();
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        // Events of other threads are not the window's; those sent from inside an event are
        // part of the one the loop handed out.
        if (QThread::currentThread() != thread())
            return tracedNotify(receiver, event);
        Blocks &b = blocks();
        b.sawPaint = b.sawPaint || event->type() == QEvent::Paint;
        if (b.depth > 0) {
            ++b.depth;
            const bool result = tracedNotify(receiver, event);
            --b.depth;
            return result;
        }
        const qint64 start = m_clock.nsecsElapsed();
        const int type = event->type();
        const char *name = receiver->metaObject()->className(); // the receiver may not outlive its event
        ++b.depth;
        const bool result = tracedNotify(receiver, event);
        --b.depth;
        const double ms = (m_clock.nsecsElapsed() - start) / 1e6;
        if (!b.painted) {
            // What comes before the first paint, and the event that paints it, are the start's
            // own building, timed by its row.
            b.painted = b.sawPaint;
        } else if (ms > b.longestMs) {
            b.longestMs = ms;
            b.what = QByteArray(name) + " event " + QByteArray::number(type);
        }
        return result;
    }

    void mark(const char *what) const
    {
        if (m_trace)
            std::fprintf(stderr, "%8.2f ms: %s\n", m_clock.nsecsElapsed() / 1e6, what);
    }

private:
    bool tracedNotify(QObject *receiver, QEvent *event)
    {
        if (!m_trace)
            return QApplication::notify(receiver, event);
        const qint64 start = m_clock.nsecsElapsed();
        const int type = event->type();
        const char *name = receiver->metaObject()->className();
        const bool result = QApplication::notify(receiver, event);
        const double ms = (m_clock.nsecsElapsed() - start) / 1e6;
        if (ms > m_threshold)
            std::fprintf(stderr, "%8.2f ms: event %d to %s took %.2f ms\n", start / 1e6, type, name, ms);
        return result;
    }

    bool m_trace;
    double m_threshold = 2;
    QElapsedTimer m_clock;
};

namespace BenchClient {

double longestBlock(QByteArray *what)
{
    Blocks &b = blocks();
    const double ms = b.longestMs;
    if (what)
        *what = b.what;
    b.longestMs = 0;
    b.what.clear();
    return ms;
}

LabelPage::LabelPage(QWidget &host) : m_layout(new QVBoxLayout(&host)) {}

QLabel *LabelPage::replace(const QStringList &texts)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    QLabel *first = nullptr;
    for (const QString &text : texts) {
        auto *label = new QLabel(text);
        column->addWidget(label);
        if (!first)
            first = label;
    }
    scroll->setWidget(page);
    if (m_page) {
        m_layout->removeWidget(m_page);
        delete m_page;
    }
    m_page = scroll;
    m_layout->addWidget(scroll);
    return first;
}

namespace {

SettledPaint &paintWatch()
{
    static SettledPaint *watch = new SettledPaint(qApp);
    return *watch;
}

} // namespace

void afterPaint(std::function<bool(QWidget *)> matches, std::function<void(qint64)> then,
                std::function<bool(QWidget *, const QRegion &)> ignore, std::function<bool()> ready)
{
    paintWatch().arm(std::move(matches), std::move(then), std::move(ignore), std::move(ready));
}

void pokePaint()
{
    paintWatch().poke();
}

void wakePaint()
{
    paintWatch().wake();
}

void disarmPaint()
{
    paintWatch().arm(nullptr, nullptr);
}

int run(int argc, char *argv[], Mode mode, int trials)
{
    const qint64 entered = monotonicNs();
    Warmup::beforeThreads();
    Warmup warmup = RoadbrindleApp::startWarmup(); // as main() does
    TracingApplication application(argc, argv);
    if (qEnvironmentVariableIsSet("RB_BENCH_TRACE"))
        std::fprintf(stderr, "process start to main: %.2f ms, QApplication: %.2f ms\n", (entered - startedNs()) / 1e6,
                     (monotonicNs() - entered) / 1e6);
    application.mark("application");
    RoadbrindleApp::configure(application);
    application.mark("configured");
    Areas::provideAll();
    application.mark("texts and screens");
    AppLook::install();
    AppDelegate::applicationDidFinishLaunching();
    application.mark("look");

    warmup.wait(RoadbrindleApp::warmupPatience);
    application.mark("warm-up joined");
    // The refresh measures' service runs in this process, so that they can change its answers.
#ifndef RB_BENCH_NO_STANDIN
    std::unique_ptr<standin::Server> service;
    if (mode == Mode::Refresh) {
        service = std::make_unique<standin::Server>(qEnvironmentVariable("RB_BENCH_DATASET"), qEnvironmentVariable("RB_BENCH_DATASET_ROOT"));
        if (!service->start()) {
            std::fprintf(stderr, "the stand-in did not start\n");
            return 1;
        }
        Settings::setValue(QStringLiteral("server"), service->baseUrl());
        Settings::settle();
        BenchTour::saveToken(service->baseUrl(), BenchData::token);
    }
#else
    if (mode == Mode::Refresh) {
        std::fprintf(stderr, "this program has no stand-in: the refresh rows are roadbrindle-bench's\n");
        return 1;
    }
#endif
    RoadbrindleApp roadbrindle;
    application.mark("windows built");
    AppStore &store = roadbrindle.store();
    const QString today = DayFormat::todayISO();
    std::unique_ptr<Switches> switches;
    const qint64 started = startedNs();
    afterPaint([&store, today](QWidget *w) { return insideSheetOf(w, store, today); },
               [&, started](qint64 settled) {
                   switch (mode) {
                   case Mode::Cold:
                       std::printf("cold %.3f\n", (settled - started) / 1e6);
                       std::fflush(stdout);
                       _exit(0);
                   case Mode::Memory:
                       // Let what the paint started settle, and the program hand back what it
                       // freed once it has been quiet, as it does while the user reads the sheet.
                       whenQuiet(store, [] {
                           std::printf("memory %ld\n", residentKiB());
                           std::fflush(stdout);
                           _exit(0);
                       });
                       break;
                   case Mode::Warm:
                       QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                       break;
                   case Mode::Visit:
                       QTimer::singleShot(200, [&] { BenchAreas::visitAll(roadbrindle, [] { QCoreApplication::quit(); }); });
                       break;
                   case Mode::Answered:
                       // The start's answers land (the store quiet for a second): the longest the
                       // window was held up after its first paint meanwhile is the start's.
                       whenQuiet(store, 1000, [] {
                           QByteArray what;
                           const double ms = longestBlock(&what);
                           std::printf("start-block %.3f\n", ms);
                           std::fflush(stdout);
                           std::fprintf(stderr, "the start's longest block after its first paint: %.2f ms (%s)\n", ms, what.constData());
                           QCoreApplication::quit();
                       });
                       break;
                   case Mode::Areas:
                       QTimer::singleShot(200, [&, trials] { BenchAreas::measure(roadbrindle, trials); });
                       break;
                   case Mode::Refresh:
#ifndef RB_BENCH_NO_STANDIN
                       QTimer::singleShot(200, [&, trials] { BenchAreas::measureRefresh(roadbrindle, *service, trials); });
#endif
                       break;
                   case Mode::Rounds:
                       QTimer::singleShot(200, [&, trials] { BenchAreas::rounds(roadbrindle, trials); });
                       break;
                   case Mode::MemoryAll:
                       QTimer::singleShot(200, [&] {
                           BenchAreas::visitAll(roadbrindle, [&store] {
                               whenQuiet(store, [] {
                                   std::printf("memory %ld\n", residentKiB());
                                   // What of the heap is in use.
                                   std::printf("heap-used %zu\n", mallinfo2().uordblks / 1024);
                                   std::fflush(stdout);
                                   _exit(0);
                               });
                           });
                       });
                       break;
                   case Mode::Texts: {
                       // Written out before the process ends without unwinding, as every mode here does.
                       QFile file(QString::fromLocal8Bit(argv[2]));
                       const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                                         && file.write(shownTexts(roadbrindle.mainWindow()).join(QLatin1Char('\n')).toUtf8()) >= 0
                                         && file.flush();
                       _exit(written ? 0 : 1);
                   }
                   case Mode::Switch:
                       switches = std::make_unique<Switches>(store, roadbrindle.mainWindow()->size(), trials);
                       QTimer::singleShot(200, [&] { switches->start(); });
                       break;
                   }
               });
    roadbrindle.show();
    application.mark("shown");
    return application.exec();
}

} // namespace BenchClient
