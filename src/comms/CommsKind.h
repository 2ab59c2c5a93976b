#pragma once

#include <QtCore/QString>

// The kinds of notification the service sends, with their symbol and label.
namespace CommsKind {

QString icon(const QString &kind);
// Translated.
QString label(const QString &kind);

} // namespace CommsKind
