#include "AccountTest.h"

#include "account/AccountModel.h"
#include "app/ShellTest.h"

namespace AccountTest {

std::unique_ptr<standin::Server> startServer()
{
    auto server = std::make_unique<standin::Server>(QStringLiteral("core"));
    if (!server->start())
        return nullptr;
    // The inbox poller runs with the user; these cases start from an empty inbox.
    server->setReply(QStringLiteral("GET"), QStringLiteral("/api/v1/notifications/count"),
                     standin::Reply{200, R"({"n":0})"});
    ShellTest::resetEverything(*server);
    AccountModel::shared().reset();
    return server;
}

} // namespace AccountTest
