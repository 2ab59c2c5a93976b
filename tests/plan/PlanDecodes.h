#pragma once

// Whether a record test's JSON reads as a T, for the cases that must be refused.

#include "core/Json.h"

#include <QtCore/QByteArray>

namespace test {

template <class T>
bool decodes(const QByteArray &json)
{
    try {
        Json::decode<T>(json);
        return true;
    } catch (const Json::DecodeError &) {
        return false;
    }
}

} // namespace test
