#pragma once

#include <QtCore/QUrl>

class QMessageBox;

// What the application says where nothing on the computer opens an address or a saved
// document (no PDF viewer, no mail program, no calendar): it says so, names the file or the
// address, and offers what still helps: "Show in folder" for a file, "Copy address" for an
// address (the bare mail address or number for a mail or phone link). Every opener of the
// client goes through the core's Desktop, which calls it.
namespace WhenNothingOpens {

// Hands the offer to the core's opener; the application entry calls it once.
void install();

// Shows the offer for `url` (a file URL for a document) over the active window.
QMessageBox *show(const QUrl &url);

} // namespace WhenNothingOpens
