#pragma once
// Shared by the bunk plan and gear tests: the stand-in with a signed-in store, the models
// emptied between tests, and the tour opened.

#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/Keychain.h"
#include "core/Settings.h"
#include "design/AppLook.h"
#include "design/PlanUpload.h"
#include "plan/PlanBusModel.h"
#include "plan/PlanGearModel.h"
#include "plan/PlanModel.h"
#include "standin/StandinServer.h"
#include "PlanTestSession.h"
#include "support/Await.h"

#include "design/RBFitLabel.h"
#include "design/RBPill.h"
#include "support/AllTexts.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <memory>

namespace PlanBusTest {

inline const QString spring = QStringLiteral("t-spring");
inline const QString fall = QStringLiteral("fall/leg 2?");

inline bool startCase(standin::Server &server)
{
    QStandardPaths::setTestModeEnabled(true);
    Areas::provideTexts();
    AppLook::install(false);
    return server.start();
}

inline void resetModels()
{
    PlanBusModel::shared().reset();
    PlanGearModel::shared().reset();
    PlanModel::shared().reset();
}

inline std::unique_ptr<AppStore> startTest(standin::Server &server, const QString &language = QStringLiteral("en"))
{
    auto store = test::planSignIn(server, resetModels, language);
    server.clearRequests();
    return store;
}

inline void endTest(std::unique_ptr<AppStore> &store)
{
    Desktop::setHookForTesting({});
    PlanUpload::setSaveHookForTesting({});
    store.reset();
    resetModels();
}

inline bool openTour(AppStore &store, const QString &tour)
{
    store.setSelectedTourID(tour);
    return QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000);
}

// Opens `tour` and shows a new `Page` of `width` in `page` until `ready`, then forgets the
// requests; null when the tour or the page doesn't get there.
template <class Page, class Ready>
Page *showPage(standin::Server &server, AppStore &store, std::unique_ptr<Page> &page, const QString &tour, int width,
               Ready ready)
{
    if (!openTour(store, tour))
        return nullptr;
    page = std::make_unique<Page>(store);
    page->resize(width, 1000);
    page->show();
    if (!QTest::qWaitFor(ready, 5000))
        return nullptr;
    server.clearRequests();
    return page.get();
}

// The JSON body of a request.
inline QJsonObject body(const standin::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The requests other than reads (GET).
inline QList<standin::Request> writes(const standin::Server &server)
{
    QList<standin::Request> out;
    for (const standin::Request &r : server.requests()) {
        if (r.method != QLatin1String("GET"))
            out << r;
    }
    return out;
}

// The texts a user sees under a widget: labels, buttons, pills and fitted values.
inline QStringList texts(QWidget *root)
{
    QStringList out;
    for (QLabel *l : root->findChildren<QLabel *>())
        if (l->isVisibleTo(root) && !l->text().isEmpty())
            out << l->text();
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(root) && !b->text().isEmpty())
            out << b->text();
    for (RBPill *p : root->findChildren<RBPill *>())
        out << p->text();
    for (RBFitLabel *l : root->findChildren<RBFitLabel *>())
        out << l->text();
    return out;
}

// The confirmation on screen, once it shows; null after two seconds without one.
inline QMessageBox *confirmation()
{
    QMessageBox *box = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
                box = b;
        return box != nullptr;
    }, 2000);
    return box;
}

inline void press(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == text)
            b->click();
}


// Empties `field` and types into it as a user does, a word at a time (`newLines` false: the
// text wraps) or a line at a time (Return between them). The field shows `minLines` lines
// when empty, grows a line at a time and shows all its text without scrolling until it shows
// `maxLines`; past that it keeps its height and scrolls.
inline void growsWithItsText(QPlainTextEdit *field, int minLines, int maxLines, bool newLines)
{
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    settle();
    QVERIFY(field->toPlainText().isEmpty());
    const int line = field->fontMetrics().lineSpacing();
    auto shownLines = [&] { return field->viewport()->height() / line; };
    QCOMPARE(shownLines(), minLines);
    QList<int> heights{field->height()};
    for (int step = 0; step < 300 && field->verticalScrollBar()->maximum() == 0; ++step) {
        if (newLines && step > 0)
            QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, newLines ? QStringLiteral("Musterweg") : QStringLiteral("Musterweg "));
        settle();
        if (field->height() != heights.last())
            heights << field->height();
    }
    QVERIFY2(field->verticalScrollBar()->maximum() > 0, "the field never came to scroll");
    QCOMPARE(shownLines(), maxLines);
    // One line at a time, each shown whole before the next: no step skipped, none shrinking.
    QCOMPARE(heights.size(), maxLines - minLines + 1);
    QVERIFY(std::is_sorted(heights.cbegin(), heights.cend()));
    QTest::keyClicks(field, QStringLiteral(" and more text"));
    settle();
    QCOMPARE(field->height(), heights.last());
}

} // namespace PlanBusTest
