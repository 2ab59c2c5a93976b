// Every screen that is built, walked in German against the demo data: the sign-in screen, the
// tours home, every navigation item, the days of the open tour with their menus, every day
// editor, the settings window, the tour switcher and the new-tour sheet. The walk fails on an
// English text that no German table holds (the lookup reports each one) and on a text on
// screen that has German but shows in English (it went round the lookup). It also leaves
// screenshots in German, light and dark, for a reviewer.

#include "DayEditTest.h"

#include "account/AccountTexts.h"
#include "app/AppTexts.h"
#include "app/NavItem.h"
#include "app/NavTab.h"
#include "app/RoadbrindleApp.h"
#include "app/views/AppWindow.h"
#include "app/views/LoginView.h"
#include "app/views/MainWindow.h"
#include "app/views/MenuBarExtra.h"
#include "app/views/RootView.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/DayFormat.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "days/DayDetailView.h"
#include "days/DayEditTexts.h"
#include "days/DayFold.h"
#include "days/DayListView.h"
#include "days/DaysScreens.h"
#include "plan/views/PlanScreens.h"
#include "design/AppLook.h"
#include "design/DesignTexts.h"
#include "plan/PlanTexts.h"
#include "standin/StandinServer.h"
#include "support/AllTexts.h"
#include "support/Await.h"
#include "support/Screenshot.h"

#include <QtCore/QDir>
#include <unistd.h>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolButton>

