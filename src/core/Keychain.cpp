#include "core/Keychain.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

#include <coroutine>
#include <memory>
#include <utility>

namespace {

bool &silent()
{
    static bool value = false;
    return value;
}

QString serviceName()
{
    // Tests run side by side, each with an item of its own.
    const QString override = qEnvironmentVariable("RB_KEYCHAIN_SERVICE");
    return override.isEmpty() ? QString::fromLatin1(Keychain::service) : override;
}

// Starts a job and waits for its end, at most `timeout`. The job
// deletes itself when it finishes, also after a time-out; nothing here touches it afterwards.
// Returns whether it finished, and its error and data.
struct Outcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QByteArray data;
};

// The keyring's library works in callbacks of the thread that started a job: D-Bus round trips
// and the key exchange of its session. A thread of its own keeps that off the window's event
// loop, and lets the read at start go on while the window is built and painted.
QThread *keyringThread()
{
    static QThread *const thread = [] {
        auto *started = new QThread;
        started->setObjectName(QStringLiteral("keyring"));
        started->start();
        // Stopped with the application, before the libraries it uses are unloaded; a keyring
        // that does not answer (an unlock prompt left open) holds the exit up two seconds at most.
        qAddPostRoutine([] {
            keyringThread()->quit();
            keyringThread()->wait(QDeadlineTimer(2000));
        });
        return started;
    }();
    return thread;
}

// The first of the job's outcome and the time-out resumes the waiting call; the other is
// dropped.
struct Waiter {
    Outcome outcome;
    std::coroutine_handle<> handle;
    bool done = false;

    void finish(const Outcome &result)
    {
        if (done)
            return;
        done = true;
        outcome = result;
        if (handle)
            std::exchange(handle, nullptr).resume();
    }

    struct Awaiter {
        std::shared_ptr<Waiter> waiter;
        bool await_ready() const noexcept { return waiter->done; }
        void await_suspend(std::coroutine_handle<> handle) { waiter->handle = handle; }
        Outcome await_resume() const { return waiter->outcome; }
    };
};

template <class JobT>
QCoro::Task<Outcome> run(JobT *job, std::chrono::milliseconds timeout)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    Outcome outcome;
    if (silent()) {
        // Never started: the job is deleted once the wait ends.
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(timeout);
        co_await qCoro(&wait, &QTimer::timeout);
        job->deleteLater();
        co_return outcome;
    }
    // The job runs in the keyring's thread; its outcome comes back to this one, the
    // application's, which alone touches the waiter.
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    auto waiter = std::make_shared<Waiter>();
    job->moveToThread(keyringThread());
    QObject::connect(job, &QKeychain::Job::finished, job, [waiter](QKeychain::Job *j) {
        Outcome result;
        result.finished = true;
        result.error = j->error();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(j))
            result.data = read->binaryData();
        QMetaObject::invokeMethod(
            qApp, [waiter, result] { waiter->finish(result); }, Qt::QueuedConnection);
    });
    QMetaObject::invokeMethod(job, [job] { job->start(); }, Qt::QueuedConnection);
    // A keyring that never answers holds nothing up. (Not a timer of this frame: the call
    // ends inside its signal.)
    QTimer::singleShot(timeout, qApp, [waiter] { waiter->finish(Outcome{}); });
    Waiter::Awaiter awaiter{waiter}; // named: a temporary in co_await is destroyed twice by GCC 12
    const Outcome result = co_await awaiter;
    co_return result;
}

QCoro::Task<> writeBytes(QByteArray bytes, QString account)
{
    co_await Keychain::remove(account);
    auto *job = new QKeychain::WritePasswordJob(serviceName());
    job->setKey(account);
    job->setBinaryData(bytes);
    co_await run(job, Keychain::readTimeout); // a keyring that never answers holds nothing up
}

} // namespace

namespace Keychain {

QCoro::Task<> save(QString value, QString account)
{
    co_await writeBytes(value.toUtf8(), account);
}

QCoro::Task<> saveBytesForTesting(QByteArray bytes, QString account)
{
    co_await writeBytes(bytes, account);
}

QCoro::Task<Read> load(QString account, std::chrono::milliseconds timeout)
{
    auto *job = new QKeychain::ReadPasswordJob(serviceName());
    job->setKey(account);
    const Outcome outcome = co_await run(job, timeout);
    Read read;
    if (!outcome.finished) {
        read.timedOut = true;
        co_return read;
    }
    if (outcome.error != QKeychain::NoError)
        co_return read;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(outcome.data);
    if (!decoder.hasError())
        read.value = text;
    co_return read;
}

QCoro::Task<> remove(QString account)
{
    auto *job = new QKeychain::DeletePasswordJob(serviceName());
    job->setKey(account);
    co_await run(job, Keychain::readTimeout); // a keyring that never answers holds nothing up
}

void setSilentForTesting(bool value)
{
    silent() = value;
}

} // namespace Keychain
