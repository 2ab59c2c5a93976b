#include "core/Keychain.h"

#include <QtCore/QEventLoop>
#include <QtCore/QStringDecoder>

#include <qt6keychain/keychain.h>

namespace {

QString serviceName()
{
    // Tests run side by side, each with an item of its own.
    const QString override = qEnvironmentVariable("RB_KEYCHAIN_SERVICE");
    return override.isEmpty() ? QString::fromLatin1(Keychain::service) : override;
}

// Runs a keyring job to its end; the keyring answers over D-Bus, so wait in a local loop.
void runJob(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void writeBytes(const QByteArray &bytes, const QString &account)
{
    Keychain::remove(account);
    QKeychain::WritePasswordJob job(serviceName());
    job.setInsecureFallback(false);
    job.setKey(account);
    job.setBinaryData(bytes);
    runJob(job);
}

} // namespace

namespace Keychain {

void save(const QString &value, const QString &account)
{
    writeBytes(value.toUtf8(), account);
}

void saveBytesForTesting(const QByteArray &bytes, const QString &account)
{
    writeBytes(bytes, account);
}

std::optional<QString> load(const QString &account)
{
    QKeychain::ReadPasswordJob job(serviceName());
    job.setInsecureFallback(false);
    job.setKey(account);
    runJob(job);
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    const QByteArray bytes = job.binaryData();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

void remove(const QString &account)
{
    QKeychain::DeletePasswordJob job(serviceName());
    job.setInsecureFallback(false);
    job.setKey(account);
    runJob(job);
}

} // namespace Keychain
