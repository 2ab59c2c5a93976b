#include "app/RoadbrindleApp.h"

#include "app/AppWindows.h"
#include "app/WhenNothingOpens.h"
#include "app/ShellScreens.h"
#include "app/views/AppWindow.h"
#include "design/BrindleBadge.h"
#include "app/views/MainWindow.h"
#include "app/views/MenuBarExtra.h"
#include "core/AppEvents.h"
#include "core/AppInfo.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/EventIcon.h"
#include "design/Fs.h"
#include "design/RBSettleBeforePaint.h"
#include "design/RBSteadyActivation.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

// Calls `then` once, after `window`'s first paint, or after a second when it has not painted by
// then. While the store still loads what the start asked for, it waits for those answers too (a
// second after the paint at most), and it comes after the repaint that was asked for before it:
// what the paint and the answers change in the window (the offline line, the indicator
// stopping) is not held up behind `then`.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *window, AppStore &store, std::function<void()> then)
        : m_window(window), m_store(&store), m_then(std::move(then))
    {
        // Any widget of the window: a window covered by its children is not painted itself.
        AppEvents::add(this, {QEvent::Paint});
        QTimer::singleShot(patienceMs, this, [this] { done(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_painted = true;
            AppEvents::remove(this);
            later();
        }
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        afterPaint();
        return true;
    }

private:
    static constexpr int patienceMs = 1000;

    // Behind every event posted so far, the window's repaints among them, which Qt posts at
    // low priority: a call posted at normal priority would come before them.
    void later() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority - 1); }

    void afterPaint()
    {
        if (m_waited || !m_store || !m_store->loading()) {
            done();
            return;
        }
        m_waited = true;
        connect(m_store, &AppStore::loadingChanged, this, [this] {
            if (m_store && !m_store->loading())
                later();
        });
        QTimer::singleShot(patienceMs, this, [this] { done(); });
    }

    void done()
    {
        if (auto then = std::exchange(m_then, nullptr))
            then();
    }

    QPointer<QWidget> m_window;
    QPointer<AppStore> m_store;
    std::function<void()> m_then;
    bool m_painted = false;
    bool m_waited = false; // for the start's answers, once
};

} // namespace

QString RoadbrindleApp::desktopId()
{
    return QStringLiteral("app.roadbrindle.Roadbrindle");
}

std::optional<int> RoadbrindleApp::answerCommandLine(int argc, char *argv[])
{
    bool asked = false;
    for (int i = 1; i < argc && !asked; ++i) {
        const QByteArray arg(argv[i]);
        asked = arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version";
    }
    if (!asked)
        return std::nullopt;
    // Without a display: the answer is printed to the terminal.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("roadbrindle"));
    QCoreApplication::setApplicationVersion(AppInfo::version());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Roadbrindle: days, crew, travel and guests of your tours.\n"
                                                    "Starting it again brings the open window to the front."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Qt's own options (-platform, -style …) belong to the window's start: not refused here.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(version)) {
        std::printf("roadbrindle %s\n", qPrintable(AppInfo::version()));
        return 0;
    }
    std::fputs(qPrintable(parser.helpText()), stdout);
    Q_UNUSED(help);
    return 0;
}

