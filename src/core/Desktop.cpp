/*
 * Passes addresses and files to the desktop's own programs through one funnel. openUrl() filters
 * by scheme, openDocument() and showInFolder() turn a path into a file URL, and these three end in
 * handOver(), which picks the test hook, xdg-open or the file manager. openMail() builds its
 * address with mailUrl() and then takes the openUrl() route. Launched programs are not waited for,
 * so true often means only that the attempt began; a failure learned later reaches the registered
 * handler through offer(). The hook, its failure switch and that handler are unlocked statics
 * shared by the whole process.
 */
#include "core/Desktop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QMimeDatabase>
#include <QtCore/QRegularExpression>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtGui/QDesktopServices>

namespace {

// Built on first use, so it is ready whenever a caller sets it. While it is empty, hand-overs go
// to the real desktop.
Desktop::Hook &hook()
{
    static Desktop::Hook h;
    return h;
}

// Read only while a hook is set; setHookForTesting() puts it back to false.
bool &failsForTesting()
{
    static bool fails = false;
    return fails;
}

Desktop::NothingOpens &nothingOpens()
{
    static Desktop::NothingOpens handler;
    return handler;
}

// The shell's offer, from the event loop: never inside the click that asked.
void offer(const QUrl &url)
{
    if (!nothingOpens())
        return;
    // The handler is looked up again when the timer fires, as it may have been replaced or cleared
    // since. With qApp as context, the call is dropped if the application object goes first.
    QTimer::singleShot(0, qApp, [url] {
        if (nothingOpens())
            nothingOpens()(url);
    });
}

// Opens through xdg-open, whose exit status tells whether anything took the address (Qt's own
// opener starts it detached and cannot tell). Without it, Qt's opener, which can only tell
// that nothing started.
bool open(const QUrl &url)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // The xdg-open route needs the application object: it owns the process, whose end is reported
    // through the event loop.
    if (opener.isEmpty() || !qApp) {
        const bool opened = QDesktopServices::openUrl(url);
        if (!opened)
            offer(url);
        return opened;
    }
    // The process outlives this call, so it lives on the heap and deletes itself in whichever
    // handler below learns of its end.
    auto *process = new QProcess(qApp);
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    // Nothing here reads the output; without the null device QProcess would collect it in memory.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, url](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            offer(url);
    });
    // A process that never started emits no finished(), so the clean-up and the offer happen here.
    // A crash is followed by finished(); handling it here too would make the offer twice.
    QObject::connect(process, &QProcess::errorOccurred, process, [process, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        offer(url);
    });
    process->start();
    // The outcome is not known yet; a failure shows up only as an offer.
    return true;
}

// Hands an address to the desktop; false when nothing could take it.
bool handOver(const QUrl &url, bool showInFolder)
{
    // With the failure switch on, both kinds of hand-over return false, but only an opening makes
    // the offer.
    if (hook()) {
        hook()(url, showInFolder);
        if (failsForTesting() && !showInFolder)
            offer(url);
        return !failsForTesting();
    }
    if (!showInFolder)
        return open(url);
    // The file manager answers over D-Bus; nothing waits for it. Without one, the folder
    // opens instead.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id, which stays empty.
    call << QStringList{url.toString(QUrl::FullyEncoded)} << QString();
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(url.toLocalFile()).absolutePath());
    // After 3 seconds without a reply the call counts as an error, like a missing bus or file
    // manager, and the parent folder opens: for "/data/a.pdf" that is "/data".
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 3000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [folder](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        if (w->isError())
            QDesktopServices::openUrl(folder);
    });
    return true;
}

} // namespace

namespace Desktop {

// Each scheme needs its own flag, so with the default a "mailto:" address returns false. File URLs
// match no branch; files get through by openDocument() and showInFolder() alone.
bool openUrl(const QUrl &url, Schemes allowed)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    const bool ok = ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && allowed.testFlag(Scheme::Web)
                     && !url.host().isEmpty())
        || (scheme == QLatin1String("mailto") && allowed.testFlag(Scheme::Mail))
        || (scheme == QLatin1String("tel") && allowed.testFlag(Scheme::Phone))
        || (scheme == QLatin1String("webcal") && allowed.testFlag(Scheme::Calendar));
    if (!ok)
        return false;
    return handOver(url, false);
}

