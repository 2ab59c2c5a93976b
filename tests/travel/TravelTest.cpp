/*
 * Brings a travel test to a known start and helps it reach and picture widgets. Opening the tour
 * resets the shared travel model, signs in, selects the tour and then loads its travel, in that
 * order. The button lookup and the pictures work on whatever widget is handed in.
 */
#include "support/FreshStart.h"
#include "travel/TravelTest.h"

#include "core/AppStore.h"
#include "standin/StandinServer.h"
#include "support/Await.h"
#include "travel/TravelModel.h"

#include <QtCore/QDir>
#include <QtWidgets/QPushButton>

namespace TravelTest {

void resetEverything(const standin::Server &server)
{
    test::startAfresh(server.baseUrl());
    TravelModel::shared().reset();
}

bool openWinterRun(AppStore &store, const standin::Server &server)
{
    resetEverything(server);
    // A login that yields a value counts as failed, and no tour is selected or loaded after it.
    if (test::await(store.login(QStringLiteral("demo@roadbrindle.app"), QStringLiteral("demo"), server.baseUrl())))
        return false;
    store.setSelectedTourID(QStringLiteral("winter-run"));
    test::await(TravelModel::shared().load(store));
    return TravelModel::shared().data().has_value();
}

QPushButton *button(QWidget *root, const QString &text)
{
    for (QPushButton *b : root->findChildren<QPushButton *>()) {
        // A button of several lines matches by its first: "Hotel" finds "Hotel\n2 nights" but not
        // "Hotels".
        if ((b->text() == text || b->accessibleName() == text || b->text().startsWith(text + QLatin1Char('\n'))) && b->isVisibleTo(root))
            return b;
    }
    return nullptr;
}

QString shot(QWidget *widget, const QString &name)
{
    QString folder = qEnvironmentVariable("RB_TEST_OUTPUT");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/rb-test-output");
    folder += QStringLiteral("/travel");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

} // namespace TravelTest
