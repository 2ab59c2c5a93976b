#include "CompanyTest.h"

#include "account/AccountModel.h"
#include "account/AccountTest.h"
#include "app/ShellTest.h"
#include "company/CompanyModel.h"
#include "support/Await.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>

namespace CompanyTest {

std::unique_ptr<standin::Server> startServer()
{
    auto server = AccountTest::startServer();
    if (!server)
        return nullptr;
    CompanyModel::shared().reset();
    Areas::provideTexts();
    return server;
}

bool signIn(AppStore &store, const standin::Server &server)
{
    if (!ShellTest::signIn(store, server))
        return false;
    test::await(AccountModel::shared().loadFlags(store));
    return AccountModel::shared().flags().has_value();
}

standin::Request only(const standin::Server &server, const QString &method, const QString &path)
{
    const QList<standin::Request> seen = server.requests(method, path);
    if (seen.size() != 1) {
        qWarning() << method << path << "seen" << seen.size() << "times";
        return standin::Request{};
    }
    return seen.first();
}

bool waitForRequests(const standin::Server &server, const QString &method, const QString &path, int count)
{
    // At least `count`, as more may arrive between two looks; false after five seconds.
    return QTest::qWaitFor([&] { return server.requests(method, path).size() >= count; }, 5000);
}

} // namespace CompanyTest
