#pragma once

#include "core/Json.h"

#include <QtCore/QFile>
#include <QtCore/QString>

#include <optional>

// The record a kept answer file holds, decoded; nothing when the file cannot be read or its
// answer does not decode (a copy of an older version, a file cut short).
template <class T>
std::optional<T> decodeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        return Json::decode<T>(file.readAll());
    } catch (const Json::DecodeError &) {
        return std::nullopt;
    }
}
