#include "core/Keychain.h"

#include "keyring/KeyringPaths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QSocketNotifier>
#include <QtCore/QStringDecoder>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <QCoroSignal>

#include <cerrno>
#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// Each job runs in roadbrindle-keyring, a short process of its own: the keyring's libraries
// (libsecret, GLib's object system, a crypto library for the session's key exchange) then never
// load into the window's process, and the job cannot hold up its event loop. The secret crosses
// only the companion's standard input and output; its exit code tells how the job ended.

namespace {

// The companion's exit codes (src/keyring/main.cpp).
constexpr int exitDone = 0;
constexpr int exitNoItem = 1;

bool &silent()
{
    static bool value = false;
    return value;
}

QString &programForTesting()
{
    static QString value;
    return value;
}

QString serviceName()
{
    // Tests run side by side, each with an item of its own.
    const QString override = qEnvironmentVariable("RB_KEYCHAIN_SERVICE");
    return override.isEmpty() ? QString::fromLatin1(Keychain::service) : override;
}

// The running program's folder, also before the application object exists (which is where
// Qt itself looks).
QString programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

// Beside the running program (a program moved on its own), else where the install puts it seen
// from the program's folder (an install under any prefix), else where it was configured to be
// installed, else, for a program that runs inside this build's folder (the tests run from a folder of their own),
// where this build put it. An installed program never runs what a build folder holds.
// Empty when it is nowhere.
QString companion()
{
    if (!programForTesting().isEmpty())
        return programForTesting();
    static const QString found = [] {
        const QString folder = programFolder();
        QStringList candidates{
            folder + QStringLiteral("/roadbrindle-keyring"),
            QDir::cleanPath(folder + QStringLiteral("/" RB_KEYRING_FROM_PROGRAM)),
            QStringLiteral(RB_KEYRING_INSTALLED),
        };
        if (folder.startsWith(QStringLiteral(RB_KEYRING_BUILD_ROOT "/")))
            candidates << QStringLiteral(RB_KEYRING_BUILT);
        for (const QString &candidate : std::as_const(candidates)) {
            const QFileInfo file(candidate);
            if (file.isFile() && file.isExecutable())
                return candidate;
        }
        qWarning("roadbrindle-keyring is missing: the session cannot be kept in the keyring");
        return QString();
    }();
    return found;
}

enum class End { Done, NoItem, Failed, TimedOut };

struct Outcome {
    End end = End::Failed;
    QByteArray output;
};

// The first of the companion's end and the time-out resumes the waiting call; the other is
// dropped.
struct Waiter {
    Outcome outcome;
    std::coroutine_handle<> handle;
    bool done = false;

