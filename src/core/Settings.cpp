#include "core/Settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Settings {

// The handles a thread made, those not lent out at the moment in `free`. They end with their
// thread while the application object lives (the main thread's outlive it: they are left).
struct Lender {
    std::mutex mutex;
    std::vector<QSettings *> free;
    // Takes the write a handle asks its thread for (at the next turn of the loop, while it is
    // still lent out) over to the writer.
    QObject *redirect = nullptr;
    ~Lender()
    {
        if (!QCoreApplication::instance())
            return;
        qDeleteAll(free);
        delete redirect;
    }
};

} // namespace Settings

namespace {

// The thread that writes the file when a handle was given back. Handles of one process share
// what was changed through them, so one write takes every change made before it; asks that
// come while it writes make one more write after it.
class Writer {
public:
    // Never destroyed: its thread may still be waiting for work when the program ends.
    static Writer &instance()
    {
        static Writer *writer = new Writer;
        return *writer;
    }

    void ask()
    {
        std::call_once(m_started, [this] {
            std::thread([this] { run(); }).detach();
            if (QCoreApplication::instance())
                qAddPostRoutine(&Settings::settle);
        });
        std::lock_guard lock(m_mutex);
        m_asked = true;
        m_work.notify_one();
    }

    void settle()
    {
        std::unique_lock lock(m_mutex);
        m_written.wait(lock, [&] { return !m_asked && !m_busy; });
    }

private:
    void run()
    {
        QSettings own(QStringLiteral("Roadbrindle"), QStringLiteral("Roadbrindle"));
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_work.wait(lock, [&] { return m_asked; });
            m_asked = false;
            m_busy = true;
            lock.unlock();
            own.sync(); // a failed write keeps the file before, whole
            lock.lock();
            m_busy = false;
            m_written.notify_all();
        }
    }

    std::once_flag m_started;
    std::mutex m_mutex;
    std::condition_variable m_work, m_written;
    bool m_asked = false;
    bool m_busy = false;
};

} // namespace

namespace Settings {

namespace {

class Redirect : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        Writer::instance().ask();
        return true;
    }
};

} // namespace

Handle open()
{
    thread_local Lender lender;
    QSettings *settings = nullptr;
    {
        std::lock_guard lock(lender.mutex);
        if (!lender.free.empty()) {
            settings = lender.free.back();
            lender.free.pop_back();
        }
    }
    if (!settings) {
        settings = new QSettings(QStringLiteral("Roadbrindle"), QStringLiteral("Roadbrindle"));
        static const bool privateOnce = (makePrivate(settings->fileName()), true);
        Q_UNUSED(privateOnce);
        if (!lender.redirect)
            lender.redirect = new Redirect;
        settings->installEventFilter(lender.redirect);
    }
    return Handle(settings, HandOver{&lender});
}

void HandOver::operator()(QSettings *settings) const
{
    // A handle's first change asks its thread to write at the next turn of its loop: that
    // write is the writer's.
    QCoreApplication::removePostedEvents(settings, QEvent::UpdateRequest);
    {
        std::lock_guard lock(lender->mutex);
        lender->free.push_back(settings);
    }
    Writer::instance().ask();
}

void settle()
{
    Writer::instance().settle();
}

void makePrivate(const QString &fileName)
{
    const QFileInfo info(fileName);
    QDir().mkpath(info.absolutePath());
    QFile::setPermissions(info.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Writes replace the file with a copy that keeps the mode of the one it replaces, so an
    // empty private file created now stays private.
    QFile file(fileName);
    if (!file.exists()) {
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.close();
    }
    QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace Settings