// Looks at the suffix first and at the MIME type only when the suffix is not listed; either one is
// enough for a yes.
bool isRunnable(const QString &path)
{
    static const QStringList suffixes = {
        QStringLiteral("desktop"), QStringLiteral("sh"),   QStringLiteral("bash"), QStringLiteral("zsh"),
        QStringLiteral("csh"),     QStringLiteral("ksh"),  QStringLiteral("py"),   QStringLiteral("pl"),
        QStringLiteral("rb"),      QStringLiteral("jar"),  QStringLiteral("exe"),  QStringLiteral("msi"),
        QStringLiteral("bat"),     QStringLiteral("cmd"),  QStringLiteral("com"),  QStringLiteral("run"),
        QStringLiteral("bin"),     QStringLiteral("appimage"), QStringLiteral("deb"), QStringLiteral("rpm"),
        QStringLiteral("flatpakref"), QStringLiteral("js"), QStringLiteral("vbs"), QStringLiteral("ps1"),
        QStringLiteral("app"),     QStringLiteral("command"), QStringLiteral("elf"), QStringLiteral("so"),
    };
    // Only the part after the last dot counts: "bill.pdf.exe" gives "exe". Lower case makes "EXE"
    // match as well.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffixes.contains(suffix))
        return true;
    static const QStringList runnableTypes = {
        QStringLiteral("application/x-executable"), QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-pie-executable"), QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"), QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"), QStringLiteral("application/x-perl"),
        QStringLiteral("application/x-python"), QStringLiteral("text/x-python"), QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-ruby"), QStringLiteral("application/java-archive"),
        QStringLiteral("application/x-java-archive"), QStringLiteral("application/javascript"),
        QStringLiteral("text/javascript"),
    };
    // The default match mode can use the file's content as well as its name, which helps where the
    // suffix tells nothing.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    for (const QString &name : runnableTypes) {
        // inherits() also accepts types derived from a listed one.
        if (type.inherits(name))
            return true;
    }
    return false;
}

// An allow list behind a veto: a runnable file is refused before its type is compared, and an
// unknown type is no document.
bool isDocument(const QString &path)
{
    if (isRunnable(path))
        return false;
    // This match goes by the name alone, so a file without a suffix gets the generic binary type
    // and is refused.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QString name = type.name();
    // Exact types: a program packed as an archive (jar, apk) inherits the ZIP type, a script
    // or a web page the plain-text type.
    static const QStringList exact = {
        QStringLiteral("application/pdf"),
        QStringLiteral("image/png"),
        QStringLiteral("image/jpeg"),
        QStringLiteral("image/gif"),
        QStringLiteral("image/webp"),
        QStringLiteral("image/heif"),
        QStringLiteral("image/heic"),
        QStringLiteral("image/avif"),
        QStringLiteral("image/tiff"),
        QStringLiteral("image/bmp"),
        QStringLiteral("text/plain"),
        QStringLiteral("text/csv"),
        QStringLiteral("application/zip"),
        QStringLiteral("application/msword"),
        QStringLiteral("application/vnd.ms-excel"),
        QStringLiteral("application/vnd.ms-powerpoint"),
        QStringLiteral("application/rtf"),
    };
    // The two prefixes cover the families of docx, xlsx, pptx and of OpenDocument. Macro-enabled
    // Office types start with "application/vnd.ms-" and match neither.
    return exact.contains(name) || name.startsWith(QLatin1String("application/vnd.openxmlformats-officedocument."))
        || name.startsWith(QLatin1String("application/vnd.oasis.opendocument."));
}

// "bill.pdf" is opened, "notes.sh" is only shown in its folder.
bool openDocument(const QString &path)
{
    return handOver(QUrl::fromLocalFile(path), !isDocument(path));
}

void showInFolder(const QString &path)
{
    handOver(QUrl::fromLocalFile(path), true);
}

// Takes the recipients out of the text, cleans them in decoded form and encodes them again. The
// order matters: cutting comes before decoding, so an encoded "%3F" is not mistaken for the start
// of a query.
QUrl mailUrl(const QString &address, const QString &subject, const QString &body)
{
    QString to = address.trimmed();
    if (to.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        to = to.mid(7);
    // Only the recipients: the query and fragment of the text are the service's, not ours.
    const qsizetype end = to.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (end >= 0)
        to.truncate(end);
    to = QUrl::fromPercentEncoding(to.toUtf8());
    // Done after decoding, since a "%0A" becomes a line break only then. The second trim removes
    // spaces that were encoded at the ends.
    to.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    to = to.trimmed();

    // Both values are encoded whole, so "A & B" becomes "A%20%26%20B" and cannot begin another
    // field.
    QStringList query;
    if (!subject.isEmpty())
        query << QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    if (!body.isEmpty())
        query << QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
    if (to.isEmpty() && query.isEmpty())
        return {};
    // Encoded again whole: a "?", "&" or "#" that was written encoded stays part of an address.
    QString text = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(to, "@,+"));
    // "@", "," and "+" stay as they are, which keeps several recipients apart by their commas.
    if (!query.isEmpty())
        text += QLatin1Char('?') + query.join(QLatin1Char('&'));
    return QUrl(text, QUrl::StrictMode);
}

bool openMail(const QString &address, const QString &subject, const QString &body)
{
    const QUrl url = mailUrl(address, subject, body);
    // The invalid URL for "nothing at all" stops here.
    return url.isValid() && openUrl(url, Scheme::Mail);
}

// An empty function switches the offers off.
void setNothingOpensHandler(NothingOpens handler)
{
    nothingOpens() = std::move(handler);
}

// Clears the failure switch too, so setNothingOpensForTesting() has to come after this call.
void setHookForTesting(Hook h)
{
    hook() = std::move(h);
    failsForTesting() = false;
}

void setNothingOpensForTesting(bool fails)
{
    failsForTesting() = fails;
}

} // namespace Desktop
