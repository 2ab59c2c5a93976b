/*
 * Moves whole files between the user's disk and the server. Paths come from a dialog or a drop;
 * wrapped in PlanUploadFile, they go to send(), which builds a multipart request and turns
 * failures into errors the user can read. A PlanUploadProgress can follow along: it receives the
 * network reply once the request starts, and cancel() aborts through it. Two static hooks, when
 * set, answer in place of the file dialogs.
 */
#include "design/PlanUpload.h"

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
#include <QtNetwork/QNetworkReply>

#include <QCoroNetworkReply>

#include <algorithm>

namespace {

// Returns a reference to the one static hook, so the setter can assign through it. An empty
// function means that the real dialog opens.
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

} // namespace

// Lets send() reach the progress object's private state.
struct PlanUploadSending {
    static void attach(PlanUploadProgress *progress, QNetworkReply *reply)
    {
        progress->m_reply = reply;
        // cancel() may have come before there was a reply to abort; it then only left its flag,
        // and the upload is stopped here.
        if (progress->m_cancelled)
            reply->abort();
        // `progress` is also the connection's context, so the connection ends with it and the
        // captured pointer is not used afterwards.
        QObject::connect(reply, &QNetworkReply::uploadProgress, progress, [progress](qint64 sent, qint64 total) {
            if (total <= 0)
                return; // Qt's closing report once the transfer is over says nothing
            progress->m_sent = sent;
            progress->m_total = total;
            emit progress->progressed(sent, total);
        });
    }
};

void PlanUploadProgress::cancel()
{
    // The flag is set before the abort: abort() can finish the reply at once, and send() reads the
    // flag to tell a cancelled upload from a failed one.
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

void PlanUpload::pick(bool multiple, QWidget *parent, const QObject *context,
                      std::function<void(const QStringList &)> chosen, const QString &filter)
{
    // With a hook, `chosen` runs before pick() returns and `context` is not consulted. An empty
    // answer counts as a cancelled dialog.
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
    // A cancelled dialog gives an empty list, not a list holding one empty path.
    co_return one.isEmpty() ? QStringList() : QStringList{one};
}

// Tells "nothing usable" from "nothing left". A drop of web links alone gives nullopt, while a
// drop of one folder gives an empty list, because the folder is local but skipped.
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
    // Plain comparison puts "10.pdf" before "2.pdf" and "B.pdf" before "a.pdf". Files of the same
    // name from different folders keep the order of the drop.
    std::stable_sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    return files;
}

QCoro::Task<> PlanUpload::save(AppStore &store, QString path, QString filename, QWidget *parent)
{
    const QString proposed = Cache::safeFileName(filename);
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
    // Written as it arrives; the status bar says why when it fails.
    const std::optional<QString> failure = co_await store.download(path, target);
    // The store may be gone once the download ends, so it is checked before the banner is set.
    if (!guard || failure)
        co_return;
    store.setBanner(Cache::savedMessage(target));
    Desktop::showInFolder(target);
}

QString PlanUpload::cleanName(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('"'))
            clean += QLatin1Char('\'');
        else if (c == QLatin1Char('\\'))
            clean += QLatin1Char('-'); // in the quoted name it would take the next character with it
        else if (c.category() != QChar::Other_Control) // line breaks, NUL and the like
            clean += c;
    }
    return clean;
}

QString PlanUpload::contentType(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix();
    // Answered before the lookup, since the MIME database also knows some whole names without an
    // extension, such as Makefile.
    if (suffix.isEmpty())
        return QStringLiteral("application/octet-stream");
    // MatchExtension goes by the name alone, so the file is not opened and need not exist.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return QStringLiteral("application/octet-stream");
    return type.name();
}

QCoro::Task<QByteArray> PlanUpload::send(AppStore &store, QString path, QString method, Fields fields,
                                         QList<PlanUploadFile> files, QPointer<PlanUploadProgress> progress)
{
    // Holding the API by shared pointer keeps it alive through the await, even if the store goes.
    const std::shared_ptr<API> api = store.api();
    const QByteArray boundary = "RB-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1();
    // Made anew for every send: a file part is streamed from the disk, never read whole.
    const API::Multipart body = [boundary, fields, files]() -> QHttpMultiPart * {
        // Until release(), the unique_ptr owns the body, so the throw below frees it along with
        // the files already opened.
        auto multi = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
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
                // setBodyDevice() does not take ownership. As a child of the multipart object, the
                // file stays open as long as the body is being sent and is closed with it.
                auto *device = new QFile(file.path, multi.get());
                if (!device->open(QIODevice::ReadOnly))
                    throw APIError(0, L10n::t("Could not open the file.") + QLatin1Char(' ') + QFileInfo(file.path).fileName());
                part.setBodyDevice(device);
            } else {
                part.setBody(file.data);
            }
            multi->append(part);
        }
        return multi.release();
    };
    const API::Started started = [progress](QNetworkReply *reply) {
        if (progress)
            PlanUploadSending::attach(progress, reply);
    };

    QPointer<AppStore> guard = &store;
    // Noted before the await, to be compared when a 401 arrives.
    const quint64 session = store.session();
    QByteArray answer;
    std::optional<APIError> failure;
    try {
        answer = co_await api->upload(path, method, body, started);
    } catch (const APIError &e) {
        failure = e;
    }
    // Success comes first: an upload that completed before cancel() took effect still gives its
    // answer.
    if (!failure)
        co_return answer;
    // Checked before the status codes, because an aborted request also arrives here as a failure
    // and would otherwise be reported as a network error.
    if (progress && progress->cancelled())
        throw APIError(0, L10n::t("Upload cancelled."));
    if (failure->status() == 401) {
        // Only the session the upload was sent in ends: one signed in since stays.
        if (guard && guard->session() == session)
            guard->endSession();
        throw APIError(401, L10n::t("Please sign in again."), failure->body());
    }
    if (failure->status() == 413)
        throw APIError(413, L10n::t("This file is too large."), failure->body());
    throw *failure;
}

// Passing an empty function brings the real dialogs back.
void PlanUpload::setPickHookForTesting(std::function<QStringList(bool)> hook)
{
    pickHook() = std::move(hook);
}

void PlanUpload::setSaveHookForTesting(std::function<QString(const QString &)> hook)
{
    saveHook() = std::move(hook);
}
