/*
 * Picks local files, sends them as one multipart request, and fetches a server file to a place the
 * user chooses. Paths from pick, pickAwait or urls can go into PlanUploadFile entries for send,
 * which returns the answer's body on a 2xx status and throws an APIError on any other. A
 * PlanUploadProgress given to send is linked to the reply, so a caller can follow the bytes and
 * cancel. Two process-wide hooks replace the dialogs when set.
 */
#include "files/PlanUpload.h"

#include "design/FileDialogs.h"
#include "core/API.h"
#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/Cache.h"
#include "core/Desktop.h"
#include "core/L10n.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QMimeDatabase>
#include <QtCore/QStandardPaths>
#include <QtCore/QUuid>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <QCoroNetworkReply>

#include <algorithm>

namespace {

std::function<QStringList(bool)> &pickHook()
{
    static std::function<QStringList(bool)> hook;
    return hook;
}

std::function<QString(const QString &)> &saveHook()
{
    static std::function<QString(const QString &)> hook;
    return hook;
}

// Three minutes; Qt counts from the last bytes moved, so a long upload that keeps moving is not
// cut off.
constexpr int kUploadTimeoutMs = 180 * 1000;

} // namespace

// Lets send() reach the progress object's private state.
struct PlanUploadSending {
    static void attach(PlanUploadProgress *progress, QNetworkReply *reply)
    {
        progress->m_reply = reply;
        QObject::connect(reply, &QNetworkReply::uploadProgress, progress, [progress](qint64 sent, qint64 total) {
            if (total <= 0)
                return; // Qt's closing report once the transfer is over says nothing
            progress->m_sent = sent;
            progress->m_total = total;
            emit progress->progressed(sent, total);
        });
    }
};

// The flag is set before abort(), because aborting can finish the reply at once, and send() needs
// the flag to tell a cancel from a lost connection.
void PlanUploadProgress::cancel()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

// With a hook set, chosen runs before pick returns, and not at all when the hook gives no paths. A
// single choice is wrapped as a list of one.
void PlanUpload::pick(bool multiple, QWidget *parent, const QObject *context,
                      std::function<void(const QStringList &)> chosen, const QString &filter)
{
    if (pickHook()) {
        if (const QStringList paths = pickHook()(multiple); !paths.isEmpty())
            chosen(paths);
        return;
    }
    if (multiple)
        FileDialogs::openFiles(parent, QString(), filter, context, std::move(chosen));
    else
        FileDialogs::openFile(parent, QString(), filter, context,
                              [chosen = std::move(chosen)](const QString &path) { chosen({path}); });
}

QCoro::Task<QStringList> PlanUpload::pickAwait(bool multiple, QWidget *parent)
{
    if (pickHook())
        co_return pickHook()(multiple);
    if (multiple)
        co_return co_await FileDialogs::openFilesAwait(parent, QString(), QString());
    const QString one = co_await FileDialogs::openFileAwait(parent, QString(), QString());
    co_return one.isEmpty() ? QStringList() : QStringList{one};
}

// Null means the data holds no local file at all; an empty list means it held only local folders.
// A web link, /a/Plan.pdf and the folder /a/Old together give /a/Plan.pdf alone.
std::optional<QStringList> PlanUpload::urls(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return std::nullopt;
    QStringList files;
    bool anyFile = false;
    for (const QUrl &url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        anyFile = true;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isDir() || path.endsWith(QLatin1Char('/')))
            continue; // folders are skipped without a word
        files << path;
    }
    if (!anyFile)
        return std::nullopt;
    // Sorted by file name rather than full path, with capitals before small letters; files of the
    // same name keep the order they came in.
    std::stable_sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    return files;
}

// The target is asked for before the download, so cancelling the dialog costs no request. Writing
// starts only with the whole body in hand, so a failed request leaves an existing target
// untouched.
QCoro::Task<> PlanUpload::save(AppStore &store, QString path, QString filename, QWidget *parent)
{
    // A slash would read as a folder: "A/B.pdf" is proposed as "A-B.pdf".
    const QString proposed = Cache::safeFileName(QString(filename).replace(QLatin1Char('/'), QLatin1Char('-')));
    QString target;
    if (saveHook()) {
        target = saveHook()(proposed);
    } else {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        target = co_await FileDialogs::saveFileAwait(parent, QString(), folder + QLatin1Char('/') + proposed, QString());
    }
    if (target.isEmpty())
        co_return;
    QPointer<AppStore> guard = &store;
    QByteArray bytes;
    std::optional<QString> failure;
    try {
        bytes = co_await store.send(path, QStringLiteral("GET"));
    } catch (const std::exception &e) {
        failure = describeError(e);
    }
    if (!guard)
        co_return;
    if (!failure)
        failure = Cache::writeAtomically(target, bytes);
    if (failure) {
        store.setBanner(*failure);
        co_return;
    }
    Desktop::showInFolder(target);
}

