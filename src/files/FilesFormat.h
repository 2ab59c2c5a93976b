#pragma once

#include "core/JSONValue.h"
#include "design/RBTone.h"

#include <QtCore/QString>

#include <optional>

// Size and type texts of files.
namespace FilesFormat {

// A number of bytes as a file size ("12 KB", "1.5 MB"); any other value as its text; "" when
// absent.
QString size(const std::optional<JSONValue> &value);

// The symbol of a MIME type: "doc.richtext" for PDF, "photo", "tablecells", "waveform",
// "film", "doc.zipper", else "doc".
QString icon(const std::optional<QString> &mime);

} // namespace FilesFormat

namespace FilesStatus {

// The tone of a document status: signed and final accent, sent info, commented warning,
// anything else neutral.
RBTone tone(const std::optional<QString> &status);

} // namespace FilesStatus
