#pragma once

#include <QtCore/QString>

#include <optional>

namespace FileSymbol {

// The symbol of a file by its MIME type, the same wherever a file is listed: "doc.richtext"
// for PDF, "photo", "tablecells" for sheets and CSV, "waveform", "film", "doc.zipper", else
// "doc". The type is read as the service sends it, lower case.
QString ofMime(const std::optional<QString> &mime);

} // namespace FileSymbol
