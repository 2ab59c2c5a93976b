#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// The application's place on disk: the folder of cached answers (the last good answer of the
// service per cache key, shown while the service cannot be reached) and the folder of
// temporary files. Both hold other people's personal data, so both are made readable by the
// user alone, and both are removed at sign-out. Documents the user opens or exports are the
// user's own: they go to the downloads folder, which sign-out never touches.
namespace Cache {

// "<data>/Roadbrindle/cache", made (0700) at every access when missing.
QString dir();
// "<cache>/Roadbrindle/files", made (0700) at every access when missing.
QString files();
// The answer file of a cache key inside dir(): letters and numbers of any script and "-"
// stay, every other character (user-perceived) becomes one "_", then ".json". Once the writes
// of that file handed to keep() have landed (waiting for them when there are any), so that
// whoever reads it next reads the newest answer.
QString file(const QString &key);
// The same path without waiting: to name the file, not to read it.
QString path(const QString &key);
// Cancels the writes not yet under way, waits for the one under way, then removes both folders
// with everything in them: nothing of the session signed out is written after it. Never fails
// towards the caller.
void clear();

// Keeps the answer of a cache key on disk without holding up the caller: a worker thread
// writes it as writeAtomically does (the disk's sync included), the writes of one key in the
// order they were handed in. A newer answer of the key handed in before the older one was
// written replaces it. A failed write is ignored (the next answer writes it again); a killed
// program leaves the file kept before, whole. file(), writeAtomically() and the program's end
// wait for the writes of the key.
void keep(const QString &key, const QByteArray &bytes);
// The same for a file of the application's own outside the answers (what the design keeps).
void keepFile(const QString &path, const QByteArray &bytes);
// Waits until every write handed to keep() has landed (the program's end, tests).
void settle();
// Whether a write of the file at `path` handed to keep() is still waiting or under way, without
// waiting for it: what the main thread asks where waiting would hold up the window.
bool writing(const QString &path);
// Holds every write of the writer thread for `ms` before it begins, as a slow disk does (tests).
void setWriteDelayForTests(int ms);
// The user's downloads folder, made when missing (the temporary folder when the desktop names
// none or it cannot be made).
QString downloads();
// `name` when no file in `folder` has it, else the first free one of "stem 2.ext", "stem 3.ext"
// and so on (the extension as in safeFileName); the counter never makes a name too long.
QString freeFileName(const QString &folder, const QString &name);
// A new, empty, hidden file in `folder` to write a document under until it is whole (see
// placeFreely); empty when the folder takes no file.
QString partFile(const QString &folder);
// Moves the whole file `part` (in `folder`) to the first free name made from `name` there.
// The name is taken atomically, so a file that appeared meanwhile is never replaced and two
// saves at once never share a name. The path, or nothing when it failed (`part` is removed).
std::optional<QString> placeFreely(const QString &part, const QString &folder, const QString &name);
// Bytes saved into downloads() under the free name made from the cleaned `name`, written
// under a temporary name first; never executable. The path, or why it failed.
struct Saved {
    QString path;  // empty on failure
    QString error; // why it failed
};
Saved saveToDownloads(const QString &name, const QByteArray &bytes);
// Where a saved file went, for the status line: "Saved to ~/Downloads/NAME".
QString savedMessage(const QString &path);

// The file name part of file(): exposed for tests.
QString fileName(const QString &key);

// Writes bytes whole and atomically (a reader never sees half a file), readable by the user
// alone and never executable, after the writes of the same file handed to keep(). Returns an
// error description on failure.
std::optional<QString> writeAtomically(const QString &path, const QByteArray &bytes);

// A file name made from text of the service, for the disk and for save panels: "/" becomes "-",
// a double quote an apostrophe, control and invisible format characters and line separators
// go, blanks at either end and leading dots go (also where removing one uncovers the other),
// an empty result becomes "Download", and a name longer than 255 bytes is shortened before
// its extension.
QString safeFileName(const QString &name);

// The modification time of a file (once the writes of it handed to keep() have landed), or now
// when it cannot be read.
QDateTime modificationTime(const QString &path);

// Which file a copy was decoded from: a file written anew (writeAtomically replaces files
// whole) is another file, even with the same size and time.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    bool operator==(const FileStamp &) const = default;
};
// The stamp of the file at `path` once the writes of it handed to keep() have landed; nothing
// when it cannot be read.
std::optional<FileStamp> stampOf(const QString &path);

} // namespace Cache