namespace {

// Texts of the areas that others are building at this moment: their tables arrive with them.
// Until then the walk lets exactly these pass; the list empties once those tables are in.
const QSet<QString> awaitingTheirAreasTables = {
};

// Texts the demo's service data holds that happen to be program texts elsewhere too; the day sheet
// shows the service's labels as they are sent (an audience label "Everyone").
const QSet<QString> serviceData = {QStringLiteral("Everyone")};

// The English texts the program looks up: every literal handed to L10n::t or L10n::lookup in the
// sources.
QSet<QString> sourceKeys()
{
    QSet<QString> keys;
    const QString root = QStringLiteral(QT_TESTCASE_SOURCEDIR) + QStringLiteral("/../src");
    static const QRegularExpression call(
        QStringLiteral(R"re(L10n::(?:t|lookup)\(\s*(?:L10n::Area::\w+\s*,\s*)?"((?:[^"\\]|\\.)*)"\s*\))re"));
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = call.globalMatch(text); match.hasNext();) {
            QString key = match.next().captured(1);
            key.replace(QLatin1String("\\\""), QLatin1String("\""));
            keys.insert(key);
        }
    }
    return keys;
}

QString day(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

QString shot(QWidget *widget, const QString &name)
{
    return test::screenshot(widget->window(), QStringLiteral("walk"), name);
}

// Whether a text with German reads in English: no area's lookup shows it as it is (one area's
// German may be the English text itself, as merch's "Artists").
bool readsInEnglish(const QString &text)
{
    if (L10n::lookup(L10n::Area::Shared, text) == text)
        return false;
    for (const L10n::Area area : L10n::areasHolding(text)) {
        if (L10n::lookup(area, text) == text)
            return false;
    }
    return true;
}

// A text as it reads on screen: without the mnemonic marks of buttons and menus.
QString shown(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.trimmed();
}

} // namespace

class GermanWalkTest : public QObject {
    Q_OBJECT

private:
    standin::Server m_server{QStringLiteral("demo")};
    QSet<QString> m_keys;                   // the texts the sources look up
    QMap<QString, QString> m_missing;       // English text without German → where it was met
    QMap<QString, QString> m_untranslated;  // text with German shown in English → where
    QMap<QString, QString> m_foreignShortcuts; // a hint written with another platform's keys
    QString m_where;

    // Records every visible text of a window that has German but shows in English.
    void look(QWidget *root, const QString &where)
    {
        m_where = where;
        QList<QWidget *> widgets = root->findChildren<QWidget *>();
        widgets.prepend(root);
        QStringList texts;
        for (QWidget *w : widgets) {
            if (!w->isVisible())
                continue;
            texts << w->toolTip() << w->accessibleName();
            if (w->isWindow())
                texts << w->windowTitle();
            if (auto *label = qobject_cast<QLabel *>(w); label && label->textFormat() != Qt::RichText)
                texts << label->text();
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                texts << button->text();
            if (auto *field = qobject_cast<QLineEdit *>(w))
                texts << field->placeholderText();
            if (auto *box = qobject_cast<QComboBox *>(w)) {
                for (int i = 0; i < box->count(); ++i)
                    texts << box->itemText(i);
            }
            for (QAction *action : w->actions())
                texts << action->text() << action->toolTip();
        }
        for (const QString &raw : std::as_const(texts)) {
            const QString text = shown(raw);
            if (text.isEmpty())
                continue;
            // Shortcut hints in this platform's form only.
            if (text.contains(QChar(0x2318)) || text.contains(QChar(0x21E7)) || text.contains(QChar(0x2325)))
                m_foreignShortcuts.insert(text, where);
            if (m_keys.contains(text) && readsInEnglish(text) && !m_untranslated.contains(text) && !serviceData.contains(text))
                m_untranslated.insert(text, where);
        }
    }

    // Opens every menu of a bar or button once (menus fill themselves when about to show).
    void lookAtMenu(QMenu *menu, const QString &where)
    {
        emit menu->aboutToShow();
        for (QAction *action : menu->actions()) {
            const QString text = shown(action->text());
            if (m_keys.contains(text) && readsInEnglish(text))
                m_untranslated.insert(text, where);
            if (QMenu *sub = action->menu())
                lookAtMenu(sub, where);
        }
        emit menu->aboutToHide();
    }

    void settle(int ms = 150)
    {
        QTest::qWait(ms);
    }

    DayDetailView *detailView(QWidget *root)
    {
        for (DayDetailView *view : root->findChildren<DayDetailView *>()) {
            if (view->isVisible())
                return view;
        }
        return nullptr;
    }

    bool openDay(AppStore &store, const QString &date)
    {
        store.setSelectedDate(date);
        return QTest::qWaitFor([&] { return store.day() && store.day()->date == date; }, 10000);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        test::provideAllTexts();
        provideDaysScreens();
        providePlanScreens();
        AppLook::install(false);
        Desktop::setHookForTesting([](const QUrl &, bool) {});
        QVERIFY(m_server.start());
        m_keys = sourceKeys();
        QVERIFY2(m_keys.size() > 200, qPrintable(QStringLiteral(QT_TESTCASE_SOURCEDIR)));
        // Only the program's own texts count; names and places of the service go through
        // the lookup too and rightly stay as they are.
        L10n::setMissHookForTesting([this](const QString &english) {
            if (m_keys.contains(english) && !m_missing.contains(english))
                m_missing.insert(english, m_where);
        });
    }

    void cleanupTestCase()
    {
        L10n::setMissHookForTesting({});
    }

    void everyScreenInGerman()
    {
        dayedit::resetEverything(m_server, QStringLiteral("de"));
        DayFold::shared().reloadForTesting();
        AppLook::shared().setAppearance(QStringLiteral("light"));

        m_where = QStringLiteral("start");
        RoadbrindleApp app;
        AppStore &store = app.store();
        MainWindow *window = app.mainWindow();
        window->resize(1280, 860);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // Sign-in screen, both methods, with the server field.
        auto *login = window->findChild<LoginView *>();
        QVERIFY(login);
        QTRY_VERIFY(login->isVisible());
        QCOMPARE(window->focusWidget(), login->emailField());
        look(window, QStringLiteral("sign-in"));
        shot(window, QStringLiteral("signin-light-de"));
        AppLook::shared().setAppearance(QStringLiteral("dark"));
        settle();
        shot(window, QStringLiteral("signin-dark-de"));
        AppLook::shared().setAppearance(QStringLiteral("light"));
        login->serverToggle()->click();
        login->linkModeButton()->click();
        login->emailField()->setText(QStringLiteral("nobody@example.com"));
        look(window, QStringLiteral("sign-in, link and server"));
        login->serverToggle()->click();
        login->passwordModeButton()->click();
        for (QAction *action : window->menuBar()->actions()) {
            if (action->menu())
                lookAtMenu(action->menu(), QStringLiteral("menus, signed out"));
        }

        // Signed in: the tours home, then today's tour.
        m_where = QStringLiteral("sign-in");
        QCOMPARE(test::await(store.login(QStringLiteral("demo@roadbrindle.app"), QStringLiteral("demo"), m_server.baseUrl())),
                 std::nullopt);
        QVERIFY(QTest::qWaitFor([&] { return store.day() && store.day()->date == day(0); }, 10000));
        settle(300);
        look(window, QStringLiteral("today"));
        shot(window, QStringLiteral("today-light-de"));
        AppLook::shared().setAppearance(QStringLiteral("dark"));
        settle();
        look(window, QStringLiteral("today, dark"));
        shot(window, QStringLiteral("today-dark-de"));
        AppLook::shared().setAppearance(QStringLiteral("light"));
        for (QAction *action : window->menuBar()->actions()) {
            if (action->menu())
                lookAtMenu(action->menu(), QStringLiteral("menus"));
        }

        // The days around today: shows, off days, travel days.
        for (int offset = -2; offset <= 8; ++offset) {
            m_where = QStringLiteral("day %1").arg(offset);
            if (!openDay(store, day(offset)))
                continue;
            settle();
            look(window, m_where);
            if (DayDetailView *view = detailView(window)) {
                QMenu *more = view->moreButton()->menu();
                lookAtMenu(more, m_where + QStringLiteral(", more menu"));
                lookAtMenu(view->pdfButton()->menu(), m_where + QStringLiteral(", PDF menu"));
            }
        }

        // The list of days, as the days section hands it in.
        {
            m_where = QStringLiteral("day list");
            DayListView list(store);
            list.resize(320, 700);
            list.show();
            settle();
            look(&list, m_where);
        }

        // Every editor of a day, over today.
        QVERIFY(openDay(store, day(0)));
        settle();
        DayDetailView *view = detailView(window);
        QVERIFY(view);
        QString someEvent;
        if (store.day()->events && !store.day()->events->isEmpty())
            someEvent = store.day()->events->first().id;
        const QList<std::pair<QString, DaySheet>> sheets = {
            {QStringLiteral("new entry"), DaySheet::newEntry()},
            {QStringLiteral("new event"), DaySheet::newEvent(QStringLiteral("18"))},
            {QStringLiteral("edit event"), DaySheet::editEvent(someEvent)},
            {QStringLiteral("new note"), DaySheet::newNote()},
            {QStringLiteral("new contact"), DaySheet::newContact()},
            {QStringLiteral("place"), DaySheet::place()},
            {QStringLiteral("show"), DaySheet::show()},
            {QStringLiteral("schedule tools"), DaySheet::tools()},
        };
        for (const auto &[name, sheet] : sheets) {
            m_where = name;
            view->open(sheet);
            QVERIFY2(QTest::qWaitFor([&] { return view->sheetDialog() && view->sheetDialog()->isVisible(); }, 5000),
                     qPrintable(name));
            settle(400); // the editor's options and item arrive
            look(view->sheetDialog(), name);
            for (QToolButton *button : view->sheetDialog()->findChildren<QToolButton *>()) {
                if (button->menu())
                    lookAtMenu(button->menu(), name + QStringLiteral(", menu"));
            }
            if (name == QLatin1String("new event")) {
                AppLook::shared().setAppearance(QStringLiteral("dark"));
                settle();
                shot(view->sheetDialog(), QStringLiteral("editor-dark-de"));
                AppLook::shared().setAppearance(QStringLiteral("light"));
            }
            if (name == QLatin1String("edit event")) {
                // The window with its sheet where the sheet stands, as a reviewer would see it.
                QDialog *sheet = view->sheetDialog();
                QImage picture = window->grab().toImage();
                QPainter painter(&picture);
                painter.fillRect(picture.rect(), QColor(0, 0, 0, 60));
                painter.drawPixmap(sheet->frameGeometry().topLeft() - window->frameGeometry().topLeft(), sheet->grab());
                painter.end();
                picture.save(test::screenshotPath(QStringLiteral("walk"), QStringLiteral("editor-over-window")));
                const QPoint offset = sheet->frameGeometry().center() - window->frameGeometry().center();
                QVERIFY2(qAbs(offset.x()) <= 2, qPrintable(QStringLiteral("%1 %2 %3 %4").arg(offset.x()).arg(offset.y()).arg(QDebug::toString(sheet->frameGeometry()), QDebug::toString(window->frameGeometry()))));
            }
            view->open(std::nullopt);
            QVERIFY(QTest::qWaitFor([&] { return !view->sheetDialog(); }, 5000));
        }

        // Every navigation item of the tour.
        for (const NavItem item : NavItem::allCases()) {
            m_where = QStringLiteral("navigation: ") + item.rawValue();
            if (!item.isVisible(store))
                continue;
            item.go(store);
            settle();
            look(window, m_where);
            if (item == NavItem(NavItem::plan) || item == NavItem(NavItem::tourSettings))
                shot(window, QStringLiteral("placeholder-") + item.rawValue());
        }
        store.setSection(TourSection::days);

        // The tour switcher, the new-tour sheet, the tours home and the settings window.
        m_where = QStringLiteral("tour switcher");
        store.setShowTourSwitcher(true);
        settle();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible())
                look(top, m_where);
        }
        store.setShowTourSwitcher(false);
        m_where = QStringLiteral("new tour");
        store.setShowNewTour(true);
        settle();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->objectName() == QLatin1String("newTourSheet"))
                shot(top, QStringLiteral("new-tour"));
        }
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible())
                look(top, m_where);
        }
        store.setShowNewTour(false);
        m_where = QStringLiteral("tours home");
        store.setSelectedTourID(std::nullopt);
        settle();
        look(window, m_where);
        m_where = QStringLiteral("tray panel");
        app.menuBarExtra()->toggle();
        settle();
        if (QWidget *panel = app.menuBarExtra()->panel()) {
            look(panel, m_where);
            app.menuBarExtra()->toggle();
        }
        m_where = QStringLiteral("settings");
        app.showSettings();
        settle();
        QVERIFY(app.settingsWindow());
        look(app.settingsWindow(), m_where);

        QStringList problems;
        for (auto it = m_missing.cbegin(); it != m_missing.cend(); ++it) {
            if (!awaitingTheirAreasTables.contains(it.key()))
                problems << QStringLiteral("no German: \"%1\" (%2)").arg(it.key(), it.value());
        }
        for (auto it = m_untranslated.cbegin(); it != m_untranslated.cend(); ++it)
            problems << QStringLiteral("shown in English: \"%1\" (%2)").arg(it.key(), it.value());
        for (auto it = m_foreignShortcuts.cbegin(); it != m_foreignShortcuts.cend(); ++it)
            problems << QStringLiteral("another platform's shortcut: \"%1\" (%2)").arg(it.key(), it.value());
        {
            QFile report(QFileInfo(test::screenshotPath(QStringLiteral("walk"), QStringLiteral("problems"))).absolutePath()
                         + QStringLiteral("/problems.txt"));
            if (report.open(QIODevice::WriteOnly | QIODevice::Truncate))
                report.write(problems.join(QLatin1Char('\n')).toUtf8());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
        Settings::open()->setValue(QStringLiteral("language"), QStringLiteral("en"));
    }
};

// A screen of a desktop's size, so that the main window and its sheets fit as they would.
int main(int argc, char *argv[])
{
    const QString config = QDir::tempPath() + QStringLiteral("/rb-walk-screen-%1.json").arg(::getpid());
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(R"({"screens":[{"name":"walk","x":0,"y":0,"width":1600,"height":1000,"logicalDpi":96}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    }
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    GermanWalkTest test;
    const int result = QTest::qExec(&test, argc, argv);
    QFile::remove(config);
    return result;
}
#include "tst_german_walk.moc"
