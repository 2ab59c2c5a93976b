#pragma once

// The whole program against the stand-in's demo data: every area's texts and screens handed in
// as main() does, signed in as the demo user, the main window on screen with the running tour
// open. For tests that drive the program as a user does, across areas.

#include "app/NavItem.h"
#include "app/views/MainWindow.h"
#include "core/AppStore.h"
#include "design/AppLook.h"
#include "main/Areas.h"
#include "standin/StandinServer.h"
#include "support/Await.h"
#include "support/FreshStart.h"
#include "support/walk/Walk.h"

#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace test {

class DemoSession {
public:
    // Once per test program.
    static bool prepare(standin::Server &server)
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideAll();
        AppLook::install(false);
        // The test's own loops keep running when the window closes.
        QApplication::setQuitOnLastWindowClosed(false);
        return server.start();
    }

    // Signs in afresh and opens `tour`, in `language` ("en", "de"); false when the program did
    // not come up.
    bool start(standin::Server &server, const QString &tour = QStringLiteral("winter-run"),
               const QString &language = QStringLiteral("en"))
    {
        test::startAfresh(server.baseUrl(), language);
        server.reset();
        server.clearRequests();
        store = std::make_unique<AppStore>();
        if (test::await(store->login(QStringLiteral("demo@roadbrindle.app"), QStringLiteral("demo"), server.baseUrl())))
            return false;
        window = std::make_unique<MainWindow>(*store);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->activateWindow();
        store->setSelectedTourID(tour);
        return QTest::qWaitFor([&] { return store->daysLoaded() && store->access(); }, 10000);
    }

    void stop()
    {
        window.reset();
        store.reset();
    }

    // A navigation item of the open tour, as its tab would.
    void go(NavItem item)
    {
        store->setAppArea(std::nullopt);
        item.go(*store);
        QTest::qWait(300);
    }

    std::unique_ptr<AppStore> store;
    std::unique_ptr<MainWindow> window;
};

// The sheet or dialog in front (not a question), waiting up to `ms` for one.
inline QDialog *frontSheet(int ms = 5000)
{
    QDialog *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(w);
            if (dialog && dialog->isVisible() && !qobject_cast<QMessageBox *>(dialog))
                found = dialog;
        }
        return found != nullptr;
    }, ms);
    return found;
}

// The visible button in `root` showing `text` (its mnemonic left out).
inline QAbstractButton *shownButton(QWidget *root, const QString &text)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && QString(b->text()).remove(QLatin1Char('&')).trimmed() == text)
            return b;
    }
    return nullptr;
}

// The texts of the visible buttons in `root`, for a failure's message.
inline QStringList shownButtons(QWidget *root)
{
    QStringList texts;
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (b->isVisible() && !b->text().isEmpty())
            texts.append(b->text());
    return texts;
}

} // namespace test
