#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

class AppStore;
class QMimeData;
class QNetworkReply;
class QWidget;

// One file part of a multipart upload. A part with a `path` is streamed from the disk while it
// is sent, never read whole; a part without one sends `data`.
struct PlanUploadFile {
    QString field; // form field name ("file", "logo")
    QString name;  // file name sent; its extension decides the content type
    QString path;
    QByteArray data;
};

// Follows one upload: the bytes sent so far, and a way to stop it.
class PlanUploadProgress : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    qint64 sent() const { return m_sent; }
    qint64 total() const { return m_total; }
    bool cancelled() const { return m_cancelled; }
    // Stops the upload under way; its send() fails with "Upload cancelled.".
    void cancel();

signals:
    void progressed(qint64 sent, qint64 total);

private:
    friend struct PlanUploadSending;
    qint64 m_sent = 0;
    qint64 m_total = 0;
    bool m_cancelled = false;
    QPointer<QNetworkReply> m_reply;
};

// The one place where whole files move between the user's disk and the service: choosing
// files, collecting dropped files, saving a copy of a document, and multipart uploads.
namespace PlanUpload {

using Fields = QList<QPair<QString, QString>>;

// Lets the user choose files (never folders) without blocking: `chosen` runs only with a choice
// and only while `context` lives. A name filter ("Spreadsheets (*.csv *.xlsx)") offers only
// files of those types. pickAwait answers a coroutine (empty when cancelled or gone).
void pick(bool multiple, QWidget *parent, const QObject *context, std::function<void(const QStringList &)> chosen,
          const QString &filter = QString());
QCoro::Task<QStringList> pickAwait(bool multiple, QWidget *parent);

// The local files of a drop, folders left out, sorted by file name (plain comparison, stable);
// nothing when the drop offers no file address at all (the drop is then refused).
std::optional<QStringList> urls(const QMimeData *mime);

// Asks where to save, downloads `path` there and shows the file in the file manager. Failures
// go to the status bar; a cancelled dialog sends nothing.
QCoro::Task<> save(AppStore &store, QString path, QString filename, QWidget *parent = nullptr);

// Sends text fields, then files, as one multipart/form-data request to the configured server
// (never anywhere else) and gives the answer's body. Throws APIError: 0 without an answer, 401
// after signing out, 413 "This file is too large.", else the service's text.
QCoro::Task<QByteArray> send(AppStore &store, QString path, QString method, Fields fields, QList<PlanUploadFile> files,
                             QPointer<PlanUploadProgress> progress = nullptr);

// The file name as a part's header carries it: double quotes become apostrophes, backslashes
// hyphens; line breaks, NUL and other control characters go.
QString cleanName(const QString &name);
// The MIME type of a file name's extension, "application/octet-stream" when unknown.
QString contentType(const QString &name);

// Tests answer the file dialogs: `pick` gets whether several files are allowed and returns the
// chosen paths; `save` gets the proposed name and returns the chosen path (empty: cancelled).
void setPickHookForTesting(std::function<QStringList(bool multiple)> hook);
void setSaveHookForTesting(std::function<QString(const QString &proposed)> hook);

} // namespace PlanUpload
