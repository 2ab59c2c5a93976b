/*
 * Edits one tour's JSON file on a copy. Opening checks the caller's membership, finds the file's
 * key in the state and loads the object; lookups and changes by path then work on that copy alone.
 * Changes by id read the list at a path, find the record with indexById() and put the whole list
 * back. The dataset sees none of it until store() writes the copy under the same key.
 */
#include "standin/routes/TourFile.h"

#include "standin/routes/Routes.h"

namespace standin {

namespace {

// Rebuilds the objects along the path from the inside out, since JSON objects are values here. For
// {"overview", "flights"} it sets "flights" in a copy of "overview", then that copy in the top
// object; a missing or non-object step becomes a new object. `from` must be below the path's size.
QJsonObject withValue(QJsonObject object, const QStringList &path, qsizetype from, const QJsonValue &value)
{
    const QString &key = path.at(from);
    if (from + 1 == path.size())
        object.insert(key, value);
    else
        object.insert(key, withValue(object.value(key).toObject(), path, from + 1, value));
    return object;
}

} // namespace

qsizetype indexById(const QJsonArray &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(QLatin1String("id")).toString() == id)
            return i;
    }
    return -1;
}

TourFile::TourFile(Call &call, Tour &tour, QString key, QJsonObject data)
    : m_call(&call), m_tour(&tour), m_key(std::move(key)), m_data(std::move(data))
{
}

std::optional<TourFile> TourFile::open(Call &call, QLatin1StringView folder, Answer &refusal, const QString &missing)
{
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return std::nullopt;
    const QString key = call.state.tourFile(folder, tour->id());
    if (key.isEmpty()) {
        refusal = missing.isEmpty() ? Answer::notFound() : Answer::message(404, missing);
        return std::nullopt;
    }
    return TourFile(call, *tour, key, call.state.files.value(key).toObject());
}

std::optional<TourFile> TourFile::openOrMake(Call &call, QLatin1StringView folder, Answer &refusal, const QJsonObject &initial)
{
    Tour *tour = memberTour(call, refusal);
    if (!tour)
        return std::nullopt;
    QString key = call.state.tourFile(folder, tour->id());
    if (key.isEmpty()) {
        // The folder must bring its own slash: "travel/" and tour "7" give "travel/7.json".
        key = QString(folder) + tour->id() + QStringLiteral(".json");
        QJsonObject made = initial;
        made.insert(QStringLiteral("tour"), tour->id());
        call.state.files.insert(key, made);
    }
    return TourFile(call, *tour, key, call.state.files.value(key).toObject());
}

QJsonObject TourFile::rights() const
{
    return m_tour->access.value(m_call->user ? m_call->user->id : QString());
}

QJsonValue TourFile::at(const Path &path) const
{
    QJsonValue value = m_data;
    for (const QString &key : path)
        value = value.toObject().value(key);
    return value;
}

void TourFile::put(const Path &path, const QJsonValue &value)
{
    // withValue() reads the key at its start index, so an empty path must stop here.
    if (!path.isEmpty())
        m_data = withValue(m_data, path, 0, value);
}

std::optional<QJsonObject> TourFile::entry(const Path &path, const QString &id) const
{
    const QJsonArray records = list(path);
    const qsizetype i = indexById(records, id);
    if (i < 0)
        return std::nullopt;
    return records.at(i).toObject();
}

bool TourFile::replaceEntry(const Path &path, const QJsonObject &record)
{
    QJsonArray records = list(path);
    const qsizetype i = indexById(records, record.value(QLatin1String("id")).toString());
    if (i < 0)
        return false;
    records.replace(i, record);
    // `records` is a copy; without this the change would be lost.
    put(path, records);
    return true;
}

bool TourFile::removeEntry(const Path &path, const QString &id)
{
    QJsonArray records = list(path);
    const qsizetype i = indexById(records, id);
    if (i < 0)
        return false;
    records.removeAt(i);
    put(path, records);
    return true;
}

QString TourFile::newId(const QString &prefix) const
{
    return m_call->state.newId(prefix);
}

void TourFile::store()
{
    m_call->state.files.insert(m_key, m_data);
}

} // namespace standin
