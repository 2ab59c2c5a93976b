/*
 * Keeps the set of open keys in memory and mirrors it to one setting. Loading goes through read;
 * toggle changes the set, writes all of it back and then emits changed, so listeners find both up
 * to date.
 */
#include "days/DayFold.h"

#include "core/Settings.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <algorithm>

DayFold &DayFold::shared()
{
    static DayFold *instance = new DayFold;
    return *instance;
}

DayFold::DayFold()
{
    reloadForTesting();
}

void DayFold::reloadForTesting()
{
    m_open = read(Settings::value(QLatin1String(settingKey)));
    emit changed();
}

QSet<QString> DayFold::read(const QVariant &stored)
{
    // Stands in for a missing or malformed setting; a stored "[]" is valid and leaves nothing
    // open.
    const QSet<QString> fallback{QStringLiteral("show")};
    if (!stored.isValid() || stored.typeId() != QMetaType::QString)
        return fallback;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return fallback;
    QSet<QString> keys;
    for (const QJsonValue &value : document.array()) {
        // One non-string entry discards the whole list.
        if (!value.isString())
            return fallback;
        keys.insert(value.toString());
    }
    return keys;
}

void DayFold::toggle(const QString &key)
{
    // remove returns false for an absent key, which is then inserted.
    if (!m_open.remove(key))
        m_open.insert(key);
    QStringList sorted(m_open.begin(), m_open.end());
    // QSet has no fixed order; sorting gives equal sets equal text.
    std::sort(sorted.begin(), sorted.end());
    // Stored as a JSON list: the settings file cannot tell an empty or one-element list from
    // a missing value or a plain text.
    const QByteArray text = QJsonDocument(QJsonArray::fromStringList(sorted)).toJson(QJsonDocument::Compact);
    Settings::setValue(QLatin1String(settingKey), QString::fromUtf8(text));
    emit changed();
}
