#pragma once

#include "standin/Router.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLatin1StringView>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// An area's file of one tour ("merch/*.json", "money/*.json", "travel/*.json", …): the file is
// found for a call's tour, changed as a copy and put back with store(). Its records sit in lists
// or in objects keyed by their id, reached by a path of keys from the file's top. New records
// take their ids from newId(), which never gives an id that the dataset holds or gave before.
namespace standin {

// The position of the record whose "id" is `id` in a list; -1 when none has it.
qsizetype indexById(const QJsonArray &list, const QString &id);

class TourFile {
public:
    using Path = QStringList;

    // The file in `folder` of the call's tour, for one of its members (see memberTour for the
    // refusals). A tour without such a file is refused with 404: `missing` as its message, or
    // "not_found" when empty.
    static std::optional<TourFile> open(Call &call, QLatin1StringView folder, Answer &refusal,
                                        const QString &missing = QString());
    // The same, but a tour without a file gets `initial` (its "tour" set), stored at once.
    static std::optional<TourFile> openOrMake(Call &call, QLatin1StringView folder, Answer &refusal,
                                              const QJsonObject &initial);

    Tour &tour() const { return *m_tour; }
    // The caller's rights in the tour (the tour's access answer for them).
    QJsonObject rights() const;
    QJsonObject &data() { return m_data; }
    const QJsonObject &data() const { return m_data; }

    // The value at a path of object keys ({"overview", "flights"}); undefined when missing.
    QJsonValue at(const Path &path) const;
    // Puts a value at a path, making the objects on the way.
    void put(const Path &path, const QJsonValue &value);
    QJsonObject object(const Path &path) const { return at(path).toObject(); }
    QJsonArray list(const Path &path) const { return at(path).toArray(); }

    // The record with `id` in the list at `path`; nothing when it has none.
    std::optional<QJsonObject> entry(const Path &path, const QString &id) const;
    // Replaces the record of the same id in the list at `path`; false when there is none.
    bool replaceEntry(const Path &path, const QJsonObject &record);
    // Removes the record with `id` from the list at `path`; false when there is none.
    bool removeEntry(const Path &path, const QString &id);

    // A fresh id: `prefix` and a number, unique in the whole dataset.
    QString newId(const QString &prefix) const;

    // Puts the changed file back into the dataset.
    void store();

private:
    TourFile(Call &call, Tour &tour, QString key, QJsonObject data);

    Call *m_call;
    Tour *m_tour;
    QString m_key;
    QJsonObject m_data;
};

} // namespace standin
