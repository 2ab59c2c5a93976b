#include "AdminTest.h"

#include "account/AccountModel.h"
#include "admin/AdminModel.h"
#include "app/ShellTest.h"
#include "core/Settings.h"
#include "design/RBFitLabel.h"
#include "design/RBPill.h"
#include "support/AllTexts.h"

#include <QtTest/QtTest>

using namespace Qt::StringLiterals;

namespace AdminTest {

Session start(bool superadmin)
{
    Areas::provideTexts();
    Session session;
    session.server = std::make_unique<standin::Server>(u"core"_s);
    // Each failing step returns an empty Session, so a null server tells the caller that nothing
    // can be used.
    if (!session.server->start())
        return {};
    session.server->setReply(u"GET"_s, u"/api/v1/notifications/count"_s, standin::Reply{200, R"({"n":0})"});
    const QByteArray flags = R"({"superadmin":)" + QByteArray(superadmin ? "true" : "false")
                             + R"(,"email_verified":true,"has_password":true,"can_create_tours":true,"org_admin":false,"orgs":[]})";
    session.server->setReply(u"GET"_s, u"/api/v1/me/flags"_s, standin::Reply{200, flags});
    ShellTest::resetEverything(*session.server);
    Settings::setValue(u"language"_s, u"en"_s);
    AccountModel::shared().reset();
    AdminModel::shared().reset();
    AdminModel::shared().setYear(2025);
    session.store = std::make_unique<AppStore>();
    AccountModel::shared().attach(*session.store);
    if (!ShellTest::signIn(*session.store, *session.server))
        return {};
    if (!QTest::qWaitFor([] { return AccountModel::shared().flags().has_value(); }, 5000))
        return {};
    session.server->clearRequests();
    return session;
}

void finish(Session &session)
{
    // An empty Session passes through unharmed. The store goes before the server, so it never
    // outlives the server it talks to.
    if (session.store && session.store->user())
        session.store->logout();
    session.store.reset();
    session.server.reset();
    Settings::setValue(u"language"_s, u"en"_s);
}

QList<QJsonObject> bodies(const standin::Server &server, const QString &method, const QString &path)
{
    QList<QJsonObject> out;
    for (const standin::Request &r : server.requests(method, path))
        out << r.json();
    return out;
}

QStringList gets(const standin::Server &server, const QString &prefix)
{
    QStringList out;
    for (const standin::Request &r : server.requests()) {
        // The prefix also takes in longer paths: "/api/v1/admin/finance" matches
        // ".../finance/export.csv" too.
        if (r.method == "GET"_L1 && r.path.startsWith(prefix))
            out << (r.query.isEmpty() ? r.path : r.path + u'?' + r.query);
    }
    return out;
}

QStringList texts(const QWidget *widget)
{
    QStringList out;
    for (const QWidget *child : widget->findChildren<QWidget *>()) {
        // Judged against the window, so a label counts while the window itself is still hidden.
        if (!child->isVisibleTo(widget->window()))
            continue;
        QString text;
        if (auto *label = qobject_cast<const QLabel *>(child))
            text = label->text();
        else if (auto *fit = qobject_cast<const RBFitLabel *>(child))
            text = fit->text();
        else if (auto *pill = qobject_cast<const RBPill *>(child))
            text = pill->text();
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

bool showsText(const QWidget *widget, const QString &text)
{
    // Compares whole texts; a part of a label does not match.
    return texts(widget).contains(text);
}

} // namespace AdminTest
