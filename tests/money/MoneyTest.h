#pragma once
// Shared by the money tests: a signed-in store on a tour of the stand-in, the money section's
// two columns side by side, and screenshots for a reviewer.

#include "core/AppStore.h"
#include "design/AppLook.h"
#include "money/MoneyTexts.h"
#include "money/MoneyModel.h"
#include "money/views/MoneyDetailView.h"
#include "money/views/MoneyListView.h"
#include "standin/StandinServer.h"
#include "support/Await.h"
#include "support/AllTexts.h"
#include "support/FreshStart.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

namespace MoneyTest {

// A fresh start against the stand-in (no settings but the server, no session, no cache, a
// reset money model), then a sign-in and the tour's days. False when any step fails.
inline bool openTour(AppStore &store, const standin::Server &server, const QString &email, const QString &password,
                     const QString &tour)
{
    test::startAfresh(server.baseUrl());
    MoneyModel::shared().reset();
    if (const auto error = test::await(store.login(email, password, server.baseUrl()))) {
        qWarning("sign-in failed: %s", qPrintable(*error));
        return false;
    }
    store.setSelectedTourID(tour);
    return QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000);
}

// The texts and look every money widget test starts with.
inline void prepare()
{
    QStandardPaths::setTestModeEnabled(true);
    Areas::provideTexts();
    AppLook::install(false);
}

// A fresh store signed in to the core tour on a reset stand-in, with the tour's money loaded
// and the requests so far forgotten.
inline bool reopen(std::unique_ptr<AppStore> &store, standin::Server &server)
{
    server.reset();
    server.clearReplies();
    store = std::make_unique<AppStore>();
    if (!openTour(*store, server, QStringLiteral("tm@example.com"), QStringLiteral("secret"), QStringLiteral("t-spring")))
        return false;
    test::await(MoneyModel::shared().load(*store));
    server.clearRequests();
    return MoneyModel::shared().budget() && MoneyModel::shared().invoices();
}

// Every label text below a widget.
inline QStringList texts(QWidget *root)
{
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>())
        out << label->text();
    return out;
}

// The visible editor sheet of a type below a window, once the detail column presents it.
template <class Sheet>
Sheet *openSheet(QWidget *window)
{
    Sheet *sheet = nullptr;
    const bool found = QTest::qWaitFor([&] {
        for (Sheet *candidate : window->findChildren<Sheet *>()) {
            if (candidate->isVisible())
                sheet = candidate;
        }
        return sheet != nullptr;
    }, 5000);
    return found ? sheet : nullptr;
}

// The money section as the shell shows it: the list column and the detail column.
struct Section {
    std::unique_ptr<QWidget> window;
    MoneyListView *list = nullptr;
    MoneyDetailView *detail = nullptr;
};

inline Section section(AppStore &store, QSize size = QSize(1180, 860), int listWidth = 280)
{
    Section s;
    s.window = std::make_unique<QWidget>();
    s.window->resize(size);
    auto *layout = new QHBoxLayout(s.window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    s.list = new MoneyListView(store);
    s.list->setFixedWidth(listWidth);
    s.detail = new MoneyDetailView(store);
    layout->addWidget(s.list);
    layout->addWidget(s.detail, 1);
    s.window->show();
    return s;
}

// Saves a picture under $RB_TEST_OUTPUT/money once the window has the current colour mode
// (the application palette reaches existing windows through posted events).
inline bool shot(QWidget *widget, const QString &name)
{
    if (!QTest::qWaitFor([&] { return widget->palette().window().color() == QApplication::palette().window().color(); }, 2000))
        return false;
    QTest::qWait(100); // sheets fit themselves to their forms after the first layout
    QString folder = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/rb-test-output");
    folder += QStringLiteral("/money");
    QDir().mkpath(folder);
    return widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Whether a confirmation is open.
inline bool asking()
{
    for (QWidget *w : QApplication::allWidgets()) {
        if (qobject_cast<QMessageBox *>(w) && w->isVisible())
            return true;
    }
    return false;
}

// Answers the confirmation that is open with its action button (or Cancel).
inline bool answer(bool accept)
{
    for (QWidget *w : QApplication::allWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box || !box->isVisible())
            continue;
        for (QAbstractButton *b : box->buttons()) {
            if ((box->buttonRole(b) == QMessageBox::RejectRole) != accept) {
                b->click();
                return true;
            }
        }
    }
    return false;
}

// The text of the open confirmation, or nothing.
inline QString question()
{
    for (QWidget *w : QApplication::allWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (box && box->isVisible())
            return box->text();
    }
    return QString();
}

} // namespace MoneyTest