    void finish(Outcome result)
    {
        if (done)
            return;
        done = true;
        outcome = std::move(result);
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

// Writes and deletes reach the keyring one after the other, in the order they were made, even
// when one outlasts its caller's wait (a keyring waiting to be unlocked): the delete of a
// sign-out never lands after the write of the next sign-in.
struct Changes {
    bool running = false;
    std::deque<std::function<void()>> waiting;

    static Changes &instance()
    {
        static Changes changes;
        return changes;
    }

    void add(std::function<void()> start)
    {
        if (running) {
            waiting.push_back(std::move(start));
            return;
        }
        running = true;
        start();
    }

    void ended()
    {
        if (waiting.empty()) {
            running = false;
            return;
        }
        const std::function<void()> next = std::move(waiting.front());
        waiting.pop_front();
        next();
    }
};

// The outcome of a companion that has ended: by exiting with `code` (else by a signal), having
// written `output`.
Outcome ended(bool exited, int code, QByteArray output)
{
    if (exited && code == exitDone)
        return Outcome{End::Done, std::move(output)};
    if (exited && code == exitNoItem)
        return Outcome{End::NoItem, {}};
    return Outcome{};
}

// A read started by readAhead: the companion's process and the read end of its standard
// output, until the first load of its account takes them.
struct Ahead {
    QString account;
    pid_t pid = -1;
    int output = -1;
};

std::optional<Ahead> &ahead()
{
    static std::optional<Ahead> value;
    return value;
}

// Follows a read ahead once a load has taken it: gathers what the companion writes and, once
// it has closed its output, reaps it and hands the outcome to the waiting load. A companion
// still running at the time-out is given up and killed; this stays until it has been reaped,
// so that no process of ours is left behind, and goes with the application at the latest.
class AheadReader : public QObject {
public:
    AheadReader(Ahead job, std::shared_ptr<Waiter> waiter, std::chrono::milliseconds timeout)
        : QObject(QCoreApplication::instance()), m_pid(job.pid), m_fd(job.output), m_waiter(std::move(waiter)),
          m_notifier(m_fd, QSocketNotifier::Read, this)
    {
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        connect(&m_notifier, &QSocketNotifier::activated, this, &AheadReader::drain);
        m_reap.setInterval(1);
        connect(&m_reap, &QTimer::timeout, this, &AheadReader::reap);
        QTimer::singleShot(timeout, this, [this] {
            m_waiter->finish(Outcome{End::TimedOut, {}});
            if (m_pid <= 0)
                return;
            // Reaped as it ends, without waiting for its output to close: a process it started
            // may still hold that.
            ::kill(m_pid, SIGKILL);
            stopReading();
            reap();
        });
    }

    ~AheadReader() override
    {
        stopReading();
        if (m_pid > 0) { // the application ends first: the companion goes with it
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Reads what is there without waiting; once the output is closed, reaps the companion.
    void drain()
    {
        if (m_fd < 0)
            return;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got > 0) {
                m_output.append(buffer, got);
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            break; // the end of the output, or an error that ends it
        }
        stopReading();
        reap();
    }

private:
    void stopReading()
    {
        if (m_fd < 0)
            return;
        m_notifier.setEnabled(false);
        ::close(m_fd);
        m_fd = -1;
    }

    // The output is closed; the companion ends a moment after, unless it is stuck, which the
    // time-out settles.
    void reap()
    {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == 0) {
            m_reap.start();
            return;
        }
        m_reap.stop();
        m_pid = -1;
        m_waiter->finish(done > 0 ? ended(WIFEXITED(status), WEXITSTATUS(status), std::move(m_output)) : Outcome{});
        deleteLater();
    }

    pid_t m_pid;
    int m_fd;
    std::shared_ptr<Waiter> m_waiter;
    QSocketNotifier m_notifier;
    QTimer m_reap;
    QByteArray m_output;
};

// Where the outcome of the read ahead of `account` comes, if one was started (else null); the
// first load of the account takes it.
std::shared_ptr<Waiter> takeAhead(const QString &account, std::chrono::milliseconds timeout)
{
    if (!ahead() || ahead()->account != account)
        return nullptr;
    Ahead job = *std::exchange(ahead(), std::nullopt);
    auto waiter = std::make_shared<Waiter>();
    auto *reader = new AheadReader(job, waiter, timeout);
    // What the companion has written by now is taken at once, and what it writes while the
    // window is built on the first turn of the event loop, before the window's first paint (as
    // for a job started here).
    reader->drain();
    if (!waiter->done)
        QMetaObject::invokeMethod(reader, &AheadReader::drain, Qt::QueuedConnection);
    return waiter;
}

// Runs one job in the companion: `input` (when given) goes to its standard input. A
// companion that cannot start or crashes is a failed job. A read still running at `timeout` is
// given up and stopped; a write or delete is only no longer waited for, and ends on its own.
QCoro::Task<Outcome> run(QString kind, QString account, std::optional<QByteArray> input,
                         std::chrono::milliseconds timeout)
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    if (silent()) {
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(timeout);
        co_await qCoro(&wait, &QTimer::timeout);
        co_return Outcome{End::TimedOut, {}};
    }
    const QString program = companion();
    if (program.isEmpty())
        co_return Outcome{};

    // Owned by the application, so that one still running when it quits is stopped with it;
    // deleted once it has ended, which may be after this call gave up on it.
    auto *process = new QProcess(qApp);
    process->setProgram(program);
    process->setArguments({kind, serviceName(), account});
    // Its complaints (a keyring that is missing or refuses) belong with the program's own.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!input)
        process->setStandardInputFile(QProcess::nullDevice());
    const bool change = kind != QLatin1String("read");
    auto waiter = std::make_shared<Waiter>();
    QObject::connect(process, &QProcess::finished, process,
                     [waiter, process, change](int code, QProcess::ExitStatus status) {
                         Outcome result = ended(status == QProcess::NormalExit, code, process->readAllStandardOutput());
                         process->deleteLater(); // the waiting call may resume inside this signal
                         waiter->finish(std::move(result));
                         if (change)
                             Changes::instance().ended();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [waiter, process, change](QProcess::ProcessError error) {
        // A crash is followed by finished(); a program that never started is not.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        waiter->finish(Outcome{});
        if (change)
            Changes::instance().ended();
    });
    QTimer::singleShot(timeout, process, [waiter, process, change] {
        waiter->finish(Outcome{End::TimedOut, {}});
        if (!change)
            process->kill(); // finished() follows
    });
    auto start = [process = QPointer<QProcess>(process), input] {
        if (!process) { // gone with the application
            Changes::instance().ended();
            return;
        }
        process->start();
        if (input && process->state() != QProcess::NotRunning) {
            process->write(*input);
            process->closeWriteChannel();
        }
    };
    if (change)
        Changes::instance().add(std::move(start));
    else
        start();
    // The program's start (building the window) often outlasts the companion's job: its end is
    // then taken on the first turn of the event loop, before the window's first paint, instead
    // of after it, so that the session restored from the keyring goes out with that paint.
    QMetaObject::invokeMethod(
        process, [process] { process->waitForFinished(0); }, Qt::QueuedConnection);
    Waiter::Awaiter awaiter{waiter}; // named: a temporary in co_await is destroyed twice by GCC 12
    co_return co_await awaiter;
}

} // namespace

namespace Keychain {

// The companion deletes the account's item, then adds one with the value. A keyring that never
// answers holds nothing up.
QCoro::Task<> save(QString value, QString account)
{
    co_await run(QStringLiteral("write"), account, value.toUtf8(), readTimeout);
}

QCoro::Task<> saveBytesForTesting(QByteArray bytes, QString account)
{
    co_await run(QStringLiteral("write"), account, std::move(bytes), readTimeout);
}

QCoro::Task<Read> load(QString account, std::chrono::milliseconds timeout)
{
    // Not one ?: and the awaiter named: GCC 12 destroys a temporary of a co_await twice.
    Outcome outcome;
    if (const std::shared_ptr<Waiter> early = takeAhead(account, timeout)) {
        Waiter::Awaiter awaiter{early};
        outcome = co_await awaiter;
    } else {
        outcome = co_await run(QStringLiteral("read"), account, std::nullopt, timeout);
    }
    Read read;
    if (outcome.end == End::TimedOut) {
        read.timedOut = true;
        co_return read;
    }
    if (outcome.end != End::Done)
        co_return read;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(outcome.output);
    if (!decoder.hasError())
        read.value = text;
    co_return read;
}

void readAhead(const QString &account)
{
    if (ahead() || silent())
        return;
    const QString program = companion();
    if (program.isEmpty())
        return;
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return;
    const QByteArray path = QFile::encodeName(program);
    QByteArray arguments[] = {path, QByteArrayLiteral("read"), QFile::encodeName(serviceName()), QFile::encodeName(account)};
    char *argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, path.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (failed != 0) {
        ::close(output[0]);
        return;
    }
    ahead() = Ahead{account, pid, output[0]};
}

QCoro::Task<> remove(QString account)
{
    // A keyring that never answers holds nothing up.
    co_await run(QStringLiteral("delete"), account, std::nullopt, readTimeout);
}

void setSilentForTesting(bool value)
{
    silent() = value;
}

void setProgramForTesting(QString program)
{
    programForTesting() = std::move(program);
}

} // namespace Keychain
