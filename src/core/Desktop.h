#pragma once

#include <QtCore/QFlags>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

// The one way the client hands something to the desktop: web addresses to the browser,
// mail and phone links to their applications, and saved documents to the default
// application (or, for anything but a known document type, to the file manager instead).
// Where nothing on the computer takes an address or a document (no PDF viewer, no mail
// program, no calendar), the shell's offer (setNothingOpensHandler) says so and offers to show
// the file in its folder or to copy the address; that may come after the call has returned,
// once the desktop's opener has ended.
namespace Desktop {

enum class Scheme {
    Web = 0x1,     // http, https
    Mail = 0x2,    // mailto
    Phone = 0x4,   // tel
    Calendar = 0x8 // webcal
};
Q_DECLARE_FLAGS(Schemes, Scheme)

// Opens an address whose scheme is among `allowed`; anything else is ignored. Returns whether
// it was handed on (false also when no application takes it).
bool openUrl(const QUrl &url, Schemes allowed = Scheme::Web);

// Opens a saved document with the default application when it is a document (isDocument);
// anything else is shown in its folder instead. Returns false when no application could take
// it.
bool openDocument(const QString &path);

// Whether a saved file is opened with the default application: its name must give one of the
// document types below, and neither its name nor its content may be something that runs code.
// PDF; the common photo and picture formats (no vector images: they can carry scripts); plain
// text and CSV; ZIP; Word, Excel and PowerPoint documents (not their macro-enabled kinds); RTF;
// OpenDocument.
bool isDocument(const QString &path);

// Shows a file in the file manager (org.freedesktop.FileManager1), else opens its folder;
// returns at once.
void showInFolder(const QString &path);

// Whether a file name or type could run code when opened.
bool isRunnable(const QString &path);

// A mail address for the mail application: the recipients of `address` (a plain address, or a
// "mailto:" address as the service sends it) with only the subject and body the screen sets
// itself. Whatever else the text carries (attach=, bcc=, cc=, a subject of its own, any other
// query or fragment) is dropped. Without recipients the address holds only the subject and
// body (the mail application asks for them); an invalid QUrl when there is nothing at all.
QUrl mailUrl(const QString &address, const QString &subject = QString(), const QString &body = QString());
// Opens mailUrl() in the mail application; false when it is invalid or nothing takes it.
bool openMail(const QString &address, const QString &subject = QString(), const QString &body = QString());

// What the shell does when nothing takes an address or a saved document (`url` is a file URL
// for a document). Runs on the main thread, from the event loop.
using NothingOpens = std::function<void(const QUrl &url)>;
void setNothingOpensHandler(NothingOpens handler);

// Tests replace the hand-over to the desktop so nothing is launched; the hook sees every URL
// that would be opened (file URLs included) and whether it was a "show in folder".
using Hook = std::function<void(const QUrl &url, bool showInFolder)>;
void setHookForTesting(Hook hook);
// With a hook set: the hand-overs report that no application took them (and the shell's offer
// is made).
void setNothingOpensForTesting(bool fails);

} // namespace Desktop

Q_DECLARE_OPERATORS_FOR_FLAGS(Desktop::Schemes)
