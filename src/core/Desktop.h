#pragma once

#include <QtCore/QFlags>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

// The one way the client hands something to the desktop: web addresses to the browser,
// mail and phone links to their applications, and saved documents to the default
// application (or, for types that could run code, to the file manager instead).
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

// Opens a saved document with the default application. A document that is a launcher, a
// script or a program is shown in its folder instead of being opened.
// Returns false when no application could take it.
bool openDocument(const QString &path);

// Shows a file in the file manager (org.freedesktop.FileManager1), else opens its folder;
// returns at once.
void showInFolder(const QString &path);

// Whether a file name or type could run code when opened.
bool isRunnable(const QString &path);

// Tests replace the hand-over to the desktop so nothing is launched; the hook sees every URL
// that would be opened (file URLs included) and whether it was a "show in folder".
using Hook = std::function<void(const QUrl &url, bool showInFolder)>;
void setHookForTesting(Hook hook);
// With a hook set: the hand-overs report that no application took them.
void setNothingOpensForTesting(bool fails);

} // namespace Desktop

Q_DECLARE_OPERATORS_FOR_FLAGS(Desktop::Schemes)
