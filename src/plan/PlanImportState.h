#pragma once

#include "core/APIError.h"
#include "core/AppStore.h"
#include "core/Json.h"
#include "design/PlanUpload.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

// What the import page and the assisted-import page keep alike while they are shown: one busy
// flag, one error line, whether the last load finished, and the tour everything belongs to.
// Requests remember the tour and session they were sent for; an answer for another tour or
// an earlier session is dropped.
class PlanImportState : public QObject {
    Q_OBJECT

public:
    bool loaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    const std::optional<QString> &error() const { return m_error; }
    // Grows whenever a record on screen is replaced; views rebuild their cards then and only
    // update buttons and lines for the other changes.
    quint64 serial() const { return m_serial; }

signals:
    void changed();

protected:
    PlanImportState(AppStore &store, QObject *parent);

    struct Ticket {
        QString tour;
        quint64 session = 0;
    };
    // The selected tour and the session of a request about to go out; none without a tour.
    std::optional<Ticket> ticket() const;
    // The answer of a request still belongs to what is on screen.
    bool current(const Ticket &ticket) const;
    // The tour's plan resource `suffix` ("/import"); only with a ticket.
    QString path(const QString &suffix) const;
    // GET of the tour's resource `suffix` without a disk copy. Outer none: the answer belongs
    // to a tour or session no longer on screen (or the state has gone) and is dropped; inner
    // none: the request failed (the store has said why). A page that keeps what it shows
    // when a reload fails says so (`keptOnFailure`): what it keeps is then marked as not
    // current until the resource is answered again.
    template <class T>
    QCoro::Task<std::optional<std::optional<T>>> fetchHere(QString suffix, bool keptOnFailure = false);
    // What a write answered: the record it sent back, or why it failed. `sent` when the service
    // took the write, also when its answer could not be read.
    template <class T>
    struct Written {
        std::optional<T> record;
        std::optional<QString> failure;
        bool sent = false;
    };
    // Awaits a write (a send or an upload) and reads its answer as a T.
    template <class T>
    static QCoro::Task<Written<T>> written(QCoro::Task<QByteArray> write);
    // Awaits an undo: how many entries it removed (0 when the answer has no count), or why it
    // failed.
    static QCoro::Task<std::pair<qint64, std::optional<QString>>> undone(QCoro::Task<QByteArray> write);
    // The part "file" of a file to upload, streamed from the disk while it is sent; none for a
    // folder or a file that cannot be opened.
    static std::optional<PlanUploadFile> filePart(const QString &path);
    // Starts following the selected tour; tourChanged() runs when another one is selected, and
    // with `signedOut` when the session ended (what the user typed goes too).
    void followTour();
    virtual void tourChanged(bool signedOut) = 0;
    void setBusy(bool busy);
    // A request starts: busy, and the last error line gone.
    void startBusy();
    void setError(std::optional<QString> error);
    // After a change of the tour's entries: the plan overview, the day list and the open day
    // (also when the page has gone meanwhile).
    static QCoro::Task<> reloadPlan(AppStore &store);

    QPointer<AppStore> m_store;
    std::optional<QString> m_tour; // the tour that what is shown belongs to
    bool m_loaded = false;
    bool m_busy = false;
    std::optional<QString> m_error;
    quint64 m_serial = 0;

private:
    quint64 m_session = 0;
    void selectionChanged();
};

template <class T>
QCoro::Task<std::optional<std::optional<T>>> PlanImportState::fetchHere(QString suffix, bool keptOnFailure)
{
    const std::optional<Ticket> t = ticket();
    if (!t)
        co_return std::nullopt;
    QPointer<PlanImportState> self = this;
    const QString resource = path(suffix);
    std::optional<T> answer;
    if (keptOnFailure)
        answer = co_await m_store->fetchShown<T>(resource, resource);
    else
        answer = co_await m_store->fetch<T>(resource);
    if (!self || !current(*t))
        co_return std::nullopt;
    co_return std::optional<std::optional<T>>(std::move(answer));
}

template <class T>
QCoro::Task<PlanImportState::Written<T>> PlanImportState::written(QCoro::Task<QByteArray> write)
{
    Written<T> out;
    try {
        const QByteArray bytes = co_await std::move(write);
        out.sent = true;
        out.record = Json::decode<T>(bytes);
    } catch (const std::exception &e) {
        out.failure = describeError(e);
    }
    co_return out;
}
