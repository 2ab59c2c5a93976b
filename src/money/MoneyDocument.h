#pragma once

#include <QtCore/QString>

// Which downloaded money files the client hands to the default application: documents
// (PDF, images, office files, CSV, ZIP) by their name. Anything else, and anything that could
// run code, is only shown in its folder.
namespace MoneyDocument {

bool isDocument(const QString &path);

} // namespace MoneyDocument
