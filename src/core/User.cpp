#include "core/User.h"

#include "core/JsonFields.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

RB_JSON_DECODE(User, id, name, email)

QByteArray User::toStoredJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), id);
    if (name)
        object.insert(QStringLiteral("name"), *name);
    object.insert(QStringLiteral("email"), email);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

User User::fromStoredJson(const QByteArray &bytes)
{
    // None of the stored keys holds an underscore, so the service's decoding reads the
    // stored form exactly as written.
    return Json::decode<User>(bytes);
}
