// roadbrindle-keyring: one job on the user's keyring (the Secret Service) for the Roadbrindle
// client, which starts it for each read, write or delete. The keyring's library and everything it
// loads (libsecret, GLib's object system, the crypto of the session's key exchange) live and die
// with this small process instead of staying in the window's.
//
//   roadbrindle-keyring read SERVICE ACCOUNT    writes the item's bytes to standard output
//   roadbrindle-keyring write SERVICE ACCOUNT   deletes the item, then stores the bytes read
//                                               from standard input in a new one
//   roadbrindle-keyring delete SERVICE ACCOUNT  deletes the item
//
// The secret never travels in the arguments or the environment, which other users' tools can
// see; it crosses only the two pipes. The value read is all this program ever prints.
//
// Exit codes:
//   0  done (a read wrote the value)
//   1  there is no such item
//   2  the keyring failed: no Secret Service, locked and not unlocked, access denied, no answer
//   3  wrong arguments
//   4  standard input or output failed
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTimer>

#include <qt6keychain/keychain.h>

#include <cstdio>

namespace {

enum Exit { Done = 0, NoItem = 1, KeyringFailed = 2, Usage = 3, PipeFailed = 4 };

// The client stops a read it gave up on; a write or delete it no longer waits for goes on until
// the keyring answers (the user may still unlock it), but an unlock prompt left open, or a client
// that is gone, does not keep this process around for good.
constexpr int lifetimeMs = 120000;

int outcome(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return Done;
    case QKeychain::EntryNotFound:
        return NoItem;
    default:
        return KeyringFailed;
    }
}

bool writeAll(const QByteArray &bytes)
{
    QFile out;
    return out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // As the client names itself: a keyring that asks the user for access names the same program.
    QCoreApplication::setOrganizationName(QStringLiteral("Roadbrindle"));
    QCoreApplication::setApplicationName(QStringLiteral("Roadbrindle"));

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4 || arguments.at(2).isEmpty() || arguments.at(3).isEmpty())
        return Usage;
    const QString &kind = arguments.at(1);
    const QString &service = arguments.at(2);
    const QString &account = arguments.at(3);

    const auto prepare = [&](QKeychain::Job *job) {
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(account);
        return job;
    };
    // The job whose end ends the run.
    const auto last = [](QKeychain::Job *job) {
        QObject::connect(job, &QKeychain::Job::finished, qApp, [](QKeychain::Job *finished) {
            int code = outcome(*finished);
            if (code == Done) {
                if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished); read && !writeAll(read->binaryData()))
                    code = PipeFailed;
            }
            QCoreApplication::exit(code);
        });
        return job;
    };

    QKeychain::Job *first = nullptr;
    if (kind == QLatin1String("read")) {
        first = last(prepare(new QKeychain::ReadPasswordJob(service, &application)));
    } else if (kind == QLatin1String("write")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly))
            return PipeFailed;
        const QByteArray bytes = in.readAll();
        if (in.error() != QFileDevice::NoError)
            return PipeFailed;
        auto *write = new QKeychain::WritePasswordJob(service, &application);
        // Stored as bytes, as the client always has: items saved by earlier versions read the same.
        write->setBinaryData(bytes);
        last(prepare(write));
        // The account's old item goes first, as it always has, whatever became of the delete.
        first = prepare(new QKeychain::DeletePasswordJob(service, &application));
        QObject::connect(first, &QKeychain::Job::finished, write, &QKeychain::Job::start);
    } else if (kind == QLatin1String("delete")) {
        first = last(prepare(new QKeychain::DeletePasswordJob(service, &application)));
    } else {
        return Usage;
    }
    QTimer::singleShot(lifetimeMs, &application, [] { QCoreApplication::exit(KeyringFailed); });
    first->start();
    return application.exec();
}
