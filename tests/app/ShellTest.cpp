/*
 * Puts a test into a known state and makes its data. The singleton models are emptied first, then
 * a caller's store is signed in and moved to a tour, both by running the event loop until the
 * asynchronous work ends. The other helpers need no store: day strings go into tour records, which
 * are wrapped as a reply body.
 */
#include "ShellTest.h"

#include "core/DayFormat.h"
#include "support/Await.h"
#include "support/FreshStart.h"
#include "support/Screenshot.h"
#include "comms/views/CommsScreens.h"
#include "crew/CrewModel.h"
#include "crew/views/CrewScreens.h"
#include "merch/MerchModel.h"
#include "merch/views/MerchScreens.h"
#include "money/MoneyModel.h"
#include "money/views/MoneyScreens.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanScreens.h"
#include "travel/TravelModel.h"
#include "travel/views/TravelScreens.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

namespace ShellTest {

void resetEverything(const standin::Server &server)
{
    test::startAfresh(server.baseUrl(), std::nullopt);
    // These models are shared by the whole process, so data loaded in one case would otherwise
    // still be there in the next.
    CrewModel::shared().reset();
    TravelModel::shared().reset();
    PlanModel::shared().reset();
    MerchModel::shared().reset();
    MoneyModel::shared().reset();
    // The areas' part of the navigation and the inbox's count, as the program hands them in.
    provideCrewNavigation();
    provideTravelNavigation();
    providePlanNavigation();
    provideMerchNavigation();
    provideMoneyNavigation();
    provideCommsInbox();
}

bool signIn(AppStore &store, const standin::Server &server)
{
    // An empty optional means success; a value is the error text.
    const std::optional<QString> error =
        wait(store.login(QStringLiteral("tm@example.com"), QStringLiteral("secret"), server.baseUrl()));
    if (error)
        qWarning() << "sign-in failed:" << *error;
    return !error && store.user().has_value();
}

bool openTour(AppStore &store, const QString &tourID)
{
    store.setSelectedTourID(tourID);
    // Gives false if the days haven't loaded after 10 seconds, so callers should check the result.
    return QTest::qWaitFor([&] { return store.daysLoaded(); }, 10000);
}

QString day(int offset)
{
    return DayFormat::isoString(QDate::currentDate().addDays(offset));
}

QJsonObject tourJson(const QString &id, int start, int end, const QString &name, const QString &artist)
{
    QJsonObject tour{{QStringLiteral("id"), id},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("start_date"), day(start)},
                     {QStringLiteral("end_date"), day(end)}};
    // Without an artist the key is left out, not sent as an empty string.
    if (!artist.isEmpty())
        tour.insert(QStringLiteral("artist"), artist);
    return tour;
}

QByteArray toursBody(const QJsonArray &tours)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("tours"), tours}}).toJson(QJsonDocument::Compact);
}

TourAccess access(const QStringList &granted)
{
    TourAccess a;
    a.perm = QStringLiteral("custom");
    a.admin = granted.contains(QStringLiteral("admin"));
    a.edit = granted.contains(QStringLiteral("edit"));
    a.pdf = granted.contains(QStringLiteral("pdf"));
    for (const QString &area : granted) {
        // Any other word becomes an area unchecked: {"edit", "money"} gives edit true, admin and
        // pdf false, and areas holding just money.
        if (area != QLatin1String("admin") && area != QLatin1String("edit") && area != QLatin1String("pdf"))
            a.areas.insert(area, true);
    }
    return a;
}

QString screenshot(QWidget *widget, const QString &name)
{
    return test::screenshot(widget, QStringLiteral("app"), name);
}

} // namespace ShellTest
