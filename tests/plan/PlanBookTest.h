#pragma once

// What the tour page, tour book and designer tests share: the stand-in with the core fixtures,
// a store signed in as Tina, the spring tour open with its plan overview, and a record of the
// documents handed to the desktop instead of opening them.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/L10n.h"
#include "core/Settings.h"
#include "plan/PlanModel.h"
#include "standin/StandinServer.h"
#include "PlanTestSession.h"
#include "support/Await.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

namespace test {

// Whether a shown label or button of the page reads `text`.
inline bool hasText(QWidget *root, const QString &text)
{
    QCoreApplication::processEvents(); // widgets added to a shown page show on the next turn
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->text() == text && label->isVisibleTo(root))
            return true;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->text() == text && button->isVisibleTo(root))
            return true;
    return false;
}

// The last button of the page that reads `text` and shows (a card drawn again shows its new one).
inline QPushButton *shownButton(QWidget *root, const QString &text)
{
    QPushButton *found = nullptr;
    for (QPushButton *button : root->findChildren<QPushButton *>())
        if (button->text() == text && button->isVisibleTo(root))
            found = button;
    return found;
}

// The shown control of that name (cards drawn again leave their old controls until deleted).
template <class T>
T *shown(QWidget *root, const QString &name)
{
    // A card drawn again shows its new controls on the next turns of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    for (T *child : root->findChildren<T *>(name))
        if (child->isVisibleTo(root))
            return child;
    return nullptr;
}

class PlanBookFixture {
public:
    standin::Server server{QStringLiteral("core")};
    std::unique_ptr<AppStore> store;
    QList<QUrl> opened;

    bool start()
    {
        QStandardPaths::setTestModeEnabled(true);
        Areas::provideTexts();
        Desktop::setHookForTesting([this](const QUrl &url, bool) { opened << url; });
        return server.start();
    }

    void signIn(const QString &language = QStringLiteral("en"))
    {
        opened.clear();
        store = test::planSignIn(server, [] { PlanModel::shared().reset(); }, language);
        QVERIFY(store);
    }

    // Opens a tour with its day list and plan overview loaded, then forgets the requests.
    void openTour(const QString &tour)
    {
        store->setSelectedTourID(tour);
        QVERIFY(QTest::qWaitFor([&] { return store->daysLoaded(); }, 10000));
        test::await(PlanModel::shared().load(*store));
        QVERIFY(PlanModel::shared().overview());
        server.clearRequests();
    }

    // A page of `width` × `height`, shown until `ready` (and, with `settle`, one more turn of
    // the event loop), then the requests forgotten.
    template <class Page, class Ready>
    std::unique_ptr<Page> show(int width, int height, Ready ready, bool settle = false)
    {
        auto page = std::make_unique<Page>(*store);
        page->resize(width, height);
        page->show();
        [&] { QVERIFY(QTest::qWaitFor([&] { return ready(*page); }, 5000)); }();
        if (settle)
            QCoreApplication::processEvents();
        server.clearRequests();
        return page;
    }

    void finish()
    {
        store.reset();
        PlanModel::shared().reset();
    }

    // "METHOD path" of every request since the last clear, in order.
    QStringList calls() const
    {
        QStringList out;
        for (const standin::Request &r : server.requests())
            out << r.method + QLatin1Char(' ') + r.path;
        return out;
    }
};

} // namespace test