// These characters would end the quoted file name or the header line early. For example, Plan
// "A".pdf is sent as Plan 'A'.pdf.
QString PlanUpload::cleanName(const QString &name)
{
    QString clean = name;
    clean.replace(QLatin1Char('"'), QLatin1Char('\''));
    clean.remove(QLatin1Char('\r'));
    clean.remove(QLatin1Char('\n'));
    return clean;
}

// Goes by the name alone, without reading the file; a missing or unknown ending gives
// application/octet-stream.
QString PlanUpload::contentType(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty())
        return QStringLiteral("application/octet-stream");
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return QStringLiteral("application/octet-stream");
    return type.name();
}

QCoro::Task<QByteArray> PlanUpload::send(AppStore &store, QString path, QString method, Fields fields,
                                         QList<PlanUploadFile> files, QPointer<PlanUploadProgress> progress)
{
    // The shared pointer keeps the API object alive across the wait, even if the store goes.
    const std::shared_ptr<API> api = store.api();
    const QUrl url = api->resolve(path);
    // Uploads go to the configured server only: the token never leaves it.
    if (!url.isValid() || !api->isSameOrigin(url))
        throw APIError(-1, QStringLiteral("Bad URL"));

    const QByteArray boundary = "RB-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1();
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    multi->setBoundary(boundary);
    for (const auto &[key, value] : fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + key.toUtf8() + '"');
        part.setBody(value.toUtf8());
        multi->append(part);
    }
    for (const PlanUploadFile &file : files) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + file.field.toUtf8() + "\"; filename=\""
                                                     + cleanName(file.name).toUtf8() + '"');
        part.setRawHeader("Content-Type", contentType(file.name).toUtf8());
        if (!file.path.isEmpty()) {
            // multi owns the opened file, so deleting multi on a failure also closes the files of
            // earlier parts. The body is read from the device during sending instead of being
            // loaded into memory first.
            auto *device = new QFile(file.path, multi);
            if (!device->open(QIODevice::ReadOnly)) {
                delete multi;
                throw APIError(0, L10n::t("Could not open the file.") + QLatin1Char(' ') + QFileInfo(file.path).fileName());
            }
            part.setBodyDevice(device);
        } else {
            part.setBody(file.data);
        }
        multi->append(part);
    }

    QNetworkRequest request = api->request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("multipart/form-data; boundary=") + boundary);
    request.setTransferTimeout(kUploadTimeoutMs);
    // Redirects are not followed, so the request stays on the address checked above; a 302 ends as
    // an error below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = api->network()->sendCustomRequest(request, method.toLatin1(), multi);
    // Qt reads the parts while the reply runs, so multi must live as long as the reply and is
    // deleted with it.
    multi->setParent(reply);
    if (progress)
        PlanUploadSending::attach(progress, reply);

    QPointer<AppStore> guard = &store;
    co_await qCoro(reply).waitForFinished();
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    // Tested before the status, since an aborted reply may have no status and would then read as a
    // missing connection.
    if (progress && progress->cancelled())
        throw APIError(0, L10n::t("Upload cancelled."));
    if (status == 0)
        throw APIError(0, L10n::t("No connection to Roadbrindle."));
    if (status >= 200 && status < 300)
        co_return body;
    QString message = API::failureMessage(status, body, path);
    // For 401 and 413 a fixed text replaces the message taken from the answer; a 401 also signs
    // out, unless the store is gone.
    if (status == 401) {
        if (guard)
            guard->logout();
        message = QStringLiteral("Please sign in again.");
    } else if (status == 413) {
        message = QStringLiteral("This file is too large.");
    }
    throw APIError(status, L10n::t(message));
}

void PlanUpload::setPickHookForTesting(std::function<QStringList(bool)> hook)
{
    pickHook() = std::move(hook);
}

void PlanUpload::setSaveHookForTesting(std::function<QString(const QString &)> hook)
{
    saveHook() = std::move(hook);
}
