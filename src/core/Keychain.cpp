#include "core/Keychain.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QTimer>

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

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
    // Collects the result inside the finished signal, before the job deletes itself.
    auto result = std::make_shared<Outcome>();
    QObject::connect(job, &QKeychain::Job::finished, job, [result](QKeychain::Job *j) {
        result->finished = true;
        result->error = j->error();
        if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(j))
            result->data = read->binaryData();
    });
    QTimer::singleShot(0, job, [job] { job->start(); });
    co_await qCoro(job, &QKeychain::Job::finished, timeout);
    co_return *result;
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
