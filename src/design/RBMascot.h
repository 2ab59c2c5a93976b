#pragma once

#include <QtCore/QString>

// The mascot's poses. Empty states pick the pose that suits their symbol (a microphone gets
// the DJ, a bus the driver); the poses are drawings "mascot." + pose in the resources.
namespace RBMascot {

// The pose for a symbol name; "kaffee" for any symbol without a pose of its own. Exact,
// case-sensitive comparison.
QString name(const QString &symbol);

} // namespace RBMascot
