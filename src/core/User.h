#pragma once

#include "core/Json.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// The signed-in user. Besides coming from the service, it is kept in the settings under
// "user" so that the next start can show the user without asking the service.
struct User {
    QString id;
    std::optional<QString> name;
    QString email;

    static User decode(const Json::Object &o);

    // The stored form: a JSON object with "id", "name" (only when there is one) and "email".
    QByteArray toStoredJson() const;
    // Reads the stored form back. Throws Json::DecodeError when it is not a user.
    static User fromStoredJson(const QByteArray &bytes);

    bool operator==(const User &) const = default;
};