bool RoadbrindleApp::installQtTranslation()
{
    static QTranslator *installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (!L10n::isGerman())
        return false;
    auto *translator = new QTranslator;
    // qt_de holds the base's texts (text fields' menus, file and message dialogs) and
    // whatever other Qt modules the system has translations of.
    if (!translator->load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

void RoadbrindleApp::configure(QApplication &application)
{
    QApplication::setOrganizationName(QStringLiteral("Roadbrindle"));
    QApplication::setApplicationName(QStringLiteral("Roadbrindle"));
    QApplication::setApplicationDisplayName(QStringLiteral("Roadbrindle"));
    QApplication::setApplicationVersion(AppInfo::version());
    // The desktop entry's name: the launcher, the window's class and the notifications find
    // the application by it.
    QGuiApplication::setDesktopFileName(desktopId());
    installQtTranslation();
    // The drawing the program carries is the one installed for the launcher; looking it up in
    // the icon theme instead read the theme's index at every start.
    application.setWindowIcon(BrindleBadge::applicationIcon());
}

Warmup RoadbrindleApp::startWarmup()
{
    // The keyring's companion takes about as long as the application object and the window
    // together: started now, its answer is in before the window first paints, so that the
    // session restored from the keyring (and what the service says, or that it is out of
    // reach) goes out with that paint.
    AppStore::readSessionAhead();
    // The kept copies first: the memory their decoding leaves free is then filled by the font
    // configuration, instead of staying behind in the thread's pool.
    return Warmup({&AppStore::prepareKeptCopies, &Fs::prepare, &EventIcon::prepare}, Warmup::Priority::Idle);
}

RoadbrindleApp::RoadbrindleApp() : m_store(std::make_unique<AppStore>())
{
    // Where nothing opens a document or an address, the user hears so and gets an offer.
    WhenNothingOpens::install();
    // Sheets and the other windows paint once, with what they were asked to show laid out.
    RBSettleBeforePaint::installOnEveryWindow();
    // A sheet opened or closed over an area leaves the area's lists as they are painted.
    RBSteadyActivation::install();
    m_main = std::make_unique<MainWindow>(*m_store);
    connect(&AppWindows::shared(), &AppWindows::settingsRequested, this, &RoadbrindleApp::showSettings);
    connect(&AppWindows::shared(), &AppWindows::platformRequested, this, &RoadbrindleApp::showPlatform);
}

RoadbrindleApp::~RoadbrindleApp()
{
    delete m_firstPaint;
    delete m_settings;
    delete m_platform;
    m_main.reset();
    delete m_extra;
    m_extra = nullptr;
    m_store.reset();
}

namespace {

// What was posted to the main thread, and what that posted in turn (the network layer starts a
// request, and reports its end, from a posted call of its own): two rounds.
void handlePosted()
{
    for (int round = 0; round < 2; ++round)
        QCoreApplication::sendPostedEvents();
}

} // namespace

void RoadbrindleApp::show()
{
    // What the start has asked for leaves before the window shows, not on the first turn of the
    // event loop, which the window's first paint takes: the keyring's answer (when the
    // companion has given it already) lets the held requests go, and the network layer starts
    // each from a posted call of its own, hence two rounds. Answers that come at once (a
    // service out of reach) then arrive while the window is laid out and shown, and its first
    // paint says what they say.
    handlePosted();
    // The tray icon is not in the window's first paint, and making it asks the session bus and
    // the display whether there is a tray, and draws the icon: some 5–15 ms that neither the
    // first paint nor the start's answers after it wait for. It comes after that paint once
    // those answers are in (a second after the paint at most), or after a second for a window
    // that does not paint (shown minimised).
    if (!m_extra && !m_firstPaint) {
        m_firstPaint = new FirstPaint(m_main.get(), *m_store, [this] {
            m_firstPaint->deleteLater();
            m_firstPaint = nullptr;
            menuBarExtra();
        });
    }
    m_main->show();
    // Showing lays the window out, which takes a while, and the answers that came meanwhile
    // (a service out of reach refuses at once) wait behind the window's first paint: handled
    // here, that paint says what they say. Else the offline line came right after it, and
    // with it a second paint of the whole window, its sheet made shorter by the line.
    handlePosted();
}

MenuBarExtra *RoadbrindleApp::menuBarExtra()
{
    if (!m_extra) {
        m_extra = new MenuBarExtra(*m_store, this);
        connect(m_extra, &MenuBarExtra::openRequested, this, &RoadbrindleApp::raiseMainWindow);
    }
    return m_extra;
}

void RoadbrindleApp::raiseMainWindow()
{
    m_main->setWindowState(m_main->windowState() & ~Qt::WindowMinimized);
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
}

void RoadbrindleApp::showSettings()
{
    if (!m_settings) {
        m_settings = new AppWindow(*m_store, QStringLiteral("settings"), L10n::t("Settings"),
                                   [](AppStore &store) { return ShellScreens::settings(store); });
        m_settings->resize(640, 480);
    }
    m_settings->present();
}

void RoadbrindleApp::showPlatform()
{
    if (!m_platform) {
        // The console's window, titled in the console's words.
        m_platform = new AppWindow(*m_store, QStringLiteral("admin"), L10n::lookup(L10n::Area::Admin, "Platform"),
                                   [](AppStore &store) { return ShellScreens::platform(store); });
        m_platform->setMinimumSize(900, 600);
        // The console is opened now and then, by operators only: what it read goes with it.
        m_platform->letScreenGoAtClose();
    }
    m_platform->present();
}
