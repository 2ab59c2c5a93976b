#pragma once

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The named images the application ships in its resources: symbol drawings ("rb." + a
// symbol name), the mascot's poses ("mascot." + a pose), the brand mark ("brand.brindle")
// and the application icon ("app.icon"). All are SVG under :/design/images/.
namespace RBAssets {

// The resource path of a named image, or an empty text when the application has none.
QString path(const QString &name);

// The names of every image the application has.
QStringList names();

// Whether the application has an image of that name.
bool has(const QString &name);

// The size of the image's view box (else of its width and height), read from its root element
// alone: what a layout needs of a drawing it has not drawn yet. Nothing when the application has
// no such image or its root gives no size. Remembered for the rest of the run.
std::optional<QSizeF> viewSize(const QString &name);

} // namespace RBAssets
