#pragma once

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>

// What the stand-in knows about one dataset: the fixtures as loaded, and every change that
// requests have made since. Route families read and change it under the server's lock.
namespace standin {

struct User {
    QString id;
    QString name;
    QString email;
    QString password;
    QString token;       // the one bearer token of this user; valid from the start
    QString linkCode;    // a fixed sign-in link code, armed at load; empty for random codes

    // The user as the service sends it: {"id", "name", "email"}.
    QJsonObject record() const;
};

struct Tour {
    QJsonObject record;                      // as the tour list sends it
    QString tz;                              // home time zone, for day sheets made from the list
    QMap<QString, QJsonObject> access;       // user id -> rights answer; the tour's members
    QJsonObject days;                        // the day list answer
    QMap<QString, QJsonObject> sheets;       // day -> day sheet answer

    QString id() const { return record.value(QLatin1String("id")).toString(); }
    QString name() const { return record.value(QLatin1String("name")).toString(); }
    bool hasMember(const QString &userId) const { return access.contains(userId); }
    // Gives every day of the list a sheet (see sheetFromSummary), so that any day of the tour
    // can be opened and planned.
    void addMissingSheets();
};

struct State {
    QList<User> users;
    QList<Tour> tours;                       // in the order of tours.json
    // Every fixture file of the dataset by its path relative to the dataset folder
    // ("tours.json", "days/spring.json"), for families that keep their own records.
    QHash<QString, QJsonValue> files;

    // Sign-in.
    struct Failures {
        int count = 0;
        QDateTime last;
    };
    QHash<QString, Failures> failures;       // by e-mail in lower case
    struct Link {
        QString userId;
        bool used = false;
    };
    QHash<QString, Link> links;              // by link code
    QString lastLoginLink;

    int nextId = 1;
    QSet<QString> ids;                       // every "id" of the dataset, and every one made since

    const User *userByEmail(const QString &email) const;
    const User *userById(const QString &id) const;
    const User *userByToken(const QString &token) const;
    Tour *tour(const QString &id);
    // A fresh identifier for a record made by a request: prefix + number, never one that the
    // dataset holds or that was made before.
    QString newId(const QString &prefix);
    // The key of the area's file of a tour: the file in `folder` ("crew/", "outlook/") whose
    // "tour" is `tourId`; empty when the dataset has none.
    QString tourFile(QLatin1StringView folder, const QString &tourId) const;
};

// Loads <root>/<dataset> into `state`. On failure returns false and names the file and the
// fault in `error`.
bool loadState(const QString &root, const QString &dataset, State &state, QString &error);

// Replaces "{{today}}", "{{today+3}}", "{{today-2}}" by the day string (yyyy-MM-dd) of
// `today` moved by that many days. Other text stays as it is.
QString expandPlaceholders(const QString &text, const QDate &today);

// The day sheet that a day of the list stands for when no sheet was written for it.
QJsonObject sheetFromSummary(const QJsonObject &summary, const QString &tz);

// A day sheet as the service sends it. Each item's "start" and "end" are instants (ISO 8601 with
// the zone's offset): its local times ("start_local", "end_local") on the sheet's day in the
// sheet's zone ("tz", else UTC), on the next day for items of the night after ("next_day") and
// for an end before its start. An item without a local time has no instant; the texts an editor
// typed stay with the item's own record.
QJsonObject sheetAnswer(QJsonObject sheet);

} // namespace standin
